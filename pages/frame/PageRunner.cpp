#include "pages/frame/PageRunner.h"

#include "base/Dialogs.h"
#include "base/FileIo.h"
#include "log/OperationLog.h"
#include "printer/CCheckStatus.h"
#include "printer/Controller.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

void ReportBackupNotWritten(Session& session, const FileProblem& problem) {
    session.log().LogText(OperationLog::Both,
                          Label("Backup not saved: %1 could not be written (%2)")
                              .arg(problem.path, problem.CauseWords()));
    session.dialogs().FileError(problem);
}

bool PassGuard(Session& session, const Guard& guard) {
    if (!session.controller().Get()) {
        if (guard.reportNotConnected) CCheckStatus(session).ReportNotConnected();
        return false;
    }
    CCheckStatus check(session);
    if (guard.offline && check.IsOffline()) return false;
    switch (guard.readiness) {
        case Readiness::Any:
            return true;
        case Readiness::PowerOnNoMedia:
            return check.CheckPowerOnNoMedia();
        case Readiness::MediaSetUp:
            return check.CheckMediaSetUp();
        case Readiness::PowerOn:
            return check.CheckPowerOn();
    }
    return true;
}

bool RunOperation(Session& session, const Operation& op,
                  const std::function<Ending(Controller&)>& steps) {
    OperationLog& log = session.log();
    if (op.startMessage) {
        const QStringList& a = op.startArgs;
        auto arg = [&](int i) { return i < a.size() ? a[i] : QString(); };
        log.LogMessage(OperationLog::Both, *op.startMessage, arg(0), arg(1), arg(2), arg(3),
                       arg(4));
    }
    if (!PassGuard(session, op.guard)) {
        if (op.refusalFails) log.LogMessage(OperationLog::Both, MsgId::Failed);
        return false;
    }
    // The pointer is read at each use; the guard has just seen it set.
    Controller& controller = *session.controller().Get();
    Ending ending = Ending::Failed;
    if (op.monitorRuns) {
        ending = steps(controller);
    } else {
        OperationScope running(session, op.name);
        ending = steps(controller);
    }
    if (ending == Ending::Succeeded)
        log.LogMessage(OperationLog::Both, MsgId::Succeeded);
    else if (ending == Ending::Failed)
        log.LogMessage(OperationLog::Both, MsgId::Failed);
    return ending != Ending::Failed;
}

}  // namespace mendora
