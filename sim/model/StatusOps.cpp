// Status and the basic settings: status word, error code, machine clock, sleep,
// system and heater modes, temperatures, sensors and the buzzer.

#include "sim/model/EventRecords.h"
#include "sim/model/OpReplies.h"
#include "sim/model/PrinterModel.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

std::optional<wire::Reply> PrinterModel::StatusOp(const wire::Request& r) {
    const Op op = Op(r.op);
    switch (op) {
        case Op::Open:
            return Ok(1);
        case Op::GetStatus:
            return Ok(StatusWord());
        case Op::GetErrorCode:
            return Ok(s_.errorCode);
        case Op::SetMachineClock: {
            const int64_t pc = int64_t(MachineClock()) - s_.clockOffset;
            s_.clockOffset = int32_t(int64_t(uint32_t(Arg(r, 0))) - pc);
            AddEvent(kEvSetDate);
            return Accepted();
        }
        case Op::GetMachineClock:
            return Ok(int32_t(MachineClock()));
        case Op::WakeUp:
            if (s_.sleeping) {
                s_.sleeping = false;
                AddEvent(kEvSleepOut);
            }
            return Accepted();
        case Op::GetDipSwitches:
            return Ok(s_.dipSwitches);
        case Op::GetSystemMode:
            return Ok(s_.systemMode);
        case Op::SetSystemMode:
            if (Arg(r, 0) < VX41_SYSTEM_MODE_NORMAL || Arg(r, 0) > VX41_SYSTEM_MODE_SERVICE)
                return Ok(0);
            s_.systemMode = Arg(r, 0);
            return Accepted();
        case Op::SetHeaterMode: {
            const int m = Arg(r, 0);
            if (m < VX41_HEATER_MODE_OFF || m > VX41_HEATER_MODE_NORMAL) return Ok(0);
            heaterFrom_ = PrintHeaterTenths();
            heaterChangedAt_ = Now();
            s_.heaterMode = m;
            return Accepted();
        }
        case Op::GetPrintHeaterTemperature:
            return Ok(PrintHeaterTenths());
        case Op::GetHeadTemperature:
            return Ok(s_.headTemperature);

        case Op::GetSensorState: {
            if (r.outCapacity < 2) return Ok(0);
            QByteArray d(8, '\0');
            d[0] = char(s_.sensors & 0xFF);
            d[1] = char(s_.sensors >> 8);
            return Ok(1, {}, d.left(int(r.outCapacity)));
        }
        case Op::StopBuzzer:
            s_.buzzer = false;
            return Ok(1);
        case Op::StartBuzzer:
            s_.buzzer = true;
            return Ok(1);
        default:
            return std::nullopt;
    }
}

}  // namespace vx41sim
