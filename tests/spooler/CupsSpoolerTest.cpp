/*
 * Runs CupsSpooler against a CUPS server started for the test, whose queue prints to a listener on
 * the loopback address. A test can therefore check both ends of a job: the state the server
 * reports for it and the bytes that reached the printer. Tests that need the server call
 * StartCups() first and return early if it failed or skipped. The last test starts no server and
 * points libcups at a socket that never replies.
 */
#include <gtest/gtest.h>

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "CupsTestServer.h"
#include "RecordingListener.h"
#include "SpoolerFixture.h"
#include "printer/CRegPrinter.h"
#include "printer/CupsSpooler.h"
#include "printer/PrintTestPattern.h"
#include "printer/RawFileJob.h"

namespace mendora {
namespace {

using test::CupsTestServer;
using test::RecordingListener;

// A socket: address makes CUPS send the job's bytes over plain TCP, so the listener receives them
// as a network printer would.
QString Device(const RecordingListener& l) {
    return QStringLiteral("socket://127.0.0.1:%1").arg(l.Port());
}

class CupsSpoolerTest : public test::SpoolerFixture {
protected:
    // Each test starts its own server, with these extra cupsd.conf lines.
    void StartCups(const QString& extraConf = QString()) {
        // The server is built here and not with the fixture, since its configuration differs
        // between tests. An ASSERT or a skip leaves only this function, not the test that called
        // it, which is why each caller checks HasFatalFailure() and IsSkipped() next.
        cups_.emplace(extraConf);
        MENDORA_REQUIRE_CUPS(*cups_);
        ASSERT_TRUE(cups_->AddQueue("Orvane_VX-41", Device(printer_)))
            << cups_->Why().toStdString();
    }

    // Members are destroyed in reverse order, so the server goes before the listener that its
    // queue prints to.
    RecordingListener printer_;
    std::optional<CupsTestServer> cups_;
    CupsSpooler spooler_;
};

TEST_F(CupsSpoolerTest, ListsQueuesWithMakeAndModelAsTheServerGivesThem) {
    StartCups();
    if (HasFatalFailure() || IsSkipped()) return;
    // These two queues are only listed and get no job, so nothing has to listen at their address.
    ASSERT_TRUE(cups_->AddQueue("Office", "socket://127.0.0.1:9", "Laser 5"));
    ASSERT_TRUE(cups_->AddQueue("big_one", "socket://127.0.0.1:9", "orvane vx-41"));

    const auto queues = spooler_.EnumerateQueues();
    ASSERT_TRUE(queues.has_value()) << spooler_.LastError().LogText().toStdString();
    // A map by name makes the comparison independent of the order in which the server lists its
    // queues. The lower-case model must come back unchanged.
    QMap<QString, QString> drivers;
    for (const SpoolerQueue& q : *queues) drivers.insert(q.name, q.driver);
    const QMap<QString, QString> expected{
        {"Orvane_VX-41", "Orvane VX-41"}, {"Office", "Laser 5"}, {"big_one", "orvane vx-41"}};
    EXPECT_EQ(drivers, expected);
}

TEST_F(CupsSpoolerTest, QueuesThatDoNotExistAreRefusedWithoutAJob) {
    StartCups();
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_TRUE(spooler_.OpenQueue("Orvane_VX-41")) << spooler_.LastError().LogText().toStdString();
    // A CUPS queue name cannot hold a blank: the model's own name is never a queue here.
    for (const QString& name : {QStringLiteral("Orvane VX-41"), QStringLiteral("Nope"),
                                QStringLiteral("a/b"), QString()}) {
        EXPECT_FALSE(spooler_.OpenQueue(name)) << name.toStdString();
        EXPECT_EQ(spooler_.LastError().failure, SpoolerFailure::NoSuchQueue) << name.toStdString();
        // The empty name is tried with OpenQueue() only. For the others, starting a job must fail
        // with the same reason as opening the queue.
        if (name.isEmpty()) continue;
        EXPECT_EQ(spooler_.StartRawJob(name, "x"), nullptr);
        EXPECT_EQ(spooler_.LastError().failure, SpoolerFailure::NoSuchQueue)
            << spooler_.LastError().LogText().toStdString();
    }
    EXPECT_TRUE(cups_->Jobs().empty());
}

TEST_F(CupsSpoolerTest, FailedWriteCancelsTheJobInsteadOfPrintingPartOfIt) {
    // The server takes request bodies of up to 100,000 bytes: the 200,000-byte file fails
    // part-way through, with the job already created.
    StartCups("LimitRequestBody 100000");
    if (HasFatalFailure() || IsSkipped()) return;
    const QByteArray data(200000, 'F');
    SpoolerError error;
    EXPECT_FALSE(
        SendRawJob(spooler_, "Orvane_VX-41", "firmware", data, kFirmwarePieceSize, &error));
    EXPECT_EQ(error.failure, SpoolerFailure::WriteFailed) << error.LogText().toStdString();

    const auto jobs = cups_->Jobs();
    // The job exists on the server before its data is sent, so a failed write leaves one job
    // behind, and that one has to be cancelled.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_CANCELED);
    // Not even the part of the file that was accepted may reach the printer.
    EXPECT_TRUE(printer_.Connections().empty());
}

TEST_F(CupsSpoolerTest, EmptyDocumentIsRefusedAndWithdrawn) {
    // CUPS takes no document without data, so an empty firmware file cannot travel through it.
    StartCups();
    if (HasFatalFailure() || IsSkipped()) return;
    SpoolerError error;
    EXPECT_FALSE(SendRawJob(spooler_, "Orvane_VX-41", "firmware", "", kFirmwarePieceSize, &error));
    // The reason is Refused and not WriteFailed, because no piece of data was ever written. The
    // job had been created all the same, so it is listed as cancelled.
    EXPECT_EQ(error.failure, SpoolerFailure::Refused) << error.LogText().toStdString();
    const auto jobs = cups_->Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_CANCELED);
}

TEST_F(CupsSpoolerTest, CancelledAndAbandonedJobsAreWithdrawn) {
    StartCups();
    if (HasFatalFailure() || IsSkipped()) return;
    {
        auto job = spooler_.StartRawJob("Orvane_VX-41", "firmware");
        ASSERT_TRUE(job) << spooler_.LastError().LogText().toStdString();
        ASSERT_TRUE(job->Write("part of a file"));
        job->Cancel();
        // Once cancelled, a job takes no more data and cannot be finished, and its error stays
        // Cancelled after the later calls.
        EXPECT_FALSE(job->Write("more"));
        EXPECT_FALSE(job->Finish());
        EXPECT_EQ(job->Error().failure, SpoolerFailure::Cancelled);
    }
    {
        // This job is neither finished nor cancelled: it goes out of scope at the closing brace,
        // and its destruction has to withdraw it.
        auto job = spooler_.StartRawJob("Orvane_VX-41", "Nozzle Test");
        ASSERT_TRUE(job);
        ASSERT_TRUE(job->Write("left unfinished"));
    }
    // A finished job next to them: it prints, and under its document name.
    ASSERT_TRUE(SendRawJob(spooler_, "Orvane_VX-41", "Fill Test", "whole", 2));

    const auto jobs = cups_->Jobs();
    ASSERT_EQ(jobs.size(), 3u);
    // States are looked up by title, so the order of the server's job list does not matter. Each
    // job is waited for, as it may still be in progress when listed.
    std::map<QString, int> states;
    for (const auto& j : jobs) {
        const int finished = cups_->WaitForFinishedJob(j.id);
        states[j.title] = finished;
    }
    EXPECT_EQ(states["firmware"], IPP_JSTATE_CANCELED);
    EXPECT_EQ(states["Nozzle Test"], IPP_JSTATE_CANCELED);
    EXPECT_EQ(states["Fill Test"], IPP_JSTATE_COMPLETED);
    ASSERT_TRUE(printer_.WaitForConnections(1));
    const auto got = printer_.Connections();
    ASSERT_EQ(got.size(), 1u);
    // The document was sent in pieces of 2 bytes, "wh", "ol" and "e", and must arrive joined in a
    // single connection.
    EXPECT_EQ(got[0].bytes, QByteArray("whole"));
}

TEST_F(CupsSpoolerTest, ServerStoppedAfterListingFailsEveryCallCleanly) {
    StartCups();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(spooler_.EnumerateQueues().has_value());
    EXPECT_TRUE(CupsSpooler::ServerAnswers());
    // While the server answers, PickSpooler() chooses CUPS. After the stop below, the same call
    // falls back to the socket spooler.
    EXPECT_EQ(PickSpooler(EnvFolder(), clock_)->Kind(), QStringLiteral("CUPS"));

    cups_->Stop();

    EXPECT_FALSE(CupsSpooler::ServerAnswers());
    EXPECT_EQ(PickSpooler(EnvFolder(), clock_)->Kind(), QStringLiteral("socket"));
    // The same object listed the queues a moment ago, so a failure here shows that it asks the
    // server again and does not reuse the earlier list.
    EXPECT_FALSE(spooler_.EnumerateQueues().has_value());
    EXPECT_EQ(spooler_.LastError().failure, SpoolerFailure::ServerGone);
    EXPECT_FALSE(spooler_.OpenQueue("Orvane_VX-41"));
    EXPECT_EQ(spooler_.LastError().failure, SpoolerFailure::ServerGone);
    EXPECT_EQ(spooler_.StartRawJob("Orvane_VX-41", "firmware"), nullptr);
    EXPECT_EQ(spooler_.LastError().failure, SpoolerFailure::ServerGone);
    EXPECT_EQ(spooler_.LastError().Sentence(), QStringLiteral("The print server does not answer."));

    WritePrintDevice("winspool,Orvane_VX-41, ");
    SpoolerError error;
    EXPECT_FALSE(PrintTestPattern(spooler_, dialogs_, "Nozzle Test", 1, 1, &error));
    // The user sees exactly one message, while the precise reason travels in error.
    EXPECT_EQ(dialogs_.Messages(), QStringList{"Fail Open Printer"});
    EXPECT_EQ(error.failure, SpoolerFailure::ServerGone) << error.LogText().toStdString();
    EXPECT_TRUE(printer_.Connections().empty());
}

TEST_F(CupsSpoolerTest, ServerThatNeverAnswersIsGivenUpWithinTheBounds) {
    // A socket that takes connections (the kernel's backlog) but never answers a request.
    const QString path = home_.Path() + "/silent.sock";
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path field of a Unix socket address has a small fixed size. qstrncpy() stops at that
    // size and always writes the terminator.
    qstrncpy(addr.sun_path, path.toUtf8().constData(), sizeof addr.sun_path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 8), 0);
    test::EnvGuard server("CUPS_SERVER", path.toUtf8());
    // Passing null drops the server name libcups has stored, so that it looks at CUPS_SERVER again
    // and finds the silent socket.
    cupsSetServer(nullptr);

    // libcups gives up about a second after the bound; each call here costs that much, so
    // only the probe (which also guards the listing) and a job are tried.
    const SpoolerTimeouts shortBounds{100, 100, 100, 100};
    EXPECT_FALSE(CupsSpooler::ServerAnswers(shortBounds));
    // The bounds are given at construction, so this test uses a spooler of its own and not the
    // fixture's.
    CupsSpooler spooler(shortBounds);
    EXPECT_EQ(spooler.StartRawJob("Orvane_VX-41", "firmware"), nullptr);
    // The connection itself succeeds, so the reason is TimedOut and not the ServerGone of a
    // stopped server.
    EXPECT_EQ(spooler.LastError().failure, SpoolerFailure::TimedOut)
        << spooler.LastError().LogText().toStdString();
    close(fd);
    // Clears the stored name once more, so that later tests in this process do not go on using the
    // closed socket.
    cupsSetServer(nullptr);
}

}  // namespace
}  // namespace mendora
