// Firmware installation: update mode, the file to the printer's queue, the phases followed to
// the end. The queue is a recording listener behind the socket spooler; the printer's status
// word comes from the fake controller.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QProgressBar>
#include <QTemporaryFile>

#include "FakeController.h"
#include "LoggedTexts.h"
#include "RecordingListener.h"
#include "SpoolerFixture.h"
#include "log/MessageTable.h"
#include "pages/system/CFirmUpgradeDlg.h"
#include "pages/system/FirmwareUpgrade.h"
#include "printer/SocketSpooler.h"
#include "session/Session.h"

namespace mendora {
namespace {

using test::Args;
using State = FirmwareUpgrade::State;

constexpr int Phase(int phase, int progress = 0) {
    return int(0x80000000u | (unsigned(phase) << 24) | (unsigned(progress) << 16));
}

class Firmware : public test::SpoolerFixture {
protected:
    Firmware() {
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        WriteQueueList(QueueLine("VX41", "Orvane VX-41", listener.Port()));
        fake.SetDefault(1);
        fake.On("GetStatus").Return(Phase(1));
        session.controller().Set(fake.MakeController());
        image = WriteImage(QByteArray(32768, 'f'));
    }
    QString WriteImage(const QByteArray& bytes) {
        const QString path = home_.Path() + QString("/image%1.rfw").arg(++images);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QStringList Logged() const { return test::LoggedTexts(session.log()); }

    test::RecordingListener listener;
    test::FakeController fake;
    Session session{clock_, dialogs_};
    SocketSpooler spooler{EnvFolder(), clock_};
    QString image;
    int images = 0;
};

TEST(UpdatePhase, FromTheStatusWord) {
    EXPECT_EQ(UpdatePhase(-2110652416), 2);
    EXPECT_EQ(UpdateProgress(-2110652416), 50);
    EXPECT_EQ(UpdatePhase(Phase(6)), 6);
    EXPECT_EQ(UpdatePhase(0x2), -1);
}

TEST_F(Firmware, WaitingPrinterGetsTheFileAndIsFollowedToTheEnd) {
    FirmwareUpgrade up(session, spooler, image, "VX41");
    ASSERT_EQ(up.Start(), State::Polling);
    EXPECT_EQ(fake.CountOf("EnterUpdateMode"), 0) << "the printer already waits in phase 1";
    EXPECT_EQ(up.Progress(), 10);
    EXPECT_EQ(up.Message(), Msg(MsgId::InstallingFirmware));
    ASSERT_TRUE(listener.WaitForConnections(1));
    EXPECT_EQ(listener.Connections()[0].bytes, QByteArray(32768, 'f'));

    fake.On("GetStatus").Sequence({-2110652416, Phase(4)}).Return(Phase(6));
    EXPECT_EQ(up.Tick(), State::Polling);
    EXPECT_EQ(up.Progress(), 50);
    EXPECT_EQ(up.Tick(), State::Polling);
    EXPECT_EQ(up.Progress(), 50) << "writing changes nothing";
    EXPECT_EQ(up.Tick(), State::Complete);
    EXPECT_EQ(up.Progress(), 100);
    EXPECT_EQ(fake.CountOf("ResetPrinter"), 1);
    EXPECT_EQ(Logged(), QStringList{"Sending Firmware"});
    EXPECT_EQ(up.Tick(), State::Complete) << "nothing after the end";
    EXPECT_EQ(fake.CountOf("ResetPrinter"), 1);
}

TEST_F(Firmware, ErrorPhasesStopThePollingAndOthersGoOn) {
    struct Case {
        int status;
        State state;
    } cases[] = {{Phase(0), State::Stopped},  {Phase(7), State::Stopped},
                 {Phase(8), State::Stopped},  {Phase(12), State::Stopped},
                 {Phase(13), State::Polling}, {Phase(3), State::Polling},
                 {0x2, State::Polling}};
    for (const auto& c : cases) {
        fake.On("GetStatus").Return(Phase(1));
        FirmwareUpgrade up(session, spooler, image, "VX41");
        ASSERT_EQ(up.Start(), State::Polling);
        fake.On("GetStatus").Return(c.status);
        clock_.sleeps.clear();
        EXPECT_EQ(up.Tick(), c.state) << std::hex << c.status;
        EXPECT_EQ(clock_.sleeps, (std::vector<int>{300, 300, 10}));
    }
}

TEST_F(Firmware, PollingGivesUpOnAPrinterGoneOrStuckAndSaysWhy) {
    struct Row {
        const char* name;
        std::function<int(int tick)> status;
        int lastTick;  // the tick that stops the polling
    };
    const Row cases[] = {
        // One second a tick: 30 s unreachable, after a moment of it that passed.
        {"unreachable for good", [](int t) { return t == 2  ? -1
                                                    : t < 5 ? Phase(2, t)
                                                            : -1; }, 35},
        // The image went elsewhere: the printer keeps waiting in phase 1 for 10 minutes.
        {"waits in phase 1", [](int) { return Phase(1); }, 600},
    };
    // One script for all rows: phase 1 while starting, then the row's printer tick by tick.
    const Row* row = nullptr;
    int tick = 0;
    fake.On("GetStatus").Do([&](test::FakeIo&) { return row ? row->status(tick) : Phase(1); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        row = nullptr;
        FirmwareUpgrade up(session, spooler, image, "VX41");
        ASSERT_EQ(up.Start(), State::Polling);
        row = &c;
        tick = 0;
        State state = State::Polling;
        while (state == State::Polling && tick < 2000) {
            ++tick;
            state = up.Tick();
            clock_.Advance(FirmwareUpgrade::kPollMs - FirmwareUpgrade::kTickSleepMs);
        }
        EXPECT_EQ(state, State::Stopped);
        EXPECT_NEAR(tick, c.lastTick, 1);
        EXPECT_FALSE(up.Cause().isEmpty());
        EXPECT_TRUE(Logged().contains(up.Cause())) << "the log says why";
    }
}

TEST_F(Firmware, RunFollowsThePhasesToTheEndOnePollASecond) {
    FirmwareUpgrade up(session, spooler, image, "VX41");
    ASSERT_EQ(up.Start(), State::Polling);
    fake.On("GetStatus").Sequence({Phase(2, 30), Phase(2, 80), Phase(4)}).Return(Phase(6));
    std::vector<int> shown;
    clock_.sleeps.clear();
    EXPECT_EQ(up.Run([&](int p) { shown.push_back(p); }), State::Complete);
    EXPECT_EQ(shown, (std::vector<int>{30, 80, 100}));
    int slept = 0;
    for (int ms : clock_.sleeps) slept += ms;
    EXPECT_EQ(slept, 3 * FirmwareUpgrade::kPollMs +
                         (FirmwareUpgrade::kPollMs - FirmwareUpgrade::kTickSleepMs) + 300)
        << "three whole periods, then the completing look";
}

TEST_F(Firmware, UpdateModeIsAskedThreeTimesAtMost) {
    fake.On("GetStatus").Return(0x2);
    fake.On("EnterUpdateMode").Return(0);
    FirmwareUpgrade up(session, spooler, image, "VX41");
    EXPECT_EQ(up.Start(), State::Failed);
    EXPECT_EQ(fake.CountOf("EnterUpdateMode"), 3);
    EXPECT_EQ(fake.CallsTo("EnterUpdateMode")[0].args, Args({3000, 1}));
    EXPECT_EQ(Logged(), QStringList{"Failed"});
    EXPECT_TRUE(listener.Connections().empty());

    fake.On("EnterUpdateMode").Sequence({0, 0, 1});
    FirmwareUpgrade second(session, spooler, image, "VX41");
    EXPECT_EQ(second.Start(), State::Polling) << "the third try counts";
}

TEST_F(Firmware, SendingFailuresLeaveTheDialogWithoutPolling) {
    struct Case {
        const char* name;
        QString path;
        QString queue;
        int boxes;  // the file's own error box, then "Turn the main power off and restart it"
    } cases[] = {{"unreadable file", home_.Path() + "/missing.rfw", "VX41", 2},
                 {"vanished queue", image, "gone", 1},
                 // Opening a FIFO would wait for a writer for good.
                 {"FIFO chosen as the file", home_.Path() + "/fifo.rfw", "VX41", 2}};
    ASSERT_EQ(::mkfifo(QFile::encodeName(home_.Path() + "/fifo.rfw").constData(), 0600), 0);
    for (const auto& c : cases) {
        dialogs_.shown.clear();
        FirmwareUpgrade up(session, spooler, c.path, c.queue);
        EXPECT_EQ(up.Start(), State::Failed) << c.name;
        ASSERT_EQ(dialogs_.Messages().size(), c.boxes) << c.name;
        EXPECT_EQ(dialogs_.Messages().last(), "Turn the main power off and restart it") << c.name;
        EXPECT_EQ(Logged().last(), "Failed") << c.name;
    }
    EXPECT_TRUE(listener.Connections().empty());
}

TEST_F(Firmware, EmptyFileIsAnEmptyJob) {
    FirmwareUpgrade up(session, spooler, WriteImage({}), "VX41");
    ASSERT_EQ(up.Start(), State::Polling);
    ASSERT_TRUE(listener.WaitForConnections(1));
    EXPECT_TRUE(listener.Connections()[0].bytes.isEmpty());
    EXPECT_EQ(listener.Connections()[0].end, test::RecordingListener::End::Orderly);
}

TEST_F(Firmware, InstallationLogsItsOutcome) {
    struct Case {
        std::optional<QString> file;
        bool dialogOk;
        QStringList logged;
    } cases[] = {
        {std::nullopt, true, {"Start to Install Firmware", "Failed"}},
        {image, false, {"Start to Install Firmware", "Failed"}},
        {image, true, {"Start to Install Firmware", "Succeeded", "Retry Printer Setting"}}};
    for (const auto& c : cases) {
        session.log().LogText(0, "-");
        const qsizetype before = Logged().size();
        dialogs_.paths = {c.file};
        bool ran = false;
        InstallFirmware(session, [&](const QString& path) {
            ran = true;
            EXPECT_EQ(path, image);
            return c.dialogOk;
        });
        EXPECT_EQ(ran, c.file.has_value());
        EXPECT_EQ(Logged().mid(before), c.logged);
        EXPECT_EQ(dialogs_.fileChoices.back().filters, QStringList{"Firmware (*.rfw)"});
    }
}

TEST_F(Firmware, DialogPollsOnItsTimerAndEndsWithOk) {
    CFirmUpgradeDlg dlg(session, spooler, image, "VX41");
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Firmware Upgrade");
    ASSERT_TRUE(dlg.timer().isActive());
    EXPECT_EQ(dlg.timer().interval(), 1000);
    EXPECT_EQ(dlg.progress()->value(), 10);
    fake.On("GetStatus").Sequence({-2110652416}).Return(Phase(6));
    dlg.OnTimer();
    EXPECT_EQ(dlg.progress()->value(), 50);
    dlg.OnTimer();
    EXPECT_EQ(dlg.progress()->value(), 100);
    EXPECT_FALSE(dlg.timer().isActive());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(Firmware, DialogStaysOpenAfterAnErrorPhase) {
    CFirmUpgradeDlg dlg(session, spooler, image, "VX41");
    dlg.show();
    fake.On("GetStatus").Return(Phase(2, 40));
    dlg.OnTimer();
    dlg.reject();  // Escape while the printer receives: the dialog stays and says why
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.close()) << "nor does the close box end it";
    EXPECT_TRUE(dlg.timer().isActive());
    fake.On("GetStatus").Return(Phase(8));
    dlg.OnTimer();
    EXPECT_FALSE(dlg.timer().isActive());
    EXPECT_TRUE(dlg.isVisible());
    dlg.reject();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace mendora
