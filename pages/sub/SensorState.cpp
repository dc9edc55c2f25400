#include "pages/sub/SensorState.h"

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

SensorState::Tick SensorState::OnTimer() {
    Controller* c = session_.controller().Get();
    if (!c || c->GetStatus() == VX41_STATUS_UNREACHABLE) return Tick::Offline;
    SensorBytes bytes{};
    if (!c->GetSensorState(bytes)) {
        session_.log().LogMessage(OperationLog::Both, MsgId::Failed);
        return Tick::ReadFailed;
    }
    const uint16_t word = uint16_t(bytes[0] | bytes[1] << 8);
    const auto on = MachineSensorsOn(word);
    for (int row = 0; row < kMachineSensorRows; ++row) texts_[size_t(row)] = Text(on[size_t(row)]);
    // A fresh cartridge object for every query; none reads as "-".
    for (int slot = 0; slot < 5; ++slot) {
        CartridgeView v = c->GetCartridgeStatus();
        texts_[size_t(kMachineSensorRows + slot)] = Text(v && v.IsInserted(slot));
    }
    for (int slot = 0; slot < 5; ++slot) {
        CartridgeView v = c->GetCartridgeStatus();
        texts_[size_t(kMachineSensorRows + 5 + slot)] = Text(v && v.IsEmpty(slot));
    }
    return Tick::Shown;
}

}  // namespace mendora
