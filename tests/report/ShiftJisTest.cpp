/*
 * Checks conversion between QString and Shift_JIS both ways, and the escaping of Shift_JIS bytes
 * for XML. Encoding is held to fixed codes and round trips; decoding is compared with iconv, which
 * ThroughIconv runs as an independent reference. What cannot be converted becomes "?" when
 * encoding or escaping and U+FFFD when decoding, and conversion then goes on.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>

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
    for (const QString& text : texts)
        EXPECT_EQ(FromShiftJis(ToShiftJis(text)), text) << text.toStdString();
}

TEST(ShiftJis, EncodesToStrictCodes) {
    // The emoji is a surrogate pair, two UTF-16 units in the QString, yet one "?" is expected: the
    // pair counts as one character.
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
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(ToShiftJis(QString::fromUtf8(text)), bytes) << text;
}

TEST(ShiftJis, DecodingMarksBytesThatStartNoCharacter) {
    // The literal is split because "\x80B" would be read as a single hex escape.
    EXPECT_EQ(FromShiftJis("A\x80"
                           "B"),
              QString::fromUtf8("A\uFFFDB"));
    EXPECT_EQ(FromShiftJis("\x82\xA0\x82"), QString::fromUtf8("あ\uFFFD"));
}

// The converter itself, piece by piece: each byte that starts no character reads as U+FFFD
// and decoding goes on after it; 0x5C and 0x7E read as "\\" and "~".
QString ThroughIconv(const QByteArray& bytes) {
    iconv_t cd = iconv_open("UTF-16LE", "SHIFT_JIS");
    // An empty result also stands for a converter that could not be opened.
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    QByteArray utf16;
    char* in = const_cast<char*>(bytes.constData());
    size_t left = size_t(bytes.size());
    while (left > 0) {
        // Room for 128 UTF-16 units; on longer input iconv stops with E2BIG, having advanced in
        // and left, and the loop calls it again.
        char buf[256];
        char* o = buf;
        size_t oLeft = sizeof buf;
        const size_t r = iconv(cd, &in, &left, &o, &oLeft);
        // Appended before the error is handled, because characters ahead of the bad byte may
        // already be converted.
        utf16.append(buf, o - buf);
        // iconv leaves in at the start of the bad sequence, so skipping one byte lets a rejected
        // trail be read again: 81 20 gives U+FFFD and a space.
        if (r == size_t(-1) && errno != E2BIG) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            utf16.append("\xFD\xFF", 2);
            ++in;
            --left;
        }
    }
    iconv_close(cd);
    QString out(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
    out.replace(QChar(0x00A5), QChar('\\'));
    out.replace(QChar(0x203E), QChar('~'));
    return out;
}

TEST(ShiftJis, DecodesAsTheConverterDoes) {
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", ""},
        {"ASCII", "Report 2026/03/07/ 09:05:02 :  Head temp 35 [C] \\ ~ \r\n\t"},
        {"long ASCII then more", QByteArray(100, 'x') + "\x82\xA0" + QByteArray(37, 'y')},
        {"control bytes", QByteArray("\x00\x01\x1F\x7F", 4)},
        {"half-width katakana", "\xB1\xB2\xB3 \xA1\xDF"},
        {"two-byte characters", "\x83\x43\x83\x93\x83\x4E \x93\x64\x8C\xB9 \x81\x60"},
        {"mixed", "Ink \x83\x43\x83\x93\x83\x4E: \xB6\xB0\xC4\xD8\xAF\xBC\xDE OK"},
        {"never lead bytes",
         "A\x80\xA0\xFD\xFE\xFF"
         "B"},
        {"lead byte at the end", "abc\x82"},
        {"lead byte with an ASCII trail", "\x81 A\x82\x0A"},
        {"lead byte with a lead byte", "\x82\x82\xA0"},
        {"outside the table", "\x87\x40\xEB\x40\xF0\x40\xFC\xFC"},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(FromShiftJis(bytes), ThroughIconv(bytes)) << name;

    // Every byte pair, each followed by a line end that may be taken as a trail or not.
    QByteArray every;
    // The line end follows a second byte that is itself a lead byte, as in 41 82 0A, so the next
    // triple starts afresh.
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            every += char(lead);
            every += char(trail);
            every += '\n';
        }
    }
    const QString expected = ThroughIconv(every);
    // Empty here can only mean that iconv_open failed, not a decoding difference.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(FromShiftJis(every), expected);
}

TEST(XmlValue, EscapesMarkupAndReplacesWhatCannotStandInTheDocument) {
    // A rejected lead byte costs one "?" and its follower is examined anew, so 81 3C becomes "?"
    // and then the escaped "<".
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"A&B", "A&amp;B"},
        {"<x>", "&lt;x&gt;"},
        {"]]>", "]]&gt;"},
        {"a\tb\r\nc", "a\tb\r\nc"},
        {QByteArray("\x01\x1F\x7F", 3), "??\x7F"},
        {"\x82\xA0\xB1", "\x82\xA0\xB1"},  // hiragana a, half-width ka
        {"\x80\xA0\xFD\xFF", "????"},      // never lead bytes
        {"\x81", "?"},                     // lead byte without trail
        {"\x81 A", "? A"},                 // lead byte with a bad trail
        {"\x87\x40", "?@"},                // outside the strict table
        {"\x81<", "?&lt;"},
    };
    for (const auto& [bytes, value] : cases)
        EXPECT_EQ(XmlValue(bytes), value) << bytes.toHex().toStdString();
}

}  // namespace
}  // namespace mendora::report
