/*
 * Checks how message tables are parsed, that the built-in English and Japanese tables agree with
 * each other and with the named ids, and how values are filled into a message. Small tables
 * written in the tests cover the parser, while the built-in ones are checked id by id. The chosen
 * language is state shared by the process, so the test that changes it ends on English.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "log/MessageTable.h"

namespace mendora {
namespace {

TEST(MessageTable, ParsesIdsEscapesAndComments) {
    // A doubled backslash here is a single one in the table, so the parser sees the two characters
    // \n and has to turn them into a line break. The blank line, the line without a tab and the
    // one whose id is not a number are skipped, which leaves 3 ids.
    const MessageTable t = MessageTable::Parse(
        "# a comment\n2001\tSucceeded\r\n2002\tline\\none\\ttab\\\\slash\n\nbad line\n"
        "x\tnot a number\n3000\t\n");
    // The line ends in \r\n, and the carriage return must not become part of the text.
    EXPECT_EQ(t.Text(2001), "Succeeded");
    EXPECT_EQ(t.Text(2002), "line\none\ttab\\slash");
    // Has tells an id with an empty text from an id that is not there; Text alone returns an empty
    // text for 3000.
    EXPECT_TRUE(t.Has(3000));
    EXPECT_EQ(t.Text(3000), "");
    EXPECT_FALSE(t.Has(2003));
    EXPECT_EQ(t.Ids().size(), 3);
}

// The English table carries a name column between id and text; the text is what follows it.
TEST(MessageTable, NameColumnIsNotPartOfTheText) {
    const MessageTable t = MessageTable::Parse(
        "2001\tSucceeded\tSucceeded\n2002\tFailed\tline\\tone\n2003\tDone\t\n2004\tPlain text\n"
        "2005\tLast\tno line end");
    EXPECT_EQ(t.Text(2001), "Succeeded");
    EXPECT_EQ(t.Text(2002), "line\tone");
    EXPECT_TRUE(t.Has(2003));
    EXPECT_EQ(t.Text(2003), "") << "a named id may have an empty text";
    EXPECT_EQ(t.Text(2004), "Plain text");
    EXPECT_EQ(t.Text(2005), "no line end");
}

// The generated names and the built-in tables describe the same ids: every name has a text in
// both languages, and no id of the English table is left without a name.
TEST(MessageTable, EveryIdOfTheTableHasAName) {
    const MessageTable& en = MessageTable::Builtin(Language::English);
    const MessageTable& ja = MessageTable::Builtin(Language::Japanese);
    // Taken in the order of kAllMsgIds and not sorted, whereas the table's ids are sorted below.
    // The comparison therefore also requires the names to be in ascending order and without
    // duplicates.
    QList<int> named;
    for (MsgId id : kAllMsgIds) {
        named << int(id);
        EXPECT_FALSE(en.Text(id).isEmpty()) << int(id) << " (English)";
        EXPECT_FALSE(ja.Text(id).isEmpty()) << int(id) << " (Japanese)";
    }
    QList<int> ids = en.Ids();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(named, ids);
    // These fix the number behind a name, so a shift in the generated ids is noticed even if names
    // and tables shift together.
    EXPECT_EQ(int(MsgId::Succeeded), 2001);
    EXPECT_EQ(int(MsgId::GettingSystemReport), 2802);
    EXPECT_EQ(en.Text(MsgId::PrinterSettingNotCompleted),
              "Printer Setting has not completed yet. Retry Printer Setting");
    EXPECT_EQ(en.Text(MsgId::EventServiceCall), "Service Call %d");
}

// Returns the placeholders of a text in sorted order, repeats included. Sorting makes the
// comparison independent of word order, which differs between the two languages.
QStringList Placeholders(const QString& text) {
    // %% is matched as a unit so that its second sign cannot begin another placeholder: "%%d"
    // gives "%%" and not "%d".
    static const QRegularExpression re("%(p[1-5]|s|d|[0-9]*l?[dux]|%)");
    QStringList out;
    // next() moves the iterator on, so the loop has no step of its own.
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
    // Stops the test if the ids differ, since comparing texts id by id makes sense only when both
    // tables have the same ones.
    ASSERT_EQ(enIds, jaIds);
    for (int id : enIds) {
        // the Japanese texts name their value
        if (id == int(MsgId::EventSelectedInkMode) || id == int(MsgId::EventChangeCartridge))
            continue;
        // Two event ids are passed over above; EveryNamedIdHasItsText checks that their Japanese
        // texts contain %s.
        EXPECT_EQ(Placeholders(en.Text(id)), Placeholders(ja.Text(id))) << id;
    }
}

// Every message the program logs or shows has a text in both tables.
TEST(MessageTable, EveryNamedIdHasItsText) {
    // Single messages are listed by name; whole groups are added below as ranges.
    const MsgId named[] = {MsgId::OleInitFailed,
                           MsgId::AboutMenuItem,
                           MsgId::SupportedModels,
                           MsgId::SocketInitFailed,
                           MsgId::HelpFile,
                           MsgId::ServiceNoteUrl,
                           MsgId::ProductGuideUrl,
                           MsgId::UsersManualUrl,
                           MsgId::Succeeded,
                           MsgId::Failed,
                           MsgId::Completed,
                           MsgId::ConnectedToPrinter,
                           MsgId::ValueChanged,
                           MsgId::RetryPrinterSetting,
                           MsgId::PrinterSettingNotCompleted,
                           MsgId::SucceededWith,
                           MsgId::RequiredItemNotSelected,
                           MsgId::RestartMainPower,
                           MsgId::ConnectFailed,
                           MsgId::SelectPrinterToConnect,
                           MsgId::TurnSecondaryPowerOnOrRestart,
                           MsgId::TurnSecondaryPowerOnAndSetMedia,
                           MsgId::TurnSecondaryPowerOnWithoutMedia,
                           MsgId::AskUpdateIncompatibleFirmware,
                           MsgId::GettingSystemReport};
    QList<int> required;
    for (MsgId id : named) required << int(id);
    // The loop counts through numbers, not names, so each number from the first to the last must
    // have a text. A gap in the numbering of such a group would fail here.
    for (int id = int(MsgId::ErrorFrontCoverOpen); id <= int(MsgId::ErrorMarkNotFound); ++id)
        required << id;
    for (int id = int(MsgId::EventServiceCall); id <= int(MsgId::EventFeltWiperReplacementDue);
         ++id)
        required << id;
    for (int id = int(MsgId::HeadWashStartPullOutAll);
         id <= int(MsgId::AdjustFlushingPositionNotice); ++id)
        required << id;
    for (Language language : {Language::English, Language::Japanese})
        for (int id : required)
            EXPECT_FALSE(MessageTable::Builtin(language).Text(id).isEmpty())
                << id << (language == Language::Japanese ? " (Japanese)" : " (English)");
    const MessageTable& en = MessageTable::Builtin(Language::English);
    // The model list is data and not wording, so it is the same in both languages, including the
    // closing semicolon.
    EXPECT_EQ(en.Text(MsgId::SupportedModels), "Orvane VX-41;");
    EXPECT_EQ(MessageTable::Builtin(Language::Japanese).Text(MsgId::SupportedModels),
              "Orvane VX-41;");
    EXPECT_EQ(en.Text(MsgId::AskUpdateIncompatibleFirmware),
              "The version of firmware is not comaptiblie with the version of the "
              "application. Do you want to update firmware?");
    EXPECT_TRUE(
        MessageTable::Builtin(Language::Japanese).Text(MsgId::EventSelectedInkMode).contains("%s"));
    EXPECT_TRUE(
        MessageTable::Builtin(Language::Japanese).Text(MsgId::EventChangeCartridge).contains("%s"));
}

TEST(MessageTable, LanguageFollowsTheChoice) {
    MessageTable::SetLanguage(Language::Japanese);
    // Compares addresses: the current table is the built-in object itself and not a copy of it.
    EXPECT_EQ(&MessageTable::Current(), &MessageTable::Builtin(Language::Japanese));
    // Besides preparing the next checks, this leaves English set for the tests that follow.
    MessageTable::SetLanguage(Language::English);
    EXPECT_EQ(Msg(MsgId::SelectPrinterToConnect), "Select a Printer to connect");
    EXPECT_EQ(Msg(int(MsgId::SelectPrinterToConnect)), "Select a Printer to connect")
        << "an id held as a number finds the same text";
}

// Each placeholder is replaced in turn in the text as it then stands. In the second case %p1
// becomes "%p2", which the next step turns into "On". In the last case %p2 becomes "%p1", but the
// turn of %p1 has passed, so it stays. The third case shows that repeats of a placeholder are all
// replaced.
TEST(FillPlaceholders, ReplacesInOrderOverTheGrowingText) {
    EXPECT_EQ(FillPlaceholders("%p1 changed to %p2", "Off", "On"), "Off changed to On");
    EXPECT_EQ(FillPlaceholders("Succeeded %p1", "%p2", "On"), "Succeeded On");
    EXPECT_EQ(FillPlaceholders("%p1%p1 %p5", "a", "", "", "", "e"), "aa e");
    EXPECT_EQ(FillPlaceholders("%p2", "", "%p1"), "%p1") << "no going back to earlier ones";
}

}  // namespace
}  // namespace mendora
