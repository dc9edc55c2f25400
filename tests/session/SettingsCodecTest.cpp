/*
 * Checks the reading and writing of single values in the settings text, which is handled as bytes
 * and addressed by a parent and a child tag. The built-in template serves as input for most cases,
 * and small hand-made texts cover broken or ambiguous ones. Reads give an empty value for whatever
 * is not found, while writes return false and leave the text alone. Writes are compared over the
 * whole text, so a change outside the addressed element fails too.
 */
#include <gtest/gtest.h>

#include "session/Settings.h"
#include "session/SettingsCodec.h"

namespace mendora {
namespace {

const QByteArray kTemplate = SettingsTemplate();

TEST(SettingsTemplate, IsTheFifteenLinesWithCrLf) {
    // The size is pinned to the byte, so a change to the template must be followed here.
    ASSERT_EQ(kTemplate.size(), 330);
    EXPECT_TRUE(kTemplate.startsWith("<Mendo>\r\n  <Type>Color</Type>\r\n"));
    EXPECT_TRUE(kTemplate.endsWith("    </Model>\r\n  </ModelInfo>\r\n</Mendo>"));
    EXPECT_EQ(kTemplate.count("\r\n"), 14);
    // The same count as for "\r\n" proves that no line ends in a bare "\n". Fourteen breaks make
    // fifteen lines, as the last one has none.
    EXPECT_EQ(kTemplate.count('\n'), 14);
}

struct ReadCase {
    const char* name;
    QByteArray text;
    const char* parent;
    const char* child;
    QByteArray expected;
    // Makes a failure show the case's name instead of a dump of the struct's bytes.
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadTag : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTag, FindsTheChildInsideItsParent) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(ReadTagValue(c.text, c.parent, c.child), c.expected);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. An unknown parent, an unknown child and an unclosed child all read as empty, so
// a caller cannot tell them from an empty element.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTag,
    ::testing::Values(
        ReadCase{"NickName", kTemplate, "Model", "NickName", "VX-41"},
        ReadCase{"ModelNameInsideModelInfo", kTemplate, "Model", "ModelName", "Orvane VX-41"},
        ReadCase{"Port", kTemplate, "Model", "Port", "USB"},
        ReadCase{"AutoBackup", kTemplate, "Environment", "AutoBackup", "0"},
        ReadCase{"AutoHeaterOff", kTemplate, "Environment", "AutoHeaterOff", "1"},
        ReadCase{"UnknownChild", kTemplate, "Model", "Colour", ""},
        ReadCase{"ChildOfAnotherParent", kTemplate, "Environment", "Port", ""},
        ReadCase{"UnknownParent", kTemplate, "Printer", "Port", ""},
        ReadCase{"EmptyText", "", "Model", "Port", ""},
        ReadCase{"UnclosedChild", "<Model><Port>USB</Model>", "Model", "Port", ""},
        // A value that names a later key does not move that key's search.
        ReadCase{"ValueNamesAnotherKey",
                 "<Mendo><Type>ModelName /ModelName</Type><Model><ModelName>X</ModelName>"
                 "</Model></Mendo>",
                 "Model", "ModelName", "X"},
        ReadCase{"FirstOccurrenceWins", "<E><A>1</A><A>2</A></E>", "E", "A", "1"}),
    [](const auto& info) { return info.param.name; });

struct IntCase {
    const char* value;
    int expected;
};

TEST(ReadTagInt, ConvertsLikeTheCLibrary) {
    // Leading blanks and a sign are accepted, reading stops at the first non-digit ("12abc" gives
    // 12), and no digits at all give 0. A number too large is held at 2147483647 instead of
    // wrapping.
    const IntCase cases[] = {
        {"0", 0},  {"1", 1},   {"2", 2}, {"-1", -1},    {"  7x", 7},
        {"+3", 3}, {"abc", 0}, {"", 0},  {"12abc", 12}, {"99999999999", 2147483647}};
    for (const auto& c : cases) {
        QByteArray text = "<E><V>" + QByteArray(c.value) + "</V></E>";
        EXPECT_EQ(ReadTagInt(text, "E", "V"), c.expected) << c.value;
    }
}

TEST(WriteTagValue, ReplacesOnlyTheContent) {
    struct Case {
        QByteArray value;
    } cases[] = {{"1"}, {"12345"}, {""}};
    // "<AutoBackup>" is 12 bytes long, so this is the position of the template's single "0", the
    // one byte replaced in the expected text.
    const qsizetype at = kTemplate.indexOf("<AutoBackup>") + 12;
    for (const auto& c : cases) {
        QByteArray text = kTemplate;
        ASSERT_TRUE(WriteTagValue(text, "Environment", "AutoBackup", c.value));
        QByteArray expected = kTemplate;
        expected.replace(at, 1, c.value);
        EXPECT_EQ(text, expected) << c.value.constData();
        EXPECT_EQ(ReadTagValue(text, "Environment", "AutoBackup"), c.value);
    }
}

TEST(WriteTagValue, MissingElementLeavesTextUnchanged) {
    QByteArray text = kTemplate;
    EXPECT_FALSE(WriteTagValue(text, "Environment", "AutoSleep", "1"));
    // AutoBackup does exist, but not under this parent: both names have to match before anything
    // is written.
    EXPECT_FALSE(WriteTagValue(text, "Printer", "AutoBackup", "1"));
    EXPECT_EQ(text, kTemplate);
}

// A value containing another key's tag name must not make a later write cut across elements.
TEST(WriteTagValue, ValueNamingALaterKeyDoesNotCorruptTheFile) {
    QByteArray text = kTemplate;
    ASSERT_TRUE(WriteTagValue(text, "Mendo", "Type", "AutoBackup ModelName"));
    // Taken after the first write, so the odd Type value is part of what the next two writes must
    // preserve.
    QByteArray expected = text;
    // The closing "<" in the pattern ties the match to the whole content of the element.
    expected.replace("<AutoBackup>0<", "<AutoBackup>1<");
    expected.replace("<ModelName>Orvane VX-41<", "<ModelName>Orvane VX-42<");
    ASSERT_TRUE(WriteTagValue(text, "Environment", "AutoBackup", "1"));
    ASSERT_TRUE(WriteTagValue(text, "Model", "ModelName", "Orvane VX-42"));
    EXPECT_EQ(ReadTagValue(text, "Mendo", "Type"), "AutoBackup ModelName");
    EXPECT_EQ(ReadTagValue(text, "Environment", "AutoBackup"), "1");
    EXPECT_EQ(ReadTagValue(text, "Model", "ModelName"), "Orvane VX-42");
    EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace mendora
