// The cutting page's motion sequences against the fake controller: the calls of each main
// path in order, a failure at each step (a refused call, or a motion wait that meets a status
// of -1) with the hand-back that follows it, as a table, the waits that run out or end on their
// last poll, the guards, and the 300 gf test's flag that Tool Up and Tool Down depend on.

#include "CuttingFixture.h"

#include <algorithm>

namespace mendora {
namespace {

using test::kMediaSetUp;
using test::kPowerOnNoMedia;
using test::kToolMoving;

using Handler = bool (CuttingPage::*)();

/// What a failing step does to the rest of its sequence.
enum class OnFail {
    Stop,      ///< the sequence ends with "Failed" after the hand-back of what it had taken
    Ignored,   ///< its result is not relied on: the sequence goes on as if it had worked
    GoOn,      ///< a hand-back step: the rest of the hand-back still runs, then "Failed"
    SkipWait,  ///< the hand-back's move home: its wait is left out, the rest still runs
};

/// What a sequence has taken from the printer's rest when a step fails.
enum Taken : unsigned {
    kNothing = 0,
    kServos = 1,
    kMotion = 2,
    kCarriage = 4,
    kTool = 8,
    kAll = kServos | kMotion | kCarriage | kTool,
    kHigh = 16,  ///< the carriage is out at the high pressure place
};

/// The cutter's hand-back after a sequence stopped early, for what it had taken, in its
/// order: tool up, carriage home once a move under way has ended, both servos back (axis 2
/// first), motion mode off.
QStringList HandBackCalls(unsigned taken) {
    QStringList calls;
    if (taken & kTool)
        calls << "ToolUp"
              << "GetStatus";
    if (taken & kCarriage) calls << "GetStatus";
    if (taken & kHigh)
        calls << "MoveCarriage(0,15000,50)"
              << "GetStatus";
    if (taken & kCarriage)
        calls << "MoveCarriage(0,0,50)"
              << "GetStatus";
    if (taken & kServos)
        calls << "SetServoMode(2,1)"
              << "SetServoMode(1,1)";
    if (taken & kMotion) calls << "SetMotionMode(0)";
    return calls;
}

struct Step {
    const char* call;
    OnFail onFail = OnFail::Stop;
    unsigned taken = kNothing;          ///< handed back when this step stops the sequence
    const char* loggedAfter = nullptr;  ///< a line the step logs once it worked
};

struct SequenceCase {
    const char* name;
    const char* choice;
    Handler handler;
    std::vector<Step> steps;  ///< after the guard's two status looks
    const char* last;         ///< the line that ends the main path
};

const std::vector<SequenceCase>& Sequences() {
    constexpr unsigned kLocked = kServos | kMotion, kOut = kServos | kMotion | kCarriage;
    static const std::vector<SequenceCase> cases = {
        {"pressure test start, Low",
         "Low",
         &CuttingPage::StartToolPressureTest,
         {{"GetToolPressure", OnFail::Ignored},
          {"ToolUp"},
          {"GetStatus"},
          {"SetServoMode(2,3)", OnFail::Stop, kServos},
          {"SetServoMode(1,3)", OnFail::Stop, kServos},
          {"SetMotionMode(1)", OnFail::Ignored},
          {"MoveCarriage(0,15000,50)", OnFail::Stop, kLocked},
          {"GetStatus", OnFail::Stop, kOut},
          {"StartToolPressureTestLow", OnFail::Stop, kAll}},
         "Setting Low tool pressure"},
        {"pressure test start, High",
         "High",
         &CuttingPage::StartToolPressureTest,
         {{"GetToolPressure", OnFail::Ignored},
          {"ToolUp"},
          {"GetStatus"},
          {"SetServoMode(2,3)", OnFail::Stop, kServos},
          {"SetServoMode(1,3)", OnFail::Stop, kServos},
          {"SetMotionMode(1)", OnFail::Ignored},
          {"MoveCarriage(0,15000,50)", OnFail::Stop, kLocked},
          {"GetStatus", OnFail::Stop, kOut},
          {"MoveCarriage(0,120000,50)", OnFail::Stop, kOut},
          {"GetStatus", OnFail::Stop, kOut | kHigh},
          {"StartToolPressureTestHigh", OnFail::Stop, kAll | kHigh}},
         "Setting High tool pressure"},
        {"pressure test end, Low",
         "Low",
         &CuttingPage::EndToolPressureTest,
         {{"ToolUp", OnFail::Stop, kAll},
          {"GetStatus", OnFail::Stop, kAll},
          {"MoveCarriage(0,0,50)", OnFail::SkipWait},
          {"GetStatus", OnFail::GoOn},
          {"SetServoMode(2,1)", OnFail::GoOn},
          {"SetServoMode(1,1)", OnFail::GoOn},
          {"SetMotionMode(0)", OnFail::Ignored}},
         "Succeeded"},
        {"pressure test end, no choice goes as Low",
         "",
         &CuttingPage::EndToolPressureTest,
         {{"ToolUp", OnFail::Stop, kAll},
          {"GetStatus", OnFail::Stop, kAll},
          {"MoveCarriage(0,0,50)", OnFail::SkipWait},
          {"GetStatus", OnFail::GoOn},
          {"SetServoMode(2,1)", OnFail::GoOn},
          {"SetServoMode(1,1)", OnFail::GoOn},
          {"SetMotionMode(0)", OnFail::Ignored}},
         "Succeeded"},
        {"pressure test end, High",
         "High",
         &CuttingPage::EndToolPressureTest,
         {{"ToolUp", OnFail::Stop, kAll | kHigh},
          {"GetStatus", OnFail::Stop, kAll | kHigh},
          {"MoveCarriage(0,15000,50)", OnFail::Stop, kOut | kHigh},
          {"GetStatus", OnFail::Stop, kOut},
          {"MoveCarriage(0,0,50)", OnFail::SkipWait},
          {"GetStatus", OnFail::GoOn},
          {"SetServoMode(2,1)", OnFail::GoOn},
          {"SetServoMode(1,1)", OnFail::GoOn},
          {"SetMotionMode(0)", OnFail::Ignored}},
         "Succeeded"},
        {"300gf test start",
         "",
         &CuttingPage::StartToolDownTest,
         {{"SetServoMode(2,3)", OnFail::Stop, kServos},
          {"SetServoMode(1,3)", OnFail::Stop, kServos},
          {"SetMotionMode(1)", OnFail::Ignored},
          {"MoveCarriage(0,15000,50)", OnFail::Stop, kLocked},
          {"GetStatus", OnFail::Stop, kOut},
          {"ToolDown(300)", OnFail::Stop, kAll}},
         "Starting Tool down with 300gf pressure"},
        {"300gf test end",
         "",
         &CuttingPage::EndToolDownTest,
         {{"ToolUp", OnFail::Stop, kAll, "Starting Tool up"},
          {"GetStatus", OnFail::Stop, kAll},
          {"MoveCarriage(0,0,50)", OnFail::SkipWait},
          {"GetStatus", OnFail::GoOn},
          {"SetServoMode(2,1)", OnFail::GoOn},
          {"SetServoMode(1,1)", OnFail::GoOn},
          {"SetMotionMode(0)", OnFail::Ignored}},
         "Succeeded"},
    };
    return cases;
}

const QStringList kGuardLooks = {"GetStatus", "GetStatus"};

class CuttingSequence : public test::CuttingFixture {
protected:
    /// The call at position `index` (counted from the first call of the handler) answers
    /// failure: 0, or -1 for GetStatus; every other call works.
    void FailCallAt(qsizetype index) {
        for (const char* name :
             {"GetStatus", "GetToolPressure", "ToolUp", "ToolDown", "SetServoMode", "SetMotionMode",
              "MoveCarriage", "StartToolPressureTestLow", "StartToolPressureTestHigh"}) {
            const QString n = QString::fromLatin1(name);
            fake.On(n).Do([this, n, index](test::FakeIo&) {
                const bool fail = qsizetype(fake.Calls().size()) - 1 == index;
                if (n == QLatin1String("GetStatus"))
                    return fail ? VX41_STATUS_UNREACHABLE : kPowerOnNoMedia;
                return fail ? 0 : 1;
            });
        }
    }
    bool Run(const SequenceCase& c) {
        page.controls().choice = QString::fromLatin1(c.choice);
        return (page.*c.handler)();
    }
};

TEST_F(CuttingSequence, MainPathsCallInOrderAndLogTheirEnd) {
    for (const SequenceCase& c : Sequences()) {
        SCOPED_TRACE(c.name);
        Mark();
        EXPECT_TRUE(Run(c));
        QStringList calls = kGuardLooks, logged;
        for (const Step& s : c.steps) {
            calls << s.call;
            if (s.loggedAfter) logged << s.loggedAfter;
        }
        EXPECT_EQ(Calls(), calls);
        EXPECT_EQ(Logged(), logged << c.last);
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

// A refused call or a wait that meets -1 stops the sequence; what it had taken from the
// printer's rest is handed back before "Failed", and a hand-back step that fails does not
// keep the others from running.
TEST_F(CuttingSequence, AFailureAtEachStepEndsTheSequenceWithItsHandBack) {
    for (const SequenceCase& c : Sequences()) {
        for (size_t k = 0; k < c.steps.size(); ++k) {
            SCOPED_TRACE(std::string(c.name) + ", failing " + c.steps[k].call + " at step " +
                         std::to_string(k));
            Mark();
            const bool flagBefore = page.ToolDownTestRunning();
            FailCallAt(qsizetype(kGuardLooks.size() + k));
            const OnFail how = c.steps[k].onFail;
            const bool stops = how == OnFail::Stop;

            QStringList calls = kGuardLooks, logged;
            for (size_t i = 0; i < c.steps.size() && (!stops || i <= k); ++i) {
                if (how == OnFail::SkipWait && i == k + 1) continue;
                calls << c.steps[i].call;
                if (c.steps[i].loggedAfter && (i < k || !stops)) logged << c.steps[i].loggedAfter;
            }
            if (stops) calls << HandBackCalls(c.steps[k].taken);
            logged << (how == OnFail::Ignored ? c.last : "Failed");

            EXPECT_EQ(Run(c), how == OnFail::Ignored);
            EXPECT_EQ(Calls(), calls);
            EXPECT_EQ(Logged(), logged);
            if (c.handler == &CuttingPage::StartToolDownTest) {
                EXPECT_EQ(page.ToolDownTestRunning(), how == OnFail::Ignored || flagBefore);
            }
            if (c.handler == &CuttingPage::EndToolDownTest) {
                EXPECT_FALSE(page.ToolDownTestRunning());
            }
        }
    }
}

TEST_F(CuttingSequence, AWaitThatRunsOutEndsTheSequence) {
    // Idle for the guard, then the tool never stops moving.
    fake.On("GetStatus").Sequence({kPowerOnNoMedia, kPowerOnNoMedia}).Return(kToolMoving);
    page.controls().choice = "Low";
    EXPECT_FALSE(page.StartToolPressureTest());
    EXPECT_EQ(fake.CountOf("GetStatus"), 2 + 30);
    EXPECT_EQ(clock.sleeps, std::vector<int>(30, 100));
    EXPECT_EQ(Calls().mid(0, 4),
              QStringList({"GetStatus", "GetStatus", "GetToolPressure", "ToolUp"}));
    EXPECT_EQ(fake.CountOf("SetServoMode"), 0) << "nothing moves while the tool may still move";
    EXPECT_EQ(Logged(), QStringList({"Failed"}));
}

TEST_F(CuttingSequence, TheLongWaitGoesOnWhenTheMotionEndsOnItsLastPoll) {
    // The carriage is busy for 299 looks after the first move, idle on the 300th.
    int looksAfterMove = -1;
    fake.On("MoveCarriage").Do([&](test::FakeIo&) {
        looksAfterMove = 0;
        return 1;
    });
    fake.On("GetStatus").Do([&](test::FakeIo&) {
        if (looksAfterMove < 0) return kPowerOnNoMedia;
        return ++looksAfterMove < 300 ? kToolMoving : kPowerOnNoMedia;
    });
    std::vector<std::pair<int, int>> polls;  // done, total of the wait after the move
    const int key = session.AddProgressListener([&](const OperationProgress& p) {
        if (p.step == QLatin1String("Moving the carriage out")) polls.push_back({p.done, p.total});
    });
    page.controls().choice = "Low";
    EXPECT_TRUE(page.StartToolPressureTest());
    session.RemoveProgressListener(key);
    EXPECT_EQ(Calls().last(), "StartToolPressureTestLow");
    EXPECT_EQ(looksAfterMove, 300);
    ASSERT_FALSE(polls.empty());
    EXPECT_EQ(polls.back(), std::make_pair(300, 300)) << "the page sees the poll count";
    EXPECT_EQ(Logged(), QStringList({"Setting Low tool pressure"}));
}

TEST_F(CuttingSequence, TheOperationAndItsStepAreReportedWhileItRuns) {
    std::vector<OperationProgress> seen;
    const int key =
        session.AddProgressListener([&](const OperationProgress& p) { seen.push_back(p); });
    EXPECT_TRUE(page.StartToolDownTest());
    session.RemoveProgressListener(key);
    QStringList steps;
    for (const OperationProgress& p : seen)
        if (!p.step.isEmpty() && (steps.isEmpty() || steps.last() != p.step)) steps << p.step;
    EXPECT_EQ(steps, QStringList({"Locking the feed servo", "Locking the scan servo",
                                  "Starting carriage moves", "Moving the carriage out",
                                  "Lowering the tool"}));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().operation, "300gf test");
    EXPECT_TRUE(seen.back().operation.isEmpty()) << "the end of the operation is told too";
    EXPECT_FALSE(session.OperationRunning());
}

// --- guards ---------------------------------------------------------------------------------

struct GuardCase {
    const char* name;
    Handler handler;
    bool failedLine;  ///< a refused check also logs "Failed"
};

const GuardCase kToolHandlers[] = {
    {"pressure test start", &CuttingPage::StartToolPressureTest, false},
    {"pressure test end", &CuttingPage::EndToolPressureTest, false},
    {"300gf test start", &CuttingPage::StartToolDownTest, true},
    {"300gf test end", &CuttingPage::EndToolDownTest, false},
    {"tool up", &CuttingPage::ToolUp, false},
    {"tool down", &CuttingPage::ToolDown, false},
};

TEST_F(CuttingSequence, ToolHandlersNeedPowerWithoutMediaAndAReachablePrinter) {
    page.controls().choice = "High";
    for (const GuardCase& c : kToolHandlers) {
        SCOPED_TRACE(c.name);
        const QStringList failed = c.failedLine ? QStringList{"Failed"} : QStringList{};

        fake.On("GetStatus").Return(kMediaSetUp);
        Mark();
        EXPECT_FALSE((page.*c.handler)());
        EXPECT_EQ(Calls(), kGuardLooks);
        EXPECT_EQ(Logged(),
                  QStringList{"Turn on the secondary power without setting media"} + failed);

        // -1 has every bit set; the off-line check refuses it before the power check.
        fake.On("GetStatus").Return(VX41_STATUS_UNREACHABLE);
        Mark();
        EXPECT_FALSE((page.*c.handler)());
        EXPECT_EQ(Calls(), QStringList({"GetStatus"}));
        EXPECT_EQ(Logged(), QStringList{"Retry Printer Setting"} + failed);
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CuttingSequence, WithoutAPrinterToolHandlersSaySoAndCallNothing) {
    session.controller().Clear();
    page.controls().choice = "Low";
    for (const GuardCase& c : kToolHandlers) {
        SCOPED_TRACE(c.name);
        Mark();
        dialogs.shown.clear();
        EXPECT_FALSE((page.*c.handler)());
        EXPECT_TRUE(fake.Calls().empty());
        const QStringList failed = c.failedLine ? QStringList{"Failed"} : QStringList{};
        EXPECT_EQ(
            Logged(),
            QStringList{"Printer Setting has not completed yet. Retry Printer Setting"} + failed);
        EXPECT_EQ(dialogs.Messages(), QStringList({"Retry Printer Setting"}));
    }
}

TEST_F(CuttingSequence, PressureTestStartWantsLowOrHighBeforeAnything) {
    for (const char* text : {"", "low", "HIGH", "High ", "Medium"}) {
        SCOPED_TRACE(text);
        page.controls().choice = QString::fromLatin1(text);
        Mark();
        EXPECT_FALSE(page.StartToolPressureTest());
        EXPECT_TRUE(fake.Calls().empty()) << "nothing moves";
        EXPECT_EQ(Logged(), QStringList({"Required item is not selected"}));
    }
}

TEST_F(CuttingSequence, PressureTestStartShowsTheChosenPressure) {
    page.controls().choice = "High";
    EXPECT_TRUE(page.StartToolPressureTest());
    EXPECT_EQ(page.controls().currentPressure, 250);
    EXPECT_EQ(page.controls().newPressure, "250");

    page.controls().choice = "Low";
    EXPECT_TRUE(page.StartToolPressureTest());
    EXPECT_EQ(page.controls().currentPressure, 150);

    // A failed read is passed over: the values stay, the sequence runs.
    fake.On("GetToolPressure").Out({7, 8}).Return(0);
    page.controls().choice = "High";
    Mark();
    EXPECT_TRUE(page.StartToolPressureTest());
    EXPECT_EQ(page.controls().currentPressure, 150);
    EXPECT_EQ(page.controls().newPressure, "150");
    EXPECT_EQ(Logged(), QStringList({"Setting High tool pressure"}));
}

// --- the 300 gf test's flag -----------------------------------------------------------------

TEST_F(CuttingSequence, ToolUpAndDownDoNothingOutsideThe300gfTest) {
    ASSERT_FALSE(page.ToolDownTestRunning());
    EXPECT_TRUE(page.ToolUp());
    EXPECT_TRUE(page.ToolDown());
    EXPECT_EQ(Calls(), kGuardLooks + kGuardLooks) << "the checks only";
    EXPECT_TRUE(Logged().isEmpty());

    ASSERT_TRUE(page.StartToolDownTest());
    ASSERT_TRUE(page.ToolDownTestRunning());
    Mark();
    EXPECT_TRUE(page.ToolUp());
    EXPECT_TRUE(page.ToolDown());
    EXPECT_EQ(Calls(),
              kGuardLooks + QStringList{"ToolUp"} + kGuardLooks + QStringList{"ToolDown(300)"});
    EXPECT_EQ(Logged(),
              QStringList({"Starting Tool up", "Starting Tool down with 300gf pressure"}));

    fake.On("ToolUp").Return(0);
    fake.On("ToolDown").Return(0);
    Mark();
    EXPECT_FALSE(page.ToolUp());
    EXPECT_FALSE(page.ToolDown());
    EXPECT_EQ(Logged(), QStringList({"Failed", "Failed"}));
    EXPECT_TRUE(page.ToolDownTestRunning()) << "a failed tool move keeps the test on";

    // The end clears the flag even when its first step fails.
    Mark();
    EXPECT_FALSE(page.EndToolDownTest());
    EXPECT_FALSE(page.ToolDownTestRunning());
    Mark();
    EXPECT_TRUE(page.ToolUp());
    EXPECT_EQ(Calls(), kGuardLooks);
    EXPECT_TRUE(Logged().isEmpty());
}

// Set up again (its view made anew after a reconnection), the page no longer runs a 300 gf
// test: Tool Up and Tool Down do nothing until the next start.
TEST_F(CuttingSequence, SettingThePageUpAgainEndsThe300gfTest) {
    ASSERT_TRUE(page.StartToolDownTest());
    ASSERT_TRUE(page.ToolDownTestRunning());
    page.Destroyed();
    EXPECT_FALSE(page.ToolDownTestRunning());
    Mark();
    EXPECT_TRUE(page.ToolUp());
    EXPECT_TRUE(page.ToolDown());
    EXPECT_EQ(Calls(), kGuardLooks + kGuardLooks) << "the checks only";
    EXPECT_TRUE(Logged().isEmpty());
}

TEST_F(CuttingSequence, ARefusedCheckLeavesThe300gfTestFlag) {
    ASSERT_TRUE(page.StartToolDownTest());
    fake.On("GetStatus").Return(kMediaSetUp);
    EXPECT_FALSE(page.EndToolDownTest());
    EXPECT_TRUE(page.ToolDownTestRunning()) << "the end did not get past its checks";
}

}  // namespace
}  // namespace mendora
