#ifndef MENDORA_PRINTER_CONTROLLERAPI_H
#define MENDORA_PRINTER_CONTROLLERAPI_H
/*
 * The VX-41 controller library boundary: plain C, shared by the program, the stand-in
 * library of the simulated printer and the tests' fake controller.
 *
 * NEVER CHANGE: the two export names "GetAPIVersion" and "VX41ControllerAPI", the version
 * text "V141", and the slot number of every operation in both tables. The slots are listed
 * once, in printer/ControllerOps.h; the static checks at the end hold that list and the
 * structs below to each other. A library built against another layout must report another
 * version.
 *
 * Loading: the program resolves GetAPIVersion first and accepts only the text "V141" with its
 * terminating zero; then it calls VX41ControllerAPI, which returns a fresh object on every
 * call (null on failure). The caller ends each object with its Release operation, exactly
 * once. The library stays loaded for the rest of the process.
 *
 * Object model: a ControllerApi object begins with a pointer to its operation table; every
 * operation takes the object itself first. Slots not listed are reserved and null. A library
 * may keep private data after the table pointer. CartridgeStatus is built the same way but
 * belongs to the library: the caller never frees it.
 *
 * Conventions of the one-line notes below:
 *   ok = X     the int result means X when its low byte is nonzero (the program tests
 *              result & 0xFF, so a library may return a C bool or an int);
 *   count      the result is the number of bytes written into buffer[0..size), below 1
 *              meaning failure; a library never writes past size;
 *   (N in use) the buffer size the program passes;
 *   texts the program passes are zero-terminated; int is 32 bits.
 * Every operation returns within a bounded time, also when the printer is gone (then the
 * status word is -1 and other operations fail). All calls come from one thread.
 */

#include <stddef.h>

#include "printer/ControllerOps.h"

#ifdef __cplusplus
extern "C" {
#endif

/** The version text GetAPIVersion returns. */
#define VX41_API_VERSION "V141"
/** Export names, as looked up in the library. */
#define VX41_EXPORT_GET_API_VERSION "GetAPIVersion"
#define VX41_EXPORT_CONTROLLER_API "VX41ControllerAPI"
/* Not the maker's: only our stand-in library for the simulated printer exports it, so the
   program can say when it drives the simulator instead of a printer. */
#define MENDORA_EXPORT_STAND_IN "MendoraStandInController"

/** The status word of GetStatus. -1: the printer cannot be reached. Another negative value:
 * firmware update mode, the phase in bits 24-27 and the progress in bits 16-23. Otherwise
 * a set of these bits. */
#define VX41_STATUS_UNREACHABLE (-1)
#define VX41_STATUS_POWER_ON 0x0001  /**< power on, no media set up */
#define VX41_STATUS_MEDIA_SET 0x0002 /**< media set up; with POWER_ON: printing */
#define VX41_STATUS_ERROR_BIT2 0x0004
#define VX41_STATUS_PAUSE 0x0020
#define VX41_STATUS_ERROR_BIT6 0x0040
#define VX41_STATUS_COMMAND 0x0100   /**< command processing */
#define VX41_STATUS_CANCELING 0x0200 /**< job cancelling */
#define VX41_STATUS_MOTOR 0x0800     /**< motor moving */
#define VX41_STATUS_ERROR_BIT12 0x1000
#define VX41_STATUS_SLEEPING 0x2000
/** The two power bits: any set, the power is on; both set, printing. */
#define VX41_STATUS_POWER_BITS (VX41_STATUS_POWER_ON | VX41_STATUS_MEDIA_SET)
/** Any of them: an error. */
#define VX41_STATUS_ERRORS \
    (VX41_STATUS_ERROR_BIT2 | VX41_STATUS_ERROR_BIT6 | VX41_STATUS_ERROR_BIT12)
/** 0x900: motion waits poll until none of these is set. */
#define VX41_STATUS_BUSY (VX41_STATUS_MOTOR | VX41_STATUS_COMMAND)
/** Update mode: the sign bit, with the phase and progress fields below. */
#define VX41_STATUS_UPDATE_MODE 0x80000000u
#define VX41_STATUS_PHASE_SHIFT 24
#define VX41_STATUS_PHASE_MASK 0x0F
#define VX41_STATUS_PROGRESS_SHIFT 16
#define VX41_STATUS_PROGRESS_MASK 0xFF
/** The update-mode phases (bits 24 to 27 of a status word with bit 31 set). */
#define VX41_UPDATE_PHASE_NONE 0      /**< no installation under way: shown waiting, stops one */
#define VX41_UPDATE_PHASE_WAITING 1   /**< waiting for the firmware file */
#define VX41_UPDATE_PHASE_RECEIVING 2 /**< progress in bits 16 to 23 */
#define VX41_UPDATE_PHASE_DELETING 3
#define VX41_UPDATE_PHASE_WRITING 4
#define VX41_UPDATE_PHASE_VERIFYING 5
#define VX41_UPDATE_PHASE_COMPLETE 6
#define VX41_UPDATE_PHASE_ENDED 7      /**< shown waiting, stops an installation */
#define VX41_UPDATE_PHASE_DATA_ERROR 8 /**< 8 and 9: the file was refused */
#define VX41_UPDATE_PHASE_DATA_ERROR_LAST 9
#define VX41_UPDATE_PHASE_DEVICE_ERROR 10  /**< 10 to 15 */
#define VX41_UPDATE_PHASE_STOPPING_LAST 12 /**< the phases 7 to 12 stop an installation */

/** GetSystemMode and SetSystemMode. */
#define VX41_SYSTEM_MODE_NORMAL 0
#define VX41_SYSTEM_MODE_SERVICE 1
/** SetHeaterMode. */
#define VX41_HEATER_MODE_OFF 0
#define VX41_HEATER_MODE_NORMAL 2
/** SetServoMode: the axes and their modes (NORMAL: the mode an axis is handed back to). */
#define VX41_AXIS_SCAN 1
#define VX41_AXIS_FEED 2
#define VX41_SERVO_FREE 0
#define VX41_SERVO_NORMAL 1
#define VX41_SERVO_LOCKED 3
/** SetAging: the axes of the run (BOTH = SCAN | FEED), STOP ends it. */
#define VX41_AGING_STOP 0
#define VX41_AGING_SCAN 1
#define VX41_AGING_FEED 2
#define VX41_AGING_BOTH 3

/** GetSensorState: the sensor word's bits (byte 0 low, byte 1 high). */
#define VX41_SENSOR_CARRIAGE_LOCK 0x0001
#define VX41_SENSOR_PAPER_FRONT 0x0002
#define VX41_SENSOR_PAPER_REAR 0x0004
#define VX41_SENSOR_PINCH_POSITION 0x0008
#define VX41_SENSOR_PINCH_DOWN 0x0010
#define VX41_SENSOR_FRONT_COVER_CLOSED 0x0020
#define VX41_SENSOR_MAINTE_COVER_CLOSED 0x0040
#define VX41_SENSOR_CROP_MARK 0x0080
#define VX41_SENSOR_DRAIN_INSERTED 0x0100
#define VX41_SENSOR_WIPER_ORIGIN 0x0200

/** Number of slots in each table (highest listed slot + 1). */
#define VX41_CONTROLLER_SLOTS 157
#define VX41_CARTRIDGE_SLOTS 17

/** Marks the two exports when a library is built (symbols stay visible with -fvisibility). */
#if defined(__GNUC__)
#define VX41_EXPORT __attribute__((visibility("default")))
#else
#define VX41_EXPORT
#endif

typedef struct ControllerApi ControllerApi;
typedef struct ControllerApiTable ControllerApiTable;
typedef struct CartridgeStatus CartridgeStatus;
typedef struct CartridgeStatusTable CartridgeStatusTable;

/** The cartridge state object that GetCartridgeStatus hands out. */
struct CartridgeStatus {
    const CartridgeStatusTable* table;
};

/** Operations of CartridgeStatus by slot. Slots are 0-4 here, 1-5 on the printer. */
struct CartridgeStatusTable {
    void (*reserved_0_7[8])(void);
    /** 8: ink fill state; 1 while an ink fill runs */
    int (*GetFillState)(CartridgeStatus* self);
    void (*reserved_9_13[5])(void);
    /** 14: slot 0-4; ok = a cartridge is inserted */
    int (*IsInserted)(CartridgeStatus* self, int slot);
    /** 15: slot 0-4; ok = the cartridge is empty */
    int (*IsEmpty)(CartridgeStatus* self, int slot);
    /** 16: slot 0-4; ok = the cartridge's chip answered */
    int (*IsChipDetected)(CartridgeStatus* self, int slot);
};

/** The controller object that VX41ControllerAPI returns. */
struct ControllerApi {
    const ControllerApiTable* table;
};

/** Operations of ControllerApi by slot. */
struct ControllerApiTable {
    /** 0: opens the connection to the printer; ok = opened */
    int (*Open)(ControllerApi* self);
    void (*reserved_1_2[2])(void);
    /** 3: ok = the library accepts the printer being off-line */
    int (*IsOfflineAccepted)(ControllerApi* self);
    void (*reserved_4_6[3])(void);
    /** 7: frees this object; it must not be used afterwards */
    void (*Release)(ControllerApi* self);
    /** 8: firmware text ("1.31;...", 20 in use), zero-terminated if it fits; returns count */
    int (*GetFirmwareVersion)(ControllerApi* self, char* buffer, int size);
    void (*reserved_9)(void);
    /** 10: status word: -1 unreachable; other negative = update mode (phase bits 24-27); flags */
    int (*GetStatus)(ControllerApi* self);
    /** 11: library-owned, read afresh; valid until the next call or Release; null = failure */
    CartridgeStatus* (*GetCartridgeStatus)(ControllerApi* self);
    /** 12: serial text (8 in use), zero-terminated if shorter; returns count */
    int (*GetSerialNumber)(ControllerApi* self, char* buffer, int size);
    /** 13: stores a zero-terminated serial (7 characters in use); ok = stored */
    int (*SetSerialNumber)(ControllerApi* self, const char* serial);
    void (*reserved_14_16[3])(void);
    /** 17: current error code (134-195 name errors; 0 = none) */
    int (*GetErrorCode)(ControllerApi* self);
    void (*reserved_18_21[4])(void);
    /** 22: writes the carriage position in 1/5760 inch; ok = read */
    int (*GetPosition)(ControllerApi* self, int* feed, int* scan);
    void (*reserved_23)(void);
    /** 24: firmware update mode; the program passes (3000, 1) unchanged; ok = accepted */
    int (*EnterUpdateMode)(ControllerApi* self, int value1, int value2);
    /** 25: restarts the printer's firmware; result not used */
    int (*ResetPrinter)(ControllerApi* self);
    void (*reserved_26_28[3])(void);
    /** 29: to position[0] feed, position[1] scan (e.g. {0, 15000}), speed 50; ok = accepted */
    int (*MoveCarriage)(ControllerApi* self, const int* position, int speed);
    void (*reserved_30)(void);
    /** 31: sensor bytes (0 = low, 1 = high byte of the sensor word; 8 in use); ok = read */
    int (*GetSensorState)(ControllerApi* self, unsigned char* buffer, int size);
    void (*reserved_32_35[4])(void);
    /** 36: silences the buzzer (value 0); ok = done */
    int (*StopBuzzer)(ControllerApi* self, int mode);
    void (*reserved_37)(void);
    /** 38: printer clock in seconds since 2000-01-01 00:00:00 local time; ok = set */
    int (*SetMachineClock)(ControllerApi* self, int seconds);
    /** 39: the printer clock: seconds since 2000-01-01 00:00:00 local time (signed) */
    int (*GetMachineClock)(ControllerApi* self);
    void (*reserved_40)(void);
    /** 41: wakes a sleeping printer; result not used */
    int (*WakeUp)(ControllerApi* self);
    void (*reserved_42)(void);
    /** 43: DIP switches: bit 1 = switch 1 on, bit 0 = switch 2 on; -1 = failure */
    int (*GetDipSwitches)(ControllerApi* self);
    /** 44: starts aging: 1 scan, 2 feed, 3 both; 0 stops it; ok = accepted */
    int (*SetAging)(ControllerApi* self, int axes);
    /** 45: system parameter block (131072 in use); returns count */
    int (*GetSystemParameters)(ControllerApi* self, unsigned char* buffer, int size);
    /** 46: loads size bytes (0 to 131072) of a parameter block; ok = stored */
    int (*PutSystemParameters)(ControllerApi* self, const unsigned char* data, int size);
    /** 47: parameter clear, first step; ok = done */
    int (*ClearParametersStep1)(ControllerApi* self);
    /** 48: parameter format, first step; ok = done */
    int (*FormatParametersStep1)(ControllerApi* self);
    /** 49: parameter clear, third step; ok = done */
    int (*ClearParametersStep3)(ControllerApi* self);
    /** 50: parameter clear, second step; ok = done */
    int (*ClearParametersStep2)(ControllerApi* self);
    /** 51: parameter format, second step; ok = done */
    int (*FormatParametersStep2)(ControllerApi* self);
    /** 52: parameter clear, fourth step; ok = done */
    int (*ClearParametersStep4)(ControllerApi* self);
    /** 53: current system mode: 0 normal, 1 service */
    int (*GetSystemMode)(ControllerApi* self);
    /** 54: 0 normal, 1 service; ok = set */
    int (*SetSystemMode)(ControllerApi* self, int mode);
    void (*reserved_55)(void);
    /** 56: writes the newest event number (events count from 1); ok = read */
    int (*GetEventCount)(ControllerApi* self, unsigned int* newest);
    /** 57: records of events first..end-1 (1000000 in use); returns count */
    int (*GetEventHistory)(ControllerApi* self, unsigned char* buffer, int size, unsigned int first,
                           unsigned int end);
    /** 58: report block SYS_STATUS (1000 in use); returns count */
    int (*GetSysStatus)(ControllerApi* self, unsigned char* buffer, int size);
    /** 59: report block SV_STATUS (10000 in use); returns count */
    int (*GetSvStatus)(ControllerApi* self, unsigned char* buffer, int size);
    /** 60: report block RT_STATUS (1000 in use); returns count */
    int (*GetRtStatus)(ControllerApi* self, unsigned char* buffer, int size);
    /** 61: report block USER_SET (1000 in use); returns count */
    int (*GetUserSet)(ControllerApi* self, unsigned char* buffer, int size);
    /** 62: report block SYS_SET (1000 in use); returns count */
    int (*GetSysSet)(ControllerApi* self, unsigned char* buffer, int size);
    void (*reserved_63_68[6])(void);
    /** 69: writes the two cutter pressures in gf; ok = read */
    int (*GetToolPressure)(ControllerApi* self, int* low, int* high);
    /** 70: stores the two cutter pressures in gf (0-400); ok = stored */
    int (*SetToolPressure)(ControllerApi* self, int low, int high);
    /** 71: lowers the tool with the low pressure for measuring; ok = done */
    int (*StartToolPressureTestLow)(ControllerApi* self);
    /** 72: lowers the tool with the high pressure for measuring; ok = done */
    int (*StartToolPressureTestHigh)(ControllerApi* self);
    /** 73: lowers the tool with pressure gf (300); ok = lowered */
    int (*ToolDown)(ControllerApi* self, int pressure);
    /** 74: raises the tool; ok = raised */
    int (*ToolUp)(ControllerApi* self);
    /** 75: runs the vacuum fan at power percent (0-100, 0 stops); ok = set */
    int (*SetVacuumFan)(ControllerApi* self, int power);
    /** 76: writes adjust[0] feed, adjust[1] scan in 1/1000 mm; ok = read */
    int (*GetCropCutAdjust)(ControllerApi* self, int* adjust);
    /** 77: stores adjust[0] feed, adjust[1] scan in 1/1000 mm; ok = stored */
    int (*SetCropCutAdjust)(ControllerApi* self, const int* adjust);
    void (*reserved_78_79[2])(void);
    /** 80: ink mode code 0x202, 0x203, 0x206, 0x103, or 0 (none set); -1 = failure */
    int (*GetInkMode)(ControllerApi* self);
    /** 81: stores an ink mode code (as GetInkMode); ok = stored */
    int (*SetInkMode)(ControllerApi* self, int mode);
    void (*reserved_82_91[10])(void);
    /** 92: axis 1 or 2; mode 0 free, 1 normal, 3 locked; ok = accepted */
    int (*SetServoMode)(ControllerApi* self, int axis, int mode);
    /** 93: clears the drain cartridge count (after PrepareDrainInkCountClear); ok = done */
    int (*ClearDrainInkCount)(ControllerApi* self);
    void (*reserved_94)(void);
    /** 95: moves the wiper: 0 origin, 1 wiper, 2 felt; ok = accepted */
    int (*MoveWiper)(ControllerApi* self, int position);
    void (*reserved_96)(void);
    /** 97: starts the head wash for a slot mask (31 = all five); ok = started */
    int (*StartHeadWash)(ControllerApi* self, int slots);
    /** 98: starts the ink fill; ok = started */
    int (*StartInkFill)(ControllerApi* self);
    /** 99: state of a head's procedure (head 0); 4 = wash motion running */
    int (*GetHeadStatus)(ControllerApi* self, int head);
    /** 100: ok = the drain cartridge has room for a pump-up */
    int (*CheckDrainSpace)(ControllerApi* self);
    /** 101: starts pump-up phase 1, 2 or 3; ok = started */
    int (*StartPumpUp)(ControllerApi* self, int phase);
    /** 102: ok = the pump-up phase still runs */
    int (*IsPumpUpRunning)(ControllerApi* self);
    void (*reserved_103_107[5])(void);
    /** 108: readies the drain count clear; result not used */
    int (*PrepareDrainInkCountClear)(ControllerApi* self);
    void (*reserved_109_113[5])(void);
    /** 114: 1 before carriage moves, 0 after them; result not used */
    int (*SetMotionMode)(ControllerApi* self, int mode);
    /** 115: sounds the buzzer (the program passes 1, 1000); ok = started */
    int (*StartBuzzer)(ControllerApi* self, int mode, int duration);
    /** 116: [0] = feed correction in 0.01 % units, [1] = kept as read; ok = read */
    int (*GetFeedCalibration)(ControllerApi* self, int* calibration);
    /** 117: stores calibration[0..1] (the second as read); ok = stored */
    int (*SetFeedCalibration)(ControllerApi* self, const int* calibration);
    /** 118: writes adjust[0] feed, adjust[1] scan in 1/1000 mm; ok = read */
    int (*GetPrintCutAdjust)(ControllerApi* self, int* adjust);
    /** 119: stores adjust[0] feed, adjust[1] scan in 1/1000 mm; ok = stored */
    int (*SetPrintCutAdjust)(ControllerApi* self, const int* adjust);
    /** 120: zero-terminated head rank, 24 characters (25 in use); ok = read */
    int (*GetHeadRank)(ControllerApi* self, char* buffer, int size);
    /** 121: stores the zero-terminated 24-character head rank; ok = stored */
    int (*SetHeadRank)(ControllerApi* self, const char* rank);
    /** 122: writes the bi-directional adjustment (-40..40); ok = read */
    int (*GetBiDirAdjust)(ControllerApi* self, int* value);
    /** 123: stores the bi-directional adjustment (-40..40); ok = stored */
    int (*SetBiDirAdjust)(ControllerApi* self, int value);
    /** 124: starts flushing position adjustment, writes the setting; ok = started */
    int (*StartFlushPositionAdjust)(ControllerApi* self, int* setting);
    /** 125: one step (1 left, 0 right), updates *position; result not used */
    int (*StepFlushPosition)(ControllerApi* self, int direction, int* position);
    /** 126: ends the adjustment, storing (1) or discarding (0) it; ok = ended */
    int (*EndFlushPositionAdjust)(ControllerApi* self, int save);
    /** 127: starts the scan motor load current check; ok = started */
    int (*StartScanCurrentCheck)(ControllerApi* self);
    /** 128: 4-byte records s16 command, s16 current, big-endian (100000 in use); returns count */
    int (*GetScanCurrentData)(ControllerApi* self, unsigned char* buffer, int size);
    void (*reserved_129_130[2])(void);
    /** 131: starts the linear encoder set-up motion; ok = started */
    int (*StartLinearEncoderSetup)(ControllerApi* self);
    /** 132: result of the last set-up: 1 = success, any other value = failure */
    int (*GetLinearEncoderSetupResult)(ControllerApi* self);
    /** 133: starts the wiper unit check; ok = started */
    int (*StartWiperCheck)(ControllerApi* self);
    /** 134: ok = the last wiper check passed */
    int (*GetWiperCheckResult)(ControllerApi* self);
    /** 135: pump 1 cap, 16 circulation, 17 both; direction 0 suction, 1 release; ok = accepted */
    int (*DrivePump)(ControllerApi* self, int pump, int amount, int speed, int direction);
    void (*reserved_136)(void);
    /** 137: ink fill status: 3 filled, 2 pumped up, 0 not filled; ok = stored */
    int (*SetInkStatus)(ControllerApi* self, int status);
    /** 138: 2 normal (heaters on), 0 heaters off; ok = set */
    int (*SetHeaterMode)(ControllerApi* self, int mode);
    /** 139: print heater temperature in 0.1 degree C */
    int (*GetPrintHeaterTemperature)(ControllerApi* self);
    /** 140: head temperature in degree C */
    int (*GetHeadTemperature)(ControllerApi* self);
    /** 141: ok = the wiper is moving */
    int (*IsWiperBusy)(ControllerApi* self);
    /** 142: ok = the cap pump runs */
    int (*IsCapPumpRunning)(ControllerApi* self);
    /** 143: ok = the circulation pump runs */
    int (*IsCirculationPumpRunning)(ControllerApi* self);
    void (*reserved_144_146[3])(void);
    /** 147: clears the feed motor's running hours; ok = cleared */
    int (*ClearFeedMotorHours)(ControllerApi* self);
    /** 148: clears the scan motor's running hours; ok = cleared */
    int (*ClearScanMotorHours)(ControllerApi* self);
    /** 149: clears the cap pump rotation history (value 0); ok = cleared */
    int (*ClearCapPumpHistory)(ControllerApi* self, int value);
    /** 150: clears the circulation pump rotation history (value 0); ok = cleared */
    int (*ClearCirculationPumpHistory)(ControllerApi* self, int value);
    /** 151: head history clear, first step (value 0); ok = done */
    int (*ClearHeadHistoryStep1)(ControllerApi* self, int value);
    /** 152: head history clear, fourth step; ok = done */
    int (*ClearHeadHistoryStep4)(ControllerApi* self);
    /** 153: head history clear, third step; ok = done */
    int (*ClearHeadHistoryStep3)(ControllerApi* self);
    /** 154: head history clear, second step; ok = done */
    int (*ClearHeadHistoryStep2)(ControllerApi* self);
    /** 155: clears record A of head 0-4; result not used */
    int (*ClearHeadRecordA)(ControllerApi* self, int head);
    /** 156: clears record B of head 0-4; result not used */
    int (*ClearHeadRecordB)(ControllerApi* self, int head);
};

/** Export "GetAPIVersion": a static zero-terminated text, VX41_API_VERSION for this layout. */
typedef const char* (*GetAPIVersionFunc)(void);
/** Export "VX41ControllerAPI": a fresh object per call, ended by its Release; null = failure. */
typedef ControllerApi* (*VX41ControllerAPIFunc)(void);

/* What a controller library defines (the program looks them up by name, never links them). */
VX41_EXPORT const char* GetAPIVersion(void);
VX41_EXPORT ControllerApi* VX41ControllerAPI(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* The slot numbers are the contract: these checks, generated from the list in
 * printer/ControllerOps.h, fail the build of any layout change. Each listed operation sits in
 * its slot with its kind's type, each reserved member covers its slots, and together they
 * account for every slot of the table, so the list and the struct cannot drift apart. */
#ifdef __cplusplus
#include <type_traits>
#define VX41_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#define VX41_HAS_TYPE(expr, type) (std::is_same<decltype(expr), type>::value)
#else
#define VX41_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#define VX41_HAS_TYPE(expr, type) _Generic((expr), type : 1, default : 0)
#endif
#define VX41_SLOT_SIZE sizeof(void (*)(void))
#define VX41_SLOT(table, name, slot)                                   \
    VX41_STATIC_ASSERT(offsetof(table, name) == (slot)*VX41_SLOT_SIZE, \
                       #name " must stay in slot " #slot)
#define VX41_OP_CHECKS(table, self, name, slot, kind)                                 \
    VX41_SLOT(table, name, slot);                                                     \
    VX41_STATIC_ASSERT(VX41_HAS_TYPE(((table*)0)->name, VX41_KIND_TYPE_##kind(self)), \
                       #name " must have the signature of kind " #kind);
#define VX41_RESERVED_CHECKS(table, member, first, count)                     \
    VX41_SLOT(table, member, first);                                          \
    VX41_STATIC_ASSERT(sizeof(((table*)0)->member) == (count)*VX41_SLOT_SIZE, \
                       #member " must cover " #count " slots");
#define VX41_CONTROLLER_OP_CHECKS(name, slot, kind) \
    VX41_OP_CHECKS(ControllerApiTable, ControllerApi, name, slot, kind)
#define VX41_CONTROLLER_RESERVED_CHECKS(member, first, count) \
    VX41_RESERVED_CHECKS(ControllerApiTable, member, first, count)
#define VX41_CARTRIDGE_OP_CHECKS(name, slot, kind) \
    VX41_OP_CHECKS(CartridgeStatusTable, CartridgeStatus, name, slot, kind)
#define VX41_CARTRIDGE_RESERVED_CHECKS(member, first, count) \
    VX41_RESERVED_CHECKS(CartridgeStatusTable, member, first, count)
#define VX41_ONE_SLOT(name, slot, kind) +1
#define VX41_SLOT_COUNT(member, first, count) +(count)

VX41_STATIC_ASSERT(sizeof(int) == 4, "the boundary passes 32-bit ints");
VX41_STATIC_ASSERT(sizeof(ControllerApiTable) == VX41_CONTROLLER_SLOTS * VX41_SLOT_SIZE,
                   "controller table size");
VX41_STATIC_ASSERT(sizeof(CartridgeStatusTable) == VX41_CARTRIDGE_SLOTS * VX41_SLOT_SIZE,
                   "cartridge table size");
VX41_STATIC_ASSERT(0 VX41_CONTROLLER_OPS(VX41_ONE_SLOT)
                           VX41_CONTROLLER_RESERVED(VX41_SLOT_COUNT) == VX41_CONTROLLER_SLOTS,
                   "every slot of ControllerApiTable is listed in printer/ControllerOps.h");
VX41_STATIC_ASSERT(0 VX41_CARTRIDGE_OPS(VX41_ONE_SLOT)
                           VX41_CARTRIDGE_RESERVED(VX41_SLOT_COUNT) == VX41_CARTRIDGE_SLOTS,
                   "every slot of CartridgeStatusTable is listed in printer/ControllerOps.h");
VX41_CONTROLLER_OPS(VX41_CONTROLLER_OP_CHECKS)
VX41_CONTROLLER_RESERVED(VX41_CONTROLLER_RESERVED_CHECKS)
VX41_CARTRIDGE_OPS(VX41_CARTRIDGE_OP_CHECKS)
VX41_CARTRIDGE_RESERVED(VX41_CARTRIDGE_RESERVED_CHECKS)

#endif /* MENDORA_PRINTER_CONTROLLERAPI_H */
