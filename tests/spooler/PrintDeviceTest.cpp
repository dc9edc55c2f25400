/*
 * Covers the stored PrintDevice text, three parts separated by commas with the queue name in the
 * middle, and its place in the user's profile. The text is first split and formatted as a plain
 * string. Then it is written and read through the profile file, where quoting could change it.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "SpoolerFixture.h"
#include "printer/CRegPrinter.h"

namespace mendora {
namespace {

struct ParseCase {
    const char* label;
    QString value;
    std::optional<DeviceNames> names;
};
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.label;
}

class PrintDeviceValue : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PrintDeviceValue, SplitsAtTheFirstTwoCommas) {
    EXPECT_EQ(ParsePrintDevice(GetParam().value), GetParam().names);
}

// Only the first two commas separate, so a queue called "A,B" cannot be represented: its device
// reads as "A" and the rest slips into the third part. A value with fewer than two commas gives no
// names at all, while an empty third part is accepted.
INSTANTIATE_TEST_SUITE_P(
    Forms, PrintDeviceValue,
    ::testing::Values(ParseCase{"written_form", "winspool,Orvane VX-41, ",
                                DeviceNames{"winspool", "Orvane VX-41", " "}},
                      ParseCase{"cups_queue", "winspool,Orvane_VX-41, ",
                                DeviceNames{"winspool", "Orvane_VX-41", " "}},
                      ParseCase{"queue_with_comma_is_cut", "winspool,A,B, ",
                                DeviceNames{"winspool", "A", "B, "}},
                      ParseCase{"empty_output", "winspool,Q,", DeviceNames{"winspool", "Q", ""}},
                      ParseCase{"second_comma_missing", "winspool,Orvane VX-41", std::nullopt},
                      ParseCase{"no_comma", "Orvane VX-41", std::nullopt},
                      ParseCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PrintDeviceValue, IsFormattedWithTheTrailingBlank) {
    EXPECT_EQ(FormatPrintDevice("Orvane VX-41"), QStringLiteral("winspool,Orvane VX-41, "));
    EXPECT_EQ(ParsePrintDevice(FormatPrintDevice("Plotter"))->device, QStringLiteral("Plotter"));
}

class PrintDeviceProfile : public test::SpoolerFixture {};

// The values hold what an ini file easily loses: commas, a leading blank, a trailing blank and a
// double quote. Before the first write the value reads as empty.
TEST_F(PrintDeviceProfile, RoundTripsByteForByteInTheTemporaryProfile) {
    EXPECT_EQ(ReadPrintDevice(), QString());
    for (const QString& value :
         {QStringLiteral("winspool,Orvane VX-41, "), QStringLiteral("winspool,A,B, "),
          QStringLiteral(" lead,x\"y, ")}) {
        WritePrintDevice(value);
        EXPECT_EQ(ReadPrintDevice(), value);
    }
    // It lives in the temporary profile, under the program's organisation, section "Settings".
    QFile file(ProfileFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << ProfileFile().toStdString();
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Settings]")) << text.constData();
    EXPECT_TRUE(text.contains("PrintDevice=")) << text.constData();
}

TEST_F(PrintDeviceProfile, HandEditedValueWithoutQuotesStillReads) {
    QFile file(ProfileFile());
    // Nothing has written the profile yet in this test, and opening a file for writing does not
    // create its folder.
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\nPrintDevice=winspool,Orvane VX-41,\n");
    // Closing flushes the text to disk, which has to happen before ReadPrintDevice() opens the
    // same file.
    file.close();
    const auto names = ParsePrintDevice(ReadPrintDevice());
    ASSERT_TRUE(names.has_value()) << ReadPrintDevice().toStdString();
    EXPECT_EQ(names->device, QStringLiteral("Orvane VX-41"));
}

}  // namespace
}  // namespace mendora
