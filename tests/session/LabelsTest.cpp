// Labels in the interface language: one English word that means two things gets an entry for
// each place; a translation's "\n" breaks the line there.
#include <gtest/gtest.h>

#include "log/MessageTable.h"
#include "session/Labels.h"

namespace mendora {
namespace {

TEST(Labels, OneEnglishWordTwoMeaningsTwoEntries) {
    const struct {
        Language language;
        const char* context;
        const char* english;
        const char* shown;
    } rows[] = {
        {Language::English, "tool pressure", "Low", "Low"},
        {Language::English, "ink", "Low", "Low"},
        {Language::Japanese, "tool pressure", "Low", "低"},
        {Language::Japanese, "tool pressure", "High", "高"},
        {Language::Japanese, "ink", "Low", "残量わずか"},
        {Language::Japanese, "nowhere", "Cap", "キャップ"},  // no entry of its own: the plain one
    };
    for (const auto& r : rows) {
        MessageTable::SetLanguage(r.language);
        EXPECT_EQ(Label(r.context, r.english), QString::fromUtf8(r.shown))
            << r.context << "::" << r.english;
    }
    MessageTable::SetLanguage(Language::English);
}

TEST(Labels, ATranslationsLineBreakIsALineBreak) {
    MessageTable::SetLanguage(Language::Japanese);
    const QString caption = Label("Levels: get the system report");
    MessageTable::SetLanguage(Language::English);
    EXPECT_TRUE(caption.contains('\n'));
    EXPECT_FALSE(caption.contains("\\n"));
}

}  // namespace
}  // namespace mendora
