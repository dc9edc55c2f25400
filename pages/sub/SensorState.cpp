#include "pages/sub/SensorState.h"

#include "pages/frame/SupplyLevels.h"
#include "printer/CallGate.h"
#include "printer/Controller.h"
#include "res/ControlIds.h"
#include "session/Session.h"

namespace mendora {

const std::array<SensorRow, kSensorRowCount> kSensorRows{{
    {ctl::kSensorValueFirst + 0, "Carriage Lock"},
    {ctl::kSensorValueFirst + 1, "Paper Front"},
    {ctl::kSensorValueFirst + 2, "Paper Rear"},
    {ctl::kSensorValueFirst + 3, "Pinch position"},
    {ctl::kSensorValueFirst + 4, "Pinch Down"},
    {ctl::kSensorValueFirst + 5, "Front cover"},
    {ctl::kSensorValueFirst + 6, "Maintenance Cover"},
    {ctl::kSensorValueFirst + 7, "Crop mark position"},
    {ctl::kSensorValueFirst + 8, "Drain Cartridge inserted"},
    {ctl::kSensorValueFirst + 9, "Wiper origin"},
    {ctl::kSensorValueFirst + 10, "Slot1 inserted"},
    {ctl::kSensorValueFirst + 11, "Slot2 inserted"},
    {ctl::kSensorValueFirst + 12, "Slot3 inserted"},
    {ctl::kSensorValueFirst + 13, "Slot4 inserted"},
    {ctl::kSensorValueFirst + 14, "Slot5 inserted"},
    {ctl::kSensorValueFirst + 15, "Slot1 empty"},
    {ctl::kSensorValueFirst + 16, "Slot2 empty"},
    {ctl::kSensorValueFirst + 17, "Slot3 empty"},
    {ctl::kSensorValueFirst + 18, "Slot4 empty"},
    {ctl::kSensorValueFirst + 19, "Slot5 empty"},
}};

namespace {
// The cover bits say "closed": their rows show "ON" while a cover is open.
constexpr uint16_t kInvertedRows = VX41_SENSOR_FRONT_COVER_CLOSED | VX41_SENSOR_MAINTE_COVER_CLOSED;
// The machine rows follow the sensor word bit by bit, the carriage lock first.
static_assert(VX41_SENSOR_CARRIAGE_LOCK == 1u << 0 && VX41_SENSOR_WIPER_ORIGIN == 1u << 9 &&
              kMachineSensorRows == 10);

QString Text(bool on) {
    return on ? QStringLiteral("ON") : QStringLiteral("-");
}
}  // namespace

std::array<bool, kMachineSensorRows> MachineSensorsOn(uint16_t word) {
    std::array<bool, kMachineSensorRows> on{};
    for (int bit = 0; bit < kMachineSensorRows; ++bit) {
        const bool set = (word >> bit) & 1;
        on[size_t(bit)] = (kInvertedRows >> bit) & 1 ? !set : set;
    }
    return on;
}

struct SensorState::Reads {
    bool offline = true;
    bool sensorsRead = false;
    SensorBytes bytes{};
    std::array<bool, 5> inserted{}, empty{};
    std::array<bool, 5> slotRead{};  ///< the slot's cartridge state could be read
};

void SensorState::Read(Controller& c, Reads& r) {
    if (c.GetStatus() == VX41_STATUS_UNREACHABLE) return;
    r.offline = false;
    r.sensorsRead = c.GetSensorState(r.bytes);
    if (!r.sensorsRead) return;
    // A fresh cartridge object for every query; none reads as "-".
    for (int slot = 0; slot < 5; ++slot) {
        CartridgeView v = c.GetCartridgeStatus();
        r.slotRead[size_t(slot)] = bool(v);
        r.inserted[size_t(slot)] = v && v.IsInserted(slot);
    }
    for (int slot = 0; slot < 5; ++slot) {
        CartridgeView v = c.GetCartridgeStatus();
        r.empty[size_t(slot)] = v && v.IsEmpty(slot);
    }
}

SensorState::Tick SensorState::Apply(const Reads& r) {
    if (r.offline) return Tick::Offline;
    if (!r.sensorsRead) {
        session_.log().LogMessage(OperationLog::Both, MsgId::Failed);
        return Tick::ReadFailed;
    }
    const uint16_t word = uint16_t(r.bytes[0] | r.bytes[1] << 8);
    const auto on = MachineSensorsOn(word);
    for (int row = 0; row < kMachineSensorRows; ++row) texts_[size_t(row)] = Text(on[size_t(row)]);
    // What is read of the slots also goes to the status column's gauges.
    for (size_t slot = 0; slot < 5; ++slot) {
        texts_[kMachineSensorRows + slot] = Text(r.inserted[slot]);
        texts_[kMachineSensorRows + 5 + slot] = Text(r.empty[slot]);
        if (r.slotRead[slot]) TakeSlotState(int(slot), r.inserted[slot], CurrentSupplies(session_));
    }
    return Tick::Shown;
}

SensorState::Tick SensorState::OnTimer() {
    Reads r;
    if (Controller* c = session_.controller().Get()) Read(*c, r);
    return Apply(r);
}

void SensorState::StartTick(std::function<void(Tick)> done) {
    if (inFlight_) return;
    std::shared_ptr<Controller> c = session_.controller().Shared();
    if (!c) {
        done(Apply(Reads{}));
        return;
    }
    auto reads = std::make_shared<Reads>();
    inFlight_ = true;
    std::weak_ptr<int> alive = alive_;
    CallGate::Post([c, reads] { Read(*c, *reads); },
                   [this, alive, reads, done = std::move(done)] {
                       if (alive.expired()) return;
                       inFlight_ = false;
                       done(Apply(*reads));
                   });
}

}  // namespace mendora
