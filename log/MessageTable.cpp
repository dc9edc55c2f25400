// Parses the embedded message tables and picks the one of the user-interface language.

#include "log/MessageTable.h"

#include "base/Translations.h"

#include <QList>
#include <QLocale>
#include <cstddef>
#include <optional>

namespace mendora::res {
extern const unsigned char messages_en[];
extern const std::size_t messages_en_size;
extern const unsigned char messages_ja[];
extern const std::size_t messages_ja_size;
}  // namespace mendora::res

namespace mendora {

namespace {

// Each backslash is consumed together with the character after it, so the four characters a, \, \,
// n give a, \, n and no line break. A character other than n, t or r stands for itself, and a lone
// backslash at the end is kept.
QString Unescape(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const QChar c = s[++i];
        out += c == 'n' ? QChar('\n') : c == 't' ? QChar('\t') : c == 'r' ? QChar('\r') : c;
    }
    return out;
}

// Empty until SetLanguage is called; from then on the environment no longer counts.
std::optional<Language> chosen;

// The same choice as the translators' (base/Translations): the tables know English and
// Japanese.
Language FromEnvironment() {
    return PickInterfaceLanguage({QStringLiteral("ja")}) == QLatin1String("ja") ? Language::Japanese
                                                                                : Language::English;
}

}  // namespace

MessageTable MessageTable::Parse(const QByteArray& utf8) {
    MessageTable table;
    table.source_ = utf8;
    const char* data = utf8.constData();
    for (qsizetype begin = 0; begin < utf8.size();) {
        qsizetype end = utf8.indexOf('\n', begin);
        if (end < 0) end = utf8.size();
        const qsizetype next = end + 1;
        if (end > begin && data[end - 1] == '\r') --end;
        const QByteArrayView line(data + begin, end - begin);
        const qsizetype tab = line.indexOf('\t');
        if (!line.isEmpty() && line.front() != '#' && tab > 0) {
            bool ok = false;
            const int id = line.first(tab).trimmed().toInt(&ok);
            // A text holds no raw TAB, so a second one ends the name column of the English
            // table.
            const qsizetype second = line.indexOf('\t', tab + 1);
            const qsizetype text = second < 0 ? tab + 1 : second + 1;
            if (ok) table.texts_.insert(id, Span{begin + text, line.size() - text});
        }
        begin = next;
    }
    return table;
}

QString MessageTable::Text(int id) const {
    const auto it = texts_.constFind(id);
    if (it == texts_.cend()) return {};
    const QByteArrayView raw(source_.constData() + it->begin, it->size);
    const QString text = QString::fromUtf8(raw);
    return raw.contains('\\') ? Unescape(text) : text;
}

const MessageTable& MessageTable::Builtin(Language language) {
    // Each table is parsed when its language is first asked for: a run needs only one.
    if (language == Language::Japanese) {
        static const MessageTable ja = Parse(QByteArray::fromRawData(
            reinterpret_cast<const char*>(res::messages_ja), qsizetype(res::messages_ja_size)));
        return ja;
    }
    static const MessageTable en = Parse(QByteArray::fromRawData(
        reinterpret_cast<const char*>(res::messages_en), qsizetype(res::messages_en_size)));
    return en;
}

Language MessageTable::CurrentLanguage() {
    return chosen ? *chosen : FromEnvironment();
}

const MessageTable& MessageTable::Current() {
    return Builtin(CurrentLanguage());
}

void MessageTable::SetLanguage(Language language) {
    chosen = language;
    // The window's texts come from Qt's translators: they switch with the numbered ones.
    InstallTranslations(language == Language::Japanese ? QStringLiteral("ja")
                                                       : QStringLiteral("en"));
}

QString Msg(int id) {
    return MessageTable::Current().Text(id);
}

QString Msg(MsgId id) {
    return Msg(int(id));
}

QString FillPlaceholders(QString text, const QString& p1, const QString& p2, const QString& p3,
                         const QString& p4, const QString& p5) {
    const QString* values[] = {&p1, &p2, &p3, &p4, &p5};
    // A value left out is an empty string, so its mark vanishes. The match is on plain text:
    // "%p10" is taken as "%p1" followed by a 0.
    for (int i = 0; i < 5; ++i)
        text.replace(QStringLiteral("%p") + QString::number(i + 1), *values[i]);
    return text;
}

}  // namespace mendora
