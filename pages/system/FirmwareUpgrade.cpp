#include "pages/system/FirmwareUpgrade.h"

#include "pages/frame/PageRunner.h"
#include "pages/frame/Wait.h"

#include <QFile>
#include <QFileInfo>

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "log/MessageTable.h"
#include "printer/CallGate.h"
#include "printer/Controller.h"
#include "printer/RawFileJob.h"
#include "printer/Spooler.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

int UpdatePhase(int status) {
    return status < 0 ? (status >> VX41_STATUS_PHASE_SHIFT) & VX41_STATUS_PHASE_MASK : -1;
}

int UpdateProgress(int status) {
    return (status >> VX41_STATUS_PROGRESS_SHIFT) & VX41_STATUS_PROGRESS_MASK;
}

QString ImageVersion(const QByteArray& head) {
    static constexpr char kMark[] = "VX41FW:";
    if (!head.startsWith(kMark)) return {};
    QByteArray line = head.mid(int(sizeof kMark) - 1);
    const qsizetype end = line.indexOf('\n');
    if (end >= 0) line.truncate(end);
    return QString::fromLatin1(line).trimmed().left(Controller::kFirmwareVersionSize - 1);
}

bool SendFirmwareFile(Session& session, Spooler& spooler, const QString& path,
                      const QString& printerName, QString* cause, QByteArray* head) {
    const auto because = [cause](const QString& why) {
        if (cause) *cause = why;
        return false;
    };
    if (path.isEmpty()) return because(QStringLiteral("no firmware file"));
    if (!session.controller().IsConnected()) return because(QStringLiteral("no printer connected"));
    QFile file(path);
    // Only a regular file: opening a FIFO would wait for a writer, a device might never end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        session.dialogs().MessageBox(QStringLiteral("Not a regular file\n%1").arg(path),
                                     MessageKind::Error);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        session.dialogs().MessageBox(QStringLiteral("%1\n%2").arg(file.errorString(), path),
                                     MessageKind::Error);
        return because(path + QStringLiteral(": ") + file.errorString());
    }
    // The version line of the very bytes that go out, not of a second read.
    if (head) *head = file.peek(256);
    if (!spooler.OpenQueue(printerName))
        return because(QStringLiteral("the queue \"%1\" cannot be opened: %2")
                           .arg(printerName, spooler.LastError().LogText()));
    SpoolerError error;
    if (SendFileAsRawJob(spooler, printerName, file, QLatin1String(kFirmwareDocumentName),
                         kFirmwarePieceSize, &error))
        return true;
    session.log().LogText(OperationLog::FileOnly, error.LogText());
    return because(error.LogText());
}

FirmwareUpgrade::FirmwareUpgrade(Session& session, Spooler& spooler, QString path,
                                 QString printerName)
    : session_(session),
      spooler_(spooler),
      path_(std::move(path)),
      printerName_(std::move(printerName)),
      // On screen before anything is sent: the engineer must not switch the printer off.
      message_(Msg(MsgId::InstallingFirmware)) {}

bool FirmwareUpgrade::TakingImage() const {
    if (state_ == State::Restarting) return true;
    if (state_ != State::Polling) return false;
    const int phase = UpdatePhase(lastStatus_);
    return polls_ == 0 ||
           (lastStatus_ != VX41_STATUS_UNREACHABLE && phase >= VX41_UPDATE_PHASE_RECEIVING &&
            phase <= VX41_UPDATE_PHASE_VERIFYING);
}

FirmwareUpgrade::State FirmwareUpgrade::Stop(const QString& cause) {
    cause_ = cause;
    if (!cause_.isEmpty()) session_.log().LogText(OperationLog::Both, cause_);
    return state_ = State::Stopped;
}

FirmwareUpgrade::State FirmwareUpgrade::Start() {
    OperationLog& log = session_.log();
    message_ = Msg(MsgId::InstallingFirmware);
    progress_ = 0;
    Controller* c = session_.controller().Get();
    bool entered = false, waiting = false;
    for (int attempt = 0; attempt < 3 && c && !waiting; ++attempt) {
        if (UpdatePhase(c->GetStatus()) == VX41_UPDATE_PHASE_WAITING) {
            waiting = true;  // already waiting for the file
            break;
        }
        entered = c->EnterUpdateMode(3000, 1);
    }
    // A printer that still shows an error phase after the tries has refused an image before
    // and keeps it: what is sent now would be lost without a word.
    int phase = -1;
    if (!waiting && entered && c) {
        const int status = c->GetStatus();
        phase = status == VX41_STATUS_UNREACHABLE ? -1 : UpdatePhase(status);
        waiting = phase == VX41_UPDATE_PHASE_WAITING;
    }
    if (!waiting && entered &&
        (phase == VX41_UPDATE_PHASE_NONE || phase >= VX41_UPDATE_PHASE_ENDED)) {
        cause_ =
            QStringLiteral(
                "The printer stays in its update mode after an error (phase %1) and takes no new "
                "image. Switch the printer off and on, then install again.")
                .arg(phase);
        log.LogText(OperationLog::Both, cause_);
        log.LogMessage(OperationLog::Both, MsgId::Failed);
        return state_ = State::Failed;
    }
    if (!waiting && !entered) {
        cause_ = QStringLiteral("The printer did not enter its update mode.");
        log.LogMessage(OperationLog::Both, MsgId::Failed);
        return state_ = State::Failed;
    }
    log.LogMessage(OperationLog::Both, MsgId::SendingFirmware);
    progress_ = 10;
    QByteArray head;
    if (!SendFirmwareFile(session_, spooler_, path_, printerName_, &cause_, &head)) {
        log.LogMessage(OperationLog::Both, MsgId::Failed);
        session_.dialogs().MessageBox(Msg(MsgId::RestartMainPower), MessageKind::Error);
        return state_ = State::Failed;
    }
    expected_ = ImageVersion(head);
    phaseSinceMs_ = session_.clock().SteadyMs();
    unreachableSinceMs_ = -1;
    lastPhase_ = lastProgress_ = -1;
    polls_ = 0;
    return state_ = State::Polling;
}

// The calls and sleeps of one poll, as they come in the state the poll began in.
void FirmwareUpgrade::PollCalls(State state, Clock& clock, Controller* c, PollReads& r) {
    clock.Sleep(300);
    r.status = c ? c->GetStatus() : VX41_STATUS_UNREACHABLE;
    if (state == State::Restarting) {
        if (r.status >= 0 && c) {
            r.version = c->GetFirmwareVersion();
            r.versionRead = true;
            return;
        }
    } else if (UpdatePhase(r.status) == VX41_UPDATE_PHASE_COMPLETE) {
        if (c) c->ResetPrinter();
        r.atMs = clock.SteadyMs();
        return;
    }
    clock.Sleep(300);
    r.atMs = clock.SteadyMs();
    clock.Sleep(10);
}

FirmwareUpgrade::State FirmwareUpgrade::Apply(State state, const PollReads& r) {
    lastStatus_ = r.status;
    if (state == State::Restarting) {
        if (r.versionRead) {
            // What the printer runs now, read back: the outcome is what it reports.
            installed_ = r.version.ok ? QString::fromLatin1(r.version.text).trimmed() : QString();
            if (!r.version.ok)
                return Stop(
                    QStringLiteral("The printer restarted but did not report its firmware "
                                   "version; whether the image was installed is unknown."));
            if (!expected_.isEmpty() && installed_ != expected_)
                return Stop(QStringLiteral("The printer reports firmware %1 after its restart, "
                                           "not %2 of the image; the image was not installed.")
                                .arg(installed_, expected_));
            return state_ = State::Complete;
        }
        if (r.atMs - restartSinceMs_ >= kRestartLimitMs)
            return Stop(QStringLiteral("The printer has not answered for %1 seconds since its "
                                       "restart; which firmware it runs is unknown.")
                            .arg(kRestartLimitMs / 1000));
        return state_;
    }
    ++polls_;
    const int phase = UpdatePhase(r.status);
    if (phase == VX41_UPDATE_PHASE_RECEIVING) progress_ = UpdateProgress(r.status);
    if (phase == VX41_UPDATE_PHASE_COMPLETE) {
        progress_ = kCompletePosition;
        restartSinceMs_ = r.atMs;
        // The window's dialog runs outside an operation: a step shown then would outlive it.
        if (session_.OperationRunning())
            session_.ReportProgress(QStringLiteral("Printer restarting"));
        return state_ = State::Restarting;
    }
    if (phase == VX41_UPDATE_PHASE_NONE ||
        (phase >= VX41_UPDATE_PHASE_ENDED && phase <= VX41_UPDATE_PHASE_STOPPING_LAST))
        state_ = State::Stopped;
    else if (r.status >= 0)
        // Out of the update mode before phase 6: the printer restarted (or was switched off
        // and on) and the image is not installed; waiting on would only hold the printer.
        Stop(
            QStringLiteral("The printer left its update mode without finishing the "
                           "installation (it restarted); the firmware was not installed."));
    else
        GiveUpWhenStuck(r.status, phase, r.atMs);
    return state_;
}

FirmwareUpgrade::State FirmwareUpgrade::Tick() {
    if (state_ != State::Polling && state_ != State::Restarting) return state_;
    const State polled = state_;
    PollReads r;
    PollCalls(polled, session_.clock(), session_.controller().Get(), r);
    return Apply(polled, r);
}

void FirmwareUpgrade::StartTick(std::function<void(State)> done) {
    if (inFlight_) return;
    if (state_ != State::Polling && state_ != State::Restarting) {
        done(state_);
        return;
    }
    const State polled = state_;
    std::shared_ptr<Controller> c = session_.controller().Shared();
    Clock* clock = &session_.clock();
    auto reads = std::make_shared<PollReads>();
    inFlight_ = true;
    std::weak_ptr<int> alive = alive_;
    CallGate::Post([polled, clock, c, reads] { PollCalls(polled, *clock, c.get(), *reads); },
                   [this, alive, polled, reads, done = std::move(done)] {
                       if (alive.expired()) return;
                       inFlight_ = false;
                       done(Apply(polled, *reads));
                   });
}

void FirmwareUpgrade::GiveUpWhenStuck(int status, int phase, qint64 now) {
    if (status == VX41_STATUS_UNREACHABLE) {
        if (unreachableSinceMs_ < 0) unreachableSinceMs_ = now;
        if (now - unreachableSinceMs_ >= kUnreachableLimitMs)
            Stop(QStringLiteral("The printer has not answered for %1 seconds.")
                     .arg(kUnreachableLimitMs / 1000));
        return;
    }
    unreachableSinceMs_ = -1;
    // Rising progress is the printer at work, as much as a new phase.
    const int progress = phase == VX41_UPDATE_PHASE_RECEIVING ? UpdateProgress(status) : -1;
    if (phase != lastPhase_ || progress != lastProgress_) {
        lastPhase_ = phase;
        lastProgress_ = progress;
        phaseSinceMs_ = now;
    } else if (now - phaseSinceMs_ >= kStillPhaseLimitMs) {
        Stop(QStringLiteral("The printer has stayed in the same state for %1 minutes.")
                 .arg(kStillPhaseLimitMs / 60000));
    }
}

FirmwareUpgrade::State FirmwareUpgrade::Run(const std::function<void(int)>& shown) {
    int last = -1;
    // Tick gives up by itself on a printer that is gone or stuck; the wait's bound is only a
    // last resort above those limits.
    WaitFor(session_,
            {QStringLiteral("Installing firmware"), 0, kPollMs - kTickSleepMs,
             kStillPhaseLimitMs * 16, true},
            [&] {
                const State s = Tick();
                if (shown && progress_ != last) shown(last = progress_);
                return s == State::Polling || s == State::Restarting ? Poll::NotYet : Poll::Done;
            });
    if (state_ == State::Polling || state_ == State::Restarting) state_ = State::Stopped;
    return state_;
}

void InstallFirmware(Session& session, const std::function<bool(const QString& path)>& runDialog) {
    Operation op{
        QStringLiteral("Installing Firmware"), MsgId::StartInstallFirmware, {}, Guard::Connected()};
    // The status monitor goes on showing the update phases while the dialog polls.
    op.monitorRuns = true;
    RunOperation(session, op, [&](Controller&) {
        FileChoice choice;
        choice.caption = Label("Firmware");
        choice.kind = QStringLiteral("firmware");
        choice.filters = {Label("Firmware (*.rfw)")};
        choice.defaultSuffix = QStringLiteral("rfw");
        const std::optional<QString> path = session.dialogs().ChooseOpenFile(choice);
        if (!path || path->isEmpty() || !runDialog(*path)) return Ending::Failed;
        session.log().LogMessage(OperationLog::Both, MsgId::Succeeded);
        session.log().LogMessage(OperationLog::Both, MsgId::RetryPrinterSetting);
        return Ending::Logged;
    });
}

}  // namespace mendora
