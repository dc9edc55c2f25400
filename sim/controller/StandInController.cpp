// libVX41Controller.so, the stand-in controller library: every slot of the controller table
// becomes one request to the vx41sim daemon. The daemon is found as `vx41sim` finds it
// ($VX41SIM_SOCKET, else the user's runtime folder). When it cannot be reached in time,
// GetStatus answers -1 and every other operation fails; nothing blocks for longer than the
// time-out ($VX41SIM_TIMEOUT_MS, 2000 ms by default).

#include <cstring>
#include <new>

#include "printer/ControllerApi.h"
#include "sim/controller/Transport.h"
#include "sim/wire/Ops.h"

namespace {

using vx41sim::Connection;
using vx41sim::Op;
using vx41sim::wire::Reply;
using vx41sim::wire::Request;

// Snapshot behind the cartridge queries. GetCartridgeStatus overwrites it from one reply, and the
// queries then read it without a request of their own, so their answers date from the last
// successful fetch.
struct SimCartridges {
    CartridgeStatus base;            // must stay first: the object's address is the table holder's
    unsigned char slots[5][3] = {};  // inserted, empty, chip detected
    int fillState = -1;
};

// All that one handle owns: its table pointer, its own connection and its cartridge snapshot. Self
// casts the address of `base` back to this type, so a member placed before it would make each
// operation work on the wrong memory.
struct SimController {
    ControllerApi base;  // must stay first
    Connection connection;
    SimCartridges cartridges;
    SimController();
};

// Valid just for handles made by VX41ControllerAPI; the cast cannot detect a foreign or null
// pointer.
SimController* Self(ControllerApi* api) {
    return reinterpret_cast<SimController*>(api);
}
SimCartridges* Self(CartridgeStatus* c) {
    return reinterpret_cast<SimCartridges*>(c);
}

// The one way to the daemon for the operations below. No value means that the exchange failed; an
// operation that the printer refuses still has a reply, with the refusal in `result`.
// `outCapacity` is the most data the reply may carry, so the default 0 admits none.
std::optional<Reply> Send(ControllerApi* self, Op op, std::initializer_list<int> ints = {},
                          uint32_t outCapacity = 0, std::string data = {}) {
    Request r;
    r.op = uint16_t(op);
    r.ints.assign(ints.begin(), ints.end());
    r.outCapacity = outCapacity;
    r.data = std::move(data);
    return Self(self)->connection.Call(r);
}

// The result of an operation without outputs; `failure` when the daemon did not answer.
int Result(ControllerApi* self, Op op, std::initializer_list<int> ints = {}, int failure = 0) {
    const auto r = Send(self, op, ints);
    return r ? r->result : failure;
}

// Operations that hand back ints: the outputs are written only on success.
int Outputs(ControllerApi* self, Op op, std::initializer_list<int> ints,
            std::initializer_list<int*> outs) {
    const auto r = Send(self, op, ints);
    // A reply with too few ints counts as a failure before anything is written, so the caller
    // never gets half of a pair and the index below stays in range.
    if (!r || r->ints.size() < outs.size()) return 0;
    size_t i = 0;
    for (int* o : outs) {
        // A null output is skipped but still uses up its int: GetPosition with a null `feed` must
        // put the second int, not the first, into `scan`.
        if (o) *o = r->ints[i];
        ++i;
    }
    return r->result;
}

// Operations that fill a caller's buffer: never more than `size` bytes.
int Bytes(ControllerApi* self, Op op, void* buffer, int size,
          std::initializer_list<int> ints = {}) {
    // Checked before the cast below, which would turn a size of -1 into a capacity of 4294967295
    // bytes.
    if (!buffer || size <= 0) return 0;
    const auto r = Send(self, op, ints, uint32_t(size));
    if (!r) return 0;
    // Copies just what arrived and leaves the rest of the buffer as it was. With 40 bytes of data
    // and a result of 64, the caller is told 40.
    std::memcpy(buffer, r->data.data(), r->data.size());  // the transport checked the size
    // A count is never more than what actually arrived.
    return r->result > int(r->data.size()) ? int(r->data.size()) : r->result;
}

// Null becomes an empty string, and at most 4096 characters are taken, so a text without a
// terminator is not read beyond that.
std::string Text(const char* t) {
    return t ? std::string(t, strnlen(t, 4096)) : std::string();
}

// --- CartridgeStatus -------------------------------------------------------------------

bool SlotOk(int slot) {
    return slot >= 0 && slot < 5;
}

// The four queries below read the snapshot, so a change at the printer shows after the next
// GetCartridgeStatus.
int GetFillState(CartridgeStatus* c) {
    return Self(c)->fillState;
}
// The slot is checked first, which keeps the index inside the array. The && also turns a nonzero
// byte into 1, and a slot outside 0 to 4 answers 0.
int IsInserted(CartridgeStatus* c, int slot) {
    return SlotOk(slot) && Self(c)->slots[slot][0];
}
int IsEmpty(CartridgeStatus* c, int slot) {
    return SlotOk(slot) && Self(c)->slots[slot][1];
}
int IsChipDetected(CartridgeStatus* c, int slot) {
    return SlotOk(slot) && Self(c)->slots[slot][2];
}

// Filled once from the operation list, so a name added to that list needs a function of the same
// name above. Entries the list does not name stay null through the `{}`.
const CartridgeStatusTable kCartridgeTable = [] {
    CartridgeStatusTable t{};
#define SLOT(name, slot, kind) t.name = name;
    VX41_CARTRIDGE_OPS(SLOT)
#undef SLOT
    return t;
}();

// Returns a view into the controller object, not a new one: the caller must not free it, the next
// fetch changes what it shows, and it ends with Release.
CartridgeStatus* GetCartridgeStatus(ControllerApi* self) {
    const auto r = Send(self, Op::GetCartridgeStatus, {}, 15);
    // Success is judged by the low byte of the result, so 0x100 counts as a failure. All checks
    // come before the copy, so a failed fetch leaves the former snapshot whole.
    if (!r || !(r->result & 0xFF) || r->data.size() != 15 || r->ints.size() != 1) return nullptr;
    SimCartridges& c = Self(self)->cartridges;
    // Five slots of three bytes, slot after slot: byte 7 is index 2 * 3 + 1, the "empty" flag of
    // the third slot.
    std::memcpy(c.slots, r->data.data(), 15);
    c.fillState = r->ints[0];
    return &c.base;
}

// --- ControllerApi ----------------------------------------------------------------------

#define SIMPLE0(name)               \
    int name(ControllerApi* s) {    \
        return Result(s, Op::name); \
    }
// In these macros the name serves both as the function and as the Op, so the two cannot drift
// apart. The ints go out in parameter order, which the daemon's side relies on.
#define SIMPLE1(name)                    \
    int name(ControllerApi* s, int a) {  \
        return Result(s, Op::name, {a}); \
    }
#define SIMPLE2(name)                          \
    int name(ControllerApi* s, int a, int b) { \
        return Result(s, Op::name, {a, b});    \
    }
// For buffers of unsigned char; the operations with char buffers are written out below.
#define BLOCK(name)                                       \
    int name(ControllerApi* s, unsigned char* b, int n) { \
        return Bytes(s, Op::name, b, n);                  \
    }

// One line for each operation that needs no handling of its own. They answer 0 when the daemon
// does not reply; an operation for which 0 is a real reading is written by hand with -1 instead.
SIMPLE0(Open)
SIMPLE0(IsOfflineAccepted)
SIMPLE0(GetErrorCode)
SIMPLE2(EnterUpdateMode)
SIMPLE0(ResetPrinter)
SIMPLE1(StopBuzzer)
SIMPLE1(SetMachineClock)
SIMPLE0(GetMachineClock)
SIMPLE0(WakeUp)
SIMPLE1(SetAging)
SIMPLE0(ClearParametersStep1)
SIMPLE0(FormatParametersStep1)
SIMPLE0(ClearParametersStep3)
SIMPLE0(ClearParametersStep2)
SIMPLE0(FormatParametersStep2)
SIMPLE0(ClearParametersStep4)
SIMPLE0(GetSystemMode)
SIMPLE1(SetSystemMode)
BLOCK(GetSysStatus)
BLOCK(GetSvStatus)
BLOCK(GetRtStatus)
BLOCK(GetUserSet)
BLOCK(GetSysSet)
BLOCK(GetSystemParameters)
BLOCK(GetScanCurrentData)
SIMPLE2(SetToolPressure)
SIMPLE0(StartToolPressureTestLow)
SIMPLE0(StartToolPressureTestHigh)
SIMPLE1(ToolDown)
SIMPLE0(ToolUp)
SIMPLE1(SetVacuumFan)
SIMPLE1(SetInkMode)
SIMPLE2(SetServoMode)
SIMPLE0(ClearDrainInkCount)
SIMPLE1(MoveWiper)
SIMPLE1(StartHeadWash)
SIMPLE0(StartInkFill)
SIMPLE0(CheckDrainSpace)
SIMPLE1(StartPumpUp)
SIMPLE0(IsPumpUpRunning)
SIMPLE0(PrepareDrainInkCountClear)
SIMPLE1(SetMotionMode)
SIMPLE2(StartBuzzer)
SIMPLE1(SetBiDirAdjust)
SIMPLE1(EndFlushPositionAdjust)
SIMPLE0(StartScanCurrentCheck)
SIMPLE0(StartLinearEncoderSetup)
SIMPLE0(GetLinearEncoderSetupResult)
SIMPLE0(StartWiperCheck)
SIMPLE0(GetWiperCheckResult)
SIMPLE1(SetInkStatus)
SIMPLE1(SetHeaterMode)
SIMPLE0(GetPrintHeaterTemperature)
SIMPLE0(GetHeadTemperature)
SIMPLE0(IsWiperBusy)
SIMPLE0(IsCapPumpRunning)
SIMPLE0(IsCirculationPumpRunning)
SIMPLE0(ClearFeedMotorHours)
SIMPLE0(ClearScanMotorHours)
SIMPLE1(ClearCapPumpHistory)
SIMPLE1(ClearCirculationPumpHistory)
SIMPLE1(ClearHeadHistoryStep1)
SIMPLE0(ClearHeadHistoryStep4)
SIMPLE0(ClearHeadHistoryStep3)
SIMPLE0(ClearHeadHistoryStep2)
SIMPLE1(ClearHeadRecordA)
SIMPLE1(ClearHeadRecordB)

int GetStatus(ControllerApi* s) {
    return Result(s, Op::GetStatus, {}, -1);
}
// The switches read 0 to 3, so 0 could not stand for "no answer".
int GetDipSwitches(ControllerApi* s) {
    return Result(s, Op::GetDipSwitches, {}, -1);
}
// 0 is one of the ink mode codes, hence -1 when there is no answer.
int GetInkMode(ControllerApi* s) {
    return Result(s, Op::GetInkMode, {}, -1);
}
int GetHeadStatus(ControllerApi* s, int head) {
    return Result(s, Op::GetHeadStatus, {head}, -1);
}

// No terminator is added on this side; the returned count tells how much of the buffer was filled.
int GetFirmwareVersion(ControllerApi* s, char* b, int n) {
    return Bytes(s, Op::GetFirmwareVersion, b, n);
}
int GetSerialNumber(ControllerApi* s, char* b, int n) {
    return Bytes(s, Op::GetSerialNumber, b, n);
}
int GetSensorState(ControllerApi* s, unsigned char* b, int n) {
    return Bytes(s, Op::GetSensorState, b, n);
}
int GetHeadRank(ControllerApi* s, char* b, int n) {
    return Bytes(s, Op::GetHeadRank, b, n);
}
int SetSerialNumber(ControllerApi* s, const char* serial) {
    const auto r = Send(s, Op::SetSerialNumber, {}, 0, Text(serial));
    return r ? r->result : 0;
}
int SetHeadRank(ControllerApi* s, const char* rank) {
    const auto r = Send(s, Op::SetHeadRank, {}, 0, Text(rank));
    return r ? r->result : 0;
}
int PutSystemParameters(ControllerApi* s, const unsigned char* data, int size) {
    // A negative size must be stopped before it becomes a huge size_t. Null data is accepted for
    // size 0 alone.
    if (size < 0 || size > 131072 || (size > 0 && !data)) return 0;
    const auto r = Send(s, Op::PutSystemParameters, {}, 0,
                        std::string(reinterpret_cast<const char*>(data), size_t(size)));
    return r ? r->result : 0;
}
int GetEventHistory(ControllerApi* s, unsigned char* b, int n, unsigned first, unsigned end) {
    // The event numbers travel as ints with the same bits, so 4294967295 goes out as -1.
    return Bytes(s, Op::GetEventHistory, b, n, {int(first), int(end)});
}
int GetEventCount(ControllerApi* s, unsigned* newest) {
    int v = 0;
    const int r = Outputs(s, Op::GetEventCount, {}, {&v});
    // The number passes through a local, so `*newest` keeps its value when the low byte of the
    // result is 0, as it is when no reply came.
    if ((r & 0xFF) && newest) *newest = unsigned(v);
    return r;
}
int GetPosition(ControllerApi* s, int* feed, int* scan) {
    return Outputs(s, Op::GetPosition, {}, {feed, scan});
}
int MoveCarriage(ControllerApi* s, const int* pos, int speed) {
    if (!pos) return 0;
    return Result(s, Op::MoveCarriage, {pos[0], pos[1], speed});
}
int GetToolPressure(ControllerApi* s, int* low, int* high) {
    return Outputs(s, Op::GetToolPressure, {}, {low, high});
}
// Shared by the settings that consist of two ints. The null check comes first because taking the
// element addresses already needs a real array.
int GetPair(ControllerApi* s, Op op, int* pair) {
    if (!pair) return 0;
    return Outputs(s, op, {}, {&pair[0], &pair[1]});
}
int SetPair(ControllerApi* s, Op op, const int* pair) {
    if (!pair) return 0;
    return Result(s, op, {pair[0], pair[1]});
}
int GetCropCutAdjust(ControllerApi* s, int* a) {
    return GetPair(s, Op::GetCropCutAdjust, a);
}
int SetCropCutAdjust(ControllerApi* s, const int* a) {
    return SetPair(s, Op::SetCropCutAdjust, a);
}
int GetPrintCutAdjust(ControllerApi* s, int* a) {
    return GetPair(s, Op::GetPrintCutAdjust, a);
}
int SetPrintCutAdjust(ControllerApi* s, const int* a) {
    return SetPair(s, Op::SetPrintCutAdjust, a);
}
int GetFeedCalibration(ControllerApi* s, int* c) {
    return GetPair(s, Op::GetFeedCalibration, c);
}
int SetFeedCalibration(ControllerApi* s, const int* c) {
    return SetPair(s, Op::SetFeedCalibration, c);
}
int GetBiDirAdjust(ControllerApi* s, int* v) {
    return Outputs(s, Op::GetBiDirAdjust, {}, {v});
}
int StartFlushPositionAdjust(ControllerApi* s, int* setting) {
    return Outputs(s, Op::StartFlushPositionAdjust, {}, {setting});
}
int StepFlushPosition(ControllerApi* s, int direction, int* position) {
    if (!position) return 0;
    // `*position` goes both ways: its present value is sent as the second int, and the position in
    // the reply then replaces it.
    return Outputs(s, Op::StepFlushPosition, {direction, *position}, {position});
}
int DrivePump(ControllerApi* s, int pump, int amount, int speed, int direction) {
    return Result(s, Op::DrivePump, {pump, amount, speed, direction});
}

// Release stays local: it must be quick even when the daemon no longer answers.
void Release(ControllerApi* s) {
    // Also ends the CartridgeStatus handed out by this controller, since it lies inside the same
    // object.
    delete Self(s);
}

// Every listed operation by its name (one missing above fails the build); the rest stay null.
const ControllerApiTable kTable = [] {
    ControllerApiTable t{};
#define SLOT(name, slot, kind) t.name = name;
    VX41_CONTROLLER_OPS(SLOT)
#undef SLOT
    return t;
}();

SimController::SimController()
    : connection(vx41sim::DefaultSocketPath(), Connection::DefaultTimeoutMs()) {
    // Both tables are set before the handle leaves the library, because callers reach the
    // functions through them.
    base.table = &kTable;
    cartridges.base.table = &kCartridgeTable;
}

}  // namespace

extern "C" {

VX41_EXPORT const char* GetAPIVersion(void) {
    return VX41_API_VERSION;
}

// Marks this library as the stand-in (see MENDORA_EXPORT_STAND_IN).
VX41_EXPORT const char* MendoraStandInController(void) {
    return "the stand-in controller library of the simulated printer vx41sim";
}

// The caller owns the handle and gives it back through Release. Each call makes a separate
// controller with its own connection; a failed allocation gives null instead of an exception
// crossing the C interface.
VX41_EXPORT ControllerApi* VX41ControllerAPI(void) {
    auto* c = new (std::nothrow) SimController;
    return c ? &c->base : nullptr;
}

}  // extern "C"
