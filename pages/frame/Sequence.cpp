#include "pages/frame/Sequence.h"

#include "log/OperationLog.h"
#include "pages/frame/Wait.h"
#include "printer/Controller.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

Sequence::Sequence(Session& session, Controller& controller, QString operation)
    : session_(session), c_(controller), operation_(std::move(operation)) {}

bool Sequence::Do(const char* step, const std::function<bool(Controller&)>& call) {
    const QString name = Label(step);
    session_.ReportProgress(name);
    if (call(c_)) return true;
    Cause(name, c_.LastFailure());
    return false;
}

bool Sequence::Wait(const char* step, int polls) {
    const QString name = Label(step);
    const WaitEnd end = WaitForMotion(session_, c_, polls, name);
    if (end == WaitEnd::Met) return true;
    Cause(name, WaitEndText(end));
    return false;
}

void Sequence::Cause(const QString& step, const QString& why) {
    session_.log().LogText(OperationLog::FileOnly,
                           QStringLiteral("%1: %2: %3").arg(operation_, step, why));
}

}  // namespace mendora
