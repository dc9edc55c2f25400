// The ink system: cartridges, ink mode and status, drain tank, wiper, pumps, ink fill,
// pump-up and head wash.

#include <algorithm>

#include "sim/model/EventRecords.h"
#include "sim/model/OpReplies.h"
#include "sim/model/PrinterModel.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

namespace {

// SetInkMode refuses codes outside this list. A code added here also needs a case in ColourSet, or
// its event will carry colour set 0.
bool IsInkMode(int code) {
    return code == 0 || code == 0x202 || code == 0x203 || code == 0x206 || code == 0x103;
}

// The colour set of the ink mode event.
int ColourSet(int inkMode) {
    switch (inkMode) {
        case 0x202:
        case 0x103:
            return 1;
        case 0x203:
            return 5;
        case 0x206:
            return 4;
    }
    return 0;
}

}  // namespace

// Timed work is kept as end times that later queries compare with Now(). For fillUntil_ and
// pumpUpUntil_ this method tests only whether they are nonzero, so a fill or pump-up counts as
// running until the field is reset, not merely until its time has passed.
std::optional<wire::Reply> PrinterModel::InkOp(const wire::Request& r) {
    const Op op = Op(r.op);
    switch (op) {
        case Op::GetCartridgeStatus: {
            // Three bytes for each cartridge, in slot order: inserted, empty, chip. The last two
            // are masked by the first, so a vacant slot reads 0, 0, 0 whatever its stored flags
            // say.
            QByteArray d;
            for (const Cartridge& c : s_.cartridges)
                d.append(char(c.inserted))
                    .append(char(c.inserted && c.empty))
                    .append(char(c.inserted && c.chip));
            // A running fill only hides the stored ink status, which shows again once the fill has
            // ended.
            return Ok(1, {fillUntil_ ? kInkFilling : s_.inkStatus}, d);
        }
        case Op::GetInkMode:
            return Ok(s_.inkMode);
        case Op::SetInkMode: {
            const int code = Arg(r, 0);
            if (!IsInkMode(code)) return Ok(0);
            // The counter rises only on a real change, while the event is added for every accepted
            // request, even one that repeats the current mode.
            if (code != s_.inkMode) s_.counters["InkModeChange_time"] += 1;
            s_.inkMode = code;
            AddEvent(kEvSelectedInkMode, S32(ColourSet(code)));
            return Accepted();
        }
        case Op::SetInkStatus:
            if (Arg(r, 0) < 0 || Arg(r, 0) > 3) return Ok(0);
            s_.inkStatus = Arg(r, 0);
            return Accepted();
        case Op::PrepareDrainInkCountClear:
            drainClearPrepared_ = true;
            return Ok(1);
        case Op::ClearDrainInkCount:
            // Each clear uses up one preparation, so a second clear without a new prepare is
            // refused.
            if (!drainClearPrepared_) return Ok(0);
            drainClearPrepared_ = false;
            s_.drainLevel = 0;
            s_.counters["DrainLiquid_cc"] = 0;
            return Accepted();
        case Op::MoveWiper: {
            const int pos = Arg(r, 0);
            if (!Powered() || pos < 0 || pos > 2) return Ok(0);
            wiperUntil_ = Now() + 2500;
            Busy(2500, kMotor);
            // The origin sensor takes its new state at once, not when the 2.5 s movement ends.
            if (pos == 0)
                s_.sensors |= VX41_SENSOR_WIPER_ORIGIN;
            else
                s_.sensors &= ~VX41_SENSOR_WIPER_ORIGIN;
            // Position 1 counts as a wipe and 2 as a felt wipe; the return to 0 adds nothing.
            s_.counters[pos == 2 ? "FeltWiping_time" : "Wiping_time"] += pos == 0 ? 0 : 1;
            return Accepted();
        }
        case Op::StartWiperCheck:
            if (!Powered()) return Ok(0);
            wiperChecked_ = false;
            wiperCheckUntil_ = Now() + 6000;
            Busy(6000, kMotor);
            s_.sensors |= VX41_SENSOR_WIPER_ORIGIN;
            return Ok(1);
        case Op::GetWiperCheckResult:
            // Becomes set at the first query at or after the end time, and stays set until another
            // check starts.
            wiperChecked_ = wiperChecked_ || (wiperCheckUntil_ && Now() >= wiperCheckUntil_);
            return Ok(wiperChecked_ ? 1 : 0);
        case Op::IsWiperBusy:
            return Ok(Now() < wiperUntil_ || Now() < wiperCheckUntil_ ? 1 : 0);
        case Op::DrivePump: {
            // DrivePump(pump, amount, speed, direction): runs amount x speed / 5000 ms, at
            // least 1.5 s, with the motor bit set meanwhile.
            const int pump = Arg(r, 0), amount = Arg(r, 1), speed = Arg(r, 2), dir = Arg(r, 3);
            // The pump argument is a bit mask: 1 is the cap pump, 16 the circulation pump and 17
            // both.
            if (!Powered() || (pump != 1 && pump != 16 && pump != 17) || amount <= 0 ||
                speed <= 0 || (dir != 0 && dir != 1))
                return Ok(0);
            // The product is taken in 64 bits because two large int arguments could overflow.
            // Amount 5000 at speed 3000 runs 3000 ms; amount 100 at speed 1000 works out at 20 ms
            // and is raised to 1500.
            const qint64 runMs = std::max<qint64>(1500, qint64(amount) * speed / 5000);
            const qint64 until = Now() + runMs;
            Busy(runMs, kMotor);
            // Pump 17 enters both this branch and the next, so both pumps share one end time and
            // each has its own counters raised.
            if (pump & 1) {
                capPumpUntil_ = until;
                for (const char* k : {"Pump_time", "PumpTotal_time"}) s_.counters[k] += 1;
                if (dir == 0) s_.drainLevel += 2;
            }
            if (pump & 16) {
                circPumpUntil_ = until;
                for (const char* k : {"PumpCIR_time", "PumpCIRTotal_time"}) s_.counters[k] += 1;
            }
            // Tests for exactly 16, so driving both pumps together is not recorded as an ink
            // circulation.
            if (pump == 16 && dir == 0) {
                s_.counters["InkCirculation_time"] += 1;
                AddEvent(kEvInkCirculates, S32(0));
            }
            return Accepted();
        }
        case Op::IsCapPumpRunning:
            return Ok(Now() < capPumpUntil_ ? 1 : 0);
        case Op::IsCirculationPumpRunning:
            return Ok(Now() < circPumpUntil_ ? 1 : 0);
        case Op::ClearCapPumpHistory:
            // Only the clearable counter goes back to zero; PumpTotal_time keeps its value.
            s_.counters["Pump_time"] = 0;
            s_.counters["PumpClear_time"] += 1;
            return Accepted();
        case Op::ClearCirculationPumpHistory:
            s_.counters["PumpCIR_time"] = 0;
            s_.counters["PumpCIRClear_time"] += 1;
            return Accepted();
        case Op::CheckDrainSpace:
            // Needs a drain tank in place with at least 200 units free: with a capacity of 1000, a
            // level of 800 passes and 801 does not.
            return Ok((s_.sensors & VX41_SENSOR_DRAIN_INSERTED) &&
                              s_.drainLevel + 200 <= s_.drainCapacity
                          ? 1
                          : 0);
        case Op::StartInkFill: {
            if (!Powered() || fillUntil_ || !(s_.sensors & VX41_SENSOR_DRAIN_INSERTED))
                return Ok(0);
            // All cartridges are checked before anything changes, so a refused fill leaves no
            // timer, counter or event behind.
            for (const Cartridge& c : s_.cartridges)
                if (!c.inserted || c.empty) return Ok(0);
            fillUntil_ = Now() + 180000;
            s_.counters["FillInk_time"] += 1;
            s_.drainLevel += 50;
            AddEvent(kEvFillingInk);
            return Accepted();
        }
        case Op::StartPumpUp: {
            const int stage = Arg(r, 0);
            if (!Powered() || pumpUpUntil_ || stage < 1 || stage > 3 ||
                !(s_.sensors & VX41_SENSOR_DRAIN_INSERTED))
                return Ok(0);
            // Stage 2 pumps with dummy cartridges in slots 2 to 5; the others with none.
            for (int i = 0; i < 5; ++i)
                if (s_.cartridges[i].inserted != (stage == 2 && i > 0)) return Ok(0);
            pumpUpStage_ = stage;
            // Stage 1 lasts two minutes, stage 2 five and stage 3 one.
            pumpUpUntil_ = Now() + (stage == 1 ? 120000 : stage == 2 ? 300000 : 60000);
            // Only the first stage is counted and recorded, so going through all three stages
            // leaves one pump-up in the history.
            if (stage == 1) {
                s_.counters["PumpUp_time"] += 1;
                AddEvent(kEvPumpingUp);
            }
            return Accepted();
        }
        case Op::IsPumpUpRunning:
            return Ok(pumpUpUntil_ ? 1 : 0);
        case Op::StartHeadWash: {
            // A negative washChanges_ means no wash is under way. At least one of the five low
            // bits must be set: 32 is refused, 33 accepted.
            if (!Powered() || washChanges_ >= 0 || (Arg(r, 0) & 31) == 0) return Ok(0);
            // Unlike the ink fill, a wash needs every slot occupied but does not look at the empty
            // flag.
            for (const Cartridge& c : s_.cartridges)
                if (!c.inserted) return Ok(0);
            washChanges_ = 5;
            washSlotsFull_ = true;
            washMotionUntil_ = Now() + 45000;
            Busy(45000);
            s_.counters["HeadWash_time"] += 1;
            AddEvent(kEvHeadWashing);
            return Accepted();
        }
        case Op::GetHeadStatus:
            // Reports 4 only during the timed motion; a wash still under way after that reads 0.
            return Ok(washChanges_ >= 0 && Now() < washMotionUntil_ ? 4 : 0);
        default:
            return std::nullopt;
    }
}

}  // namespace vx41sim
