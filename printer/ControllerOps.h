#ifndef MENDORA_PRINTER_CONTROLLEROPS_H
#define MENDORA_PRINTER_CONTROLLEROPS_H
/*
 * The one list of the controller library's operations, as X-macros over the tables of
 * printer/ControllerApi.h. Everything that needs the list expands it: the layout checks of
 * the ABI header, the simulator's wire op codes and names, the stand-in library's table, the
 * tests' fake table. Adding an operation means one line here and its member in the struct;
 * the checks in ControllerApi.h fail the build until both agree.
 *
 * Plain C preprocessor, usable from C and C++.
 *
 *   VX41_CONTROLLER_OPS(X)        X(name, slot, kind) for every operation of
 *                                 ControllerApiTable, in slot order
 *   VX41_CONTROLLER_RESERVED(X)   X(member, first slot, slot count) for its reserved members
 *   VX41_CARTRIDGE_OPS(X), VX41_CARTRIDGE_RESERVED(X)   the same for CartridgeStatusTable
 *
 * kind names the arguments after `self` (and the result, where it is not an int). Kinds that
 * share a C type say how the pointers are used; VX41_KIND_TYPE_<kind>(Self) is the function
 * pointer type, checked against the struct member.
 *   VOID        no arguments, no result
 *   OBJECT      no arguments, returns CartridgeStatus*
 *   NONE        no arguments
 *   INT         (int)
 *   INT_INT     (int, int)
 *   INT4        (int, int, int, int)
 *   TEXT_READ   (char* buffer, int size)
 *   BYTES_READ  (unsigned char* buffer, int size)
 *   TEXT_WRITE  (const char* text)
 *   BYTES_WRITE (const unsigned char* data, int size)
 *   OUT         (int* value)                   one out int
 *   OUT_OUT     (int* first, int* second)      two out ints
 *   PAIR_OUT    (int* pair)                    writes pair[0], pair[1]
 *   PAIR_IN     (const int* pair)              reads pair[0], pair[1]
 *   PAIR_IN_INT (const int* pair, int value)
 *   COUNT_OUT   (unsigned int* count)
 *   RANGE_READ  (unsigned char* buffer, int size, unsigned int first, unsigned int end)
 *   INT_INOUT   (int value, int* inout)        reads and rewrites *inout
 */

#define VX41_CONTROLLER_OPS(X)                \
    X(Open, 0, NONE)                          \
    X(IsOfflineAccepted, 3, NONE)             \
    X(Release, 7, VOID)                       \
    X(GetFirmwareVersion, 8, TEXT_READ)       \
    X(GetStatus, 10, NONE)                    \
    X(GetCartridgeStatus, 11, OBJECT)         \
    X(GetSerialNumber, 12, TEXT_READ)         \
    X(SetSerialNumber, 13, TEXT_WRITE)        \
    X(GetErrorCode, 17, NONE)                 \
    X(GetPosition, 22, OUT_OUT)               \
    X(EnterUpdateMode, 24, INT_INT)           \
    X(ResetPrinter, 25, NONE)                 \
    X(MoveCarriage, 29, PAIR_IN_INT)          \
    X(GetSensorState, 31, BYTES_READ)         \
    X(StopBuzzer, 36, INT)                    \
    X(SetMachineClock, 38, INT)               \
    X(GetMachineClock, 39, NONE)              \
    X(WakeUp, 41, NONE)                       \
    X(GetDipSwitches, 43, NONE)               \
    X(SetAging, 44, INT)                      \
    X(GetSystemParameters, 45, BYTES_READ)    \
    X(PutSystemParameters, 46, BYTES_WRITE)   \
    X(ClearParametersStep1, 47, NONE)         \
    X(FormatParametersStep1, 48, NONE)        \
    X(ClearParametersStep3, 49, NONE)         \
    X(ClearParametersStep2, 50, NONE)         \
    X(FormatParametersStep2, 51, NONE)        \
    X(ClearParametersStep4, 52, NONE)         \
    X(GetSystemMode, 53, NONE)                \
    X(SetSystemMode, 54, INT)                 \
    X(GetEventCount, 56, COUNT_OUT)           \
    X(GetEventHistory, 57, RANGE_READ)        \
    X(GetSysStatus, 58, BYTES_READ)           \
    X(GetSvStatus, 59, BYTES_READ)            \
    X(GetRtStatus, 60, BYTES_READ)            \
    X(GetUserSet, 61, BYTES_READ)             \
    X(GetSysSet, 62, BYTES_READ)              \
    X(GetToolPressure, 69, OUT_OUT)           \
    X(SetToolPressure, 70, INT_INT)           \
    X(StartToolPressureTestLow, 71, NONE)     \
    X(StartToolPressureTestHigh, 72, NONE)    \
    X(ToolDown, 73, INT)                      \
    X(ToolUp, 74, NONE)                       \
    X(SetVacuumFan, 75, INT)                  \
    X(GetCropCutAdjust, 76, PAIR_OUT)         \
    X(SetCropCutAdjust, 77, PAIR_IN)          \
    X(GetInkMode, 80, NONE)                   \
    X(SetInkMode, 81, INT)                    \
    X(SetServoMode, 92, INT_INT)              \
    X(ClearDrainInkCount, 93, NONE)           \
    X(MoveWiper, 95, INT)                     \
    X(StartHeadWash, 97, INT)                 \
    X(StartInkFill, 98, NONE)                 \
    X(GetHeadStatus, 99, INT)                 \
    X(CheckDrainSpace, 100, NONE)             \
    X(StartPumpUp, 101, INT)                  \
    X(IsPumpUpRunning, 102, NONE)             \
    X(PrepareDrainInkCountClear, 108, NONE)   \
    X(SetMotionMode, 114, INT)                \
    X(StartBuzzer, 115, INT_INT)              \
    X(GetFeedCalibration, 116, PAIR_OUT)      \
    X(SetFeedCalibration, 117, PAIR_IN)       \
    X(GetPrintCutAdjust, 118, PAIR_OUT)       \
    X(SetPrintCutAdjust, 119, PAIR_IN)        \
    X(GetHeadRank, 120, TEXT_READ)            \
    X(SetHeadRank, 121, TEXT_WRITE)           \
    X(GetBiDirAdjust, 122, OUT)               \
    X(SetBiDirAdjust, 123, INT)               \
    X(StartFlushPositionAdjust, 124, OUT)     \
    X(StepFlushPosition, 125, INT_INOUT)      \
    X(EndFlushPositionAdjust, 126, INT)       \
    X(StartScanCurrentCheck, 127, NONE)       \
    X(GetScanCurrentData, 128, BYTES_READ)    \
    X(StartLinearEncoderSetup, 131, NONE)     \
    X(GetLinearEncoderSetupResult, 132, NONE) \
    X(StartWiperCheck, 133, NONE)             \
    X(GetWiperCheckResult, 134, NONE)         \
    X(DrivePump, 135, INT4)                   \
    X(SetInkStatus, 137, INT)                 \
    X(SetHeaterMode, 138, INT)                \
    X(GetPrintHeaterTemperature, 139, NONE)   \
    X(GetHeadTemperature, 140, NONE)          \
    X(IsWiperBusy, 141, NONE)                 \
    X(IsCapPumpRunning, 142, NONE)            \
    X(IsCirculationPumpRunning, 143, NONE)    \
    X(ClearFeedMotorHours, 147, NONE)         \
    X(ClearScanMotorHours, 148, NONE)         \
    X(ClearCapPumpHistory, 149, INT)          \
    X(ClearCirculationPumpHistory, 150, INT)  \
    X(ClearHeadHistoryStep1, 151, INT)        \
    X(ClearHeadHistoryStep4, 152, NONE)       \
    X(ClearHeadHistoryStep3, 153, NONE)       \
    X(ClearHeadHistoryStep2, 154, NONE)       \
    X(ClearHeadRecordA, 155, INT)             \
    X(ClearHeadRecordB, 156, INT)

#define VX41_CONTROLLER_RESERVED(X) \
    X(reserved_1_2, 1, 2)           \
    X(reserved_4_6, 4, 3)           \
    X(reserved_9, 9, 1)             \
    X(reserved_14_16, 14, 3)        \
    X(reserved_18_21, 18, 4)        \
    X(reserved_23, 23, 1)           \
    X(reserved_26_28, 26, 3)        \
    X(reserved_30, 30, 1)           \
    X(reserved_32_35, 32, 4)        \
    X(reserved_37, 37, 1)           \
    X(reserved_40, 40, 1)           \
    X(reserved_42, 42, 1)           \
    X(reserved_55, 55, 1)           \
    X(reserved_63_68, 63, 6)        \
    X(reserved_78_79, 78, 2)        \
    X(reserved_82_91, 82, 10)       \
    X(reserved_94, 94, 1)           \
    X(reserved_96, 96, 1)           \
    X(reserved_103_107, 103, 5)     \
    X(reserved_109_113, 109, 5)     \
    X(reserved_129_130, 129, 2)     \
    X(reserved_136, 136, 1)         \
    X(reserved_144_146, 144, 3)

#define VX41_CARTRIDGE_OPS(X) \
    X(GetFillState, 8, NONE)  \
    X(IsInserted, 14, INT)    \
    X(IsEmpty, 15, INT)       \
    X(IsChipDetected, 16, INT)

#define VX41_CARTRIDGE_RESERVED(X) \
    X(reserved_0_7, 0, 8)          \
    X(reserved_9_13, 9, 5)

/* The function pointer type of each kind, for an operation taking Self* first. */
#define VX41_KIND_TYPE_VOID(Self) void (*)(Self*)
#define VX41_KIND_TYPE_OBJECT(Self) CartridgeStatus* (*)(Self*)
#define VX41_KIND_TYPE_NONE(Self) int (*)(Self*)
#define VX41_KIND_TYPE_INT(Self) int (*)(Self*, int)
#define VX41_KIND_TYPE_INT_INT(Self) int (*)(Self*, int, int)
#define VX41_KIND_TYPE_INT4(Self) int (*)(Self*, int, int, int, int)
#define VX41_KIND_TYPE_TEXT_READ(Self) int (*)(Self*, char*, int)
#define VX41_KIND_TYPE_BYTES_READ(Self) int (*)(Self*, unsigned char*, int)
#define VX41_KIND_TYPE_TEXT_WRITE(Self) int (*)(Self*, const char*)
#define VX41_KIND_TYPE_BYTES_WRITE(Self) int (*)(Self*, const unsigned char*, int)
#define VX41_KIND_TYPE_OUT(Self) int (*)(Self*, int*)
#define VX41_KIND_TYPE_OUT_OUT(Self) int (*)(Self*, int*, int*)
#define VX41_KIND_TYPE_PAIR_OUT(Self) int (*)(Self*, int*)
#define VX41_KIND_TYPE_PAIR_IN(Self) int (*)(Self*, const int*)
#define VX41_KIND_TYPE_PAIR_IN_INT(Self) int (*)(Self*, const int*, int)
#define VX41_KIND_TYPE_COUNT_OUT(Self) int (*)(Self*, unsigned int*)
#define VX41_KIND_TYPE_RANGE_READ(Self) \
    int (*)(Self*, unsigned char*, int, unsigned int, unsigned int)
#define VX41_KIND_TYPE_INT_INOUT(Self) int (*)(Self*, int, int*)

#endif /* MENDORA_PRINTER_CONTROLLEROPS_H */
