#pragma once
#include <QDateTime>
#include <QString>

namespace mendora {

/// A number 0 to 9 gets a leading "0"; others are written as they are.
QString TwoDigit(int value);

/// "%d/%s/%s/ %s:%s:%s": year, then month, day, hour, minute, second through TwoDigit.
/// Example: 2026/03/07/ 09:05:02
QString ReportTimeStamp(const QDateTime& t);

}  // namespace mendora
