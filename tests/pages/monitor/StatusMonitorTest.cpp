/*
 * Drives the status monitor tick by tick against a scripted printer and a fake clock, then checks
 * what it leaves behind: the values in its view, the lines in the log and the calls that reached
 * the printer. The shared fixture marks the session connected and replaces the event fetch with a
 * recorder, so a test scripts the answers, ticks and compares. The first successful count read
 * only sets a baseline, and later ticks log what lies above it. The remaining tests pin the text
 * and class functions and the connection checks, which need no monitor.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>

#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "PageFixture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/frame/PageRunner.h"
#include "pages/frame/Wait.h"
#include "pages/monitor/StatusMonitor.h"
#include "printer/CCheckStatus.h"
#include "printer/CallGate.h"
#include "session/Session.h"

namespace mendora {
namespace {

using test::Args;

// The order of the rules matters where a value fits several of them. -1 has its top bit set like
// the update-mode values yet reads OFF-LINE, so it must be recognised before them. 0x43 has both
// low bits set, as 0x2003 has, but is an ERROR, so errors come before PRINTING. 0x2003 is PRINTING
// although 0x2002 is SLEEPING, and 0x902 contains 0x100 but the motor wins over COMMAND
// PROCESSING.
TEST(StatusWord, FirstMatchingRuleWins) {
    struct Case {
        // The update-mode literals are too large for a signed int; the casts in the table keep
        // their bits and make them negative.
        int value;
        const char* text;
    } cases[] = {
        {-1, "OFF-LINE"},
        {int(0x80000000u), "UPDATEMODE, WAITING"},
        {int(0x81000000u), "UPDATEMODE, WAITING"},
        {int(0x87000000u), "UPDATEMODE, WAITING"},
        {int(0x82000000u), "UPDATEMODE, RECEIVING"},
        {int(0x83000000u), "UPDATEMODE, DELETING"},
        {int(0x80000000u | (4u << 24)), "UPDATEMODE, WRITING"},
        {int(0x85000000u), "UPDATEMODE, VERIFYING"},
        {int(0x86000000u), "UPDATEMODE, COMPLETE"},
        {int(0x88000000u), "UPDATEMODE, DATA ERROR"},
        {int(0x89000000u), "UPDATEMODE, DATA ERROR"},
        {int(0x8A000000u), "UPDATEMODE, DEVICE ERROR"},
        {int(0x8B000000u), "UPDATEMODE, DEVICE ERROR"},
        {int(0x8F000000u), "UPDATEMODE, DEVICE ERROR"},
        {0x1002, "ERROR"},
        {0x04, "ERROR"},
        {0x43, "ERROR"},
        {0x2003, "PRINTING"},
        {0x2002, "SLEEPING"},
        {0x22, "PAUSE"},
        {0x902, "MOTOR MOVING"},
        {0x202, "JOB CANCELING"},
        {0x102, "COMMAND PROCESSING"},
        {0x2, "READY"},
        {0x1, "MEDIA UNSETUP"},
        {0x0, "STAND BY"},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusWordText(c.value), c.text) << std::hex << c.value;
}

TEST(StatusTexts, ErrorCodesHeaterAndPositions) {
    EXPECT_EQ(ErrorMessageId(134), int(MsgId::ErrorFrontCoverOpen));
    EXPECT_EQ(ErrorMessageId(166), int(MsgId::ErrorMaintenanceCoverOpen));
    EXPECT_EQ(ErrorMessageId(168), int(MsgId::ErrorHighTemperature));
    EXPECT_EQ(ErrorMessageId(171), int(MsgId::ErrorEndOfMedia));
    EXPECT_EQ(ErrorMessageId(195), int(MsgId::ErrorMarkNotFound));
    // 133 and 135 lie on either side of a known code, so the lookup must match exact codes and not
    // a range. 0 stands for "no message".
    for (int code : {0, 133, 135, 165, 167, 196, -1}) EXPECT_EQ(ErrorMessageId(code), 0) << code;

    // The point goes in after the second digit, however many digits there are: 305 becomes 30.5
    // and 1234 becomes 12.34. A value of one or two digits therefore ends in a bare point.
    EXPECT_EQ(PrintHeaterText(305), "30.5");
    EXPECT_EQ(PrintHeaterText(95), "95.");
    EXPECT_EQ(PrintHeaterText(1234), "12.34");
    EXPECT_EQ(PrintHeaterText(0), "0.");

    // 57600 units are 254 mm, so the text is value * 254 / 57600 without its fraction. -57599
    // gives -253.99..., which rounding would turn into -254.
    EXPECT_EQ(PositionMmText(57600), "254");
    EXPECT_EQ(PositionMmText(-57599), "-253") << "truncates toward zero";
    // 40 m of feed: value * 254 no longer fits 32 bits.
    EXPECT_EQ(PositionMmText(9'070'867), "40000");
    // The largest int makes a product of 545460846338, so the multiplication has to be done in 64
    // bits before the division brings it back into range.
    EXPECT_EQ(PositionMmText(2'147'483'647), "9469806");
}

// Common ground for the monitor tests: a connected session and an event fetch that never reaches
// the printer but notes what it was asked for.
class MonitorFixture : public test::PageFixture {
protected:
    // Ticks read nothing until the connection is complete, so without this every test below would
    // see an idle monitor.
    MonitorFixture() { session.SetConnectionComplete(true); }
    // The fetch captures the fixture by pointer, so a monitor made here must not outlive its test.
    // Each call gives a fresh monitor without a baseline, while the log and the two vectors stay
    // shared within the test.
    StatusMonitor Monitor() {
        return StatusMonitor(session, [this](Controller&, quint32 first, quint32 end) {
            fetches.push_back({first, end});
            QStringList lines;
            // The range is half open: first 11 and end 14 describe the events 11, 12 and 13, one
            // log line each.
            for (quint32 n = first; n < end; ++n) {
                described.push_back(n);
                lines << QString("*event %1").arg(n);
            }
            return lines;
        });
    }

    // Event numbers in the order they were described, over all fetches; the vector below keeps one
    // entry per fetch, which is how a test can tell one large fetch from many small ones.
    std::vector<quint32> described;
    std::vector<std::pair<quint32, quint32>> fetches;
};

// A code is logged when it differs from the last nonzero one. The 0 in the middle does not clear
// what is remembered, so the 171 after it is still the old error and stays out of the log; only
// 172 and the return to 171 add lines.
TEST_F(MonitorFixture, ErrorCodeIsLoggedWhenItChanges) {
    fake.On("GetErrorCode").Sequence({171, 171, 0, 171, 172, 171});
    StatusMonitor m = Monitor();
    for (int i = 0; i < 6; ++i) m.RefreshErrorText();
    EXPECT_EQ(Logged(),
              QStringList({"Error End of Media", "Error No Cartridge", "Error End of Media"}));
}

// With a baseline of 10 and a new count of 13, the events 11 to 13 are due. The count is itself
// the number of the newest event, so it belongs to the range.
TEST_F(MonitorFixture, NewEventsAreLoggedInOrder) {
    fake.On("GetEventCount").Out({10});
    StatusMonitor m = Monitor();
    m.OnInitDialog();
    m.OnTimer();  // the baseline: nothing logged
    EXPECT_EQ(m.LastEventNumber(), 10u);
    EXPECT_TRUE(described.empty());
    m.OnTimer();  // still 10
    EXPECT_TRUE(described.empty());
    fake.On("GetEventCount").Out({13});
    m.OnTimer();
    EXPECT_EQ(described, (std::vector<quint32>{11, 12, 13}));
    EXPECT_EQ(Logged(), QStringList({"*event 11", "*event 12", "*event 13"}));
}

// A failed count read must not reset the remembered number: the next tick would otherwise
// write the printer's whole history into the log.
TEST_F(MonitorFixture, FailedCountReadKeepsTheRememberedNumber) {
    fake.On("GetEventCount").Out({500});
    StatusMonitor m = Monitor();
    m.OnInitDialog();
    m.OnTimer();
    // A return value of 0 marks the read as failed, so the 0 in the out value must not be taken
    // for a count.
    fake.On("GetEventCount").Out({0}).Return(0);
    m.OnTimer();
    EXPECT_EQ(m.LastEventNumber(), 500u);
    fake.On("GetEventCount").Out({501}).Return(1);
    m.OnTimer();
    // Had the failed read replaced 500 by 0, the newest hundred events, 402 to 501, would have
    // been described here.
    EXPECT_EQ(described, (std::vector<quint32>{501}));
}

// A failed first read leaves no baseline: the tick after it must take the count as its
// baseline, not log every event the printer ever recorded.
TEST_F(MonitorFixture, FailedFirstReadLogsNoHistory) {
    fake.On("GetEventCount").Out({0}).Return(0);
    StatusMonitor m = Monitor();
    m.OnInitDialog();
    m.OnTimer();
    fake.On("GetEventCount").Out({20000}).Return(1);
    m.OnTimer();
    EXPECT_EQ(m.LastEventNumber(), 20000u);
    EXPECT_TRUE(described.empty());
    EXPECT_TRUE(Logged().isEmpty()) << Logged().join('\n').toStdString();
    fake.On("GetEventCount").Out({20002});
    m.OnTimer();
    EXPECT_EQ(described, (std::vector<quint32>{20001, 20002}));
}

// A jump in the count (another printer on the same queue) logs the newest events only, in
// one fetch, after one line that says how many were skipped.
TEST_F(MonitorFixture, CountJumpLogsTheNewestHundredInOneFetch) {
    // For the swapped printer the events 4 to 200000 are new, 199997 of them. The newest hundred
    // start at 200000 - 99 = 199901, which leaves 199897 skipped. In the last row the exclusive
    // end stays at 0xFFFFFFFF, since one more would not fit 32 bits, and the range is still a
    // hundred wide.
    struct Case {
        const char* name;
        quint32 from, to;
        quint32 first, end;  // the range fetched
        int skipped;         // -1: no skip line
    } cases[] = {
        {"exactly a hundred", 3, 103, 4, 104, -1},
        {"one more than a hundred", 3, 104, 5, 105, 1},
        {"a swapped printer", 3, 200000, 199901, 200001, 199897},
        {"up to the last number", 0xFFFFFF00u, 0xFFFFFFFFu, 0xFFFFFF9Bu, 0xFFFFFFFFu, 154},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        described.clear();
        fetches.clear();
        // The log runs on from case to case, so only the lines added after this point belong to
        // the current one.
        const qsizetype before = Logged().size();
        // Counts travel through an int here. Those above 0x7FFFFFFF arrive negative and must be
        // read back as unsigned, or the last case would compare wrongly.
        fake.On("GetEventCount").Out({int(c.from)});
        StatusMonitor m = Monitor();
        m.OnInitDialog();
        m.OnTimer();
        fake.On("GetEventCount").Out({int(c.to)});
        m.OnTimer();
        // Stops the test before fetches[0] is touched if nothing was fetched.
        ASSERT_EQ(fetches.size(), 1u);
        EXPECT_EQ(fetches[0], std::make_pair(c.first, c.end));
        const QStringList logged = Logged().mid(before);
        ASSERT_EQ(logged.size(), qsizetype(c.end - c.first) + (c.skipped >= 0 ? 1 : 0));
        if (c.skipped >= 0) {
            EXPECT_TRUE(logged[0].startsWith(QString("Skipped %1 events").arg(c.skipped)))
                << logged[0].toStdString();
        }
        EXPECT_EQ(logged.last(), QString("*event %1").arg(c.end - 1));
        EXPECT_EQ(m.LastEventNumber(), c.to);
    }
}

// The connection state is looked at on every tick, so the same monitor starts reading once the
// session is connected and needs no restart.
TEST_F(MonitorFixture, TicksReadNothingBeforeTheConnection) {
    StatusMonitor m = Monitor();
    session.SetConnectionComplete(false);
    m.OnTimer();
    EXPECT_TRUE(fake.Calls().empty());
    session.SetConnectionComplete(true);
    m.OnTimer();
    EXPECT_FALSE(fake.Calls().empty());
}

// The monitor follows the printer while an operation runs: its one-second ticks go on
// reading (status, sensors, temperatures, error, new events) while the operation's wait
// sleeps and while it asks the engineer; under the operation's own steps it makes none of
// its writes (StopBuzzer, WakeUp, SetSystemMode), which come with the first tick after the
// end. While the question is open the tick runs whole. The operation's calls keep their
// order.
TEST_F(MonitorFixture, ReadsGoOnDuringAnOperationItsWritesWaitForTheEnd) {
    // Shared by the scripted status, which reports 0x800 only while this is set, and by the
    // operation, which sets it at the start of the move and clears it from inside its wait.
    bool moving = false;
    // An error with the buzzer on and the printer in normal mode: every whole tick writes.
    fake.On("GetStatus").Do([&](test::FakeIo&) { return moving ? 0x1802 : 0x1002; });
    // A mode of 0 makes a whole tick write SetSystemMode(1), so a missing write below means it was
    // held back, not that there was no need for it.
    fake.On("GetSystemMode").Return(0);
    quint32 newest = 40;
    fake.On("GetEventCount").Do([&](test::FakeIo& io) {
        *io.outs[0] = int(newest);
        return 1;
    });
    StatusMonitor m = Monitor();
    m.OnTimer();  // the event baseline (40)
    std::vector<int> temperatures;
    session.AddTemperatureListener(
        [&](const TemperatureReading& r) { temperatures.push_back(r.printHeater); });
    // The window's timer fires once a second of (fake) time, between the operation's calls.
    qint64 lastTick = clock.SteadyMs();
    // The fake clock calls this from within the operation's sleeps, so the tick runs nested in the
    // wait, on the same thread. Sleeps shorter than a second add up until 1000 ms have passed
    // since the last tick.
    clock.onSleep = [&](int) {
        if (clock.SteadyMs() - lastTick < 1000) return;
        lastTick = clock.SteadyMs();
        // One new event per tick: the first tick in the wait finds 41, the third 43.
        ++newest;
        m.OnTimer();
    };
    dialogs.answers = {true};
    dialogs.whileAsked = [&] { m.OnTimer(); };
    // The baseline tick was a whole one and made its writes; they must not be counted as made
    // under the operation.
    fake.ClearCalls();
    const Operation op{"Motor test", std::nullopt, {}, Guard::Connected()};
    const bool ok = RunOperation(session, op, [&](Controller& c) {
        c.SetMotionMode(1);
        moving = true;
        const WaitEnd end = WaitFor(session, {"Moving", 35, 100, 0, true}, [&] {
            if (clock.SteadyMs() >= 3000) moving = false;
            return MotionIdle(c);
        });
        c.SetMotionMode(0);
        if (!session.dialogs().AskYesNo("Keep the position?")) return Ending::Failed;
        c.SetMotionMode(2);
        return end == WaitEnd::Met ? Ending::Succeeded : Ending::Failed;
    });
    ASSERT_TRUE(ok);

    const QStringList calls = fake.CallNames();
    // The second SetMotionMode is the one with 0, sent just before the question. Calls up to and
    // including it were made under the operation's steps; those after it, up to the last
    // SetMotionMode, fall in the time the question was open. The search restarts one past the
    // first hit because indexOf includes its start position.
    const qsizetype question = calls.indexOf("SetMotionMode", calls.indexOf("SetMotionMode") + 1);
    const QStringList underSteps = calls.mid(0, question + 1);
    const QStringList asked =
        calls.mid(question + 1, calls.lastIndexOf("SetMotionMode") - question);
    EXPECT_GE(underSteps.count("GetSensorState"), 3) << "one read a second through the wait";
    EXPECT_GE(underSteps.count("GetErrorCode"), 3);
    for (const char* write : {"StopBuzzer", "WakeUp", "SetSystemMode"})
        EXPECT_EQ(underSteps.count(write), 0) << write << " under the operation's steps";
    EXPECT_EQ(asked.count("GetSensorState"), 1) << "the tick while the question is open";
    EXPECT_EQ(asked.count("StopBuzzer"), 1);
    EXPECT_EQ(asked.count("SetSystemMode"), 1);

    // Filtering by name leaves out the monitor's calls, which are interleaved with the
    // operation's.
    QStringList own;
    for (const test::FakeCall& call : fake.Calls())
        if (call.name == "SetMotionMode") own << QString::number(call.args[0]);
    EXPECT_EQ(own, QStringList({"1", "0", "2"})) << "the operation's calls keep their order";
    EXPECT_GE(temperatures.size(), 4u) << "the heater plot gets its readings meanwhile";
    EXPECT_TRUE(Logged().contains("*event 41")) << "new events reach the log meanwhile";
    EXPECT_TRUE(Logged().contains("*event 43"));

    fake.ClearCalls();
    m.OnTimer();
    EXPECT_EQ(fake.CountOf("StopBuzzer"), 1) << "the writes come once the operation is over";
    EXPECT_EQ(fake.CountOf("SetSystemMode"), 1);
}

// In the window a tick never waits on the printer: it hands its reads to the controller
// thread and returns; a tick while they are out skips itself; what they found is shown (and
// logged) when they come back.
TEST_F(MonitorFixture, ATickHandsItsReadsOverAndShowsThemWhenTheyCome) {
    CallGate::UseControllerThread(true);
    // The switch applies to the whole process, so it is set back even when the test ends early;
    // otherwise later tests would have ticks that return before their reads are done.
    const auto stop = qScopeGuard([] { CallGate::UseControllerThread(false); });
    QSemaphore answer;
    // Runs on the controller thread. GetStatus is the first read of a tick, so holding it back
    // keeps the whole tick in flight; the time limit makes a missing release a failure and not a
    // hang.
    fake.On("GetStatus").Do([&](test::FakeIo&) {
        EXPECT_TRUE(answer.tryAcquire(1, 10000));  // a printer that answers only when let
        return 0x2;
    });
    fake.On("GetErrorCode").Return(171);
    StatusMonitor m = Monitor();
    m.OnInitDialog();
    int shown = 0;
    m.OnTimer([&] { ++shown; });
    EXPECT_TRUE(m.TickInFlight()) << "returned while its reads wait";
    m.OnTimer([&] { ++shown; });  // the next second's tick, while the first is still out
    // The view still holds the word it starts with, since nothing read so far has been shown.
    EXPECT_EQ(m.view().status, "OFF-LINE");
    EXPECT_TRUE(Logged().isEmpty());
    answer.release(1);
    // The results are delivered through this thread's event queue, so the loop has to process
    // events for the tick to finish; merely sleeping would never end it. The limit keeps a lost
    // result from blocking the run.
    QElapsedTimer waited;
    waited.start();
    while (m.TickInFlight() && waited.elapsed() < 10000) QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1) << "the second tick skipped itself";
    EXPECT_EQ(m.view().status, "READY");
    EXPECT_EQ(Logged(), QStringList{"Error End of Media"});
    // The skipped tick made no reads of its own and did not run its callback either.
    EXPECT_EQ(fake.CountOf("GetSensorState"), 1);
}

// Only the third tick is compared, so that what happens once, such as taking the baseline, is
// over. A quiet tick makes eleven reads in a fixed order, the status twice, and then writes the
// mode back to 1 because the printer reported 0.
TEST_F(MonitorFixture, ANormalTickMakesElevenCallsAndKeepsServiceMode) {
    fake.On("GetSystemMode").Return(0);
    StatusMonitor m = Monitor();
    m.OnTimer();
    m.OnTimer();
    fake.ClearCalls();
    m.OnTimer();
    EXPECT_EQ(fake.CallNames(),
              QStringList({"GetStatus", "GetSensorState", "GetPrintHeaterTemperature",
                           "GetHeadTemperature", "GetPosition", "GetSerialNumber",
                           "GetFirmwareVersion", "GetErrorCode", "GetStatus", "GetEventCount",
                           "GetSystemMode", "SetSystemMode"}));
    EXPECT_EQ(fake.CallsTo("SetSystemMode")[0].args, Args({1}));
}

// After -1 the tick asks one more question, IsOfflineAccepted, and stops. The log line comes with
// the first of the three ticks and is not repeated.
TEST_F(MonitorFixture, OfflineLogsOnceAndPollsNoEvents) {
    fake.On("GetStatus").Return(-1);
    fake.On("IsOfflineAccepted").Return(0);
    StatusMonitor m = Monitor();
    fake.ClearCalls();
    for (int i = 0; i < 3; ++i) m.OnTimer();
    EXPECT_EQ(m.view().status, "OFF-LINE");
    EXPECT_EQ(Logged(), QStringList{"Retry Printer Setting"});
    EXPECT_EQ(fake.CallNames(),
              QStringList({"GetStatus", "IsOfflineAccepted", "GetStatus", "IsOfflineAccepted",
                           "GetStatus", "IsOfflineAccepted"}))
        << "an unreachable printer is asked nothing else in the tick";

    // Back again: its first tick takes the event baseline and logs no history.
    fake.On("GetStatus").Return(2);
    fake.On("GetEventCount").Out({500});
    m.OnTimer();
    // Counted since the ClearCalls above, so this also shows that no count was read while the
    // printer was off-line.
    EXPECT_EQ(fake.CountOf("GetEventCount"), 1);
    EXPECT_EQ(fake.CountOf("GetEventHistory"), 0);
    EXPECT_EQ(Logged(), QStringList{"Retry Printer Setting"});
}

// A missing connection outranks the text, so READY is then NotConnected. The update-mode texts
// fall into two classes: the stages are Busy, but those ending in ERROR are Error, so the prefix
// alone does not decide.
TEST(StatusClass, AtAGlance) {
    const struct {
        const char* text;
        bool connected;
        StatusClass cls;
    } cases[] = {
        {"READY", true, StatusClass::Ready},
        {"PRINTING", true, StatusClass::Busy},
        {"MOTOR MOVING", true, StatusClass::Busy},
        {"SLEEPING", true, StatusClass::Busy},
        {"UPDATEMODE, RECEIVING", true, StatusClass::Busy},
        {"MEDIA UNSETUP", true, StatusClass::Busy},
        {"ERROR", true, StatusClass::Error},
        {"OFF-LINE", true, StatusClass::Error},
        {"UPDATEMODE, DATA ERROR", true, StatusClass::Error},
        {"UPDATEMODE, DEVICE ERROR", true, StatusClass::Error},
        {"READY", false, StatusClass::NotConnected},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassOfStatus(c.text, c.connected), c.cls) << c.text;
}

// The error text in the view follows the present code and empties on 0, unlike the log, which
// keeps its last code across a 0.
TEST_F(MonitorFixture, ValuesAreLiveOnlyWhileThePrinterAnswersAndTheErrorShowsWhileItLasts) {
    StatusMonitor m = Monitor();
    fake.On("GetErrorCode").Sequence({171, 0});
    m.OnTimer();
    EXPECT_TRUE(m.view().live);
    EXPECT_EQ(m.view().errorText, "Error End of Media");
    m.OnTimer();
    EXPECT_TRUE(m.view().errorText.isEmpty()) << "gone with the error";
    fake.On("GetStatus").Return(-1);
    m.OnTimer();
    EXPECT_FALSE(m.view().live) << "values of an off-line printer are stale";
    session.controller().Clear();
    m.OnTimer();
    EXPECT_FALSE(m.view().live);
}

TEST_F(MonitorFixture, StatusSideEffects) {
    StatusMonitor m = Monitor();
    fake.On("GetStatus").Return(0x1002);
    m.RefreshStatusWord();
    EXPECT_EQ(fake.CallsTo("StopBuzzer").size(), 1u);
    EXPECT_EQ(fake.CallsTo("StopBuzzer")[0].args, Args({0}));
    fake.On("GetStatus").Return(0x2002);
    m.RefreshStatusWord();
    EXPECT_EQ(fake.CountOf("WakeUp"), 1);
    // Waking the printer does not alter the word from the same refresh; the view shows the status
    // as it was read.
    EXPECT_EQ(m.view().status, "SLEEPING");
}

TEST_F(MonitorFixture, SensorsTemperaturesAndPositions) {
    // 0x31 sets bits 0, 4 and 5 of the first byte. The ten entries are not in plain bit order:
    // entry 5 is off although bit 5 is set, and entry 6 is on although bit 6 is clear.
    fake.On("GetSensorState").Bytes(QByteArray("\x31\x02", 2));
    fake.On("GetPrintHeaterTemperature").Return(305);
    fake.On("GetHeadTemperature").Return(28);
    // Feed comes first, then scan. 5760 units are 25.4 mm, shown as 25.
    fake.On("GetPosition").Out({57600, 5760});
    StatusMonitor m = Monitor();
    ASSERT_TRUE(m.RefreshSensors());
    const auto& s = m.view().sensors;
    EXPECT_EQ(QStringList(s.begin(), s.end()),
              QStringList({"ON", "--", "--", "--", "Down", "--", "ON", "--", "--", "ON"}));
    EXPECT_EQ(m.view().printHeaterTemperature, "30.5");
    EXPECT_EQ(m.view().headTemperature, "28");
    EXPECT_EQ(m.view().feedPosition, "254");
    EXPECT_EQ(m.view().scanPosition, "25");

    // A failed position read blanks both positions, but the refresh as a whole still succeeds.
    fake.On("GetPosition").Return(0);
    ASSERT_TRUE(m.RefreshSensors());
    EXPECT_EQ(m.view().feedPosition, "---");
    EXPECT_EQ(m.view().scanPosition, "---");

    // The result hangs on the sensor read. When it fails the new head temperature of 99 must not
    // reach the view, so old and new values are never mixed.
    fake.On("GetSensorState").Return(0);
    fake.On("GetHeadTemperature").Return(99);
    EXPECT_FALSE(m.RefreshSensors());
    EXPECT_EQ(m.view().headTemperature, "28") << "a failed sensor read changes nothing";
    EXPECT_EQ(m.view().sensors[0], "ON");
}

TEST_F(MonitorFixture, IdentityFromSerialAndFirmware) {
    // The length is given because the text has a zero byte in it, at which a plain string would
    // end. The printer reports 8 bytes; the zero, what follows it and the leading space must all
    // be gone from the serial.
    fake.On("GetSerialNumber").Bytes(QByteArray(" ZS0012\0junk", 12)).Return(8);
    fake.On("GetFirmwareVersion").Bytes("1.31;B1.02");
    StatusMonitor m = Monitor();
    ASSERT_TRUE(m.RefreshIdentity());
    EXPECT_EQ(m.view().serial, "ZS0012");
    EXPECT_EQ(m.view().version, "1.31");
    EXPECT_EQ(m.view().model, "Orvane VX-41");
    // Without a serial the refresh fails and the version stays at 1.31, although a new firmware
    // text could be read.
    fake.On("GetSerialNumber").Return(0);
    fake.On("GetFirmwareVersion").Bytes("2.00;B1");
    EXPECT_FALSE(m.RefreshIdentity());
    EXPECT_EQ(m.view().version, "1.31");
    fake.On("GetSerialNumber").Bytes("AB").Return(2);
    fake.On("GetFirmwareVersion").Bytes("2.00");
    ASSERT_TRUE(m.RefreshIdentity());
    EXPECT_EQ(m.view().version, "") << "no \";\", no version";
}

// 1 means power without media and 2 power with media; 3 satisfies both checks. -1 has all bits set
// and answers true to all four, so only IsOffline tells an unreachable printer from one that is
// on.
TEST_F(MonitorFixture, ConnectionGuard) {
    CCheckStatus check(session);
    struct Case {
        int status;
        bool offline, noMedia, media, power;
    } cases[] = {{-1, true, true, true, true},
                 {0, false, false, false, false},
                 {1, false, true, false, true},
                 {2, false, false, true, true},
                 {3, false, true, true, true}};
    for (const auto& c : cases) {
        fake.On("GetStatus").Return(c.status);
        EXPECT_EQ(check.IsOffline(), c.offline) << c.status;
        EXPECT_EQ(check.CheckPowerOnNoMedia(), c.noMedia) << c.status;
        EXPECT_EQ(check.CheckMediaSetUp(), c.media) << c.status;
        EXPECT_EQ(check.CheckPowerOn(), c.power) << c.status;
    }
    EXPECT_TRUE(Logged().contains("Turn the secondary power on. If it is on, restart it"));
    EXPECT_TRUE(Logged().contains("Turn the secondary power on and set up media"));
    EXPECT_TRUE(Logged().contains("Turn on the secondary power without setting media"));
    EXPECT_TRUE(Logged().contains("Retry Printer Setting"));
    EXPECT_TRUE(check.ReportNotConnected());
    EXPECT_EQ(Logged().last(), "Printer Setting has not completed yet. Retry Printer Setting");
    // A single message in the dialogs: the checks in the loop above only write to the log, while
    // ReportNotConnected also tells the engineer, in a shorter text than the one it logs.
    EXPECT_EQ(dialogs.Messages(), QStringList{"Retry Printer Setting"});
}

}  // namespace
}  // namespace mendora
