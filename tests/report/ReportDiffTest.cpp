/*
 * Builds pairs of SavedReport objects from a report fixture and raw event bytes, then checks what
 * DiffReports finds between them. Saved renders the fixture's current blocks and the events as
 * text and reads that back, so both sides pass through the real writer and reader. The fixture is
 * changed in place, so the earlier report must be taken before Put and Bytes alter the blocks.
 * CounterDifference is checked apart from this, on bare strings.
 */
#include <gtest/gtest.h>

#include "EventBytes.h"
#include "ReportFixture.h"
#include "report/MachineEventLog.h"
#include "report/ReportDiff.h"
#include "report/SavedReport.h"

namespace mendora {
namespace {

using B = ReportBlock;

// The fixture's report with `events`, saved as text at `now` and read back.
SavedReport Saved(test::ReportFixture& fixture, const QByteArray& events, const QDateTime& now) {
    const report::ByteView view{reinterpret_cast<const unsigned char*>(events.constData()),
                                events.size()};
    const QByteArray text = fixture.report.SystemReportText(now) +
                            report::MachineEventText(view, UINT32_MAX, report::EventMessages());
    ReportReading r = ReadReport(ReportFileContent(ReportFileType::Text, text, {}));
    EXPECT_TRUE(r.report) << r.error.toStdString();
    // The check above is an EXPECT because an ASSERT returns without a value, which this function
    // may not do. After a failed read the test goes on with an empty report.
    return r.report ? *r.report : SavedReport();
}

// The change keeps the decimals of its inputs, so 1.500 to 1.250 gives -0.250. In durations a year
// counts 365 days: from 5 s to 1 y leaves 364d23h59m55s. An empty result means that no difference
// can be given.
TEST(CounterDifference, IsSignedInTheCounterOwnUnits) {
    const struct {
        const char *before, *after, *change;
    } rows[] = {
        {"120", "135", "+15"},
        {"135", "120", "-15"},
        {"12.345", "13.000", "+0.655"},
        {"-0.005", "0.010", "+0.015"},
        {"1.500", "1.250", "-0.250"},
        {"0y30d4h0m1s", "0y30d5h0m1s", "+0y0d1h0m0s"},
        {"0y0d0h0m5s", "1y0d0h0m0s", "+0y364d23h59m55s"},
        {"7", "7.5", ""},        // decimals differ: no difference claimed
        {"KVX-K", "PIG-K", ""},  // no number
        {"", "3", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CounterDifference(row.before, row.after), row.change)
            << row.before << " -> " << row.after;
}

TEST(ReportDiff, OfAReportWithItselfListsNothing) {
    test::ReportFixture fixture;
    const QDateTime now(QDate(2027, 1, 4), QTime(10, 0));
    const SavedReport a = Saved(fixture, test::EventRecord(1, 10, 6), now);
    EXPECT_TRUE(DiffReports(a, a).Empty());
}

TEST(ReportDiff, ListsChangedFieldsCounterDifferencesAndNewEvents) {
    test::ReportFixture fixture;
    const QByteArray history = test::EventRecord(1, 10, 6) + test::EventRecord(2, 20, 7);
    const SavedReport before = Saved(fixture, history, QDateTime(QDate(2027, 1, 4), QTime(10, 0)));

    // A visit: one page printed, 15 cc used by slot 1, an ink fill, a new head rank; the
    // printer clock and the report's own time move on.
    const quint32 pages = fixture.expected["TotalPrinting_page"].toUInt();
    fixture.Put(B::SV_STATUS, 193, 4, pages + 1);
    const quint32 ink = fixture.expected["InkConsumptionByPrint1_cc"].toUInt();
    fixture.Put(B::SV_STATUS, 254, 4, ink + 15);
    fixture.Put(B::SV_STATUS, 246, 2, fixture.expected["FillInk_time"].toUInt() + 1);
    fixture.Put(B::SV_STATUS, 391 + 15, 4, 12345 + 2500);  // cartridge 1: 12.345 -> 14.845 cc
    // Length 9 takes in the literal's closing zero after the 8 characters.
    fixture.Bytes(B::SYS_SET, 47, QByteArray("B7-B7-B7", 9));
    fixture.Put(B::RT_STATUS, 6, 4, 391147200 + 3600);
    // Events 1 and 2 keep the same bytes as before, so 3 and 4 alone are new.
    const QByteArray later = history + test::EventRecord(3, 30, 6) + test::EventRecord(4, 40, 52);
    const SavedReport after = Saved(fixture, later, QDateTime(QDate(2027, 1, 4), QTime(11, 0)));

    const ReportDiff diff = DiffReports(before, after);
    // The map finds a change by its field name but sorts by that name, so `order` keeps the
    // sequence in which DiffReports listed them.
    std::map<std::string, FieldChange> by;
    std::vector<std::string> order;
    for (const FieldChange& c : diff.changes) {
        by[c.field] = c;
        order.push_back(c.field);
    }
    // HeadRank comes first although it was changed after the counters, so the order is not that of
    // the edits. The exact list also proves that the two moved clocks are not reported.
    EXPECT_EQ(order,
              (std::vector<std::string>{"HeadRank", "TotalPrinting_page", "FillInk_time",
                                        "InkConsumptionByPrint1_cc", "CartridgeConsumption1_cc"}));
    EXPECT_EQ(by["TotalPrinting_page"].change, "+1");
    EXPECT_EQ(by["InkConsumptionByPrint1_cc"].change, "+15");
    EXPECT_EQ(by["CartridgeConsumption1_cc"].before, "12.345");
    EXPECT_EQ(by["CartridgeConsumption1_cc"].after, "14.845");
    EXPECT_EQ(by["CartridgeConsumption1_cc"].change, "+2.500");
    EXPECT_EQ(by["HeadRank"].before, "A1-B2-C3");
    EXPECT_EQ(by["HeadRank"].after, "B7-B7-B7");
    EXPECT_TRUE(by["HeadRank"].change.isEmpty());  // a setting, not a counter

    ASSERT_EQ(diff.newEvents.size(), 2u);
    EXPECT_EQ(diff.newEvents[0].number, 3u);
    EXPECT_EQ(diff.newEvents[1].text, "Filling Ink");
}

// Both records have number 1 and id 6 and differ in their stamp alone (10 and 99), so the number
// is not enough to match events. The old event's absence adds nothing to the count.
TEST(ReportDiff, AnEventRenumberedAfterAClearedHistoryIsNew) {
    test::ReportFixture fixture;
    const QDateTime now(QDate(2027, 1, 4), QTime(10, 0));
    const SavedReport before = Saved(fixture, test::EventRecord(1, 10, 6), now);
    const SavedReport after = Saved(fixture, test::EventRecord(1, 99, 6), now);
    ASSERT_EQ(DiffReports(before, after).newEvents.size(), 1u);
}

}  // namespace
}  // namespace mendora
