#include "pages/print/FlushPositionAdjust.h"

#include "pages/frame/PageRunner.h"
#include "printer/Controller.h"
#include "session/Session.h"

namespace mendora {

bool FlushPositionAdjust::Start() {
    Controller* c = session_.controller().Get();
    int setting = 0;
    if (!c || !c->StartFlushPositionAdjust(setting)) {
        session_.log().LogMessage(OperationLog::Both, MsgId::Failed);
        return false;
    }
    setting_ = position_ = setting;
    return true;
}

void FlushPositionAdjust::Step(int direction) {
    // The connection and the secondary power only; an off-line printer answers the step.
    if (!PassGuard(session_, Guard{true, false, Readiness::PowerOn})) return;
    session_.controller().Get()->StepFlushPosition(direction, position_);  // result not used
}

FlushPositionAdjust::Result FlushPositionAdjust::Set() {
    Controller* c = session_.controller().Get();
    if (!c || !c->EndFlushPositionAdjust(1)) return Result::Cancel;
    session_.log().LogMessage(OperationLog::Both, MsgId::Succeeded);
    return Result::Ok;
}

FlushPositionAdjust::Result FlushPositionAdjust::Cancel() {
    Controller* c = session_.controller().Get();
    return c && c->EndFlushPositionAdjust(0) ? Result::Ok : Result::Cancel;
}

}  // namespace mendora
