#include "base/TimeStamp.h"

#include "base/SafeName.h"

namespace mendora {

namespace bytes {

QByteArray TwoDigit(int n) {
    QByteArray out;
    if (n <= 9) out += '0';
    out += QByteArray::number(n);
    return out;
}

QByteArray ReportTimeStamp(int year, int month, int day, int hour, int minute, int second) {
    return QByteArray::number(year) + '/' + TwoDigit(month) + '/' + TwoDigit(day) + "/ " +
           TwoDigit(hour) + ':' + TwoDigit(minute) + ':' + TwoDigit(second);
}

QByteArray ReportTimeStamp(const QDateTime& local) {
    const QDate d = local.date();
    const QTime t = local.time();
    return ReportTimeStamp(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

}  // namespace bytes

QString TwoDigit(int value) { return QString::fromLatin1(bytes::TwoDigit(value)); }

QString ReportTimeStamp(const QDateTime& t) { return QString::fromLatin1(bytes::ReportTimeStamp(t)); }

QString TimeStampedName(const QString& model, const QString& serial, const QDateTime& now) {
    const QDate d = now.date();
    const QTime t = now.time();
    return SafeFileNamePart(model) + '_' + SafeFileNamePart(serial.left(kFileNameSerialLength)) + '_' +
           QString::number(d.year()) + TwoDigit(d.month()) + TwoDigit(d.day()) + '_' +
           TwoDigit(t.hour()) + TwoDigit(t.minute());
}

}  // namespace mendora
