#include "support/FakeController.h"

#include <algorithm>
#include <cstring>

namespace mendora::test {

FakeController::Answer& FakeController::Answer::Return(int result) {
    steady_ = result;
    return *this;
}

FakeController::Answer& FakeController::Answer::Sequence(std::initializer_list<int> results) {
    sequence_.insert(sequence_.end(), results.begin(), results.end());
    return *this;
}

FakeController::Answer& FakeController::Answer::When(qint64 arg, int result) {
    byArg_[arg] = result;
    return *this;
}

FakeController::Answer& FakeController::Answer::Bytes(QByteArray bytes) {
    bytes_ = std::move(bytes);
    return *this;
}

FakeController::Answer& FakeController::Answer::Out(std::initializer_list<int> values) {
    outs_.assign(values.begin(), values.end());
    return *this;
}

FakeController::Answer& FakeController::Answer::Do(std::function<int(FakeIo&)> action) {
    action_ = std::move(action);
    return *this;
}

int FakeController::Answer::Answer_(FakeIo& io, int fallback) {
    int result = fallback;
    if (bytes_) result = int(bytes_->size());
    if (last_) result = *last_;
    if (steady_) result = *steady_;
    if (!sequence_.empty()) {
        result = sequence_.front();
        last_ = result;
        sequence_.pop_front();
    }
    if (!io.call.args.empty()) {
        auto it = byArg_.find(io.call.args.front());
        if (it != byArg_.end()) result = it->second;
    }
    if (bytes_ && !io.buffer.empty())
        std::memcpy(io.buffer.data(), bytes_->constData(),
                    std::min(io.buffer.size(), size_t(bytes_->size())));
    for (size_t i = 0; i < outs_.size() && i < io.outs.size(); ++i)
        if (io.outs[i]) *io.outs[i] = outs_[i];
    if (action_) result = action_(io);
    return result;
}

FakeController::FakeController() {
    FillTable();
    object_ = {{&table_}, this};
    cartridge_ = {{&cartridgeTable_}, this};
}

FakeController::~FakeController() = default;

FakeController::Answer& FakeController::On(const QString& name) {
    return script_[name];
}

QStringList FakeController::CallNames() const {
    QStringList names;
    for (const auto& c : calls_) names << c.name;
    return names;
}

std::vector<FakeCall> FakeController::CallsTo(const QString& name) const {
    std::vector<FakeCall> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

int FakeController::CountOf(const QString& name) const {
    return int(std::count_if(calls_.begin(), calls_.end(),
                             [&](const FakeCall& c) { return c.name == name; }));
}

int FakeController::Run(const char* name, Args args, std::span<unsigned char> buffer,
                        std::vector<int*> outs, QByteArray data) {
    if (releases_ > 0) ++callsAfterRelease_;
    calls_.push_back({QString::fromLatin1(name), std::move(args), std::move(data)});
    FakeIo io{calls_.back(), buffer, std::move(outs)};
    auto it = script_.find(calls_.back().name);
    return it == script_.end() ? default_ : it->second.Answer_(io, default_);
}

FakeController& FakeController::Of(ControllerApi* self) {
    return *reinterpret_cast<Object*>(self)->owner;
}

FakeController& FakeController::Of(CartridgeStatus* self) {
    return *reinterpret_cast<Cartridge*>(self)->owner;
}

std::span<unsigned char> FakeController::Buffer(void* buffer, int size) {
    if (!buffer || size <= 0) return {};
    return {static_cast<unsigned char*>(buffer), size_t(size)};
}

QByteArray FakeController::Bytes(const unsigned char* data, int size) {
    if (!data || size <= 0) return {};
    return QByteArray(reinterpret_cast<const char*>(data), size);
}

// Every listed slot dispatches to Run under its own name; reserved slots stay null.
void FakeController::FillTable() {
    ControllerApiTable& t = table_;
    t.Release = [](ControllerApi* s) {
        FakeController& f = Of(s);
        f.Run("Release", {});
        ++f.releases_;
    };
    t.GetCartridgeStatus = [](ControllerApi* s) -> CartridgeStatus* {
        FakeController& f = Of(s);
        const bool scripted = f.script_.count("GetCartridgeStatus") > 0;
        const int result = f.Run("GetCartridgeStatus", {});
        return (scripted ? result != 0 : true) ? &f.cartridge_.status : nullptr;
    };
    t.Open = [](ControllerApi* s) { return Of(s).Run("Open", {}); };
    t.IsOfflineAccepted = [](ControllerApi* s) { return Of(s).Run("IsOfflineAccepted", {}); };
    t.GetFirmwareVersion = [](ControllerApi* s, char* buffer, int size) {
        return Of(s).Run("GetFirmwareVersion", {size}, Buffer(buffer, size));
    };
    t.GetStatus = [](ControllerApi* s) { return Of(s).Run("GetStatus", {}); };
    t.GetSerialNumber = [](ControllerApi* s, char* buffer, int size) {
        return Of(s).Run("GetSerialNumber", {size}, Buffer(buffer, size));
    };
    t.SetSerialNumber = [](ControllerApi* s, const char* serial) {
        return Of(s).Run("SetSerialNumber", {}, {}, {}, QByteArray(serial));
    };
    t.GetErrorCode = [](ControllerApi* s) { return Of(s).Run("GetErrorCode", {}); };
    t.GetPosition = [](ControllerApi* s, int* feed, int* scan) {
        return Of(s).Run("GetPosition", {}, {}, {feed, scan});
    };
    t.EnterUpdateMode = [](ControllerApi* s, int value1, int value2) {
        return Of(s).Run("EnterUpdateMode", {value1, value2});
    };
    t.ResetPrinter = [](ControllerApi* s) { return Of(s).Run("ResetPrinter", {}); };
    t.MoveCarriage = [](ControllerApi* s, const int* position, int speed) {
        return Of(s).Run("MoveCarriage", {position[0], position[1], speed});
    };
    t.GetSensorState = [](ControllerApi* s, unsigned char* buffer, int size) {
        return Of(s).Run("GetSensorState", {size}, Buffer(buffer, size));
    };
    t.StopBuzzer = [](ControllerApi* s, int mode) { return Of(s).Run("StopBuzzer", {mode}); };
    t.SetMachineClock = [](ControllerApi* s, int seconds) {
        return Of(s).Run("SetMachineClock", {seconds});
    };
    t.GetMachineClock = [](ControllerApi* s) { return Of(s).Run("GetMachineClock", {}); };
    t.WakeUp = [](ControllerApi* s) { return Of(s).Run("WakeUp", {}); };
    t.GetDipSwitches = [](ControllerApi* s) { return Of(s).Run("GetDipSwitches", {}); };
    t.SetAging = [](ControllerApi* s, int axes) { return Of(s).Run("SetAging", {axes}); };
    t.GetSystemParameters = [](ControllerApi* s, unsigned char* buffer, int size) {
        return Of(s).Run("GetSystemParameters", {size}, Buffer(buffer, size));
    };
    t.PutSystemParameters = [](ControllerApi* s, const unsigned char* data, int size) {
        return Of(s).Run("PutSystemParameters", {size}, {}, {}, Bytes(data, size));
    };
    t.ClearParametersStep1 = [](ControllerApi* s) { return Of(s).Run("ClearParametersStep1", {}); };
    t.FormatParametersStep1 = [](ControllerApi* s) {
        return Of(s).Run("FormatParametersStep1", {});
    };
    t.ClearParametersStep3 = [](ControllerApi* s) { return Of(s).Run("ClearParametersStep3", {}); };
    t.ClearParametersStep2 = [](ControllerApi* s) { return Of(s).Run("ClearParametersStep2", {}); };
    t.FormatParametersStep2 = [](ControllerApi* s) {
        return Of(s).Run("FormatParametersStep2", {});
    };
    t.ClearParametersStep4 = [](ControllerApi* s) { return Of(s).Run("ClearParametersStep4", {}); };
    t.GetSystemMode = [](ControllerApi* s) { return Of(s).Run("GetSystemMode", {}); };
    t.SetSystemMode = [](ControllerApi* s, int mode) { return Of(s).Run("SetSystemMode", {mode}); };
    t.GetEventCount = [](ControllerApi* s, unsigned int* newest) {
        return Of(s).Run("GetEventCount", {}, {}, {reinterpret_cast<int*>(newest)});
    };
    t.GetEventHistory = [](ControllerApi* s, unsigned char* buffer, int size, unsigned int first,
                           unsigned int end) {
        return Of(s).Run("GetEventHistory", {size, first, end}, Buffer(buffer, size));
    };
    t.GetSysStatus = [](ControllerApi* s, unsigned char* buffer, int size) {
        return Of(s).Run("GetSysStatus", {size}, Buffer(buffer, size));
    };
    t.GetSvStatus = [](ControllerApi* s, unsigned char* buffer, int size) {
        return Of(s).Run("GetSvStatus", {size}, Buffer(buffer, size));
    };
    t.GetRtStatus = [](ControllerApi* s, unsigned char* buffer, int size) {
        return Of(s).Run("GetRtStatus", {size}, Buffer(buffer, size));
    };
    t.GetUserSet = [](ControllerApi* s, unsigned char* buffer, int size) {
        return Of(s).Run("GetUserSet", {size}, Buffer(buffer, size));
    };
    t.GetSysSet = [](ControllerApi* s, unsigned char* buffer, int size) {
        return Of(s).Run("GetSysSet", {size}, Buffer(buffer, size));
    };
    t.GetToolPressure = [](ControllerApi* s, int* low, int* high) {
        return Of(s).Run("GetToolPressure", {}, {}, {low, high});
    };
    t.SetToolPressure = [](ControllerApi* s, int low, int high) {
        return Of(s).Run("SetToolPressure", {low, high});
    };
    t.StartToolPressureTestLow = [](ControllerApi* s) {
        return Of(s).Run("StartToolPressureTestLow", {});
    };
    t.StartToolPressureTestHigh = [](ControllerApi* s) {
        return Of(s).Run("StartToolPressureTestHigh", {});
    };
    t.ToolDown = [](ControllerApi* s, int pressure) { return Of(s).Run("ToolDown", {pressure}); };
    t.ToolUp = [](ControllerApi* s) { return Of(s).Run("ToolUp", {}); };
    t.SetVacuumFan = [](ControllerApi* s, int power) { return Of(s).Run("SetVacuumFan", {power}); };
    t.GetCropCutAdjust = [](ControllerApi* s, int* adjust) {
        return Of(s).Run("GetCropCutAdjust", {}, {}, {adjust, adjust + 1});
    };
    t.SetCropCutAdjust = [](ControllerApi* s, const int* adjust) {
        return Of(s).Run("SetCropCutAdjust", {adjust[0], adjust[1]});
    };
    t.GetInkMode = [](ControllerApi* s) { return Of(s).Run("GetInkMode", {}); };
    t.SetInkMode = [](ControllerApi* s, int mode) { return Of(s).Run("SetInkMode", {mode}); };
    t.SetServoMode = [](ControllerApi* s, int axis, int mode) {
        return Of(s).Run("SetServoMode", {axis, mode});
    };
    t.ClearDrainInkCount = [](ControllerApi* s) { return Of(s).Run("ClearDrainInkCount", {}); };
    t.MoveWiper = [](ControllerApi* s, int position) { return Of(s).Run("MoveWiper", {position}); };
    t.StartHeadWash = [](ControllerApi* s, int slots) {
        return Of(s).Run("StartHeadWash", {slots});
    };
    t.StartInkFill = [](ControllerApi* s) { return Of(s).Run("StartInkFill", {}); };
    t.GetHeadStatus = [](ControllerApi* s, int head) { return Of(s).Run("GetHeadStatus", {head}); };
    t.CheckDrainSpace = [](ControllerApi* s) { return Of(s).Run("CheckDrainSpace", {}); };
    t.StartPumpUp = [](ControllerApi* s, int phase) { return Of(s).Run("StartPumpUp", {phase}); };
    t.IsPumpUpRunning = [](ControllerApi* s) { return Of(s).Run("IsPumpUpRunning", {}); };
    t.PrepareDrainInkCountClear = [](ControllerApi* s) {
        return Of(s).Run("PrepareDrainInkCountClear", {});
    };
    t.SetMotionMode = [](ControllerApi* s, int mode) { return Of(s).Run("SetMotionMode", {mode}); };
    t.StartBuzzer = [](ControllerApi* s, int mode, int duration) {
        return Of(s).Run("StartBuzzer", {mode, duration});
    };
    t.GetFeedCalibration = [](ControllerApi* s, int* calibration) {
        return Of(s).Run("GetFeedCalibration", {}, {}, {calibration, calibration + 1});
    };
    t.SetFeedCalibration = [](ControllerApi* s, const int* calibration) {
        return Of(s).Run("SetFeedCalibration", {calibration[0], calibration[1]});
    };
    t.GetPrintCutAdjust = [](ControllerApi* s, int* adjust) {
        return Of(s).Run("GetPrintCutAdjust", {}, {}, {adjust, adjust + 1});
    };
    t.SetPrintCutAdjust = [](ControllerApi* s, const int* adjust) {
        return Of(s).Run("SetPrintCutAdjust", {adjust[0], adjust[1]});
    };
    t.GetHeadRank = [](ControllerApi* s, char* buffer, int size) {
        return Of(s).Run("GetHeadRank", {size}, Buffer(buffer, size));
    };
    t.SetHeadRank = [](ControllerApi* s, const char* rank) {
        return Of(s).Run("SetHeadRank", {}, {}, {}, QByteArray(rank));
    };
    t.GetBiDirAdjust = [](ControllerApi* s, int* value) {
        return Of(s).Run("GetBiDirAdjust", {}, {}, {value});
    };
    t.SetBiDirAdjust = [](ControllerApi* s, int value) {
        return Of(s).Run("SetBiDirAdjust", {value});
    };
    t.StartFlushPositionAdjust = [](ControllerApi* s, int* setting) {
        return Of(s).Run("StartFlushPositionAdjust", {}, {}, {setting});
    };
    t.StepFlushPosition = [](ControllerApi* s, int direction, int* position) {
        return Of(s).Run("StepFlushPosition", {direction, *position}, {}, {position});
    };
    t.EndFlushPositionAdjust = [](ControllerApi* s, int save) {
        return Of(s).Run("EndFlushPositionAdjust", {save});
    };
    t.StartScanCurrentCheck = [](ControllerApi* s) {
        return Of(s).Run("StartScanCurrentCheck", {});
    };
    t.GetScanCurrentData = [](ControllerApi* s, unsigned char* buffer, int size) {
        return Of(s).Run("GetScanCurrentData", {size}, Buffer(buffer, size));
    };
    t.StartLinearEncoderSetup = [](ControllerApi* s) {
        return Of(s).Run("StartLinearEncoderSetup", {});
    };
    t.GetLinearEncoderSetupResult = [](ControllerApi* s) {
        return Of(s).Run("GetLinearEncoderSetupResult", {});
    };
    t.StartWiperCheck = [](ControllerApi* s) { return Of(s).Run("StartWiperCheck", {}); };
    t.GetWiperCheckResult = [](ControllerApi* s) { return Of(s).Run("GetWiperCheckResult", {}); };
    t.DrivePump = [](ControllerApi* s, int pump, int amount, int speed, int direction) {
        return Of(s).Run("DrivePump", {pump, amount, speed, direction});
    };
    t.SetInkStatus = [](ControllerApi* s, int status) {
        return Of(s).Run("SetInkStatus", {status});
    };
    t.SetHeaterMode = [](ControllerApi* s, int mode) { return Of(s).Run("SetHeaterMode", {mode}); };
    t.GetPrintHeaterTemperature = [](ControllerApi* s) {
        return Of(s).Run("GetPrintHeaterTemperature", {});
    };
    t.GetHeadTemperature = [](ControllerApi* s) { return Of(s).Run("GetHeadTemperature", {}); };
    t.IsWiperBusy = [](ControllerApi* s) { return Of(s).Run("IsWiperBusy", {}); };
    t.IsCapPumpRunning = [](ControllerApi* s) { return Of(s).Run("IsCapPumpRunning", {}); };
    t.IsCirculationPumpRunning = [](ControllerApi* s) {
        return Of(s).Run("IsCirculationPumpRunning", {});
    };
    t.ClearFeedMotorHours = [](ControllerApi* s) { return Of(s).Run("ClearFeedMotorHours", {}); };
    t.ClearScanMotorHours = [](ControllerApi* s) { return Of(s).Run("ClearScanMotorHours", {}); };
    t.ClearCapPumpHistory = [](ControllerApi* s, int value) {
        return Of(s).Run("ClearCapPumpHistory", {value});
    };
    t.ClearCirculationPumpHistory = [](ControllerApi* s, int value) {
        return Of(s).Run("ClearCirculationPumpHistory", {value});
    };
    t.ClearHeadHistoryStep1 = [](ControllerApi* s, int value) {
        return Of(s).Run("ClearHeadHistoryStep1", {value});
    };
    t.ClearHeadHistoryStep4 = [](ControllerApi* s) {
        return Of(s).Run("ClearHeadHistoryStep4", {});
    };
    t.ClearHeadHistoryStep3 = [](ControllerApi* s) {
        return Of(s).Run("ClearHeadHistoryStep3", {});
    };
    t.ClearHeadHistoryStep2 = [](ControllerApi* s) {
        return Of(s).Run("ClearHeadHistoryStep2", {});
    };
    t.ClearHeadRecordA = [](ControllerApi* s, int head) {
        return Of(s).Run("ClearHeadRecordA", {head});
    };
    t.ClearHeadRecordB = [](ControllerApi* s, int head) {
        return Of(s).Run("ClearHeadRecordB", {head});
    };

    CartridgeStatusTable& c = cartridgeTable_;
    c.GetFillState = [](CartridgeStatus* s) {
        return Of(s).Run("CartridgeStatus::GetFillState", {});
    };
    c.IsInserted = [](CartridgeStatus* s, int slot) {
        return Of(s).Run("CartridgeStatus::IsInserted", {slot});
    };
    c.IsEmpty = [](CartridgeStatus* s, int slot) {
        return Of(s).Run("CartridgeStatus::IsEmpty", {slot});
    };
    c.IsChipDetected = [](CartridgeStatus* s, int slot) {
        return Of(s).Run("CartridgeStatus::IsChipDetected", {slot});
    };
}

}  // namespace mendora::test
