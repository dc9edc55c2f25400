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

// Every message the program logs or shows has a text in both tables.
TEST(MessageTable, EveryNamedIdHasItsText) {
    QList<int> required = {100, 101, 102, 103, 200, 201, 202, 203, 2001, 2002, 2003, 2005, 2006,
                           2007, 2009, 2010, 2011, 2012, 2013, 2014, 2015, 2016, 2017, 2020, 2802};
    for (int id = 2901; id <= 2930; ++id) required << id;
    for (int id = 3001; id <= 3063; ++id) required << id;
    for (int id = 3215; id <= 3222; ++id) required << id;
    for (Language language : {Language::English, Language::Japanese})
        for (int id : required)
            EXPECT_FALSE(MessageTable::Builtin(language).Text(id).isEmpty())
                << id << (language == Language::Japanese ? " (Japanese)" : " (English)");
    const MessageTable& en = MessageTable::Builtin(Language::English);
    EXPECT_EQ(en.Text(102), "Orvane VX-41;");
    EXPECT_EQ(MessageTable::Builtin(Language::Japanese).Text(102), "Orvane VX-41;");
    EXPECT_EQ(en.Text(2020), "The version of firmware is not comaptiblie with the version of the "
                             "application. Do you want to update firmware?");
    EXPECT_TRUE(MessageTable::Builtin(Language::Japanese).Text(3023).contains("%s"));
    EXPECT_TRUE(MessageTable::Builtin(Language::Japanese).Text(3024).contains("%s"));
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
