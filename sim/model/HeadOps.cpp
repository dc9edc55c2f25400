// The print heads: feed calibration, head rank, bidirectional adjustment, flushing
// position, linear encoder setup and the head records.

#include "sim/model/EventRecords.h"
#include "sim/model/OpReplies.h"
#include "sim/model/PrinterModel.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

// Ok(0) means the request was refused; nullopt means the op does not belong to this group, so the
// two must stay distinct.
std::optional<wire::Reply> PrinterModel::HeadOp(const wire::Request& r) {
    const Op op = Op(r.op);
    switch (op) {
        case Op::GetFeedCalibration:
            return Ok(1, {s_.feedCalibration[0], s_.feedCalibration[1]});
        case Op::SetFeedCalibration:
            s_.feedCalibration = {Arg(r, 0), Arg(r, 1)};
            return Accepted();
        case Op::GetHeadRank:
            return TextReply(s_.headRank.toLatin1(), r.outCapacity);
        case Op::SetHeadRank: {
            const QByteArray t = TextArg(r);
            // The rank must be exactly 24 bytes. Checking before the store leaves the old rank and
            // its counter untouched on refusal.
            if (t.size() != 24) return Ok(0);
            s_.headRank = QString::fromLatin1(t);
            s_.counters["SetHeadRank_time"] += 1;
            return Accepted();
        }
        case Op::GetBiDirAdjust:
            return Ok(1, {s_.biDir});
        case Op::SetBiDirAdjust:
            if (Arg(r, 0) < -40 || Arg(r, 0) > 40) return Ok(0);
            s_.biDir = Arg(r, 0);
            return Accepted();
        case Op::StartFlushPositionAdjust:
            if (!Powered()) return Ok(0);
            flushAdjusting_ = true;
            // Steps work on this copy, and the stored position changes only when the adjustment
            // ends. Starting again in the middle drops the steps taken so far.
            flushPosition_ = s_.flushPosition;
            Busy(1500);
            return Ok(1, {s_.flushPosition});
        case Op::StepFlushPosition: {
            if (!flushAdjusting_) return Ok(0, {Arg(r, 1)});
            // Only 1 steps down; any other value steps up. From 1000, two steps up and one down
            // give 1050.
            flushPosition_ += Arg(r, 0) == 1 ? -50 : 50;  // 0.05 mm a step
            Busy(300);
            return Ok(1, {flushPosition_});
        }
        case Op::EndFlushPositionAdjust:
            if (!flushAdjusting_) return Ok(0);
            flushAdjusting_ = false;
            // A nonzero argument keeps the adjusted position; zero leaves the stored one as it
            // was.
            if (Arg(r, 0) != 0) s_.flushPosition = flushPosition_;
            Busy(1500);
            return Accepted();
        case Op::StartLinearEncoderSetup:
            if (!Powered() || IsBusy()) return Ok(0);
            // Cleared first so that a result from an earlier run is not reported for this one.
            encoderDone_ = false;
            encoderUntil_ = Now() + 8000;
            Busy(8000);
            return Ok(1);
        case Op::GetLinearEncoderSetupResult:
            // The result is worked out when asked for and then stays set until the next start. A
            // setup begun at 10000 answers 0 at 17999 and 1 from 18000. A zero end time means no
            // setup was started.
            encoderDone_ = encoderDone_ || (encoderUntil_ && Now() >= encoderUntil_);
            return Ok(encoderDone_ ? 1 : 0);
        case Op::ClearHeadHistoryStep1:
        case Op::ClearHeadHistoryStep2:
        case Op::ClearHeadHistoryStep3:
        case Op::ClearHeadHistoryStep4: {
            const int step = op == Op::ClearHeadHistoryStep1   ? 1
                             : op == Op::ClearHeadHistoryStep2 ? 2
                             : op == Op::ClearHeadHistoryStep3 ? 3
                                                               : 4;
            // Step 1 always begins anew, also after a sequence that broke off.
            if (step != 1 && step != headHistoryStep_ + 1) {
                // A step out of order drops the whole sequence: after step 1, step 3 is refused,
                // and step 2 is then refused too, because only step 1 can follow 0.
                headHistoryStep_ = 0;
                return Ok(0);
            }
            // Holds the last step accepted. Step 4 returns it to 0, so the sequence cannot be
            // finished twice without beginning again.
            headHistoryStep_ = step == 4 ? 0 : step;
            if (step == 4) s_.counters["ShotCountClear_time"] += 1;
            return Accepted();
        }
        case Op::ClearHeadRecordA:
        case Op::ClearHeadRecordB: {
            const int head = Arg(r, 0);
            if (head < 0 || head > 7) return Ok(0);
            // Heads are numbered from 0 in the request but from 1 in the counter names, so head 0
            // clears ShotCount1_KshotPerNozzle.
            if (op == Op::ClearHeadRecordA)
                s_.counters[QString("ShotCount%1_KshotPerNozzle").arg(head + 1)] = 0;
            return Accepted();
        }
        default:
            return std::nullopt;
    }
}

}  // namespace vx41sim
