#pragma once
// The texts of machine events (messages MsgId::EventServiceCall to
// MsgId::EventFeltWiperReplacementDue, one number each). Each holds at most one placeholder,
// "%d" or "%s", filled with the event's detail; a text without one drops the detail.

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

#include "res/MessageIds.h"

namespace mendora::report {

/// The event messages are one run of numbers, looked up by their offset from the first.
inline constexpr int kFirstEventMessage = int(MsgId::EventServiceCall);
inline constexpr int kLastEventMessage = int(MsgId::EventFeltWiperReplacementDue);
inline constexpr int kEventMessageCount = kLastEventMessage - kFirstEventMessage + 1;
inline constexpr bool IsEventMessage(int messageId) {
    return messageId >= kFirstEventMessage && messageId <= kLastEventMessage;
}

/// The English text of an event message, empty for an id outside the event messages.
QString EnglishEventMessage(int messageId);

using MessageLookup = std::function<QString(int messageId)>;

/// The event messages of one language, prepared once: split at the placeholder and
/// converted to Shift_JIS for the report forms.
class EventMessages {
public:
    explicit EventMessages(const MessageLookup& lookup = EnglishEventMessage);

    /// Appends the message's text with `detail` in place of its placeholder (Shift_JIS).
    /// An id without an entry appends "UnKnown EventID".
    void Append(QByteArray& out, int messageId, const QByteArray& detail) const;
    /// The same as a program text (the detail is ASCII).
    QString Text(int messageId, const QByteArray& detail) const;
    /// The message whose text `text` is (with any detail in its placeholder), the longest
    /// frame winning; 0 when it is none of them.
    int MessageIdOf(const QByteArray& text) const;

private:
    struct Entry {
        QByteArray before, after;  ///< Shift_JIS, around the placeholder
        QString textBefore, textAfter;
        bool placeholder = false;
    };
    std::array<Entry, kEventMessageCount> entries_;
};

/// The event id of an event's text in a saved report (English or Japanese), the first id of
/// those that share its message; 0 for "UnKnown EventID" and texts of no event message.
int EventIdOfText(const QByteArray& text);

}  // namespace mendora::report
