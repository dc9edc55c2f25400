/*
 * Fills the five blocks of a system report with known raw bytes and records, along with the
 * writes, the text each field has to read as. The constructor does all of this: small helpers take
 * a value from a running counter or from literals, store it through Put or Bytes and add the entry
 * to the map. The map is there for comparison with decoded output, while Serve lets a fake
 * controller answer with the same blocks. A counted value depends on how many were drawn before
 * it, so a field added in the middle shifts the later ones.
 */
#pragma once
// A system report whose every field holds a distinct value, written at the offsets of the
// block layout (written out here on their own, not taken from the decoder's table), with the
// text each field must read as. A field read from a wrong offset or with a wrong width shows
// a neighbour's value and fails the comparison.

#include <QByteArray>
#include <QDateTime>
#include <QtEndian>

#include <map>
#include <string>

#include "FakeController.h"
#include "report/SystemReport.h"

namespace mendora::test {

class ReportFixture {
public:
    SystemReport report{true};
    // Keyed by the field's report name. It is filled through operator[], so a name used twice
    // keeps just the last text without any notice.
    std::map<std::string, QByteArray> expected;

    ReportFixture() {
        using B = ReportBlock;
        Text(B::SYS_STATUS, 5, "Model", "VX-41", "VX-41");
        // Raw and expected text differ here: the block holds the version with its point, the field
        // reads without it.
        Text(B::SYS_STATUS, 11, "Firmware", "1.23", "123");
        Text(B::SYS_STATUS, 17, "Booter", "2.1", "2.1");
        Text(B::SYS_STATUS, 21, "Serial", "ZS00123", "ZS00123");
        for (auto [name, offset] :
             std::initializer_list<std::pair<const char*, int>>{{"MotorFeedClear_time", 36},
                                                                {"MotorScanClear_time", 45},
                                                                {"ShotCountClear_time", 54},
                                                                {"ServiceCallCount_time", 62},
                                                                {"LowTemperatureError_time", 80},
                                                                {"HighTemperatureError_time", 82},
                                                                {"UnknownPrintHeadError_time", 88},
                                                                {"PrintHeadDryupError_time", 90},
                                                                {"PumpClear_time", 99},
                                                                {"PumpCIRClear_time", 101},
                                                                {"ReplaceWipe_time", 110},
                                                                {"ReplaceFeltWipe_time", 112},
                                                                {"ClearCutTime_time", 134},
                                                                {"ClearCutPage_time", 136}})
            Unsigned(B::SYS_STATUS, offset, 2, name);
        // Eight counters back to back: n = 8 lands on 64 + 14 = 78 and ends right before offset
        // 80, the low temperature counter.
        for (int n = 1; n <= 8; ++n)
            Unsigned(B::SYS_STATUS, 64 + 2 * (n - 1), 2, "ServiceCallHistory" + std::to_string(n));
        // The block has one counter for these eight names, so no bytes are written. This has to
        // follow the loop that sets ShotCountClear_time, since looking up a missing key would
        // insert an empty text and copy that eight times.
        for (int n = 1; n <= 8; ++n)
            expected["ShotCount" + std::to_string(n) + "Clear_time"] =
                expected["ShotCountClear_time"];

        MotorHours(6, "MotorFeed_hour");
        MotorHours(10, "MotorFeedTotal_hour");
        MotorHours(21, "MotorScan_hour");
        MotorHours(25, "MotorScanTotal_hour");
        for (auto [name, offset] : std::initializer_list<std::pair<const char*, int>>{
                 {"Pump_time", 36},
                 {"PumpTotal_time", 40},
                 {"PumpCIR_time", 44},
                 {"PumpCIRTotal_time", 48},
                 {"ElapsedSinceManualCleaning_hour", 154},
                 {"PrintSinceLastManualCleaning_hour", 158},
                 {"Printing_time", 181},
                 {"TotalPrinting_time", 185},
                 {"PrintingPage_page", 189},
                 {"TotalPrinting_page", 193},
                 {"PrintingArea_m2", 197},
                 {"TotalPrintingArea_m2", 201},
                 {"Cutting_hour", 211},
                 {"TotalCutting_hour", 215},
                 {"Cutting_page", 219},
                 {"TotalCutting_page", 223},
                 {"SubPowerOn_hour", 344},
                 {"Sleep_hour", 348},
                 {"Heater_hour", 379}})
            Unsigned(B::SV_STATUS, offset, 4, name);
        for (auto [name, offset] : std::initializer_list<std::pair<const char*, int>>{
                 {"PrintHeadWiping_time", 123},  {"PrintHeadFeltWiping_time", 125},
                 {"WipeCleaning_time", 127},     {"LightCleaning_time", 129},
                 {"SimpleCleaning_time", 131},   {"NormalCleaning_time", 133},
                 {"BetweenCleaning_time", 135},  {"MediumCleaning_time", 137},
                 {"PowerfulCleaning_time", 139}, {"EnhancedMaintenance_time", 141},
                 {"ManualCleaning_time", 152},   {"Wiping_time", 169},
                 {"FeltWiping_time", 171},       {"FillInk_time", 246},
                 {"HeadWash_time", 248},         {"PumpUp_time", 250},
                 {"InkCirculation_time", 252},   {"DrainLiquid_cc", 334},
                 {"SubPowerOn_time", 342},       {"InkModeChange_time", 354},
                 {"SetNvRam_time", 356},         {"SetHeadRank_time", 358},
                 {"SheetCut_time", 360},         {"UncappedStartup_time", 362},
                 {"AutoCapping_time", 364},      {"PinchRollersDown_time", 366},
                 {"MediaSetup_time", 368}})
            Unsigned(B::SV_STATUS, offset, 2, name);
        // These two single bytes fill the gap between Sleep_hour (348 to 351) and
        // InkModeChange_time at 354.
        Unsigned(B::SV_STATUS, 352, 1, "LowestTemperature_c");
        Unsigned(B::SV_STATUS, 353, 1, "HighestTemperature_c");
        for (int n = 1; n <= 8; ++n) {
            const std::string h = std::to_string(n);
            // Two tables of eight 4-byte counters touch each other: the first spans 59 to 90, the
            // second 91 to 122. One step past the end of the first reads the first total.
            Unsigned(B::SV_STATUS, 59 + 4 * (n - 1), 4, "ShotCount" + h + "_KshotPerNozzle");
            Unsigned(B::SV_STATUS, 91 + 4 * (n - 1), 4, "ShotCount" + h + "Total_KshotPerNozzle");
        }
        for (int n = 1; n <= 5; ++n) {
            const std::string s = std::to_string(n);
            Unsigned(B::SV_STATUS, 236 + 2 * (n - 1), 2, "InkEmpty" + s + "_time");
            // Four tables of five 4-byte values, so the values of one slot lie 20 bytes apart:
            // 258, 278, 298 and 318 for n = 2.
            Unsigned(B::SV_STATUS, 254 + 4 * (n - 1), 4, "InkConsumptionByPrint" + s + "_cc");
            Unsigned(B::SV_STATUS, 274 + 4 * (n - 1), 4, "TotalInkConSumptionByPrint" + s + "_cc");
            Unsigned(B::SV_STATUS, 294 + 4 * (n - 1), 4, "InkConsumptionByMainte" + s + "_cc");
            Unsigned(B::SV_STATUS, 314 + 4 * (n - 1), 4, "TotalInkConSumptionByMainte" + s + "_cc");
            Cartridge(n);
        }

        const quint32 machineDate = 391147200;  // 2012-05-25 20:00:00 on the printer's clock
        Put(B::RT_STATUS, 6, 4, machineDate);
        // Counted from local midnight and worked out by Qt, not given as a literal, so the
        // daylight saving rules of the machine running the test are part of the expectation.
        expected["MachineDate"] = QDateTime(QDate(2000, 1, 1), QTime(0, 0))
                                      .addSecs(machineDate)
                                      .toString("yyyy/MM/dd/ HH:mm:ss")
                                      .toLatin1();
        // One signed byte: 0xFB is 251 unsigned and -5 in two's complement, so a reader that
        // ignores the sign shows 251.
        Put(B::RT_STATUS, 17, 1, 0xFB);
        expected["HeadTemp_c"] = "-5";
        Unsigned(B::RT_STATUS, 27, 1, "PrintHeaterTemp_c");

        Unsigned(B::USER_SET, 5, 2, "CutForce_gf");
        Unsigned(B::USER_SET, 7, 2, "CutVelocity_cmpersec");
        // Negative raw values are stored in two's complement, here as FF FF FA 24, and read as
        // thousandths. The four samples cover both signs and amounts below one, where zeros have
        // to be filled in.
        Scaled(B::USER_SET, 9, 4, "UserPrintCutAdjFeed_mm", -1500, "-1.500");
        Scaled(B::USER_SET, 13, 4, "UserPrintCutAdjScan_mm", 2250, "2.250");
        Scaled(B::USER_SET, 17, 4, "UserCropCutAdjFeed_mm", -5, "-0.005");
        Scaled(B::USER_SET, 21, 4, "UserCropCutAdjScan_mm", 40, "0.040");
        Unsigned(B::USER_SET, 25, 1, "ReplotCount_times");
        Put(B::USER_SET, 35, 2, 0x0203);
        expected["InkMode"] = "KVX CMYKMt";
        Scaled(B::USER_SET, 45, 2, "UserFeedCalib_percent", -37, "-0.37");
        Put(B::USER_SET, 55, 1, 0xFE);
        expected["UserHeadBidirAdj"] = "-2";

        Unsigned(B::SYS_SET, 5, 1, "DipSw");
        Put(B::SYS_SET, 6, 4, 0x01000C03);
        expected["SysSw"] = "10123";
        // Signed whole numbers in two bytes; the text is the raw value without a decimal point.
        Scaled(B::SYS_SET, 16, 2, "ForceAdjLow", -120, "-120");
        Scaled(B::SYS_SET, 18, 2, "ForceAdjHigh", 350, "350");
        Scaled(B::SYS_SET, 20, 4, "FactoryCropToolAdjFeed_mm", 1, "0.001");
        Scaled(B::SYS_SET, 24, 4, "FactoryCropToolAdjScan_mm", -20, "-0.020");
        Scaled(B::SYS_SET, 28, 4, "FactoryPrintCutAdjFeed_mm", 300, "0.300");
        Scaled(B::SYS_SET, 32, 4, "FactoryPrintCutAdjScan_mm", 123456, "123.456");
        Scaled(B::SYS_SET, 36, 2, "CropMarkSensorOutputLevelLow_mV", -800, "-800");
        Scaled(B::SYS_SET, 38, 2, "CropMarkSensorOutputLevelHigh_mV", 2900, "2900");
        Text(B::SYS_SET, 47, "HeadRank", "A1-B2-C3", "A1-B2-C3");
        Scaled(B::SYS_SET, 80, 2, "FactoryFeedCalib_percent", 1234, "12.34");
        Unsigned(B::SYS_SET, 90, 1, "FactoryHeadBidirAdj");
        // Two decimals, although the other millimetre fields of this block have three: -5 reads as
        // -0.05, not -0.005.
        Scaled(B::SYS_SET, 100, 4, "FlushingPosAdj_mm", -5, "-0.05");
    }

    /// Writes `value` big-endian, `width` bytes.
    void Put(ReportBlock block, int offset, int width, quint64 value) {
        // Works from the last byte back, taking the low eight bits each time: 0x0203 with width 2
        // stores 03 at offset + 1, then 02 at offset. Bits above the width are dropped, which lets
        // a sign-extended negative value pass. The caller has to keep offset + width inside the
        // block.
        char* p = report.Buffer(block) + offset;
        for (int i = width - 1; i >= 0; --i, value >>= 8) p[i] = static_cast<char>(value & 0xFF);
    }
    // Copies the bytes as they are, without terminator or padding, so a caller that writes text
    // brings its own zero.
    void Bytes(ReportBlock block, int offset, const QByteArray& bytes) {
        std::copy(bytes.begin(), bytes.end(), report.Buffer(block) + offset);
    }
    /// Makes `fake` deliver the five blocks as they stand now.
    void Serve(FakeController& fake) const {
        using B = ReportBlock;
        fake.On("GetSysStatus").Bytes(report.Block(B::SYS_STATUS));
        fake.On("GetSvStatus").Bytes(report.Block(B::SV_STATUS));
        fake.On("GetRtStatus").Bytes(report.Block(B::RT_STATUS));
        fake.On("GetUserSet").Bytes(report.Block(B::USER_SET));
        fake.On("GetSysSet").Bytes(report.Block(B::SYS_SET));
    }

private:
    // Distinct values: each field gets the next one, bounded by its width.
    quint64 Next(int width) {
        // Counted up before use, so the first field gets serial 1, which is 1097 at width 2.
        ++serial_;
        switch (width) {
            case 1:
                // Stays within 10 to 249, so it fits a byte and repeats only after 240 draws.
                return 10 + serial_ % 240;
            case 2:
                // Fits 16 bits up to serial 665, which gives 65505. The constructor draws 121
                // values in all.
                return 1000 + 97 * serial_;
            default:
                return 100000 + 1234567ull * serial_;
        }
    }
    void Unsigned(ReportBlock block, int offset, int width, const std::string& name) {
        const quint64 v = Next(width);
        Put(block, offset, width, v);
        expected[name] = QByteArray::number(v);
    }
    // The caller gives both raw value and text, so the expectation does not lean on the code that
    // places the decimal point.
    void Scaled(ReportBlock block, int offset, int width, const std::string& name, qint64 raw,
                const char* text) {
        Put(block, offset, width, static_cast<quint64>(raw));
        expected[name] = text;
    }
    void Text(ReportBlock block, int offset, const std::string& name, const char* raw,
              const char* text) {
        // A QByteArray made from a C string leaves out the closing zero, so it is added back. With
        // it, the Booter text takes offsets 17 to 20 and Serial starts at 21.
        Bytes(block, offset, QByteArray(raw) + '\0');
        expected[name] = text;
    }
    void MotorHours(int offset, const std::string& name) {
        const quint32 hours = 12 + static_cast<quint32>(Next(1));
        // Adds the largest remainder short of a full hour, so the text matches only if the
        // division cuts down. The first field draws 33, giving 45 hours and 45 * 1080 + 1079 =
        // 49679 raw units.
        Put(ReportBlock::SV_STATUS, offset, 4, hours * 1080 + 1079);  // 1080 raw units an hour
        expected[name] = QByteArray::number(hours);
    }
    // Writes the first 26 bytes of one 35-byte cartridge record. Its values come from the slot
    // number, not from Next, so that data read from another slot's record shows up. The slot has
    // to be 1 to 5, as it also indexes the ink table.
    void Cartridge(int slot) {
        const int base = 391 + 35 * (slot - 1);
        const std::string s = std::to_string(slot);
        const auto b = ReportBlock::SV_STATUS;
        // The one-digit slot completes 16 hex digits, which make exactly the eight bytes in front
        // of the ink type at base + 8.
        Bytes(b, base, QByteArray::fromHex("0123456789ABCD0" + QByteArray::number(slot)));
        expected["CartridgeSerial" + s] = "0123456789ABCD0" + QByteArray::number(slot);
        static const std::pair<int, const char*> inks[] = {
            {80, "KVX-K"}, {1, "PIG-C"}, {90, "KVX-Mt"}, {88, "KVX-W"}, {4, "UnKnown"}};
        Put(b, base + 8, 1, inks[slot - 1].first);
        expected["CartridgeInkType" + s] = inks[slot - 1].second;
        Put(b, base + 9, 2, 400 + slot * 10);
        expected["CartridgeCapacity" + s + "_cc"] = QByteArray::number(400 + slot * 10);
        // Lot: day in bits 0-6, month in bits 7-10, year in bits 11-15.
        const int day = 10 + slot, month = slot, year = 11;
        // Slot 1 packs day 11, month 1 and year 11 into 0x588B.
        Put(b, base + 11, 2, year << 11 | month << 7 | day);
        Put(b, base + 13, 2, 0x12AB + slot);
        // Day, month, year, a dash and the second word in upper-case hex: slot 1 gives
        // 110111-12AC. The fixed 0 before the month holds for one-digit slots only.
        expected["CartridgeLotNumber" + s] = QByteArray::number(day) + "0" +
                                             QByteArray::number(month) + "11-" +
                                             QByteArray::number(0x12AB + slot, 16).toUpper();
        Put(b, base + 15, 4, 12345 * slot);
        // Slot 1 stores 12345, split into 12 and 345 for 12.345. The split needs at least four
        // digits.
        const QByteArray milli = QByteArray::number(12345 * slot);
        expected["CartridgeConsumption" + s + "_cc"] =
            milli.left(milli.size() - 3) + "." + milli.right(3);
        // 2606401 seconds for slot 1. Zero years and zero minutes stay in the text, and the
        // seconds tell the slots apart.
        Put(b, base + 19, 4, 30 * 86400 + 4 * 3600 + slot);
        expected["CartridgeUsingTime" + s] = "0y30d4h0m" + QByteArray::number(slot) + "s";
        Put(b, base + 23, 2, 3 + slot);
        expected["CartridgeInsert" + s + "_time"] = QByteArray::number(3 + slot);
        Put(b, base + 25, 1, slot % 2);
        expected["CartridgeFlag" + s] = QByteArray::number(slot % 2);
    }

    // Starts at 0 in each fixture and is never reset, so every ReportFixture begins with the same
    // bytes.
    int serial_ = 0;
};

}  // namespace mendora::test
