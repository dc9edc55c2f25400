/*
 * Checks the text helpers of the report, which pad numbers, build time stamps and place decimal
 * points, and PrinterClock, which turns seconds since local midnight on 1 January 2000 into a
 * stamp. The clock tests switch the time zone of the whole process through a scoped helper and
 * build the clock after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "report/ReportText.h"

namespace mendora::report {
namespace {

TEST(ReportText, TwoDigitPadsSingleDigits) {
    // 2012 shows that longer numbers are padded to two digits at least, never cut to two.
    const std::pair<int, const char*> cases[] = {{0, "00"},  {7, "07"},  {9, "09"},
                                                 {10, "10"}, {59, "59"}, {2012, "2012"}};
    for (auto [n, text] : cases) EXPECT_EQ(TwoDigit(n), text) << n;
}

TEST(ReportText, TimeStampHasSlashBeforeTheBlank) {
    EXPECT_EQ(ReportTimeStamp(2012, 5, 11, 9, 3, 7), "2012/05/11/ 09:03:07");
    EXPECT_EQ(ReportTimeStamp(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))),
              "2026/12/31/ 23:59:58");
}

// The in-place form used for every event is the same text as the general one, also for the
// values it leaves to the general one.
TEST(ReportText, AppendedTimeStampIsTheSameText) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    // The last five cases leave the fixed digit layout: years of three and five digits, a
    // three-digit month, a negative month and second 60.
    const Case cases[] = {{2012, 5, 11, 9, 3, 7},     {2000, 1, 1, 0, 0, 0},
                          {2099, 12, 31, 23, 59, 59}, {1000, 10, 10, 10, 10, 10},
                          {9999, 9, 9, 9, 9, 9},      {999, 1, 2, 3, 4, 5},
                          {10000, 1, 2, 3, 4, 5},     {2026, 100, 1, 1, 1, 1},
                          {2026, -1, 1, 1, 1, 1},     {2026, 1, 1, 1, 1, 60}};
    for (const Case& c : cases) {
        // Starts with a character in place, to show that the stamp is added and earlier content
        // kept.
        QByteArray out = "x";
        AppendReportTimeStamp(out, c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(out, "x" + ReportTimeStamp(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.y << "/" << c.mo;
    }
}

TEST(ReportText, InsertDecimalPointAsItsExamples) {
    struct Case {
        const char* text;
        int d;
        const char* result;
    };
    // Missing zeros go between the sign and the digits, so -5 with three places becomes -0.005.
    // The last case is the lowest 32-bit value, whose positive counterpart does not fit 32 bits.
    const Case cases[] = {{"1234", 2, "12.34"},   {"5", 2, "0.05"},
                          {"-5", 3, "-0.005"},    {"0", 3, "0.000"},
                          {"-1500", 3, "-1.500"}, {"12", 2, "0.12"},
                          {"-12", 2, "-0.12"},    {"123", 3, "0.123"},
                          {"45", 3, "0.045"},     {"-2147483648", 2, "-21474836.48"}};
    for (const Case& c : cases) EXPECT_EQ(InsertDecimalPoint(c.text, c.d), c.result) << c.text;
}

// Runs the body with the process time zone set to `zone`, then restores it.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        // Copied before setenv runs, which may invalidate the pointer getenv returned.
        if (had_) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        // An unset TZ is removed again, not set to an empty text, which the C library treats
        // differently.
        if (had_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

TEST(PrinterClock, EpochIsLocalMidnightInEveryZone) {
    // Zones on both sides of UTC, one with a half-hour offset. An epoch fixed at UTC midnight
    // would read 09:00 in Tokyo.
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/New_York", "Australia/Sydney",
                             "Pacific/Kiritimati", "America/St_Johns"}) {
        TimeZone tz(zone);
        const PrinterClock clock;
        EXPECT_EQ(clock.Text(0), "2000/01/01/ 00:00:00") << zone;
        EXPECT_EQ(clock.Text(-1), "1999/12/31/ 23:59:59") << zone;
        EXPECT_EQ(clock.Text(3600), "2000/01/01/ 01:00:00") << zone;
    }
}

TEST(PrinterClock, FollowsDaylightSavingRules) {
    TimeZone tz("Europe/Berlin");
    const PrinterClock clock;
    // 26 March 2000: clocks go from 02:00 to 03:00; 85 days and 2 hours after the epoch.
    const qint64 spring = 85 * 86400 + 2 * 3600;
    EXPECT_EQ(clock.Text(spring - 1), "2000/03/26/ 01:59:59");
    EXPECT_EQ(clock.Text(spring), "2000/03/26/ 03:00:00");
    // 29 October 2000: after 02:59:59 summer time comes 02:00:00 winter time.
    const qint64 autumn = 302 * 86400 + 2 * 3600;
    EXPECT_EQ(clock.Text(autumn - 1), "2000/10/29/ 02:59:59");
    EXPECT_EQ(clock.Text(autumn), "2000/10/29/ 02:00:00");
    // The raw value counts elapsed seconds, so the hour from 02:00 is shown twice before 03:00
    // comes.
    EXPECT_EQ(clock.Text(autumn + 3600), "2000/10/29/ 03:00:00");
}

TEST(PrinterClock, ReachesTheEndsOfItsRange) {
    TimeZone tz("UTC");
    const PrinterClock clock;
    // Counted from 1970 this moment is 946684800 + 4294967295 seconds, more than 32 bits hold.
    EXPECT_EQ(clock.Text(0xFFFFFFFFll), "2136/02/07/ 06:28:15");
    EXPECT_EQ(clock.Text(-2147483648ll), "1931/12/13/ 20:45:52");
}

}  // namespace
}  // namespace mendora::report
