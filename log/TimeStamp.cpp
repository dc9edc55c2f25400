#include "log/TimeStamp.h"

namespace mendora {

QString TwoDigit(int value) {
    return (value >= 0 && value <= 9 ? QStringLiteral("0") : QString()) + QString::number(value);
}

QString ReportTimeStamp(const QDateTime& t) {
    const QDate d = t.date();
    const QTime h = t.time();
    return QString::number(d.year()) + '/' + TwoDigit(d.month()) + '/' + TwoDigit(d.day()) + "/ " +
           TwoDigit(h.hour()) + ':' + TwoDigit(h.minute()) + ':' + TwoDigit(h.second());
}

}  // namespace mendora
