// The two forms of the system report: the plain text that service staff read and the XML
// fragment that the maker's report viewer reads. Every label, tab and line break is part of
// the format.
#include <string>

#include "report/ReportLayout.h"
#include "report/ReportText.h"
#include "report/ShiftJis.h"
#include "report/SystemReport.h"

namespace mendora {

namespace {

// A line of the text form: literal, field text (none when empty), literal.
struct Row {
    // Printed in every row. A leading "\r\n" ends the line before it, so a row does not close its
    // own line; the row that follows does. The first row of kStatusRows has no break because it
    // opens the report.
    const char* before;
    // A name known to FindReportField, or "Current_date", which FieldsOf answers itself. Use null,
    // not "", for a row without a field: Rows tests the pointer, and a piece with an empty field
    // name would be written as a literal.
    const char* field;
    // Usually the unit, with its leading space included. Null when nothing follows the value.
    const char* after;
};

// Labels and field names are independent: "FactoryCropCutAdjFeed" shows the field
// FactoryCropToolAdjFeed_mm, for instance. Change a label without touching the lookup name, and
// the other way round. The version in the heading is a literal here, while the XML form writes
// kReportVersion.
constexpr Row kStatusRows[] = {
    {"======== SYSTEM_REPORT_1.3.2.0 ========", nullptr, nullptr},
    {"\r\nCurrentDate: ", "Current_date", nullptr},
    {"\r\n\r\n==== System status ====", nullptr, nullptr},
    {"\r\nModel\t\t: ", "Model", nullptr},
    {"\r\nSerial No.\t\t: ", "Serial", nullptr},
    {"\r\nFirmwareVer\t: ", "Firmware", nullptr},
    {"\r\nBooterVer\t: ", "Booter", nullptr},
    {"\r\nMachineDate\t: ", "MachineDate", nullptr},
    {"\r\nInkMode\t\t: ", "InkMode", nullptr},
    {"\r\nDipSw\t\t: ", "DipSw", nullptr},
    {"\r\nSysSw\t\t: ", "SysSw", nullptr},
    {"\r\n\r\n==== Print status ====", nullptr, nullptr},
    {"\r\nHeadRank\t\t: ", "HeadRank", nullptr},
    {"\r\nFactoryFeedCalib\t\t: ", "FactoryFeedCalib_percent", " %"},
    {"\r\nFactoryHeadBidirAdj\t: ", "FactoryHeadBidirAdj", nullptr},
    {"\r\nUserFeedCalib\t\t: ", "UserFeedCalib_percent", " %"},
    {"\r\nUserHeadBidirAdj\t\t: ", "UserHeadBidirAdj", nullptr},
    {"\r\nFlushingPosAdj\t\t: ", "FlushingPosAdj_mm", " mm"},
    {"\r\nHeadTemp\t\t: ", "HeadTemp_c", " C"},
    {"\r\nDrainLiquid\t\t: ", "DrainLiquid_cc", " cc"},
    {"\r\n\r\n==== Cutting status ====", nullptr, nullptr},
    {"\r\nForceAdjLow\t\t: ", "ForceAdjLow", " gf"},
    {"\r\nForceAdjHigh\t\t: ", "ForceAdjHigh", " gf"},
    {"\r\nFactoryPrintCutAdjFeed\t: ", "FactoryPrintCutAdjFeed_mm", " mm"},
    {"\r\nFactoryPrintCutAdjScan\t: ", "FactoryPrintCutAdjScan_mm", " mm"},
    {"\r\nFactoryCropCutAdjFeed\t: ", "FactoryCropToolAdjFeed_mm", " mm"},
    {"\r\nFactoryCropCutAdjScan\t: ", "FactoryCropToolAdjScan_mm", " mm"},
    {"\r\nCutForce\t\t\t: ", "CutForce_gf", " gf"},
    {"\r\nCutVelocity\t\t: ", "CutVelocity_cmpersec", " cm/sec"},
    {"\r\nUserPrintCutAdjFeed\t: ", "UserPrintCutAdjFeed_mm", " mm"},
    {"\r\nUserPrintCutAdjScan\t: ", "UserPrintCutAdjScan_mm", " mm"},
    {"\r\nUserCropCutAdjFeed\t: ", "UserCropCutAdjFeed_mm", " mm"},
    {"\r\nUserCropCutAdjScan\t: ", "UserCropCutAdjScan_mm", " mm"},
    {"\r\nCropMarkSensorOutputLevelLow\t: ", "CropMarkSensorOutputLevelLow_mV", " mV"},
    {"\r\nCropMarkSensorOutputLevelHigh\t: ", "CropMarkSensorOutputLevelHigh_mV", " mV"},
    {"\r\nReplotCount\t\t: ", "ReplotCount_times", " times"},
    {"\r\n\r\n==== Heater status ====", nullptr, nullptr},
    {"\r\nPrintHeaterTemp\t: ", "PrintHeaterTemp_c", " C"},
};

// Motor group lines: label, trip / total, unit opener, clear value, "]".
struct CounterLine {
    const char* label;
    const char* trip;
    const char* total;
    // Ends with the opening "[" of the clear value; Build writes the matching "]" after that
    // value.
    const char* unit;
    const char* clear;
};

// Build supplies the " / " and the "]". With the values 12, 340 and 3, the first line ends in "12
// / 340 hour [3]".
constexpr CounterLine kMotorLines[] = {
    {"\r\nMotor feed   (trip/total [clear])\t\t: ", "MotorFeed_hour", "MotorFeedTotal_hour",
     " hour [", "MotorFeedClear_time"},
    {"\r\nMotor scan   (trip/total [clear])\t\t: ", "MotorScan_hour", "MotorScanTotal_hour",
     " hour [", "MotorScanClear_time"},
    {"\r\nPump Times   (trip/total [clear])\t: ", "Pump_time", "PumpTotal_time", " times [",
     "PumpClear_time"},
    {"\r\nPump TimesCIR   (trip/total [clear])\t: ", "PumpCIR_time", "PumpCIRTotal_time",
     " times [", "PumpCIRClear_time"},
};

// Ends inside the Ink group: kInkLines must be laid out directly after this table, or the per-slot
// ink lines would land under another heading.
constexpr Row kMaintenanceRows[] = {
    {"\r\n\r\n==== Maintenance group ====", nullptr, nullptr},
    {"\r\nWipeCleaning count\t\t: ", "WipeCleaning_time", " times"},
    {"\r\nLightCleaning count\t\t: ", "LightCleaning_time", " times"},
    {"\r\nSimpleCleaning count\t: ", "SimpleCleaning_time", " times"},
    {"\r\nNormalCleaning count\t: ", "NormalCleaning_time", " times"},
    {"\r\nBetweenCleaning count\t: ", "BetweenCleaning_time", " times"},
    {"\r\nMediumCleaning count\t: ", "MediumCleaning_time", " times"},
    {"\r\nPowerfulCleaning count\t: ", "PowerfulCleaning_time", " times"},
    {"\r\nEnhancedMaintenance count\t: ", "EnhancedMaintenance_time", " times"},
    {"\r\nManualCleaning count\t: ", "ManualCleaning_time", " times"},
    {"\r\nElapsedSinceManualCleaning\t: ", "ElapsedSinceManualCleaning_hour", " hours"},
    {"\r\nPrintSinceLastManualCleaning: ", "PrintSinceLastManualCleaning_hour", " hours"},
    {"\r\n\r\n==== Wiper group ====", nullptr, nullptr},
    {"\r\nPrintHeadWiping\t\t: ", "PrintHeadWiping_time", " times"},
    {"\r\nPrintHeadFeltWiping\t\t: ", "PrintHeadFeltWiping_time", " times"},
    {"\r\nWipe\t\t\t: ", "Wiping_time", " times"},
    {"\r\nFeltWipe\t\t\t: ", "FeltWiping_time", " times"},
    {"\r\nReplaceWipe\t\t: ", "ReplaceWipe_time", " times"},
    {"\r\nReplaceFeltWipe\t\t: ", "ReplaceFeltWipe_time", " times"},
    {"\r\n\r\n==== Print group ====", nullptr, nullptr},
    {"\r\nPrinting time\t: ", "Printing_time", " hours"},
    {"\r\nTotalPrinting time\t: ", "TotalPrinting_time", " hours"},
    {"\r\nPrinting page\t: ", "PrintingPage_page", " pages"},
    {"\r\nTotalPrinting page\t: ", "TotalPrinting_page", " pages"},
    {"\r\nPrinting area\t: ", "PrintingArea_m2", " square meters"},
    {"\r\nTotalPrinting area\t: ", "TotalPrintingArea_m2", " square meters"},
    {"\r\n\r\n==== Ink group ====", nullptr, nullptr},
    {"\r\nFillInk\t\t: ", "FillInk_time", " times"},
    {"\r\nHeadWash\t: ", "HeadWash_time", " times"},
    {"\r\nPumpUp\t\t: ", "PumpUp_time", " times"},
    {"\r\nInkCirculation\t: ", "InkCirculation_time", " times"},
};

// Ink lines: the five slots' values joined by " / ", the unit once at the end.
struct SlotLine {
    const char* label;
    // The slot number goes between prefix and suffix: "InkEmpty", 3 and "_time" give the field
    // InkEmpty3_time.
    const char* prefix;
    const char* suffix;
    const char* unit;
};

// The spelling "ConSumption" in the total lines is part of both the label and the field name. The
// XML table uses the same names, so a rename has to cover both tables and the field list.
constexpr SlotLine kInkLines[] = {
    {"\r\nInkEmpty time(1-5)\t\t\t: ", "InkEmpty", "_time", " times"},
    {"\r\nInkConsumptionByPrint(1-5)\t\t: ", "InkConsumptionByPrint", "_cc", " cc"},
    {"\r\nTotalInkConSumptionByPrint(1-5)\t: ", "TotalInkConSumptionByPrint", "_cc", " cc"},
    {"\r\nInkConsumptionByMainte(1-5)\t\t: ", "InkConsumptionByMainte", "_cc", " cc"},
    {"\r\nTotalInkConSumptionByMainte(1-5)\t: ", "TotalInkConSumptionByMainte", "_cc", " cc"},
};

// Stops after the service call count because the next line, the service call history, holds eight
// values and cannot be a Row. Build writes that line before going on with kSystemRows.
constexpr Row kErrorRows[] = {
    {"\r\n\r\n==== Error group ====", nullptr, nullptr},
    {"\r\nUnknownPrintHeadError\t: ", "UnknownPrintHeadError_time", " times"},
    {"\r\nPrintHeadDryupError\t: ", "PrintHeadDryupError_time", " times"},
    {"\r\nService call count\t\t: ", "ServiceCallCount_time", nullptr},
};

// The first two rows still belong to the Error group, whose heading is in kErrorRows. The last row
// is the column heading of the cartridge table, so the slot lines must follow at once.
constexpr Row kSystemRows[] = {
    {"\r\nLowTemperatureError\t: ", "LowTemperatureError_time", " times"},
    {"\r\nHighTemperatureError\t: ", "HighTemperatureError_time", " times"},
    {"\r\n\r\n==== System group ====", nullptr, nullptr},
    {"\r\nSubPowerOn\t\t: ", "SubPowerOn_time", " times"},
    {"\r\nSubPowerOn\t\t: ", "SubPowerOn_hour", " hours"},
    {"\r\nSleep\t\t\t: ", "Sleep_hour", " hours"},
    {"\r\nLowestTemperature\t: ", "LowestTemperature_c", " C"},
    {"\r\nHighestTemperature\t: ", "HighestTemperature_c", " C"},
    {"\r\nInkModeChanging\t\t: ", "InkModeChange_time", " times"},
    {"\r\nSetNvRam\t\t: ", "SetNvRam_time", " times"},
    {"\r\nSetHeadRank\t\t: ", "SetHeadRank_time", " times"},
    {"\r\nSheetCut\t\t\t: ", "SheetCut_time", " times"},
    {"\r\nUncappedStartup\t\t: ", "UncappedStartup_time", " times"},
    {"\r\nAutoCapping\t\t: ", "AutoCapping_time", " times"},
    {"\r\nPinchRollersDown\t\t: ", "PinchRollersDown_time", " times"},
    {"\r\nMediaSetup\t\t: ", "MediaSetup_time", " times"},
    {"\r\n\r\n==== Heater group ====", nullptr, nullptr},
    {"\r\nHeater\t\t: ", "Heater_hour", " hours"},
    {"\r\n\r\n==== Cutting group ====", nullptr, nullptr},
    {"\r\nCutting time\t\t\t: ", "Cutting_hour", " hours"},
    {"\r\nTotalCutting time\t\t\t: ", "TotalCutting_hour", " hours"},
    {"\r\nCutting page\t\t\t: ", "Cutting_page", " pages"},
    {"\r\nTotalCutting page\t\t\t: ", "TotalCutting_page", " pages"},
    {"\r\nClearCutTime time\t\t\t: ", "ClearCutTime_time", " times"},
    {"\r\nClearCutPage time\t\t\t: ", "ClearCutPage_time", " times"},
    {"\r\n\r\n==== Cartridge group ====", nullptr, nullptr},
    {"\r\n#: Serial\t\t/ InkType / Capacity / Lot#\t/ Consumption / UsingTime\t/ InsertTime / "
     "Flag",
     nullptr, nullptr},
};

// One cartridge line per slot: "\r\n<slot>: " then these fields, each after " / " but the
// first, each followed by its unit.
constexpr std::pair<const char*, const char*> kCartridgeFields[] = {
    {"CartridgeSerial", ""},
    {"CartridgeInkType", ""},
    {"CartridgeCapacity%_cc", " cc"},
    {"CartridgeLotNumber", ""},
    {"CartridgeConsumption%_cc", " cc"},
    {"CartridgeUsingTime", ""},
    {"CartridgeInsert%_time", " times"},
    {"CartridgeFlag", ""},
};

// "Name" + n, or "Name%_cc" with the number in place of the "%".
std::string Numbered(const char* pattern, int n) {
    // Without a "%" the number goes at the end, so ("CartridgeSerial", 2) gives CartridgeSerial2.
    // With one it replaces the "%": ("CartridgeCapacity%_cc", 2) gives CartridgeCapacity2_cc. Only
    // the first "%" is replaced.
    const std::string_view name = pattern;
    const auto pos = name.find('%');
    if (pos == std::string_view::npos) return std::string(name) + std::to_string(n);
    return std::string(name.substr(0, pos)) + std::to_string(n) + std::string(name.substr(pos + 1));
}

// Builds the text form's lines: a "\r\n" inside a literal starts a new line.
class TextLayoutBuilder {
public:
    // Starts with one empty line, so that lines.back() is valid before the first Literal or Field.
    std::vector<report::TextLine> lines{1};

    void Literal(std::string_view text) {
        for (;;) {
            // Each break found closes the current line and opens a new one. "\r\n\r\n==== Head
            // group ====" therefore leaves one blank line and then starts the line with the
            // heading. Without a break, substr takes the whole rest and the loop ends.
            const auto br = text.find("\r\n");
            Append(text.substr(0, br));
            if (br == std::string_view::npos) return;
            lines.emplace_back();
            text.remove_prefix(br + 2);
        }
    }
    // Adds a placeholder that holds only the name. The value is looked up when the form is
    // written, which lets one layout serve every report.
    void Field(std::string name) {
        // Two fields may not touch within a line: a field must open the line or follow a literal.
        // An empty literal does not count as a separator, because Append drops it. The check is
        // active only in builds with assertions enabled.
        Q_ASSERT(lines.back().empty() || lines.back().back().field.empty());
        lines.back().push_back({{}, std::move(name)});
    }

    // Call once on a fresh builder, since it appends to lines. The order of the calls is the order
    // of the report, and some tables end in the middle of a group that the next step continues.
    void Build() {
        Rows(kStatusRows);
        Literal("\r\n\r\n==== Motor group ====");
        for (const CounterLine& line : kMotorLines) {
            Literal(line.label);
            Field(line.trip);
            Literal(" / ");
            Field(line.total);
            Literal(line.unit);
            Field(line.clear);
            Literal("]");
        }
        Literal("\r\n\r\n==== Head group ====");
        // The head number appears in the label and in both counter names: head 2 shows
        // ShotCount2_KshotPerNozzle and ShotCount2Total_KshotPerNozzle.
        for (int head = 1; head <= 8; ++head) {
            const std::string n = std::to_string(head);
            Literal("\r\nShot Cnt.  " + n + " (trip/total [clear])\t\t: ");
            Field("ShotCount" + n + "_KshotPerNozzle");
            Literal(" / ");
            Field("ShotCount" + n + "Total_KshotPerNozzle");
            Literal(" K shots/nozzle [");
            // The clear value is common to the eight heads, so each line names the same field. The
            // XML form uses the numbered aliases of this field instead.
            Field("ShotCountClear_time");
            Literal("]");
        }
        Rows(kMaintenanceRows);
        for (const SlotLine& line : kInkLines) {
            Literal(line.label);
            for (int slot = 1; slot <= 5; ++slot) {
                // The separator goes before slots 2 to 5, so the line has four of them and the
                // unit follows the fifth value directly.
                if (slot > 1) Literal(" / ");
                Field(line.prefix + std::to_string(slot) + line.suffix);
            }
            Literal(line.unit);
        }
        Rows(kErrorRows);
        Literal("\r\nService call history\t\t: ");
        for (int n = 1; n <= 8; ++n) {
            Field("ServiceCallHistory" + std::to_string(n));
            // Written after the eighth value too, so the line ends with a space. It also keeps
            // neighbouring fields apart, as Field requires.
            Literal(" ");
        }
        Rows(kSystemRows);
        for (int slot = 1; slot <= 5; ++slot) {
            // The break in front closes the previous slot's line, or the column heading for slot
            // 1. The number printed here is the same one that Numbered puts into the field names.
            Literal("\r\n" + std::to_string(slot) + ": ");
            bool first = true;
            for (const auto& [pattern, unit] : kCartridgeFields) {
                if (!first) Literal(" / ");
                first = false;
                Field(Numbered(pattern, slot));
                // The unit may be "" but not null, since Literal builds a string_view from it. An
                // empty unit adds nothing, and the next " / " or line break then separates the
                // fields.
                Literal(unit);
            }
        }
        // Makes two blank lines before the end mark and leaves three empty lines after it. The
        // writer puts a break before each of those, so the text ends in three CR LF pairs.
        Literal("\r\n\r\n\r\n======== END_SYSTEM_REPORT ========\r\n\r\n\r\n");
    }

private:
    // Literals next to each other join into one piece.
    void Append(std::string_view text) {
        // Keeps empty pieces out of the layout, so a blank line is a TextLine with no pieces at
        // all.
        if (text.empty()) return;
        report::TextLine& line = lines.back();
        // Extends the last piece only when it is a literal, recognised by its empty field name. A
        // unit " cc" followed by " / " becomes the single piece " cc / ", while text after a field
        // starts a new piece.
        if (!line.empty() && line.back().field.empty())
            line.back().literal.append(text.data(), text.size());
        else
            line.push_back({QByteArray(text.data(), text.size()), {}});
    }
    template <size_t N>
    void Rows(const Row (&rows)[N]) {
        // Taking the array by reference lets N be deduced, so a table can gain or lose rows
        // without a count to maintain.
        for (const Row& row : rows) {
            Literal(row.before);
            if (row.field) Field(row.field);
            if (row.after) Literal(row.after);
        }
    }
};

// XML groups: element names in order. "Name#" expands to Name1..Name5 (or ..8 with "Name8#").
struct XmlGroup {
    // Becomes the group's start and end tag unescaped, so it must be a valid XML element name.
    const char* name;
    // Here "%" marks the place of the number: "InkEmpty%_time" gives InkEmpty1_time to
    // InkEmpty5_time. An "8" right after the "%" asks for eight names and is not part of them. The
    // list does not own its array, which lives as long as kXmlGroups does.
    std::initializer_list<const char*> elements;
};

// Groups and elements are written in this order, which is not always that of the text form: the
// crop tool adjustments come before the print cut ones here. A field added to the report needs an
// entry both here and in the text tables.
const XmlGroup kXmlGroups[] = {
    {"System_status",
     {"Model", "Serial", "Firmware", "Booter", "MachineDate", "InkMode", "DipSw", "SysSw"}},
    {"Print_status",
     {"HeadRank", "FactoryFeedCalib_percent", "FactoryHeadBidirAdj", "UserFeedCalib_percent",
      "UserHeadBidirAdj", "FlushingPosAdj_mm", "HeadTemp_c", "DrainLiquid_cc"}},
    {"Cutting_status",
     {"ForceAdjLow", "ForceAdjHigh", "FactoryCropToolAdjFeed_mm", "FactoryCropToolAdjScan_mm",
      "FactoryPrintCutAdjFeed_mm", "FactoryPrintCutAdjScan_mm", "CutForce_gf",
      "CutVelocity_cmpersec", "UserPrintCutAdjFeed_mm", "UserPrintCutAdjScan_mm",
      "UserCropCutAdjFeed_mm", "UserCropCutAdjScan_mm", "CropMarkSensorOutputLevelLow_mV",
      "CropMarkSensorOutputLevelHigh_mV", "ReplotCount_times"}},
    {"Heater_status", {"PrintHeaterTemp_c"}},
    {"Motor_group",
     {"MotorFeed_hour", "MotorFeedTotal_hour", "MotorFeedClear_time", "MotorScan_hour",
      "MotorScanTotal_hour", "MotorScanClear_time", "Pump_time", "PumpTotal_time", "PumpClear_time",
      "PumpCIR_time", "PumpCIRTotal_time", "PumpCIRClear_time"}},
    {"Head_group", {}},  // by head, see BuildXmlLayout
    {"Maintenance_group",
     {"WipeCleaning_time", "LightCleaning_time", "SimpleCleaning_time", "NormalCleaning_time",
      "BetweenCleaning_time", "MediumCleaning_time", "PowerfulCleaning_time",
      "EnhancedMaintenance_time", "ManualCleaning_time", "ElapsedSinceManualCleaning_hour",
      "PrintSinceLastManualCleaning_hour"}},
    {"Wiper_group",
     {"PrintHeadWiping_time", "PrintHeadFeltWiping_time", "Wiping_time", "FeltWiping_time",
      "ReplaceWipe_time", "ReplaceFeltWipe_time"}},
    {"Print_group",
     {"Printing_time", "TotalPrinting_time", "PrintingPage_page", "TotalPrinting_page",
      "PrintingArea_m2", "TotalPrintingArea_m2"}},
    {"Ink_group",
     {"FillInk_time", "HeadWash_time", "PumpUp_time", "InkCirculation_time", "InkEmpty%_time",
      "InkConsumptionByPrint%_cc", "TotalInkConSumptionByPrint%_cc", "InkConsumptionByMainte%_cc",
      "TotalInkConSumptionByMainte%_cc"}},
    {"Error_group",
     {"UnknownPrintHeadError_time", "PrintHeadDryupError_time", "ServiceCallCount_time",
      "ServiceCallHistory%8", "LowTemperatureError_time", "HighTemperatureError_time"}},
    {"System_group",
     {"SubPowerOn_time", "SubPowerOn_hour", "Sleep_hour", "LowestTemperature_c",
      "HighestTemperature_c", "InkModeChange_time", "SetNvRam_time", "SetHeadRank_time",
      "SheetCut_time", "UncappedStartup_time", "AutoCapping_time", "PinchRollersDown_time",
      "MediaSetup_time"}},
    {"Heater_group", {"Heater_hour"}},
    {"Cutting_group",
     {"Cutting_hour", "TotalCutting_hour", "Cutting_page", "TotalCutting_page", "ClearCutTime_time",
      "ClearCutPage_time"}},
    {"Cartridge_group",
     {"CartridgeSerial%", "CartridgeInkType%", "CartridgeCapacity%_cc", "CartridgeLotNumber%",
      "CartridgeConsumption%_cc", "CartridgeUsingTime%", "CartridgeInsert%_time",
      "CartridgeFlag%"}},
};

// Expands the patterns of kXmlGroups into complete element names. Each of these names is both the
// tag and the key for the field lookup.
std::vector<report::XmlGroupLayout> BuildXmlLayout() {
    std::vector<report::XmlGroupLayout> groups;
    for (const XmlGroup& group : kXmlGroups) {
        // The reference is good only for this pass of the loop, because the next emplace_back may
        // move the groups.
        report::XmlGroupLayout& g = groups.emplace_back();
        g.name = group.name;
        // The head counters are listed head by head, three names for each of the eight. A "%"
        // pattern could not do this, as it lists all numbers of one name before the next name.
        if (g.name == "Head_group") {
            for (int head = 1; head <= 8; ++head) {
                const std::string n = std::to_string(head);
                g.elements.push_back("ShotCount" + n + "_KshotPerNozzle");
                g.elements.push_back("ShotCount" + n + "Total_KshotPerNozzle");
                g.elements.push_back("ShotCount" + n + "Clear_time");
            }
        }
        for (const char* element : group.elements) {
            std::string name = element;
            const auto pos = name.find('%');
            if (pos == std::string::npos) {
                g.elements.push_back(name);
                continue;
            }
            int count = 5;
            // Traced for "ServiceCallHistory%8": count becomes 8 and the digit is erased, leaving
            // "ServiceCallHistory%", which gives ServiceCallHistory1 to ServiceCallHistory8. If
            // the digit stayed, the first name would end in "18".
            if (pos + 1 < name.size() && name[pos + 1] == '8') {
                count = 8;
                name.erase(pos + 1, 1);
            }
            // The numbers run within one pattern, so the cartridge group holds the five serials,
            // then the five ink types and so on. The text form goes slot by slot instead.
            for (int n = 1; n <= count; ++n) g.elements.push_back(Numbered(name.c_str(), n));
        }
    }
    return groups;
}

// The value is passed raw and made well-formed here, so callers must not escape it first or "&"
// would be escaped twice. The name is written as it is. An empty value still gives its element.
void AppendElement(QByteArray& out, std::string_view name, const QByteArray& value) {
    out += '<';
    out.append(name.data(), name.size());
    out += '>';
    out += report::XmlValue(value);
    out += "</";
    out.append(name.data(), name.size());
    out += '>';
}

// The fields of a decoded report; the PC's time of the Get as Current_date.
report::FieldLookup FieldsOf(const SystemReport& r, const QDateTime& now) {
    // Holds references only: the report and the time must outlive the lookup. Both callers use it
    // up within a single expression.
    return [&r, &now](std::string_view name) {
        // The PC's time is not in the printer's blocks, so this name is answered before
        // SystemReport::Field is asked.
        return name == "Current_date" ? report::ReportTimeStamp(now) : r.Field(name);
    };
}

}  // namespace

namespace report {

// Built on the first call and shared afterwards. The layout has names and literals but no values,
// so it does not depend on a report, and the returned reference stays valid until the program
// ends.
const std::vector<TextLine>& SystemReportTextLayout() {
    static const std::vector<TextLine> lines = [] {
        TextLayoutBuilder b;
        b.Build();
        // A member of a local object is not moved on return by itself; without std::move the lines
        // would be copied.
        return std::move(b.lines);
    }();
    return lines;
}

const std::vector<XmlGroupLayout>& SystemReportXmlLayout() {
    static const std::vector<XmlGroupLayout> groups = BuildXmlLayout();
    return groups;
}

// Fills the layout with whatever the lookup returns. Values go in unchanged, with no escaping, so
// a line break inside a value would appear in the text.
QByteArray WriteSystemReportText(const FieldLookup& field) {
    QByteArray out;
    // Only a starting size to save reallocations; a longer report still fits.
    out.reserve(8192);
    bool first = true;
    for (const TextLine& line : SystemReportTextLayout()) {
        // Breaks are written between lines and not after the last, which restores exactly the
        // breaks that Literal split on.
        if (!first) out += "\r\n";
        first = false;
        for (const TextPiece& piece : line)
            out += piece.field.empty() ? piece.literal : field(piece.field);
    }
    return out;
}

// Gives a fragment without declaration or root element; ReportXmlDocument adds those. Each group
// takes one line, with its elements side by side and no space between them.
QByteArray WriteSystemReportXml(const FieldLookup& field) {
    QByteArray out;
    out.reserve(12288);
    // Version and Current_date stand outside the groups, ahead of the first one, and so are not
    // part of the XML layout.
    AppendElement(out, "Version", kReportVersion);
    AppendElement(out, "Current_date", field("Current_date"));
    for (const XmlGroupLayout& group : SystemReportXmlLayout()) {
        out += "\r\n<";
        out += group.name;
        out += '>';
        for (const std::string& element : group.elements)
            AppendElement(out, element, field(element));
        out += "</";
        out += group.name;
        out += '>';
    }
    out += "\r\n";
    return out;
}

}  // namespace report

QByteArray SystemReport::SystemReportText(const QDateTime& now) const {
    // Without this check the labels would still be written, each with an empty value. The
    // delivered counts are not looked at: blocks that were never filled are decoded as zeros, so
    // callers have to check that the fetch succeeded.
    if (!HasBuffers()) return {};
    return report::WriteSystemReportText(FieldsOf(*this, now));
}

QByteArray SystemReport::SystemReportXml(const QDateTime& now) const {
    if (!HasBuffers()) return {};
    return report::WriteSystemReportXml(FieldsOf(*this, now));
}

QByteArray ReportXmlDocument(const QByteArray& reportFragment, const QByteArray& eventFragment) {
    // Both fragments are inserted as they are, so they must already be escaped Shift_JIS to match
    // the declaration. The report fragment ends in CR LF itself, so the one added here leaves a
    // blank line before the events.
    return "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?><System_report>" + reportFragment +
           "\r\n" + eventFragment + "</System_report>";
}

}  // namespace mendora
