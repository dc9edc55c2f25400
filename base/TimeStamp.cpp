/*
 * Turns calendar fields into zero-padded text for reports and file names. The digits are made as
 * bytes in the inner namespace, and the QString forms convert that pure ASCII result. Appending
 * has its own in-place path beside the general formatter, so a change of layout must be made in
 * both.
 */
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

void AppendReportTimeStamp(QByteArray& out, int year, int month, int day, int hour, int minute,
                           int second) {
    // The in-place path has room for exactly two digits per field; other values take the general
    // form, whose length can vary.
    const int fields[] = {month, day, hour, minute, second};
    for (int f : fields) {
        if (f < 0 || f > 99) {
            out += ReportTimeStamp(year, month, day, hour, minute, second);
            return;
        }
    }
    // Year 999 would come out as "0999" in place, but the general form writes "999".
    if (year < 1000 || year > 9999) {
        out += ReportTimeStamp(year, month, day, hour, minute, second);
        return;
    }
    // The usual case, written in place: "YYYY/MM/DD/ HH:MM:SS".
    char text[20];
    auto two = [&](int at, int v) {
        text[at] = char('0' + v / 10);
        text[at + 1] = char('0' + v % 10);
    };
    // 2026 is written as 20, then 26.
    two(0, year / 100);
    two(2, year % 100);
    text[4] = '/';
    two(5, month);
    text[7] = '/';
    two(8, day);
    text[10] = '/';
    text[11] = ' ';
    two(12, hour);
    text[14] = ':';
    two(15, minute);
    text[17] = ':';
    two(18, second);
    // The buffer has no terminating zero, so its length of 20 is passed.
    out.append(text, sizeof text);
}

QByteArray ReportTimeStamp(const QDateTime& local) {
    const QDate d = local.date();
    const QTime t = local.time();
    return ReportTimeStamp(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

}  // namespace bytes

QString TwoDigit(int value) {
    return QString::fromLatin1(bytes::TwoDigit(value));
}

QString ReportTimeStamp(const QDateTime& t) {
    return QString::fromLatin1(bytes::ReportTimeStamp(t));
}

QString TimeStampedName(const QString& model, const QString& serial, const QDateTime& now) {
    const QDate d = now.date();
    const QTime t = now.time();
    // The serial is cut first; cleaning swaps characters one for one, so it stays within the
    // limit.
    return SafeFileNamePart(model) + '_' + SafeFileNamePart(serial.left(kFileNameSerialLength)) +
           '_' + QString::number(d.year()) + TwoDigit(d.month()) + TwoDigit(d.day()) + '_' +
           TwoDigit(t.hour()) + TwoDigit(t.minute());
}

}  // namespace mendora
