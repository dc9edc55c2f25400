#pragma once
// What the tool last learnt about the ink cartridges and the drain tank, for the level
// indicators beside the status word. Nothing here costs a controller call of its own: the
// system report brings the cartridge records, the ink procedures' looks bring which slots
// hold a cartridge, and the drain tank comes from the status monitor's sensor read.

#include <QDateTime>
#include <QString>
#include <array>

namespace mendora {

inline constexpr int kCartridgeSlots = 5;

struct CartridgeSupply {
    enum class Presence { Unknown, Inserted, Missing };
    Presence presence = Presence::Unknown;
    QString ink;             ///< the report's ink name ("KVX-K"); empty before a report
    int capacityCc = 0;      ///< 0 when not known
    qint64 usedMilliCc = 0;  ///< the report's consumption, in 0.001 cc
    /// Share of the capacity left, 0 to 1; -1 when the capacity is not known.
    double Remaining() const {
        if (capacityCc <= 0) return -1;
        const double left = 1.0 - double(usedMilliCc) / (1000.0 * capacityCc);
        return left < 0 ? 0 : left > 1 ? 1 : left;
    }
};

struct SupplyLevels {
    std::array<CartridgeSupply, kCartridgeSlots> cartridges;  ///< slot 1 first
    int drainLiquidCc = -1;  ///< the report's drained liquid; -1 before a report
    QDateTime reportTime;    ///< when the levels were fetched; invalid before a report
    QString serial;          ///< the printer they belong to (another printer's are not shown)
};

}  // namespace mendora
