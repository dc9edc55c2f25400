// The firmware: its version, update mode and the reset that ends an update (installing
// the received image when it arrived whole).

#include "sim/model/EventRecords.h"
#include "sim/model/OpReplies.h"
#include "sim/model/PrinterModel.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

std::optional<wire::Reply> PrinterModel::FirmwareOp(const wire::Request& r) {
    const Op op = Op(r.op);
    switch (op) {
        case Op::GetFirmwareVersion:
            return TextReply(s_.firmware.toLatin1(), r.outCapacity);
        case Op::EnterUpdateMode:
            // After a refused image the printer waits for a new one when asked again.
            if (updatePhase_ < 0 || updatePhase_ == VX41_UPDATE_PHASE_DATA_ERROR) {
                updatePhase_ = VX41_UPDATE_PHASE_WAITING;
                updateImage_.clear();
            }
            return Accepted();
        case Op::ResetPrinter: {
            if (updatePhase_ >= 0) {
                if (StatusWord() ==
                    int32_t(VX41_STATUS_UPDATE_MODE | uint32_t(VX41_UPDATE_PHASE_COMPLETE)
                                                          << VX41_STATUS_PHASE_SHIFT)) {
                    // The image may name its version on a first line "VX41FW:<text>".
                    if (updateImage_.startsWith(kFirmwareImageMagic)) {
                        const QString old = s_.firmware;
                        const int nl = updateImage_.indexOf('\n');
                        s_.firmware = QString::fromLatin1(updateImage_.mid(7, nl < 0 ? -1 : nl - 7))
                                          .trimmed()
                                          .left(19);
                        AddEvent(kEvFirmwareChange,
                                 Texts({old.section(';', 0, 0).toLatin1(),
                                        s_.firmware.section(';', 0, 0).toLatin1()}));
                    }
                }
            }
            Restart();
            return Accepted();
        }
        default:
            return std::nullopt;
    }
}

void PrinterModel::Restart() {
    // Out of the update mode whatever its phase: an image not installed by now is lost.
    updatePhase_ = -1;
    updateImage_.clear();
    move_.reset();
    agingAxes_ = 0;
    clearStep_ = formatStep_ = headHistoryStep_ = 0;
    s_.systemMode = VX41_SYSTEM_MODE_NORMAL;
    AddEvent(kEvMainPowerOn, S32(0));
    if (s_.powerOn) AddEvent(kEvSubPowerOn, S32(0));
    Busy(5000, kCommand);
    MarkDirty();
}

}  // namespace vx41sim
