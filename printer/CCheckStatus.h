#pragma once
// The connection guard every service page runs before an operation: no printer, an
// off-line printer, or a printer not in the power and media state the operation needs is
// refused with a log line (and, without a printer, a message box).

namespace mendora {

class Session;

class CCheckStatus {
public:
    explicit CCheckStatus(Session& session) : session_(session) {}
    virtual ~CCheckStatus() = default;

    /// Logs PrinterSettingNotCompleted, shows RetryPrinterSetting and returns true.
    bool ReportNotConnected();
    /// True (and logs RetryPrinterSetting) when the status word is -1.
    bool IsOffline();
    /// Status bit 0 (power on, no media); otherwise logs TurnSecondaryPowerOnWithoutMedia.
    bool CheckPowerOnNoMedia();
    /// Status bit 1 (media set up); otherwise logs TurnSecondaryPowerOnAndSetMedia.
    bool CheckMediaSetUp();
    /// Bit 0 or bit 1; otherwise logs TurnSecondaryPowerOnOrRestart.
    bool CheckPowerOn();

private:
    int Status();
    Session& session_;
};

}  // namespace mendora
