#include "app/ConnectionFlow.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "printer/Controller.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

// One day after the epoch, 2000-01-02 00:00:00, gives 86400; a time before the epoch gives a
// negative count.
int PrinterClockSeconds(const QDateTime& localTime) {
    const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0, 0), Qt::LocalTime);
    return static_cast<int>(static_cast<qint32>(epoch.secsTo(localTime)));
}

void AlignMachineClock(Session& session, Controller& controller) {
    const int machine = controller.GetMachineClock();
    const int pc = PrinterClockSeconds(session.clock().Now());
    // With the printer at 1000, a PC value of 1060 is written, while 1000 or 940 leaves the
    // printer's clock alone.
    if (pc > machine && controller.SetMachineClock(pc))
        session.log().LogMessage(OperationLog::Both, MsgId::SucceededWith,
                                 Label("Reset Machine Clock"));
}

bool RunConnectionFlow(Session& session, const ConnectionSteps& steps) {
    session.SetConnectionComplete(false);
    session.SetHeatersOffAtConnect(false);
    QString modelName, serial;
    if (steps.selectPrinter) steps.selectPrinter(modelName, serial);
    Controller* controller = session.controller().Get();
    if (!controller) return false;

    OperationLog& log = session.log();
    log.SaveTextFile(OperationLog::DailyLog);
    session.SetModelName(modelName);
    session.SetSerial(serial);
    log.LoadTextFile(OperationLog::DailyLog);
    // Before the heater-off step below: without AutoHeaterOff the old heater page's
    // destruction hook returns the heaters to normal; with it, the step switches them off.
    if (steps.buildPages) steps.buildPages();

    AlignMachineClock(session, *controller);
    if (session.settings().autoBackup && steps.backup)
        steps.backup(log.GetDataFolder() + QStringLiteral("backup/"));
    // The backup may have lost the printer; the pointer is read again at each use.
    if ((controller = session.controller().Get()) &&
        controller->SetSystemMode(VX41_SYSTEM_MODE_SERVICE))
        log.LogMessage(OperationLog::Both, MsgId::SucceededWith, Label("Entered Service Mode"));
    if (session.settings().autoHeaterOff && (controller = session.controller().Get()) &&
        controller->SetHeaterMode(VX41_HEATER_MODE_OFF)) {
        session.SetHeatersOffAtConnect(true);
        log.LogMessage(OperationLog::Both, MsgId::SucceededWith, Label("Heater is off"));
    }
    if (steps.afterConnect) steps.afterConnect();
    session.SetConnectionComplete(true);
    return true;
}

void ShutdownPrinter(Session& session) {
    Controller* controller = session.controller().Get();
    if (!controller) {
        session.dialogs().MessageBox(
            QStringLiteral("Restart Secondary Power button. off->on->off->on, on->off->on"));
        return;
    }
    // A failure is reported but does not stop the heater reset or the release below.
    if (!controller->SetSystemMode(VX41_SYSTEM_MODE_NORMAL))
        session.dialogs().MessageBox(QStringLiteral("Failed to SetSystemMode-Normal"),
                                     MessageKind::Error);
    if (!controller->SetHeaterMode(VX41_HEATER_MODE_NORMAL))
        session.dialogs().MessageBox(QStringLiteral("Failed to SetHeaterMode-Normal"),
                                     MessageKind::Error);
    controller->Release();
    // Follows Release so that later users of the pointer find null, not a released controller.
    session.controller().Clear();
    session.SetConnectionComplete(false);
}

}  // namespace mendora
