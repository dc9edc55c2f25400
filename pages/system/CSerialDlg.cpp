#include "pages/system/CSerialDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "pages/frame/PageControls.h"
#include "res/ControlIds.h"

namespace mendora {

CSerialDlg::CSerialDlg(Session& session, QWidget* parent)
    : QDialog(parent), flow_(session), edit_(new QLineEdit) {
    setProperty("controlId", ctl::kSerialDlg);
    setWindowTitle(tr("Set Serial Number"));
    edit_->setProperty("controlId", ctl::kSerialNumberEdit);
    edit_->setMinimumWidth(120);
    // Enter in the field presses nothing, as with the disabled OK of the template.
    QPushButton* get = IdButton(tr("Get"), ctl::kGetSerialButton);
    QPushButton* set = IdButton(tr("Set"), ctl::kSetSerialButton);
    QPushButton* ok = IdButton(tr("OK"), ctl::kOk);
    QPushButton* cancel = IdButton(tr("Cancel"), ctl::kCancel);
    ok->setEnabled(false);
    cancel->setEnabled(false);
    connect(get, &QPushButton::clicked, this, &CSerialDlg::OnGet);
    connect(set, &QPushButton::clicked, this, &CSerialDlg::OnSet);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Serial Number:")), 0, 0);
    grid->addWidget(edit_, 0, 1);
    grid->addWidget(get, 0, 2);
    grid->addWidget(set, 0, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 1, 0, 1, 4);
    setFixedSize(sizeHint());

    OnGet();
}

void CSerialDlg::OnGet() {
    if (flow_.Get()) edit_->setText(flow_.Text());
}

void CSerialDlg::OnSet() {
    if (flow_.Set(edit_->text())) accept();
}

}  // namespace mendora
