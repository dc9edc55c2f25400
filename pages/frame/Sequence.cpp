/*
 * Runs a handler's printer calls step by step and gives back what they took. Do and Wait return
 * false once they have noted a cause; stopping there and passing the result to End is left to the
 * caller. End decides whether the hand-back runs, and the destructor covers a return that never
 * reached End. The hand-back calls the same step methods on the same object, and two flags tell
 * its steps from the body's.
 */
#include "pages/frame/Sequence.h"

#include <QCoreApplication>

#include "log/OperationLog.h"
#include "pages/frame/PageRunner.h"
#include "pages/frame/Wait.h"
#include "printer/Controller.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

namespace {
// The context of this file's texts in the translation catalogue.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Sequence)
};
}  // namespace

Sequence::Sequence(Session& session, Controller& controller, QString operation)
    : session_(session), c_(controller), operation_(std::move(operation)) {}

Sequence::~Sequence() {
    // Runs whatever when_ says, and stopped_ still holds its initial true, so the steps count as
    // those of a sequence that stopped early.
    if (handBack_) RunHandBack();
}

bool Sequence::Do(const char* step, const std::function<bool(Controller&)>& call) {
    const QString name = Label(step);
    Shown(name);
    if (call(c_)) return true;
    Cause(name, c_.LastFailure(), Text::tr("the printer did not do it (%1)").arg(c_.LastFailure()));
    return false;
}

void Sequence::Call(const char* step, const std::function<void(Controller&)>& call) {
    Shown(Label(step));
    call(c_);
}

bool Sequence::Wait(const char* step, int polls) {
    const QString name = Label(step);
    const WaitEnd end = WaitForMotion(session_, c_, polls, name);
    if (end == WaitEnd::Met) return true;
    Cause(name, WaitEndText(end), WaitEndWords(end));
    return false;
}

void Sequence::SetHandBack(HandBackWhen when, HandBack handBack) {
    when_ = when;
    handBack_ = std::move(handBack);
}

bool Sequence::RunHandBack() {
    // Emptied before the steps run, so neither End nor the destructor can start them twice. The
    // explicit null is needed because a moved-from std::function may still hold something.
    HandBack steps = std::move(handBack_);
    handBack_ = nullptr;
    handingBack_ = true;
    const bool ok = steps(*this);
    handingBack_ = false;
    return ok;
}

Ending Sequence::End(Ending body) {
    if (!handBack_) return body;
    // Logged counts as success here: only Failed triggers an OnFailure hand-back.
    if (when_ == HandBackWhen::OnFailure && body != Ending::Failed) {
        handBack_ = nullptr;  // the printer stays taken on purpose
        return body;
    }
    // Must be set before the hand-back, whose steps read it through Stopped and Shown. With Always
    // and a body that Succeeded it is false, so the steps are shown as progress but not noted as
    // handed back.
    stopped_ = body == Ending::Failed;
    if (!RunHandBack()) {
        Cause(operation_, QStringLiteral("the printer was not handed back whole"),
              Text::tr("the printer was not handed back whole"));
        return Ending::Failed;
    }
    return body;
}

void Sequence::Shown(const QString& step) {
    session_.ReportProgress(step);
    // The line under the pages names what a sequence that stopped early gave back.
    if (handingBack_ && stopped_) session_.NoteHandBack(step);
}

void Sequence::Cause(const QString& step, const QString& why, const QString& words) {
    // A cause of the whole sequence (its hand-back) names the operation once.
    const QString line = step == operation_
                             ? QStringLiteral("%1: %2").arg(operation_, why)
                             : QStringLiteral("%1: %2: %3").arg(operation_, step, why);
    session_.log().LogText(OperationLog::FileOnly, line);
    session_.NoteCause(CauseInWords(step, words));
}

}  // namespace mendora
