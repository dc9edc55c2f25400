/*
 * Runs the connection sequence and the shutdown against a scripted controller and a fake clock,
 * then checks the controller calls, their order and arguments, and the log texts. The step
 * callbacks play the parts outside the flow: the selection hands the fake controller to the
 * session, and the others record that they ran. ShutdownPrinter acts on whatever state
 * RunConnectionFlow left in the session, so the tests of it run the flow first.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/ConnectionFlow.h"
#include "log/MessageTable.h"
#include "session/Session.h"

namespace mendora {
namespace {

using test::Args;

class ConnectionFlowTest : public ::testing::Test {
protected:
    ConnectionFlowTest() {
        // The expected log texts and messages below are English, so the language is set before
        // anything is logged.
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        steps.selectPrinter = [this](QString& model, QString& serial) {
            ++selections;
            // Returning with no controller set and both strings untouched is how a cancelled
            // selection is played.
            if (!connect) return;
            session.controller().Set(fake.MakeController());
            model = "Orvane VX-41";
            serial = "ZS001234";
        };
        steps.buildPages = [this] { ++builds; };
        steps.backup = [this](const QString& folder) { backups << folder; };
        // A call without its own On() answer returns 1, which the flow takes as success; tests of
        // refusals script 0.
        fake.SetDefault(1);
    }

    // Tests give the printer's clock as an offset from this value, so they need no absolute number
    // of seconds.
    int Pc() const { return PrinterClockSeconds(clock.Now()); }
    QStringList LoggedTexts() const { return test::LoggedTexts(session.log()); }

    // Members are built in this order and destroyed in reverse: the home outlives the session, and
    // the clock and dialogs exist before the session that is given them.
    test::TempHome home;
    test::FakeClock clock{QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2))};
    test::ScriptedDialogs dialogs;
    test::FakeController fake;
    Session session{clock, dialogs};
    ConnectionSteps steps;
    bool connect = true;
    int selections = 0, builds = 0;
    QStringList backups;
};

TEST(PrinterClock, CountsSecondsFromTheLocalEpoch) {
    EXPECT_EQ(PrinterClockSeconds(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 10))), 10);
    EXPECT_EQ(PrinterClockSeconds(QDateTime(QDate(2000, 1, 2), QTime(0, 0, 0))), 86400);
    // A time before the epoch counts backwards instead of stopping at zero: one second before 2000
    // gives -1.
    EXPECT_EQ(PrinterClockSeconds(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))), -1);
}

TEST_F(ConnectionFlowTest, RunsEveryStepInOrder) {
    session.log().LogText(3, "before the connection");
    session.settings().autoBackup = true;
    session.settings().autoHeaterOff = true;
    // Ten seconds behind, so the flow has a reason to call SetMachineClock; with equal clocks that
    // call and its log line would be absent.
    fake.On("GetMachineClock").Return(Pc() - 10);
    ASSERT_TRUE(RunConnectionFlow(session, steps));

    EXPECT_EQ(fake.CallNames(), QStringList({"GetMachineClock", "SetMachineClock", "SetSystemMode",
                                             "SetHeaterMode"}));
    EXPECT_EQ(fake.CallsTo("SetMachineClock")[0].args, Args({Pc()}));
    EXPECT_EQ(fake.CallsTo("SetSystemMode")[0].args, Args({1}));
    EXPECT_EQ(fake.CallsTo("SetHeaterMode")[0].args, Args({0}));
    EXPECT_EQ(LoggedTexts(),
              QStringList({"before the connection", "Succeeded Reset Machine Clock",
                           "Succeeded Entered Service Mode", "Succeeded Heater is off"}));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(backups, QStringList{session.log().GetDataFolder() + "backup/"});
    EXPECT_TRUE(session.ConnectionComplete());
    EXPECT_TRUE(session.HeatersOffAtConnect()) << "the heater page shows Off";

    // The log moved to the printer's own file, carrying the lines logged before.
    EXPECT_EQ(session.Serial(), "ZS001234");
    // The name joins model, serial and the fake clock's date, 7 March 2026.
    EXPECT_TRUE(session.log().DailyLogPath().endsWith("/log/Orvane VX-41_ZS001234_20260307.log"));
    QFile file(session.log().DailyLogPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("before the connection"));
    // The last line is already on disk while the session is still open, and lines end in CR LF.
    EXPECT_TRUE(bytes.endsWith("Succeeded Heater is off\r\n"));
}

TEST_F(ConnectionFlowTest, ClockIsSetOnlyWhenThePrinterIsBehind) {
    struct Case {
        int offset;
        // One second behind is enough to set the clock (-1), while an equal clock or one an hour
        // ahead (3600) is left alone.
        bool set;
    } cases[] = {{-10, true}, {-1, true}, {0, false}, {1, false}, {3600, false}};
    for (const auto& c : cases) {
        // A new controller for each case, so that CountOf sees the calls of that case alone.
        test::FakeController printer;
        printer.SetDefault(1);
        printer.On("GetMachineClock").Return(Pc() + c.offset);
        AlignMachineClock(session, *printer.MakeController());
        EXPECT_EQ(printer.CountOf("SetMachineClock"), c.set ? 1 : 0) << c.offset;
    }
}

TEST_F(ConnectionFlowTest, FailingStepsLogNothingAndDoNotStopTheFlow) {
    fake.SetDefault(0);
    // A clock reading of 0 lies far behind Pc(), so the set is still tried, and refused.
    fake.On("GetMachineClock").Return(0);
    ASSERT_TRUE(RunConnectionFlow(session, steps));
    EXPECT_EQ(fake.CallNames(), QStringList({"GetMachineClock", "SetMachineClock", "SetSystemMode",
                                             "SetHeaterMode"}));
    EXPECT_FALSE(LoggedTexts().join('|').contains("Succeeded"));
    EXPECT_TRUE(session.ConnectionComplete());
    EXPECT_FALSE(session.HeatersOffAtConnect()) << "a refused heater-off leaves the page On";
    EXPECT_TRUE(backups.isEmpty()) << "AutoBackup is 0 in the template";
}

TEST_F(ConnectionFlowTest, CancelledSelectionLeavesNoPrinterAndAsksForAPowerCycle) {
    connect = false;
    // Set to true first, so that the false below proves the flow clears the flag and not merely
    // that it started out false.
    session.SetConnectionComplete(true);
    EXPECT_FALSE(RunConnectionFlow(session, steps));
    EXPECT_FALSE(session.ConnectionComplete());
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(session.Serial(), "NOSERIAL");
    ShutdownPrinter(session);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{"Restart Secondary Power button. off->on->off->on, on->off->on"});
}

TEST_F(ConnectionFlowTest, ShutdownRestoresNormalModesAndReleasesOnce) {
    session.settings().autoHeaterOff = false;
    ASSERT_TRUE(RunConnectionFlow(session, steps));
    EXPECT_EQ(fake.CountOf("SetHeaterMode"), 0);
    // Drops the calls made while connecting, so the list below holds the shutdown alone.
    fake.ClearCalls();
    // Both mode changes are refused: each gets its own message, and the controller is released all
    // the same.
    fake.On("SetSystemMode").Return(0);
    fake.On("SetHeaterMode").Return(0);
    ShutdownPrinter(session);
    EXPECT_EQ(fake.CallNames(), QStringList({"SetSystemMode", "SetHeaterMode", "Release"}));
    EXPECT_EQ(fake.CallsTo("SetSystemMode")[0].args, Args({0}));
    // Normal heater mode is 2, not the 0 that switches the heaters off, and it is sent even though
    // connecting left the heaters alone.
    EXPECT_EQ(fake.CallsTo("SetHeaterMode")[0].args, Args({2}));
    EXPECT_EQ(dialogs.Messages(),
              QStringList({"Failed to SetSystemMode-Normal", "Failed to SetHeaterMode-Normal"}));
    EXPECT_EQ(fake.Releases(), 1);
    EXPECT_FALSE(session.controller().IsConnected());
}

}  // namespace
}  // namespace mendora
