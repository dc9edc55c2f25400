#include "log/TimeStamp.h"

#include "report/ReportText.h"

namespace mendora {

// The log and the reports share one time-stamp format; the byte-exact forms own it.
QString TwoDigit(int value) { return QString::fromLatin1(report::TwoDigit(value)); }

QString ReportTimeStamp(const QDateTime& t) {
    return QString::fromLatin1(report::ReportTimeStamp(t));
}

}  // namespace mendora
