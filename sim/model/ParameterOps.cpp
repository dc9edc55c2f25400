// The parameter store: the serial number, the system parameter block, and the clearing
// and formatting sequences.

#include "sim/model/EventRecords.h"
#include "sim/model/OpReplies.h"
#include "sim/model/ParameterBlock.h"
#include "sim/model/PrinterModel.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

// Answers the parameter store's operations and gives nullopt for others. Settings live in the
// state fields, while s_.parameters holds the block's bytes; both must be changed together, since
// a Get writes the fields over the block.
std::optional<wire::Reply> PrinterModel::ParameterOp(const wire::Request& r) {
    const Op op = Op(r.op);
    switch (op) {
        case Op::GetSerialNumber:
            return TextReply(s_.serial.toLatin1(), r.outCapacity);
        case Op::SetSerialNumber: {
            const QByteArray t = TextArg(r);
            // One to eight characters up to the first zero byte. All checks come before the
            // assignment, so a refused serial leaves the old one.
            if (t.isEmpty() || t.size() > 8) return Ok(0);
            // Bytes from 0x80 up are refused whether char is signed (below 0x20) or unsigned
            // (above 0x7E).
            for (char c : t)
                if (c < 0x20 || c > 0x7E) return Ok(0);
            s_.serial = QString::fromLatin1(t);
            AddEvent(kEvChangeSystemSetting, Texts({"SerialNumber"}));
            return Accepted();
        }
        // The settings live in the store: a Get shows them as they are now, a Put restores them.
        case Op::GetSystemParameters:
            return BytesReply(EncodeParameters(s_, s_.parameters), r.outCapacity);
        case Op::PutSystemParameters: {
            const QByteArray p = QByteArray::fromStdString(r.data);
            // A shorter block is accepted; only an empty or oversized one is refused.
            if (p.isEmpty() || p.size() > kParameterBlockSize) return Ok(0);
            s_.parameters = p;
            // For a block without the layout's mark the settings stay as they are, though its
            // bytes are kept. The working flushing position follows only when settings were really
            // taken.
            if (DecodeParameters(p, s_)) flushPosition_ = s_.flushPosition;
            s_.counters["SetNvRam_time"] += 1;
            AddEvent(kEvChangeSystemSetting, Texts({"SystemParameter"}));
            return Accepted();
        }
        // Clearing runs four steps in a fixed order; a step out of order starts over.
        case Op::ClearParametersStep1:
        case Op::ClearParametersStep2:
        case Op::ClearParametersStep3:
        case Op::ClearParametersStep4: {
            const int step = op == Op::ClearParametersStep1   ? 1
                             : op == Op::ClearParametersStep2 ? 2
                             : op == Op::ClearParametersStep3 ? 3
                                                              : 4;
            // clearStep_ holds the last step done. After step 2 only step 3 passes; step 4 gives 4
            // != 3, returns 0 and resets. Even a step 1 sent at that point is refused, and has to
            // be sent again to begin.
            if (step != clearStep_ + 1) {
                clearStep_ = 0;
                return Ok(0);
            }
            clearStep_ = step == 4 ? 0 : step;
            Busy(800, kCommand);
            if (step == 4) {
                s_.serial.clear();  // the serial lives in the parameter store
                // The default block alone would not clear anything visible: the next Get would
                // write the old field values back into it, hence the resets below.
                s_.parameters = DefaultParameterBlock();
                s_.biDir = 0;
                // The second calibration value survives clearing, as do ink mode, ink status and
                // head rank. Formatting resets these too.
                s_.feedCalibration = {0, s_.feedCalibration[1]};
                s_.cropCut = {0, 0};
                s_.printCut = {0, 0};
                s_.flushPosition = flushPosition_ = 0;
                s_.counters["SetNvRam_time"] += 1;
                AddEvent(kEvChangeSystemSetting, Texts({"SystemParameterClear"}));
            }
            return Accepted();
        }
        case Op::FormatParametersStep1:
        case Op::FormatParametersStep2: {
            const int step = op == Op::FormatParametersStep1 ? 1 : 2;
            // Same rule as for clearing, with its own counter, so the two sequences do not disturb
            // each other.
            if (step != formatStep_ + 1) {
                formatStep_ = 0;
                return Ok(0);
            }
            // Back to 0 after the last step, so another formatting has to begin with step 1.
            formatStep_ = step == 2 ? 0 : step;
            Busy(1500, kCommand);
            if (step == 2) {
                s_.serial.clear();
                s_.parameters = DefaultParameterBlock();
                s_.inkMode = 0;
                s_.inkStatus = kInkNotFilled;
                s_.headRank.clear();
                s_.biDir = 0;
                s_.feedCalibration = {0, 0};
                s_.cropCut = {0, 0};
                s_.printCut = {0, 0};
                s_.flushPosition = flushPosition_ = 0;
                AddEvent(kEvChangeSystemSetting, Texts({"SystemParameterFormat"}));
            }
            return Accepted();
        }
        default:
            return std::nullopt;
    }
}

}  // namespace vx41sim
