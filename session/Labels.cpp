/*
 * Gives labels in the interface language from a Japanese table built into the program. The
 * overloads all end in the QString one, which checks the language at each call and falls back to
 * the English text.
 */
#include "session/Labels.h"

#include <QHash>
#include <cstddef>

#include "log/MessageTable.h"

namespace mendora::res {
extern const unsigned char labels_ja[];
extern const std::size_t labels_ja_size;
}  // namespace mendora::res

namespace mendora {

namespace {
QHash<QString, QString> LoadJapanese() {
    QHash<QString, QString> table;
    // Wrapped without a copy, as the array lasts for the whole run.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(res::labels_ja),
                                                     qsizetype(res::labels_ja_size));
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const qsizetype tab = line.indexOf('\t');
        // Drops lines with no tab or nothing before it; of two lines with one key, the later wins.
        if (tab > 0)
            // "\n" in a translation is a line break where the phrase allows one (Japanese
            // wraps between any two characters otherwise).
            table.insert(QString::fromUtf8(line.left(tab)),
                         QString::fromUtf8(line.mid(tab + 1))
                             .trimmed()
                             .replace(QLatin1String("\\n"), QLatin1String("\n")));
    }
    return table;
}
}  // namespace

QString Label(const char* english) {
    return Label(QString::fromUtf8(english));
}

QString Label(const char* context, const char* english) {
    const QString key =
        QString::fromUtf8(context) + QStringLiteral("::") + QString::fromUtf8(english);
    const QString text = Label(key);
    // A missing entry gives the key back: without "Ink::Low", the plain "Low" is looked up.
    return text == key ? Label(english) : text;
}

QString Label(const QString& english) {
    if (MessageTable::CurrentLanguage() != Language::Japanese) return english;
    // Parsed once, at the first call in Japanese.
    static const QHash<QString, QString> ja = LoadJapanese();
    return ja.value(english, english);
}

}  // namespace mendora
