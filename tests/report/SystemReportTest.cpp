/*
 * Tests how SystemReport turns raw printer blocks into field texts and how it lays those texts out
 * as a plain text form and an XML form. Single fields are checked by writing bytes straight into a
 * block's buffer and reading the field by name. The whole forms are checked against ReportFixture,
 * whose expected map gives the text of each field: ExpectedText rebuilds the text form from it,
 * and the XML fragment is wrapped, decoded and walked with a parser. Both forms take the current
 * time as an argument, so a fixed kNow makes their output repeatable.
 */
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "report/ReportFixture.h"
#include "report/ReportText.h"
#include "report/ShiftJis.h"
#include "report/SystemReport.h"

namespace mendora {
namespace {

using test::ReportFixture;

// One field decoded from bytes written at its offset.
struct FieldCase {
    // Also the source of the test's name, so two cases must still differ once everything but
    // letters and digits has become an underscore.
    const char* what;
    const char* field;
    ReportBlock block;
    // Counted from the start of the block. Cartridge records start at 391 in SV_STATUS and are 35
    // bytes apart, so byte 19 of the fifth record is 391 + 4 * 35 + 19 = 550.
    int offset;
    // Values containing a zero byte need the QByteArray constructor with a length, since a plain
    // literal ends at its first zero.
    QByteArray bytes;
    QByteArray text;
};

// Adds nothing to the base class but the parameter type; each case builds its own SystemReport in
// the test body, so no bytes carry over from one case to the next.
class FieldDecoding : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldDecoding, ReadsTheFieldText) {
    const FieldCase& c = GetParam();
    SystemReport report(true);
    // A raw copy without a bounds check: offset plus length must stay within the block's capacity.
    // The bytes around the field stay zero, which is what ends a text shorter than its field.
    std::copy(c.bytes.begin(), c.bytes.end(), report.Buffer(c.block) + c.offset);
    EXPECT_EQ(report.Field(c.field), c.text) << c.what;
}

using B = ReportBlock;
// Multi-byte numbers are big-endian. The motor cases pin a division by 1080 that rounds down: 1079
// gives 0, 1080 and 2159 give 1. Durations use years of 365 days, so 0x01E13380 = 31536000 seconds
// is exactly 1y, and 90061 = 86400 + 3600 + 60 + 1 shows one of each smaller unit. The switch
// bytes 1, 0, 12, 3 are joined as decimals without separators, giving 10123. In the lot code,
// 0x5A8C is 01011 0101 0001100 in bits, that is 11, 5 and 12, matching 120511; the last two bytes
// appear as hex.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldDecoding,
    ::testing::Values(
        // s16 and s8 are two's complement, the lowest values included.
        FieldCase{"s16 0x8000", "ForceAdjLow", B::SYS_SET, 16, "\x80\x00", "-32768"},
        FieldCase{"s16 0xFFFF", "ForceAdjLow", B::SYS_SET, 16, "\xFF\xFF", "-1"},
        FieldCase{"s16 0x7FFF", "ForceAdjHigh", B::SYS_SET, 18, "\x7F\xFF", "32767"},
        FieldCase{"s8 0x80", "UserHeadBidirAdj", B::USER_SET, 55, "\x80", "-128"},
        FieldCase{"s8 0xFF", "HeadTemp_c", B::RT_STATUS, 17, "\xFF", "-1"},
        FieldCase{"s8 0x81", "HeadTemp_c", B::RT_STATUS, 17, "\x81", "-127"},
        FieldCase{"u8 0xFF", "PrintHeaterTemp_c", B::RT_STATUS, 27, "\xFF", "255"},
        FieldCase{"u16 0xFFFF", "CutForce_gf", B::USER_SET, 5, "\xFF\xFF", "65535"},
        FieldCase{"u32 max", "Pump_time", B::SV_STATUS, 36, "\xFF\xFF\xFF\xFF", "4294967295"},
        FieldCase{"motor hours 1079", "MotorFeed_hour", B::SV_STATUS, 6,
                  QByteArray("\0\0\x04\x37", 4), "0"},
        FieldCase{"motor hours 1080", "MotorFeed_hour", B::SV_STATUS, 6,
                  QByteArray("\0\0\x04\x38", 4), "1"},
        FieldCase{"motor hours 2159", "MotorScanTotal_hour", B::SV_STATUS, 25,
                  QByteArray("\0\0\x08\x6F", 4), "1"},
        FieldCase{"duration 0", "CartridgeUsingTime1", B::SV_STATUS, 391 + 19,
                  QByteArray(4, '\0'), "0y0d0h0m0s"},
        FieldCase{"duration 90061", "CartridgeUsingTime1", B::SV_STATUS, 391 + 19,
                  QByteArray("\0\x01\x5F\xCD", 4), "0y1d1h1m1s"},
        FieldCase{"duration one year", "CartridgeUsingTime5", B::SV_STATUS, 391 + 4 * 35 + 19,
                  QByteArray("\x01\xE1\x33\x80", 4), "1y0d0h0m0s"},
        FieldCase{"firmware point removed", "Firmware", B::SYS_STATUS, 11, "1.23", "123"},
        FieldCase{"firmware leading point kept", "Firmware", B::SYS_STATUS, 11, ".5", ".5"},
        FieldCase{"firmware only first point", "Firmware", B::SYS_STATUS, 11, "1.2.",
                  "12."},
        FieldCase{"text empty", "Model", B::SYS_STATUS, 5, QByteArray("\0VX", 3), ""},
        FieldCase{"text without zero: first n", "Booter", B::SYS_STATUS, 17, "ABCDE", "ABC"},
        FieldCase{"head rank spans 99 bytes", "HeadRank", B::SYS_SET, 47,
                  QByteArray(99, 'R') + "XY", QByteArray(99, 'R')},
        FieldCase{"lot code", "CartridgeLotNumber1", B::SV_STATUS, 391 + 11, "\x5A\x8C\x12\xAB",
                  "120511-12AB"},
        FieldCase{"serial hex", "CartridgeSerial2", B::SV_STATUS, 391 + 35,
                  "\x01\x23\x45\x67\x89\xAB\xCD\xEF", "0123456789ABCDEF"},
        FieldCase{"ink code 4", "CartridgeInkType1", B::SV_STATUS, 391 + 8, "\x04", "UnKnown"},
        FieldCase{"ink code 90", "CartridgeInkType3", B::SV_STATUS, 391 + 70 + 8, "\x5A",
                  "KVX-Mt"},
        FieldCase{"ink mode 0", "InkMode", B::USER_SET, 35, QByteArray(2, '\0'), "UnKnown"},
        FieldCase{"ink mode -1", "InkMode", B::USER_SET, 35, "\xFF\xFF", "InValid Ink Mode"},
        FieldCase{"ink mode 0x0103", "InkMode", B::USER_SET, 35, "\x01\x03", "PIG CMYK"},
        FieldCase{"ink mode 0x0206", "InkMode", B::USER_SET, 35, "\x02\x06", "KVX CMYKW"},
        FieldCase{"switches", "SysSw", B::SYS_SET, 6, QByteArray("\x01\x00\x0C\x03", 4),
                  "10123"},
        FieldCase{"flushing -5", "FlushingPosAdj_mm", B::SYS_SET, 100, "\xFF\xFF\xFF\xFB",
                  "-0.05"},
        FieldCase{"consumption 1500", "CartridgeConsumption1_cc", B::SV_STATUS, 391 + 15,
                  QByteArray("\0\0\x05\xDC", 4), "1.500"},
        FieldCase{"scaled zero", "UserPrintCutAdjFeed_mm", B::USER_SET, 9, QByteArray(4, '\0'),
                  "0.000"},
        FieldCase{"clock zero", "MachineDate", B::RT_STATUS, 6, QByteArray(4, '\0'),
                  "2000/01/01/ 00:00:00"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and requires them
        // to be unique: "ink mode -1" becomes "ink_mode__1", distinct from "ink_mode_0".
        std::string name;
        for (char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
        return name;
    });

TEST(SystemReport, WithoutPrinterHasNoBuffersAndEmptyForms) {
    // With false the report owns no buffers, and both forms must come back empty rather than as a
    // layout with blank values. The time passed in therefore has no effect on the result.
    SystemReport report(false);
    EXPECT_FALSE(report.HasBuffers());
    EXPECT_EQ(report.SystemReportText(QDateTime::currentDateTime()), QByteArray());
    EXPECT_EQ(report.SystemReportXml(QDateTime::currentDateTime()), QByteArray());
}

TEST(SystemReport, BlocksHaveTheirCapacitiesAndStartZeroed) {
    SystemReport report(true);
    // SV_STATUS is ten times the size of the others. The single-field tests rely on both facts
    // checked here, the room and the zero fill, when they write at fixed offsets.
    const std::pair<ReportBlock, int> capacities[] = {
        {B::SYS_STATUS, 1000}, {B::SV_STATUS, 10000}, {B::RT_STATUS, 1000},
        {B::USER_SET, 1000},   {B::SYS_SET, 1000}};
    for (auto [block, capacity] : capacities) {
        // Block returns the full capacity even though nothing has been delivered; the delivered
        // length is a separate count.
        EXPECT_EQ(report.Block(block), QByteArray(capacity, '\0')) << ReportBlockName(block);
        EXPECT_EQ(report.Delivered(block), 0);
    }
}

TEST(SystemReport, EveryFixtureFieldReadsItsValue) {
    ReportFixture f;
    // The two loops check opposite directions: this one that each expected text is what the report
    // reads, the next that no report field lacks an expected text. A field added to the report
    // without a fixture entry fails the second.
    for (const auto& [name, text] : f.expected) EXPECT_EQ(f.report.Field(name), text) << name;
    // The fixture covers every field the report has.
    for (const ReportField& field : ReportFields())
        EXPECT_TRUE(f.expected.count(std::string(field.name))) << field.name;
}

TEST(SystemReport, HelpersReadAsTheirExamples) {
    // Only the first point goes, and only when it is not the first character: "1.2.3" keeps its
    // second point and ".5" stays whole.
    EXPECT_EQ(RemoveFirstPoint("1.2.3"), "12.3");
    EXPECT_EQ(RemoveFirstPoint(".5"), ".5");
    EXPECT_EQ(RemoveFirstPoint("123"), "123");
    // The document puts a line end between the fragment and the events, then closes the root
    // element directly after the events.
    EXPECT_EQ(ReportXmlDocument("<F/>", "<MachineEvent></MachineEvent>"),
              "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?><System_report><F/>\r\n"
              "<MachineEvent></MachineEvent></System_report>");
    // Measures the opening literal of the document above: 43 characters of XML declaration and 15
    // of root tag, so the fragment starts at offset 58.
    EXPECT_EQ(QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?><System_report>").size(),
              58);
}

// The text form, built line by line from the layout with the fixture's values.
QByteArray ExpectedText(const ReportFixture& f) {
    // Looks up with at(), which throws for an unknown name, so a misspelt field ends the test
    // instead of putting an empty value into the expected text.
    auto v = [&](const std::string& name) { return f.expected.at(name); };
    // The date is written out and must agree with kNow; the expected text is valid for that time
    // only.
    QByteArray t = "======== SYSTEM_REPORT_1.3.2.0 ========\r\nCurrentDate: 2012/05/11/ 09:03:07";
    // Line ends come before each line, not after it, and a section title is preceded by two, which
    // makes the blank line between sections. Tabs belong to the layout and differ from label to
    // label.
    t += "\r\n\r\n==== System status ====\r\nModel\t\t: " + v("Model") +
         "\r\nSerial No.\t\t: " + v("Serial") + "\r\nFirmwareVer\t: " + v("Firmware") +
         "\r\nBooterVer\t: " + v("Booter") + "\r\nMachineDate\t: " + v("MachineDate") +
         "\r\nInkMode\t\t: " + v("InkMode") + "\r\nDipSw\t\t: " + v("DipSw") +
         "\r\nSysSw\t\t: " + v("SysSw");
    // Units are part of the layout: the field text is the bare number, and the suffix in the field
    // name, such as _percent or _mm, is not what prints them.
    t += "\r\n\r\n==== Print status ====\r\nHeadRank\t\t: " + v("HeadRank") +
         "\r\nFactoryFeedCalib\t\t: " + v("FactoryFeedCalib_percent") + " %" +
         "\r\nFactoryHeadBidirAdj\t: " + v("FactoryHeadBidirAdj") + "\r\nUserFeedCalib\t\t: " +
         v("UserFeedCalib_percent") + " %" + "\r\nUserHeadBidirAdj\t\t: " +
         v("UserHeadBidirAdj") + "\r\nFlushingPosAdj\t\t: " + v("FlushingPosAdj_mm") + " mm" +
         "\r\nHeadTemp\t\t: " + v("HeadTemp_c") + " C" + "\r\nDrainLiquid\t\t: " +
         v("DrainLiquid_cc") + " cc";
    // Labels and field names part here: FactoryCropCutAdjFeed shows FactoryCropToolAdjFeed_mm. The
    // text also lists the print cut pair before the crop pair, while the XML has them the other
    // way round, so the order of one form cannot be copied to the other.
    t += "\r\n\r\n==== Cutting status ====\r\nForceAdjLow\t\t: " + v("ForceAdjLow") + " gf" +
         "\r\nForceAdjHigh\t\t: " + v("ForceAdjHigh") + " gf" + "\r\nFactoryPrintCutAdjFeed\t: " +
         v("FactoryPrintCutAdjFeed_mm") + " mm" + "\r\nFactoryPrintCutAdjScan\t: " +
         v("FactoryPrintCutAdjScan_mm") + " mm" + "\r\nFactoryCropCutAdjFeed\t: " +
         v("FactoryCropToolAdjFeed_mm") + " mm" + "\r\nFactoryCropCutAdjScan\t: " +
         v("FactoryCropToolAdjScan_mm") + " mm" + "\r\nCutForce\t\t\t: " + v("CutForce_gf") +
         " gf" + "\r\nCutVelocity\t\t: " + v("CutVelocity_cmpersec") + " cm/sec" +
         "\r\nUserPrintCutAdjFeed\t: " + v("UserPrintCutAdjFeed_mm") + " mm" +
         "\r\nUserPrintCutAdjScan\t: " + v("UserPrintCutAdjScan_mm") + " mm" +
         "\r\nUserCropCutAdjFeed\t: " + v("UserCropCutAdjFeed_mm") + " mm" +
         "\r\nUserCropCutAdjScan\t: " + v("UserCropCutAdjScan_mm") + " mm" +
         "\r\nCropMarkSensorOutputLevelLow\t: " + v("CropMarkSensorOutputLevelLow_mV") + " mV" +
         "\r\nCropMarkSensorOutputLevelHigh\t: " + v("CropMarkSensorOutputLevelHigh_mV") +
         " mV" + "\r\nReplotCount\t\t: " + v("ReplotCount_times") + " times";
    t += "\r\n\r\n==== Heater status ====\r\nPrintHeaterTemp\t: " + v("PrintHeaterTemp_c") + " C";
    // Each line joins three fields as trip / total [clear]. The motors are given in hours and the
    // pumps in times, though the clear field is a _time field in all four.
    t += "\r\n\r\n==== Motor group ====\r\nMotor feed   (trip/total [clear])\t\t: " +
         v("MotorFeed_hour") + " / " + v("MotorFeedTotal_hour") + " hour [" +
         v("MotorFeedClear_time") + "]" + "\r\nMotor scan   (trip/total [clear])\t\t: " +
         v("MotorScan_hour") + " / " + v("MotorScanTotal_hour") + " hour [" +
         v("MotorScanClear_time") + "]" + "\r\nPump Times   (trip/total [clear])\t: " +
         v("Pump_time") + " / " + v("PumpTotal_time") + " times [" + v("PumpClear_time") + "]" +
         "\r\nPump TimesCIR   (trip/total [clear])\t: " + v("PumpCIR_time") + " / " +
         v("PumpCIRTotal_time") + " times [" + v("PumpCIRClear_time") + "]";
    t += "\r\n\r\n==== Head group ====";
    // The eight lines show their own trip and total counts but share one ShotCountClear_time. The
    // XML form instead has a clear element for each head, ShotCount1Clear_time to
    // ShotCount8Clear_time.
    for (int n = 1; n <= 8; ++n) {
        const std::string h = std::to_string(n);
        t += "\r\nShot Cnt.  " + QByteArray(h.c_str()) + " (trip/total [clear])\t\t: " +
             v("ShotCount" + h + "_KshotPerNozzle") + " / " +
             v("ShotCount" + h + "Total_KshotPerNozzle") + " K shots/nozzle [" +
             v("ShotCountClear_time") + "]";
    }
    // Label and field are kept as pairs because the tabs vary and cannot be derived from the name.
    // Only counts printed with " times" belong in this table.
    const std::pair<const char*, const char*> maintenance[] = {
        {"\r\nWipeCleaning count\t\t: ", "WipeCleaning_time"},
        {"\r\nLightCleaning count\t\t: ", "LightCleaning_time"},
        {"\r\nSimpleCleaning count\t: ", "SimpleCleaning_time"},
        {"\r\nNormalCleaning count\t: ", "NormalCleaning_time"},
        {"\r\nBetweenCleaning count\t: ", "BetweenCleaning_time"},
        {"\r\nMediumCleaning count\t: ", "MediumCleaning_time"},
        {"\r\nPowerfulCleaning count\t: ", "PowerfulCleaning_time"},
        {"\r\nEnhancedMaintenance count\t: ", "EnhancedMaintenance_time"},
        {"\r\nManualCleaning count\t: ", "ManualCleaning_time"}};
    t += "\r\n\r\n==== Maintenance group ====";
    for (auto [label, name] : maintenance) t += label + v(name) + " times";
    // Kept out of the table above because these two are in hours. The second label has no tab
    // before its colon.
    t += "\r\nElapsedSinceManualCleaning\t: " + v("ElapsedSinceManualCleaning_hour") + " hours" +
         "\r\nPrintSinceLastManualCleaning: " + v("PrintSinceLastManualCleaning_hour") + " hours";
    // The last four labels are shorter than or different from their fields: "Wipe" shows
    // Wiping_time and "FeltWipe" shows FeltWiping_time, next to the separate PrintHead counters.
    t += "\r\n\r\n==== Wiper group ====\r\nPrintHeadWiping\t\t: " + v("PrintHeadWiping_time") +
         " times\r\nPrintHeadFeltWiping\t\t: " + v("PrintHeadFeltWiping_time") +
         " times\r\nWipe\t\t\t: " + v("Wiping_time") + " times\r\nFeltWipe\t\t\t: " +
         v("FeltWiping_time") + " times\r\nReplaceWipe\t\t: " + v("ReplaceWipe_time") +
         " times\r\nReplaceFeltWipe\t\t: " + v("ReplaceFeltWipe_time") + " times";
    // The suffix of a name does not settle its unit: Printing_time and TotalPrinting_time are
    // printed as hours, while other _time fields are printed as times.
    t += "\r\n\r\n==== Print group ====\r\nPrinting time\t: " + v("Printing_time") +
         " hours\r\nTotalPrinting time\t: " + v("TotalPrinting_time") +
         " hours\r\nPrinting page\t: " + v("PrintingPage_page") +
         " pages\r\nTotalPrinting page\t: " + v("TotalPrinting_page") +
         " pages\r\nPrinting area\t: " + v("PrintingArea_m2") +
         " square meters\r\nTotalPrinting area\t: " + v("TotalPrintingArea_m2") +
         " square meters";
    t += "\r\n\r\n==== Ink group ====\r\nFillInk\t\t: " + v("FillInk_time") +
         " times\r\nHeadWash\t: " + v("HeadWash_time") + " times\r\nPumpUp\t\t: " +
         v("PumpUp_time") + " times\r\nInkCirculation\t: " + v("InkCirculation_time") + " times";
    // Each row is one line with five values. A field name is prefix, slot number and suffix, so
    // "InkEmpty" and "_time" give InkEmpty1_time to InkEmpty5_time. The spelling ConSumption is
    // part of the names used for the lookup.
    const std::tuple<const char*, std::string, std::string, const char*> slots[] = {
        {"\r\nInkEmpty time(1-5)\t\t\t: ", "InkEmpty", "_time", " times"},
        {"\r\nInkConsumptionByPrint(1-5)\t\t: ", "InkConsumptionByPrint", "_cc", " cc"},
        {"\r\nTotalInkConSumptionByPrint(1-5)\t: ", "TotalInkConSumptionByPrint", "_cc", " cc"},
        {"\r\nInkConsumptionByMainte(1-5)\t\t: ", "InkConsumptionByMainte", "_cc", " cc"},
        {"\r\nTotalInkConSumptionByMainte(1-5)\t: ", "TotalInkConSumptionByMainte", "_cc",
         " cc"}};
    for (const auto& [label, prefix, suffix, unit] : slots) {
        t += label;
        // The separator goes before each value but the first, and the unit follows once after the
        // fifth: "a / b / c / d / e times".
        for (int n = 1; n <= 5; ++n)
            t += (n > 1 ? " / " : "") + v(prefix + std::to_string(n) + suffix);
        t += unit;
    }
    // The service call count stands without a unit, unlike the error counts around it.
    t += "\r\n\r\n==== Error group ====\r\nUnknownPrintHeadError\t: " +
         v("UnknownPrintHeadError_time") + " times\r\nPrintHeadDryupError\t: " +
         v("PrintHeadDryupError_time") + " times\r\nService call count\t\t: " +
         v("ServiceCallCount_time") + "\r\nService call history\t\t: ";
    // A space follows each of the eight entries, the last one included, so the history line ends
    // in a space before the next line end.
    for (int n = 1; n <= 8; ++n) t += v("ServiceCallHistory" + std::to_string(n)) + " ";
    t += "\r\nLowTemperatureError\t: " + v("LowTemperatureError_time") +
         " times\r\nHighTemperatureError\t: " + v("HighTemperatureError_time") + " times";
    // The label SubPowerOn appears twice on purpose of the layout: first with the count from
    // SubPowerOn_time, then with the hours from SubPowerOn_hour.
    t += "\r\n\r\n==== System group ====\r\nSubPowerOn\t\t: " + v("SubPowerOn_time") +
         " times\r\nSubPowerOn\t\t: " + v("SubPowerOn_hour") + " hours\r\nSleep\t\t\t: " +
         v("Sleep_hour") + " hours\r\nLowestTemperature\t: " + v("LowestTemperature_c") +
         " C\r\nHighestTemperature\t: " + v("HighestTemperature_c") +
         " C\r\nInkModeChanging\t\t: " + v("InkModeChange_time") + " times\r\nSetNvRam\t\t: " +
         v("SetNvRam_time") + " times\r\nSetHeadRank\t\t: " + v("SetHeadRank_time") +
         " times\r\nSheetCut\t\t\t: " + v("SheetCut_time") + " times\r\nUncappedStartup\t\t: " +
         v("UncappedStartup_time") + " times\r\nAutoCapping\t\t: " + v("AutoCapping_time") +
         " times\r\nPinchRollersDown\t\t: " + v("PinchRollersDown_time") +
         " times\r\nMediaSetup\t\t: " + v("MediaSetup_time") + " times";
    t += "\r\n\r\n==== Heater group ====\r\nHeater\t\t: " + v("Heater_hour") + " hours";
    t += "\r\n\r\n==== Cutting group ====\r\nCutting time\t\t\t: " + v("Cutting_hour") +
         " hours\r\nTotalCutting time\t\t\t: " + v("TotalCutting_hour") +
         " hours\r\nCutting page\t\t\t: " + v("Cutting_page") +
         " pages\r\nTotalCutting page\t\t\t: " + v("TotalCutting_page") +
         " pages\r\nClearCutTime time\t\t\t: " + v("ClearCutTime_time") +
         " times\r\nClearCutPage time\t\t\t: " + v("ClearCutPage_time") + " times";
    // The column titles form one line of their own; the rows below follow the same order of
    // columns.
    t += "\r\n\r\n==== Cartridge group ===="
         "\r\n#: Serial\t\t/ InkType / Capacity / Lot#\t/ Consumption / UsingTime\t/ InsertTime"
         " / Flag";
    // One row per cartridge, with all its fields side by side. The slot number sits inside some
    // names, before the unit suffix, as in CartridgeCapacity1_cc and CartridgeInsert1_time. The
    // XML form groups the same values by field instead.
    for (int n = 1; n <= 5; ++n) {
        const std::string s = std::to_string(n);
        t += "\r\n" + QByteArray(s.c_str()) + ": " + v("CartridgeSerial" + s) + " / " +
             v("CartridgeInkType" + s) + " / " + v("CartridgeCapacity" + s + "_cc") + " cc / " +
             v("CartridgeLotNumber" + s) + " / " + v("CartridgeConsumption" + s + "_cc") +
             " cc / " + v("CartridgeUsingTime" + s) + " / " + v("CartridgeInsert" + s + "_time") +
             " times / " + v("CartridgeFlag" + s);
    }
    // Two blank lines precede the end mark and three line ends follow it; they are part of the
    // compared bytes.
    t += "\r\n\r\n\r\n======== END_SYSTEM_REPORT ========\r\n\r\n\r\n";
    return t;
}

// The same moment that ExpectedText and the XML checks spell out as 2012/05/11/ 09:03:07; change
// them together.
const QDateTime kNow(QDate(2012, 5, 11), QTime(9, 3, 7));

TEST(SystemReportText, LaysOutEveryFieldOfTheFixture) {
    ReportFixture f;
    const QByteArray text = f.report.SystemReportText(kNow);
    const QByteArray expected = ExpectedText(f);
    // Compare line by line first, so a difference names its line.
    const QList<QByteArray> got = text.split('\n'), want = expected.split('\n');
    // Splitting at '\n' leaves the '\r' on each piece, so a wrong line end shows up as well. The
    // loop stops at the shorter text; missing or extra lines are left to the full comparison after
    // it.
    for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << "line " << i;
    EXPECT_EQ(text, expected);
}

TEST(SystemReportText, CartridgeLineReadsAsItsExample) {
    SystemReport report(true);
    // Points at the record of the first cartridge, so the rest of the block stays zero.
    char* sv = report.Buffer(B::SV_STATUS) + 391;
    const QByteArray record = QByteArray::fromHex(
        "0123456789ABCDEF" "50" "01B8" "5A8C12AB" "00003039" "0027C540" "0003" "01");
    // The pieces of the hex string are the record's fields in order: serial, ink type, capacity
    // 0x01B8 = 440, lot, consumption 0x3039 = 12345 shown as 12.345, using time, insert count and
    // flag. The using time 0x0027C540 is 2606400 seconds, which is 30 days (2592000) plus 14400
    // seconds, or 4 hours.
    std::copy(record.begin(), record.end(), sv);
    // The expected piece runs on to the start of row 2, which proves that nothing follows the
    // flag.
    EXPECT_TRUE(report.SystemReportText(kNow).contains(
        "\r\n1: 0123456789ABCDEF / KVX-K / 440 cc / 120511-12AB / 12.345 cc / 0y30d4h0m0s / "
        "3 times / 1\r\n2: "));
}

// The XML fragment, read back with a parser: the groups and elements in their order, each
// with the fixture's value.
TEST(SystemReportXml, WritesEveryElementInOrder) {
    ReportFixture f;
    // Puts markup characters into a text field, so the parser can read the value back only if it
    // was escaped. The zero byte ends the new text; without it, what the fixture had stored beyond
    // these six characters could still be read.
    f.Bytes(B::SYS_SET, 47, QByteArray("R&D<1>") + '\0');
    // The expected map has to follow the changed bytes, as the loop below compares with it.
    f.expected["HeadRank"] = "R&D<1>";
    const QByteArray fragment = f.report.SystemReportXml(kNow);
    EXPECT_TRUE(fragment.startsWith("<Version>1.3.2.0</Version><Current_date>2012/05/11/ "
                                    "09:03:07</Current_date>\r\n<System_status><Model>VX-41"));
    // The last cartridge's flag closes the fragment, and the group's end tag is followed by a line
    // end.
    EXPECT_TRUE(fragment.endsWith("</CartridgeFlag5></Cartridge_group>\r\n"));

    // Appends the names for 1 to count, so "InkEmpty", "_time" and 5 add InkEmpty1_time to
    // InkEmpty5_time behind what the list already holds.
    auto numbered = [](std::vector<std::string>& out, const std::string& prefix,
                       const std::string& suffix, int count) {
        for (int n = 1; n <= count; ++n) out.push_back(prefix + std::to_string(n) + suffix);
    };
    // Groups and elements stand in document order, which the walk below checks strictly. Numbered
    // elements are added afterwards through fixed indices (5, 9, 10 and the last), so inserting or
    // moving a group means adjusting those indices.
    std::vector<std::pair<std::string, std::vector<std::string>>> groups = {
        {"System_status",
         {"Model", "Serial", "Firmware", "Booter", "MachineDate", "InkMode", "DipSw", "SysSw"}},
        {"Print_status",
         {"HeadRank", "FactoryFeedCalib_percent", "FactoryHeadBidirAdj", "UserFeedCalib_percent",
          "UserHeadBidirAdj", "FlushingPosAdj_mm", "HeadTemp_c", "DrainLiquid_cc"}},
        {"Cutting_status",
         {"ForceAdjLow", "ForceAdjHigh", "FactoryCropToolAdjFeed_mm",
          "FactoryCropToolAdjScan_mm", "FactoryPrintCutAdjFeed_mm", "FactoryPrintCutAdjScan_mm",
          "CutForce_gf", "CutVelocity_cmpersec", "UserPrintCutAdjFeed_mm",
          "UserPrintCutAdjScan_mm", "UserCropCutAdjFeed_mm", "UserCropCutAdjScan_mm",
          "CropMarkSensorOutputLevelLow_mV", "CropMarkSensorOutputLevelHigh_mV",
          "ReplotCount_times"}},
        {"Heater_status", {"PrintHeaterTemp_c"}},
        {"Motor_group",
         {"MotorFeed_hour", "MotorFeedTotal_hour", "MotorFeedClear_time", "MotorScan_hour",
          "MotorScanTotal_hour", "MotorScanClear_time", "Pump_time", "PumpTotal_time",
          "PumpClear_time", "PumpCIR_time", "PumpCIRTotal_time", "PumpCIRClear_time"}},
        {"Head_group", {}},
        {"Maintenance_group",
         {"WipeCleaning_time", "LightCleaning_time", "SimpleCleaning_time",
          "NormalCleaning_time", "BetweenCleaning_time", "MediumCleaning_time",
          "PowerfulCleaning_time", "EnhancedMaintenance_time", "ManualCleaning_time",
          "ElapsedSinceManualCleaning_hour", "PrintSinceLastManualCleaning_hour"}},
        {"Wiper_group",
         {"PrintHeadWiping_time", "PrintHeadFeltWiping_time", "Wiping_time", "FeltWiping_time",
          "ReplaceWipe_time", "ReplaceFeltWipe_time"}},
        {"Print_group",
         {"Printing_time", "TotalPrinting_time", "PrintingPage_page", "TotalPrinting_page",
          "PrintingArea_m2", "TotalPrintingArea_m2"}},
        {"Ink_group", {"FillInk_time", "HeadWash_time", "PumpUp_time", "InkCirculation_time"}},
        {"Error_group",
         {"UnknownPrintHeadError_time", "PrintHeadDryupError_time", "ServiceCallCount_time"}},
        {"System_group",
         {"SubPowerOn_time", "SubPowerOn_hour", "Sleep_hour", "LowestTemperature_c",
          "HighestTemperature_c", "InkModeChange_time", "SetNvRam_time", "SetHeadRank_time",
          "SheetCut_time", "UncappedStartup_time", "AutoCapping_time", "PinchRollersDown_time",
          "MediaSetup_time"}},
        {"Heater_group", {"Heater_hour"}},
        {"Cutting_group",
         {"Cutting_hour", "TotalCutting_hour", "Cutting_page", "TotalCutting_page",
          "ClearCutTime_time", "ClearCutPage_time"}},
        {"Cartridge_group", {}},
    };
    auto& head = groups[5].second;
    // Ordered by head: trip, total and clear of one head come before those of the next.
    for (int n = 1; n <= 8; ++n) {
        const std::string h = std::to_string(n);
        head.insert(head.end(), {"ShotCount" + h + "_KshotPerNozzle",
                                 "ShotCount" + h + "Total_KshotPerNozzle",
                                 "ShotCount" + h + "Clear_time"});
    }
    auto& ink = groups[9].second;
    // Goes behind the four plain counters already in the group; each kind then runs through its
    // five slots before the next kind starts.
    numbered(ink, "InkEmpty", "_time", 5);
    for (const char* p : {"InkConsumptionByPrint", "TotalInkConSumptionByPrint",
                          "InkConsumptionByMainte", "TotalInkConSumptionByMainte"})
        numbered(ink, p, "_cc", 5);
    auto& error = groups[10].second;
    // The history goes between the service call count and the temperature errors, so those two
    // names are added here and not in the table.
    numbered(error, "ServiceCallHistory", "", 8);
    error.insert(error.end(), {"LowTemperatureError_time", "HighTemperatureError_time"});
    auto& cartridge = groups.back().second;
    // Ordered by field first and cartridge second: five serials, then five ink types, and so on to
    // the five flags.
    for (auto [p, s] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CartridgeSerial", ""}, {"CartridgeInkType", ""}, {"CartridgeCapacity", "_cc"},
             {"CartridgeLotNumber", ""}, {"CartridgeConsumption", "_cc"},
             {"CartridgeUsingTime", ""}, {"CartridgeInsert", "_time"}, {"CartridgeFlag", ""}})
        numbered(cartridge, p, s, 5);

    // Wrap it as the page does, so the parser sees one document.
    QXmlStreamReader xml(report::FromShiftJis(ReportXmlDocument(fragment, "<MachineEvent/>")));
    // The reader was given a QString decoded from Shift_JIS, so it works on characters and not on
    // the report's bytes. This step enters the root element, whose children are read from here on.
    ASSERT_TRUE(xml.readNextStartElement());
    ASSERT_EQ(xml.name(), u"System_report");
    // Moves to the next child of the current element and checks its name. ASSERT_TRUE and
    // ASSERT_EQ return from the enclosing function, here the lambda, so a failure ends this call
    // and not the whole test.
    auto element = [&](const std::string& name) {
        ASSERT_TRUE(xml.readNextStartElement()) << name << ": " << xml.errorString().toStdString();
        ASSERT_EQ(xml.name().toString().toStdString(), name);
    };
    element("Version");
    EXPECT_EQ(xml.readElementText(), "1.3.2.0");
    element("Current_date");
    EXPECT_EQ(xml.readElementText(), "2012/05/11/ 09:03:07");
    for (const auto& [group, elements] : groups) {
        element(group);
        for (const std::string& name : elements) {
            element(name);
            // readElementText also consumes the element's end tag, which leaves the reader ready
            // for the next sibling. It returns the unescaped text, so HeadRank compares as R&D<1>.
            EXPECT_EQ(xml.readElementText().toLatin1(), f.expected.at(name)) << name;
        }
        // readNextStartElement returns false on reaching the group's end tag and consumes it. That
        // both proves there is no further element and brings the reader back to the level where
        // the next group starts.
        ASSERT_FALSE(xml.readNextStartElement()) << "more elements in " << group;
    }
    element("MachineEvent");
    // Reads up to the end tag of the empty MachineEvent, so that the next call looks for a sibling
    // and not for a child.
    xml.skipCurrentElement();
    EXPECT_FALSE(xml.readNextStartElement());
    // A false result above can mean the end of the root or a parse error; this check tells them
    // apart.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

}  // namespace
}  // namespace mendora
