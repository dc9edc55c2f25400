#pragma once
// The one time-stamp format of the log, the reports and the event history, and the two-digit
// fields of time-stamped file names. Byte forms for the byte-exact report files, text forms
// for the log and the user interface.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace mendora {

namespace bytes {
/// "07" for 7, "12" for 12: a number 0 to 9 gets a leading "0".
QByteArray TwoDigit(int n);
/// "%d/%s/%s/ %s:%s:%s": 11 May 2012, 09:03:07 gives "2012/05/11/ 09:03:07".
QByteArray ReportTimeStamp(int year, int month, int day, int hour, int minute, int second);
QByteArray ReportTimeStamp(const QDateTime& local);
}  // namespace bytes

/// A number 0 to 9 gets a leading "0"; others are written as they are.
QString TwoDigit(int value);

/// "%d/%s/%s/ %s:%s:%s": year, then month, day, hour, minute, second through TwoDigit.
/// Example: 2026/03/07/ 09:05:02
QString ReportTimeStamp(const QDateTime& t);

}  // namespace mendora
