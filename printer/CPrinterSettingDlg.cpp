#include "printer/CPrinterSettingDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "printer/PrinterSelection.h"
#include "res/ControlIds.h"
#include "session/Labels.h"

namespace mendora {

namespace {
QLineEdit* Box(int id) {
    auto* e = new QLineEdit;
    e->setReadOnly(true);
    e->setProperty("controlId", id);
    return e;
}
QPushButton* Button(const char* text, int id) {
    auto* b = new QPushButton(Label(text));
    b->setProperty("controlId", id);
    // Push buttons inside a QDialog are auto-default unless told otherwise, so the focused one
    // would take over Enter. Turning this off leaves Enter to the button given setDefault.
    b->setAutoDefault(false);
    return b;
}
}  // namespace

CPrinterSettingDlg::CPrinterSettingDlg(PrinterSelection& selection, QWidget* parent)
    : QDialog(parent),
      selection_(selection),
      list_(new QTreeWidget),
      model_(Box(ctl::kSelectedModelBox)),
      serial_(Box(ctl::kSerialBox)),
      status_(Box(ctl::kStatusBox)) {
    setProperty("controlId", ctl::kPrinterSettingDlg);
    setWindowTitle(Label("Printer Settings"));

    list_->setProperty("controlId", ctl::kPrinterList);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setHeaderLabels({Label("PrinterName"), Label("Status"), Label("Port"), Label("Model")});
    for (int c = 0; c < 4; ++c) list_->setColumnWidth(c, c == 2 ? 170 : 110);
    list_->setMinimumSize(425, 130);

    auto* printers = new QGroupBox(Label("Printer List"));
    auto* p = new QHBoxLayout(printers);
    p->addWidget(list_);
    auto* side = new QVBoxLayout;
    QPushButton* refresh = Button("Refresh", ctl::kRefreshButton);
    QPushButton* connectButton = Button("Connect", ctl::kConnectButton);
    side->addWidget(refresh);
    side->addWidget(connectButton);
    side->addStretch();
    p->addLayout(side);
    connect(refresh, &QPushButton::clicked, this, &CPrinterSettingDlg::OnRefresh);
    connect(connectButton, &QPushButton::clicked, this, &CPrinterSettingDlg::OnConnect);
    // Enter connects the chosen printer; it never presses OK before a connection exists.
    connectButton->setDefault(true);

    auto* statusBox = new QGroupBox(Label("Status"));
    auto* s = new QFormLayout(statusBox);
    s->addRow(Label("MODEL"), model_);
    s->addRow(Label("SERIAL"), serial_);
    s->addRow(Label("STATUS"), status_);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = Button("OK", ctl::kOk);
    QPushButton* cancel = Button("Cancel", ctl::kCancel);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &CPrinterSettingDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CPrinterSettingDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printers);
    layout->addWidget(statusBox);
    layout->addWidget(buttons);

    // Rows come at once; each probe's answer fills in its row's status when it arrives.
    selection_.SetRowsChanged([this] { ShowStatuses(); });
    selection_.OnInitDialog();
    FillPrinterList();
}

CPrinterSettingDlg::~CPrinterSettingDlg() {
    selection_.SetRowsChanged({});
}

void CPrinterSettingDlg::ShowStatuses() {
    const std::vector<PrinterRow> rows = selection_.DisplayRows();
    for (int i = 0; i < list_->topLevelItemCount() && size_t(i) < rows.size(); ++i)
        list_->topLevelItem(i)->setText(1, Label(rows[size_t(i)].status.toUtf8().constData()));
}

void CPrinterSettingDlg::FillPrinterList() {
    list_->clear();
    for (const PrinterRow& r : selection_.DisplayRows())
        list_->addTopLevelItem(
            new QTreeWidgetItem({r.name, Label(r.status.toUtf8().constData()), r.port, r.model}));
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    FitColumns();
    ShowMembers();
}

void CPrinterSettingDlg::FitColumns() {
    // Each column as wide as its title and its rows (the Model column is never cut); the
    // list as wide as its columns, within the screen. The last column takes what is left.
    const int columns = list_->columnCount();
    int total = 0;
    for (int c = 0; c < columns; ++c) {
        int need = list_->header()->sectionSizeHint(c);
        for (int row = 0; row < list_->topLevelItemCount(); ++row)
            need = std::max(
                need,
                list_->fontMetrics().horizontalAdvance(list_->topLevelItem(row)->text(c)) + 24);
        if (c + 1 < columns) list_->setColumnWidth(c, need);
        total += need;
    }
    const QScreen* s = screen();
    const int widest = s ? s->availableGeometry().width() * 2 / 3 : total;
    list_->setMinimumWidth(std::clamp(total + 2 * list_->frameWidth() + 4, 425, widest));
}

void CPrinterSettingDlg::ShowMembers() {
    model_->setText(selection_.ModelBox());
    serial_->setText(selection_.SerialBox());
    status_->setText(Label(selection_.StatusBox().toUtf8().constData()));
}

void CPrinterSettingDlg::OnRefresh() {
    selection_.OnRefresh();
    FillPrinterList();
}

void CPrinterSettingDlg::OnConnect() {
    QTreeWidgetItem* item = list_->currentItem();
    const std::optional<int> index =
        item ? std::optional<int>(list_->indexOfTopLevelItem(item)) : std::nullopt;
    const auto outcome = selection_.OnConnect(index);
    if (outcome == PrinterSelection::Outcome::CloseCancelled) {
        QDialog::reject();  // the selection already dropped the connection and logged it
        return;
    }
    const int current = index.value_or(-1);
    ShowStatuses();
    if (current >= 0 && current < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(current));
    ShowMembers();
}

// Closes only when the selection's OnOK agrees; on false the dialog stays open.
void CPrinterSettingDlg::accept() {
    if (selection_.OnOK()) QDialog::accept();
}

// Escape and the close box arrive here too, through QDialog, so OnCancel runs for them just as for
// the Cancel button.
void CPrinterSettingDlg::reject() {
    selection_.OnCancel();
    QDialog::reject();
}

}  // namespace mendora
