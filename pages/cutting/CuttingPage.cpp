// The cutting adjustment page's handlers. Each runs through the guarded runner; the
// sequences call the controller step by step and stop at the first step that fails.
#include "pages/cutting/CuttingPage.h"

#include <QRegularExpression>
#include <climits>

#include "base/Dialogs.h"
#include "log/OperationLog.h"
#include "pages/frame/PageRunner.h"
#include "pages/frame/Sequence.h"
#include "pages/frame/Wait.h"
#include "printer/PrintTestPattern.h"
#include "printer/SpoolerQueues.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

namespace {

// The tool moves with the carriage locked and the media off the platen: connection, a
// reachable printer (a status of -1 has every bit set and would pass the power check
// alone), secondary power on without media.
const Guard kToolGuard = Guard::Online(Readiness::PowerOnNoMedia);
// Reading and storing settings: connection and a reachable printer.
const Guard kSettingGuard = Guard::Online();
// Test prints need media.
const Guard kPrintGuard = Guard::Online(Readiness::MediaSetUp);

QString Gf(int pressure) {
    return QStringLiteral("%1gf").arg(pressure);
}

bool LockServos(Sequence& s) {
    return s.Do("Locking the feed servo", [](Controller& c) {
        return c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_LOCKED);
    }) && s.Do("Locking the scan servo", [](Controller& c) {
        return c.SetServoMode(VX41_AXIS_SCAN, VX41_SERVO_LOCKED);
    });
}

bool Move(Sequence& s, const char* step, FeedScan to) {
    return s.Do(step, [to](Controller& c) { return c.MoveCarriage(to, CuttingPage::kMoveSpeed); });
}

// The motion mode's result is not relied on.
void MotionMode(Sequence& s, int mode) {
    s.Call(mode ? "Starting carriage moves" : "Ending carriage moves",
           [mode](Controller& c) { c.SetMotionMode(mode); });
}

bool RaiseTool(Sequence& s) {
    return s.Do("Raising the tool", [](Controller& c) { return c.ToolUp(); });
}

// What a cutter sequence has taken from the printer's rest, so that its hand-back gives back
// exactly that.
struct CutterTaken {
    bool toolMaybeDown = false;  ///< lowered, or a raise not seen to its end
    bool carriageOut = false;
    bool atHighPressure = false;  ///< out at the high pressure place, far from home
    bool servosLocked = false;
    bool motionMode = false;
    /// An end handler takes over whatever its start left: everything.
    static CutterTaken All(bool high) { return {true, true, high, true, true}; }
};

// The cutter's hand-back, in the order it runs: the tool up (the carriage never moves with the
// tool down), the carriage home (once a move under way has ended), both servos back to mode 1
// (axis 2, the feed axis, first; both calls are made whatever the first answers), the motion
// mode off. An end handler's
// last steps are this hand-back; a start handler runs it when it stops early.
bool CutterHandBack(Sequence& s, const CutterTaken& t) {
    bool toolUp = true;
    if (t.toolMaybeDown) toolUp = RaiseTool(s) && s.Wait("Raising the tool", 30);
    bool ok = toolUp;
    if (t.carriageOut) {
        // A sequence that stopped early may have left a move under way: the carriage takes
        // no new one before it ends.
        if (toolUp && s.Stopped()) s.Wait("Waiting for the carriage to stop", 300);
        // From the high pressure place the way home leads through the cutter's place.
        if (toolUp && t.atHighPressure)
            ok = Move(s, "Moving the carriage out", CuttingPage::kCutterOut) &&
                 s.Wait("Moving the carriage out", 100);
        ok = toolUp && Move(s, "Moving the carriage home", CuttingPage::kHome) &&
             s.Wait("Moving the carriage home", 30) && ok;
    }
    if (t.servosLocked) {
        const bool feed = s.Do("Releasing the feed servo", [](Controller& c) {
            return c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_NORMAL);
        });
        const bool scan = s.Do("Releasing the scan servo", [](Controller& c) {
            return c.SetServoMode(VX41_AXIS_SCAN, VX41_SERVO_NORMAL);
        });
        ok = ok && feed && scan;
    }
    if (t.motionMode) MotionMode(s, 0);
    return ok;
}

}  // namespace

ToolChoice ToolChoiceOf(const QString& text) {
    if (text == QLatin1String("Low")) return ToolChoice::Low;
    if (text == QLatin1String("High")) return ToolChoice::High;
    return ToolChoice::None;
}

std::optional<int> ThousandthsOf(const QString& mmText) {
    static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = number.match(mmText.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
    while (whole.size() > 1 && whole.front() == QLatin1Char('0')) whole.remove(0, 1);
    if (whole.size() > 7) return std::nullopt;  // beyond 2,147,483 mm either way
    qint64 value = whole.isEmpty() ? 0 : whole.toLongLong();
    value = value * 1000 + (fraction + QStringLiteral("000")).left(3).toLongLong();
    if (m.captured(1) == QLatin1String("-")) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return int(value);
}

QString MmText(int thousandths) {
    return QString::asprintf("%1.2f", thousandths / 1000.0);
}

CuttingPage::CuttingPage(Session& session, SpoolerSource spooler)
    : session_(session), spooler_(std::move(spooler)) {}

// ---- Tool Pressure Adjust

bool CuttingPage::StartToolPressureTest() {
    const ToolChoice choice = ToolChoiceOf(controls_.choice);
    if (choice == ToolChoice::None) {
        session_.log().LogMessage(OperationLog::Both, MsgId::RequiredItemNotSelected);
        return false;
    }
    const bool high = choice == ToolChoice::High;
    const Operation op{Label("Tool pressure test"), std::nullopt, {}, kToolGuard};
    return RunOperation(session_, op, [&](Controller& c) {
        int low = 0, highPressure = 0;
        if (c.GetToolPressure(low, highPressure)) {  // a failed read leaves the values shown
            controls_.currentPressure = high ? highPressure : low;
            controls_.newPressure = QString::number(controls_.currentPressure);
        }
        Changed();
        Sequence s(session_, c, op.name);
        CutterTaken taken;
        s.SetHandBack(Sequence::HandBackWhen::OnFailure,
                      [&taken](Sequence& s) { return CutterHandBack(s, taken); });
        if (!RaiseTool(s) || !s.Wait("Raising the tool", 30)) return s.End(Ending::Failed);
        taken.servosLocked = true;
        if (!LockServos(s)) return s.End(Ending::Failed);
        taken.motionMode = true;
        MotionMode(s, 1);
        if (!Move(s, "Moving the carriage out", kCutterOut)) return s.End(Ending::Failed);
        taken.carriageOut = true;
        if (!s.Wait("Moving the carriage out", 300)) return s.End(Ending::Failed);
        if (high) {
            if (!Move(s, "Moving the carriage to the high pressure place", kHighPressureOut))
                return s.End(Ending::Failed);
            taken.atHighPressure = true;
            if (!s.Wait("Moving the carriage to the high pressure place", 100))
                return s.End(Ending::Failed);
        }
        taken.toolMaybeDown = true;
        const bool lowered = s.Do("Lowering the tool", [high](Controller& c) {
            return high ? c.StartToolPressureTestHigh() : c.StartToolPressureTestLow();
        });
        if (!lowered) return s.End(Ending::Failed);
        session_.log().LogMessage(OperationLog::Both, MsgId::SettingToolPressure,
                                  Label("tool pressure", high ? "High" : "Low"));
        return s.End(Ending::Logged);
    });
}

bool CuttingPage::EndToolPressureTest() {
    const Operation op{Label("Tool pressure test end"), std::nullopt, {}, kToolGuard};
    return RunOperation(session_, op, [&](Controller& c) {
        const bool high = ToolChoiceOf(controls_.choice) == ToolChoice::High;  // not validated
        Sequence s(session_, c, op.name);
        CutterTaken taken = CutterTaken::All(high);
        s.SetHandBack(Sequence::HandBackWhen::Always,
                      [&taken](Sequence& s) { return CutterHandBack(s, taken); });
        if (!RaiseTool(s) || !s.Wait("Raising the tool", 30)) return s.End(Ending::Failed);
        taken.toolMaybeDown = false;
        // The way home from the high pressure place: the hand-back's first move, made here
        // so that a refused one stops the sequence.
        if (high) {
            if (!Move(s, "Moving the carriage out", kCutterOut)) return s.End(Ending::Failed);
            taken.atHighPressure = false;
            if (!s.Wait("Moving the carriage out", 100)) return s.End(Ending::Failed);
        }
        return s.End(Ending::Succeeded);  // the hand-back brings the carriage home
    });
}

bool CuttingPage::GetToolPressure() {
    const ToolChoice choice = ToolChoiceOf(controls_.choice);
    if (choice == ToolChoice::None) {
        session_.log().LogMessage(OperationLog::Both, MsgId::RequiredItemNotSelected);
        return false;
    }
    const Operation op{
        Label("Getting the tool pressure"), MsgId::GettingToolPressure, {}, kSettingGuard};
    return RunOperation(session_, op, [&](Controller& c) {
        int low = 0, high = 0;
        if (!c.GetToolPressure(low, high)) return Ending::Failed;
        controls_.currentPressure = choice == ToolChoice::High ? high : low;
        controls_.newPressure = QString::number(controls_.currentPressure);
        Changed();
        return Ending::Succeeded;
    });
}

bool CuttingPage::SetToolPressure() {
    const ToolChoice choice = ToolChoiceOf(controls_.choice);
    if (choice == ToolChoice::None) {
        session_.log().LogMessage(OperationLog::Both, MsgId::RequiredItemNotSelected);
        return false;
    }
    const bool highChosen = choice == ToolChoice::High;
    bool stored = false;
    const Operation op{Label("Setting the tool pressure"), std::nullopt, {}, kSettingGuard};
    RunOperation(session_, op, [&](Controller& c) {
        int low = 0, high = 0;
        if (!c.GetToolPressure(low, high)) return Ending::Failed;
        // The new pressure as the edit holds it: a whole number within 0..400, else the
        // engineer is told the range and nothing is sent.
        bool isNumber = false;
        const int pressure = controls_.newPressure.trimmed().toInt(&isNumber);
        if (!isNumber || pressure < kMinPressure || pressure > kMaxPressure) {
            session_.dialogs().MessageBox(Label("Please enter an integer between 0 and 400."),
                                          MessageKind::Warning);
            return Ending::Logged;
        }
        session_.log().LogMessage(OperationLog::Both, MsgId::SettingToolPressure, controls_.choice);
        const int old = highChosen ? high : low;
        if (!c.SetToolPressure(highChosen ? low : pressure, highChosen ? pressure : high)) {
            Changed();
            return Ending::Failed;
        }
        stored = true;
        controls_.currentPressure = pressure;
        session_.log().LogMessage(OperationLog::Both, MsgId::ValueChanged, Gf(old), Gf(pressure));
        Changed();
        return Ending::Logged;
    });
    return stored;
}

// ---- 300gf Test

bool CuttingPage::StartToolDownTest() {
    Operation op{Label("300gf test"), std::nullopt, {}, kToolGuard};
    op.refusalFails = true;  // unlike the other handlers, a refused check also ends "Failed"
    return RunOperation(session_, op, [&](Controller& c) {
        Sequence s(session_, c, op.name);
        CutterTaken taken;
        s.SetHandBack(Sequence::HandBackWhen::OnFailure,
                      [&taken](Sequence& s) { return CutterHandBack(s, taken); });
        taken.servosLocked = true;
        if (!LockServos(s)) return s.End(Ending::Failed);
        taken.motionMode = true;
        MotionMode(s, 1);
        if (!Move(s, "Moving the carriage out", kCutterOut)) return s.End(Ending::Failed);
        taken.carriageOut = true;
        if (!s.Wait("Moving the carriage out", 30)) return s.End(Ending::Failed);
        taken.toolMaybeDown = true;
        if (!s.Do("Lowering the tool", [](Controller& c) { return c.ToolDown(kToolDownPressure); }))
            return s.End(Ending::Failed);
        session_.log().LogMessage(OperationLog::Both, MsgId::StartingToolDown,
                                  Gf(kToolDownPressure));
        toolDownTest_ = true;
        return s.End(Ending::Logged);
    });
}

bool CuttingPage::EndToolDownTest() {
    const Operation op{Label("300gf test end"), std::nullopt, {}, kToolGuard};
    return RunOperation(session_, op, [&](Controller& c) {
        toolDownTest_ = false;
        Sequence s(session_, c, op.name);
        CutterTaken taken = CutterTaken::All(false);
        s.SetHandBack(Sequence::HandBackWhen::Always,
                      [&taken](Sequence& s) { return CutterHandBack(s, taken); });
        if (!RaiseTool(s)) return s.End(Ending::Failed);
        session_.log().LogMessage(OperationLog::Both, MsgId::StartingToolUp);
        if (!s.Wait("Raising the tool", 30)) return s.End(Ending::Failed);
        taken.toolMaybeDown = false;
        return s.End(Ending::Succeeded);  // the hand-back brings the carriage home
    });
}

void CuttingPage::Destroyed() {
    // The page is set up again with its next view: a 300 gf test of an earlier connection
    // no longer runs, so Tool Up and Tool Down act only after a new start.
    toolDownTest_ = false;
}

bool CuttingPage::ToolUp() {
    const Operation op{Label("Tool up"), std::nullopt, {}, kToolGuard};
    return RunOperation(session_, op, [&](Controller& c) {
        if (!toolDownTest_) return Ending::Logged;  // only during the 300 gf test
        Sequence s(session_, c, op.name);
        if (!RaiseTool(s)) return Ending::Failed;
        session_.log().LogMessage(OperationLog::Both, MsgId::StartingToolUp);
        return Ending::Logged;
    });
}

bool CuttingPage::ToolDown() {
    const Operation op{Label("Tool down"), std::nullopt, {}, kToolGuard};
    return RunOperation(session_, op, [&](Controller& c) {
        if (!toolDownTest_) return Ending::Logged;  // only during the 300 gf test
        Sequence s(session_, c, op.name);
        if (!s.Do("Lowering the tool", [](Controller& c) { return c.ToolDown(kToolDownPressure); }))
            return Ending::Failed;
        session_.log().LogMessage(OperationLog::Both, MsgId::StartingToolDown,
                                  Gf(kToolDownPressure));
        return Ending::Logged;
    });
}

// ---- Test prints

bool CuttingPage::PrintTest(MsgId startMessage, const QString& document, int pattern) {
    const Operation op{Label("Test print"), startMessage, {}, kPrintGuard};
    return RunOperation(session_, op, [&](Controller&) {
        std::unique_ptr<Spooler> spooler = spooler_ ? spooler_() : nullptr;
        if (!spooler) spooler = PickSpoolerFor(session_);
        SpoolerError error;
        if (PrintTestPattern(*spooler, session_.dialogs(), document, pattern, 1, &error))
            return Ending::Succeeded;
        session_.log().LogText(OperationLog::FileOnly,
                               QStringLiteral("%1: %2").arg(document, error.LogText()));
        session_.NoteCause(error.LogText());
        return Ending::Failed;
    });
}

bool CuttingPage::PrintCropCutTest() {
    return PrintTest(MsgId::PrintingCropCutPattern, QStringLiteral("Crop&Cut Test"), 11);
}

bool CuttingPage::PrintPrintCutTest() {
    return PrintTest(MsgId::PrintingPrintCutPattern, QStringLiteral("Print&Cut Test"), 7);
}

// ---- Crop-Cut Adjust and Print-Cut Adjust

struct CuttingPage::CutKind {
    int index;  ///< 0 crop-cut, 1 print-cut
    const char* getName;
    const char* setName;
    MsgId getMessage, setMessage;
    bool (Controller::*get)(FeedScan&);
    bool (Controller::*set)(const FeedScan&);
    QString CuttingControls::*scan, CuttingControls::*feed;
    QString CuttingControls::*newScan, CuttingControls::*newFeed;
    bool checkBeforeStart;  ///< the crop-cut set checks its texts before its start message
};

namespace {
const CuttingPage::KnownValue* Known(const std::optional<CuttingPage::KnownValue>& k) {
    return k ? &*k : nullptr;
}
}  // namespace

static const CuttingPage::CutKind& CropCut();
static const CuttingPage::CutKind& PrintCut();

bool CuttingPage::GetCorrection(const CutKind& kind) {
    const Operation op{Label(kind.getName), kind.getMessage, {}, kSettingGuard};
    return RunOperation(session_, op, [&](Controller& c) {
        FeedScan pair;
        const bool ok = (c.*kind.get)(pair);
        if (ok) {
            controls_.*kind.feed = controls_.*kind.newFeed = MmText(pair.feed);
            controls_.*kind.scan = controls_.*kind.newScan = MmText(pair.scan);
            known_[kind.index][0] = KnownValue{controls_.*kind.feed, pair.feed};
            known_[kind.index][1] = KnownValue{controls_.*kind.scan, pair.scan};
        }
        Changed();
        return ok ? Ending::Succeeded : Ending::Failed;
    });
}

bool CuttingPage::SetCorrection(const CutKind& kind) {
    auto textsEmpty = [&] {
        return (controls_.*kind.newScan).trimmed().isEmpty() ||
               (controls_.*kind.newFeed).trimmed().isEmpty();
    };
    if (kind.checkBeforeStart && textsEmpty()) {
        session_.log().LogMessage(OperationLog::Both, MsgId::RequiredItemNotSelected);
        return false;
    }
    bool stored = false;
    const Operation op{Label(kind.setName), kind.setMessage, {}, kSettingGuard};
    RunOperation(session_, op, [&](Controller& c) {
        if (!kind.checkBeforeStart && textsEmpty()) {
            session_.log().LogMessage(OperationLog::Both, MsgId::RequiredItemNotSelected);
            return Ending::Logged;
        }
        const QString feedText = controls_.*kind.newFeed, scanText = controls_.*kind.newScan;
        auto valueOf = [](const QString& text, const KnownValue* known) -> std::optional<int> {
            if (known && known->text == text) return known->value;
            return ThousandthsOf(text);
        };
        const std::optional<int> feed = valueOf(feedText, Known(known_[kind.index][0]));
        const std::optional<int> scan = valueOf(scanText, Known(known_[kind.index][1]));
        if (!feed || !scan) {
            session_.dialogs().MessageBox(Label("Please enter a number."), MessageKind::Warning);
            return Ending::Logged;
        }
        if (!(c.*kind.set)(FeedScan{*feed, *scan})) return Ending::Failed;
        stored = true;
        controls_.*kind.feed = feedText;
        controls_.*kind.scan = scanText;
        known_[kind.index][0] = KnownValue{feedText, *feed};
        known_[kind.index][1] = KnownValue{scanText, *scan};
        Changed();
        return Ending::Succeeded;
    });
    return stored;
}

static const CuttingPage::CutKind& CropCut() {
    static const CuttingPage::CutKind kind{0,
                                           "Getting the crop-cut correction",
                                           "Setting the crop-cut correction",
                                           MsgId::GettingCropCutAdjust,
                                           MsgId::SettingCropCutAdjust,
                                           &Controller::GetCropCutAdjust,
                                           &Controller::SetCropCutAdjust,
                                           &CuttingControls::cropScan,
                                           &CuttingControls::cropFeed,
                                           &CuttingControls::newCropScan,
                                           &CuttingControls::newCropFeed,
                                           true};
    return kind;
}

static const CuttingPage::CutKind& PrintCut() {
    static const CuttingPage::CutKind kind{1,
                                           "Getting the print-cut correction",
                                           "Setting the print-cut correction",
                                           MsgId::GettingPrintCutAdjust,
                                           MsgId::SettingPrintCutAdjust,
                                           &Controller::GetPrintCutAdjust,
                                           &Controller::SetPrintCutAdjust,
                                           &CuttingControls::printScan,
                                           &CuttingControls::printFeed,
                                           &CuttingControls::newPrintScan,
                                           &CuttingControls::newPrintFeed,
                                           false};
    return kind;
}

bool CuttingPage::GetCropCut() {
    return GetCorrection(CropCut());
}
bool CuttingPage::SetCropCut() {
    return SetCorrection(CropCut());
}
bool CuttingPage::GetPrintCut() {
    return GetCorrection(PrintCut());
}
bool CuttingPage::SetPrintCut() {
    return SetCorrection(PrintCut());
}

}  // namespace mendora
