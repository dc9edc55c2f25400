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

namespace {
// "Lowering the tool" reads "lowering the tool" inside a sentence; a name in capitals stays.
QString InSentence(QString text) {
    if (text.size() > 1 && text[0].isUpper() && text[1].isLower()) text[0] = text[0].toLower();
    return text;
}

// How the operation ended, for the line under the pages: a failure with its cause and the
// hand-backs that ran after it.
QString OutcomeText(const Session& session, const QString& name, Ending ending,
                    const QString& callFailure, const QString& logged) {
    if (ending == Ending::Succeeded) return Label("%1 succeeded").arg(name);
    if (ending == Ending::Logged) return logged.isEmpty() ? QString() : name + ": " + logged;
    QString text = Label("%1 failed").arg(name);
    QString cause = session.Cause();
    if (cause.isEmpty() && !callFailure.isEmpty())
        cause = Label("the printer did not carry it out (%1)").arg(callFailure);
    if (!cause.isEmpty()) text += QStringLiteral(": ") + InSentence(cause);
    QStringList handBacks = session.HandBacks();
    for (QString& step : handBacks) step = InSentence(step);
    if (!handBacks.isEmpty())
        text += QStringLiteral("; ") + Label("handed back: %1").arg(handBacks.join(", "));
    return text;
}
}  // namespace

QString CauseInWords(const QString& step, const QString& cause) {
    return InSentence(step) + QStringLiteral(": ") + cause;
}

bool RunOperation(Session& session, const Operation& op,
                  const std::function<Ending(Controller&)>& steps) {
    OperationLog& log = session.log();
    session.ClearCause();
    const QString name = Label(op.name);
    if (op.startMessage) {
        const QStringList& a = op.startArgs;
        auto arg = [&](int i) { return i < a.size() ? a[i] : QString(); };
        log.LogMessage(OperationLog::Both, *op.startMessage, arg(0), arg(1), arg(2), arg(3),
                       arg(4));
    }
    if (!PassGuard(session, op.guard)) {
        // The guard's own message says why the operation did not start: the last one logged
        // (a repeat of the line before it is not logged again, so it is the last either way).
        // A quiet guard without a printer says nothing.
        const bool said = op.guard.reportNotConnected || session.controller().Get();
        const QString why = said ? log.LastMessage() : QString();
        if (op.refusalFails) log.LogMessage(OperationLog::Both, MsgId::Failed);
        session.ReportOutcome(
            why.isEmpty() ? QString() : Label("%1 not started: %2").arg(name, why), true);
        return false;
    }
    const QString started = log.LastMessage();
    // The pointer is read at each use; the guard has just seen it set.
    Controller& controller = *session.controller().Get();
    controller.ForgetLastFailure();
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
    const QString last = log.LastMessage();
    session.ReportOutcome(OutcomeText(session, name, ending, controller.LastFailure(),
                                      last != started ? last : QString()),
                          ending == Ending::Failed);
    return ending != Ending::Failed;
}

}  // namespace mendora
