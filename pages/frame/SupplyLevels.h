#pragma once
// The ink cartridges' levels and the drain tank's state as the status column shows them,
// made from reads the tool makes anyway (the system report, the ink procedures' looks, the
// status monitor's sensors and error code).

#include "session/Supplies.h"

namespace mendora {

class Session;
class SystemReport;

/// The levels of the printer now connected: those that name another printer are dropped
/// first, so one printer's cartridges are never shown for another.
SupplyLevels& CurrentSupplies(Session& session);

/// Takes the five cartridge records of a fetched report: ink, capacity, consumption, and a
/// slot without capacity (the printer zeroes the record of an empty slot) as missing.
void TakeCartridgeRecords(const SystemReport& report, const QDateTime& fetched,
                          SupplyLevels& levels);

/// One slot's state as a look at the printer saw it: a pulled cartridge takes its level with
/// it (the next one in the slot is another cartridge), an inserted one keeps the level the
/// last report gave its slot.
void TakeSlotState(int slot, bool inserted, SupplyLevels& levels);

enum class DrainState { Unknown, Inserted, Missing, Full };

/// The drain tank from one tick's reads: the printer's "Drain Full" and "no Drain Tank"
/// errors first, then the drain cartridge sensor; Unknown when the sensors were not read.
DrainState DrainStateOf(bool sensorsRead, bool drainSensorOn, int errorCode);

/// Share left below which a cartridge counts as low.
inline constexpr double kLowInk = 0.1;

}  // namespace mendora
