// The ink system page's handlers against the fake printer: the calls in their order with
// their arguments, the log lines, the boxes, the refusals and the bounded waits.

#include <gtest/gtest.h>

#include "InkFixture.h"
#include "pages/ink/InkSystemPage.h"

namespace mendora {
namespace {

using test::Args;

// Calls the handlers of one InkSystemPage directly and compares what they leave behind: the calls
// recorded by the scripted controller, the log lines, the dialog boxes and the sleeps of the test
// clock. The constructor scripts an idle, powered printer, and a test then overrides just the
// answers it needs before it calls the handler. Tests with several rows share the fixture's log,
// dialogs and fake, so these are cleared between rows, or a fresh local fake is put into the
// session and taken out again before it is destroyed. Handlers differ on purpose in what they log
// on a refusal, so the expected lists are exact, order included.
class InkPageTest : public test::InkFixture {
protected:
    // The zeros make each busy query answer "stopped" at its first poll, so a test that doesn't
    // care about waiting gets exactly one poll per wait. Ink mode 0x202 matters as well: it
    // chooses the arguments of the settle drive that follows a suction.
    InkPageTest() {
        fake.On("GetStatus").Return(1);  // power on, no media, nothing moving
        fake.On("IsWiperBusy").Return(0);
        fake.On("IsCapPumpRunning").Return(0);
        fake.On("IsCirculationPumpRunning").Return(0);
        fake.On("GetInkMode").Return(0x202);
    }
    // Expected texts are looked up by id, so rewording a message leaves these tests alone; the
    // texts written out as literals are pinned word for word.
    static QString M(MsgId id) { return Msg(id); }
    // Base class members are built before this one, so the session already exists when the page
    // takes it. The page is also built before the constructor body above runs, so the scripted
    // answers are not yet in place at that moment.
    InkSystemPage page{session};
};

// --- Wiper -------------------------------------------------------------------------------

TEST_F(InkPageTest, WiperCheckWaitsForTheWiperThenReadsTheResult) {
    // Two busy answers and then a stopped one give three polls. The sleep comes before the look,
    // so even a wiper that is already still costs one interval of 100 ms.
    fake.On("IsWiperBusy").Sequence({1, 1, 0});
    page.CheckWiper();
    EXPECT_EQ(Trace(), QStringList({"GetStatus()", "StartWiperCheck()", "IsWiperBusy()",
                                    "IsWiperBusy()", "IsWiperBusy()", "GetWiperCheckResult()"}));
    EXPECT_EQ(Logged(), QStringList({"Checking Wiper Unit motion", "Succeeded"}));
    EXPECT_EQ(clock.sleeps, std::vector<int>({100, 100, 100})) << "a sleep before every look";
}

// Three ways to fail, each cutting the call list at a different place: an off-line printer stops
// before the start command, a refused start is not followed by any poll, and a zero result is
// found only after the wait. All three end with "Failed", and only the off-line row adds a message
// before it.
TEST_F(InkPageTest, WiperCheckFailures) {
    struct Row {
        const char* name;
        std::function<void(test::FakeController&)> script;
        QStringList calls;
        QStringList logged;
    };
    const std::vector<Row> rows = {
        {"result zero",
         [](auto& f) { f.On("GetWiperCheckResult").Return(0); },
         {"GetStatus()", "StartWiperCheck()", "IsWiperBusy()", "GetWiperCheckResult()"},
         {"Checking Wiper Unit motion", "Failed"}},
        {"start refused",
         [](auto& f) { f.On("StartWiperCheck").Return(0); },
         {"GetStatus()", "StartWiperCheck()"},
         {"Checking Wiper Unit motion", "Failed"}},
        {"off-line",
         [](auto& f) { f.On("GetStatus").Return(-1); },
         {"GetStatus()"},
         {"Checking Wiper Unit motion", M(MsgId::RetryPrinterSetting), "Failed"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fake per row keeps one row's script from leaking into the next. Its default answer of
        // 1 means "accepted" for commands and "power on" for GetStatus, but it would mean "busy"
        // for the wiper, hence the 0 set explicitly. The row's script runs last so that it can
        // override any of these.
        test::FakeController local;
        local.SetDefault(1);
        local.On("IsWiperBusy").Return(0);
        row.script(local);
        session.controller().Set(local.MakeController());
        ForgetLog();
        page.CheckWiper();
        QStringList calls;
        for (const auto& c : local.Calls()) calls << test::Written(c);
        session.controller().Clear();  // before the fake it wraps goes
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(Logged(), row.logged);
    }
}

// Running out of polls is not an error for this handler: after 100 polls of 100 ms, about 10
// seconds, it reads the result anyway and lets that decide. A wiper that still reports busy can
// therefore end in "Succeeded".
TEST_F(InkPageTest, WiperWaitEndsAfterAHundredPollsAndTheHandlerGoesOn) {
    fake.On("IsWiperBusy").Return(1);
    page.CheckWiper();
    EXPECT_EQ(fake.CountOf("IsWiperBusy"), 100);
    EXPECT_EQ(fake.CountOf("GetWiperCheckResult"), 1);
    EXPECT_EQ(Logged(), QStringList({"Checking Wiper Unit motion", "Succeeded"}));
}

// Without a controller the start line is still written first. The log and the box carry different
// messages here, so both are checked.
TEST_F(InkPageTest, WiperCheckWithoutPrinterSaysSoAndFails) {
    session.controller().Clear();
    page.CheckWiper();
    EXPECT_EQ(Logged(), QStringList({"Checking Wiper Unit motion",
                                     M(MsgId::PrinterSettingNotCompleted), "Failed"}));
    EXPECT_EQ(dialogs.Messages(), QStringList({M(MsgId::RetryPrinterSetting)}));
}

// The index goes to the printer unchanged and also picks the name in the log: 2 is logged as Felt,
// and 0 as Origin in the next test. Unlike the wiper check, a move ends after the wait without
// asking for a result.
TEST_F(InkPageTest, WiperMoveNamesThePositionAndWaits) {
    fake.On("IsWiperBusy").Sequence({1, 0});
    page.MoveWiper(2);
    EXPECT_EQ(Trace(),
              QStringList({"GetStatus()", "MoveWiper(2)", "IsWiperBusy()", "IsWiperBusy()"}));
    EXPECT_EQ(Logged(), QStringList({"Wiper Unit is moving to Felt", "Succeeded"}));
}

// A refused move is not polled at all; the refusal itself is the outcome.
TEST_F(InkPageTest, WiperMoveRefusedFails) {
    fake.On("MoveWiper").Return(0);
    page.MoveWiper(0);
    EXPECT_EQ(Trace(), QStringList({"GetStatus()", "MoveWiper(0)"}));
    EXPECT_EQ(Logged(), QStringList({"Wiper Unit is moving to Origin", "Failed"}));
}

// --- Missing selections --------------------------------------------------------------------

TEST_F(InkPageTest, MissingSelectionsAreReportedAsEachHandlerDoes) {
    struct Row {
        const char* name;
        std::function<void(InkSystemPage&)> run;
        QStringList boxes;
        QStringList logged;
    };
    // An index of -1 stands for "nothing selected". The handlers do not agree on the reaction:
    // wiper move and circulation show just the box, the pump drives add "Failed" to the log, and
    // the pump history writes the message to the log without a box. Circulate(2) is treated like
    // no selection because its modes are 0 and 1.
    const std::vector<Row> rows = {
        {"wiper move", [](auto& p) { p.MoveWiper(-1); }, {M(MsgId::RequiredItemNotSelected)}, {}},
        {"pump suction",
         [](auto& p) { p.PumpSuction(-1); },
         {M(MsgId::RequiredItemNotSelected)},
         {"Failed"}},
        {"pump release",
         [](auto& p) { p.PumpRelease(-1); },
         {M(MsgId::RequiredItemNotSelected)},
         {"Failed"}},
        {"circulation", [](auto& p) { p.Circulate(-1); }, {M(MsgId::RequiredItemNotSelected)}, {}},
        {"circulation, out of the list",
         [](auto& p) { p.Circulate(2); },
         {M(MsgId::RequiredItemNotSelected)},
         {}},
        {"pump history",
         [](auto& p) { p.ClearPumpHistory(-1); },
         {},
         {M(MsgId::RequiredItemNotSelected)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ForgetLog();
        dialogs.shown.clear();
        row.run(page);
        EXPECT_EQ(dialogs.Messages(), row.boxes);
        EXPECT_EQ(Logged(), row.logged);
        // The selection is checked before the printer is touched, the status query included. The
        // calls are not cleared between rows, so one made by an earlier row would show up here
        // too.
        EXPECT_TRUE(fake.Calls().empty()) << Trace().join(' ').toStdString();
    }
}

// --- Pumps ----------------------------------------------------------------------------------

TEST_F(InkPageTest, PumpDrivesAsTheirTable) {
    // The way out to the cap. The first GetStatus is the power check, the second is the wait for
    // the accepted move, and the third is a further motion wait after the servo mode has changed.
    // A moving carriage would add more reads at the second or third place.
    const QStringList capOut = {
        "GetStatus()", "SetServoMode(2,3)", "SetMotionMode(1)", "MoveCarriage(0,5000,50)",
        "GetStatus()", "SetServoMode(2,1)", "GetStatus()"};
    // The way home: the move is awaited before the servo and motion modes are handed back.
    const QStringList capBack = {"MoveCarriage(0,0,50)", "GetStatus()", "SetServoMode(2,1)",
                                 "SetMotionMode(0)"};
    // Stopped pumps, and the status word read once: the printer still answers.
    const QStringList pumpWait = {"IsCapPumpRunning()", "IsCirculationPumpRunning()",
                                  "GetStatus()"};
    struct Row {
        const char* name;
        int pump;
        bool suction;
        int inkMode;
        QStringList calls;
        const char* logged;
    };
    // In DrivePump the first argument is 1 for pump 0 and 16 for pump 1, and the last is 0 for
    // suction and 1 for release. A suction is followed by a settle drive with last argument 1, the
    // opposite direction, whose two middle values depend on the ink mode: 2768 and 1000 for 0x202,
    // 489 and 5500 for 0x103. A release has no settle drive and so doesn't read the ink mode. Pump
    // 1 needs no carriage move.
    const std::vector<Row> rows = {
        {"cap suction: carriage out, drive, settle drive, carriage back", 0, true, 0x202,
         capOut + QStringList({"DrivePump(1,1954,5000,0)"}) + pumpWait +
             QStringList({"GetInkMode()", "DrivePump(1,2768,1000,1)"}) + pumpWait + capBack,
         "Cap pump is moving by Suction"},
        {"cap release: no settle drive", 0, false, 0x202,
         capOut + QStringList({"DrivePump(1,1954,5000,1)"}) + pumpWait + capBack,
         "Cap pump is moving by Release"},
        {"circulation suction with pigment ink: the pigment settle drive", 1, true, 0x103,
         QStringList({"GetStatus()", "DrivePump(16,1954,5000,0)"}) + pumpWait +
             QStringList({"GetInkMode()", "DrivePump(16,489,5500,1)"}) + pumpWait,
         "Circulation pump is moving by Suction"},
        {"circulation release", 1, false, 0x202,
         QStringList({"GetStatus()", "DrivePump(16,1954,5000,1)"}) + pumpWait,
         "Circulation pump is moving by Release"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake.ClearCalls();
        ForgetLog();
        // Set on the shared fake in every row, since the pigment row would otherwise leave its
        // mode behind for the rows after it.
        fake.On("GetInkMode").Return(row.inkMode);
        if (row.suction)
            page.PumpSuction(row.pump);
        else
            page.PumpRelease(row.pump);
        EXPECT_EQ(Trace(), row.calls);
        EXPECT_EQ(Logged(), QStringList({row.logged, "Succeeded"}));
    }
}

// The three rounds read 1 and 1, then 0 and 1, then 0 and 0. The cap pump is asked again although
// it had already stopped, so both counts are 3. A release is used because it has a single pump
// wait; a suction would add the polls of its settle drive.
TEST_F(InkPageTest, PumpWaitPollsBothPumpsUntilBothStop) {
    fake.On("IsCapPumpRunning").Sequence({1, 0, 0});
    fake.On("IsCirculationPumpRunning").Sequence({1, 1, 0});
    page.PumpRelease(1);
    EXPECT_EQ(fake.CountOf("IsCapPumpRunning"), 3);
    EXPECT_EQ(fake.CountOf("IsCirculationPumpRunning"), 3);
}

// As with the wiper, a wait that runs out does not fail the handler. Each of the two waits uses up
// its own 100 polls, which makes 200, and the log still ends with "Succeeded".
TEST_F(InkPageTest, PumpWaitRunsOutAfterAHundredPollsAndTheDriveGoesOn) {
    fake.On("IsCirculationPumpRunning").Return(1);
    page.PumpSuction(1);
    EXPECT_EQ(fake.CountOf("IsCirculationPumpRunning"), 200) << "drive and settle drive";
    EXPECT_EQ(Logged().last(), "Succeeded");
}

TEST_F(InkPageTest, PumpFailuresStopWhereTheyHappen) {
    struct Row {
        const char* name;
        std::function<void(test::FakeController&)> script;
        QStringList calls;
        QStringList logged;
    };
    const QString start = "Cap pump is moving by Suction";
    // Where the refusal falls decides both the outcome and the clean-up. Until the main drive is
    // accepted, a refusal ends in "Failed" and the carriage is not sent home. Once that drive has
    // run, a refused settle drive or a refused move home no longer changes "Succeeded".
    const std::vector<Row> rows = {
        {"servo refused",
         [](auto& f) { f.On("SetServoMode").Return(0); },
         {"GetStatus()", "SetServoMode(2,3)"},
         {start, "Failed"}},
        {"outward move refused: no servo change, the motion wait all the same",
         [](auto& f) {
             // The refused move alone doesn't stop the handler: it skips the servo change, waits
             // for motion and still tries the drive. Refusing the drive as well ends the run
             // there, which keeps the expected list short and shows that the drive was attempted.
             f.On("MoveCarriage").Return(0);
             f.On("DrivePump").Return(0);
         },
         {"GetStatus()", "SetServoMode(2,3)", "SetMotionMode(1)", "MoveCarriage(0,5000,50)",
          "GetStatus()", "DrivePump(1,1954,5000,0)"},
         {start, "Failed"}},
        {"drive refused: no move back",
         [](auto& f) { f.On("DrivePump").Return(0); },
         {"GetStatus()", "SetServoMode(2,3)", "SetMotionMode(1)", "MoveCarriage(0,5000,50)",
          "GetStatus()", "SetServoMode(2,1)", "GetStatus()", "DrivePump(1,1954,5000,0)"},
         {start, "Failed"}},
        {"return move refused: servo and motion modes stay",
         [](auto& f) {
             // The first answer is for the move out and the second for the move home. With the
             // second refused, neither the servo mode nor the motion mode is sent afterwards.
             f.On("MoveCarriage").Sequence({1, 0});
         },
         {"GetStatus()", "SetServoMode(2,3)", "SetMotionMode(1)", "MoveCarriage(0,5000,50)",
          "GetStatus()", "SetServoMode(2,1)", "GetStatus()", "DrivePump(1,1954,5000,0)",
          "IsCapPumpRunning()", "IsCirculationPumpRunning()", "GetStatus()", "GetInkMode()",
          "DrivePump(1,2768,1000,1)", "IsCapPumpRunning()", "IsCirculationPumpRunning()",
          "GetStatus()", "MoveCarriage(0,0,50)"},
         {start, "Succeeded"}},
        {"settle drive refused: no pump wait after it",
         [](auto& f) {
             // The first answer is for the main drive and the second for the settle drive. The
             // refused settle drive is not awaited, yet the carriage goes home and the modes are
             // restored as usual.
             f.On("DrivePump").Sequence({1, 0});
         },
         {"GetStatus()", "SetServoMode(2,3)", "SetMotionMode(1)", "MoveCarriage(0,5000,50)",
          "GetStatus()", "SetServoMode(2,1)", "GetStatus()", "DrivePump(1,1954,5000,0)",
          "IsCapPumpRunning()", "IsCirculationPumpRunning()", "GetStatus()", "GetInkMode()",
          "DrivePump(1,2768,1000,1)", "MoveCarriage(0,0,50)", "GetStatus()", "SetServoMode(2,1)",
          "SetMotionMode(0)"},
         {start, "Succeeded"}},
        {"power state wrong",
         [](auto& f) { f.On("GetStatus").Return(2); },
         {"GetStatus()"},
         {start, M(MsgId::TurnSecondaryPowerOnWithoutMedia), "Failed"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::FakeController local;
        local.SetDefault(1);
        // The default answer of 1 would read as pumps that keep running and would add 100 polls to
        // each wait. The ink mode below needs a real code for the same reason, because the settle
        // drive's arguments depend on it.
        for (const char* q : {"IsCapPumpRunning", "IsCirculationPumpRunning"})
            local.On(q).Return(0);
        local.On("GetInkMode").Return(0x202);
        row.script(local);
        session.controller().Set(local.MakeController());
        ForgetLog();
        page.PumpSuction(0);
        QStringList calls;
        for (const auto& c : local.Calls()) calls << test::Written(c);
        session.controller().Clear();  // before the fake it wraps goes
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(Logged(), row.logged);
    }
}

TEST_F(InkPageTest, MotionWaitEndsWhenThePrinterAnswersMinusOne) {
    // Busy, busy, then gone: -1 sets every bit, so without the end the wait would never stop.
    // The carriage is still sent home, and the modes handed back.
    fake.On("GetStatus").Sequence({1, 0x901, 0x901, -1});
    // The first status read is the power check and reads two to four belong to the wait for the
    // outward move, with a sleep after each of the two busy ones. The fifth read follows the move
    // home and ends that wait at once, so there are only two sleeps. No DrivePump appears, as the
    // pump must not run when the carriage's position is unknown.
    page.PumpSuction(0);
    EXPECT_EQ(Trace(), QStringList({"GetStatus()", "SetServoMode(2,3)", "SetMotionMode(1)",
                                    "MoveCarriage(0,5000,50)", "GetStatus()", "GetStatus()",
                                    "GetStatus()", "MoveCarriage(0,0,50)", "GetStatus()",
                                    "SetServoMode(2,1)", "SetMotionMode(0)"}));
    EXPECT_EQ(Logged(), QStringList({"Cap pump is moving by Suction", "Failed"}));
    EXPECT_EQ(clock.sleeps, std::vector<int>({1000, 1000})) << "look, then sleep 1000 ms";
    EXPECT_TRUE(DailyText().contains("Carriage: printer unreachable")) << DailyText().toStdString();
}

// A printer that stops answering reads as stopped pumps (its queries answer 0): each pump wait
// that sees them stopped reads the status word, and on -1 the handler logs the wait's cause
// in the day's file and ends failed instead of going on as if the pumps had stopped. With the
// carriage out at the cap, only its hand-back follows (the move home tried, the modes back).
TEST_F(InkPageTest, PumpWaitsThatLoseThePrinterEndFailed) {
    struct Row {
        const char* name;
        std::function<void(InkSystemPage&)> run;
        int answered;  // status reads answered (1) before the printer goes
        const char* step;
        const char* started;
        bool carriageOut;
    };
    // The number of answered reads places the loss inside one particular wait. For the settle
    // drive of a suction, read 1 is the power check, read 2 follows the main drive and read 3, the
    // first unanswered one, follows the settle drive. For the discharge the five answered reads
    // are the power check, the circulation drive, the settle drive, the carriage move and the cap
    // pump wait, so the sixth fails.
    const std::vector<Row> rows = {
        {"drive of a release", [](auto& p) { p.PumpRelease(1); }, 1, "Pump",
         "Circulation pump is moving by Release", false},
        {"settle drive of a suction", [](auto& p) { p.PumpSuction(1); }, 2, "Settle drive",
         "Circulation pump is moving by Suction", false},
        {"circulation", [](auto& p) { p.Circulate(0); }, 1, "Circulation pump",
         "Circluating Ink by Circulation", false},
        {"cap pump before the discharge", [](auto& p) { p.Circulate(1); }, 4, "Cap pump",
         "Circluating Ink by Circulation+Discharge", true},
        {"discharge", [](auto& p) { p.Circulate(1); }, 5, "Discharge",
         "Circluating Ink by Circulation+Discharge", true},
        {"cap pump suction", [](auto& p) { p.PumpSuction(0); }, 3, "Pump",
         "Cap pump is moving by Suction", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake.ClearCalls();
        ForgetLog();
        int reads = 0;
        // Counts the reads from the start of the row and answers -1 to every one past the limit,
        // so the hand-back meets a lost printer too. The lambda holds the counter and the row by
        // reference and is only good within this pass of the loop; the next row puts its own in
        // place.
        fake.On("GetStatus").Do([&](test::FakeIo&) { return ++reads <= row.answered ? 1 : -1; });
        row.run(page);
        EXPECT_EQ(Logged(), QStringList({row.started, "Failed"}));
        EXPECT_TRUE(DailyText().contains(QString(row.step) + ": printer unreachable"))
            << DailyText().toStdString();
        const QStringList trace = Trace();
        if (row.carriageOut) {
            // The last move home is searched for, since the rest of the list from there on must be
            // the hand-back and nothing else. A missing entry gives -1, which the assertion stops
            // before it is used as a start position.
            const qsizetype home = trace.lastIndexOf("MoveCarriage(0,0,50)");
            ASSERT_GT(home, 0) << trace.join(' ').toStdString();
            // The status read after the move home answers -1 as well. That ends the wait without
            // keeping the two modes from being sent.
            EXPECT_EQ(trace.mid(home), QStringList({"MoveCarriage(0,0,50)", "GetStatus()",
                                                    "SetServoMode(2,1)", "SetMotionMode(0)"}))
                << "the hand-back, then nothing more";
        } else {
            EXPECT_EQ(trace.last(), "GetStatus()") << "nothing more after the printer went";
        }
    }
}

TEST_F(InkPageTest, MotionWaitEndsAfterTenMinutes) {
    // One good answer passes the power check, and after it the carriage looks busy for good.
    fake.On("GetStatus").Sequence({1}).Return(0x901);
    page.PumpSuction(0);
    // The hand-back's move home (accepted here) is awaited within the same bound.
    EXPECT_EQ(clock.SteadyMs(), 2 * InkSystemPage::kLongestWaitMs);
    // The outward wait failed, so the pump is not driven over a carriage that may still be on its
    // way. The modes are given back all the same, after the second wait has also run out.
    EXPECT_EQ(fake.CountOf("DrivePump"), 0);
    EXPECT_EQ(Trace().mid(Trace().size() - 2),
              QStringList({"SetServoMode(2,1)", "SetMotionMode(0)"}));
    EXPECT_EQ(Logged(), QStringList({"Cap pump is moving by Suction", "Failed"}));
}

// --- Circulation ----------------------------------------------------------------------------

TEST_F(InkPageTest, CirculationRunsTheSettleDriveTwiceAndTheDischargeBetween) {
    // The settle drive's first argument is 17, that is 16 + 1, and its wait polls both pumps. The
    // ink mode is read again for each settle drive rather than kept from the first.
    const QStringList settle = {"GetInkMode()", "DrivePump(17,2768,1000,1)", "IsCapPumpRunning()",
                                "IsCirculationPumpRunning()", "GetStatus()"};
    // The main drive's wait asks only the circulation pump, so the cap pump's state doesn't hold
    // it up.
    const QStringList drive = {"GetStatus()", "DrivePump(16,2931,20000,0)",
                               "IsCirculationPumpRunning()", "GetStatus()"};
    // Differs from the cap suction in three ways: the servo mode stays at (2,3) during the drive
    // and goes back to (2,1) only after the return move, the cap pump is awaited before it is
    // driven, and no settle drive of its own comes between the drive and the move home.
    const QStringList discharge = {"SetServoMode(2,3)",
                                   "SetMotionMode(1)",
                                   "MoveCarriage(0,5000,50)",
                                   "GetStatus()",
                                   "IsCapPumpRunning()",
                                   "GetStatus()",
                                   "DrivePump(1,1954,3000,0)",
                                   "IsCapPumpRunning()",
                                   "GetStatus()",
                                   "MoveCarriage(0,0,50)",
                                   "GetStatus()",
                                   "SetServoMode(2,1)",
                                   "SetMotionMode(0)"};
    struct Row {
        int mode;
        QStringList calls;
        const char* logged;
    };
    for (const Row& row : {Row{0, drive + settle + settle, "Circluating Ink by Circulation"},
                           Row{1, drive + settle + discharge + settle,
                               "Circluating Ink by Circulation+Discharge"}}) {
        SCOPED_TRACE(row.mode);
        fake.ClearCalls();
        ForgetLog();
        page.Circulate(row.mode);
        EXPECT_EQ(Trace(), row.calls);
        EXPECT_EQ(Logged(), QStringList({row.logged, "Succeeded"}));
    }
}

// Unlike a pump suction, circulation carries on after a refused main drive: it logs "Failed", runs
// the remaining steps and still closes with "Succeeded". Mode 0 sends three drives, the main one
// and two settle drives, all refused here.
TEST_F(InkPageTest, CirculationWithRefusedDrivesStillSucceeds) {
    fake.On("DrivePump").Return(0);
    page.Circulate(0);
    EXPECT_EQ(Logged(), QStringList({"Circluating Ink by Circulation", "Failed", "Succeeded"}));
    EXPECT_EQ(fake.CountOf("DrivePump"), 3);
    // Refused settle drives are still followed by their pump waits.
    EXPECT_EQ(Trace(), QStringList({"GetStatus()", "DrivePump(16,2931,20000,0)",
                                    "IsCirculationPumpRunning()", "GetStatus()", "GetInkMode()",
                                    "DrivePump(17,2768,1000,1)", "IsCapPumpRunning()",
                                    "IsCirculationPumpRunning()", "GetStatus()", "GetInkMode()",
                                    "DrivePump(17,2768,1000,1)", "IsCapPumpRunning()",
                                    "IsCirculationPumpRunning()", "GetStatus()"}));
    fake.ClearCalls();
    ForgetLog();
    page.Circulate(1);
    // The log drops a line equal to the one before it.
    EXPECT_EQ(Logged(),
              QStringList({"Circluating Ink by Circulation+Discharge", "Failed", "Succeeded"}));
    EXPECT_EQ(fake.CountOf("DrivePump"), 4) << "circulation, settle, discharge, settle";
}

// The main circulation drive gets three times the polls of the other pump waits. At 100 ms each,
// 300 polls are about 30 seconds, and running out of them is again no failure.
TEST_F(InkPageTest, CirculationWaitsUpToThreeHundredPollsForTheCirculationPump) {
    fake.On("IsCirculationPumpRunning").Sequence(std::initializer_list<int>{}).Return(1);
    page.Circulate(0);
    // 300 for the drive, then 100 for each of the two settle drives.
    EXPECT_EQ(fake.CountOf("IsCirculationPumpRunning"), 500);
    EXPECT_EQ(Logged().last(), "Succeeded");
}

// The servo refusal comes after the circulation drive and the first settle drive have run. It ends
// the whole handler, so the second settle drive is dropped as well, and the log holds the start
// line without any result.
TEST_F(InkPageTest, DischargeWithServoRefusedEndsWithoutAFurtherLine) {
    fake.On("SetServoMode").Return(0);
    page.Circulate(1);
    EXPECT_EQ(Trace().last(), "SetServoMode(2,3)");
    EXPECT_EQ(Logged(), QStringList({"Circluating Ink by Circulation+Discharge"}));
}

// The same stuck pump is treated differently by two waits. The settle drive's wait gives up after
// 100 polls and the run continues, while the wait before the discharge fails the run when its time
// limit is reached, because the discharge must not start on a pump that is still turning.
TEST_F(InkPageTest, DischargeWaitsForTheCapPumpAtMostTenMinutes) {
    fake.On("IsCapPumpRunning").Return(1);
    page.Circulate(1);
    EXPECT_EQ(fake.CountOf("DrivePump"), 2) << "no discharge drive after the bound";
    EXPECT_EQ(Logged(), QStringList({"Circluating Ink by Circulation+Discharge", "Failed"}));
    EXPECT_TRUE(DailyText().contains("Cap pump: still busy at the time limit"));
    // One circulation poll, 10 s of settle drive polls, then the cap pump wait's bound, which
    // ends within one interval after 10 minutes.
    const qint64 capWait = clock.SteadyMs() - 100 - 100 * 100;
    EXPECT_GE(capWait, InkSystemPage::kLongestWaitMs);
    EXPECT_LE(capWait, InkSystemPage::kLongestWaitMs + 1000);
}

// The opposite of the cap suction, where a refused move home leaves the modes as they are. Here
// they are restored, and the refused move is not awaited: no GetStatus stands between the move and
// the servo command.
TEST_F(InkPageTest, DischargeMoveBackRefusedStillRestoresTheModes) {
    fake.On("MoveCarriage").Sequence({1, 0});
    page.Circulate(1);
    const QStringList t = Trace();
    const int back = int(t.indexOf("MoveCarriage(0,0,50)"));
    ASSERT_GT(back, 0);
    EXPECT_EQ(t.mid(back, 3),
              QStringList({"MoveCarriage(0,0,50)", "SetServoMode(2,1)", "SetMotionMode(0)"}));
    EXPECT_EQ(Logged().last(), "Succeeded");
}

// The log ends with the power message and has no "Failed" after it, unlike the pump drives, which
// add one to the same kind of refusal.
TEST_F(InkPageTest, CirculationRefusedWhenThePowerIsOff) {
    fake.On("GetStatus").Return(0);
    page.Circulate(0);
    EXPECT_EQ(Trace(), QStringList({"GetStatus()"})) << "no off-line check, only the power check";
    EXPECT_EQ(Logged(), QStringList({"Circluating Ink by Circulation",
                                     M(MsgId::TurnSecondaryPowerOnOrRestart)}));
}

// --- Ink type -------------------------------------------------------------------------------

TEST_F(InkPageTest, ReadInkTypeNamesTheModeOrFails) {
    struct Row {
        int code;
        QString logged;
    };
    // Code 0 is a known entry of the ink table and counts as a successful read, although its text
    // says the type is unknown. An unlisted code such as 0x999 and the error answer -1 are the
    // failures. The line break inside the first text is part of the expected string.
    const std::vector<Row> rows = {
        {0, "Succeeded UnKnown Type\n\rSet InkMode"},
        {0x202, "Succeeded Kalvex CMYK"},
        {0x203, "Succeeded Kalvex CMYKMt"},
        {0x206, "Succeeded Kalvex CMYKW"},
        {0x103, "Succeeded PIGMENT CMYK"},
        {0x999, "Failed"},
        {-1, "Failed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        ForgetLog();
        fake.ClearCalls();
        fake.On("GetInkMode").Return(row.code);
        page.ReadInkType();
        EXPECT_EQ(Trace(), QStringList({"GetStatus()", "GetInkMode()"}));
        EXPECT_EQ(Logged(), QStringList({"Getting Ink Type", row.logged}));
    }
}

// The off-line message is the last line here. The wiper check writes "Failed" after the same
// message, so the two expected lists can't be shared.
TEST_F(InkPageTest, ReadInkTypeOffLineStopsAfterTheCheck) {
    fake.On("GetStatus").Return(-1);
    page.ReadInkType();
    EXPECT_EQ(Logged(), QStringList({"Getting Ink Type", M(MsgId::RetryPrinterSetting)}));
    EXPECT_EQ(fake.CountOf("GetInkMode"), 0);
}

// Item n must send the nth code and log the nth name. The expected values are taken from the same
// two tables, so this proves the pairing and the order of calls; the codes and names themselves
// are pinned by the ink type reading test and by the table test at the end.
TEST_F(InkPageTest, SetInkTypeSendsTheCodeAndMarksTheInkFilled) {
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(item);
        ForgetLog();
        fake.ClearCalls();
        // Set again for each item, because each SetInkType call asks its question anew.
        dialogs.answers = {true};
        page.SetInkType(item);
        EXPECT_EQ(dialogs.shown.back().text, M(MsgId::AskChangeInkType));
        EXPECT_EQ(Trace(),
                  QStringList({"GetStatus()",
                               QStringLiteral("SetInkMode(%1)").arg(kInkModeCodes[size_t(item)]),
                               "SetInkStatus(3)"}));
        EXPECT_EQ(Logged(),
                  QStringList({"Setting Ink Type",
                               QStringLiteral("Succeeded %1").arg(kInkTypes[size_t(item)])}));
    }
}

TEST_F(InkPageTest, SetInkTypeRefusals) {
    struct Row {
        const char* name;
        bool answer;
        int item;
        std::function<void(test::FakeController&)> script;
        QStringList calls;
        QStringList logged;
    };
    // A cancelled question leaves no trace at all, while a missing selection writes the start line
    // and "Failed" without reaching the printer. Item 1 is code 0x203, which is 515 in the decimal
    // form of the trace. When the ink status is refused, the new mode has already been accepted by
    // the printer, yet the log says "Failed".
    const std::vector<Row> rows = {
        {"question cancelled: nothing at all", false, 1, [](auto&) {}, {}, {}},
        {"no selection", true, -1, [](auto&) {}, {}, {"Setting Ink Type", "Failed"}},
        {"mode refused",
         true,
         1,
         [](auto& f) { f.On("SetInkMode").Return(0); },
         {"GetStatus()", "SetInkMode(515)"},
         {"Setting Ink Type", "Failed"}},
        {"status refused",
         true,
         1,
         [](auto& f) { f.On("SetInkStatus").Return(0); },
         {"GetStatus()", "SetInkMode(515)", "SetInkStatus(3)"},
         {"Setting Ink Type", "Failed"}},
        {"off-line",
         true,
         1,
         [](auto& f) { f.On("GetStatus").Return(-1); },
         {"GetStatus()"},
         {"Setting Ink Type", M(MsgId::RetryPrinterSetting)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::FakeController local;
        local.SetDefault(1);
        row.script(local);
        session.controller().Set(local.MakeController());
        ForgetLog();
        dialogs.answers = {row.answer};
        page.SetInkType(row.item);
        QStringList calls;
        for (const auto& c : local.Calls()) calls << test::Written(c);
        session.controller().Clear();  // before the fake it wraps goes
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(Logged(), row.logged);
    }
}

// --- Procedures -----------------------------------------------------------------------------

TEST_F(InkPageTest, ProcedureStartersAskLogAndRunTheDialog) {
    struct Row {
        InkProcedureMode mode;
        QString question;  // empty: none asked
        QString startLine;
    };
    // Ink fill and pump-up log the same start line and differ in their question. Head wash asks
    // nothing and goes straight to the dialog once the checks have passed.
    const std::vector<Row> rows = {
        {InkProcedureMode::InkFill, M(MsgId::AskPumpUpInk), "Filling Ink"},
        {InkProcedureMode::PumpUp, "start pump up. Check if the drain cartridge is enough space.",
         "Filling Ink"},
        {InkProcedureMode::HeadWash, {}, "Start Headwash"},
    };
    for (const Row& row : rows) {
        // The value returned by the dialog callback alone decides between the last lines
        // "Succeeded" and "Failed"; the calls made before it are the same for both.
        for (bool ok : {true, false}) {
            SCOPED_TRACE(
                QStringLiteral("mode %1, dialog %2").arg(int(row.mode)).arg(ok).toStdString());
            ForgetLog();
            fake.ClearCalls();
            dialogs.shown.clear();
            if (!row.question.isEmpty()) dialogs.answers = {true};
            std::vector<InkProcedureMode> shown;
            bool runningMeanwhile = false;
            // The callback stands in for the real dialog. It records the mode it was given and
            // looks at the session's running flag during the call, as that flag has to be set
            // while the dialog is open.
            page.StartProcedure(row.mode, [&](InkProcedureMode m) {
                shown.push_back(m);
                runningMeanwhile = session.OperationRunning();
                return ok;
            });
            EXPECT_EQ(shown, std::vector<InkProcedureMode>({row.mode}));
            EXPECT_TRUE(runningMeanwhile) << "the status monitor keeps out while the dialog runs";
            EXPECT_EQ(Trace(), QStringList({"GetStatus()", "GetInkMode()"}));
            EXPECT_EQ(dialogs.shown.size(), row.question.isEmpty() ? 0u : 1u);
            if (!row.question.isEmpty()) {
                EXPECT_EQ(dialogs.shown[0].text, row.question);
            }
            EXPECT_EQ(Logged(), QStringList({row.startLine, ok ? "Succeeded" : "Failed"}));
        }
    }
}

TEST_F(InkPageTest, ProcedureStartersRefuse) {
    struct Row {
        const char* name;
        InkProcedureMode mode;
        int status, inkMode;
        std::optional<bool> answer;
        QStringList boxes;
        QStringList logged;
    };
    // The two ink mode rows cover 0, no mode set, and -1, no answer; both show the box and write
    // nothing to the log. A cancelled question is logged as "Failed" even though no start line was
    // written. Rows without an answer are refused before any question comes up.
    const std::vector<Row> rows = {
        {"ink mode 0", InkProcedureMode::HeadWash, 1, 0, {}, {"Set an Inkmode."}, {}},
        {"ink mode unreadable", InkProcedureMode::InkFill, 1, -1, {}, {"Set an Inkmode."}, {}},
        {"ink fill cancelled", InkProcedureMode::InkFill, 1, 0x202, false, {}, {"Failed"}},
        {"pump-up cancelled", InkProcedureMode::PumpUp, 1, 0x202, false, {}, {"Failed"}},
        {"media set up",
         InkProcedureMode::HeadWash,
         2,
         0x202,
         {},
         {},
         {M(MsgId::TurnSecondaryPowerOnWithoutMedia), "Failed"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ForgetLog();
        dialogs.shown.clear();
        fake.On("GetStatus").Return(row.status);
        fake.On("GetInkMode").Return(row.inkMode);
        if (row.answer) dialogs.answers = {*row.answer};
        bool ran = false;
        // The assignment both notes that the dialog was opened and returns true, so a wrongly
        // started procedure would also be visible in the log as "Succeeded".
        page.StartProcedure(row.mode, [&](InkProcedureMode) { return ran = true; });
        EXPECT_FALSE(ran);
        // This list holds message boxes and not questions, so it is empty for the cancelled rows
        // although a question was shown there.
        EXPECT_EQ(dialogs.Messages(), row.boxes);
        EXPECT_EQ(Logged(), row.logged);
    }
}

// The log gets the missing-printer message and "Failed", but no start line, because that is
// written only when the checks are over.
TEST_F(InkPageTest, ProcedureWithoutPrinter) {
    session.controller().Clear();
    page.StartProcedure(InkProcedureMode::HeadWash, [](InkProcedureMode) { return true; });
    EXPECT_EQ(Logged(), QStringList({M(MsgId::PrinterSettingNotCompleted), "Failed"}));
}

// --- Pump history, drain count, ink status --------------------------------------------------

TEST_F(InkPageTest, ClearPumpHistory) {
    struct Row {
        const char* name;
        int history;
        bool yes;
        int result;
        QStringList calls;
        QStringList logged;
    };
    // The selection picks the command, 0 for the cap pump and 1 for the circulation pump, and both
    // commands are sent with argument 0. In the last row the status has been read but no clear
    // command sent, so the question comes after the printer check. No start line is logged in any
    // of the rows.
    const std::vector<Row> rows = {
        {"cap pump", 0, true, 1, {"GetStatus()", "ClearCapPumpHistory(0)"}, {"Succeeded"}},
        {"circulation",
         1,
         true,
         1,
         {"GetStatus()", "ClearCirculationPumpHistory(0)"},
         {"Succeeded"}},
        {"refused", 1, true, 0, {"GetStatus()", "ClearCirculationPumpHistory(0)"}, {"Failed"}},
        {"answered no", 0, false, 1, {"GetStatus()"}, {"Failed"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ForgetLog();
        fake.ClearCalls();
        dialogs.shown.clear();
        dialogs.answers = {row.yes};
        // Both commands get the row's result, so the answer can't reveal which one was sent; the
        // trace does that.
        fake.On("ClearCapPumpHistory").Return(row.result);
        fake.On("ClearCirculationPumpHistory").Return(row.result);
        page.ClearPumpHistory(row.history);
        EXPECT_EQ(dialogs.shown.at(0).text, "Do you really want to clear Pump Rotation History?");
        EXPECT_EQ(Trace(), row.calls);
        EXPECT_EQ(Logged(), row.logged);
    }
}

// The order counts: prepare, clear, then the reset, which is sent only when the clear was
// accepted, as the refusals below show.
TEST_F(InkPageTest, ClearDrainCountResetsThePrinterAfterSuccess) {
    dialogs.answers = {true};
    page.ClearDrainCount();
    EXPECT_EQ(Trace(), QStringList({"GetStatus()", "PrepareDrainInkCountClear()",
                                    "ClearDrainInkCount()", "ResetPrinter()"}));
    EXPECT_EQ(Logged(), QStringList({"Start to clear Drain Ink count", "Succeeded"}));
    EXPECT_EQ(dialogs.shown.at(0).text, "Do you really want to clear Drain Ink count?");
}

// Three refusals in a row on the same fake: the question answered no, the clear refused, and the
// printer off-line. After a refused clear the printer is not reset.
TEST_F(InkPageTest, ClearDrainCountRefusals) {
    dialogs.answers = {false};
    page.ClearDrainCount();
    EXPECT_EQ(Trace(), QStringList({"GetStatus()"}));
    EXPECT_EQ(Logged(), QStringList({"Start to clear Drain Ink count", "Failed"}));

    ForgetLog();
    fake.ClearCalls();
    fake.On("PrepareDrainInkCountClear").Return(0);  // its answer is not used
    fake.On("ClearDrainInkCount").Return(0);
    dialogs.answers = {true};
    page.ClearDrainCount();
    EXPECT_EQ(Trace(),
              QStringList({"GetStatus()", "PrepareDrainInkCountClear()", "ClearDrainInkCount()"}));
    EXPECT_EQ(Logged(), QStringList({"Start to clear Drain Ink count", "Failed"}));

    ForgetLog();
    fake.On("GetStatus").Return(-1);
    page.ClearDrainCount();
    EXPECT_EQ(Logged(), QStringList({M(MsgId::RetryPrinterSetting)}))
        << "the check comes before the start line";
}

// Each button makes its own status check before it sends its value, 3 for filled and 0 for not
// filled. The 3 is also what SetInkType sends after a mode change.
TEST_F(InkPageTest, InkStatusButtons) {
    page.MarkInkFilled();
    page.MarkInkNotFilled();
    EXPECT_EQ(Trace(),
              QStringList({"GetStatus()", "SetInkStatus(3)", "GetStatus()", "SetInkStatus(0)"}));
    EXPECT_EQ(Logged(), QStringList({"SetInkStatus -> Filled", "SetInkStatus -> No-Filled"}));

    ForgetLog();
    fake.On("SetInkStatus").Return(0);
    page.MarkInkFilled();
    EXPECT_TRUE(Logged().isEmpty()) << "a refusal writes nothing";
}

// Needs no page or printer. Code 0 maps to item 4, so callers have to test the result for -1
// instead of treating code 0 as a failure. A failed read of -1 maps to -1 as well, and 0x204,
// which lies between known codes, shows that only exact matches count.
TEST(InkModeTable, CodesAndItems) {
    EXPECT_EQ(InkTypeIndexOf(0x202), 0);
    EXPECT_EQ(InkTypeIndexOf(0x203), 1);
    EXPECT_EQ(InkTypeIndexOf(0x206), 2);
    EXPECT_EQ(InkTypeIndexOf(0x103), 3);
    EXPECT_EQ(InkTypeIndexOf(0), 4);
    EXPECT_EQ(InkTypeIndexOf(-1), -1);
    EXPECT_EQ(InkTypeIndexOf(0x204), -1);
}

}  // namespace
}  // namespace mendora
