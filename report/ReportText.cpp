/*
 * Turns printer seconds into local time stamps by adding them to an epoch fixed at construction,
 * and puts decimal points into integer text.
 */
#include "report/ReportText.h"

#include <ctime>

namespace mendora::report {

PrinterClock::PrinterClock() {
    tzset();
    std::tm start{};
    // Counted from 1900, so 100 is the year 2000.
    start.tm_year = 100;
    start.tm_mon = 0;
    start.tm_mday = 1;
    start.tm_isdst = -1;  // let the time-zone rules decide
    epoch_ = static_cast<qint64>(std::mktime(&start));
}

void PrinterClock::AppendText(QByteArray& out, qint64 seconds) const {
    const std::time_t t = static_cast<std::time_t>(epoch_ + seconds);
    std::tm local{};
    // On failure nothing is appended, which is how Text() comes to be empty.
    if (!localtime_r(&t, &local)) return;
    AppendReportTimeStamp(out, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec);
}

QByteArray PrinterClock::Text(qint64 seconds) const {
    QByteArray out;
    AppendText(out, seconds);
    return out;
}

QByteArray InsertDecimalPoint(const QByteArray& text, int d) {
    QByteArray digits = text;
    const bool negative = digits.contains('-');
    if (negative) digits.remove(0, 1);
    const qsizetype len = digits.size();
    QByteArray out;
    // At equal lengths the other branch applies: "12" with d = 2 gets no padding and becomes
    // "0.12".
    if (len > d) {
        out = digits.left(len - d) + '.' + digits.right(d);
    } else {
        out = "0." + QByteArray(d - len, '0') + digits;
    }
    return negative ? '-' + out : out;
}

}  // namespace mendora::report
