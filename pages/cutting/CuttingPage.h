#pragma once
// The cutting adjustment page's work, without widgets: the two cutter pressures (Low and
// High) read and stored, the tool pressure measurement (tool raised, carriage moved, tool
// lowered with the chosen pressure) and its return, the 300 gf tool-down test with manual
// tool up and down, the crop-cut and print-cut test prints, and the crop-cut and print-cut
// corrections read and stored (feed and scan, shown in mm, sent in 1/1000 mm).
//
// The view copies its controls into controls() before a handler and shows them again when
// told (Changed). Every sequence stops at its first failing step with "Failed": a refused
// call, and a motion wait that ends without the motion being over (the polls ran out, the
// printer answered -1, the read failed). What it had taken from the printer's rest is then
// handed back (tool up, carriage home, servos to mode 1, motion mode off); the end handlers'
// last steps are that same hand-back, run however their first steps went. While a sequence
// runs it reports its step and poll to the session.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "pages/frame/Page.h"
#include "printer/Controller.h"
#include "res/MessageIds.h"

namespace mendora {

class Session;
class Spooler;

/// The pressure choice as the drop-down list's text reads.
enum class ToolChoice { None, Low, High };
ToolChoice ToolChoiceOf(const QString& text);

/// What the page's controls hold, as texts where the engineer types.
struct CuttingControls {
    QString choice;                      ///< list 1084's text: "Low", "High" or anything else
    int currentPressure = 0;             ///< 1121, gf, read-only
    QString newPressure;                 ///< 1110, gf, 0 to 400
    QString cropScan, cropFeed;          ///< 1095, 1096, read-only, mm
    QString newCropScan, newCropFeed;    ///< 1087, 1088, mm
    QString printScan, printFeed;        ///< 1097, 1098, read-only, mm
    QString newPrintScan, newPrintFeed;  ///< 1089, 1090, mm
};

/// A correction text in mm as 1/1000 mm, truncated toward zero beyond the third decimal
/// ("0.25" 250, "-0.1" -100, "1.0059" 1005). Exact: the decimal digits are read, never
/// multiplied in binary floating point. Nothing for a text that is not a plain decimal
/// number or lies beyond the 32-bit range.
std::optional<int> ThousandthsOf(const QString& mmText);
/// 1/1000 mm as the page shows it: mm with "%1.2f" (1234 "1.23", -50 "-0.05").
QString MmText(int thousandths);

class CuttingPage final : public Page {
public:
    /// Where the test prints go; null or empty: the spooler the program picks.
    using SpoolerSource = std::function<std::unique_ptr<Spooler>()>;

    // Carriage positions (feed, scan) and speed of the sequences, and their motion waits.
    static constexpr FeedScan kHome{0, 0};
    static constexpr FeedScan kCutterOut{0, 15000};
    static constexpr FeedScan kHighPressureOut{0, 120000};
    static constexpr int kMoveSpeed = 50;
    static constexpr int kToolDownPressure = 300;  ///< gf, the tool-down test
    static constexpr int kMinPressure = 0, kMaxPressure = 400;

    explicit CuttingPage(Session& session, SpoolerSource spooler = {});

    CuttingControls& controls() { return controls_; }
    const CuttingControls& controls() const { return controls_; }
    /// Set by a successful 300 gf test start, cleared by its end and when the page is set up
    /// again (false at start).
    bool ToolDownTestRunning() const { return toolDownTest_; }
    /// The page's view is made again (a reconnection): the 300 gf test flag is cleared.
    void Destroyed() override;

    // Tool Pressure Adjust.
    bool StartToolPressureTest();
    bool EndToolPressureTest();
    bool GetToolPressure();
    bool SetToolPressure();
    // 300gf Test.
    bool StartToolDownTest();
    bool EndToolDownTest();
    bool ToolUp();
    bool ToolDown();
    // Crop-Cut Adjust and Print-Cut Adjust.
    bool PrintCropCutTest();
    bool PrintPrintCutTest();
    bool GetCropCut();
    bool SetCropCut();
    bool GetPrintCut();
    bool SetPrintCut();

    /// What a correction set sends for a text: the value last read or stored when the text is
    /// still the one shown for it (so a value finer than the two decimals shown is kept), else
    /// the text's value.
    struct KnownValue {
        QString text;
        int value = 0;
    };
    /// Crop-cut or print-cut: its operations, messages and controls.
    struct CutKind;

private:
    bool GetCorrection(const CutKind& kind);
    bool SetCorrection(const CutKind& kind);
    bool PrintTest(MsgId startMessage, const QString& document, int pattern);

    Session& session_;
    SpoolerSource spooler_;
    CuttingControls controls_;
    bool toolDownTest_ = false;
    std::optional<KnownValue> known_[2][2];  ///< [crop, print][feed, scan]
};

}  // namespace mendora
