/*
 * Checks the parser of the queue list, the list used when there is no file, and raw jobs sent over
 * real loopback connections. The job tests write a queue file that points at a local peer, build a
 * spooler over it, send a job and compare the reported error with what the peer recorded. Timeouts
 * have to be set in timeouts_ before MakeSpooler hands them to the spooler. Retry delays go
 * through the fixture's clock_, whose list of sleeps shows how often and how long the spooler
 * waited.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>

#include "RecordingListener.h"
#include "SilentListener.h"
#include "SpoolerFixture.h"
#include "printer/RawFileJob.h"
#include "printer/SocketSpooler.h"

namespace mendora {
namespace {

using test::EnvGuard;
using test::RecordingListener;
using End = RecordingListener::End;

// The same size and seed give the same bytes again, so a test can rebuild the expected data
// instead of keeping it. The buffer may start uninitialized because the loop overwrites every
// byte.
QByteArray RandomBytes(qsizetype n, quint32 seed) {
    QByteArray out(n, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    for (char& c : out) c = char(gen.bounded(256));
    return out;
}

// --- the queue list file -------------------------------------------------------------------

struct ListCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* label;
    QByteArray text;
    QStringList names;  ///< empty with `ok` false: refused
    bool ok;
    // Looked for in the cause only when the text is refused; accepted cases leave it empty.
    const char* causePart;
};
// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.label;
}

class QueueListFile : public ::testing::TestWithParam<ListCase> {};

TEST_P(QueueListFile, IsReadOrRefusedWithTheLine) {
    const ListCase& c = GetParam();
    QString cause;
    const auto list = ParseQueueList(c.text, cause);
    // Has to be an ASSERT: the code below dereferences the list when c.ok is true.
    ASSERT_EQ(list.has_value(), c.ok) << cause.toStdString();
    if (!c.ok) {
        EXPECT_TRUE(cause.contains(QLatin1String(c.causePart))) << cause.toStdString();
        return;
    }
    QStringList names;
    for (const SocketQueue& q : *list) names << q.name;
    EXPECT_EQ(names, c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QueueListFile,
    ::testing::Values(
        ListCase{"two_queues_comments_blank_lines_crlf",
                 "# printers\r\nOrvane VX-41\tOrvane VX-41\tsocket://127.0.0.1:9141\r\n\r\n"
                 "Plotter 2\tOrvane VX-41 rev B\tsocket://[::1]:9100\n",
                 {"Orvane VX-41", "Plotter 2"},
                 true,
                 ""},
        ListCase{"localhost", "Q\tD\tsocket://localhost:1\n", {"Q"}, true, ""},
        ListCase{"empty_file", "", {}, true, ""},
        ListCase{"two_fields", "Q\tsocket://127.0.0.1:9141\n", {}, false, "line 1"},
        ListCase{"spaces_not_tabs", "Q D socket://127.0.0.1:9141\n", {}, false, "line 1"},
        ListCase{"not_socket", "# x\nQ\tD\tipp://127.0.0.1:631\n", {}, false, "line 2"},
        ListCase{"port_zero", "Q\tD\tsocket://127.0.0.1:0\n", {}, false, "port"},
        ListCase{"port_too_big", "Q\tD\tsocket://127.0.0.1:65536\n", {}, false, "port"},
        ListCase{"no_port", "Q\tD\tsocket://127.0.0.1\n", {}, false, "port"},
        ListCase{"host_name", "Q\tD\tsocket://printer.example:9100\n", {}, false, "host"},
        ListCase{"empty_name", "\tD\tsocket://127.0.0.1:9100\n", {}, false, "name"},
        ListCase{"duplicate",
                 "Q\tD\tsocket://127.0.0.1:1\nQ\tD\tsocket://127.0.0.1:2\n",
                 {},
                 false,
                 "line 2: the queue \"Q\" is listed twice"}),
    [](const auto& info) { return std::string(info.param.label); });

// A value that is no usable port falls back to 9141. 70000 does not fit 16 bits; cut down to them
// it would give 4464, which the row would catch.
TEST(QueueListDefault, IsTheSimulatorAtItsRawPort) {
    struct {
        const char* env;  // nullptr: unset
        quint16 port;
    } rows[] = {{nullptr, 9141}, {"9300", 9300}, {"0", 9141}, {"70000", 9141}, {"abc", 9141}};
    for (const auto& r : rows) {
        // Lives for one row, so the variable is back in its earlier state before the next row
        // starts.
        std::optional<EnvGuard> env;
        if (r.env)
            env.emplace(kRawPortVariable, r.env);
        else
            qunsetenv(kRawPortVariable);
        const QList<SocketQueue> list = DefaultQueueList();
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0].name, QStringLiteral("Orvane VX-41"));
        EXPECT_EQ(list[0].driver, QStringLiteral("Orvane VX-41"));
        EXPECT_EQ(list[0].host, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(list[0].port, r.port) << (r.env ? r.env : "unset");
    }
}

// --- the spooler over the file ---------------------------------------------------------------

class SocketSpoolerTest : public test::SpoolerFixture {
protected:
    SocketSpooler MakeSpooler() { return SocketSpooler(EnvFolder(), clock_, timeouts_); }
    SpoolerTimeouts timeouts_;
};

// One spooler is asked three times while the file changes underneath it, so the list must be read
// anew on each call. The first queue in the file is the default one.
TEST_F(SocketSpoolerTest, EnumeratesTheFileOrTheDefault) {
    EnvGuard port(kRawPortVariable, "9222");
    SocketSpooler spooler = MakeSpooler();
    auto queues = spooler.EnumerateQueues();
    ASSERT_TRUE(queues.has_value());
    ASSERT_EQ(queues->size(), 1);
    EXPECT_EQ((*queues)[0].name, QStringLiteral("Orvane VX-41"));
    EXPECT_EQ((*queues)[0].driver, QStringLiteral("Orvane VX-41"));
    EXPECT_TRUE((*queues)[0].isDefault);

    WriteQueueList(QueueLine("Office", "Laser 5", 9100) + QueueLine("Big", "orvane vx-41", 9101));
    queues = spooler.EnumerateQueues();
    ASSERT_TRUE(queues.has_value());
    ASSERT_EQ(queues->size(), 2);
    EXPECT_EQ((*queues)[0].name, QStringLiteral("Office"));
    EXPECT_TRUE((*queues)[0].isDefault);
    EXPECT_EQ((*queues)[1].name, QStringLiteral("Big"));
    EXPECT_EQ((*queues)[1].driver, QStringLiteral("orvane vx-41"));  // as written
    EXPECT_FALSE((*queues)[1].isDefault);

    // Spaces instead of tabs: the call gives no list at all rather than falling back to the
    // default queue, and LastError names the line.
    WriteQueueList("Office Laser 5 socket://127.0.0.1:9100\n");
    EXPECT_FALSE(spooler.EnumerateQueues().has_value());
    EXPECT_EQ(spooler.LastError().failure, SpoolerFailure::QueueList);
    EXPECT_TRUE(spooler.LastError().cause.contains("line 1"))
        << spooler.LastError().cause.toStdString();
}

TEST_F(SocketSpoolerTest, RawFileArrivesByteForByteInPieces) {
    RecordingListener printer;
    WriteQueueList(QueueLine("VX", "Orvane VX-41", printer.Port()));
    SocketSpooler spooler = MakeSpooler();
    // Sizes around the piece size: none, less than one piece, exactly one, many and a rest.
    const qsizetype sizes[] = {0, 100, kFirmwarePieceSize, 200000};
    for (qsizetype size : sizes) {
        // The seed depends on the size (107 for 100 bytes), so the check below can rebuild each
        // job's data from sizes alone.
        const QByteArray data = RandomBytes(size, quint32(size) + 7);
        QBuffer file;
        file.setData(data);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        SpoolerError error;
        EXPECT_TRUE(SendFileAsRawJob(spooler, "VX", file, "firmware", kFirmwarePieceSize, &error))
            << size << ": " << error.LogText().toStdString();
    }
    // The empty file counts as well: it must still open a connection and close it in order, which
    // makes four.
    ASSERT_TRUE(printer.WaitForConnections(std::size(sizes)));
    const auto got = printer.Connections();
    // Jobs are sent one after the other and the listener serves them in that order, so got[i]
    // belongs to sizes[i].
    for (size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(got[i].end, End::Orderly) << sizes[i];
        EXPECT_TRUE(got[i].bytes == RandomBytes(sizes[i], quint32(sizes[i]) + 7))
            << sizes[i] << " bytes sent, " << got[i].bytes.size() << " arrived";
    }
}

TEST_F(SocketSpoolerTest, PrinterFailingInTheMiddleFailsTheJob) {
    RecordingListener printer(/*dropAfter=*/1000);
    WriteQueueList(QueueLine("VX", "Orvane VX-41", printer.Port()));
    SocketSpooler spooler = MakeSpooler();
    const QByteArray data = RandomBytes(200000, 1);
    SpoolerError error;
    EXPECT_FALSE(SendRawJob(spooler, "VX", "firmware", data, kFirmwarePieceSize, &error));
    EXPECT_EQ(error.failure, SpoolerFailure::WriteFailed) << error.LogText().toStdString();
    EXPECT_EQ(error.Sentence(), QStringLiteral("The job did not reach the printer completely."));
    ASSERT_TRUE(printer.WaitForConnections(1));
    // The listener stops at the first read that reaches 1000 bytes. At most 999 bytes were there
    // before it and it adds up to 16384, so no more than 17383 of the 200000 are recorded.
    EXPECT_LT(printer.Connections()[0].bytes.size(), data.size());
}

// The reset is how the receiver can tell a broken-off job from a complete one, which ends in an
// orderly close. Both ways of breaking off are tried: an explicit Cancel, and destroying the job
// without Finish.
TEST_F(SocketSpoolerTest, CancelledOrAbandonedJobEndsWithAReset) {
    RecordingListener printer;
    WriteQueueList(QueueLine("VX", "Orvane VX-41", printer.Port()));
    SocketSpooler spooler = MakeSpooler();
    {
        auto job = spooler.StartRawJob("VX", "firmware");
        ASSERT_TRUE(job);
        ASSERT_TRUE(job->Write("first piece"));
        job->Cancel();
        // After Cancel the job stays unusable: writing and finishing both fail, and the error says
        // Cancelled.
        EXPECT_FALSE(job->Write("more"));
        EXPECT_EQ(job->Error().failure, SpoolerFailure::Cancelled);
        EXPECT_FALSE(job->Finish());
    }
    {
        auto job = spooler.StartRawJob("VX", "firmware");
        ASSERT_TRUE(job);
        ASSERT_TRUE(job->Write("left unfinished"));
    }  // destroyed without Finish
    ASSERT_TRUE(printer.WaitForConnections(2));
    for (const auto& c : printer.Connections()) EXPECT_EQ(c.end, End::ResetBySender);
}

TEST_F(SocketSpoolerTest, MissingQueueOrSilentPrinterFailsWithoutAJob) {
    quint16 deadPort;
    {
        // Borrows a free port and gives it back at the end of the block, so that connections to it
        // are refused.
        RecordingListener gone;
        deadPort = gone.Port();
    }
    WriteQueueList(QueueLine("Dead", "Orvane VX-41", deadPort));
    SocketSpooler spooler = MakeSpooler();

    // The default queue's name is unknown here because a written file replaces the default list.
    EXPECT_FALSE(spooler.OpenQueue("Orvane VX-41"));
    EXPECT_EQ(spooler.LastError().failure, SpoolerFailure::NoSuchQueue);
    EXPECT_EQ(spooler.StartRawJob("Orvane VX-41", "x"), nullptr);
    EXPECT_EQ(spooler.LastError().failure, SpoolerFailure::NoSuchQueue);
    // A missing queue is not worth a retry, so nothing may have slept so far.
    EXPECT_TRUE(clock_.sleeps.empty());

    // Opening succeeds although nothing listens on the port; the dead printer shows only when a
    // job is started.
    EXPECT_TRUE(spooler.OpenQueue("Dead"));
    EXPECT_EQ(spooler.StartRawJob("Dead", "x"), nullptr);
    EXPECT_EQ(spooler.LastError().failure, SpoolerFailure::PrinterGone);
    EXPECT_EQ(spooler.LastError().Sentence(), QStringLiteral("The printer does not answer."));
    EXPECT_TRUE(spooler.LastError().cause.contains(QString::number(deadPort)));
    // Refused connections are retried with growing delays within the retry bound.
    ASSERT_GE(clock_.sleeps.size(), 2u);
    int total = 0;
    for (size_t i = 0; i < clock_.sleeps.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(clock_.sleeps[i], clock_.sleeps[i - 1]);
        }
        total += clock_.sleeps[i];
    }
    EXPECT_LE(total, timeouts_.retryMs);
}

TEST_F(SocketSpoolerTest, PrinterThatStopsReadingIsGivenUpWithinTheBound) {
    // A port whose connections are never accepted nor read: once the buffers are full, the
    // data waits for nothing.
    const test::SilentListener silent;
    // A port of 0 means that the listener could not be set up.
    ASSERT_NE(silent.Port(), 0);
    WriteQueueList(QueueLine("VX", "Orvane VX-41", silent.Port()));
    timeouts_.ioMs = 100;
    SocketSpooler spooler = MakeSpooler();

    auto job = spooler.StartRawJob("VX", "firmware");
    // The kernel completes the connection from the listen backlog without an accept, so the job
    // does start.
    ASSERT_TRUE(job) << spooler.LastError().LogText().toStdString();
    const QByteArray piece(1 << 20, 'x');
    bool written = true;
    // The cap of 256 pieces of 1 MiB keeps the loop finite should writes go on succeeding; it
    // normally ends at the first write that times out.
    for (int i = 0; i < 256 && written; ++i) written = job->Write(piece);
    EXPECT_FALSE(written);
    EXPECT_EQ(job->Error().failure, SpoolerFailure::TimedOut)
        << job->Error().LogText().toStdString();
    // The timeout has ended the job, so a later write fails at once and its error replaces
    // TimedOut with Cancelled.
    EXPECT_FALSE(job->Write("x"));
    EXPECT_EQ(job->Error().failure, SpoolerFailure::Cancelled);
}

// A listener that takes the connection but neither reads nor closes: the job's bytes sit in
// the buffers, so the job is not called delivered; it fails at the end and is reset.
TEST_F(SocketSpoolerTest, PeerThatNeitherReadsNorClosesFailsTheJob) {
    const test::SilentListener silent;
    ASSERT_NE(silent.Port(), 0);
    WriteQueueList(QueueLine("VX", "Orvane VX-41", silent.Port()));
    timeouts_.ioMs = 100;
    SocketSpooler spooler = MakeSpooler();
    auto job = spooler.StartRawJob("VX", "firmware");
    ASSERT_TRUE(job) << spooler.LastError().LogText().toStdString();
    // Succeeds because the kernel's buffers take the few bytes; only Finish, which waits for the
    // peer's side, can notice that nobody read them.
    ASSERT_TRUE(job->Write("a small image that fits the buffers"));
    EXPECT_FALSE(job->Finish());
    EXPECT_EQ(job->Error().failure, SpoolerFailure::TimedOut);
    EXPECT_TRUE(job->Error().cause.contains("neither took the job to its end nor closed"))
        << job->Error().LogText().toStdString();
}

TEST_F(SocketSpoolerTest, PrinterComingUpDuringTheRetriesTakesTheJob) {
    quint16 port;
    {
        // Finds a port that is free and lets go of it, so the first attempt is refused.
        RecordingListener probe;
        port = probe.Port();
    }
    WriteQueueList(QueueLine("VX", "Orvane VX-41", port));
    SocketSpooler spooler = MakeSpooler();
    // The printer starts listening while the spooler waits before its second attempt.
    std::optional<RecordingListener> printer;
    // The callback runs inside the spooler's wait, between two attempts. Without the check a
    // further sleep would replace the listener that is already running. The -1 means that it never
    // drops a connection.
    clock_.onSleep = [&](int) {
        if (!printer) printer.emplace(-1, port);
    };
    // Three bytes with a piece size of 2 leave a last piece of a single byte.
    EXPECT_TRUE(SendRawJob(spooler, "VX", "x", "abc", 2));
    // Exactly one sleep shows that the second attempt got through.
    EXPECT_EQ(clock_.sleeps.size(), 1u);
    ASSERT_TRUE(printer && printer->WaitForConnections(1));
    EXPECT_EQ(printer->Connections()[0].bytes, QByteArray("abc"));
}

}  // namespace
}  // namespace mendora
