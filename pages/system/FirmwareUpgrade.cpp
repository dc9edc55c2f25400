#include "pages/system/FirmwareUpgrade.h"

#include "pages/frame/PageRunner.h"
#include "pages/frame/Wait.h"

#include <QFile>
#include <QFileInfo>

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "log/MessageTable.h"
#include "printer/Controller.h"
#include "printer/RawFileJob.h"
#include "printer/Spooler.h"
#include "session/Session.h"

namespace mendora {

int UpdatePhase(int status) {
    return status < 0 ? (status >> VX41_STATUS_PHASE_SHIFT) & VX41_STATUS_PHASE_MASK : -1;
}

int UpdateProgress(int status) {
    return (status >> VX41_STATUS_PROGRESS_SHIFT) & VX41_STATUS_PROGRESS_MASK;
}

bool SendFirmwareFile(Session& session, Spooler& spooler, const QString& path,
                      const QString& printerName, QString* cause) {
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
      printerName_(std::move(printerName)) {}

FirmwareUpgrade::State FirmwareUpgrade::Start() {
    OperationLog& log = session_.log();
    message_ = Msg(MsgId::InstallingFirmware);
    progress_ = 0;
    Controller* c = session_.controller().Get();
    bool entered = false;
    for (int attempt = 0; attempt < 3 && c; ++attempt) {
        if (UpdatePhase(c->GetStatus()) == VX41_UPDATE_PHASE_WAITING) {
            entered = true;  // already waiting for the file
            break;
        }
        entered = c->EnterUpdateMode(3000, 1);
    }
    if (!entered) {
        cause_ = QStringLiteral("The printer did not enter its update mode.");
        log.LogMessage(OperationLog::Both, MsgId::Failed);
        return state_ = State::Failed;
    }
    log.LogMessage(OperationLog::Both, MsgId::SendingFirmware);
    progress_ = 10;
    if (!SendFirmwareFile(session_, spooler_, path_, printerName_, &cause_)) {
        log.LogMessage(OperationLog::Both, MsgId::Failed);
        session_.dialogs().MessageBox(Msg(MsgId::RestartMainPower), MessageKind::Error);
        return state_ = State::Failed;
    }
    phaseSinceMs_ = session_.clock().SteadyMs();
    unreachableSinceMs_ = -1;
    lastPhase_ = -1;
    return state_ = State::Polling;
}

FirmwareUpgrade::State FirmwareUpgrade::Tick() {
    if (state_ != State::Polling) return state_;
    Clock& clock = session_.clock();
    Controller* c = session_.controller().Get();
    clock.Sleep(300);
    const int status = lastStatus_ = c ? c->GetStatus() : VX41_STATUS_UNREACHABLE;
    const int phase = UpdatePhase(status);
    if (phase == VX41_UPDATE_PHASE_RECEIVING) progress_ = UpdateProgress(status);
    if (phase == VX41_UPDATE_PHASE_COMPLETE) {
        progress_ = kCompletePosition;
        state_ = State::Complete;
        if (c) c->ResetPrinter();
        return state_;
    }
    clock.Sleep(300);
    if (phase == VX41_UPDATE_PHASE_NONE ||
        (phase >= VX41_UPDATE_PHASE_ENDED && phase <= VX41_UPDATE_PHASE_STOPPING_LAST))
        state_ = State::Stopped;
    else
        GiveUpWhenStuck(status, phase);
    clock.Sleep(10);
    return state_;
}

void FirmwareUpgrade::GiveUpWhenStuck(int status, int phase) {
    const qint64 now = session_.clock().SteadyMs();
    if (status == VX41_STATUS_UNREACHABLE) {
        if (unreachableSinceMs_ < 0) unreachableSinceMs_ = now;
        if (now - unreachableSinceMs_ >= kUnreachableLimitMs)
            cause_ = QStringLiteral("The printer has not answered for %1 seconds.")
                         .arg(kUnreachableLimitMs / 1000);
    } else {
        unreachableSinceMs_ = -1;
        if (phase != lastPhase_) {
            lastPhase_ = phase;
            phaseSinceMs_ = now;
        } else if (now - phaseSinceMs_ >= kStillPhaseLimitMs) {
            cause_ = QStringLiteral("The printer has stayed in the same state for %1 minutes.")
                         .arg(kStillPhaseLimitMs / 60000);
        }
    }
    if (cause_.isEmpty()) return;
    session_.log().LogText(OperationLog::Both, cause_);
    state_ = State::Stopped;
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
                return s == State::Polling ? Poll::NotYet : Poll::Done;
            });
    if (state_ == State::Polling) state_ = State::Stopped;
    return state_;
}

void InstallFirmware(Session& session, const std::function<bool(const QString& path)>& runDialog) {
    Operation op{
        QStringLiteral("Installing Firmware"), MsgId::StartInstallFirmware, {}, Guard::Connected()};
    // The status monitor goes on showing the update phases while the dialog polls.
    op.monitorRuns = true;
    RunOperation(session, op, [&](Controller&) {
        FileChoice choice;
        choice.caption = QStringLiteral("Firmware");
        choice.filters = {QStringLiteral("Firmware (*.rfw)")};
        choice.defaultSuffix = QStringLiteral("rfw");
        const std::optional<QString> path = session.dialogs().ChooseOpenFile(choice);
        if (!path || path->isEmpty() || !runDialog(*path)) return Ending::Failed;
        session.log().LogMessage(OperationLog::Both, MsgId::Succeeded);
        session.log().LogMessage(OperationLog::Both, MsgId::RetryPrinterSetting);
        return Ending::Logged;
    });
}

}  // namespace mendora
