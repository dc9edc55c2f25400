#pragma once
// Two fetches of the same report differ only in when they were made: the lines that tell it
// (CurrentDate, MachineDate) are masked so the rest can be compared byte for byte.

#include <QByteArray>
#include <QList>

namespace mendora::test {

inline QByteArray WithoutReportDates(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& l : lines)
        if (l.startsWith("CurrentDate") || l.startsWith("MachineDate")) l = "<date>";
    return lines.join('\n');
}

}  // namespace mendora::test
