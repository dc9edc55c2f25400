#include "pages/FirmwareUpgrade.h"

#include <QFile>

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "printer/Controller.h"
#include "session/Session.h"
#include "log/MessageTable.h"
#include "printer/RawFileJob.h"
#include "printer/Spooler.h"

namespace mendora {

// The sign bit marks an update status, so a non-negative word has no phase. By the bit layout
// given in the header, 0x82320000 is phase 2 with 0x32, that is 50 percent. The mask also removes
// the sign bits that the right shift copies in.
int UpdatePhase(int status) {
    return status < 0 ? (status >> VX41_STATUS_PHASE_SHIFT) & VX41_STATUS_PHASE_MASK : -1;
}

int UpdateProgress(int status) {
    return (status >> VX41_STATUS_PROGRESS_SHIFT) & VX41_STATUS_PROGRESS_MASK;
}

bool SendFirmwareFile(Session& session, Spooler& spooler, const QString& path,
                      const QString& printerName) {
    if (path.isEmpty() || !session.controller().IsConnected()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        session.dialogs().MessageBox(QStringLiteral("%1\n%2").arg(file.errorString(), path),
                                     MessageKind::Error);
        return false;
    }
    if (!spooler.OpenQueue(printerName)) return false;
    SpoolerError error;
    if (SendFileAsRawJob(spooler, printerName, file, QLatin1String(kFirmwareDocumentName),
                         kFirmwarePieceSize, &error))
        return true;
    session.log().LogText(OperationLog::FileOnly, error.LogText());
    return false;
}

FirmwareUpgrade::FirmwareUpgrade(Session& session, Spooler& spooler, QString path, QString printerName)
    : session_(session), spooler_(spooler), path_(std::move(path)), printerName_(std::move(printerName)) {}

FirmwareUpgrade::State FirmwareUpgrade::Start() {
    OperationLog& log = session_.log();
    message_ = Msg(2711);
    progress_ = 0;
    Controller* c = session_.controller().Get();
    bool entered = false;
    for (int attempt = 0; attempt < 3 && c; ++attempt) {
        if (UpdatePhase(c->GetStatus()) == 1) {
            entered = true;  // already waiting for the file
            break;
        }
        entered = c->EnterUpdateMode(3000, 1);
    }
    if (!entered) {
        log.LogMessage(OperationLog::Both, 2002);
        return state_ = State::Failed;
    }
    log.LogMessage(OperationLog::Both, 2710);
    progress_ = 10;
    if (!SendFirmwareFile(session_, spooler_, path_, printerName_)) {
        log.LogMessage(OperationLog::Both, 2002);
        session_.dialogs().MessageBox(Msg(2012), MessageKind::Error);
        return state_ = State::Failed;
    }
    return state_ = State::Polling;
}

FirmwareUpgrade::State FirmwareUpgrade::Tick() {
    if (state_ != State::Polling) return state_;
    Clock& clock = session_.clock();
    Controller* c = session_.controller().Get();
    clock.Sleep(300);
    const int status = c ? c->GetStatus() : VX41_STATUS_UNREACHABLE;
    const int phase = UpdatePhase(status);
    if (phase == 2) progress_ = UpdateProgress(status);
    if (phase == 6) {
        progress_ = kCompletePosition;
        state_ = State::Complete;
        if (c) c->ResetPrinter();
        return state_;
    }
    clock.Sleep(300);
    if (phase == 0 || (phase >= 7 && phase <= 12)) state_ = State::Stopped;
    clock.Sleep(10);
    return state_;
}

void InstallFirmware(Session& session, const std::function<bool(const QString& path)>& runDialog) {
    OperationLog& log = session.log();
    log.LogMessage(OperationLog::Both, 2708);
    FileChoice choice;
    choice.caption = QStringLiteral("Firmware");
    choice.filters = {QStringLiteral("Firmware (*.rfw)")};
    choice.defaultSuffix = QStringLiteral("rfw");
    const std::optional<QString> path = session.dialogs().ChooseOpenFile(choice);
    if (!path || path->isEmpty()) {
        log.LogMessage(OperationLog::Both, 2002);
        return;
    }
    if (!runDialog(*path)) {
        log.LogMessage(OperationLog::Both, 2002);
        return;
    }
    log.LogMessage(OperationLog::Both, 2001);
    log.LogMessage(OperationLog::Both, 2007);
}

}  // namespace mendora
