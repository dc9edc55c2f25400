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
/// The same text appended to `out` (what the event history does for every record).
void AppendReportTimeStamp(QByteArray& out, int year, int month, int day, int hour, int minute,
                           int second);
}  // namespace bytes

/// A number 0 to 9 gets a leading "0"; others are written as they are.
QString TwoDigit(int value);

/// "%d/%s/%s/ %s:%s:%s": year, then month, day, hour, minute, second through TwoDigit.
/// Example: 2026/03/07/ 09:05:02
QString ReportTimeStamp(const QDateTime& t);

/// The longest serial a time-stamped file name carries (the printer's serial buffer).
inline constexpr int kFileNameSerialLength = 8;

/// "model_serial_YYYYMMDD_HHMM" ("%s_%s_%d%s%s_%s%s"): the model text, the serial (cut to
/// kFileNameSerialLength characters), then the four-digit year, month, day, hour and minute
/// through TwoDigit. Model and serial come from the printer, so both are made safe for a file
/// name: they never choose a folder.
QString TimeStampedName(const QString& model, const QString& serial, const QDateTime& now);

}  // namespace mendora
