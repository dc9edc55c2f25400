#pragma once
// Small text pieces shared by the report forms and the event history: two-digit fields, the
// report time stamp, the printer clock's local epoch, decimal points for scaled values.
// All of it works on 8-bit byte strings, because the forms are byte-exact.

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

#include <charconv>

#include "base/TimeStamp.h"

namespace mendora::report {

// Two-digit fields and the report time stamp, as the log writes them too.
using bytes::AppendReportTimeStamp;
using bytes::ReportTimeStamp;
using bytes::TwoDigit;

/// The printer clock: seconds since 2000-01-01 00:00:00 local time. Converts through the
/// PC's time-zone rules (daylight saving included) and returns the local calendar time as a
/// report time stamp. Empty if the local calendar cannot represent the moment.
class PrinterClock {
public:
    /// Takes the local epoch from the current time-zone settings.
    PrinterClock();
    QByteArray Text(qint64 seconds) const;
    /// Appends Text(seconds) to `out` (no temporary; the event history formats many stamps).
    void AppendText(QByteArray& out, qint64 seconds) const;

private:
    qint64 epoch_;  ///< 2000-01-01 00:00:00 local, as seconds since 1970-01-01 UTC
};

/// Inserts the decimal point of a value in units of 10^-d: ("1234", 2) gives "12.34",
/// ("5", 2) gives "0.05", ("-5", 3) gives "-0.005".
QByteArray InsertDecimalPoint(const QByteArray& text, int d);

/// Appends a number in plain decimal.
template <typename Int>
void AppendNumber(QByteArray& out, Int value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr - buf);
}

}  // namespace mendora::report
