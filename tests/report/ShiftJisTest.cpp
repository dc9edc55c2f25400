#include <gtest/gtest.h>

#include "report/ShiftJis.h"

namespace mendora::report {
namespace {

TEST(ShiftJis, JapaneseTextRoundTrips) {
    const QString texts[] = {
        QString::fromUtf8("インクカートリッジ交換（スロット１）"),
        QString::fromUtf8("電源投入 %s モード：通常"),
        QString::fromUtf8("ヘッド洗浄〜完了・ｱｲｳ半角カナ"),
        QString::fromUtf8("設定変更 \\ ~ ＼ ￣ ￥"),
        QString::fromUtf8("ABC 123 [0.001%] <&>"),
    };
    for (const QString& text : texts) EXPECT_EQ(FromShiftJis(ToShiftJis(text)), text) << text.toStdString();
}

TEST(ShiftJis, EncodesToStrictCodes) {
    const std::pair<const char*, QByteArray> cases[] = {
        {"あ", "\x82\xA0"},
        {"ｱ", "\xB1"},
        {"\\~", "\\~"},
        // Windows' variants of these glyphs take the strict table's codes.
        {"～", "\x81\x60"},
        {"－", "\x81\x7C"},
        {"∥", "\x81\x61"},
        {"￠￡￢", "\x81\x91\x81\x92\x81\xCA"},
        // Outside JIS X 0208.
        {"①", "?"},
        {"髙", "?"},
        {"😀", "?"},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(ToShiftJis(QString::fromUtf8(text)), bytes) << text;
}

TEST(ShiftJis, DecodingMarksBytesThatStartNoCharacter) {
    EXPECT_EQ(FromShiftJis("A\x80" "B"), QString::fromUtf8("A\uFFFDB"));
    EXPECT_EQ(FromShiftJis("\x82\xA0\x82"), QString::fromUtf8("あ\uFFFD"));
}

TEST(XmlValue, EscapesMarkupAndReplacesWhatCannotStandInTheDocument) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"A&B", "A&amp;B"},
        {"<x>", "&lt;x&gt;"},
        {"]]>", "]]&gt;"},
        {"a\tb\r\nc", "a\tb\r\nc"},
        {QByteArray("\x01\x1F\x7F", 3), "??\x7F"},
        {"\x82\xA0\xB1", "\x82\xA0\xB1"},     // hiragana a, half-width ka
        {"\x80\xA0\xFD\xFF", "????"},         // never lead bytes
        {"\x81", "?"},                        // lead byte without trail
        {"\x81 A", "? A"},                    // lead byte with a bad trail
        {"\x87\x40", "?@"},                   // outside the strict table
        {"\x81<", "?&lt;"},
    };
    for (const auto& [bytes, value] : cases)
        EXPECT_EQ(XmlValue(bytes), value) << bytes.toHex().toStdString();
}

}  // namespace
}  // namespace mendora::report
