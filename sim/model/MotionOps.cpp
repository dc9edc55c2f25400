// Motion: carriage moves and position, aging, vacuum fan, servo and motion modes, the
// scan current check and the motor hours.

#include "sim/model/EventRecords.h"
#include "sim/model/Motors.h"
#include "sim/model/OpReplies.h"
#include "sim/model/PrinterModel.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

// Answers the motion operations and gives nullopt for others, so that Dispatch tries on. A refused
// request returns 0. Movements are stored as start and end times here, and UpdatePosition and
// Advance work out their progress later.
std::optional<wire::Reply> PrinterModel::MotionOp(const wire::Request& r) {
    const Op op = Op(r.op);
    switch (op) {
        case Op::GetPosition:
            UpdatePosition();
            return Ok(1, {s_.feed, s_.scan});
        case Op::MoveCarriage:
            // A lowered tool would cut through whatever lies under it.
            if (!Powered() || IsBusy() || !(s_.sensors & VX41_SENSOR_FRONT_COVER_CLOSED) ||
                s_.toolDown)
                return Ok(0);
            // The targets are absolute, feed before scan as in GetPosition's reply. A missing
            // argument reads as 0.
            StartMove(Arg(r, 0), Arg(r, 1), Arg(r, 2));
            return Accepted();
        case Op::SetAging: {
            const int axes = Arg(r, 0);
            // The axes form a bit set: 1 scan, 2 feed, 3 both. Stopping (0) needs no power.
            if (axes < 0 || axes > 3 || (axes != 0 && !Powered())) return Ok(0);
            // A free servo cannot drive its axis.
            if (((axes & VX41_AGING_SCAN) && s_.servo[VX41_AXIS_SCAN] == VX41_SERVO_FREE) ||
                ((axes & VX41_AGING_FEED) && s_.servo[VX41_AXIS_FEED] == VX41_SERVO_FREE))
                return Ok(0);
            // Must run before agingAxes_ changes, because it follows the old run's path to find
            // where the new one starts.
            UpdatePosition();                                      // where the axes stand now
            if (axes == 0 && agingAxes_ != 0) Busy(1000, kMotor);  // slowing down
            agingAxes_ = axes;
            // agingSince_ moves on as Advance counts motor hours; agingStart_ stays fixed for the
            // path.
            agingSince_ = agingStart_ = Now();
            agingFromFeed_ = s_.feed;
            agingFromScan_ = s_.scan;
            return Accepted();
        }
        case Op::SetVacuumFan:
            if (Arg(r, 0) < 0 || Arg(r, 0) > 100) return Ok(0);
            s_.fanPower = Arg(r, 0);
            return Accepted();
        case Op::SetServoMode: {
            const int axis = Arg(r, 0), mode = Arg(r, 1);
            // The axis check also keeps the index into the servo array in range.
            if (!Powered() || (axis != 1 && axis != 2) || (mode != 0 && mode != 1 && mode != 3))
                return Ok(0);
            s_.servo[axis] = mode;
            return Accepted();
        }
        case Op::SetMotionMode:
            if (Arg(r, 0) != 0 && Arg(r, 0) != 1) return Ok(0);
            s_.motionMode = Arg(r, 0);
            return Accepted();
        case Op::StartScanCurrentCheck:
            if (!Powered() || !s_.media || IsBusy()) return Ok(0);
            scanChecked_ = false;
            scanCheckUntil_ = Now() + 6000;
            // The samples are computed at once but held back until the 6 seconds are over. The run
            // number varies their noise.
            scanSamples_ =
                ScanCurrentSamples({s_.scanLoadPosition, s_.scanLoadHeight}, ++scanRuns_);
            Busy(6000);
            return Ok(1);
        case Op::GetScanCurrentData: {
            // Gives 0 before any check and while one runs. Once the time has passed, scanChecked_
            // keeps the samples readable until the next check starts.
            if (!scanChecked_ && !(scanCheckUntil_ && Now() >= scanCheckUntil_)) return Ok(0);
            scanChecked_ = true;
            const QByteArray d = EncodeCurrentSamples(scanSamples_);
            // Only whole samples of 4 bytes are delivered: room for 1002 bytes gets 1000, or 250
            // samples.
            return BytesReply(d.left(int(r.outCapacity) / 4 * 4), r.outCapacity);
        }
        case Op::ClearFeedMotorHours:
            // MotorFeedTotal_hour is left alone, so the lifetime figure survives, and the clearing
            // itself is counted.
            s_.counters["MotorFeed_hour"] = 0;
            s_.counters["MotorFeedClear_time"] += 1;
            return Accepted();
        case Op::ClearScanMotorHours:
            s_.counters["MotorScan_hour"] = 0;
            s_.counters["MotorScanClear_time"] += 1;
            return Accepted();
        default:
            return std::nullopt;
    }
}

}  // namespace vx41sim
