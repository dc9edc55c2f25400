// The printer selection, a test pattern and a firmware installation against the simulated
// printer, once through a real CUPS server and once through the socket spooler.
#include <gtest/gtest.h>

#include <QThread>

#include "CupsTestServer.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "SilentListener.h"
#include "SimHarness.h"
#include "SpoolerFixture.h"
#include "log/MessageTable.h"
#include "pages/system/FirmwareUpgrade.h"
#include "printer/ControllerLoader.h"
#include "printer/PrintTestPattern.h"
#include "printer/PrinterSelection.h"
#include "printer/SocketSpooler.h"
#include "printer/SpoolerQueues.h"
#include "session/Session.h"

namespace mendora {
namespace {

enum class Backend { Cups, Socket };

class SimulatorJobs : public test::SpoolerFixture, public ::testing::WithParamInterface<Backend> {
protected:
    SimulatorJobs() { MessageTable::SetLanguage(Language::English); }

    // Polls `ctl last-job` until the printer has a job of `kind` (CUPS delivers on its own time).
    QByteArray LastJob(vx41sim::test::Simulator& sim, const char* kind) {
        QByteArray out;
        for (int i = 0; i < 400 && !out.contains(QByteArray("kind=") + kind); ++i) {
            out = sim.Ctl({"last-job"});
            if (!out.contains(QByteArray("kind=") + kind)) QThread::msleep(25);
        }
        return out;
    }
};

TEST_P(SimulatorJobs, ConnectPrintAPatternAndInstallFirmware) {
    vx41sim::test::Simulator sim(R"({"identity": {"serial": "ZS00123"}, "speed": 400})");
    const QString uri = QString("socket://127.0.0.1:%1").arg(sim.Port());
    std::unique_ptr<test::CupsTestServer> cups;
    QString queue;
    if (GetParam() == Backend::Cups) {
        cups = std::make_unique<test::CupsTestServer>();
        MENDORA_REQUIRE_CUPS(*cups);
        queue = "VX41_Service";
        ASSERT_TRUE(cups->AddQueue(queue, uri));
    } else {
        queue = "VX41 Service";
        WriteQueueList(QueueLine(queue, "Orvane VX-41", quint16(sim.Port())));
        qputenv("CUPS_SERVER", (home_.Path() + "/no-cups.sock").toUtf8());
    }

    Session session(clock_, dialogs_);
    session.Start("/opt/mendora/mendora");
    ControllerLibrary library(ControllerLibrary::kDefaultName, {vx41sim::test::BinDir()});
    PrinterSelection selection(session, LibrarySource(library), SpoolerQueueLister(session));
    selection.OnInitDialog();
    // The CUPS queues come with the socket spooler's list (there its default queue).
    const std::vector<PrinterRow> rows = selection.DisplayRows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const PrinterRow& r) { return r.name == queue; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(rows.size(), GetParam() == Backend::Cups ? 2u : 1u);
    EXPECT_EQ(row->status, "ready");
    EXPECT_EQ(row->port, uri) << "the port says where the queue's jobs go";
    ASSERT_EQ(selection.OnConnect(int(row - rows.begin())), PrinterSelection::Outcome::Connected);
    EXPECT_EQ(selection.Serial(), "ZS00123");

    std::unique_ptr<Spooler> spooler = PickSpoolerFor(session, queue);
    EXPECT_EQ(spooler->Kind(), GetParam() == Backend::Cups ? "CUPS" : "socket");
    ASSERT_TRUE(PrintTestPattern(*spooler, dialogs_, "Bi-Dir Test", 10, -40));
    const QByteArray page = LastJob(sim, "page");
    EXPECT_TRUE(page.contains("document=Bi-Dir Test\npattern=10\nparameter=-40\n"))
        << page.toStdString();

    const QString image = home_.Path() + "/new.rfw";
    QFile f(image);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("VX41FW:1.45;VX41 MAIN\n" + QByteArray(200000, '\x5a'));
    f.close();
    FirmwareUpgrade upgrade(session, *spooler, image, selection.PrinterName());
    ASSERT_EQ(upgrade.Start(), FirmwareUpgrade::State::Polling);
    int seenProgress = 0;
    for (int i = 0; i < 2000 && (upgrade.state() == FirmwareUpgrade::State::Polling ||
                                 upgrade.state() == FirmwareUpgrade::State::Restarting);
         ++i) {
        upgrade.Tick();
        seenProgress = std::max(seenProgress, upgrade.Progress());
        QThread::msleep(2);  // the printer works in real time
    }
    ASSERT_EQ(upgrade.state(), FirmwareUpgrade::State::Complete) << upgrade.Cause().toStdString();
    EXPECT_EQ(upgrade.Progress(), 100);
    EXPECT_EQ(upgrade.InstalledVersion(), "1.45;VX41 MAIN") << "read back after the restart";
    EXPECT_TRUE(sim.Ctl({"status"}).contains("firmware=1.45;VX41 MAIN"))
        << sim.Ctl({"status"}).toStdString();
    const QByteArray firmwareJob = sim.Ctl({"last-job", "--save", sim.Path("image.bin")});
    QFile received(sim.Path("image.bin"));
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(received.readAll(), "VX41FW:1.45;VX41 MAIN\n" + QByteArray(200000, '\x5a'))
        << "the file travels byte for byte";
    session.controller().Get()->Release();
}

class FirmwareFaults : public test::SpoolerFixture {
protected:
    FirmwareFaults() { MessageTable::SetLanguage(Language::English); }
    QString Image() {
        const QString image = home_.Path() + "/new.rfw";
        QFile f(image);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("VX41FW:1.45;VX41 MAIN\n" + QByteArray(200000, '\x5a'));
        return image;
    }
    QStringList Logged(Session& session) const { return test::LoggedTexts(session.log()); }
};

// The printer is killed while its phases are followed: polling used to go on for ever (the
// unreachable status read as a phase); it ends after 30 s without an answer and says why.
TEST_F(FirmwareFaults, PrinterKilledMidPollEndsThePolling) {
    vx41sim::test::Simulator sim(R"({"speed": 1})");
    WriteQueueList(QueueLine("VX41", "Orvane VX-41", quint16(sim.Port())));
    Session session(clock_, dialogs_);
    session.Start("/opt/mendora/mendora");
    session.controller().Set(sim.Connect());
    ASSERT_TRUE(session.controller().Get()->Open());
    SocketSpooler spooler(EnvFolder(), clock_);
    FirmwareUpgrade upgrade(session, spooler, Image(), "VX41");
    ASSERT_EQ(upgrade.Start(), FirmwareUpgrade::State::Polling);
    upgrade.Tick();
    ASSERT_EQ(upgrade.state(), FirmwareUpgrade::State::Polling) << "still installing";
    sim.Kill();
    int ticks = 0;
    while (upgrade.state() == FirmwareUpgrade::State::Polling && ticks < 200) {
        upgrade.Tick();
        clock_.Advance(FirmwareUpgrade::kPollMs - FirmwareUpgrade::kTickSleepMs);
        ++ticks;
    }
    EXPECT_EQ(upgrade.state(), FirmwareUpgrade::State::Stopped);
    EXPECT_NEAR(ticks, FirmwareUpgrade::kUnreachableLimitMs / FirmwareUpgrade::kPollMs, 2);
    EXPECT_TRUE(upgrade.Cause().contains("30 seconds")) << upgrade.Cause().toStdString();
    EXPECT_TRUE(Logged(session).contains(upgrade.Cause()));
}

// Follows the installation in real time until it ends (the printer works on its own clock).
FirmwareUpgrade::State FollowToTheEnd(FirmwareUpgrade& upgrade) {
    for (int i = 0; i < 4000 && (upgrade.state() == FirmwareUpgrade::State::Polling ||
                                 upgrade.state() == FirmwareUpgrade::State::Restarting);
         ++i) {
        upgrade.Tick();
        QThread::msleep(2);
    }
    return upgrade.state();
}

// The printer restarts while it takes the image: the polling ends at the first look that
// shows it out of its update mode, saying so, and the old firmware stays.
TEST_F(FirmwareFaults, PrinterRestartedMidInstallEndsThePollingAtOnce) {
    vx41sim::test::Simulator sim(R"({"speed": 1})");
    WriteQueueList(QueueLine("VX41", "Orvane VX-41", quint16(sim.Port())));
    Session session(clock_, dialogs_);
    session.Start("/opt/mendora/mendora");
    session.controller().Set(sim.Connect());
    ASSERT_TRUE(session.controller().Get()->Open());
    SocketSpooler spooler(EnvFolder(), clock_);
    FirmwareUpgrade upgrade(session, spooler, Image(), "VX41");
    ASSERT_EQ(upgrade.Start(), FirmwareUpgrade::State::Polling);
    upgrade.Tick();
    ASSERT_EQ(upgrade.state(), FirmwareUpgrade::State::Polling);
    sim.Ctl({"restart"});
    EXPECT_EQ(upgrade.Tick(), FirmwareUpgrade::State::Stopped);
    EXPECT_TRUE(upgrade.Cause().contains("left its update mode")) << upgrade.Cause().toStdString();
    EXPECT_TRUE(Logged(session).contains(upgrade.Cause()));
    EXPECT_TRUE(sim.Ctl({"status"}).contains("firmware=1.31;VX41 MAIN"));
    session.controller().Get()->Release();
}

// An image the printer refuses (no firmware) leaves it in its update mode with a data error;
// the next installation asks for the update mode again and the good image goes in.
TEST_F(FirmwareFaults, RefusedImageThenAGoodOne) {
    vx41sim::test::Simulator sim(R"({"speed": 400})");
    WriteQueueList(QueueLine("VX41", "Orvane VX-41", quint16(sim.Port())));
    Session session(clock_, dialogs_);
    session.Start("/opt/mendora/mendora");
    session.controller().Set(sim.Connect());
    ASSERT_TRUE(session.controller().Get()->Open());
    SocketSpooler spooler(EnvFolder(), clock_);
    const QString bad = home_.Path() + "/bad.rfw";
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no firmware at all");
    f.close();
    FirmwareUpgrade refused(session, spooler, bad, "VX41");
    ASSERT_EQ(refused.Start(), FirmwareUpgrade::State::Polling);
    EXPECT_EQ(FollowToTheEnd(refused), FirmwareUpgrade::State::Stopped);
    EXPECT_EQ(UpdatePhase(refused.LastStatus()), 8) << "data error";

    FirmwareUpgrade good(session, spooler, Image(), "VX41");
    ASSERT_EQ(good.Start(), FirmwareUpgrade::State::Polling) << good.Cause().toStdString();
    EXPECT_EQ(FollowToTheEnd(good), FirmwareUpgrade::State::Complete) << good.Cause().toStdString();
    EXPECT_EQ(good.InstalledVersion(), "1.45;VX41 MAIN");
    session.controller().Get()->Release();
}

// The image goes to a listener that is no printer: it accepts the connection but neither
// reads nor closes. The job used to count as delivered (and the printer then waited in
// phase 1 for ever); now the send fails within the bound and no polling starts.
TEST_F(FirmwareFaults, SilentListenerFailsTheSendInsteadOfPolling) {
    vx41sim::test::Simulator sim;
    const test::SilentListener silent;
    ASSERT_NE(silent.Port(), 0);
    WriteQueueList(QueueLine("Silent", "Orvane VX-41", silent.Port()));

    Session session(clock_, dialogs_);
    session.Start("/opt/mendora/mendora");
    session.controller().Set(sim.Connect());
    ASSERT_TRUE(session.controller().Get()->Open());
    SpoolerTimeouts timeouts;
    timeouts.ioMs = 200;
    SocketSpooler spooler(EnvFolder(), clock_, timeouts);
    FirmwareUpgrade upgrade(session, spooler, Image(), "Silent");
    EXPECT_EQ(upgrade.Start(), FirmwareUpgrade::State::Failed);
    // The cause goes to the log file.
    const QByteArray logged = session.log().DailyBuffer();
    EXPECT_TRUE(logged.contains("The printer took too long to answer.")) << logged.constData();
}

INSTANTIATE_TEST_SUITE_P(Spoolers, SimulatorJobs, ::testing::Values(Backend::Cups, Backend::Socket),
                         [](const auto& info) {
                             return info.param == Backend::Cups ? "Cups" : "Socket";
                         });

}  // namespace
}  // namespace mendora
