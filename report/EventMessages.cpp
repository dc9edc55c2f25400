#include "report/EventMessages.h"

#include "report/ShiftJis.h"

namespace mendora::report {

QString EnglishEventMessage(int id) {
    static const char* const texts[63] = {
        "Service Call %d",
        "Main Power On %s",
        "Sub Power On %s",
        "Sub Power Off",
        "Print Start",
        "Print Done",
        "Set up %s",
        "Set Date",
        "Start Cancel %s",
        "Cancel Done",
        "Sleep In",
        "Sleep Out",
        "Temprature %s",
        "Cleaning %s",
        "Qell Uses %s times",
        "Firmare version changes %s",
        "Internal Error",
        "Cutting Start",
        "Cutting Done",
        "Servo Error %s",
        "Ink Renew",
        "Ink Circulates %s",
        "Selected Ink Mode",
        "Change Cartridge",
        "Job Start %s",
        "Job Done %s",
        "Error Head Dryup",
        "Error Low Temparature",
        "Error High Temparture",
        "Error Encoder",
        "Error Disconnected Print Carriage",
        "Error Invalid Head",
        "Request Shaking a cartridge",
        "Failed to Read Cropmark Sensor",
        "Notification Time for Maintenance",
        "Notification Time for Wiper Replacement",
        "Change an user setting %s",
        "Change a system setting %s",
        "Suspend Application Job",
        "Resume Application Job",
        "Start Sheet Cut",
        "Suspend Motor",
        "Resume Motor",
        "Pull out Ink Cartridge %s",
        "Insert Ink Drain Cartridge",
        "Pull out Ink Drain Cartrdige",
        "Ink Empty %s",
        "Ink Drain Cartrdige is Full",
        "Notification Ink Drain Cartridge is Full",
        "Flushing %s",
        "Filling Ink",
        "Head Washing",
        "Pumping up Ink",
        "Replace Wiper",
        "Replace Felt Wiper",
        "Replace Tool",
        "Replace Auto Cutter",
        "Replace Head",
        "Replace Ink Tube",
        "Auto Head Capping",
        "Feed Motor Error %s",
        "Scan Motor Error %s",
        "Notification Time for Replacement of Felt Wiper",
    };
    return id >= 3001 && id <= 3063 ? QString::fromLatin1(texts[id - 3001]) : QString();
}

EventMessages::EventMessages(const MessageLookup& lookup) {
    for (int i = 0; i < 63; ++i) {
        const QString text = lookup(3001 + i);
        Entry& e = entries_[i];
        qsizetype at = -1;
        for (qsizetype j = 0; j + 1 < text.size(); ++j) {
            if (text[j] == '%' && (text[j + 1] == 'd' || text[j + 1] == 's')) {
                at = j;
                break;
            }
        }
        e.placeholder = at >= 0;
        e.textBefore = e.placeholder ? text.left(at) : text;
        e.textAfter = e.placeholder ? text.mid(at + 2) : QString();
        e.before = ToShiftJis(e.textBefore);
        e.after = ToShiftJis(e.textAfter);
    }
}

void EventMessages::Append(QByteArray& out, int id, const QByteArray& detail) const {
    if (id < 3001 || id > 3063) {
        out += "UnKnown EventID";
        return;
    }
    const Entry& e = entries_[id - 3001];
    out += e.before;
    if (e.placeholder) {
        out += detail;
        out += e.after;
    }
}

QString EventMessages::Text(int id, const QByteArray& detail) const {
    if (id < 3001 || id > 3063) return QStringLiteral("UnKnown EventID");
    const Entry& e = entries_[id - 3001];
    if (!e.placeholder) return e.textBefore;
    return e.textBefore + QString::fromLatin1(detail) + e.textAfter;
}

}  // namespace mendora::report
