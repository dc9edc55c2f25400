// What a terminal is given of printer- or file-supplied text: nothing it would take as a
// control, every valid character as it is.
#include <gtest/gtest.h>

#include "base/TerminalText.h"

namespace mendora {
namespace {

// Passes bytes and texts holding control characters to TerminalSafe and compares the result with
// the exact escaped form. The shape sets the rules: Field escapes tabs and line ends and doubles a
// backslash, so a printed escape cannot be confused with one typed in the data; Lines keeps those
// characters but escapes a lone CR; Json uses JSON's four-digit form. Bytes that are not valid
// UTF-8 are escaped one at a time.
TEST(TerminalText, BytesAreShownWithoutAnyControl) {
    struct Case {
        const char* name;
        // Some literals are split because a hex escape takes in every hex digit that follows:
        // written in one piece, the 2 of "2J" would join the \x9b.
        QByteArray bytes;
        TerminalShape shape;
        QByteArray shown;
    } cases[] = {
        {"plain", "ZS00123", TerminalShape::Field, "ZS00123"},
        {"colour", "\x1b[31mred", TerminalShape::Lines, "\\x1B[31mred"},
        {"title", "\x1b]0;owned\x07", TerminalShape::Lines, "\\x1B]0;owned\\x07"},
        {"other screen", "\x1b[?1049h", TerminalShape::Lines, "\\x1B[?1049h"},
        {"8-bit CSI",
         "\x9b"
         "2J",
         TerminalShape::Lines, "\\x9B2J"},
        {"C1 in its UTF-8 form",
         "\xc2\x9b"
         "2J",
         TerminalShape::Lines, "\\xC2\\x9B2J"},
        {"DEL and a lone CR", "a\rb\x7f", TerminalShape::Lines, "a\\x0Db\\x7F"},
        {"lines keep LF, CR LF and tabs", "a\tb\r\nc\n", TerminalShape::Lines, "a\tb\r\nc\n"},
        {"a field escapes them", "a\tb\r\n", TerminalShape::Field, "a\\x09b\\x0D\\x0A"},
        {"a field doubles a backslash", "a\\x1B", TerminalShape::Field, "a\\\\x1B"},
        {"lines keep a backslash", "C:\\x", TerminalShape::Lines, "C:\\x"},
        {"valid UTF-8 stays", "\xc3\xa9\xe6\xbc\xa2\xf0\x9f\x96\xa8", TerminalShape::Field,
         "\xc3\xa9\xe6\xbc\xa2\xf0\x9f\x96\xa8"},
        {"Shift_JIS lead bytes", "\x83\x65\x83\x58", TerminalShape::Lines, "\\x83e\\x83X"},
        {"overlong and cut short", "\xc0\xaf|\xe6\xbc", TerminalShape::Lines,
         "\\xC0\\xAF|\\xE6\\xBC"},
        {"surrogate", "\xed\xa0\x80", TerminalShape::Lines, "\\xED\\xA0\\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(TerminalSafe(c.bytes, c.shape), c.shown) << c.name;
}

// JSON has escaped C0 controls already; DEL and C1 get JSON's own form, so it stays JSON.
TEST(TerminalText, JsonStaysJson) {
    // The serial already holds ESC as the six characters JSON wrote, and these stay. The two bytes
    // C2 9B are one character and become one escape, where the Lines shape above writes two.
    const QByteArray json = "{\"serial\": \"Z\\u001b]0;\xc2\x9b\x7f\xc3\xa9\"}";
    EXPECT_EQ(TerminalSafe(json, TerminalShape::Json),
              "{\"serial\": \"Z\\u001b]0;\\u009B\\u007F\xc3\xa9\"}");
}

// Texts are escaped by character, not by UTF-8 byte: U+009B gives \x9B here, while its UTF-8 bytes
// gave \xC2\x9B above. Without a shape the results match the Field rules.
TEST(TerminalText, TextsAreShownWithoutAnyControl) {
    struct Case {
        const char* name;
        QString text;
        QString shown;
    } cases[] = {
        {"title",
         QString("A\x1b]0;owned\x07"
                 "B"),
         "A\\x1B]0;owned\\x07B"},
        {"C1 CSI from a Latin-1 byte",
         QString::fromLatin1("\x9b"
                             "2J"),
         "\\x9B2J"},
        {"line breaks and DEL", QString("a\r\nb\x7f"), "a\\x0D\\x0Ab\\x7F"},
        {"a backslash stays readable", "a\\x1B", "a\\\\x1B"},
        {"letters beyond ASCII kept", QString::fromUtf8("é漢"), QString::fromUtf8("é漢")},
    };
    for (const Case& c : cases) EXPECT_EQ(TerminalSafe(c.text), c.shown) << c.name;
    EXPECT_EQ(TerminalSafe(QString("one\r\ntwo\x1b"), TerminalShape::Lines), "one\r\ntwo\\x1B");
}

}  // namespace
}  // namespace mendora
