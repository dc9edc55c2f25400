/*
 * Merges readings from several sources into the one supply record the session holds.
 * CurrentSupplies returns that record by reference, emptied first if the printer's serial has
 * changed, and the two Take functions write into the record they are given: a report rewrites all
 * the slots, a look at the printer just one. The drain state is not stored here but worked out
 * from its arguments alone.
 */
#include "pages/frame/SupplyLevels.h"

#include "report/SystemReport.h"
#include "session/Session.h"

#include <string>

namespace mendora {

namespace {
constexpr int kErrorNoDrainTank = 175;
constexpr int kErrorDrainFull = 176;

// Report fields number the slots from 1: "CartridgeCapacity", slot 3 and "_cc" give
// "CartridgeCapacity3_cc".
QByteArray SlotField(const SystemReport& report, const char* name, const char* unit, int slot) {
    const std::string field = name + std::to_string(slot) + unit;
    return report.Field(field);
}
}  // namespace

SupplyLevels& CurrentSupplies(Session& session) {
    SupplyLevels& levels = session.supplies();
    if (levels.serial != session.Serial()) {
        levels = SupplyLevels{};
        levels.serial = session.Serial();
    }
    return levels;
}

void TakeCartridgeRecords(const SystemReport& report, const QDateTime& fetched,
                          SupplyLevels& levels) {
    for (int slot = 1; slot <= kCartridgeSlots; ++slot) {
        CartridgeSupply& c = levels.cartridges[size_t(slot - 1)];
        // toInt gives 0 for an empty or non-numeric field, so such a slot ends up Missing, with no
        // ink name.
        c.capacityCc = SlotField(report, "CartridgeCapacity", "_cc", slot).toInt();
        // "12.345" cc: the text of a value in 0.001 cc.
        c.usedMilliCc =
            SlotField(report, "CartridgeConsumption", "_cc", slot).replace('.', "").toLongLong();
        c.ink = c.capacityCc > 0
                    ? QString::fromLatin1(SlotField(report, "CartridgeInkType", "", slot))
                    : QString();
        c.presence = c.capacityCc > 0 ? CartridgeSupply::Presence::Inserted
                                      : CartridgeSupply::Presence::Missing;
    }
    bool ok = false;
    const int drained = report.Field("DrainLiquid_cc").toInt(&ok);
    // -1 keeps an unreadable field apart from a real reading of 0.
    levels.drainLiquidCc = ok ? drained : -1;
    levels.reportTime = fetched;
}

void TakeSlotState(int slot, bool inserted, SupplyLevels& levels) {
    // Slots count from 0 here, unlike the report's; a number out of range changes nothing.
    if (slot < 0 || slot >= kCartridgeSlots) return;
    CartridgeSupply& c = levels.cartridges[size_t(slot)];
    if (inserted) {
        c.presence = CartridgeSupply::Presence::Inserted;
        return;
    }
    c = CartridgeSupply{};
    // Set after the reset, which would otherwise overwrite it.
    c.presence = CartridgeSupply::Presence::Missing;
}

DrainState DrainStateOf(bool sensorsRead, bool drainSensorOn, int errorCode) {
    // The error codes come before the sensor checks: 176 gives Full even with the drain sensor on
    // or the sensors unread.
    if (errorCode == kErrorDrainFull) return DrainState::Full;
    if (errorCode == kErrorNoDrainTank) return DrainState::Missing;
    if (!sensorsRead) return DrainState::Unknown;
    return drainSensorOn ? DrainState::Inserted : DrainState::Missing;
}

}  // namespace mendora
