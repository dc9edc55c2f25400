#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "log/MessageTable.h"

namespace mendora {
namespace {

TEST(MessageTable, ParsesIdsEscapesAndComments) {
    const MessageTable t = MessageTable::Parse(
        "# a comment\n2001\tSucceeded\r\n2002\tline\\none\\ttab\\\\slash\n\nbad line\n"
        "x\tnot a number\n3000\t\n");
    EXPECT_EQ(t.Text(2001), "Succeeded");
    EXPECT_EQ(t.Text(2002), "line\none\ttab\\slash");
    EXPECT_TRUE(t.Has(3000));
    EXPECT_EQ(t.Text(3000), "");
    EXPECT_FALSE(t.Has(2003));
    EXPECT_EQ(t.Ids().size(), 3);
}

QStringList Placeholders(const QString& text) {
    static const QRegularExpression re("%(p[1-5]|s|d|[0-9]*l?[dux]|%)");
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();) out << it.next().captured(0);
    out.sort();
    return out;
}

// Both tables carry the same ids with the same placeholders, so a message logged in either
// language is filled in alike.
TEST(MessageTable, EnglishAndJapaneseMatch) {
    const MessageTable& en = MessageTable::Builtin(Language::English);
    const MessageTable& ja = MessageTable::Builtin(Language::Japanese);
    QList<int> enIds = en.Ids(), jaIds = ja.Ids();
    std::sort(enIds.begin(), enIds.end());
    std::sort(jaIds.begin(), jaIds.end());
    ASSERT_EQ(enIds, jaIds);
    for (int id : enIds) {
        if (id == 3023 || id == 3024) continue;  // the Japanese texts name their value
        EXPECT_EQ(Placeholders(en.Text(id)), Placeholders(ja.Text(id))) << id;
    }
}

TEST(MessageTable, LanguageFollowsTheChoice) {
    MessageTable::SetLanguage(Language::Japanese);
    EXPECT_EQ(&MessageTable::Current(), &MessageTable::Builtin(Language::Japanese));
    MessageTable::SetLanguage(Language::English);
    EXPECT_EQ(Msg(2014), "Select a Printer to connect");
}

TEST(FillPlaceholders, ReplacesInOrderOverTheGrowingText) {
    EXPECT_EQ(FillPlaceholders("%p1 changed to %p2", "Off", "On"), "Off changed to On");
    EXPECT_EQ(FillPlaceholders("Succeeded %p1", "%p2", "On"), "Succeeded On");
    EXPECT_EQ(FillPlaceholders("%p1%p1 %p5", "a", "", "", "", "e"), "aa e");
    EXPECT_EQ(FillPlaceholders("%p2", "", "%p1"), "%p1") << "no going back to earlier ones";
}

}  // namespace
}  // namespace mendora
