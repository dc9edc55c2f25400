/*
 * Describes the printer's status and settings blocks as one table of named fields and renders any
 * field as report text. The table is built on first use, together with an index by name, and is
 * not changed afterwards. SystemReport keeps a buffer for each block; Field() goes from the name
 * to its table entry, then to the bytes at that entry's offset, which DecodeReportField() formats
 * according to the field's kind. Multi-byte numbers are big-endian. Offsets count from the start
 * of a block, and a field must end within that block's capacity.
 */
#include "report/SystemReport.h"

#include <QtEndian>

#include <cmath>
#include <string>
#include <unordered_map>

#include "report/ReportText.h"

namespace mendora {

using report::AppendNumber;

// Size in bytes of the buffer the SystemReport constructor allocates. A field added to the table
// has to fit inside it, counting its full width or text length.
int ReportBlockCapacity(ReportBlock block) {
    return block == ReportBlock::SV_STATUS ? 10000 : 1000;
}

const char* ReportBlockName(ReportBlock block) {
    switch (block) {
        case ReportBlock::SYS_STATUS: return "SYS_STATUS";
        case ReportBlock::SV_STATUS: return "SV_STATUS";
        case ReportBlock::RT_STATUS: return "RT_STATUS";
        case ReportBlock::USER_SET: return "USER_SET";
        case ReportBlock::SYS_SET: return "SYS_SET";
    }
    // Reached only by a value outside the enumeration; callers get an empty string, not null.
    return "";
}

namespace {

// The field table. Numbered fields keep their names in this list of owned strings so the
// table's string_views stay valid.
struct FieldTable {
    // Owns the generated names. A short std::string may keep its characters inside the object, so
    // moving an element would leave the views in fields and byName dangling.
    std::vector<std::string> numberedNames;
    std::vector<ReportField> fields;
    // Maps a name to its index in fields; the keys view the same characters as the entries do.
    std::unordered_map<std::string_view, size_t> byName;

    FieldTable() {
        // Must cover every Numbered() name, because a reallocation would break the views already
        // handed out. The table now generates 97.
        numberedNames.reserve(200);
        // The order of these calls is the order in which ReportFields() lists the blocks.
        BuildSysStatus();
        BuildSvStatus();
        BuildRest();
        // emplace() keeps the first entry for a name, so a later duplicate would be listed but
        // never found by name.
        for (size_t i = 0; i < fields.size(); ++i) byName.emplace(fields[i].name, i);
    }

    // The name is stored as a view and must outlive the table: pass a string literal or an element
    // of numberedNames. Only the Text and Firmware kinds use length; decimals above zero makes the
    // decoder insert a decimal point.
    void Add(std::string_view name, ReportBlock block, int offset, FieldKind kind,
             int decimals = 0, int length = 0) {
        fields.push_back({name, block, offset, kind, decimals, length});
    }
    // prefix + n + suffix for n = 1..count at base + stride * (n - 1).
    void Numbered(const char* prefix, const char* suffix, int count, ReportBlock block,
                  int base, int stride, FieldKind kind, int decimals = 0) {
        // With base 59 and stride 4, n = 1 lands on offset 59 and n = 8 on 87.
        for (int n = 1; n <= count; ++n) {
            numberedNames.push_back(prefix + std::to_string(n) + suffix);
            Add(numberedNames.back(), block, base + stride * (n - 1), kind, decimals);
        }
    }

    void BuildSysStatus() {
        const auto b = ReportBlock::SYS_STATUS;
        Add("Model", b, 5, FieldKind::Text, 0, 5);
        Add("Firmware", b, 11, FieldKind::Firmware, 0, 4);
        Add("Booter", b, 17, FieldKind::Text, 0, 3);
        Add("Serial", b, 21, FieldKind::Text, 0, 7);
        Add("MotorFeedClear_time", b, 36, FieldKind::U16);
        Add("MotorScanClear_time", b, 45, FieldKind::U16);
        Add("ShotCountClear_time", b, 54, FieldKind::U16);
        // Stride 0 is deliberate in effect: all eight names read the one counter at offset 54, the
        // same as ShotCountClear_time.
        Numbered("ShotCount", "Clear_time", 8, b, 54, 0, FieldKind::U16);
        Add("ServiceCallCount_time", b, 62, FieldKind::U16);
        Numbered("ServiceCallHistory", "", 8, b, 64, 2, FieldKind::U16);
        Add("LowTemperatureError_time", b, 80, FieldKind::U16);
        Add("HighTemperatureError_time", b, 82, FieldKind::U16);
        Add("UnknownPrintHeadError_time", b, 88, FieldKind::U16);
        Add("PrintHeadDryupError_time", b, 90, FieldKind::U16);
        Add("PumpClear_time", b, 99, FieldKind::U16);
        Add("PumpCIRClear_time", b, 101, FieldKind::U16);
        Add("ReplaceWipe_time", b, 110, FieldKind::U16);
        Add("ReplaceFeltWipe_time", b, 112, FieldKind::U16);
        Add("ClearCutTime_time", b, 134, FieldKind::U16);
        Add("ClearCutPage_time", b, 136, FieldKind::U16);
    }

    void BuildSvStatus() {
        const auto b = ReportBlock::SV_STATUS;
        Add("MotorFeed_hour", b, 6, FieldKind::MotorHours);
        Add("MotorFeedTotal_hour", b, 10, FieldKind::MotorHours);
        Add("MotorScan_hour", b, 21, FieldKind::MotorHours);
        Add("MotorScanTotal_hour", b, 25, FieldKind::MotorHours);
        Add("Pump_time", b, 36, FieldKind::U32);
        Add("PumpTotal_time", b, 40, FieldKind::U32);
        Add("PumpCIR_time", b, 44, FieldKind::U32);
        Add("PumpCIRTotal_time", b, 48, FieldKind::U32);
        // Eight 4-byte counters fill offsets 59 to 90, and the totals follow directly at 91.
        Numbered("ShotCount", "_KshotPerNozzle", 8, b, 59, 4, FieldKind::U32);
        Numbered("ShotCount", "Total_KshotPerNozzle", 8, b, 91, 4, FieldKind::U32);
        const std::pair<const char*, int> u16s[] = {
            {"PrintHeadWiping_time", 123}, {"PrintHeadFeltWiping_time", 125},
            {"WipeCleaning_time", 127},    {"LightCleaning_time", 129},
            {"SimpleCleaning_time", 131},  {"NormalCleaning_time", 133},
            {"BetweenCleaning_time", 135}, {"MediumCleaning_time", 137},
            {"PowerfulCleaning_time", 139}, {"EnhancedMaintenance_time", 141},
            {"ManualCleaning_time", 152},  {"Wiping_time", 169},
            {"FeltWiping_time", 171}};
        for (const auto& [name, offset] : u16s) Add(name, b, offset, FieldKind::U16);
        const std::pair<const char*, int> u32s[] = {
            {"ElapsedSinceManualCleaning_hour", 154}, {"PrintSinceLastManualCleaning_hour", 158},
            {"Printing_time", 181},      {"TotalPrinting_time", 185},
            {"PrintingPage_page", 189},  {"TotalPrinting_page", 193},
            {"PrintingArea_m2", 197},    {"TotalPrintingArea_m2", 201},
            {"Cutting_hour", 211},       {"TotalCutting_hour", 215},
            {"Cutting_page", 219},       {"TotalCutting_page", 223}};
        for (const auto& [name, offset] : u32s) Add(name, b, offset, FieldKind::U32);
        // Five 2-byte counters from 236 end just before FillInk_time at 246.
        Numbered("InkEmpty", "_time", 5, b, 236, 2, FieldKind::U16);
        Add("FillInk_time", b, 246, FieldKind::U16);
        Add("HeadWash_time", b, 248, FieldKind::U16);
        Add("PumpUp_time", b, 250, FieldKind::U16);
        Add("InkCirculation_time", b, 252, FieldKind::U16);
        // Four groups of five 4-byte values lie back to back, 20 bytes apart, from 254 up to
        // DrainLiquid_cc at 334.
        Numbered("InkConsumptionByPrint", "_cc", 5, b, 254, 4, FieldKind::U32);
        // Lookup matches names exactly, so the capital S in the middle is part of the key.
        Numbered("TotalInkConSumptionByPrint", "_cc", 5, b, 274, 4, FieldKind::U32);
        Numbered("InkConsumptionByMainte", "_cc", 5, b, 294, 4, FieldKind::U32);
        Numbered("TotalInkConSumptionByMainte", "_cc", 5, b, 314, 4, FieldKind::U32);
        Add("DrainLiquid_cc", b, 334, FieldKind::U16);
        Add("SubPowerOn_time", b, 342, FieldKind::U16);
        Add("SubPowerOn_hour", b, 344, FieldKind::U32);
        Add("Sleep_hour", b, 348, FieldKind::U32);
        Add("LowestTemperature_c", b, 352, FieldKind::U8);
        Add("HighestTemperature_c", b, 353, FieldKind::U8);
        const std::pair<const char*, int> counters[] = {
            {"InkModeChange_time", 354},   {"SetNvRam_time", 356},
            {"SetHeadRank_time", 358},     {"SheetCut_time", 360},
            {"UncappedStartup_time", 362}, {"AutoCapping_time", 364},
            {"PinchRollersDown_time", 366}, {"MediaSetup_time", 368}};
        for (const auto& [name, offset] : counters) Add(name, b, offset, FieldKind::U16);
        Add("Heater_hour", b, 379, FieldKind::U32);
        // Five 35-byte cartridge records from offset 391, slot 1 first.
        Numbered("CartridgeSerial", "", 5, b, 391 + 0, 35, FieldKind::Hex8);
        // The second number is the position inside the record. Slot 3 therefore has its ink code
        // at 391 + 8 + 2 * 35 = 469.
        Numbered("CartridgeInkType", "", 5, b, 391 + 8, 35, FieldKind::InkCode);
        Numbered("CartridgeCapacity", "_cc", 5, b, 391 + 9, 35, FieldKind::U16);
        Numbered("CartridgeLotNumber", "", 5, b, 391 + 11, 35, FieldKind::LotCode);
        // Stored in thousandths: a raw 12345 reads as 12.345.
        Numbered("CartridgeConsumption", "_cc", 5, b, 391 + 15, 35, FieldKind::U32, 3);
        Numbered("CartridgeUsingTime", "", 5, b, 391 + 19, 35, FieldKind::Duration);
        Numbered("CartridgeInsert", "_time", 5, b, 391 + 23, 35, FieldKind::U16);
        // The last byte decoded in a record; the nine bytes after it only count towards the
        // stride.
        Numbered("CartridgeFlag", "", 5, b, 391 + 25, 35, FieldKind::U8);
    }

    void BuildRest() {
        auto b = ReportBlock::RT_STATUS;
        Add("MachineDate", b, 6, FieldKind::Clock);
        // Signed, so a byte of 0xFB reads as -5; the heater temperature below is unsigned.
        Add("HeadTemp_c", b, 17, FieldKind::S8);
        Add("PrintHeaterTemp_c", b, 27, FieldKind::U8);

        b = ReportBlock::USER_SET;
        Add("CutForce_gf", b, 5, FieldKind::U16);
        Add("CutVelocity_cmpersec", b, 7, FieldKind::U16);
        // Signed thousandths: a raw -1250 reads as -1.250.
        Add("UserPrintCutAdjFeed_mm", b, 9, FieldKind::S32, 3);
        Add("UserPrintCutAdjScan_mm", b, 13, FieldKind::S32, 3);
        Add("UserCropCutAdjFeed_mm", b, 17, FieldKind::S32, 3);
        Add("UserCropCutAdjScan_mm", b, 21, FieldKind::S32, 3);
        Add("ReplotCount_times", b, 25, FieldKind::U8);
        Add("InkMode", b, 35, FieldKind::InkMode);
        // Signed hundredths: a raw 15 reads as 0.15.
        Add("UserFeedCalib_percent", b, 45, FieldKind::S16, 2);
        Add("UserHeadBidirAdj", b, 55, FieldKind::S8);

        b = ReportBlock::SYS_SET;
        Add("DipSw", b, 5, FieldKind::U8);
        Add("SysSw", b, 6, FieldKind::Switches);
        Add("ForceAdjLow", b, 16, FieldKind::S16);
        Add("ForceAdjHigh", b, 18, FieldKind::S16);
        Add("FactoryCropToolAdjFeed_mm", b, 20, FieldKind::S32, 3);
        Add("FactoryCropToolAdjScan_mm", b, 24, FieldKind::S32, 3);
        Add("FactoryPrintCutAdjFeed_mm", b, 28, FieldKind::S32, 3);
        Add("FactoryPrintCutAdjScan_mm", b, 32, FieldKind::S32, 3);
        Add("CropMarkSensorOutputLevelLow_mV", b, 36, FieldKind::S16);
        Add("CropMarkSensorOutputLevelHigh_mV", b, 38, FieldKind::S16);
        // May run over the three fields that follow; it ends at its first zero byte.
        Add("HeadRank", b, 47, FieldKind::Text, 0, 99);
        Add("FactoryFeedCalib_percent", b, 80, FieldKind::S16, 2);
        Add("FactoryHeadBidirAdj", b, 90, FieldKind::U8);
        Add("FlushingPosAdj_mm", b, 100, FieldKind::S32, 2);
    }
};

// The static is initialised once, even with concurrent first calls, and lives until the program
// exits. References and pointers into the table rely on that.
const FieldTable& Table() {
    static const FieldTable table;
    return table;
}

// The cast stops bytes of 0x80 and above from turning negative where char is signed.
quint8 U8(const char* p) { return static_cast<quint8>(*p); }
// Reading through qFromBigEndian needs no alignment, which matters because many offsets are odd.
quint16 U16(const char* p) { return qFromBigEndian<quint16>(p); }
quint32 U32(const char* p) { return qFromBigEndian<quint32>(p); }

// Two uppercase digits per byte, so a Hex8 field gives 16 characters.
QByteArray Hex(const char* p, int n) {
    return QByteArray(p, n).toHex().toUpper();
}

// A text that fills its whole field needs no terminating zero. The bytes are copied as they are,
// with no character set conversion.
QByteArray Text(const char* p, int maxChars) {
    int len = 0;
    while (len < maxChars && p[len] != 0) ++len;  // without its zero: the first n characters
    return QByteArray(p, len);
}

template <typename Int>
QByteArray Number(Int v) {
    // One-byte integers come out as numbers too, not as characters: the byte 65 gives "65".
    QByteArray out;
    AppendNumber(out, v);
    return out;
}

// Unpacks a 16-bit value from its low end: 7 bits, then 4, then 5, followed by two bytes in hex.
// The bytes 12 34 AB CD hold 4660, which splits into 52, 4 and 2 and gives "520402-ABCD". The
// first number is not padded, so the length varies.
QByteArray LotCode(const char* p) {
    const unsigned v = U16(p);
    QByteArray out = Number(v % 128);
    out += report::TwoDigit(static_cast<int>((v / 128) % 16));
    out += report::TwoDigit(static_cast<int>(v / 2048));
    out += '-';
    out += Hex(p + 2, 2);
    return out;
}

// A year counts as 365 days and zero parts are still written: 100000 seconds gives "0y1d3h46m40s".
QByteArray Duration(quint32 s) {
    QByteArray out;
    AppendNumber(out, s / 31536000);
    out += 'y';
    s %= 31536000;
    AppendNumber(out, s / 86400);
    out += 'd';
    s %= 86400;
    AppendNumber(out, s / 3600);
    out += 'h';
    s %= 3600;
    AppendNumber(out, s / 60);
    out += 'm';
    AppendNumber(out, s % 60);
    out += 's';
    return out;
}

}  // namespace

const std::vector<ReportField>& ReportFields() { return Table().fields; }

// Gives null for an unknown name. The pointer refers to the shared table, so it stays valid and
// must not be freed.
const ReportField* FindReportField(std::string_view name) {
    const auto& t = Table();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &t.fields[it->second];
}

QByteArray InkName(int code) {
    switch (code) {
        case 0: return "PIG-K";
        case 1: return "PIG-C";
        case 2: return "PIG-M";
        case 3: return "PIG-Y";
        case 80: return "KVX-K";
        case 81: return "KVX-C";
        case 82: return "KVX-M";
        case 83: return "KVX-Y";
        case 88: return "KVX-W";
        case 90: return "KVX-Mt";
        default: return "UnKnown";
    }
}

// The decoder passes a sign-extended 16-bit value, so raw values from 0x8000 up arrive negative
// and take the default. Zero has a text of its own, apart from the other unlisted values.
QByteArray InkModeName(int value) {
    switch (value) {
        case 0x0103: return "PIG CMYK";
        case 0x0202: return "KVX CMYK";
        case 0x0203: return "KVX CMYKMt";
        case 0x0206: return "KVX CMYKW";
        case 0: return "UnKnown";
        default: return "InValid Ink Mode";
    }
}

// "1.23" becomes "123" and "1.2.3" becomes "12.3". Text with no point, or with one in first place,
// is returned unchanged.
QByteArray RemoveFirstPoint(const QByteArray& text) {
    const qsizetype point = text.indexOf('.');
    if (point <= 0) return text;
    QByteArray out = text;
    out.remove(point, 1);
    return out;
}

// Expects the start of the whole block, not of the field, and adds the offset itself. The buffer
// must reach to the end of the field.
QByteArray DecodeReportField(const ReportField& f, const char* block) {
    const char* p = block + f.offset;
    QByteArray text;
    switch (f.kind) {
        case FieldKind::U16: text = Number(U16(p)); break;
        case FieldKind::S16: text = Number(static_cast<qint16>(U16(p))); break;
        case FieldKind::U32: text = Number(U32(p)); break;
        case FieldKind::S32: text = Number(static_cast<qint32>(U32(p))); break;
        case FieldKind::U8: text = Number(U8(p)); break;
        case FieldKind::S8: text = Number(static_cast<qint8>(U8(p))); break;
        case FieldKind::Hex8: text = Hex(p, 8); break;
        case FieldKind::Text: text = Text(p, f.length); break;
        case FieldKind::Firmware: text = RemoveFirstPoint(Text(p, f.length)); break;
        case FieldKind::MotorHours:
            // One hour is 1080 raw units, and fractions are cut off: 10800 gives 10, 10799 gives
            // 9. Working in double keeps the product with 1000 from overflowing 32 bits.
            text = Number(static_cast<qint64>(std::trunc(U32(p) * 1000.0 / 3600.0 / 300.0)));
            break;
        case FieldKind::Duration: text = Duration(U32(p)); break;
        case FieldKind::InkCode: text = InkName(U8(p)); break;
        case FieldKind::LotCode: text = LotCode(p); break;
        case FieldKind::InkMode: text = InkModeName(static_cast<qint16>(U16(p))); break;
        // A new clock for each decode takes its epoch from the time-zone settings in force at that
        // moment.
        case FieldKind::Clock: text = report::PrinterClock().Text(U32(p)); break;
        case FieldKind::Switches:
            // The four bytes are joined without a separator: 1, 0, 0, 1 reads as "1001". A value
            // above 9 takes more than one digit.
            for (int i = 0; i < 4; ++i) AppendNumber(text, U8(p + i));
            break;
    }
    // The point goes in by text position, so decimals belongs only on kinds that give a plain
    // integer.
    return f.decimals > 0 ? report::InsertDecimalPoint(text, f.decimals) : text;
}

SystemReport::SystemReport(bool printerConnected) {
    // Without a printer no block gets a buffer. With one, the blocks start zeroed, so before any
    // data arrives a number reads as "0" and a text as empty.
    if (!printerConnected) return;
    for (int i = 0; i < kReportBlockCount; ++i)
        blocks_[i] = QByteArray(ReportBlockCapacity(static_cast<ReportBlock>(i)), '\0');
}

QByteArray SystemReport::Field(std::string_view name) const {
    const ReportField* f = FindReportField(name);
    Q_ASSERT_X(f, "SystemReport::Field", "unknown field name");
    // The assertion stops debug builds only; in a release build an unknown name ends here with an
    // empty result.
    if (!f || !HasBuffers()) return {};
    return DecodeReportField(*f, blocks_[Index(f->block)].constData());
}

}  // namespace mendora
