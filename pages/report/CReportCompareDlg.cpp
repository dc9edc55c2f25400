#include "pages/report/CReportCompareDlg.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "pages/report/EventTableModel.h"
#include "report/ShiftJis.h"

namespace mendora {

namespace {

QTableView* Table(QAbstractItemModel* model) {
    auto* t = new QTableView;
    t->setModel(model);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

}  // namespace

CReportCompareDlg::CReportCompareDlg(const ReportComparison& c, const QString& shownTitle,
                                     QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Compare Reports"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* model = new QStandardItemModel(0, 4, this);
    model->setHorizontalHeaderLabels({tr("Field"), tr("Before"), tr("After"), tr("Change")});
    for (const FieldChange& change : c.diff.changes) {
        QList<QStandardItem*> row;
        for (const QString& cell :
             {QString::fromStdString(change.field), report::FromShiftJis(change.before),
              report::FromShiftJis(change.after), report::FromShiftJis(change.change)})
            row << new QStandardItem(cell);
        model->appendRow(row);
    }
    fields_ = Table(model);
    fields_->setObjectName(QStringLiteral("changedFields"));
    fields_->resizeColumnsToContents();

    newEvents_ = new EventTableModel(this);
    newEvents_->SetEntries(c.diff.newEvents);
    events_ = Table(newEvents_);
    events_->setObjectName(QStringLiteral("newEvents"));
    events_->resizeColumnToContents(0);
    events_->resizeColumnToContents(1);

    const auto who = [](const SavedReport& r) {
        return report::FromShiftJis(r.Field("Model")) + QLatin1Char(' ') +
               report::FromShiftJis(r.Field("Serial")) + tr(", taken ") +
               report::FromShiftJis(r.Field("Current_date"));
    };
    auto* head = new QLabel(tr("Before: %1 (%2)\nAfter: %3")
                                .arg(QFileInfo(c.file).fileName(), who(c.before), shownTitle));
    head->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* summary = new QLabel(c.diff.Empty() ? tr("Nothing changed.")
                                              : tr("Fields changed: %1. New events: %2")
                                                    .arg(c.diff.changes.size())
                                                    .arg(c.diff.newEvents.size()));
    summary->setObjectName(QStringLiteral("compareSummary"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(fields_, 3);
    layout->addWidget(summary);
    layout->addWidget(events_, 2);
    layout->addWidget(buttons);
    resize(760, 560);
}

}  // namespace mendora
