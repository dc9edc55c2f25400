#include "report/EventMessages.h"

#include "log/MessageTable.h"
#include "report/ShiftJis.h"

namespace mendora::report {

QString EnglishEventMessage(int id) {
    if (!IsEventMessage(id)) return {};
    return MessageTable::Builtin(Language::English).Text(id);
}

EventMessages::EventMessages(const MessageLookup& lookup) {
    for (int i = 0; i < kEventMessageCount; ++i) {
        const QString text = lookup(kFirstEventMessage + i);
        Entry& e = entries_[i];
        qsizetype at = -1;
        // Only the first %d or %s counts; a later one stays as literal text. "Job %d done" splits
        // at 4 into "Job " and " done".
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
    if (!IsEventMessage(id)) {
        out += "UnKnown EventID";
        return;
    }
    const Entry& e = entries_[id - kFirstEventMessage];
    out += e.before;
    // A message without a placeholder drops the detail.
    if (e.placeholder) {
        out += detail;
        out += e.after;
    }
}

QString EventMessages::Text(int id, const QByteArray& detail) const {
    if (!IsEventMessage(id)) return QStringLiteral("UnKnown EventID");
    const Entry& e = entries_[id - kFirstEventMessage];
    if (!e.placeholder) return e.textBefore;
    // Latin-1 gives one character per byte, whereas Append copies the detail's bytes unchanged.
    return e.textBefore + QString::fromLatin1(detail) + e.textAfter;
}

int EventMessages::MessageIdOf(const QByteArray& text) const {
    int best = 0;
    qsizetype bestLength = -1;
    for (int i = 0; i < kEventMessageCount; ++i) {
        const Entry& e = entries_[i];
        const qsizetype frame = e.before.size() + e.after.size();
        const bool fits = e.placeholder ? text.size() >= frame && text.startsWith(e.before) &&
                                              text.endsWith(e.after)
                                        : text == e.before;
        if (fits && frame > bestLength) {
            best = kFirstEventMessage + i;
            bestLength = frame;
        }
    }
    return best;
}

int EventIdOfText(const QByteArray& text) {
    static const EventMessages english(EnglishEventMessage);
    static const EventMessages japanese(
        [](int id) { return MessageTable::Builtin(Language::Japanese).Text(id); });
    int message = english.MessageIdOf(text);
    if (message == 0) message = japanese.MessageIdOf(text);
    if (message == 0) return 0;
    // The first message is event 1; event 2 has none, so the others are event id + 2999.
    return message == kFirstEventMessage ? 1 : message - kFirstEventMessage + 2;
}

}  // namespace mendora::report
