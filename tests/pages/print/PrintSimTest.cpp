// The print adjustment and heater pages against the simulated printer: a test print reaches
// the printer through the socket spooler with its document name, pattern and parameter; the
// adjustments are stored and read back; the encoder set-up runs to its result; the heaters
// toggle; faults made with `vx41sim ctl fail OP once` fail exactly one call.
#include <gtest/gtest.h>

#include <QThread>

#include "LoggedTexts.h"
#include "SimHarness.h"
#include "SpoolerFixture.h"
#include "log/MessageTable.h"
#include "pages/heater/HeaterPage.h"
#include "pages/print/FlushPositionAdjust.h"
#include "pages/print/PrintPage.h"
#include "session/Session.h"

namespace mendora {
namespace {

// Joins the page to a simulated printer over both of its paths: the controller connection for
// commands, and a queue entry with the simulator's port for print jobs. Tests act through the page
// and check the result in the log, by reading back, or through the simulator's control commands.
class PrintSim : public test::SpoolerFixture {
protected:
    PrintSim() {
        // The expected log texts are English, so the language is fixed before the session starts.
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        // The spooler finds the printer through this entry, so it has to carry the port this
        // simulator listens on.
        WriteQueueList(QueueLine("Orvane VX-41", "Orvane VX-41", quint16(sim.Port())));
        session.controller().Set(sim.Connect());
    }
    QStringList Logged() const { return test::LoggedTexts(session.log()).mid(mark); }
    void Mark() { mark = test::LoggedTexts(session.log()).size(); }
    QByteArray Status(const char* key) const {
        for (const QByteArray& line : sim.Ctl({"status"}).split('\n'))
            if (line.startsWith(QByteArray(key) + '=')) return line.mid(qsizetype(strlen(key)) + 1);
        return "<none>";
    }
    void Ctl(const QStringList& args) {
        int code = -1;
        const QByteArray out = sim.Ctl(args, &code);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_EQ(code, 0) << out.toStdString();
    }

    vx41sim::test::Simulator sim{R"({"speed": 1000, "settings": {"heater_mode": 2}})"};
    // No CUPS server answers here: the socket spooler takes the jobs.
    test::EnvGuard noCups{"CUPS_SERVER", (home_.Path() + "/no-cups.sock").toUtf8()};
    // Declared after the simulator and the environment guard, so both are in place when the
    // session is built and last until it is gone.
    Session session{clock_, dialogs_};
    PrintPage page{session};
    qsizetype mark = 0;
};

TEST_F(PrintSim, NozzleTestPrintReachesThePrinter) {
    page.TestPrintNozzle();
    // "Succeeded" means that the spooler took the job, not that the printer already has it.
    EXPECT_EQ(Logged(), QStringList({"Print Nozzle Check Test Pattern", "Succeeded"}));
    QByteArray job;
    // Waits at most 400 times 25 ms, about 10 seconds.
    for (int i = 0; i < 400 && !job.contains("kind=page"); ++i) {
        job = sim.Ctl({"last-job"});
        if (!job.contains("kind=page"))
            QThread::msleep(25);  // the spooler delivers on its own time
    }
    EXPECT_TRUE(job.contains("document=Nozzle Test\npattern=1\nparameter=1\n"))
        << job.toStdString();
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

TEST_F(PrintSim, AdjustmentsAreStoredAndReadBack) {
    page.values().headRank = {"A1B2C3D4", "E5F6G7H8", "J9K1L2M3"};
    page.SetHeadRank();
    // Emptied before the read, so the parts checked below can only come from the printer; the
    // other two adjustments do the same.
    page.values().headRank = {};
    page.GetHeadRank();
    EXPECT_EQ(page.values().headRank, (std::array<QString, 3>{"A1B2C3D4", "E5F6G7H8", "J9K1L2M3"}));

    // Index 27 is sent as 27 - 40 = -13.
    page.values().biDirIndex = 27;
    page.SetBiDir();
    page.values().currentBiDir.clear();
    page.GetBiDir();
    EXPECT_EQ(page.values().currentBiDir, "-13");

    page.values().measuredLength = "396";
    page.SetFeedCorrection();
    page.values().currentFeed.clear();
    page.GetFeedCorrection();
    EXPECT_EQ(page.values().currentFeed, "1.01");
    EXPECT_EQ(
        Logged(),
        QStringList({"Setting Head Rank", "Succeeded A1B2C3D4E5F6G7H8J9K1L2M3", "Getting Head Rank",
                     "Succeeded A1B2C3D4E5F6G7H8J9K1L2M3", "Setting Bi-Dir adjustment paramater",
                     "Succeeded", "Getting Bi-Dir adjustment paramater", "Succeeded",
                     "Setting Feed calibration adjustment paramater", "Succeeded x: 101, y: 0",
                     "Getting Feed calibration adjustment paramater", "Succeeded"}));
}

TEST_F(PrintSim, EncoderSetUpRunsToItsResult) {
    page.SetUpLinearEncoder();
    EXPECT_EQ(Logged(), QStringList({"Setting Linear Encoder adjustment paramater", "Succeeded"}));
    EXPECT_GE(clock_.SteadyMs(), PrintPage::kEncoderSettleMs);

    // The fault is used up by one call, so the second run fails and the third succeeds again.
    Ctl({"fail", "GetLinearEncoderSetupResult", "once"});
    Mark();
    page.SetUpLinearEncoder();
    EXPECT_EQ(Logged(), QStringList({"Setting Linear Encoder adjustment paramater", "Failed"}));
    Mark();
    page.SetUpLinearEncoder();
    EXPECT_EQ(Logged(), QStringList({"Setting Linear Encoder adjustment paramater", "Succeeded"}));
}

TEST_F(PrintSim, FlushingPositionIsKeptBySetAndDiscardedByCancel) {
    FlushPositionAdjust adjust(session);
    ASSERT_TRUE(adjust.Start());
    const int stored = adjust.setting();
    adjust.Step(FlushPositionAdjust::kLeft);
    adjust.Step(FlushPositionAdjust::kLeft);
    // Only the direction is checked, because the size of a step is the simulator's own.
    EXPECT_LT(adjust.position(), stored);
    const int moved = adjust.position();
    EXPECT_EQ(adjust.Set(), FlushPositionAdjust::Result::Ok);

    // A second adjustment reads its setting from the printer, which proves that Set stored the
    // moved position there.
    FlushPositionAdjust again(session);
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(again.setting(), moved);
    again.Step(FlushPositionAdjust::kRight);
    EXPECT_EQ(again.Cancel(), FlushPositionAdjust::Result::Ok);
    // The same object can be started again after an ending, and it reads the stored setting anew.
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(again.setting(), moved) << "Cancel discards";
    EXPECT_EQ(again.Cancel(), FlushPositionAdjust::Result::Ok);

    Ctl({"fail", "StartFlushPositionAdjust", "once"});
    EXPECT_FALSE(again.Start());
}

TEST_F(PrintSim, HeadHistoryClearAndItsFaults) {
    // One Yes for each of the three clear requests below; the fault falls on the second.
    dialogs_.answers = {true, true, true};
    page.ClearHeadHistory();
    Ctl({"fail", "ClearHeadHistoryStep3", "once"});
    page.ClearHeadHistory();
    page.ClearHeadHistory();
    EXPECT_EQ(Logged(),
              QStringList({"Start to clear head logs", "Succeeded", "Start to clear head logs",
                           "Failed", "Start to clear head logs", "Succeeded"}));

    Ctl({"fail", "GetHeadRank", "once"});
    // The fault stays listed until a matching call uses it up, after which the entry is empty.
    EXPECT_EQ(Status("failing_once"), "GetHeadRank");
    Mark();
    page.GetHeadRank();
    EXPECT_EQ(Logged().value(1), "Failed");
    EXPECT_EQ(Status("failing_once"), "");

    int code = 0;
    // Goes past the Ctl() helper, which would fail the test on the exit code of 1 expected here.
    sim.Ctl({"fail", "GetHeadRank", "twice"}, &code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Status("failing"), "");
}

TEST_F(PrintSim, HeaterTogglesTwice) {
    // The simulator was set up with heater mode 2, so the first toggle switches off.
    HeaterPage heater(session);
    heater.Toggle();
    EXPECT_EQ(Status("heater_mode"), "0");
    heater.Toggle();
    EXPECT_EQ(Status("heater_mode"), "2");
    EXPECT_EQ(Logged(), QStringList({"Setting Heater Mode", "On changed to Off",
                                     "Setting Heater Mode", "Off changed to On"}));
    Ctl({"fail", "SetHeaterMode", "once"});
    heater.Toggle();
    // A refused change must leave the printer's mode as it was.
    EXPECT_EQ(Status("heater_mode"), "2");
    EXPECT_EQ(Logged().last(), "Failed");
}

}  // namespace
}  // namespace mendora
