// What the simulated printer keeps: a put acknowledged survives a killed daemon, the state
// file reads back whatever the parameter store can hold, the event numbers never start over,
// the raw port takes a bounded number of jobs at once, and a put that timed out while the
// daemon stood still is read back and reported as applied.

#include <gtest/gtest.h>

#include <signal.h>

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <thread>

#include "FakeClock.h"
#include "LoggedTexts.h"
#include "ScriptedDialogs.h"
#include "SimHarness.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/system/SystemPage.h"
#include "session/Session.h"
#include "sim/model/ParameterBlock.h"
#include "sim/model/PrinterModel.h"
#include "sim/model/Scenario.h"
#include "sim/wire/Ops.h"

namespace vx41sim {
namespace {

wire::Reply Call(PrinterModel& m, Op op, std::vector<int32_t> ints = {}, uint32_t cap = 0,
                 std::string data = {}) {
    return m.Call(wire::Request{uint16_t(op), std::move(ints), cap, std::move(data)});
}

QByteArray StoreOf(PrinterModel& m) {
    return QByteArray::fromStdString(
        Call(m, Op::GetSystemParameters, {}, uint32_t(kParameterBlockSize)).data);
}

QByteArray StoreOf(mendora::Controller& c) {
    QByteArray block(kParameterBlockSize, '\0');
    const int n = c.GetSystemParameters(block);
    return n > 0 ? block.left(n) : QByteArray();
}

// Every 32-bit setting of the parameter block at its two extremes: each put is acknowledged,
// so the state file written after it must read back (it used to refuse a bi-directional
// value of 1000 or any ink mode outside the table, and the daemon then would not start).
TEST(SimStore, StateFileReadsBackEveryValueThePutStored) {
    struct Field {
        const char* name;
        int offset;
    };
    const Field fields[] = {{"ink mode", 24},           {"ink status", 28},
                            {"bi-directional", 32},     {"feed calibration", 36},
                            {"feed calibration 2", 40}, {"crop-cut", 44},
                            {"print-cut", 52},          {"tool pressure low", 60},
                            {"tool pressure high", 64}, {"flushing position", 68}};
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    for (const Field& f : fields) {
        for (const qint32 value : {INT32_MIN, -1, 1000, INT32_MAX}) {
            SCOPED_TRACE(QString("%1 = %2").arg(f.name).arg(value).toStdString());
            PrinterModel m{PrinterState{}};
            QByteArray block = StoreOf(m);
            ASSERT_EQ(block.size(), kParameterBlockSize);
            qToBigEndian(value, block.data() + f.offset);
            ASSERT_EQ(Call(m, Op::PutSystemParameters, {}, 0, block.toStdString()).result, 1);
            QString error;
            ASSERT_TRUE(SaveState(m.State(), path, &error)) << error.toStdString();
            const std::optional<PrinterState> read = LoadScenario(path, &error);
            ASSERT_TRUE(read) << error.toStdString();
            PrinterModel again{*read};
            EXPECT_EQ(StoreOf(again), block) << "the printer starts as it was left";
        }
    }
}

// The last 32-bit event number stays the last: no event is numbered 0 after it.
TEST(SimStore, EventNumbersNeverStartOver) {
    PrinterState s;
    Event last;
    last.number = UINT32_MAX - 1;
    last.id = 14;
    s.events = {last};
    PrinterModel m{s};
    m.AddEvent(14);
    ASSERT_EQ(m.State().events.last().number, UINT32_MAX);
    m.AddEvent(14);
    m.AddEvent(45);
    EXPECT_EQ(m.State().events.last().number, UINT32_MAX);
    EXPECT_EQ(m.State().events.size(), 2) << "later events go unrecorded";
    for (const Event& e : m.State().events) EXPECT_NE(e.number, 0u);
}

class SimDaemonStore : public ::testing::Test {
protected:
    SimDaemonStore() { mendora::MessageTable::SetLanguage(mendora::Language::English); }
    test::Simulator sim{R"({"identity": {"serial": "ZS00123"}, "speed": 400})"};
};

// A put the daemon answered is on disk before the answer: killed at once, the printer
// starts again with it.
TEST_F(SimDaemonStore, KilledDaemonKeepsTheAcknowledgedPut) {
    auto c = sim.Connect();
    QByteArray block = StoreOf(*c);
    ASSERT_EQ(block.size(), kParameterBlockSize);
    qToBigEndian(qint32(17), block.data() + 32);  // bi-directional adjustment
    ASSERT_TRUE(c->PutSystemParameters(block));
    c->Release();
    sim.Kill();  // SIGKILL: no save at exit
    sim.Start();
    auto again = sim.Connect();
    EXPECT_EQ(StoreOf(*again), block);
    again->Release();
}

// At most four jobs come in at once on the raw port; a fifth connection waits until one of
// them ends, then its job is taken.
TEST_F(SimDaemonStore, RawPortTakesABoundedNumberOfJobsAtOnce) {
    std::vector<std::unique_ptr<QTcpSocket>> open;
    for (int i = 0; i < 4; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost("127.0.0.1", quint16(sim.Port()));
        ASSERT_TRUE(s->waitForConnected(5000));
        s->write("@PJL JOB NAME=\"held\"\r\n");
        ASSERT_TRUE(s->waitForBytesWritten(5000));
        open.push_back(std::move(s));
    }
    QThread::msleep(200);  // the daemon has taken the four
    QTcpSocket fifth;
    fifth.connectToHost("127.0.0.1", quint16(sim.Port()));
    ASSERT_TRUE(fifth.waitForConnected(5000)) << "waits in the backlog";
    fifth.write("\x1B%-12345X@PJL JOB NAME=\"fifth\"\r\n@PJL SET VX41PATTERN=3\r\n");
    fifth.disconnectFromHost();
    if (fifth.state() != QAbstractSocket::UnconnectedState) fifth.waitForDisconnected(5000);
    QThread::msleep(300);
    EXPECT_FALSE(sim.Ctl({"last-job"}).contains("document=fifth")) << "not taken while four run";

    open[0]->abort();  // one ends (withdrawn): the fifth comes in
    QByteArray last;
    for (int i = 0; i < 100 && !last.contains("document=fifth"); ++i) {
        QThread::msleep(20);
        last = sim.Ctl({"last-job"});
    }
    EXPECT_TRUE(last.contains("document=fifth")) << last.toStdString();
}

// Sends `bytes` in pieces of one MiB (so the test holds no more), waiting for each to leave.
void SendMiB(QTcpSocket& s, int mib) {
    const QByteArray piece(1 << 20, 'x');
    for (int i = 0; i < mib; ++i) {
        s.write(piece);
        while (s.bytesToWrite() > 0) ASSERT_TRUE(s.waitForBytesWritten(10000));
    }
}

// All open jobs together keep at most 256 MiB: while one job holds 200 MiB, a page job of
// 100 MiB (within its own limit) is refused as too large and not printed; a small one after
// it prints. Four connections of another user used to make the daemon hold 1 GB.
TEST(SimRawPort, OpenJobsTogetherKeepABoundedAmount) {
    test::Simulator sim(R"({"speed": 1})");
    auto c = sim.Connect();
    ASSERT_TRUE(c->Open());
    const auto lastJob = [&](const char* document) {
        QByteArray out;
        for (int i = 0; i < 500 && !out.contains(QByteArray("document=") + document); ++i) {
            QThread::msleep(20);
            out = sim.Ctl({"last-job"});
        }
        return out;
    };
    const auto printing = [&] { return (c->GetStatus() & 3) == 3; };
    ASSERT_FALSE(printing());

    QTcpSocket held;
    held.connectToHost("127.0.0.1", quint16(sim.Port()));
    ASSERT_TRUE(held.waitForConnected(5000));
    SendMiB(held, 200);

    QTcpSocket big;
    big.connectToHost("127.0.0.1", quint16(sim.Port()));
    ASSERT_TRUE(big.waitForConnected(5000));
    big.write("\x1B%-12345X@PJL JOB NAME=\"big\"\r\n");
    SendMiB(big, 100);
    big.disconnectFromHost();
    if (big.state() != QAbstractSocket::UnconnectedState) big.waitForDisconnected(10000);
    EXPECT_TRUE(lastJob("big").contains("document=big"));
    EXPECT_FALSE(printing()) << "refused: its bytes did not fit beside the held job's";

    held.abort();
    QTcpSocket small;
    small.connectToHost("127.0.0.1", quint16(sim.Port()));
    ASSERT_TRUE(small.waitForConnected(5000));
    small.write("\x1B%-12345X@PJL JOB NAME=\"small\"\r\n\f");
    small.disconnectFromHost();
    if (small.state() != QAbstractSocket::UnconnectedState) small.waitForDisconnected(10000);
    EXPECT_TRUE(lastJob("small").contains("document=small"));
    EXPECT_TRUE(printing()) << "the room is back once the held job ended";
    c->Release();
}

// The daemon stands still while a put goes out: the library gives up on the answer, but the
// printer applies the block once it runs again. The page reads the store back, says the put
// was applied, and goes on with the serial restore and the reset.
TEST_F(SimDaemonStore, PutStoppedMidSendIsReadBackAndReportedApplied) {
    // The library's bound on one answer, short, so the stopped daemon outlasts it.
    qputenv("VX41SIM_TIMEOUT_MS", "400");
    mendora::test::TempHome home;
    mendora::test::FakeClock clock;
    mendora::test::ScriptedDialogs dialogs;
    mendora::Session session(clock, dialogs);
    session.Start("/opt/mendora/mendora");
    session.controller().Set(sim.Connect());
    qunsetenv("VX41SIM_TIMEOUT_MS");
    mendora::SystemPage page(session);
    mendora::Controller& c = *session.controller().Get();
    mendora::ParameterFile file;
    file.bytes = StoreOf(c);
    ASSERT_EQ(file.bytes.size(), kParameterBlockSize);
    qToBigEndian(qint32(-7), file.bytes.data() + 32);

    const qint64 pid = sim.Process().processId();
    ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    std::thread resume([pid] {
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        ::kill(pid_t(pid), SIGCONT);
    });
    dialogs.answers = {true};
    const bool put = page.PutSystemParameters(file);
    resume.join();
    EXPECT_TRUE(put) << session.log().DailyBuffer().right(600).toStdString();
    EXPECT_EQ(page.LastPutOutcome(), mendora::PutOutcome::Applied);
    const QStringList logged = mendora::test::LoggedTexts(session.log());
    EXPECT_TRUE(logged.filter("read back, they were applied").size() == 1)
        << logged.join('|').toStdString();
    EXPECT_EQ(StoreOf(c), file.bytes);
    c.Release();
}

}  // namespace
}  // namespace vx41sim
