#pragma once
// What changed between two saved reports of one printer: the fields whose texts differ, with
// the difference of every counter (ink used per slot, drained ink, motor hours, print area and
// counts, ...), and the events the later report holds that the earlier one does not. The
// report's own time and the printer clock always move on and are not changes.

#include <QByteArray>

#include <string>
#include <string_view>
#include <vector>

#include "report/SavedReport.h"

namespace mendora {

struct FieldChange {
    std::string field;  ///< the element name (ShotCountClear_time once for all heads)
    QByteArray before, after;
    QByteArray change;  ///< a counter's difference ("+15", "-0.005", "+0y0d1h0m0s"), else empty
};

struct ReportDiff {
    std::vector<FieldChange> changes;           ///< in the XML form's order
    std::vector<report::EventEntry> newEvents;  ///< oldest first
    bool Empty() const { return changes.empty() && newEvents.empty(); }
};

ReportDiff DiffReports(const SavedReport& before, const SavedReport& after);

/// True for the fields that count what the printer did (its wear and use).
bool IsCounterField(std::string_view name);
/// after - before of a counter's two texts, signed; empty when either is no number (or
/// duration) or their decimals differ.
QByteArray CounterDifference(const QByteArray& before, const QByteArray& after);

}  // namespace mendora
