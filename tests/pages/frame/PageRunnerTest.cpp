// The guarded operation every page handler runs through: the order of start message, guard,
// steps and ending, and the operation scope around the steps.

#include <gtest/gtest.h>

#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/frame/PageRunner.h"
#include "session/Session.h"

namespace mendora {
namespace {

class PageRunnerTest : public ::testing::Test {
protected:
    PageRunnerTest() {
        // The language is set through a static call and outlives a test, so it is fixed here; the
        // expected lines below are written out in English.
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
    }
    // The status is scripted before the controller is handed to the session, so whatever reads it
    // first already gets `status`.
    void Connect(int status) {
        fake.On("GetStatus").Return(status);
        session.controller().Set(fake.MakeController());
    }
    // Cuts off the lines that were there at the last `Mark()`. With `mark` still 0 the whole log
    // comes back; a test that runs several operations marks before each one to see just its own
    // lines.
    QStringList Logged() const { return test::LoggedTexts(session.log()).mid(mark); }
    void Mark() { mark = test::LoggedTexts(session.log()).size(); }
    // A handler's steps: one controller call, then the given ending.
    std::function<Ending(Controller&)> Steps(Ending ending) {
        // The ending is copied into the returned function, but the flags are reached through
        // `this`, so the function must not outlive the fixture. `WakeUp` leaves a trace in the
        // fake's call list, which shows independently of `ranSteps` whether the steps ran.
        return [this, ending](Controller& c) {
            ranSteps = true;
            runningDuringSteps = session.OperationRunning();
            c.WakeUp();
            return ending;
        };
    }

    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    test::FakeController fake;
    // Members are destroyed in reverse order, so the session, declared after the clock, the
    // dialogs and the fake, goes before them. Moving it up would leave it holding things already
    // gone.
    Session session{clock, dialogs};
    bool ranSteps = false;
    bool runningDuringSteps = false;
    qsizetype mark = 0;
};

TEST_F(PageRunnerTest, EndingsLogSucceededFailedOrNothing) {
    const struct {
        const char* name;
        Ending ending;
        bool result;
        QStringList logged;
    } cases[] = {
        {"succeeded", Ending::Succeeded, true, {"Getting System Report", "Succeeded"}},
        {"failed", Ending::Failed, false, {"Getting System Report", "Failed"}},
        {"logged by the steps", Ending::Logged, true, {"Getting System Report"}},
    };
    Connect(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mark();
        // x
        fake.ClearCalls();
        // The empty braces are the arguments of the start message, which takes none here. `Logged`
        // and `Succeeded` both make the result true; they differ in whether a last line is
        // written.
        const bool ok = RunOperation(
            session, {"Test", MsgId::GettingSystemReport, {}, Guard::Online()}, Steps(c.ending));
        EXPECT_EQ(ok, c.result);
        EXPECT_EQ(Logged(), c.logged);
        EXPECT_EQ(fake.CallNames(), QStringList({"GetStatus", "WakeUp"}))
            << "the off-line check reads the status, then the steps run";
        EXPECT_TRUE(runningDuringSteps);
        EXPECT_FALSE(session.OperationRunning()) << "the scope ends with the steps";
    }
}

// Shows that the start message is logged before the guard is asked: a refused operation still has
// its "Getting System Report" line, followed by the guard's reason and no "Failed".
TEST_F(PageRunnerTest, FailingGuardEndsBeforeAnyStepWithItsOwnMessage) {
    // The wanted readiness decides, not the status alone: status 2 passes the plain `Online()` of
    // the test above, yet is refused here when `PowerOnNoMedia` is asked for.
    const struct {
        const char* name;
        int status;
        Guard guard;
        QString message;
    } cases[] = {
        {"off-line", -1, Guard::Online(), Msg(MsgId::RetryPrinterSetting)},
        {"power on without media needed", 2, Guard::Online(Readiness::PowerOnNoMedia),
         Msg(MsgId::TurnSecondaryPowerOnWithoutMedia)},
        {"media needed", 1, Guard::Online(Readiness::MediaSetUp),
         Msg(MsgId::TurnSecondaryPowerOnAndSetMedia)},
        {"power needed", 0, Guard::Online(Readiness::PowerOn),
         Msg(MsgId::TurnSecondaryPowerOnOrRestart)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fake for each row, so the `WakeUp` check sees the calls of that row alone. It
        // dies at the end of the loop body, which is why the session has to let go of its
        // controller before then.
        test::FakeController printer;
        printer.On("GetStatus").Return(c.status);
        session.controller().Set(printer.MakeController());
        Mark();
        ranSteps = false;
        EXPECT_FALSE(RunOperation(session, {"Test", MsgId::GettingSystemReport, {}, c.guard},
                                  Steps(Ending::Succeeded)));
        EXPECT_FALSE(ranSteps);
        EXPECT_EQ(Logged(), QStringList({"Getting System Report", c.message}));
        EXPECT_FALSE(printer.CallNames().contains("WakeUp"));
        session.controller().Clear();  // released while its fake still stands
    }
}

TEST_F(PageRunnerTest, ARefusalCanAlsoBeLoggedAsFailed) {
    test::FakeController printer;
    printer.On("GetStatus").Return(-1);
    session.controller().Set(printer.MakeController());
    Mark();
    // Built as a named object because `refusalFails` is set apart from the four values in the
    // braces. With it the log gets a third line: start message, reason, then "Failed".
    Operation op{"Test", MsgId::GettingSystemReport, {}, Guard::Online()};
    op.refusalFails = true;
    EXPECT_FALSE(RunOperation(session, op, Steps(Ending::Succeeded)));
    EXPECT_FALSE(ranSteps);
    EXPECT_EQ(Logged(), QStringList({"Getting System Report", Msg(MsgId::RetryPrinterSetting),
                                     Msg(MsgId::Failed)}));
    session.controller().Clear();  // released while its fake still stands
}

// `Connect` is not called, so the session has no controller. `Online()` then logs one message and
// shows a different one in a dialog; `Quiet()` refuses as well, but leaves just the start message
// and no dialog.
TEST_F(PageRunnerTest, WithoutPrinterReportsNotConnectedOrEndsQuietly) {
    Mark();
    EXPECT_FALSE(RunOperation(session, {"Test", MsgId::GettingSystemReport, {}, Guard::Online()},
                              Steps(Ending::Succeeded)));
    EXPECT_EQ(Logged(),
              QStringList({"Getting System Report", Msg(MsgId::PrinterSettingNotCompleted)}));
    EXPECT_EQ(dialogs.Messages(), QStringList({Msg(MsgId::RetryPrinterSetting)}));

    Mark();
    // Drops the dialog of the first run; otherwise the check for an empty list would fail on that
    // old entry.
    dialogs.shown.clear();
    EXPECT_FALSE(RunOperation(session, {"Test", MsgId::GettingSystemReport, {}, Guard::Quiet()},
                              Steps(Ending::Succeeded)));
    EXPECT_EQ(Logged(), QStringList({"Getting System Report"}));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(ranSteps);
}

TEST_F(PageRunnerTest, StartMessageTakesItsArguments) {
    Connect(3);
    Mark();
    // "Scan" is put into the text of `StartAging`, giving "Start Scan Aging". The steps end with
    // `Logged`, so the runner adds no line after it.
    RunOperation(session, {"Aging", MsgId::StartAging, {"Scan"}, Guard::Connected()},
                 Steps(Ending::Logged));
    EXPECT_EQ(Logged(), QStringList({"Start Scan Aging"}));
    EXPECT_EQ(fake.CallNames(), QStringList({"WakeUp"})) << "a pointer-only guard reads no status";
}

TEST_F(PageRunnerTest, ProgressNamesTheOperationWhileItRunsAndClearsAfter) {
    // Four reports are expected, in this order: the operation's start, the step "Waiting" at 3 of
    // 30, an empty operation when the scope ends, and last the outcome. A listener that takes the
    // first empty operation for the result would miss the outcome.
    Connect(2);
    std::vector<OperationProgress> seen;
    const int key =
        session.AddProgressListener([&](const OperationProgress& p) { seen.push_back(p); });
    RunOperation(session, {"Cleaning", MsgId::GettingSystemReport, {}, Guard::Online()},
                 [&](Controller&) {
                     session.ReportProgress("Waiting", 3, 30);
                     return Ending::Succeeded;
                 });
    // The listener writes into the local `seen`, and the session outlives it, so it is removed
    // before the test returns.
    session.RemoveProgressListener(key);
    // Asserted rather than expected, since the lines below index up to `seen[3]`.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].operation, "Cleaning");
    EXPECT_EQ(seen[1].step, "Waiting");
    EXPECT_EQ(seen[1].done, 3);
    EXPECT_EQ(seen[1].total, 30);
    EXPECT_TRUE(seen[2].operation.isEmpty()) << "the end of the operation is reported";
    EXPECT_TRUE(seen[3].operation.isEmpty());
    EXPECT_EQ(seen[3].outcome, "Cleaning succeeded") << "then how it ended";
    EXPECT_FALSE(seen[3].failed);
}

TEST_F(PageRunnerTest, ARefusedGuardSaysWhyTheOperationDidNotStart) {
    Connect(0);  // neither power bit
    std::vector<OperationProgress> seen;
    const int key =
        session.AddProgressListener([&](const OperationProgress& p) { seen.push_back(p); });
    // With `std::nullopt` there is no start message, so the refusal's reason is the last line in
    // the log and `LastMessage()` can be compared with the tail of the outcome.
    RunOperation(session, {"Cleaning", std::nullopt, {}, Guard::Online(Readiness::MediaSetUp)},
                 Steps(Ending::Succeeded));
    session.RemoveProgressListener(key);
    EXPECT_FALSE(ranSteps);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.back().failed);
    EXPECT_EQ(seen.back().outcome, "Cleaning not started: " + session.log().LastMessage());
    EXPECT_FALSE(session.log().LastMessage().isEmpty());

    // The same refusal again: its line repeats the last one and is not logged twice, and the
    // outcome still says why (the status monitor may have said it just before).
    seen.clear();
    // The first listener is already removed, so `seen` gets one entry per report, from this run
    // alone.
    const int again =
        session.AddProgressListener([&](const OperationProgress& p) { seen.push_back(p); });
    RunOperation(session, {"Cleaning", std::nullopt, {}, Guard::Online(Readiness::MediaSetUp)},
                 Steps(Ending::Succeeded));
    session.RemoveProgressListener(again);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().outcome, "Cleaning not started: " + session.log().LastMessage());
}

}  // namespace
}  // namespace mendora
