/*
 * Compares two saved reports field by field as byte texts and collects the events that only the
 * later one holds. DiffReports walks the compared names and, for a counter whose texts differ, has
 * CounterDifference work out a signed difference, reading both texts as scaled decimals first and
 * as durations second. The two name lists are built once, on first use, and are reused by later
 * calls.
 */
#include "report/ReportDiff.h"

#include <algorithm>
#include <optional>
#include <set>

#include "report/ReportLayout.h"
#include "report/ReportText.h"

namespace mendora {

namespace {

// A decimal text as an integer of its last decimals: "12.345" is 12345 with 3.
struct Scaled {
    qint64 value = 0;
    int decimals = 0;
};

// Removes the sign and the first point, then reads the rest as one integer: "-0.005" leaves "0005"
// and gives -5 with 3 decimals. A second point or any other character fails the digit check.
std::optional<Scaled> ParseScaled(const QByteArray& t) {
    const qsizetype start = t.startsWith('-') ? 1 : 0;
    const qsizetype point = t.indexOf('.');
    QByteArray digits = t.mid(start);
    Scaled s;
    if (point >= 0) {
        s.decimals = int(t.size() - point - 1);
        digits.remove(point - start, 1);
    }
    // With at most 17 digits, neither the value nor the difference of two such values can overflow
    // 64 bits.
    if (digits.isEmpty() || digits.size() > 17) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    s.value = digits.toLongLong();
    if (start) s.value = -s.value;
    return s;
}

// "%dy%dd%dh%dm%ds" in seconds (a year is 365 days).
std::optional<qint64> ParseDuration(const QByteArray& t) {
    // The order matters: each unit is searched for behind the one before it, so all five must be
    // present in this sequence.
    static const std::pair<char, qint64> units[] = {
        {'y', 31536000}, {'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}};
    qint64 total = 0;
    qsizetype at = 0;
    for (const auto& [unit, seconds] : units) {
        const qsizetype end = t.indexOf(unit, at);
        bool ok = false;
        // A missing unit or an empty number leaves ok false, which refuses the whole text.
        // "0y0d1h0m0s" adds up to 3600.
        const qint64 n = end < 0 ? 0 : t.mid(at, end - at).toLongLong(&ok);
        if (!ok || n < 0) return std::nullopt;
        total += n * seconds;
        at = end + 1;
    }
    // Nothing may follow the seconds.
    if (at != t.size()) return std::nullopt;
    return total;
}

// Expects a magnitude without a sign. A zero difference gets "+", as for "07" against "7".
QByteArray Signed(qint64 d, const QByteArray& magnitude) {
    return (d < 0 ? "-" : "+") + magnitude;
}

// Expects a value that is not negative, so callers pass the magnitude. Each unit is taken from the
// remainder of the next larger one: 90061 gives "0y1d1h1m1s".
QByteArray DurationText(qint64 s) {
    QByteArray out;
    report::AppendNumber(out, s / 31536000);
    out += 'y';
    report::AppendNumber(out, s % 31536000 / 86400);
    out += 'd';
    report::AppendNumber(out, s % 86400 / 3600);
    out += 'h';
    report::AppendNumber(out, s % 3600 / 60);
    out += 'm';
    report::AppendNumber(out, s % 60);
    out += 's';
    return out;
}

// The fields a diff compares, in the XML form's order: the report's own time and the printer
// clock left out, the eight per-head clear counts as one.
const std::vector<std::string>& ComparedFields() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const std::string& name : SavedReportFieldNames()) {
            if (name == "Current_date" || name == "MachineDate") continue;
            const bool clear = name.starts_with("ShotCount") && name.ends_with("Clear_time");
            if (clear && name != "ShotCount1Clear_time") continue;
            // The first head's entry keeps its place in the order but takes the joint name, under
            // which DiffReports then looks the field up and IsCounterField knows it.
            out.push_back(clear ? std::string("ShotCountClear_time") : name);
        }
        return out;
    }();
    return names;
}

}  // namespace

bool IsCounterField(std::string_view name) {
    static const std::vector<std::string> counters = [] {
        // Whole groups count use and wear, but for the settings and records among them.
        static const char* const groups[] = {
            "Motor_group", "Head_group",  "Maintenance_group", "Wiper_group",  "Print_group",
            "Ink_group",   "Error_group", "System_group",      "Heater_group", "Cutting_group"};
        // The joint clear count is added by hand, because ComparedFields passes that name and not
        // the per-head ones.
        std::vector<std::string> out{"ShotCountClear_time", "DrainLiquid_cc"};
        for (const report::XmlGroupLayout& g : report::SystemReportXmlLayout()) {
            if (std::find(std::begin(groups), std::end(groups), g.name) != std::end(groups))
                for (const std::string& e : g.elements)
                    if (!e.starts_with("ServiceCallHistory") && !e.ends_with("Temperature_c"))
                        out.push_back(e);
            if (g.name == "Cartridge_group")
                for (const std::string& e : g.elements)
                    if (e.starts_with("CartridgeConsumption") ||
                        e.starts_with("CartridgeUsingTime") || e.starts_with("CartridgeInsert"))
                        out.push_back(e);
        }
        // The binary search below relies on this order.
        std::sort(out.begin(), out.end());
        return out;
    }();
    return std::binary_search(counters.begin(), counters.end(), name);
}

QByteArray CounterDifference(const QByteArray& before, const QByteArray& after) {
    if (const auto a = ParseScaled(before), b = ParseScaled(after);
        a && b && a->decimals == b->decimals) {
        // Whole units are subtracted, which is exact: "12.345" to "12.340" is 12340 - 12345 = -5,
        // shown as "-0.005". Texts with different decimals never get here, since their units
        // differ.
        const qint64 d = b->value - a->value;
        const QByteArray magnitude = QByteArray::number(d < 0 ? -d : d);
        return Signed(
            d, b->decimals > 0 ? report::InsertDecimalPoint(magnitude, b->decimals) : magnitude);
    }
    if (const auto a = ParseDuration(before), b = ParseDuration(after); a && b) {
        const qint64 d = *b - *a;
        return Signed(d, DurationText(d < 0 ? -d : d));
    }
    return {};
}

ReportDiff DiffReports(const SavedReport& before, const SavedReport& after) {
    ReportDiff diff;
    for (const std::string& name : ComparedFields()) {
        const QByteArray a = before.Field(name), b = after.Field(name);
        // Texts are compared, not values, so "1.0" and "1.00" count as a change, though one
        // without a difference.
        if (a == b) continue;
        diff.changes.push_back(
            {name, a, b, IsCounterField(name) ? CounterDifference(a, b) : QByteArray()});
    }
    // An event is held when the earlier report has one of the same number and time (a
    // printer whose history was cleared numbers its events anew).
    std::set<std::pair<quint32, QByteArray>> held;
    for (const report::EventEntry& e : before.events) held.emplace(e.number, e.stamp);
    // The new events keep the order they have in the later report.
    for (const report::EventEntry& e : after.events)
        if (!held.contains({e.number, e.stamp})) diff.newEvents.push_back(e);
    return diff;
}

}  // namespace mendora
