#include "pages/system/CFirmUpgradeDlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "res/ControlIds.h"

namespace mendora {

CFirmUpgradeDlg::CFirmUpgradeDlg(Session& session, Spooler& spooler, const QString& path,
                                 const QString& printerName, QWidget* parent)
    : QDialog(parent),
      upgrade_(session, spooler, path, printerName),
      message_(new QLabel),
      hint_(new QLabel),
      progress_(new QProgressBar) {
    setProperty("controlId", ctl::kFirmUpgradeDlg);
    setWindowTitle(tr("Firmware Upgrade"));
    message_->setProperty("controlId", ctl::kFirmwareMessage);
    progress_->setProperty("controlId", ctl::kFirmwareProgress);
    progress_->setRange(0, 100);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setProperty("controlId", ctl::kCancel);
    cancel->hide();  // the close box and Escape end the dialog with the cancel result
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addWidget(progress_);
    hint_->setObjectName(QStringLiteral("statusLine"));
    hint_->setWordWrap(true);
    layout->addWidget(hint_);
    layout->addWidget(cancel);
    timer_.setInterval(FirmwareUpgrade::kPollMs);
    connect(&timer_, &QTimer::timeout, this, &CFirmUpgradeDlg::OnTimer);
    ShowValues();
}

void CFirmUpgradeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) return;
    started_ = true;
    ShowValues();
    // The warning not to switch off is painted first; the file goes out once the window has
    // been shown.
    QTimer::singleShot(0, this, &CFirmUpgradeDlg::StartInstallation);
}

void CFirmUpgradeDlg::StartInstallation() {
    if (!isVisible() || upgrade_.state() != FirmwareUpgrade::State::Idle) return;
    repaint();
    if (upgrade_.Start() == FirmwareUpgrade::State::Polling) timer_.start();
    ShowValues();
}

void CFirmUpgradeDlg::OnTimer() {
    // The poll's calls go to the controller thread; a tick while they are out skips itself.
    upgrade_.StartTick([this](FirmwareUpgrade::State state) {
        ShowValues();
        if (state == FirmwareUpgrade::State::Complete) {
            timer_.stop();
            accept();
        } else if (state == FirmwareUpgrade::State::Stopped) {
            timer_.stop();
        }
    });
}

void CFirmUpgradeDlg::reject() {
    if (upgrade_.TakingImage()) {
        hint_->setText(
            tr("The printer is taking the new firmware. Do not switch it off; "
               "this window closes by itself when it is done."));
        return;
    }
    timer_.stop();
    QDialog::reject();
}

void CFirmUpgradeDlg::closeEvent(QCloseEvent* event) {
    if (upgrade_.TakingImage()) {
        event->ignore();
        reject();  // says why
        return;
    }
    QDialog::closeEvent(event);
}

void CFirmUpgradeDlg::ShowValues() {
    // When polling gave up on the printer, the dialog also says why.
    const QString cause = upgrade_.Cause();
    message_->setText(cause.isEmpty() ? upgrade_.Message() : upgrade_.Message() + '\n' + cause);
    progress_->setValue(upgrade_.Progress());
    // A cause that comes after the window was shown makes it grow, never cut off.
    if (isVisible() && layout()) {
        layout()->activate();
        resize(size().expandedTo(sizeHint()));
    }
}

}  // namespace mendora
