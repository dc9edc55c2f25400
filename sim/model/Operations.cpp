// The controller operations of the simulated printer: what every call passes through (an
// offline printer, operations made to fail), then the operation groups, each in its own
// file beside the state it changes (StatusOps.cpp, MotionOps.cpp, ...).

#include "sim/model/OpReplies.h"
#include "sim/model/PrinterModel.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

namespace {

using wire::Reply;
using wire::Request;

// What a failing operation returns: -1 for the reads whose value can be 0.
int32_t FailureValue(Op op) {
    switch (op) {
        case Op::GetStatus:
        case Op::GetInkMode:
        case Op::GetDipSwitches:
        case Op::GetHeadStatus:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

// Matches by operation name, so an entry keeps failing its operation for as long as the name stays
// in s_.failing.
bool PrinterModel::Fails(uint16_t op) const {
    return s_.failing.contains(QString::fromLatin1(OpName(op).data(), int(OpName(op).size())));
}

bool PrinterModel::FailsOnce(uint16_t op) {
    const auto it = failOnce_.find(QString::fromLatin1(OpName(op).data(), int(OpName(op).size())));
    if (it == failOnce_.end()) return false;
    // The value is the number of calls to let through first: with 2, two calls pass, the third
    // fails and removes the entry, and the fourth passes again.
    if (it.value() > 0) {
        --it.value();
        return false;
    }
    failOnce_.erase(it);
    return true;
}

Reply PrinterModel::Call(const Request& r) {
    Advance();
    const Op op = Op(r.op);
    if (OpName(r.op).empty()) return Ok(0);
    // Answered ahead of the offline and failure checks, as is Release, so both still reply while
    // the printer is offline and neither can be made to fail.
    if (op == Op::IsOfflineAccepted) return Ok(s_.offline && s_.offlineAccepted ? 1 : 0);
    if (op == Op::Release) return Ok(1);
    // The order matters: FailsOnce counts down when asked, so a call already refused for being
    // offline or listed in s_.failing does not use up one of its passes.
    if (s_.offline || Fails(r.op) || FailsOnce(r.op)) return Ok(FailureValue(op));
    return Dispatch(r);
}

Reply PrinterModel::Dispatch(const Request& r) {
    for (auto group : {&PrinterModel::StatusOp, &PrinterModel::FirmwareOp,
                       &PrinterModel::ParameterOp, &PrinterModel::EventOp, &PrinterModel::HeadOp,
                       &PrinterModel::CutterOp, &PrinterModel::InkOp, &PrinterModel::MotionOp})
        if (std::optional<Reply> reply = (this->*group)(r)) return *std::move(reply);
    return Ok(0);  // an operation of no group
}

Reply PrinterModel::Accepted() {
    MarkDirty();
    return Ok(1);
}

}  // namespace vx41sim
