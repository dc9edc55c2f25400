// Firmware installation: update mode, the file to the printer's queue, the phases followed to
// the end. The queue is a recording listener behind the socket spooler; the printer's status
// word comes from the fake controller.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryFile>

#include "ById.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "RecordingListener.h"
#include "SpoolerFixture.h"
#include "log/MessageTable.h"
#include "pages/system/CFirmUpgradeDlg.h"
#include "pages/system/FirmwareUpgrade.h"
#include "printer/CallGate.h"
#include "printer/SocketSpooler.h"
#include "res/ControlIds.h"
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

    fake.On("GetStatus").Sequence({-2110652416, Phase(4), Phase(6), -1}).Return(0x2);
    fake.On("GetFirmwareVersion").Bytes("1.45;VX41 MAIN");
    // The window's dialog runs outside an operation: a step it reported would stay on the
    // running line after the dialog has closed.
    QStringList steps;
    const int key = session.AddProgressListener(
        [&](const OperationProgress& p) { steps << p.operation + ": " + p.step; });
    EXPECT_EQ(up.Tick(), State::Polling);
    EXPECT_EQ(up.Progress(), 50);
    EXPECT_EQ(up.Tick(), State::Polling);
    EXPECT_EQ(up.Progress(), 50) << "writing changes nothing";
    EXPECT_EQ(up.Tick(), State::Restarting);
    EXPECT_EQ(up.Progress(), 100);
    EXPECT_EQ(fake.CountOf("ResetPrinter"), 1);
    EXPECT_EQ(up.Tick(), State::Restarting) << "no answer yet while it restarts";
    EXPECT_EQ(up.Tick(), State::Complete);
    EXPECT_EQ(up.InstalledVersion(), "1.45;VX41 MAIN");
    EXPECT_EQ(Logged(), QStringList{"Sending Firmware"});
    EXPECT_EQ(up.Tick(), State::Complete) << "nothing after the end";
    EXPECT_EQ(fake.CountOf("ResetPrinter"), 1);
    session.RemoveProgressListener(key);
    EXPECT_EQ(steps, QStringList()) << "no step outside an operation";
}

TEST_F(Firmware, ErrorPhasesStopThePollingAndOthersGoOn) {
    struct Case {
        int status;
        State state;
    } cases[] = {{Phase(0), State::Stopped},  {Phase(7), State::Stopped},
                 {Phase(8), State::Stopped},  {Phase(12), State::Stopped},
                 {Phase(13), State::Polling}, {Phase(3), State::Polling},
                 {-1, State::Polling}};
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

// The dialog's poll hands its calls and sleeps to the controller thread and returns; the
// phase shows once they come back, and a poll while they are out skips itself.
TEST_F(Firmware, TheDialogsPollReturnsAndShowsThePhaseWhenItComes) {
    FirmwareUpgrade up(session, spooler, image, "VX41");
    ASSERT_EQ(up.Start(), State::Polling);
    CallGate::UseControllerThread(true);
    const auto stop = qScopeGuard([] { CallGate::UseControllerThread(false); });
    QSemaphore answer;
    fake.On("GetStatus").Do([&](test::FakeIo&) {
        EXPECT_TRUE(answer.tryAcquire(1, 10000));
        return -2110652416;  // receiving, 50 %
    });
    int polls = 0;
    std::optional<State> state;
    auto done = [&](State s) {
        ++polls;
        state = s;
    };
    up.StartTick(done);
    up.StartTick(done);
    EXPECT_EQ(up.Progress(), 10) << "nothing applied before the answer";
    answer.release(1);
    QElapsedTimer waited;
    waited.start();
    while (!state && waited.elapsed() < 10000) QCoreApplication::processEvents();
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(state, State::Polling);
    EXPECT_EQ(up.Progress(), 50);
}

TEST_F(Firmware, RunFollowsThePhasesToTheEndOnePollASecond) {
    FirmwareUpgrade up(session, spooler, image, "VX41");
    ASSERT_EQ(up.Start(), State::Polling);
    fake.On("GetStatus").Sequence({Phase(2, 30), Phase(2, 80), Phase(4), Phase(6)}).Return(0x2);
    std::vector<int> shown;
    clock_.sleeps.clear();
    EXPECT_EQ(up.Run([&](int p) { shown.push_back(p); }), State::Complete);
    EXPECT_EQ(shown, (std::vector<int>{30, 80, 100}));
    int slept = 0;
    for (int ms : clock_.sleeps) slept += ms;
    EXPECT_EQ(slept, 3 * FirmwareUpgrade::kPollMs +
                         2 * (FirmwareUpgrade::kPollMs - FirmwareUpgrade::kTickSleepMs + 300))
        << "three whole periods, then the look at phase 6 and the look that finds it restarted";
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
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle(), "Firmware Upgrade");
    ASSERT_TRUE(dlg.timer().isActive());
    EXPECT_EQ(dlg.timer().interval(), 1000);
    EXPECT_EQ(dlg.progress()->value(), 10);
    fake.On("GetStatus").Sequence({-2110652416, Phase(6)}).Return(0x2);
    dlg.OnTimer();
    EXPECT_EQ(dlg.progress()->value(), 50);
    dlg.OnTimer();
    EXPECT_EQ(dlg.progress()->value(), 100);
    EXPECT_TRUE(dlg.timer().isActive()) << "until the printer answers after its reset";
    dlg.OnTimer();
    EXPECT_FALSE(dlg.timer().isActive());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// The warning not to switch off is on screen before the file goes out.
TEST_F(Firmware, DialogShowsItsWarningBeforeTheFileIsSent) {
    CFirmUpgradeDlg dlg(session, spooler, image, "VX41");
    dlg.show();
    const auto* message = test::ById<QLabel>(dlg, ctl::kFirmwareMessage);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), Msg(MsgId::InstallingFirmware));
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(listener.Connections().empty()) << "nothing sent while the warning is unseen";
    EXPECT_EQ(fake.CountOf("GetStatus"), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.timer().isActive());
    EXPECT_TRUE(listener.WaitForConnections(1));
}

TEST_F(Firmware, DialogStaysOpenAfterAnErrorPhase) {
    CFirmUpgradeDlg dlg(session, spooler, image, "VX41");
    dlg.show();
    QCoreApplication::processEvents();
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

// Escape and the close box are held only while the printer takes the image in.
TEST_F(Firmware, EscapeIsHeldOnlyWhileThePrinterTakesTheImage) {
    struct Row {
        const char* name;
        std::optional<int> status;  // the one tick's status; none: no tick yet
        bool held;
    };
    const Row rows[] = {
        {"file just sent, no look yet", std::nullopt, true},
        {"waiting for the file", Phase(1), false},
        {"receiving", Phase(2, 40), true},
        {"deleting", Phase(3), true},
        {"writing", Phase(4), true},
        {"verifying", Phase(5), true},
        {"data error", Phase(8), false},
        {"device error", Phase(13), false},
        {"no answer", -1, false},
        {"restarting after phase 6", Phase(6), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fake.On("GetStatus").Return(Phase(1));
        CFirmUpgradeDlg dlg(session, spooler, image, "VX41");
        dlg.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(dlg.timer().isActive());
        if (r.status) {
            fake.On("GetStatus").Return(*r.status);
            dlg.OnTimer();
        }
        dlg.reject();
        EXPECT_EQ(dlg.isVisible(), r.held);
        if (!r.held) {
            EXPECT_EQ(dlg.result(), QDialog::Rejected);
        }
        EXPECT_EQ(dlg.close(), !r.held) << "the close box does the same";
    }
}

// The still-state limit follows the progress: a slow receiver is not abandoned.
TEST_F(Firmware, SlowlyRisingProgressIsFollowedToTheEnd) {
    int tick = 0;
    const int ticksPerPercent = 8;  // one per cent every 8 s
    FirmwareUpgrade up(session, spooler, image, "VX41");
    ASSERT_EQ(up.Start(), State::Polling);
    fake.On("GetStatus").Do([&](test::FakeIo&) {
        if (tick <= 100 * ticksPerPercent) return Phase(2, std::min(99, tick / ticksPerPercent));
        return tick == 100 * ticksPerPercent + 1 ? Phase(6) : 0x2;
    });
    State state = State::Polling;
    while ((state == State::Polling || state == State::Restarting) && tick < 2000) {
        ++tick;
        state = up.Tick();
        clock_.Advance(FirmwareUpgrade::kPollMs - FirmwareUpgrade::kTickSleepMs);
    }
    EXPECT_EQ(state, State::Complete) << up.Cause().toStdString();
    EXPECT_GT(tick, 100 * ticksPerPercent) << "more than 13 minutes of receiving";
}

// A printer that leaves its update mode before phase 6 (it restarted) ends the polling at
// the first look that shows it, with that cause.
TEST_F(Firmware, PrinterRestartedMidInstallEndsThePollingAtOnce) {
    FirmwareUpgrade up(session, spooler, image, "VX41");
    ASSERT_EQ(up.Start(), State::Polling);
    fake.On("GetStatus").Sequence({Phase(2, 40)}).Return(0x2);
    EXPECT_EQ(up.Tick(), State::Polling);
    EXPECT_EQ(up.Tick(), State::Stopped);
    EXPECT_TRUE(up.Cause().contains("left its update mode")) << up.Cause().toStdString();
    EXPECT_TRUE(Logged().contains(up.Cause()));
    EXPECT_EQ(fake.CountOf("ResetPrinter"), 0);
}

// After the reset the printer's version is compared with the image's own version line.
TEST_F(Firmware, VersionAfterTheRestartIsTheImages) {
    struct Row {
        const char* name;
        QByteArray image;
        QByteArray reported;
        State state;
    };
    const Row rows[] = {
        {"same version", "VX41FW:1.45;VX41 MAIN\nbody", "1.45;VX41 MAIN", State::Complete},
        {"another image came meanwhile", "VX41FW:1.45;VX41 MAIN\nbody", "6.66;EVIL",
         State::Stopped},
        {"image without a version line", QByteArray(100, 'f'), "1.31;VX41 MAIN", State::Complete},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fake.On("GetStatus").Return(Phase(1));
        FirmwareUpgrade up(session, spooler, WriteImage(r.image), "VX41");
        ASSERT_EQ(up.Start(), State::Polling);
        fake.On("GetStatus").Sequence({Phase(6)}).Return(0x2);
        fake.On("GetFirmwareVersion").Bytes(r.reported);
        EXPECT_EQ(up.Tick(), State::Restarting);
        EXPECT_EQ(up.Tick(), r.state);
        EXPECT_EQ(up.InstalledVersion(), QString(r.reported));
        if (r.state == State::Stopped) {
            EXPECT_TRUE(up.Cause().contains("6.66;EVIL") && up.Cause().contains("1.45;VX41 MAIN"))
                << up.Cause().toStdString();
        }
    }
}

TEST(ImageVersion, FromTheFirstLine) {
    EXPECT_EQ(ImageVersion("VX41FW:1.45;VX41 MAIN\nrest"), "1.45;VX41 MAIN");
    EXPECT_EQ(ImageVersion("VX41FW: 2.0 \r\n"), "2.0");
    EXPECT_EQ(ImageVersion("VX41FW:12345678901234567890123"), "1234567890123456789")
        << "no more than the printer can report";
    EXPECT_EQ(ImageVersion("vx41fw:1.0\n"), "");
    EXPECT_EQ(ImageVersion(""), "");
}

// A printer that keeps an error phase after the update mode was asked for again has a
// refused image in hand: nothing is sent, and the engineer is told to switch it off and on.
// One that takes the request again (back in phase 1) gets the new image.
TEST_F(Firmware, PrinterStuckAfterARefusedImageIsNotSentAnother) {
    fake.On("GetStatus").Return(Phase(8));
    fake.On("EnterUpdateMode").Return(1);
    FirmwareUpgrade stuck(session, spooler, image, "VX41");
    EXPECT_EQ(stuck.Start(), State::Failed);
    EXPECT_TRUE(stuck.Cause().contains("off and on")) << stuck.Cause().toStdString();
    EXPECT_TRUE(listener.Connections().empty());

    fake.On("GetStatus").Sequence({Phase(8)}).Return(Phase(1));
    FirmwareUpgrade again(session, spooler, image, "VX41");
    EXPECT_EQ(again.Start(), State::Polling);
    EXPECT_EQ(fake.CountOf("EnterUpdateMode"), 4);
    EXPECT_TRUE(listener.WaitForConnections(1));
}

}  // namespace
}  // namespace mendora
