/*
 * Turns each operation of the controller library's C table into a typed method whose failures can
 * be logged. A method hands its operation's name and table slot to one of the Call helpers or
 * ReadText, or to Lookup directly; Lookup finds the object and the function pointer, Invoke runs
 * it through the call gate, and Ok or Count judges the result. The shared state is the atomic
 * object pointer, which Release empties, and the last failure text, which Fail writes. Steps that
 * belong together, such as the parameter clears, are separate methods here, and their order is up
 * to the caller.
 */
#include "printer/Controller.h"

#include <climits>
#include <cstring>
#include <type_traits>

#include "printer/CallGate.h"

namespace mendora {

namespace {

// Buffers of the block reads; a span larger than an int can say is offered as INT_MAX bytes.
int SizeOf(std::span<char> buffer) {
    // A plain conversion of a larger size to int could come out wrong or negative, and the library
    // would be told that.
    return buffer.size() > size_t(INT_MAX) ? INT_MAX : int(buffer.size());
}

// The library's block reads take unsigned char while the program holds char; both name the same
// bytes, so nothing is copied.
unsigned char* Bytes(std::span<char> buffer) {
    return reinterpret_cast<unsigned char*>(buffer.data());
}

// The text in buffer[0..size): up to the first zero, or all of it when there is none.
QByteArray TextIn(const char* buffer, int size) {
    // The search is bounded by size, so a text that fills the buffer without a closing zero is not
    // read past its end.
    const void* zero = std::memchr(buffer, 0, size_t(size));
    // QByteArray copies the bytes, so the text outlives the local buffers of the callers. Seven
    // characters and a zero in an 8-byte buffer give 7 bytes; eight characters without a zero give
    // all 8.
    return QByteArray(buffer, zero ? static_cast<const char*>(zero) - buffer : size);
}

// Every raw library call goes through the call gate (printer/CallGate.h).
template <typename F, typename... A>
auto Invoke(F f, A&&... args) {
    using R = decltype(f(std::forward<A>(args)...));
    // Release is the operation that returns nothing; a void result cannot be stored, so it needs
    // its own branch.
    if constexpr (std::is_void_v<R>) {
        // Capturing by reference holds only because Run returns after the call has run; handing
        // this to Post would leave dangling references.
        CallGate::Run([&] { f(std::forward<A>(args)...); });
    } else {
        // The result is written where the gate runs the call and read here after Run has returned,
        // so the two accesses do not overlap.
        R result{};
        CallGate::Run([&] { result = f(std::forward<A>(args)...); });
        return result;
    }
}

}  // namespace

// Expands to two arguments, the operation's name as text and its table member, so the name in a
// failure message always matches the slot called.
#define MENDORA_SLOT(name) #name, &ControllerApiTable::name

// Keeps only the latest cause. A later success does not clear it, so an operation that wants its
// own cause calls ForgetLastFailure first.
void Controller::Fail(QString cause) {
    // A tick's reads on the controller thread are not the operation's calls (and the
    // application's thread may read the cause meanwhile).
    if (!CallGate::OnControllerThread()) lastFailure_ = std::move(cause);
}

Controller::Controller(ControllerApi* api) : api_(api) {
    if (!api) lastFailure_ = QStringLiteral("no controller object");
}

Controller::~Controller() {
    Release();
}

// The exchange gives the object to one caller only: a second Release, or the destructor after an
// explicit Release, gets null and returns. That is what keeps the library's Release from running
// twice on one object.
void Controller::Release() {
    // First, so nothing can reach the object once Release has begun.
    ControllerApi* api = api_.exchange(nullptr);
    if (!api) return;
    if (api->table && api->table->Release)
        Invoke(api->table->Release, api);
    else
        Fail(QStringLiteral("Release: the library's table has no Release operation (slot 7)"));
}

// Gives the function pointer for an operation, or null with the cause recorded. It also sets `api`
// to the object it checked, and callers must pass that one on instead of loading the member again,
// which may be null by then.
template <typename F>
F Controller::Lookup(const char* name, F ControllerApiTable::*slot, ControllerApi*& api) {
    // Read once: a Release on another thread may clear the member meanwhile (the object
    // itself stays valid until the library's Release, which the gate runs after this call).
    api = api_.load();
    if (!api) {
        Fail(QStringLiteral("%1: no controller object (released or never made)").arg(name));
        return nullptr;
    }
    if (!api->table || !(api->table->*slot)) {
        // The slot number for the message is the member's byte offset divided by the size of a
        // function pointer: with 8-byte pointers GetStatus lies at offset 80, so slot 10. It is -1
        // when the object has no table at all.
        const auto index = api->table ? (reinterpret_cast<const char*>(&(api->table->*slot)) -
                                         reinterpret_cast<const char*>(api->table)) /
                                            qsizetype(sizeof(void (*)(void)))
                                      : qsizetype(-1);
        Fail(QStringLiteral("%1: the library's table has no such operation (slot %2)")
                 .arg(name)
                 .arg(index));
        return nullptr;
    }
    return api->table->*slot;
}

// Only the low byte counts: 1 and -1 (low byte 0xFF) pass, while 0 and 256 (low byte 0) fail.
bool Controller::Ok(const char* name, int result) {
    if (result & 0xFF) return true;
    Fail(QStringLiteral("%1 returned %2").arg(name).arg(result));
    return false;
}

// A result below 1 is returned as it came. One above the buffer size is cut but still usable: 1200
// reported for 1000 bytes returns 1000, so the caller sees success while LastFailure holds the
// mismatch.
int Controller::Count(const char* name, int result, qsizetype size) {
    if (result < 1) {
        Fail(QStringLiteral("%1 returned %2").arg(name).arg(result));
        return result;
    }
    if (result > size) {
        Fail(QStringLiteral("%1 reported %2 bytes for a %3-byte buffer; %3 used")
                 .arg(name)
                 .arg(result)
                 .arg(size));
        return int(size);
    }
    return result;
}

// For operations where a zero low byte is a failure: it is recorded with the raw result. When
// Lookup finds nothing, Invoke is not reached and Lookup's cause stays.
template <typename F, typename... A>
bool Controller::CallOk(const char* name, F ControllerApiTable::*slot, A&&... args) {
    ControllerApi* api = nullptr;
    F f = Lookup(name, slot, api);
    return f && Ok(name, Invoke(f, api, std::forward<A>(args)...));
}

// For yes/no queries: a no is not recorded as a failure. False also comes back when the call could
// not be made, and only then is a cause recorded.
template <typename F, typename... A>
bool Controller::CallFlag(const char* name, F ControllerApiTable::*slot, A&&... args) {
    ControllerApi* api = nullptr;
    F f = Lookup(name, slot, api);
    return f && (Invoke(f, api, std::forward<A>(args)...) & 0xFF) != 0;
}

// Passes the library's int through unjudged. A -1 from the library records nothing; a -1 because
// no call was possible leaves Lookup's cause.
template <typename F, typename... A>
int Controller::CallValue(const char* name, F ControllerApiTable::*slot, A&&... args) {
    ControllerApi* api = nullptr;
    F f = Lookup(name, slot, api);
    return f ? Invoke(f, api, std::forward<A>(args)...) : -1;
}

// Buffer and size go right after the object and any further arguments follow, as the block reads
// in the table expect. An empty span offers 0 bytes, so even a positive result is cut to 0, which
// callers take as failure.
template <typename F, typename... A>
int Controller::CallCount(const char* name, F ControllerApiTable::*slot, std::span<char> buffer,
                          A&&... args) {
    ControllerApi* api = nullptr;
    F f = Lookup(name, slot, api);
    if (!f) return -1;
    const int size = SizeOf(buffer);
    return Count(name, Invoke(f, api, Bytes(buffer), size, std::forward<A>(args)...), size);
}

// `countResult` tells how the operation reports: true for a byte count, false for a low-byte
// success flag. The text length comes from the first zero in the buffer, not from the count, and
// the text is filled in even when `ok` is false.
template <typename F>
TextResult Controller::ReadText(const char* name, F ControllerApiTable::*slot, char* buffer,
                                int size, bool countResult) {
    TextResult out;
    // Clearing first means a call that writes little or nothing yields a short or empty text
    // instead of stray stack bytes.
    std::memset(buffer, 0, size_t(size));
    ControllerApi* api = nullptr;
    F f = Lookup(name, slot, api);
    if (!f) {
        out.result = -1;
        return out;
    }
    const int raw = Invoke(f, api, buffer, size);
    if (countResult) {
        out.result = Count(name, raw, size);
        out.ok = out.result >= 1;
    } else {
        out.result = raw;
        out.ok = Ok(name, raw);
    }
    out.text = TextIn(buffer, size);
    return out;
}

// ---- state

bool Controller::Open() {
    return CallOk(MENDORA_SLOT(Open));
}
bool Controller::IsOfflineAccepted() {
    return CallFlag(MENDORA_SLOT(IsOfflineAccepted));
}

TextResult Controller::GetFirmwareVersion() {
    char buffer[kFirmwareVersionSize];
    return ReadText(MENDORA_SLOT(GetFirmwareVersion), buffer, kFirmwareVersionSize, true);
}

// Written out instead of using CallValue so that an unreachable printer is recorded as a failure.
// Other negative values are update mode and pass as normal answers: 0x82320000 has phase 2 and
// progress 0x32, which is 50.
int Controller::GetStatus() {
    ControllerApi* api = nullptr;
    auto f = Lookup(MENDORA_SLOT(GetStatus), api);
    if (!f) return -1;
    const int value = Invoke(f, api);
    if (value == VX41_STATUS_UNREACHABLE)
        Fail(QStringLiteral("GetStatus: printer not reachable (-1)"));
    return value;
}

CartridgeView Controller::GetCartridgeStatus() {
    ControllerApi* api = nullptr;
    auto f = Lookup(MENDORA_SLOT(GetCartridgeStatus), api);
    // This view has no owner, so queries on it fail without recording anything and Lookup's cause
    // stays.
    if (!f) return {};
    CartridgeStatus* status = Invoke(f, api);
    if (!status) Fail(QStringLiteral("GetCartridgeStatus returned no object"));
    // A null status still gets its owner, so the view tests false and a query on it records its
    // own cause.
    return CartridgeView(this, status);
}

TextResult Controller::GetSerialNumber() {
    char buffer[kSerialNumberSize];
    return ReadText(MENDORA_SLOT(GetSerialNumber), buffer, kSerialNumberSize, true);
}

bool Controller::SetSerialNumber(const QByteArray& serial) {
    return CallOk(MENDORA_SLOT(SetSerialNumber), serial.constData());
}

int Controller::GetErrorCode() {
    return CallValue(MENDORA_SLOT(GetErrorCode));
}
// The library writes straight into the caller's variables. If no call could be made they keep
// their values; after a failed call they hold whatever it left there.
bool Controller::GetPosition(int& feed, int& scan) {
    return CallOk(MENDORA_SLOT(GetPosition), &feed, &scan);
}
bool Controller::EnterUpdateMode(int value1, int value2) {
    return CallOk(MENDORA_SLOT(EnterUpdateMode), value1, value2);
}
// The library's notes call this result unused, as for WakeUp or SetMotionMode, but a zero low byte
// is still recorded and returned as false. A caller that ignores the answer may therefore leave a
// cause in LastFailure.
bool Controller::ResetPrinter() {
    return CallOk(MENDORA_SLOT(ResetPrinter));
}
bool Controller::SetMachineClock(int seconds) {
    return CallOk(MENDORA_SLOT(SetMachineClock), seconds);
}
// The clock is signed seconds from the start of 2000, so -1 is also a possible time, one second
// before it, and does not prove a failure by itself.
int Controller::GetMachineClock() {
    return CallValue(MENDORA_SLOT(GetMachineClock));
}
bool Controller::WakeUp() {
    return CallOk(MENDORA_SLOT(WakeUp));
}

// The switches use bits 0 and 1, so -1 cannot be a setting and is recorded as a failure. A value
// of 2 means switch 1 on and switch 2 off.
int Controller::GetDipSwitches() {
    ControllerApi* api = nullptr;
    auto f = Lookup(MENDORA_SLOT(GetDipSwitches), api);
    if (!f) return -1;
    const int value = Invoke(f, api);
    if (value == -1) Fail(QStringLiteral("GetDipSwitches returned -1"));
    return value;
}

int Controller::GetSystemMode() {
    return CallValue(MENDORA_SLOT(GetSystemMode));
}
bool Controller::SetSystemMode(int mode) {
    return CallOk(MENDORA_SLOT(SetSystemMode), mode);
}
bool Controller::SetHeaterMode(int mode) {
    return CallOk(MENDORA_SLOT(SetHeaterMode), mode);
}
// In tenths of a degree, unlike GetHeadTemperature, which is in whole degrees: 450 here and 45
// there are the same temperature.
int Controller::GetPrintHeaterTemperature() {
    return CallValue(MENDORA_SLOT(GetPrintHeaterTemperature));
}
int Controller::GetHeadTemperature() {
    return CallValue(MENDORA_SLOT(GetHeadTemperature));
}

// ---- reports

bool Controller::GetEventCount(quint32& newest) {
    // Starts from the caller's number, so it survives when the library writes nothing.
    unsigned int value = newest;
    const bool ok = CallOk(MENDORA_SLOT(GetEventCount), &value);
    newest = value;
    return ok;
}

// The range excludes `end`: first 5 and end 8 ask for events 5, 6 and 7. To include the newest
// event, pass its number plus one.
int Controller::GetEventHistory(std::span<char> buffer, quint32 first, quint32 end) {
    return CallCount(MENDORA_SLOT(GetEventHistory), buffer, (unsigned int)first, (unsigned int)end);
}
int Controller::GetSysStatus(std::span<char> b) {
    return CallCount(MENDORA_SLOT(GetSysStatus), b);
}
int Controller::GetSvStatus(std::span<char> b) {
    return CallCount(MENDORA_SLOT(GetSvStatus), b);
}
int Controller::GetRtStatus(std::span<char> b) {
    return CallCount(MENDORA_SLOT(GetRtStatus), b);
}
int Controller::GetUserSet(std::span<char> b) {
    return CallCount(MENDORA_SLOT(GetUserSet), b);
}
int Controller::GetSysSet(std::span<char> b) {
    return CallCount(MENDORA_SLOT(GetSysSet), b);
}

// ---- parameters

int Controller::GetSystemParameters(std::span<char> buffer) {
    return CallCount(MENDORA_SLOT(GetSystemParameters), buffer);
}

bool Controller::PutSystemParameters(std::span<const char> data) {
    // Cut to what an int can say, as in SizeOf. The library's own limit of 131072 bytes is not
    // checked here and is the caller's to keep.
    const int size = data.size() > size_t(INT_MAX) ? INT_MAX : int(data.size());
    return CallOk(MENDORA_SLOT(PutSystemParameters),
                  reinterpret_cast<const unsigned char*>(data.data()), size);
}

// The four clear steps sit in slots 47, 50, 49 and 52, so slot order is not step order; go by the
// step names. Nothing here checks that the earlier step succeeded.
bool Controller::ClearParametersStep1() {
    return CallOk(MENDORA_SLOT(ClearParametersStep1));
}
bool Controller::ClearParametersStep2() {
    return CallOk(MENDORA_SLOT(ClearParametersStep2));
}
bool Controller::ClearParametersStep3() {
    return CallOk(MENDORA_SLOT(ClearParametersStep3));
}
bool Controller::ClearParametersStep4() {
    return CallOk(MENDORA_SLOT(ClearParametersStep4));
}
bool Controller::FormatParametersStep1() {
    return CallOk(MENDORA_SLOT(FormatParametersStep1));
}
bool Controller::FormatParametersStep2() {
    return CallOk(MENDORA_SLOT(FormatParametersStep2));
}

// ---- head

bool Controller::GetFeedCalibration(std::array<int, 2>& calibration) {
    return CallOk(MENDORA_SLOT(GetFeedCalibration), calibration.data());
}
// The second value is to be stored as it was read, so read the pair first, change only element 0
// and pass both back.
bool Controller::SetFeedCalibration(const std::array<int, 2>& calibration) {
    return CallOk(MENDORA_SLOT(SetFeedCalibration), calibration.data());
}

// This operation answers with a success flag, not a count, hence the false. The 25 bytes hold 24
// characters and the closing zero.
TextResult Controller::GetHeadRank() {
    char buffer[kHeadRankSize];
    return ReadText(MENDORA_SLOT(GetHeadRank), buffer, kHeadRankSize, false);
}

bool Controller::SetHeadRank(const QByteArray& rank) {
    return CallOk(MENDORA_SLOT(SetHeadRank), rank.constData());
}
bool Controller::GetBiDirAdjust(int& value) {
    return CallOk(MENDORA_SLOT(GetBiDirAdjust), &value);
}
bool Controller::SetBiDirAdjust(int value) {
    return CallOk(MENDORA_SLOT(SetBiDirAdjust), value);
}
// Opens an adjustment that StepFlushPosition moves (1 left, 0 right) and EndFlushPositionAdjust
// closes, storing with 1 or discarding with 0.
bool Controller::StartFlushPositionAdjust(int& setting) {
    return CallOk(MENDORA_SLOT(StartFlushPositionAdjust), &setting);
}
bool Controller::StepFlushPosition(int direction, int& position) {
    return CallOk(MENDORA_SLOT(StepFlushPosition), direction, &position);
}
bool Controller::EndFlushPositionAdjust(int save) {
    return CallOk(MENDORA_SLOT(EndFlushPositionAdjust), save);
}
// Only starts the motion; the outcome is asked for separately with GetLinearEncoderSetupResult.
// Success there is exactly 1, so the -1 of an impossible call counts as failure too.
bool Controller::StartLinearEncoderSetup() {
    return CallOk(MENDORA_SLOT(StartLinearEncoderSetup));
}
int Controller::GetLinearEncoderSetupResult() {
    return CallValue(MENDORA_SLOT(GetLinearEncoderSetupResult));
}
// As with the parameter clears, slots and steps run differently: steps 1 to 4 are slots 151, 154,
// 153 and 152.
bool Controller::ClearHeadHistoryStep1(int value) {
    return CallOk(MENDORA_SLOT(ClearHeadHistoryStep1), value);
}
bool Controller::ClearHeadHistoryStep2() {
    return CallOk(MENDORA_SLOT(ClearHeadHistoryStep2));
}
bool Controller::ClearHeadHistoryStep3() {
    return CallOk(MENDORA_SLOT(ClearHeadHistoryStep3));
}
bool Controller::ClearHeadHistoryStep4() {
    return CallOk(MENDORA_SLOT(ClearHeadHistoryStep4));
}
bool Controller::ClearHeadRecordA(int head) {
    return CallOk(MENDORA_SLOT(ClearHeadRecordA), head);
}
bool Controller::ClearHeadRecordB(int head) {
    return CallOk(MENDORA_SLOT(ClearHeadRecordB), head);
}

// ---- cutting

bool Controller::GetToolPressure(int& low, int& high) {
    return CallOk(MENDORA_SLOT(GetToolPressure), &low, &high);
}
bool Controller::SetToolPressure(int low, int high) {
    return CallOk(MENDORA_SLOT(SetToolPressure), low, high);
}
bool Controller::StartToolPressureTestLow() {
    return CallOk(MENDORA_SLOT(StartToolPressureTestLow));
}
bool Controller::StartToolPressureTestHigh() {
    return CallOk(MENDORA_SLOT(StartToolPressureTestHigh));
}
bool Controller::ToolDown(int pressure) {
    return CallOk(MENDORA_SLOT(ToolDown), pressure);
}
bool Controller::ToolUp() {
    return CallOk(MENDORA_SLOT(ToolUp));
}

bool Controller::GetCropCutAdjust(FeedScan& adjust) {
    // The library wants feed first, then scan, in 1/1000 mm: {250, -100} is 0.25 mm and -0.1 mm.
    // Starting from the caller's values keeps any the library does not write; the pair is copied
    // back even on failure.
    int pair[2] = {adjust.feed, adjust.scan};
    const bool ok = CallOk(MENDORA_SLOT(GetCropCutAdjust), pair);
    adjust = {pair[0], pair[1]};
    return ok;
}
bool Controller::SetCropCutAdjust(const FeedScan& adjust) {
    const int pair[2] = {adjust.feed, adjust.scan};
    return CallOk(MENDORA_SLOT(SetCropCutAdjust), pair);
}
bool Controller::GetPrintCutAdjust(FeedScan& adjust) {
    int pair[2] = {adjust.feed, adjust.scan};
    const bool ok = CallOk(MENDORA_SLOT(GetPrintCutAdjust), pair);
    adjust = {pair[0], pair[1]};
    return ok;
}
bool Controller::SetPrintCutAdjust(const FeedScan& adjust) {
    const int pair[2] = {adjust.feed, adjust.scan};
    return CallOk(MENDORA_SLOT(SetPrintCutAdjust), pair);
}

// ---- ink

int Controller::GetInkMode() {
    ControllerApi* api = nullptr;
    auto f = Lookup(MENDORA_SLOT(GetInkMode), api);
    if (!f) return -1;
    const int value = Invoke(f, api);
    // Only -1 is a failed read; 0 is a valid answer meaning that no mode is set.
    if (value == -1) Fail(QStringLiteral("GetInkMode returned -1"));
    return value;
}
bool Controller::SetInkMode(int mode) {
    return CallOk(MENDORA_SLOT(SetInkMode), mode);
}
// PrepareDrainInkCountClear has to be called before this; the order is not enforced here.
bool Controller::ClearDrainInkCount() {
    return CallOk(MENDORA_SLOT(ClearDrainInkCount));
}
bool Controller::MoveWiper(int position) {
    return CallOk(MENDORA_SLOT(MoveWiper), position);
}
// `slots` is a bit mask, one bit per slot: 31 is binary 11111, all five.
bool Controller::StartHeadWash(int slots) {
    return CallOk(MENDORA_SLOT(StartHeadWash), slots);
}
bool Controller::StartInkFill() {
    return CallOk(MENDORA_SLOT(StartInkFill));
}
int Controller::GetHeadStatus(int head) {
    return CallValue(MENDORA_SLOT(GetHeadStatus), head);
}
bool Controller::CheckDrainSpace() {
    return CallFlag(MENDORA_SLOT(CheckDrainSpace));
}
bool Controller::StartPumpUp(int phase) {
    return CallOk(MENDORA_SLOT(StartPumpUp), phase);
}
// False means the phase has ended but also that the call could not be made; a wait loop can tell
// them apart by clearing LastFailure before asking.
bool Controller::IsPumpUpRunning() {
    return CallFlag(MENDORA_SLOT(IsPumpUpRunning));
}
bool Controller::PrepareDrainInkCountClear() {
    return CallOk(MENDORA_SLOT(PrepareDrainInkCountClear));
}
bool Controller::StartWiperCheck() {
    return CallOk(MENDORA_SLOT(StartWiperCheck));
}
bool Controller::GetWiperCheckResult() {
    return CallFlag(MENDORA_SLOT(GetWiperCheckResult));
}
// The pump numbers combine as bits: 1 is the cap pump, 16 the circulation pump, and 17 (1 + 16)
// drives both.
bool Controller::DrivePump(int pump, int amount, int speed, int direction) {
    return CallOk(MENDORA_SLOT(DrivePump), pump, amount, speed, direction);
}
bool Controller::SetInkStatus(int status) {
    return CallOk(MENDORA_SLOT(SetInkStatus), status);
}
bool Controller::IsWiperBusy() {
    return CallFlag(MENDORA_SLOT(IsWiperBusy));
}
bool Controller::IsCapPumpRunning() {
    return CallFlag(MENDORA_SLOT(IsCapPumpRunning));
}
bool Controller::IsCirculationPumpRunning() {
    return CallFlag(MENDORA_SLOT(IsCirculationPumpRunning));
}
bool Controller::ClearCapPumpHistory(int value) {
    return CallOk(MENDORA_SLOT(ClearCapPumpHistory), value);
}
bool Controller::ClearCirculationPumpHistory(int value) {
    return CallOk(MENDORA_SLOT(ClearCirculationPumpHistory), value);
}

// ---- motion

bool Controller::MoveCarriage(const FeedScan& position, int speed) {
    // The library takes feed and scan as an array in this order. The local array lasts long enough
    // because the call has run before this method returns.
    const int pair[2] = {position.feed, position.scan};
    return CallOk(MENDORA_SLOT(MoveCarriage), pair, speed);
}

bool Controller::GetSensorState(SensorBytes& sensors) {
    // Read into a local copy so a failed call cannot leave the caller with half-written sensors.
    // Bytes 0x21 and 0x01 form the word 0x0121: carriage lock, front cover closed and drain
    // cartridge inserted.
    SensorBytes buffer{};
    if (!CallOk(MENDORA_SLOT(GetSensorState), buffer.data(), int(buffer.size()))) return false;
    sensors = buffer;
    return true;
}

bool Controller::StopBuzzer(int mode) {
    return CallOk(MENDORA_SLOT(StopBuzzer), mode);
}
bool Controller::SetAging(int axes) {
    return CallOk(MENDORA_SLOT(SetAging), axes);
}
bool Controller::SetVacuumFan(int power) {
    return CallOk(MENDORA_SLOT(SetVacuumFan), power);
}
bool Controller::SetServoMode(int axis, int mode) {
    return CallOk(MENDORA_SLOT(SetServoMode), axis, mode);
}
// Brackets carriage moves: 1 before MoveCarriage calls, 0 after them.
bool Controller::SetMotionMode(int mode) {
    return CallOk(MENDORA_SLOT(SetMotionMode), mode);
}
bool Controller::StartBuzzer(int mode, int duration) {
    return CallOk(MENDORA_SLOT(StartBuzzer), mode, duration);
}
bool Controller::StartScanCurrentCheck() {
    return CallOk(MENDORA_SLOT(StartScanCurrentCheck));
}
// Returns bytes, not records: each record takes 4 bytes, so 400 means 100 records. The values are
// big-endian and signed: 00 64 FF 38 is command 100, current -200.
int Controller::GetScanCurrentData(std::span<char> buffer) {
    return CallCount(MENDORA_SLOT(GetScanCurrentData), buffer);
}
bool Controller::ClearFeedMotorHours() {
    return CallOk(MENDORA_SLOT(ClearFeedMotorHours));
}
bool Controller::ClearScanMotorHours() {
    return CallOk(MENDORA_SLOT(ClearScanMotorHours));
}

#undef MENDORA_SLOT

// ---- cartridge state

template <typename F>
F CartridgeView::Lookup(const char* name, F CartridgeStatusTable::*slot) {
    // The owner is checked before the status is touched, because the library owns the status and
    // it is no longer valid once the controller is released. A view without an owner has nowhere
    // to record a cause and just fails.
    if (!owner_ || !owner_->api_.load()) {
        if (owner_) owner_->Fail(QStringLiteral("%1: no controller object").arg(name));
        return nullptr;
    }
    if (!status_ || !status_->table || !(status_->table->*slot)) {
        owner_->Fail(QStringLiteral("%1: no cartridge state or no such operation").arg(name));
        return nullptr;
    }
    return status_->table->*slot;
}

int CartridgeView::GetFillState() {
    auto f = Lookup("CartridgeStatus::GetFillState", &CartridgeStatusTable::GetFillState);
    // Cartridge operations take the status object as their first argument, not the controller
    // object.
    return f ? Invoke(f, status_) : -1;
}

// Generates one query per name, with the name in the message and the table member from the same
// word. Like CallFlag it tests the low byte and does not record a no.
#define MENDORA_CARTRIDGE_QUERY(name)                                            \
    bool CartridgeView::name(int slot) {                                         \
        auto f = Lookup("CartridgeStatus::" #name, &CartridgeStatusTable::name); \
        return f && (Invoke(f, status_, slot) & 0xFF) != 0;                      \
    }
// Slots count from 0 here and from 1 on the printer, so the printer's slot 3 is passed as 2.
MENDORA_CARTRIDGE_QUERY(IsInserted)
MENDORA_CARTRIDGE_QUERY(IsEmpty)
MENDORA_CARTRIDGE_QUERY(IsChipDetected)
#undef MENDORA_CARTRIDGE_QUERY

}  // namespace mendora
