// The printer selection, a test pattern and a firmware installation against the simulated
// printer, once through a real CUPS server and once through the socket spooler.
#include <gtest/gtest.h>

#include <QThread>

#include "CupsTestServer.h"
#include "FakeController.h"
#include "SimHarness.h"
#include "SpoolerFixture.h"
#include "session/Session.h"
#include "log/MessageTable.h"
#include "printer/ControllerLoader.h"
#include "pages/FirmwareUpgrade.h"
#include "printer/PrintTestPattern.h"
#include "printer/PrinterSelection.h"
#include "printer/SpoolerQueues.h"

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
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const PrinterRow& r) { return r.name == queue; });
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
    EXPECT_TRUE(page.contains("document=Bi-Dir Test\npattern=10\nparameter=-40\n")) << page.toStdString();

    const QString image = home_.Path() + "/new.rfw";
    QFile f(image);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("VX41FW:1.45;VX41 MAIN\n" + QByteArray(200000, '\x5a'));
    f.close();
    FirmwareUpgrade upgrade(session, *spooler, image, selection.PrinterName());
    ASSERT_EQ(upgrade.Start(), FirmwareUpgrade::State::Polling);
    int seenProgress = 0;
    for (int i = 0; i < 2000 && upgrade.state() == FirmwareUpgrade::State::Polling; ++i) {
        upgrade.Tick();
        seenProgress = std::max(seenProgress, upgrade.Progress());
        QThread::msleep(2);  // the printer works in real time
    }
    ASSERT_EQ(upgrade.state(), FirmwareUpgrade::State::Complete);
    EXPECT_EQ(upgrade.Progress(), 100);
    EXPECT_TRUE(sim.Ctl({"status"}).contains("firmware=1.45;VX41 MAIN")) << sim.Ctl({"status"}).toStdString();
    const QByteArray firmwareJob = sim.Ctl({"last-job", "--save", sim.Path("image.bin")});
    QFile received(sim.Path("image.bin"));
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(received.readAll(), "VX41FW:1.45;VX41 MAIN\n" + QByteArray(200000, '\x5a'))
        << "the file travels byte for byte";
    session.controller().Get()->Release();
}

INSTANTIATE_TEST_SUITE_P(Spoolers, SimulatorJobs, ::testing::Values(Backend::Cups, Backend::Socket),
                         [](const auto& info) { return info.param == Backend::Cups ? "Cups" : "Socket"; });

}  // namespace
}  // namespace mendora
