/*
 * Turns the printer's state and counters into its report blocks, one byte array per block with
 * big-endian numbers at fixed offsets. A table built on first use ties each counter name to a
 * block, an offset and a width. EncodeBlock writes the counters from that table first, then adds
 * the fields that come from the state itself. The same table decides which counter names a
 * scenario may use, so a counter added there is both accepted and reported. Bytes that neither
 * step writes stay zero.
 */
#include "sim/model/ReportBlocks.h"

#include <algorithm>

namespace vx41sim {

namespace {

// EncodeBlock writes wherever this table points, so an entry must end within BlockLength and keep
// clear of the bytes that its switch fills from the state.
QList<CounterField> BuildCounterFields() {
    using B = Block;
    QList<CounterField> f = {
        {B::SysStatus, "MotorFeedClear_time", 36, 2},
        {B::SysStatus, "MotorScanClear_time", 45, 2},
        {B::SysStatus, "ShotCountClear_time", 54, 2},
        {B::SysStatus, "ServiceCallCount_time", 62, 2},
        {B::SysStatus, "LowTemperatureError_time", 80, 2},
        {B::SysStatus, "HighTemperatureError_time", 82, 2},
        {B::SysStatus, "UnknownPrintHeadError_time", 88, 2},
        {B::SysStatus, "PrintHeadDryupError_time", 90, 2},
        {B::SysStatus, "PumpClear_time", 99, 2},
        {B::SysStatus, "PumpCIRClear_time", 101, 2},
        {B::SysStatus, "ReplaceWipe_time", 110, 2},
        {B::SysStatus, "ReplaceFeltWipe_time", 112, 2},
        {B::SysStatus, "ClearCutTime_time", 134, 2},
        {B::SysStatus, "ClearCutPage_time", 136, 2},
        // Motor hours are raw units of 3.6/1000 x 300 seconds (1080 per hour).
        {B::SvStatus, "MotorFeed_hour", 6, 4},
        {B::SvStatus, "MotorFeedTotal_hour", 10, 4},
        {B::SvStatus, "MotorScan_hour", 21, 4},
        {B::SvStatus, "MotorScanTotal_hour", 25, 4},
        {B::SvStatus, "Pump_time", 36, 4},
        {B::SvStatus, "PumpTotal_time", 40, 4},
        {B::SvStatus, "PumpCIR_time", 44, 4},
        {B::SvStatus, "PumpCIRTotal_time", 48, 4},
    };
    // Ten consecutive two-byte counters. The order of the list gives the offset, from 123 for the
    // first name to 141 for the last, so moving a name moves its bytes in the report.
    static const char* const kSvU16[] = {"PrintHeadWiping_time",  "PrintHeadFeltWiping_time",
                                         "WipeCleaning_time",     "LightCleaning_time",
                                         "SimpleCleaning_time",   "NormalCleaning_time",
                                         "BetweenCleaning_time",  "MediumCleaning_time",
                                         "PowerfulCleaning_time", "EnhancedMaintenance_time"};
    for (int i = 0; i < 10; ++i) f.append({B::SvStatus, kSvU16[i], 123 + 2 * i, 2});
    const QList<CounterField> rest = {
        {B::SvStatus, "ManualCleaning_time", 152, 2},
        {B::SvStatus, "ElapsedSinceManualCleaning_hour", 154, 4},
        {B::SvStatus, "PrintSinceLastManualCleaning_hour", 158, 4},
        {B::SvStatus, "Wiping_time", 169, 2},
        {B::SvStatus, "FeltWiping_time", 171, 2},
        {B::SvStatus, "Printing_time", 181, 4},
        {B::SvStatus, "TotalPrinting_time", 185, 4},
        {B::SvStatus, "PrintingPage_page", 189, 4},
        {B::SvStatus, "TotalPrinting_page", 193, 4},
        {B::SvStatus, "PrintingArea_m2", 197, 4},
        {B::SvStatus, "TotalPrintingArea_m2", 201, 4},
        {B::SvStatus, "Cutting_hour", 211, 4},
        {B::SvStatus, "TotalCutting_hour", 215, 4},
        {B::SvStatus, "Cutting_page", 219, 4},
        {B::SvStatus, "TotalCutting_page", 223, 4},
        {B::SvStatus, "FillInk_time", 246, 2},
        {B::SvStatus, "HeadWash_time", 248, 2},
        {B::SvStatus, "PumpUp_time", 250, 2},
        {B::SvStatus, "InkCirculation_time", 252, 2},
        {B::SvStatus, "DrainLiquid_cc", 334, 2},
        {B::SvStatus, "SubPowerOn_time", 342, 2},
        {B::SvStatus, "SubPowerOn_hour", 344, 4},
        {B::SvStatus, "Sleep_hour", 348, 4},
        {B::SvStatus, "LowestTemperature_c", 352, 1},
        {B::SvStatus, "HighestTemperature_c", 353, 1},
        {B::SvStatus, "InkModeChange_time", 354, 2},
        {B::SvStatus, "SetNvRam_time", 356, 2},
        {B::SvStatus, "SetHeadRank_time", 358, 2},
        {B::SvStatus, "SheetCut_time", 360, 2},
        {B::SvStatus, "UncappedStartup_time", 362, 2},
        {B::SvStatus, "AutoCapping_time", 364, 2},
        {B::SvStatus, "PinchRollersDown_time", 366, 2},
        {B::SvStatus, "MediaSetup_time", 368, 2},
        {B::SvStatus, "Heater_hour", 379, 4},
        {B::UserSet, "CutForce_gf", 5, 2},
        {B::UserSet, "CutVelocity_cmpersec", 7, 2},
        {B::UserSet, "ReplotCount_times", 25, 1},
        {B::SysSet, "CropMarkSensorOutputLevelLow_mV", 36, 2},
        {B::SysSet, "CropMarkSensorOutputLevelHigh_mV", 38, 2},
        {B::SysSet, "FactoryCropToolAdjFeed_mm", 20, 4},
        {B::SysSet, "FactoryCropToolAdjScan_mm", 24, 4},
        {B::SysSet, "FactoryPrintCutAdjFeed_mm", 28, 4},
        {B::SysSet, "FactoryPrintCutAdjScan_mm", 32, 4},
        {B::SysSet, "FactoryHeadBidirAdj", 90, 1},
    };
    f += rest;
    // Arrays of the history, named with their index as the report names them.
    static QList<QByteArray> names;  // keeps the generated names alive
    // CounterField holds a bare pointer, so each generated name is kept in the static list. When
    // that list grows it moves the QByteArray handles but not their character data, so pointers
    // taken earlier stay valid.
    auto add = [&](Block b, const QString& n, int off, int w) {
        names.append(n.toLatin1());
        f.append({b, names.last().constData(), off, w});
    };
    // Each group lies back to back and ends where the next field begins: the call history fills 64
    // to 79 of its block, the shot counts 59 to 90 of theirs and the totals 91 to 122.
    for (int n = 1; n <= 8; ++n) {
        add(B::SysStatus, QString("ServiceCallHistory%1").arg(n), 64 + 2 * (n - 1), 2);
        add(B::SvStatus, QString("ShotCount%1_KshotPerNozzle").arg(n), 59 + 4 * (n - 1), 4);
        add(B::SvStatus, QString("ShotCount%1Total_KshotPerNozzle").arg(n), 91 + 4 * (n - 1), 4);
    }
    // One entry per ink slot. For slot 5 the print consumption lies at 254 + 4 * 4 = 270 and ends
    // at 273, just before the totals that start at 274.
    for (int n = 1; n <= 5; ++n) {
        add(B::SvStatus, QString("InkEmpty%1_time").arg(n), 236 + 2 * (n - 1), 2);
        add(B::SvStatus, QString("InkConsumptionByPrint%1_cc").arg(n), 254 + 4 * (n - 1), 4);
        add(B::SvStatus, QString("TotalInkConSumptionByPrint%1_cc").arg(n), 274 + 4 * (n - 1), 4);
        add(B::SvStatus, QString("InkConsumptionByMainte%1_cc").arg(n), 294 + 4 * (n - 1), 4);
        add(B::SvStatus, QString("TotalInkConSumptionByMainte%1_cc").arg(n), 314 + 4 * (n - 1), 4);
    }
    return f;
}

// Writes maxChars + 1 bytes: the text cut to maxChars, then zeros, so the field always ends in a
// terminator. With maxChars 5 at offset 5 it takes bytes 5 to 10.
void PutText(QByteArray& out, int offset, int maxChars, const QString& text) {
    const QByteArray t = text.toLatin1().left(maxChars);
    for (int i = 0; i <= maxChars; ++i) out[offset + i] = i < t.size() ? t[i] : '\0';
}

}  // namespace

// Indexed by the enum's value, so the names must follow the order of Block. The same strings are
// the keys of a scenario's "report_blocks".
QString BlockName(Block b) {
    static const char* const kNames[] = {"SYS_STATUS", "SV_STATUS", "RT_STATUS", "USER_SET",
                                         "SYS_SET"};
    return kNames[int(b)];
}

// In the enum's order too. SvStatus has to hold five cartridge records of 35 bytes from offset
// 391, the last of which ends at 565.
int BlockLength(Block b) {
    static const int kLengths[] = {144, 568, 32, 64, 152};
    return kLengths[int(b)];
}

// The local static is built once, on the first call, and then lives as long as the program, so
// callers may keep the reference.
const QList<CounterField>& CounterFields() {
    static const QList<CounterField> fields = BuildCounterFields();
    return fields;
}

bool IsCounter(const QString& name) {
    const auto& f = CounterFields();
    return std::any_of(f.begin(), f.end(), [&](const CounterField& c) { return name == c.name; });
}

// Takes the low `width` bytes of v, highest first. A negative value comes out in two's complement
// (-40 in one byte is 0xD8), and one too large loses its upper bytes: 0x12345 in two bytes gives
// 0x23 0x45. The array must already reach offset + width.
void PutBigEndian(QByteArray& out, int offset, int width, qint64 v) {
    for (int i = 0; i < width; ++i) out[offset + i] = char((v >> (8 * (width - 1 - i))) & 0xFF);
}

QByteArray EncodeBlock(Block b, const PrinterState& s, uint32_t machineSeconds, int headTemperature,
                       int printHeaterTenths) {
    QByteArray out(BlockLength(b), '\0');
    // A counter that was never set is written as 0: value() returns the default without adding the
    // key to the map.
    for (const CounterField& f : CounterFields())
        if (f.block == b) PutBigEndian(out, f.offset, f.width, s.counters.value(f.name));

    switch (b) {
        case Block::SysStatus:
            PutText(out, 5, 5, s.model);
            // Only the version goes out: "1.31;VX41 MAIN" gives "1.31".
            PutText(out, 11, 4, s.firmware.section(';', 0, 0));
            PutText(out, 17, 3, s.booter);
            PutText(out, 21, 7, s.serial);
            break;
        case Block::SvStatus:
            for (int n = 0; n < 5; ++n) {
                const Cartridge& c = s.cartridges[n];
                // The first record starts at 391 and the fifth at 391 + 35 * 4 = 531. Of the 35
                // bytes the first 26 are filled.
                const int p = 391 + 35 * n;
                if (!c.inserted) continue;  // an empty slot reports a zeroed record
                for (int i = 0; i < 8; ++i) out[p + i] = i < c.serial.size() ? c.serial[i] : '\0';
                PutBigEndian(out, p + 8, 1, c.ink);
                PutBigEndian(out, p + 9, 2, c.capacity);
                for (int i = 0; i < 4; ++i) out[p + 11 + i] = i < c.lot.size() ? c.lot[i] : '\0';
                PutBigEndian(out, p + 15, 4, c.consumption);
                PutBigEndian(out, p + 19, 4, c.usingTime);
                PutBigEndian(out, p + 23, 2, c.inserts);
                PutBigEndian(out, p + 25, 1, c.flag);
            }
            break;
        case Block::RtStatus:
            PutBigEndian(out, 6, 4, machineSeconds);
            // One byte for each temperature, in whole degrees. A head at -5 C is sent as 0xFB; 405
            // tenths for the print heater become 40, as the division drops the remainder.
            PutBigEndian(out, 17, 1, headTemperature);
            PutBigEndian(out, 27, 1, printHeaterTenths / 10);
            break;
        case Block::UserSet:
            PutBigEndian(out, 9, 4, s.printCut[0]);
            PutBigEndian(out, 13, 4, s.printCut[1]);
            PutBigEndian(out, 17, 4, s.cropCut[0]);
            PutBigEndian(out, 21, 4, s.cropCut[1]);
            // An ink mode of -1, which a scenario may set, goes out as 0xFFFF.
            PutBigEndian(out, 35, 2, s.inkMode);
            PutBigEndian(out, 45, 2, 0);  // the user's own feed correction: none
            PutBigEndian(out, 55, 1, s.biDir);
            break;
        case Block::SysSet:
            PutBigEndian(out, 5, 1, s.dipSwitches);
            // A scenario may give fewer than four switch bytes; the rest are sent as zero.
            for (int i = 0; i < 4; ++i)
                out[6 + i] = i < s.sysSwitches.size() ? s.sysSwitches[i] : '\0';
            PutBigEndian(out, 16, 2, s.toolLow);
            PutBigEndian(out, 18, 2, s.toolHigh);
            PutText(out, 47, 32, s.headRank);
            PutBigEndian(out, 80, 2, s.feedCalibration[0]);
            // The state keeps 1/1000 mm, so the last digit is lost: 1234 is sent as 123.
            PutBigEndian(out, 100, 4, s.flushPosition / 10);  // 0.01 mm
            break;
    }
    return out;
}

}  // namespace vx41sim
