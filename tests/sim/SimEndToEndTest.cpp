// The stand-in controller library against a real vx41sim daemon, through the typed wrapper.

#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QThread>

#include "base/Clock.h"
#include "printer/SocketSpooler.h"
#include "tests/sim/SimHarness.h"

namespace vx41sim::test {
namespace {

// Procedures run 200 times faster than on a printer, so a carriage move takes milliseconds.
const QByteArray kScenario = R"({
    "identity": {"model": "VX-41", "serial": "ZS00123", "firmware": "1.31;VX41 MAIN",
                 "booter": "1.0"},
    "status": 2, "sensors": [126, 3], "error_code": 0,
    "ink": {"mode": 518, "fill_status": 3,
            "cartridges": [{}, {"inserted": false}, {"empty": true}, {}, {"chip": false}]},
    "events": [{"id": 14, "stamp": 3600, "params": "FB"}, {"id": 45, "stamp": 7200, "params": "01"}],
    "counters": {"PumpCIRClear_time": 4660, "TotalPrinting_page": 1000000},
    "speed": 200
})";

// Reads a big-endian number: the bytes 12 34 (hex) give 0x1234, which is 4660. The cast to uint8_t
// is needed because a plain char may be signed, and a byte such as 0xFB would then fill the upper
// bits with ones.
uint32_t Be(const char* p, int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = v << 8 | uint8_t(p[i]);
    return v;
}

TEST(SimEndToEnd, IdentityStatusAndMotion) {
    Simulator sim(kScenario);
    auto c = sim.Connect();
    ASSERT_TRUE(c->Open());
    const auto serial = c->GetSerialNumber();
    EXPECT_TRUE(serial.ok);
    EXPECT_EQ(serial.text, "ZS00123");
    EXPECT_EQ(c->GetFirmwareVersion().text, "1.31;VX41 MAIN");
    EXPECT_EQ(c->GetStatus(), 2);
    // 0x206 is the 518 of the scenario.
    EXPECT_EQ(c->GetInkMode(), 0x206);

    mendora::SensorBytes sensors{};
    ASSERT_TRUE(c->GetSensorState(sensors));
    EXPECT_EQ(sensors[0], 126);
    EXPECT_EQ(sensors[1], 3);
    auto carts = c->GetCartridgeStatus();
    // The result may hold no data, so it is tested before the slots are read.
    ASSERT_TRUE(carts);
    EXPECT_EQ(carts.GetFillState(), 3);
    // Only slot 1 was given as not inserted. An empty cartridge (slot 2) and one without a chip
    // (slot 4) still count as inserted.
    const bool inserted[] = {true, false, true, true, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(carts.IsInserted(i), inserted[i]) << "slot " << i;
    EXPECT_TRUE(carts.IsEmpty(2));
    EXPECT_FALSE(carts.IsChipDetected(4));

    // The move lasts some 500 ms here: well beyond what the daemon takes to put the change on
    // disk before it answers, even on a loaded machine, so the next look still sees it running.
    sim.Ctl({"speed", "2"});
    ASSERT_TRUE(c->MoveCarriage({0, 15000}, 50));
    // Both bits of the mask, 0x800 and 0x100, must be set, so comparing with the mask is stricter
    // than testing for non-zero.
    EXPECT_EQ(c->GetStatus() & 0x900, 0x900);
    int polls = 0;
    // The limit keeps a move that never ends from hanging the test: 1000 polls of at least 2 ms
    // are two seconds or more, well over the length of the move.
    while ((c->GetStatus() & 0x900) && polls < 1000) {
        QThread::msleep(2);
        ++polls;
    }
    EXPECT_EQ(c->GetStatus(), 2) << "busy bits clear, media still set up";
    // Starting at -1 tells a real answer of 0 from a variable that was never filled.
    int feed = -1, scan = -1;
    ASSERT_TRUE(c->GetPosition(feed, scan));
    EXPECT_EQ(feed, 0);
    EXPECT_EQ(scan, 15000);
}

TEST(SimEndToEnd, ReportBlocksAndEventHistoryFollowTheScenario) {
    Simulator sim(kScenario);
    auto c = sim.Connect();
    std::vector<char> sys(mendora::Controller::kSysStatusSize),
        sv(mendora::Controller::kSvStatusSize);
    // The return value is the number of bytes delivered. It is checked first so that the offsets
    // read below lie inside the block and not in the zeroed rest of the buffer.
    ASSERT_GT(c->GetSysStatus(sys), 137);
    // The serial number has seven characters; the eighth byte is its closing zero.
    EXPECT_EQ(QByteArray(sys.data() + 21, 8), QByteArray("ZS00123\0", 8));
    EXPECT_EQ(Be(sys.data() + 101, 2), 4660u);
    ASSERT_GT(c->GetSvStatus(sv), 556);
    EXPECT_EQ(Be(sv.data() + 193, 4), 1000000u);
    EXPECT_EQ(Be(sv.data() + 391 + 35, 8), 0u) << "slot 2 is empty";

    quint32 newest = 0;
    ASSERT_TRUE(c->GetEventCount(newest));
    // Only a lower bound, as the daemon may add events of its own. The tests below therefore count
    // from newest instead of a fixed number.
    EXPECT_GE(newest, 3u) << "the scenario's two events, then power on";
    std::vector<char> history(mendora::Controller::kEventHistorySize);
    // The range is half open: 1 to 3 asks for events 1 and 2.
    const int n = c->GetEventHistory(history, 1, 3);
    // A record is a 4-byte number, a 4-byte stamp, a 2-byte id, a 1-byte parameter length and the
    // parameters, all big-endian. The first reads as number 1, stamp 0xe10 = 3600, id 0x0e = 14,
    // one byte FB. Two records of 12 bytes make 24.
    const QByteArray expected = QByteArray::fromHex(
        "00000001"
        "00000e10"
        "000e"
        "01"
        "fb"
        "00000002"
        "00001c20"
        "002d"
        "01"
        "01");
    ASSERT_EQ(n, expected.size());
    EXPECT_EQ(QByteArray(history.data(), n), expected);
    EXPECT_LT(c->GetEventHistory(history, newest + 1, newest + 5), 1) << "no such events";

    // Things that happen are added to the history.
    sim.Ctl({"cartridge", "2", "insert"});
    quint32 after = 0;
    ASSERT_TRUE(c->GetEventCount(after));
    EXPECT_EQ(after, newest + 1);
    // One past the new event's number, so exactly that record is asked for.
    const int m = c->GetEventHistory(history, after, after + 1);
    // The fixed part of a record takes 11 bytes, so more than 11 are needed before its first
    // parameter at offset 11 may be read.
    ASSERT_GT(m, 11);
    // The id follows the 4-byte number and the 4-byte stamp, hence offset 8.
    EXPECT_EQ(Be(history.data() + 8, 2), 25u) << "Change Cartridge";
    // The command counts slots from 1 and the event from 0, so cartridge 2 is reported as 1.
    EXPECT_EQ(history[11], 1) << "slot index 1";
}

TEST(SimEndToEnd, RawBlocksAndEventBufferAreDeliveredExactly) {
    // Two complete records, number 4 without parameters (11 bytes) and number 9 with one (12
    // bytes). The gap between the numbers shows that the newest event is taken from the records
    // and not from their count.
    QByteArray events = QByteArray::fromHex(
        "00000004"
        "00000000"
        "0005"
        "00"
        "00000009"
        "00000000"
        "000e"
        "01"
        "19");
    // The length byte announces five parameter bytes and none follow, so event 10 does not count
    // and 9 stays the newest.
    events += QByteArray::fromHex("0000000a00000000000e05");  // cut short: not complete
    // The explicit length of 14 takes in the literal's closing zero, so a zero byte has to come
    // through as well.
    const QByteArray sys("\x01\x02\x03 any bytes", 14);
    const QByteArray big(20000, 'x');  // longer than the caller's 10000-byte buffer
    // The scenario names files, and the map supplies their contents. "fail" lists the calls that
    // are to report an error.
    Simulator sim(R"({"report_blocks": {"SYS_STATUS": "sys.bin", "SV_STATUS": "sv.bin"},
                      "event_buffer": "events.bin", "fail": ["GetSerialNumber"]})",
                  {{"sys.bin", sys}, {"sv.bin", big}, {"events.bin", events}});
    auto c = sim.Connect();
    std::vector<char> buf(mendora::Controller::kSysStatusSize);
    ASSERT_EQ(c->GetSysStatus(buf), sys.size());
    EXPECT_EQ(QByteArray(buf.data(), sys.size()), sys);
    // Sixteen marker bytes follow the part handed to the call; the first of them reveals a write
    // beyond the given span.
    std::vector<char> sv(mendora::Controller::kSvStatusSize + 16, '#');
    // The 20000-byte block is cut to the span, and the return value is what was delivered, not the
    // full length.
    EXPECT_EQ(c->GetSvStatus(std::span(sv).first(mendora::Controller::kSvStatusSize)),
              mendora::Controller::kSvStatusSize);
    EXPECT_EQ(sv[mendora::Controller::kSvStatusSize], '#') << "nothing past the buffer";
    std::vector<char> rt(1000);
    EXPECT_GT(c->GetRtStatus(rt), 0) << "blocks not given are built as usual";

    quint32 newest = 0;
    ASSERT_TRUE(c->GetEventCount(newest));
    EXPECT_EQ(newest, 9u);
    std::vector<char> history(mendora::Controller::kEventHistorySize);
    // With a given event buffer the range is ignored: each request gets all its bytes, the cut-off
    // record included, even for numbers that do not exist.
    for (auto [first, end] : {std::pair{1u, 2u}, {9u, 10u}, {100u, 200u}}) {
        ASSERT_EQ(c->GetEventHistory(history, first, end), events.size());
        EXPECT_EQ(QByteArray(history.data(), events.size()), events);
    }
    EXPECT_FALSE(c->GetSerialNumber().ok) << "made to fail";
    // Only the call named under "fail" is affected.
    EXPECT_TRUE(c->GetFirmwareVersion().ok);
}

TEST(SimEndToEnd, CtlChangesThePrinterLive) {
    Simulator sim(kScenario);
    auto c = sim.Connect();
    // One ctl command and what the client must see after it. The client is connected before the
    // first command, so the checks observe changes to a running printer.
    struct Row {
        QStringList command;
        std::function<void()> check;
    };
    // The order matters, as every row starts from the state the previous one left: closing the
    // cover brings the status back to 2 before the media is removed. Of the two DIP values the
    // first switch counts 2 and the second 1, so "on off" reads 2 and "off on" reads 1. Going
    // offline stays last, since the calls to the printer fail from then on.
    const Row rows[] = {
        {{"cover", "front", "open"},
         [&] {
             EXPECT_EQ(c->GetErrorCode(), 134);
             EXPECT_EQ(c->GetStatus() & 0x1000, 0x1000);
             // An open cover does not only set the error code and status bit, it also makes the
             // printer refuse to move.
             EXPECT_FALSE(c->MoveCarriage({0, 100}, 50));
         }},
        {{"cover", "front", "close"}, [&] { EXPECT_EQ(c->GetStatus(), 2); }},
        {{"media", "off"}, [&] { EXPECT_EQ(c->GetStatus(), 1); }},
        {{"sleep", "on"},
         [&] {
             EXPECT_EQ(c->GetStatus() & 0x2000, 0x2000);
             c->WakeUp();
             // Waking comes from the client here, not from ctl, and clears the same bit that
             // "sleep on" had set.
             EXPECT_EQ(c->GetStatus() & 0x2000, 0);
         }},
        {{"dip", "on", "off"}, [&] { EXPECT_EQ(c->GetDipSwitches(), 2); }},
        {{"dip", "off", "on"}, [&] { EXPECT_EQ(c->GetDipSwitches(), 1); }},
        {{"dip", "on", "on"}, [&] { EXPECT_EQ(c->GetDipSwitches(), 3); }},
        {{"fail", "GetInkMode"}, [&] { EXPECT_EQ(c->GetInkMode(), -1); }},
        {{"offline", "on"},
         [&] {
             EXPECT_EQ(c->GetStatus(), -1);
             EXPECT_FALSE(c->Open());
             EXPECT_FALSE(c->GetCartridgeStatus());
         }},
    };
    for (const Row& r : rows) {
        // Starts at a failing value, so an exit code that was never filled in cannot pass for
        // success.
        int code = -1;
        const QByteArray out = sim.Ctl(r.command, &code);
        ASSERT_EQ(code, 0) << out.toStdString();
        SCOPED_TRACE(r.command.join(' ').toStdString());
        r.check();
    }
    int code = 0;
    sim.Ctl({"cartridge", "9", "pull"}, &code);
    EXPECT_NE(code, 0) << "a slot that does not exist";
    sim.Ctl({"dip", "on"}, &code);
    EXPECT_NE(code, 0) << "both switches are given";
    sim.Ctl({"dip", "up", "off"}, &code);
    EXPECT_NE(code, 0);
    // The state kept is that of the last accepted command, "on on"; the refused ones changed
    // nothing. It also shows that ctl still gets answers while the printer is offline.
    EXPECT_TRUE(sim.Ctl({"status"}).contains("dip_switches=3"));
}

TEST(SimEndToEnd, RawPortRecordsTheLastPageJob) {
    Simulator sim(kScenario);
    QTcpSocket s;
    s.connectToHost("127.0.0.1", quint16(sim.Port()));
    ASSERT_TRUE(s.waitForConnected(10000));
    // The name, pattern and parameter in these PJL lines are the ones expected back from last-job
    // further down.
    const QByteArray job =
        "\x1B%-12345X@PJL\r\n@PJL JOB NAME=\"Nozzle Test\"\r\n"
        "@PJL SET VX41PATTERN=1\r\n@PJL SET VX41PARAMETER=1\r\n\f";
    s.write(job);
    s.waitForBytesWritten(10000);
    // Closing the connection marks the end of the job. Data still waiting is sent first.
    s.disconnectFromHost();
    // The socket may already be closed at this point, and waiting on an unconnected one is an
    // error in Qt.
    if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(10000);

    QByteArray out;
    // The daemon takes the job in on its own time after the connection closes, so the question is
    // repeated until an answer names a kind. The pauses alone allow 2.5 seconds.
    for (int i = 0; i < 500 && !out.contains("kind="); ++i) {
        out = sim.Ctl({"last-job", "--save", sim.Path("job.bin")});
        if (!out.contains("kind=")) QThread::msleep(5);
    }
    EXPECT_TRUE(out.contains("kind=page\ndocument=Nozzle Test\npattern=1\nparameter=1\n"))
        << out.toStdString();
    QFile saved(sim.Path("job.bin"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The job is kept byte for byte, with the escape sequence and form feed.
    EXPECT_EQ(saved.readAll(), job);
}

TEST(SimEndToEnd, StateSurvivesARestart) {
    Simulator sim(kScenario);
    {
        // The inner block destroys this client before the daemon is stopped, so no connection
        // spans the restart.
        auto c = sim.Connect();
        ASSERT_TRUE(c->SetSerialNumber("AB98765"));
        ASSERT_TRUE(c->SetInkMode(0x103));
    }
    sim.Stop();
    sim.Start();  // no scenario: the state file seeds it
    // A new client, whose answers can only come from the restarted daemon. Both values differ from
    // those of the scenario, so a daemon seeded from that again would fail.
    auto c = sim.Connect();
    EXPECT_EQ(c->GetSerialNumber().text, "AB98765");
    EXPECT_EQ(c->GetInkMode(), 0x103);
}

TEST(SimEndToEnd, DaemonModeDetachesAndQuits) {
    QTemporaryDir dir;
    // A socket in a private folder keeps this daemon apart from others. The test starts it
    // directly, because the start itself is what is being tested.
    const QString socket = dir.filePath("d.sock");
    QProcess p;
    p.start(BinDir() + "/vx41sim", {"--daemon", "--socket", socket, "--port", "0", "--no-state"});
    ASSERT_TRUE(p.waitForFinished(10000)) << "the parent returns once the daemon listens";
    EXPECT_EQ(p.exitCode(), 0);
    QProcess ctl;
    // A separate process reaches the daemon after the starting one has ended, which proves that it
    // really runs detached.
    ctl.start(BinDir() + "/vx41sim", {"ctl", "--socket", socket, "status"});
    ctl.waitForFinished(10000);
    EXPECT_EQ(ctl.exitCode(), 0);
    EXPECT_TRUE(ctl.readAllStandardOutput().contains("status=0x"));
    // The daemon is no child of this test, so destroying the QProcess would not end it; without
    // "quit" it would outlive the run. The same ctl object can be used again because its first
    // process has finished.
    ctl.start(BinDir() + "/vx41sim", {"ctl", "--socket", socket, "quit"});
    ctl.waitForFinished(10000);
    EXPECT_EQ(ctl.exitCode(), 0);
}

}  // namespace
}  // namespace vx41sim::test

namespace vx41sim::test {
namespace {

// A job the spooler withdraws (it ends the connection with a reset) never reaches the
// printer: in update mode a cut-off firmware file is not taken for a whole image.
TEST(SimEndToEnd, WithdrawnJobIsDiscarded) {
    Simulator sim(kScenario);
    auto c = sim.Connect();
    ASSERT_TRUE(c->Open());
    ASSERT_TRUE(c->EnterUpdateMode(3000, 1));
    // The update phase sits in bits 24 to 27 of the status: 0x01000000 shifted by 24 and masked
    // gives 1.
    const auto phase = [&] { return (c->GetStatus() >> 24) & 0x0F; };
    ASSERT_EQ(phase(), 1);

    QTemporaryDir env;
    QFile list(env.filePath("queues"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // A line of the queue list holds the queue's name, its description and its address, separated
    // by tabs. The port is asked of the running simulator.
    list.write("VX41\tOrvane VX-41\tsocket://127.0.0.1:" + QByteArray::number(sim.Port()) + "\n");
    // Closing writes the buffered line to disk, so it is there before the spooler gets the folder.
    list.close();
    mendora::SystemClock clock;
    mendora::SocketSpooler spooler(env.path(), clock);

    auto job = spooler.StartRawJob("VX41", "firmware");
    ASSERT_TRUE(job);
    // As long as the real job below but made of another byte, so the saved image tells which of
    // the two the printer took.
    ASSERT_TRUE(job->Write(QByteArray(50000, 'x')));
    job->Cancel();

    ASSERT_TRUE(mendora::SendRawJob(spooler, "VX41", "firmware", QByteArray(50000, 'y'), 32768));
    int now = phase();
    // The phase changes some time after the job was sent. The loop ends as soon as it leaves 1, or
    // after 500 pauses of 5 ms.
    for (int i = 0; i < 500 && now == 1; ++i, now = phase()) QThread::msleep(5);
    EXPECT_GE(now, 2) << "the whole job starts the update";
    // The image the printer took is the whole job, not the withdrawn one.
    const QByteArray out = sim.Ctl({"last-job", "--save", sim.Path("image.bin")});
    EXPECT_TRUE(out.contains("kind=firmware")) << out.toStdString();
    QFile image(sim.Path("image.bin"));
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    // Comparing all 50000 bytes also rules out a mixture, such as some x bytes left in front of
    // the y bytes.
    EXPECT_EQ(image.readAll(), QByteArray(50000, 'y'));
}

}  // namespace
}  // namespace vx41sim::test
