// The window's texts in the interface language through Qt's translators: the language switch
// installs them, names that arrive as strings are found in the "Label" context, one English
// word that means two things has an entry for each place, and a translation's line break is a
// line break.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "log/MessageTable.h"
#include "session/Labels.h"

namespace mendora {
namespace {

struct Shown {
    const char* name;
    Language language;
    QString (*text)();
    const char* expected;
};

TEST(Labels, TextsFollowTheLanguageSwitch) {
    const Shown rows[] = {
        {"an operation's name in English", Language::English,
         [] { return Label(QStringLiteral("Washing Head")); }, "Washing Head"},
        {"an operation's name in Japanese", Language::Japanese,
         [] { return Label(QStringLiteral("Washing Head")); }, "ヘッド洗浄中"},
        {"a probe state in Japanese", Language::Japanese,
         [] { return Label(QStringLiteral("checking")); }, "確認中"},
        {"a name without an entry stays as it is", Language::Japanese,
         [] { return Label(QStringLiteral("Kalvex CMYK")); }, "Kalvex CMYK"},
        {"'Low' the tool pressure", Language::Japanese,
         [] { return QCoreApplication::translate("mendora::CCuttingDlg", "Low", "tool pressure"); },
         "低"},
        {"'Low' the ink", Language::Japanese,
         [] { return QCoreApplication::translate("mendora::SupplyGauges", "Low", "ink"); },
         "残量わずか"},
        {"'Low' the ink back in English", Language::English,
         [] { return QCoreApplication::translate("mendora::SupplyGauges", "Low", "ink"); }, "Low"},
    };
    for (const Shown& r : rows) {
        MessageTable::SetLanguage(r.language);
        EXPECT_EQ(r.text(), QString::fromUtf8(r.expected)) << r.name;
    }
    MessageTable::SetLanguage(Language::English);
}

TEST(Labels, ATranslationsLineBreakIsALineBreak) {
    MessageTable::SetLanguage(Language::Japanese);
    const QString caption =
        QCoreApplication::translate("mendora::SupplyGauges", "Levels: get the system report");
    MessageTable::SetLanguage(Language::English);
    EXPECT_TRUE(caption.contains('\n'));
    EXPECT_FALSE(caption.contains("\\n"));
}

}  // namespace
}  // namespace mendora
