#include "pages/SensorState.h"

#include "printer/Controller.h"
#include "session/Session.h"

namespace mendora {

const std::array<SensorRow, kSensorRowCount> kSensorRows{{
    {1169, "Carriage Lock"},
    {1170, "Paper Front"},
    {1171, "Paper Rear"},
    {1172, "Pinch position"},
    {1173, "Pinch Down"},
    {1174, "Front cover"},
    {1175, "Maintenance Cover"},
    {1176, "Crop mark position"},
    {1177, "Drain Cartridge inserted"},
    {1178, "Wiper origin"},
    {1179, "Slot1 inserted"},
    {1180, "Slot2 inserted"},
    {1181, "Slot3 inserted"},
    {1182, "Slot4 inserted"},
    {1183, "Slot5 inserted"},
    {1184, "Slot1 empty"},
    {1185, "Slot2 empty"},
    {1186, "Slot3 empty"},
    {1187, "Slot4 empty"},
    {1188, "Slot5 empty"},
}};

namespace {
// The cover bits say "closed": their rows show "ON" while a cover is open.
constexpr uint16_t kInvertedRows = 1u << 5 | 1u << 6;

QString Text(bool on) { return on ? QStringLiteral("ON") : QStringLiteral("-"); }
}  // namespace

std::array<bool, kMachineSensorRows> MachineSensorsOn(uint16_t word) {
    std::array<bool, kMachineSensorRows> on{};
    for (int bit = 0; bit < kMachineSensorRows; ++bit) {
        const bool set = (word >> bit) & 1;
        // Word 0x0021 has bits 0 and 5 set: row 0 is on, row 5 is off because its bit is inverted,
        // and row 6 is on because its inverted bit is clear.
        on[size_t(bit)] = (kInvertedRows >> bit) & 1 ? !set : set;
    }
    return on;
}

SensorState::Tick SensorState::OnTimer() {
    Controller* c = session_.controller().Get();
    if (!c || c->GetStatus() == -1) return Tick::Offline;
    SensorBytes bytes{};
    if (!c->GetSensorState(bytes)) {
        session_.log().LogMessage(OperationLog::Both, 2002);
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
