// The cutter: tool pressures, the tool going down and up, and the cut adjustments.

#include "sim/model/EventRecords.h"
#include "sim/model/OpReplies.h"
#include "sim/model/PrinterModel.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

std::optional<wire::Reply> PrinterModel::CutterOp(const wire::Request& r) {
    const Op op = Op(r.op);
    switch (op) {
        case Op::GetToolPressure:
            return Ok(1, {s_.toolLow, s_.toolHigh});
        case Op::SetToolPressure:
            if (Arg(r, 0) < 0 || Arg(r, 0) > 400 || Arg(r, 1) < 0 || Arg(r, 1) > 400) return Ok(0);
            s_.toolLow = Arg(r, 0);
            s_.toolHigh = Arg(r, 1);
            return Accepted();
        // The tool goes down only while nothing moves, with the pressure asked for (the test
        // pressures as stored); raising it takes the solenoid's time.
        case Op::StartToolPressureTestLow:
        case Op::StartToolPressureTestHigh:
        case Op::ToolDown: {
            const int force = op == Op::ToolDown                   ? Arg(r, 0)
                              : op == Op::StartToolPressureTestLow ? s_.toolLow
                                                                   : s_.toolHigh;
            if (!Powered() || IsBusy() || force < 1 || force > 400) return Ok(0);
            s_.toolDown = true;
            s_.toolForce = force;
            Busy(op == Op::ToolDown ? 800 : 1500);
            return Accepted();
        }
        case Op::ToolUp:
            if (!Powered()) return Ok(0);
            s_.toolDown = false;
            s_.toolForce = 0;
            Busy(800);
            return Accepted();
        case Op::GetCropCutAdjust:
            return Ok(1, {s_.cropCut[0], s_.cropCut[1]});
        case Op::SetCropCutAdjust:
            s_.cropCut = {Arg(r, 0), Arg(r, 1)};
            return Accepted();
        case Op::GetPrintCutAdjust:
            return Ok(1, {s_.printCut[0], s_.printCut[1]});
        case Op::SetPrintCutAdjust:
            s_.printCut = {Arg(r, 0), Arg(r, 1)};
            return Accepted();
        default:
            return std::nullopt;
    }
}

}  // namespace vx41sim
