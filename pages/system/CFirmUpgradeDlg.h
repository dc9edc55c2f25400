#pragma once
// "Firmware Upgrade": the progress of a firmware installation, polled once a second.

#include <QDialog>
#include <QTimer>

#include "pages/system/FirmwareUpgrade.h"

class QLabel;
class QProgressBar;

namespace mendora {

class CFirmUpgradeDlg : public QDialog {
    Q_OBJECT
public:
    CFirmUpgradeDlg(Session& session, Spooler& spooler, const QString& path,
                    const QString& printerName, QWidget* parent = nullptr);

    FirmwareUpgrade& upgrade() { return upgrade_; }
    QProgressBar* progress() const { return progress_; }
    QTimer& timer() { return timer_; }
    void OnTimer();

    /// Escape and the close box: ignored while the printer takes the new firmware (the file
    /// going out, the receiving to verifying phases, the restart after it); in every other
    /// state (waiting for the file, an error phase, no answer) the cancel result.
    void reject() override;
    /// Sends the file and starts polling; runs by itself once the dialog has been shown.
    void StartInstallation();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowValues();

    FirmwareUpgrade upgrade_;
    QTimer timer_;
    QLabel* message_;
    QLabel* hint_;
    QProgressBar* progress_;
    bool started_ = false;
};

}  // namespace mendora
