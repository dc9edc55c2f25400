#pragma once
// The texts of machine events (messages 3001 to 3063). Each holds at most one placeholder,
// "%d" or "%s", filled with the event's detail; a text without one drops the detail.

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

namespace mendora::report {

/// The English text of an event message, empty for an id outside 3001..3063.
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

private:
    struct Entry {
        QByteArray before, after;  ///< Shift_JIS, around the placeholder
        QString textBefore, textAfter;
        bool placeholder = false;
    };
    std::array<Entry, 63> entries_;
};

}  // namespace mendora::report
