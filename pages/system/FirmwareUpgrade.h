#pragma once
// Firmware installation: the printer is switched into its update mode, the firmware file
// travels unchanged as a raw job to the printer's queue, and the update phases the printer
// reports in its status word are followed until it reports completion; then it is reset.

#include <QString>
#include <functional>
#include <memory>

#include "printer/Controller.h"

namespace mendora {

class Clock;
class Session;
class Spooler;

/// Update phase (bits 24-27) of a negative status word, -1 for a non-negative one.
int UpdatePhase(int status);
/// Progress in percent of phase 2 (bits 16-23).
int UpdateProgress(int status);

/// The firmware text an image names on its first line "VX41FW:<text>" (trimmed, at most the
/// 19 characters the printer reports); empty for an image without that line.
QString ImageVersion(const QByteArray& head);

/// Sends the file in pieces of 32,768 bytes as one raw job "firmware" to `printerName`.
/// False without a path or a controller, when the file cannot be opened (its error is shown)
/// or the queue cannot be opened, and when any write fails (the job is then cancelled).
/// `cause`, when given, says why in one line; `head`, when given, receives the first bytes
/// of what was sent (the image's own version line).
bool SendFirmwareFile(Session& session, Spooler& spooler, const QString& path,
                      const QString& printerName, QString* cause = nullptr,
                      QByteArray* head = nullptr);

/// What the progress dialog does, without the dialog.
class FirmwareUpgrade {
public:
    enum class State {
        Idle,
        Failed,      ///< the start failed; the dialog stays open without polling
        Polling,     ///< the file was sent; ticks follow the phases
        Restarting,  ///< phase 6 came and the printer was reset; ticks wait for it to answer
        Complete,    ///< it answers with the image's version: the dialog ends with OK
        Stopped,     ///< polling stopped without completion; the dialog stays open
    };
    static constexpr int kPollMs = 1000;
    /// What one Tick sleeps itself (300 + 300 + 10 ms), so a loop of ticks keeps the period.
    static constexpr int kTickSleepMs = 610;
    static constexpr int kCompletePosition = 100;
    /// Polling gives up when the printer stays unreachable this long (it may drop out for a
    /// moment while it restarts into its update mode)...
    static constexpr int kUnreachableLimitMs = 30 * 1000;
    /// ...or reports the same phase and progress this long (the image went somewhere else,
    /// or the printer hangs in a phase).
    static constexpr int kStillPhaseLimitMs = 10 * 60 * 1000;
    /// How long the printer may take to answer again after the reset that installs the image.
    static constexpr int kRestartLimitMs = 2 * 60 * 1000;

    FirmwareUpgrade(Session& session, Spooler& spooler, QString path, QString printerName);

    /// Update mode (up to three tries, none when the printer already waits in phase 1), then
    /// the file.
    State Start();
    /// One poll: the phases while Polling, the printer's answer and version while Restarting;
    /// its calls made here and now.
    State Tick();
    /// The same poll without waiting for it (the dialog's timer): its calls and sleeps go to
    /// the controller thread (printer/CallGate.h) and `done` is told the state once their
    /// answer is applied. While one is out, another skips itself (`done` is not told).
    void StartTick(std::function<void(State)> done);
    /// Polls once a period until the installation ends (where no dialog timer drives it);
    /// `shown` is told each new progress position.
    State Run(const std::function<void(int progress)>& shown = {});

    State state() const { return state_; }
    int Progress() const { return progress_; }
    QString Message() const { return message_; }
    /// Why the start failed or polling stopped without completion (empty when it did not,
    /// or for an error phase, which LastStatus names).
    QString Cause() const { return cause_; }
    /// The status word of the last poll (0 before the first).
    int LastStatus() const { return lastStatus_; }
    /// The firmware text the printer reported after its restart (empty before).
    QString InstalledVersion() const { return installed_; }
    /// The image's own firmware text (empty before the send or for an image without it).
    QString ImageVersionText() const { return expected_; }
    /// True while the printer takes in the image (the file going out, then the receiving,
    /// deleting, writing and verifying phases) or restarts with it: closing the dialog then
    /// would leave the engineer guessing. False in every other state and phase.
    bool TakingImage() const;

private:
    /// What one poll's calls answered.
    struct PollReads {
        int status = 0;
        qint64 atMs = 0;  ///< the clock where the poll decides (after the reset, or its sleep)
        bool versionRead = false;
        TextResult version;
    };
    static void PollCalls(State state, Clock& clock, Controller* c, PollReads& r);
    State Apply(State state, const PollReads& r);
    void GiveUpWhenStuck(int status, int phase, qint64 now);
    State Stop(const QString& cause);

    Session& session_;
    Spooler& spooler_;
    QString path_, printerName_;
    State state_ = State::Idle;
    int progress_ = 0;
    QString message_;
    QString cause_;
    int lastPhase_ = -1;
    int lastProgress_ = -1;
    int lastStatus_ = 0;
    int polls_ = 0;
    qint64 phaseSinceMs_ = 0;
    qint64 unreachableSinceMs_ = -1;
    qint64 restartSinceMs_ = 0;
    QString expected_, installed_;
    bool inFlight_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  ///< answers find the poll gone
};

/// The whole installation as started from the printer selection: logs StartInstallFirmware,
/// asks for the ".rfw" file, runs the progress dialog (`runDialog` returns true for its OK
/// result) and logs the outcome (Succeeded then RetryPrinterSetting, or Failed).
void InstallFirmware(Session& session, const std::function<bool(const QString& path)>& runDialog);

}  // namespace mendora
