/*
 * Checks the byte format of a one-page PJL job and the binary device mode block that carries the
 * same two values, pattern and parameter. Jobs are built and compared with fixed bytes, parsed
 * back, and then parsed from hand-written variants that must be accepted or refused. The device
 * mode tests work on raw offsets, since the place of the private values depends on a size stored
 * inside the block. Signed parameters travel as unsigned 32-bit numbers in both formats.
 */
#include <gtest/gtest.h>

#include "printer/DeviceMode.h"
#include "printer/PjlHeader.h"

namespace mendora {
namespace {

TEST(PjlHeader, BiDirJobHasTheDocumentedBytes) {
    const QByteArray expected =
        "\x1B%-12345X@PJL\r\n"
        "@PJL JOB NAME=\"Bi-Dir Test\"\r\n"
        "@PJL SET VX41PATTERN=10\r\n"
        "@PJL SET VX41PARAMETER=4294967256\r\n"
        "\f"
        "\x1B%-12345X@PJL EOJ NAME=\"Bi-Dir Test\"\r\n"
        "\x1B%-12345X";
    // The parameter is written unsigned, so -40 appears in the job as 4294967296 - 40 =
    // 4294967256.
    EXPECT_EQ(BuildPjlPageJob("Bi-Dir Test", 10, quint32(-40)), expected);
}

struct RoundTrip {
    const char* label;
    QByteArray name;
    qint32 pattern;
    qint32 parameter;
    QByteArray nameSeen;  ///< what the printer reads back
};
// googletest finds this overload by argument-dependent lookup and prints the label in place of the
// raw bytes of the struct, so it has to stay in the namespace of its type.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.label;
}

class PjlRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Compares the values as signed numbers after the trip through quint32, and takes the page as the
// bytes between the header lines and the closing escape sequence.
TEST_P(PjlRoundTrip, ParsesBackWhatWasBuilt) {
    const RoundTrip& r = GetParam();
    const QByteArray bytes = BuildPjlPageJob(r.name, quint32(r.pattern), quint32(r.parameter));
    EXPECT_TRUE(StartsWithPjl(bytes));
    const auto job = ParsePjlPageJob(bytes);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->documentName, r.nameSeen);
    EXPECT_EQ(qint32(job->pattern), r.pattern);
    EXPECT_EQ(qint32(job->parameter), r.parameter);
    EXPECT_EQ(job->page, QByteArray("\f"));
}

// A double quote would end the quoted name early and a line break would end the header line, so
// the builder turns the quote into an apostrophe and CR, LF and DEL into one blank each. UTF-8
// bytes pass unchanged, and an empty name comes back empty instead of failing. The lowest value is
// written as -2147483647 - 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Jobs, PjlRoundTrip,
    ::testing::Values(RoundTrip{"nozzle", "Nozzle Test", 1, 1, "Nozzle Test"},
                      RoundTrip{"calibration_zero", "Calibration. Test", 6, 0, "Calibration. Test"},
                      RoundTrip{"ampersand", "Print&Cut Test", 7, 1, "Print&Cut Test"},
                      RoundTrip{"negative_parameter", "Bi-Dir Test", 10, -40, "Bi-Dir Test"},
                      RoundTrip{"extreme_values", "X", 2147483647, -2147483647 - 1, "X"},
                      RoundTrip{"quote_and_controls", "a\"b\r\nc\x7F", 5, 1, "a'b  c "},
                      RoundTrip{"utf8_name", "Düse", 1, 1, "Düse"},
                      RoundTrip{"empty_name", "", 8, 1, ""}),
    [](const auto& info) { return std::string(info.param.label); });

struct Lenient {
    const char* label;
    QByteArray bytes;
    quint32 pattern;
    quint32 parameter;
};
void PrintTo(const Lenient& c, std::ostream* os) {
    *os << c.label;
}

// Forms the builder does not write but the parser has to understand. Each row uses the document
// name "N", so only the two numbers vary.
class PjlParserAccepts : public ::testing::TestWithParam<Lenient> {};

TEST_P(PjlParserAccepts, ReadsTheValues) {
    const auto job = ParsePjlPageJob(GetParam().bytes);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->documentName, QByteArray("N"));
    EXPECT_EQ(job->pattern, GetParam().pattern);
    EXPECT_EQ(job->parameter, GetParam().parameter);
}

// Lines may end in LF alone, keywords may be in lower case with blanks around the equals sign, and
// the page may be missing, as in the second row. When a variable is set twice the last one counts:
// the pattern goes from 3 to 9.
INSTANTIATE_TEST_SUITE_P(
    Forms, PjlParserAccepts,
    ::testing::Values(Lenient{"bare_line_feeds",
                              "\x1B%-12345X@PJL\n@PJL JOB NAME=\"N\"\n@PJL SET VX41PATTERN=3\n"
                              "@PJL SET VX41PARAMETER=4\n\f\x1B%-12345X",
                              3, 4},
                      Lenient{"lower_case_keywords_and_spaces",
                              "\x1B%-12345X@pjl job name = \"N\"\r\n@pjl set vx41pattern = 3\r\n"
                              "@pjl set vx41parameter=4\r\n\x1B%-12345X",
                              3, 4},
                      Lenient{
                          "other_lines_ignored_later_set_wins",
                          "\x1B%-12345X@PJL COMMENT hello\r\n@PJL SET RESOLUTION=600\r\n"
                          "@PJL JOB NAME=\"N\" DISPLAY=\"x\"\r\n@PJL SET VX41PATTERN=3\r\n"
                          "@PJL SET VX41PARAMETER=4\r\n@PJL SET VX41PATTERN=9\r\n\f\x1B%-12345X",
                          9, 4}),
    [](const auto& info) { return std::string(info.param.label); });

struct Broken {
    const char* label;
    QByteArray bytes;
};
void PrintTo(const Broken& c, std::ostream* os) {
    *os << c.label;
}

class PjlParserRejects : public ::testing::TestWithParam<Broken> {};

TEST_P(PjlParserRejects, ReturnsNothing) {
    EXPECT_FALSE(ParsePjlPageJob(GetParam().bytes));
}

// A well-formed job for the rows below to cut, so that the cut is the only thing wrong with it.
const QByteArray kGood = BuildPjlPageJob("N", 3, 4);

// The opening escape sequence is 9 bytes long, so mid(9) removes exactly that. left(30) stops
// right after the opening quote of the name. 4294967296 is one more than a quint32 holds, and -40
// is refused because negative values have to be written in their unsigned form. The last row
// passes its length because its first byte is zero, where a plain string would end.
INSTANTIATE_TEST_SUITE_P(
    Forms, PjlParserRejects,
    ::testing::Values(
        Broken{"empty", ""}, Broken{"no_uel", kGood.mid(9)},
        Broken{"truncated_before_trailer", kGood.left(kGood.indexOf('\f') + 1)},
        Broken{"unterminated_header_line", kGood.left(30)},
        Broken{"name_missing",
               "\x1B%-12345X@PJL SET VX41PATTERN=3\r\n@PJL SET VX41PARAMETER=4\r\n\x1B%-12345X"},
        Broken{"name_unquoted",
               "\x1B%-12345X@PJL JOB NAME=N\r\n@PJL SET VX41PATTERN=3\r\n"
               "@PJL SET VX41PARAMETER=4\r\n\x1B%-12345X"},
        Broken{"pattern_missing",
               "\x1B%-12345X@PJL JOB NAME=\"N\"\r\n@PJL SET VX41PARAMETER=4\r\n\x1B%-12345X"},
        Broken{"parameter_over_32_bits",
               "\x1B%-12345X@PJL JOB NAME=\"N\"\r\n@PJL SET VX41PATTERN=3\r\n"
               "@PJL SET VX41PARAMETER=4294967296\r\n\x1B%-12345X"},
        Broken{"parameter_signed",
               "\x1B%-12345X@PJL JOB NAME=\"N\"\r\n@PJL SET VX41PATTERN=3\r\n"
               "@PJL SET VX41PARAMETER=-40\r\n\x1B%-12345X"},
        Broken{"firmware_like_bytes", QByteArray("\x00\x01RFW-VX41", 10)}),
    [](const auto& info) { return std::string(info.param.label); });

// The block is 40 public bytes followed by two 32-bit private values, 48 in all. Both sizes are
// 16-bit little-endian fields, at bytes 36 and 38. The casts to quint8 keep a byte above 127 from
// being sign-extended where char is signed.
TEST(DeviceMode, FreshBlockKeepsTheLayout) {
    const DeviceMode mode = DeviceMode::ForQueue("Orvane_VX-41");
    const QByteArray& b = mode.Bytes();
    ASSERT_EQ(b.size(), 48);
    EXPECT_EQ(QByteArray(b.constData()), QByteArray("Orvane_VX-41"));  // zero-terminated name
    EXPECT_EQ(quint8(b[36]) | quint8(b[37]) << 8, 40);                 // public size
    EXPECT_EQ(quint8(b[38]) | quint8(b[39]) << 8, 8);                  // private size
    EXPECT_EQ(mode.PublicSize(), 40);
    EXPECT_EQ(mode.GetPrivateValues(), (PrivateValues{0, 0}));
}

// Cutting by bytes alone would keep the first half of the letter and leave invalid UTF-8 before
// the terminator at byte 31.
TEST(DeviceMode, LongNameIsCutAtACharacterBoundary) {
    // 30 ASCII bytes and a two-byte letter would end at byte 32: the letter goes entirely.
    const QString name = QString(30, 'a') + QStringLiteral("ü");
    const DeviceMode mode = DeviceMode::ForQueue(name);
    const QByteArray& b = mode.Bytes();
    EXPECT_EQ(QByteArray(b.constData()), QByteArray(30, 'a'));
    EXPECT_EQ(b[31], '\0');
}

TEST(DeviceMode, PrivateValuesGoWhereThePublicSizePoints) {
    // A block whose public part is 60 bytes: the values follow byte 60, little-endian.
    QByteArray block(68, '\x55');
    block[36] = 60;
    block[37] = 0;
    DeviceMode mode(block);
    ASSERT_TRUE(mode.SetPrivateValues({10, quint32(-40)}));
    const QByteArray& b = mode.Bytes();
    EXPECT_EQ(b.left(60), block.left(60));
    // The length 8 is given because the bytes contain zeros. -40 is 0xFFFFFFD8, stored with D8
    // first.
    EXPECT_EQ(b.mid(60), QByteArray("\x0A\x00\x00\x00\xD8\xFF\xFF\xFF", 8));
    EXPECT_EQ(mode.GetPrivateValues(), (PrivateValues{10, quint32(-40)}));
}

TEST(DeviceMode, BlockWithoutRoomForTheValuesIsLeftAlone) {
    for (const QByteArray& block : {QByteArray(30, '\0'), QByteArray(47, '\0')}) {
        QByteArray b = block;
        // The 30-byte block ends before the size field, so there is nothing to set. The 47-byte
        // one declares 40 public bytes and would need 48, which leaves it one byte short.
        if (b.size() > 37) b[36] = 40;
        DeviceMode mode(b);
        EXPECT_FALSE(mode.SetPrivateValues({1, 1})) << block.size();
        EXPECT_EQ(mode.Bytes(), b);
        EXPECT_FALSE(mode.GetPrivateValues().has_value());
    }
}

}  // namespace
}  // namespace mendora
