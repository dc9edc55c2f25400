#include "app/CMendoraDlg.h"

#include <QMenuBar>

#include "log/CLogDlg.h"
#include "log/MessageTable.h"

namespace mendora {

namespace {
// The window's client area is laid out in fixed pixels.
constexpr int kClientWidth = 915;
constexpr int kClientHeight = 690;
}  // namespace

CMendoraDlg::CMendoraDlg(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setProperty("controlId", 102);
    setWindowTitle(QStringLiteral("Mendora"));
    OnInitDialog();
}

CMendoraDlg::~CMendoraDlg() = default;

void CMendoraDlg::OnInitDialog() {
    session_.Start();

    menu_ = new QMenuBar(this);
    menu_->addMenu(tr("&File"))->addAction(tr("&Exit"), this, &QDialog::accept);
    const int menuHeight = menu_->sizeHint().height();
    menu_->setGeometry(0, 0, kClientWidth, menuHeight);

    logPane_ = new CLogDlg(session_.log(), this);
    logPane_->setGeometry(5, menuHeight + 530, 905, 155);
    setFixedSize(kClientWidth, menuHeight + kClientHeight);

    session_.log().LogMessage(OperationLog::PaneOnly, 2014);
}

void CMendoraDlg::reject() {
    session_.log().SaveTextFile(OperationLog::DailyLog);
    QDialog::reject();
}

}  // namespace mendora
