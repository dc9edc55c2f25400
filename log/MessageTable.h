#pragma once
// The numbered messages of the program, in English and Japanese with the same ids. The table
// in use follows the user-interface language. Code names an id as MsgId::Name (generated
// from the English table's name column into res/MessageIds.h).

#include <QHash>
#include <QString>

#include "res/MessageIds.h"

namespace mendora {

enum class Language { English, Japanese };

class MessageTable {
public:
    /// Parses "id<TAB>text" or "id<TAB>Name<TAB>text" lines (a text holds no raw TAB); "#"
    /// starts a comment line; \\ \t \n \r are escapes.
    static MessageTable Parse(const QByteArray& utf8);
    static const MessageTable& Builtin(Language language);

    /// The table of the user-interface language (LANGUAGE, then the system locale), unless a
    /// language was chosen with SetLanguage.
    static const MessageTable& Current();
    static Language CurrentLanguage();
    /// Chooses the language of the numbered texts and installs Qt's translators (the window's
    /// tr() texts) for it.
    static void SetLanguage(Language language);

    /// The text of `id`, or the empty text for an id without a string.
    QString Text(int id) const;
    QString Text(MsgId id) const { return Text(int(id)); }
    bool Has(int id) const { return texts_.contains(id); }
    bool Has(MsgId id) const { return Has(int(id)); }
    QList<int> Ids() const { return texts_.keys(); }

private:
    struct Span {
        qsizetype begin;
        qsizetype size;
    };
    // The parsed table indexes its source: a text is decoded when it is asked for, so a run
    // pays for the few texts it shows, not for the whole table at its first message.
    QByteArray source_;
    QHash<int, Span> texts_;
};

/// Shortcut for MessageTable::Current().Text(id).
QString Msg(MsgId id);
/// The same for an id held as a number (an id computed from printer data).
QString Msg(int id);

/// Replaces "%p1" … "%p5" one after the other, each over the text grown so far (so a "%p2"
/// brought in by p1 is replaced by p2).
QString FillPlaceholders(QString text, const QString& p1 = {}, const QString& p2 = {},
                         const QString& p3 = {}, const QString& p4 = {}, const QString& p5 = {});

}  // namespace mendora
