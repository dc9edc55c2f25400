/*
 * Shows two automatic settings for editing and gives access to the data folder. The check boxes
 * start from the session's settings and hold the edits until OnApply hands both to
 * ApplyEnvironment; closing discards them. OnOpenFolder works at once and independently of Apply.
 * The session is held by reference, so it must outlive the dialog.
 */
#include "app/CEnvironmentDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/About.h"
#include "base/Dialogs.h"
#include "res/ControlIds.h"
#include "session/Environment.h"
#include "session/Session.h"

namespace mendora {

CEnvironmentDlg::CEnvironmentDlg(Session& session, std::function<bool(const QUrl&)> shellOpen,
                                 QWidget* parent)
    : QDialog(parent),
      session_(session),
      shellOpen_(std::move(shellOpen)),
      autoBackup_(new QCheckBox(tr("Auto Backup"))),
      autoHeaterOff_(new QCheckBox(tr("Auto Heater Off"))) {
    setProperty("controlId", ctl::kEnvironmentDlg);
    setWindowTitle(tr("Environment Setting"));
    autoBackup_->setProperty("controlId", ctl::kAutoBackup);
    autoHeaterOff_->setProperty("controlId", ctl::kAutoHeaterOff);
    autoBackup_->setChecked(session_.settings().autoBackup);
    autoHeaterOff_->setChecked(session_.settings().autoHeaterOff);

    auto* automatic = new QGroupBox(tr("Auto Setting"));
    auto* a = new QVBoxLayout(automatic);
    a->addWidget(autoBackup_);
    a->addWidget(autoHeaterOff_);

    auto* folder = new QGroupBox(tr("Log and Backup Folder"));
    auto* open = new QPushButton(tr("Open"));
    open->setProperty("controlId", ctl::kOpenDataFolder);
    auto* f = new QHBoxLayout(folder);
    f->addWidget(open);
    f->addStretch();
    connect(open, &QPushButton::clicked, this, &CEnvironmentDlg::OnOpenFolder);

    // The roles only place the buttons here. Each click is connected directly, because Apply must
    // go through OnApply and may leave the dialog open, whereas the box's accepted signal is not
    // used.
    auto* buttons = new QDialogButtonBox;
    QPushButton* apply = buttons->addButton(tr("Apply"), QDialogButtonBox::AcceptRole);
    QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    apply->setProperty("controlId", ctl::kOk);
    close->setProperty("controlId", ctl::kCancel);
    connect(apply, &QPushButton::clicked, this, &CEnvironmentDlg::OnApply);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(automatic);
    layout->addWidget(folder);
    // The text is taken once, as the dialog is built, so a library loaded later appears only in a
    // new dialog.
    auto* library = new QLabel(ControllerLibraryText(false));
    library->setWordWrap(true);
    library->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(library);
    layout->addWidget(buttons);
    // Wide enough for its title beside the title bar's buttons, so it is never cut short.
    QFont title = font();
    title.setBold(true);
    // Comes after the layout is filled, since the size hint depends on its contents. With a title
    // 150 pixels wide in bold and a hint of 280, the minimum becomes 310.
    setMinimumWidth(std::max(minimumSizeHint().width(),
                             QFontMetrics(title).horizontalAdvance(windowTitle()) + 160));
}

void CEnvironmentDlg::OnApply() {
    // Both values go in one call, changed or not. When it returns false the dialog stays open with
    // the edits still in the boxes.
    if (ApplyEnvironment(session_.log(), session_.settings(), autoBackup_->isChecked(),
                         autoHeaterOff_->isChecked()))
        accept();
}

void CEnvironmentDlg::OnOpenFolder() {
    // Fetched once, so the folder tried and the folder named in the message are the same.
    const QString folder = session_.log().GetDataFolder();
    // Without a file manager to open it, the engineer at least learns where the folder is.
    if (!shellOpen_ || !shellOpen_(QUrl::fromLocalFile(folder)))
        session_.dialogs().MessageBox(
            tr("No file manager opened the folder. The data folder is %1").arg(folder));
}

}  // namespace mendora
