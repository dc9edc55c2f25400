// The translation catalogues: every entry finished, every text of the sources present (a
// fresh lupdate run adds nothing), and the interface language chosen as gettext chooses.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "base/Translations.h"

namespace mendora {
namespace {

// What is wrong with the entries of a .ts file, one line each ("context: source: why").
QStringList Problems(const QString& path) {
    // One streaming pass does the work: context and source hold the last <name> and <source> read,
    // and each <translation> is judged against them. This relies on the order of a .ts file, where
    // a context's name comes before its messages and a message's source before its translation.
    QStringList problems;
    QFile file(path);
    // An unreadable file is returned as a problem of its own, since an empty list means that the
    // catalogue is fine.
    if (!file.open(QIODevice::ReadOnly)) return {path + ": cannot be read"};
    QXmlStreamReader xml(&file);
    QString context, source;
    static const QRegularExpression placeholder(R"(%\d)");
    // Sorting lets a translation reorder its placeholders: "%1 of %2" and "%2: %1" both give %1,
    // %2. Repeats count, so a source with %1 twice needs it twice in the translation.
    const auto placeholders = [](const QString& text) {
        QStringList found;
        for (const auto& m : placeholder.globalMatch(text)) found << m.captured();
        found.sort();
        return found;
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes must be read first, because readElementText() moves the reader on to
            // the closing tag, which has none.
            const QString type = xml.attributes().value("type").toString();
            const QString text = xml.readElementText();
            const QString where = context + ": \"" + source + "\": ";
            // A finished entry carries no type attribute, so whatever stands there ("unfinished",
            // "vanished") is itself the reason reported.
            if (!type.isEmpty())
                problems << where + type;
            else if (text.isEmpty())
                problems << where + "no translation";
            else if (placeholders(text) != placeholders(source))
                problems << where + "placeholders differ from the source's";
        }
    }
    // Malformed XML also ends the loop, as atEnd() is true after an error. Without this check a
    // file cut off halfway would pass on the entries before the break.
    if (xml.hasError()) problems << path + ": " + xml.errorString();
    return problems;
}

const QStringList kCatalogues = QString(MENDORA_TRANSLATION_FILES).split('|');

TEST(Translations, EveryEntryOfEveryCatalogueIsFinished) {
    ASSERT_FALSE(kCatalogues.isEmpty());
    for (const QString& ts : kCatalogues) {
        SCOPED_TRACE(ts.toStdString());
        EXPECT_EQ(Problems(ts).join('\n').toStdString(), "");
    }
}

// A text added to the sources without its translation (or one removed from them) shows up
// when lupdate refreshes a copy of the catalogue.
TEST(Translations, CataloguesHoldEveryTextOfTheSources) {
    const QStringList sources = QString(MENDORA_TRANSLATION_SOURCE_DIRS).split('|');
    for (const QString& ts : kCatalogues) {
        SCOPED_TRACE(ts.toStdString());
        // The refresh rewrites the file it is given, so it works on a copy and the catalogue in
        // the source tree stays untouched.
        QTemporaryDir dir;
        const QString copy = dir.filePath(QFileInfo(ts).fileName());
        ASSERT_TRUE(QFile::copy(ts, copy));
        QProcess lupdate;
        // lupdate enters a new text as "unfinished" and marks one that left the sources as
        // "vanished"; Problems() reports both through the type attribute.
        lupdate.start(MENDORA_LUPDATE,
                      QStringList{"-silent", "-locations", "none", "-extensions", "cpp,h"} +
                          sources + QStringList{"-ts", copy});
        ASSERT_TRUE(lupdate.waitForFinished(60000));
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().constData();
        EXPECT_EQ(Problems(copy).join('\n').toStdString(), "")
            << "refresh it: cmake --build build/test --target mendora_lupdate, then translate";
    }
}

// The rows fix the precedence: LC_ALL, then LC_MESSAGES, then LANG give the locale. A locale of
// exactly C or POSIX means English whatever LANGUAGE says, while C.UTF-8 does not. Otherwise a set
// LANGUAGE decides alone: "fr:de" with a Japanese LANG gives English, not Japanese.
TEST(Translations, TheLanguageFollowsTheEnvironmentAsGettextDoes) {
    const struct {
        const char* name;
        QMap<QString, QString> env;
        const char* language;
    } cases[] = {
        {"LANGUAGE alone", {{"LANGUAGE", "ja"}}, "ja"},
        {"LANGUAGE with a C locale", {{"LANGUAGE", "ja"}, {"LC_ALL", "C"}}, "en"},
        {"LANGUAGE with a POSIX LC_MESSAGES", {{"LANGUAGE", "ja"}, {"LC_MESSAGES", "POSIX"}}, "en"},
        {"LANGUAGE with C.UTF-8", {{"LANGUAGE", "ja"}, {"LANG", "C.UTF-8"}}, "ja"},
        {"first available of a list", {{"LANGUAGE", "fr:ja"}}, "ja"},
        {"English before Japanese", {{"LANGUAGE", "en_GB:ja"}}, "en"},
        {"a list naming nothing we have", {{"LANGUAGE", "fr:de"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
        {"territory and encoding", {{"LANGUAGE", "ja_JP.UTF-8"}}, "ja"},
        {"the locale without LANGUAGE", {{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {"LC_ALL before LANG", {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "C"}}, "ja"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The variables come from the row, and one it does not name reads as an empty string, so
        // the environment of the test run has no influence.
        const auto env = [&](const char* name) { return c.env.value(QLatin1String(name)); };
        EXPECT_EQ(PickInterfaceLanguage({"ja"}, env), c.language);
    }
    EXPECT_TRUE(TranslatedLanguages().contains("ja"));
}

}  // namespace
}  // namespace mendora
