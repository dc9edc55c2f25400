#include <gtest/gtest.h>

#include <random>

#include "report/ScrambleReader.h"
#include "report/ScrambleReport.h"

namespace mendora {
namespace {

// Steps 3 and 4 written straight from their definition: add the key, then take bit j of
// output byte i from byte (i + floor((j + 1) * m / D)) mod m. Appends the flag byte.
QByteArray KeyAndInterleave(const QByteArray& packed) {
    const qint64 m = packed.size();
    QByteArray keyed = packed;
    for (qint64 i = 0; i < m; ++i)
        keyed[i] = static_cast<char>(quint8(keyed[i]) + quint8(ScrambleKey[i % 501]));
    QByteArray out(m, '\0');
    for (qint64 i = 0; i < m; ++i) {
        quint8 b = 0;
        for (int j = 0; j < 8; ++j) {
            const qint64 o = (j + 1) * m / kScrambleDivisor;
            b |= quint8(keyed[(i + o) % m]) & (1 << j);
        }
        out[i] = static_cast<char>(b);
    }
    return out + '\x07';
}

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

QByteArray Distinct(int first, int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(first + i);
    return out;
}

struct PackCase {
    const char* what;
    QByteArray content;
    QByteArray packed;  ///< the run-length stream of content + check byte
};

class ScrambleStream : public ::testing::TestWithParam<PackCase> {};

TEST_P(ScrambleStream, EncodesRunsAndLiteralsAsPackBits) {
    const PackCase& c = GetParam();
    EXPECT_EQ(ScrambleReport(c.content), KeyAndInterleave(c.packed));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrambleStream,
    ::testing::Values(
        // 0..127 sum to 192: the check byte is 0xBF.
        PackCase{"literal of 128 then 1", Distinct(0, 128),
                 Bytes({0x7F}) + Distinct(0, 128) + Bytes({0x00, 0xBF})},
        // "AA", then 1..128 and the check byte 0xBD: 129 bytes without equal neighbours.
        PackCase{"run then literal starting 129 from the end", "AA" + Distinct(1, 128),
                 Bytes({0xFF, 'A', 0x7F}) + Distinct(1, 128) + Bytes({0x00, 0xBD})},
        // 300 equal bytes: runs of 128, 128 and 44; the check byte is 0xC1.
        PackCase{"runs of 128, 128, 44", "x" + QByteArray(300, 'y') + "z",
                 Bytes({0x00, 'x', 0x81, 'y', 0x81, 'y', 0xD5, 'y', 0x01, 'z', 0xC1})},
        PackCase{"single byte left at the end", "aa", Bytes({0xFF, 'a', 0x00, 0xBD})},
        PackCase{"shortest content, stream below the divisor", "ab",
                 Bytes({0x02, 'a', 'b', 0xBC})},
        // The check byte extends the content's run: 126 x 0x01 sum to 126, check byte 0x01.
        PackCase{"check byte joins a run", QByteArray(126, '\x01'), Bytes({0x82, 0x01})},
        PackCase{"literal stops before an equal pair", "abcc",
                 Bytes({0x01, 'a', 'b', 0xFF, 'c', 0x00, 0xF6})}),
    [](const auto& info) {
        std::string name;
        for (char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
        return name;
    });

TEST(ScrambleReport, TooShortContentsOrCapacityFail) {
    char out[8] = {};
    EXPECT_EQ(ScrambleReport("", 0, out, 0), -1);
    EXPECT_EQ(ScrambleReport("a", 1, out, 2), -1);
    EXPECT_EQ(ScrambleReport(QByteArray()), QByteArray());
    EXPECT_EQ(ScrambleReport(QByteArray("a")), QByteArray());
    // "abcd" needs 6 stream bytes; a capacity of 5 cannot hold them.
    EXPECT_EQ(ScrambleReport("abcd", 4, out, 5), -1);
    EXPECT_EQ(ScrambleReport("abcd", 4, out, 8), 7);
    EXPECT_EQ(out[6], '\x07');
}

TEST(ScrambleReport, KeyIsPrintableAndEndsInZero) {
    for (int i = 0; i < 500; ++i) {
        EXPECT_GE(ScrambleKey[i], 0x20) << i;
        EXPECT_LE(ScrambleKey[i], 0x7E) << i;
    }
    EXPECT_EQ(ScrambleKey[500], '\0');
    EXPECT_GT(kScrambleDivisor, 8);
}

TEST(ScrambleReport, ContainersReadBackToTheirContent) {
    std::mt19937 rng(7);
    std::vector<QByteArray> contents = {"ab", "aaa", QByteArray(5000, 'z'),
                                        "======== SYSTEM_REPORT_1.3.2.0 ========\r\nModel: VX-41"};
    QByteArray random(1 << 20, '\0');
    for (char& c : random) c = static_cast<char>(rng());
    contents.push_back(random);
    QByteArray mixed;
    for (int i = 0; i < 3000; ++i) mixed += QByteArray(1 + rng() % 140, static_cast<char>(rng() % 4));
    contents.push_back(mixed);
    for (const QByteArray& content : contents) {
        const QByteArray container = ScrambleReport(content);
        ASSERT_FALSE(container.isEmpty());
        EXPECT_LE(container.size(), 2 * content.size() + 1);
        EXPECT_EQ(container.back(), '\x07');
        EXPECT_EQ(test::UnscrambleReport(container), content) << content.size();
    }
    // Past the key's length (the zero at i = 500, 1001, ...) the container still is the
    // definition applied to its own stream.
    const QByteArray container = ScrambleReport(mixed);
    ASSERT_GT(container.size(), 2000);
    EXPECT_EQ(KeyAndInterleave(*test::UnscrambleStream(container)), container);
}

}  // namespace
}  // namespace mendora
