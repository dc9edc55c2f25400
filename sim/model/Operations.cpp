// The controller operations of the simulated printer, one case per slot.

#include <QFile>
#include <algorithm>
#include <cmath>

#include "sim/model/EventRecords.h"
#include "sim/model/ParameterBlock.h"
#include "sim/model/PrinterModel.h"
#include "sim/model/ReportBlocks.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

namespace {

using wire::Reply;
using wire::Request;

Reply Ok(int32_t result = 1, std::vector<int32_t> ints = {}, QByteArray data = {}) {
    return Reply{result, std::move(ints), data.toStdString()};
}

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

int Arg(const Request& r, size_t i) {
    return i < r.ints.size() ? r.ints[i] : 0;
}

// Text handed over by the caller: up to its first zero byte.
QByteArray TextArg(const Request& r) {
    QByteArray t = QByteArray::fromStdString(r.data);
    const int z = t.indexOf('\0');
    return z < 0 ? t : t.left(z);
}

// A zero-terminated text clipped to the caller's buffer; the result counts what was
// delivered, the zero byte included.
Reply TextReply(const QByteArray& text, uint32_t capacity) {
    const QByteArray d = (text + '\0').left(int(capacity));
    if (d.isEmpty()) return Ok(0);
    return Ok(int32_t(d.size()), {}, d);
}

Reply BytesReply(const QByteArray& bytes, uint32_t capacity) {
    const QByteArray d = bytes.left(int(capacity));
    return Ok(int32_t(d.size()), {}, d);
}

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

bool PrinterModel::Fails(uint16_t op) const {
    return s_.failing.contains(QString::fromLatin1(OpName(op).data(), int(OpName(op).size())));
}

bool PrinterModel::FailsOnce(uint16_t op) {
    const auto it = failOnce_.find(QString::fromLatin1(OpName(op).data(), int(OpName(op).size())));
    if (it == failOnce_.end()) return false;
    if (it.value() > 0) {
        --it.value();
        return false;
    }
    failOnce_.erase(it);
    return true;
}

QByteArray PrinterModel::RawBlock(const QString& name) const {
    const QString path = name == "EVENTS" ? s_.rawEventFile : s_.rawBlockFiles.value(name);
    if (path.isEmpty()) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

Reply PrinterModel::Call(const Request& r) {
    Advance();
    const Op op = Op(r.op);
    if (OpName(r.op).empty()) return Ok(0);
    if (op == Op::IsOfflineAccepted) return Ok(s_.offline && s_.offlineAccepted ? 1 : 0);
    if (op == Op::Release) return Ok(1);
    if (s_.offline || Fails(r.op) || FailsOnce(r.op)) return Ok(FailureValue(op));
    return Dispatch(r);
}

Reply PrinterModel::Dispatch(const Request& r) {
    const Op op = Op(r.op);
    const bool updating = updatePhase_ >= 0;
    const bool powered = s_.powerOn && !updating;
    const auto Accept = [this](bool ok) {
        if (ok) MarkDirty();
        return Ok(ok ? 1 : 0);
    };

    switch (op) {
        // State.
        case Op::Open:
            return Ok(1);
        case Op::GetFirmwareVersion:
            return TextReply(s_.firmware.toLatin1(), r.outCapacity);
        case Op::GetStatus:
            return Ok(StatusWord());
        case Op::GetSerialNumber:
            return TextReply(s_.serial.toLatin1(), r.outCapacity);
        case Op::SetSerialNumber: {
            const QByteArray t = TextArg(r);
            if (t.isEmpty() || t.size() > 8) return Ok(0);
            for (char c : t)
                if (c < 0x20 || c > 0x7E) return Ok(0);
            s_.serial = QString::fromLatin1(t);
            AddEvent(kEvChangeSystemSetting, Texts({"SerialNumber"}));
            return Accept(true);
        }
        case Op::GetErrorCode:
            return Ok(s_.errorCode);
        case Op::GetPosition:
            UpdatePosition();
            return Ok(1, {s_.feed, s_.scan});
        case Op::EnterUpdateMode:
            if (updatePhase_ < 0) {
                updatePhase_ = VX41_UPDATE_PHASE_WAITING;
                updateImage_.clear();
            }
            return Accept(true);
        case Op::ResetPrinter: {
            if (updating) {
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
                updatePhase_ = -1;
                updateImage_.clear();
            }
            move_.reset();
            agingAxes_ = 0;
            clearStep_ = formatStep_ = headHistoryStep_ = 0;
            s_.systemMode = VX41_SYSTEM_MODE_NORMAL;
            AddEvent(kEvMainPowerOn, S32(0));
            if (s_.powerOn) AddEvent(kEvSubPowerOn, S32(0));
            Busy(5000, kCommand);
            return Accept(true);
        }
        case Op::SetMachineClock: {
            const int64_t pc = int64_t(MachineClock()) - s_.clockOffset;
            s_.clockOffset = int32_t(int64_t(uint32_t(Arg(r, 0))) - pc);
            AddEvent(kEvSetDate);
            return Accept(true);
        }
        case Op::GetMachineClock:
            return Ok(int32_t(MachineClock()));
        case Op::WakeUp:
            if (s_.sleeping) {
                s_.sleeping = false;
                AddEvent(kEvSleepOut);
            }
            return Accept(true);
        case Op::GetDipSwitches:
            return Ok(s_.dipSwitches);
        case Op::GetSystemMode:
            return Ok(s_.systemMode);
        case Op::SetSystemMode:
            if (Arg(r, 0) < VX41_SYSTEM_MODE_NORMAL || Arg(r, 0) > VX41_SYSTEM_MODE_SERVICE)
                return Ok(0);
            s_.systemMode = Arg(r, 0);
            return Accept(true);
        case Op::SetHeaterMode: {
            const int m = Arg(r, 0);
            if (m < VX41_HEATER_MODE_OFF || m > VX41_HEATER_MODE_NORMAL) return Ok(0);
            heaterFrom_ = PrintHeaterTenths();
            heaterChangedAt_ = Now();
            s_.heaterMode = m;
            return Accept(true);
        }
        case Op::GetPrintHeaterTemperature:
            return Ok(PrintHeaterTenths());
        case Op::GetHeadTemperature:
            return Ok(s_.headTemperature);

        // Reports.
        case Op::GetEventCount:
            if (!s_.rawEventFile.isEmpty())
                return Ok(1, {int32_t(LastCompleteEventNumber(RawBlock("EVENTS")))});
            return Ok(1, {int32_t(EventCount())});
        case Op::GetEventHistory: {
            if (!s_.rawEventFile.isEmpty()) return BytesReply(RawBlock("EVENTS"), r.outCapacity);
            const QByteArray d = EncodeEvents(s_.events, uint32_t(Arg(r, 0)), uint32_t(Arg(r, 1)),
                                              int(r.outCapacity));
            return Ok(int32_t(d.size()), {}, d);
        }
        case Op::GetSysStatus:
        case Op::GetSvStatus:
        case Op::GetRtStatus:
        case Op::GetUserSet:
        case Op::GetSysSet: {
            const Block b = Block(int(r.op) - int(Op::GetSysStatus));
            if (s_.rawBlockFiles.contains(BlockName(b)))
                return BytesReply(RawBlock(BlockName(b)), r.outCapacity);
            return BytesReply(
                EncodeBlock(b, s_, MachineClock(), s_.headTemperature, PrintHeaterTenths()),
                r.outCapacity);
        }

        // Parameters.
        // The settings live in the store: a Get shows them as they are now, a Put restores them.
        case Op::GetSystemParameters:
            return BytesReply(EncodeParameters(s_, s_.parameters), r.outCapacity);
        case Op::PutSystemParameters: {
            const QByteArray p = QByteArray::fromStdString(r.data);
            if (p.isEmpty() || p.size() > kParameterBlockSize) return Ok(0);
            s_.parameters = p;
            if (DecodeParameters(p, s_)) flushPosition_ = s_.flushPosition;
            s_.counters["SetNvRam_time"] += 1;
            AddEvent(kEvChangeSystemSetting, Texts({"SystemParameter"}));
            return Accept(true);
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
            if (step != clearStep_ + 1) {
                clearStep_ = 0;
                return Ok(0);
            }
            clearStep_ = step == 4 ? 0 : step;
            Busy(800, kCommand);
            if (step == 4) {
                s_.serial.clear();  // the serial lives in the parameter store
                s_.parameters = DefaultParameterBlock();
                s_.biDir = 0;
                s_.feedCalibration = {0, s_.feedCalibration[1]};
                s_.cropCut = {0, 0};
                s_.printCut = {0, 0};
                s_.flushPosition = flushPosition_ = 0;
                s_.counters["SetNvRam_time"] += 1;
                AddEvent(kEvChangeSystemSetting, Texts({"SystemParameterClear"}));
            }
            return Accept(true);
        }
        case Op::FormatParametersStep1:
        case Op::FormatParametersStep2: {
            const int step = op == Op::FormatParametersStep1 ? 1 : 2;
            if (step != formatStep_ + 1) {
                formatStep_ = 0;
                return Ok(0);
            }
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
            return Accept(true);
        }

        // Head.
        case Op::GetFeedCalibration:
            return Ok(1, {s_.feedCalibration[0], s_.feedCalibration[1]});
        case Op::SetFeedCalibration:
            s_.feedCalibration = {Arg(r, 0), Arg(r, 1)};
            return Accept(true);
        case Op::GetHeadRank:
            return TextReply(s_.headRank.toLatin1(), r.outCapacity);
        case Op::SetHeadRank: {
            const QByteArray t = TextArg(r);
            if (t.size() != 24) return Ok(0);
            s_.headRank = QString::fromLatin1(t);
            s_.counters["SetHeadRank_time"] += 1;
            return Accept(true);
        }
        case Op::GetBiDirAdjust:
            return Ok(1, {s_.biDir});
        case Op::SetBiDirAdjust:
            if (Arg(r, 0) < -40 || Arg(r, 0) > 40) return Ok(0);
            s_.biDir = Arg(r, 0);
            return Accept(true);
        case Op::StartFlushPositionAdjust:
            if (!powered) return Ok(0);
            flushAdjusting_ = true;
            flushPosition_ = s_.flushPosition;
            Busy(1500);
            return Ok(1, {s_.flushPosition});
        case Op::StepFlushPosition: {
            if (!flushAdjusting_) return Ok(0, {Arg(r, 1)});
            flushPosition_ += Arg(r, 0) == 1 ? -50 : 50;  // 0.05 mm a step
            Busy(300);
            return Ok(1, {flushPosition_});
        }
        case Op::EndFlushPositionAdjust:
            if (!flushAdjusting_) return Ok(0);
            flushAdjusting_ = false;
            if (Arg(r, 0) != 0) s_.flushPosition = flushPosition_;
            Busy(1500);
            return Accept(true);
        case Op::StartLinearEncoderSetup:
            if (!powered || IsBusy()) return Ok(0);
            encoderDone_ = false;
            encoderUntil_ = Now() + 8000;
            Busy(8000);
            return Ok(1);
        case Op::GetLinearEncoderSetupResult:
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
                headHistoryStep_ = 0;
                return Ok(0);
            }
            headHistoryStep_ = step == 4 ? 0 : step;
            if (step == 4) s_.counters["ShotCountClear_time"] += 1;
            return Accept(true);
        }
        case Op::ClearHeadRecordA:
        case Op::ClearHeadRecordB: {
            const int head = Arg(r, 0);
            if (head < 0 || head > 7) return Ok(0);
            if (op == Op::ClearHeadRecordA)
                s_.counters[QString("ShotCount%1_KshotPerNozzle").arg(head + 1)] = 0;
            return Accept(true);
        }

        // Cutting.
        case Op::GetToolPressure:
            return Ok(1, {s_.toolLow, s_.toolHigh});
        case Op::SetToolPressure:
            if (Arg(r, 0) < 0 || Arg(r, 0) > 400 || Arg(r, 1) < 0 || Arg(r, 1) > 400) return Ok(0);
            s_.toolLow = Arg(r, 0);
            s_.toolHigh = Arg(r, 1);
            return Accept(true);
        // The tool goes down only while nothing moves, with the pressure asked for (the test
        // pressures as stored); raising it takes the solenoid's time.
        case Op::StartToolPressureTestLow:
        case Op::StartToolPressureTestHigh:
        case Op::ToolDown: {
            const int force = op == Op::ToolDown                   ? Arg(r, 0)
                              : op == Op::StartToolPressureTestLow ? s_.toolLow
                                                                   : s_.toolHigh;
            if (!powered || IsBusy() || force < 1 || force > 400) return Ok(0);
            s_.toolDown = true;
            s_.toolForce = force;
            Busy(op == Op::ToolDown ? 800 : 1500);
            return Accept(true);
        }
        case Op::ToolUp:
            if (!powered) return Ok(0);
            s_.toolDown = false;
            s_.toolForce = 0;
            Busy(800);
            return Accept(true);
        case Op::GetCropCutAdjust:
            return Ok(1, {s_.cropCut[0], s_.cropCut[1]});
        case Op::SetCropCutAdjust:
            s_.cropCut = {Arg(r, 0), Arg(r, 1)};
            return Accept(true);
        case Op::GetPrintCutAdjust:
            return Ok(1, {s_.printCut[0], s_.printCut[1]});
        case Op::SetPrintCutAdjust:
            s_.printCut = {Arg(r, 0), Arg(r, 1)};
            return Accept(true);

        // Ink.
        case Op::GetCartridgeStatus: {
            QByteArray d;
            for (const Cartridge& c : s_.cartridges)
                d.append(char(c.inserted))
                    .append(char(c.inserted && c.empty))
                    .append(char(c.inserted && c.chip));
            return Ok(1, {fillUntil_ ? kInkFilling : s_.inkStatus}, d);
        }
        case Op::GetInkMode:
            return Ok(s_.inkMode);
        case Op::SetInkMode: {
            const int code = Arg(r, 0);
            if (!IsInkMode(code)) return Ok(0);
            if (code != s_.inkMode) s_.counters["InkModeChange_time"] += 1;
            s_.inkMode = code;
            AddEvent(kEvSelectedInkMode, S32(ColourSet(code)));
            return Accept(true);
        }
        case Op::SetInkStatus:
            if (Arg(r, 0) < 0 || Arg(r, 0) > 3) return Ok(0);
            s_.inkStatus = Arg(r, 0);
            return Accept(true);
        case Op::PrepareDrainInkCountClear:
            drainClearPrepared_ = true;
            return Ok(1);
        case Op::ClearDrainInkCount:
            if (!drainClearPrepared_) return Ok(0);
            drainClearPrepared_ = false;
            s_.drainLevel = 0;
            s_.counters["DrainLiquid_cc"] = 0;
            return Accept(true);
        case Op::MoveWiper: {
            const int pos = Arg(r, 0);
            if (!powered || pos < 0 || pos > 2) return Ok(0);
            wiperUntil_ = Now() + 2500;
            Busy(2500, kMotor);
            if (pos == 0)
                s_.sensors |= VX41_SENSOR_WIPER_ORIGIN;
            else
                s_.sensors &= ~VX41_SENSOR_WIPER_ORIGIN;
            s_.counters[pos == 2 ? "FeltWiping_time" : "Wiping_time"] += pos == 0 ? 0 : 1;
            return Accept(true);
        }
        case Op::StartWiperCheck:
            if (!powered) return Ok(0);
            wiperChecked_ = false;
            wiperCheckUntil_ = Now() + 6000;
            Busy(6000, kMotor);
            s_.sensors |= VX41_SENSOR_WIPER_ORIGIN;
            return Ok(1);
        case Op::GetWiperCheckResult:
            wiperChecked_ = wiperChecked_ || (wiperCheckUntil_ && Now() >= wiperCheckUntil_);
            return Ok(wiperChecked_ ? 1 : 0);
        case Op::IsWiperBusy:
            return Ok(Now() < wiperUntil_ || Now() < wiperCheckUntil_ ? 1 : 0);
        case Op::DrivePump: {
            // DrivePump(pump, amount, speed, direction): runs amount x speed / 5000 ms, at
            // least 1.5 s, with the motor bit set meanwhile.
            const int pump = Arg(r, 0), amount = Arg(r, 1), speed = Arg(r, 2), dir = Arg(r, 3);
            if (!powered || (pump != 1 && pump != 16 && pump != 17) || amount <= 0 || speed <= 0 ||
                (dir != 0 && dir != 1))
                return Ok(0);
            const qint64 runMs = std::max<qint64>(1500, qint64(amount) * speed / 5000);
            const qint64 until = Now() + runMs;
            Busy(runMs, kMotor);
            if (pump & 1) {
                capPumpUntil_ = until;
                for (const char* k : {"Pump_time", "PumpTotal_time"}) s_.counters[k] += 1;
                if (dir == 0) s_.drainLevel += 2;
            }
            if (pump & 16) {
                circPumpUntil_ = until;
                for (const char* k : {"PumpCIR_time", "PumpCIRTotal_time"}) s_.counters[k] += 1;
            }
            if (pump == 16 && dir == 0) {
                s_.counters["InkCirculation_time"] += 1;
                AddEvent(kEvInkCirculates, S32(0));
            }
            return Accept(true);
        }
        case Op::IsCapPumpRunning:
            return Ok(Now() < capPumpUntil_ ? 1 : 0);
        case Op::IsCirculationPumpRunning:
            return Ok(Now() < circPumpUntil_ ? 1 : 0);
        case Op::ClearCapPumpHistory:
            s_.counters["Pump_time"] = 0;
            s_.counters["PumpClear_time"] += 1;
            return Accept(true);
        case Op::ClearCirculationPumpHistory:
            s_.counters["PumpCIR_time"] = 0;
            s_.counters["PumpCIRClear_time"] += 1;
            return Accept(true);
        case Op::CheckDrainSpace:
            return Ok((s_.sensors & VX41_SENSOR_DRAIN_INSERTED) &&
                              s_.drainLevel + 200 <= s_.drainCapacity
                          ? 1
                          : 0);
        case Op::StartInkFill: {
            if (!powered || fillUntil_ || !(s_.sensors & VX41_SENSOR_DRAIN_INSERTED)) return Ok(0);
            for (const Cartridge& c : s_.cartridges)
                if (!c.inserted || c.empty) return Ok(0);
            fillUntil_ = Now() + 180000;
            s_.counters["FillInk_time"] += 1;
            s_.drainLevel += 50;
            AddEvent(kEvFillingInk);
            return Accept(true);
        }
        case Op::StartPumpUp: {
            const int stage = Arg(r, 0);
            if (!powered || pumpUpUntil_ || stage < 1 || stage > 3 ||
                !(s_.sensors & VX41_SENSOR_DRAIN_INSERTED))
                return Ok(0);
            // Stage 2 pumps with dummy cartridges in slots 2 to 5; the others with none.
            for (int i = 0; i < 5; ++i)
                if (s_.cartridges[i].inserted != (stage == 2 && i > 0)) return Ok(0);
            pumpUpStage_ = stage;
            pumpUpUntil_ = Now() + (stage == 1 ? 120000 : stage == 2 ? 300000 : 60000);
            if (stage == 1) {
                s_.counters["PumpUp_time"] += 1;
                AddEvent(kEvPumpingUp);
            }
            return Accept(true);
        }
        case Op::IsPumpUpRunning:
            return Ok(pumpUpUntil_ ? 1 : 0);
        case Op::StartHeadWash: {
            if (!powered || washChanges_ >= 0 || (Arg(r, 0) & 31) == 0) return Ok(0);
            for (const Cartridge& c : s_.cartridges)
                if (!c.inserted) return Ok(0);
            washChanges_ = 5;
            washSlotsFull_ = true;
            washMotionUntil_ = Now() + 45000;
            Busy(45000);
            s_.counters["HeadWash_time"] += 1;
            AddEvent(kEvHeadWashing);
            return Accept(true);
        }
        case Op::GetHeadStatus:
            return Ok(washChanges_ >= 0 && Now() < washMotionUntil_ ? 4 : 0);

        // Motion.
        case Op::MoveCarriage:
            // A lowered tool would cut through whatever lies under it.
            if (!powered || IsBusy() || !(s_.sensors & VX41_SENSOR_FRONT_COVER_CLOSED) ||
                s_.toolDown)
                return Ok(0);
            StartMove(Arg(r, 0), Arg(r, 1), Arg(r, 2));
            return Accept(true);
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
        case Op::SetAging: {
            const int axes = Arg(r, 0);
            if (axes < 0 || axes > 3 || (axes != 0 && !powered)) return Ok(0);
            // A free servo cannot drive its axis.
            if (((axes & VX41_AGING_SCAN) && s_.servo[VX41_AXIS_SCAN] == VX41_SERVO_FREE) ||
                ((axes & VX41_AGING_FEED) && s_.servo[VX41_AXIS_FEED] == VX41_SERVO_FREE))
                return Ok(0);
            UpdatePosition();                                      // where the axes stand now
            if (axes == 0 && agingAxes_ != 0) Busy(1000, kMotor);  // slowing down
            agingAxes_ = axes;
            agingSince_ = agingStart_ = Now();
            agingFromFeed_ = s_.feed;
            agingFromScan_ = s_.scan;
            return Accept(true);
        }
        case Op::SetVacuumFan:
            if (Arg(r, 0) < 0 || Arg(r, 0) > 100) return Ok(0);
            s_.fanPower = Arg(r, 0);
            return Accept(true);
        case Op::SetServoMode: {
            const int axis = Arg(r, 0), mode = Arg(r, 1);
            if (!powered || (axis != 1 && axis != 2) || (mode != 0 && mode != 1 && mode != 3))
                return Ok(0);
            s_.servo[axis] = mode;
            return Accept(true);
        }
        case Op::SetMotionMode:
            if (Arg(r, 0) != 0 && Arg(r, 0) != 1) return Ok(0);
            s_.motionMode = Arg(r, 0);
            return Accept(true);
        case Op::StartScanCurrentCheck:
            if (!powered || !s_.media || IsBusy()) return Ok(0);
            scanChecked_ = false;
            scanCheckUntil_ = Now() + 6000;
            scanSamples_ =
                ScanCurrentSamples({s_.scanLoadPosition, s_.scanLoadHeight}, ++scanRuns_);
            Busy(6000);
            return Ok(1);
        case Op::GetScanCurrentData: {
            if (!scanChecked_ && !(scanCheckUntil_ && Now() >= scanCheckUntil_)) return Ok(0);
            scanChecked_ = true;
            const QByteArray d = EncodeCurrentSamples(scanSamples_);
            return BytesReply(d.left(int(r.outCapacity) / 4 * 4), r.outCapacity);
        }
        case Op::ClearFeedMotorHours:
            s_.counters["MotorFeed_hour"] = 0;
            s_.counters["MotorFeedClear_time"] += 1;
            return Accept(true);
        case Op::ClearScanMotorHours:
            s_.counters["MotorScan_hour"] = 0;
            s_.counters["MotorScanClear_time"] += 1;
            return Accept(true);

        case Op::IsOfflineAccepted:
        case Op::Release:
        case Op::Control:
            break;
    }
    return Ok(0);
}

}  // namespace vx41sim
