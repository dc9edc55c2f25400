#pragma once
// Operation codes of the wire protocol: the controller table's slot numbers, by name, plus
// the simulator's own control codes. The names are the ones a scenario uses to make an
// operation fail ("fail": ["GetSerialNumber"]).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace vx41sim {

#define VX41SIM_OPS(X)                                                                     \
    X(Open, 0) X(IsOfflineAccepted, 3) X(Release, 7) X(GetFirmwareVersion, 8)              \
    X(GetStatus, 10) X(GetCartridgeStatus, 11) X(GetSerialNumber, 12)                      \
    X(SetSerialNumber, 13) X(GetErrorCode, 17) X(GetPosition, 22) X(EnterUpdateMode, 24)   \
    X(ResetPrinter, 25) X(MoveCarriage, 29) X(GetSensorState, 31) X(StopBuzzer, 36)        \
    X(SetMachineClock, 38) X(GetMachineClock, 39) X(WakeUp, 41) X(GetDipSwitches, 43)      \
    X(SetAging, 44) X(GetSystemParameters, 45) X(PutSystemParameters, 46)                  \
    X(ClearParametersStep1, 47) X(FormatParametersStep1, 48) X(ClearParametersStep3, 49)   \
    X(ClearParametersStep2, 50) X(FormatParametersStep2, 51) X(ClearParametersStep4, 52)   \
    X(GetSystemMode, 53) X(SetSystemMode, 54) X(GetEventCount, 56) X(GetEventHistory, 57)  \
    X(GetSysStatus, 58) X(GetSvStatus, 59) X(GetRtStatus, 60) X(GetUserSet, 61)            \
    X(GetSysSet, 62) X(GetToolPressure, 69) X(SetToolPressure, 70)                         \
    X(StartToolPressureTestLow, 71) X(StartToolPressureTestHigh, 72) X(ToolDown, 73)       \
    X(ToolUp, 74) X(SetVacuumFan, 75) X(GetCropCutAdjust, 76) X(SetCropCutAdjust, 77)      \
    X(GetInkMode, 80) X(SetInkMode, 81) X(SetServoMode, 92) X(ClearDrainInkCount, 93)      \
    X(MoveWiper, 95) X(StartHeadWash, 97) X(StartInkFill, 98) X(GetHeadStatus, 99)         \
    X(CheckDrainSpace, 100) X(StartPumpUp, 101) X(IsPumpUpRunning, 102)                    \
    X(PrepareDrainInkCountClear, 108) X(SetMotionMode, 114) X(StartBuzzer, 115)            \
    X(GetFeedCalibration, 116) X(SetFeedCalibration, 117) X(GetPrintCutAdjust, 118)        \
    X(SetPrintCutAdjust, 119) X(GetHeadRank, 120) X(SetHeadRank, 121)                      \
    X(GetBiDirAdjust, 122) X(SetBiDirAdjust, 123) X(StartFlushPositionAdjust, 124)         \
    X(StepFlushPosition, 125) X(EndFlushPositionAdjust, 126) X(StartScanCurrentCheck, 127) \
    X(GetScanCurrentData, 128) X(StartLinearEncoderSetup, 131)                             \
    X(GetLinearEncoderSetupResult, 132) X(StartWiperCheck, 133)                            \
    X(GetWiperCheckResult, 134) X(DrivePump, 135) X(SetInkStatus, 137)                     \
    X(SetHeaterMode, 138) X(GetPrintHeaterTemperature, 139) X(GetHeadTemperature, 140)     \
    X(IsWiperBusy, 141) X(IsCapPumpRunning, 142) X(IsCirculationPumpRunning, 143)          \
    X(ClearFeedMotorHours, 147) X(ClearScanMotorHours, 148) X(ClearCapPumpHistory, 149)    \
    X(ClearCirculationPumpHistory, 150) X(ClearHeadHistoryStep1, 151)                      \
    X(ClearHeadHistoryStep4, 152) X(ClearHeadHistoryStep3, 153)                            \
    X(ClearHeadHistoryStep2, 154) X(ClearHeadRecordA, 155) X(ClearHeadRecordB, 156)

enum class Op : uint16_t {
#define VX41SIM_ENUM(name, slot) name = slot,
    VX41SIM_OPS(VX41SIM_ENUM)
#undef VX41SIM_ENUM
    // The simulator's own codes (never controller slots).
    Control = 0xF001,  ///< `vx41sim ctl`: data = arguments separated by zero bytes
};

/// The operation's name, or empty for a code that names none.
inline std::string_view OpName(uint16_t code) {
    switch (code) {
#define VX41SIM_NAME(name, slot) \
    case slot:                   \
        return #name;
        VX41SIM_OPS(VX41SIM_NAME)
#undef VX41SIM_NAME
    }
    return {};
}

/// The slot of a named operation, or -1.
inline int OpByName(std::string_view n) {
#define VX41SIM_FIND(name, slot) \
    if (n == #name) return slot;
    VX41SIM_OPS(VX41SIM_FIND)
#undef VX41SIM_FIND
    return -1;
}

constexpr int kDefaultRawPort = 9141;

/// Where the daemon listens and the library and `ctl` connect: $VX41SIM_SOCKET, else
/// vx41sim.sock in the user's runtime folder, else in /tmp with the user id in its name.
inline std::string DefaultSocketPath() {
    if (const char* s = std::getenv("VX41SIM_SOCKET"); s && *s) return s;
    if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r)
        return std::string(r) + "/vx41sim.sock";
    return "/tmp/vx41sim-" + std::to_string(getuid()) + ".sock";
}

}  // namespace vx41sim
