/*
 * Sends real jobs to listeners on local ports and checks what arrives. The first part runs the
 * same tests through a private CUPS server and through the socket spooler, which must deliver
 * equal bytes. The second part uses a table to check how PrintTestPattern picks a queue: from the
 * stored value if it still fits, else by driver name, else by the model's own name. Each row
 * follows the choice through the return value, the stored profile, the message box and the
 * listener that was reached.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>

#include "CupsTestServer.h"
#include "RecordingListener.h"
#include "SpoolerFixture.h"
#include "printer/CRegPrinter.h"
#include "printer/CupsSpooler.h"
#include "printer/PjlHeader.h"
#include "printer/PrintTestPattern.h"
#include "printer/RawFileJob.h"
#include "printer/SocketSpooler.h"

namespace mendora {
namespace {

using test::CupsTestServer;
using test::EnvGuard;
using test::RecordingListener;

// --- the same jobs through both back-ends, to a printer listening on its raw port ----------

enum class Backend { Cups, Socket };
void PrintTo(Backend b, std::ostream* os) {
    *os << (b == Backend::Cups ? "CUPS" : "socket");
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from SpoolerFixture.
class ThroughBackend : public test::SpoolerFixture, public ::testing::WithParamInterface<Backend> {
protected:
    // This cannot move to the constructor: the skip and the fatal assertions leave by a return
    // statement that a constructor does not allow. From here they also keep the test body from
    // running.
    void SetUp() override {
        if (GetParam() == Backend::Cups) {
            // The server has to be up before the queue is added, and CUPS_SERVER has to point at
            // it before the spooler is used. The queue name has an underscore because CUPS allows
            // no blanks in it. AddQueue's default model, "Orvane VX-41", is what lets the queue be
            // found by its driver.
            cups_.emplace();
            MENDORA_REQUIRE_CUPS(*cups_);
            ASSERT_TRUE(cups_->AddQueue(
                "Orvane_VX-41", QStringLiteral("socket://127.0.0.1:%1").arg(printer_.Port())))
                << cups_->Why().toStdString();
            queue_ = "Orvane_VX-41";
            spooler_ = std::make_unique<CupsSpooler>();
        } else {
            // No queue list: the default queue at the raw port the environment names.
            port_.emplace(kRawPortVariable, QByteArray::number(printer_.Port()));
            queue_ = "Orvane VX-41";
            spooler_ = std::make_unique<SocketSpooler>(EnvFolder(), clock_);
        }
    }

    // Declared first and so destroyed last: the spooler and the CUPS server are gone before the
    // listener they send to.
    RecordingListener printer_;
    std::optional<CupsTestServer> cups_;
    std::optional<EnvGuard> port_;
    QString queue_;
    std::unique_ptr<Spooler> spooler_;
};

TEST_P(ThroughBackend, FirmwareFileArrivesByteForByte) {
    QByteArray data(200000, Qt::Uninitialized);
    // The fixed seed repeats the same bytes on every run. They range over 0 to 255, so a back-end
    // that altered line ends, zeros or control bytes would be noticed.
    QRandomGenerator gen(41);
    for (char& c : data) c = char(gen.bounded(256));
    QBuffer file(&data);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SpoolerError error;
    ASSERT_TRUE(SendFileAsRawJob(*spooler_, queue_, file, "firmware", kFirmwarePieceSize, &error))
        << error.LogText().toStdString();
    ASSERT_TRUE(printer_.WaitForConnections(1));
    const auto got = printer_.Connections();
    EXPECT_EQ(got[0].end, RecordingListener::End::Orderly);
    // Compared inside EXPECT_TRUE so that a failure reports the size and does not print 200000
    // bytes.
    EXPECT_TRUE(got[0].bytes == data) << got[0].bytes.size() << " bytes arrived";
}

// The first job finds no stored value, picks the queue and registers it. The second starts from
// that stored value and must leave it as it is. No box may appear for either.
TEST_P(ThroughBackend, TestPatternCarriesNameAndValuesToTheRegisteredQueue) {
    ASSERT_TRUE(PrintTestPattern(*spooler_, dialogs_, "Bi-Dir Test", 10, -40));
    EXPECT_EQ(ReadPrintDevice(), "winspool," + queue_ + ", ");
    // A later job reads the stored queue back.
    ASSERT_TRUE(PrintTestPattern(*spooler_, dialogs_, "Nozzle Test", 1, 1));
    EXPECT_EQ(ReadPrintDevice(), "winspool," + queue_ + ", ");
    EXPECT_TRUE(dialogs_.shown.empty());

    // CUPS delivers after the call has returned, so the test waits for both connections. They are
    // then matched to the jobs by order of arrival.
    ASSERT_TRUE(printer_.WaitForConnections(2));
    const auto got = printer_.Connections();
    struct {
        const char* name;
        qint32 pattern, parameter;
    } expected[] = {{"Bi-Dir Test", 10, -40}, {"Nozzle Test", 1, 1}};
    for (size_t i = 0; i < 2; ++i) {
        const auto job = ParsePjlPageJob(got[i].bytes);
        ASSERT_TRUE(job.has_value()) << got[i].bytes.toStdString();
        EXPECT_EQ(job->documentName, QByteArray(expected[i].name));
        EXPECT_EQ(qint32(job->pattern), expected[i].pattern);
        EXPECT_EQ(qint32(job->parameter), expected[i].parameter);
        EXPECT_EQ(job->page, QByteArray("\f"));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ThroughBackend,
                         ::testing::Values(Backend::Cups, Backend::Socket), [](const auto& info) {
                             // The returned text becomes part of the test's name, where googletest
                             // takes only letters, digits and underscores.
                             return std::string(info.param == Backend::Cups ? "Cups" : "Socket");
                         });

// --- choosing the queue, with the socket spooler's list standing in for the system's ---------

struct Choice {
    const char* label;
    QStringList queues;  ///< "name|driver|printer index (0 or 1; -1: a port nobody listens on)"
    QString profile;     ///< the stored value before the job; empty: none
    bool ok;
    int printer;  ///< the listener that gets the job, -1: none
    QString profileAfter;
    bool box;  ///< "Fail Open Printer" shown
};
void PrintTo(const Choice& c, std::ostream* os) {
    *os << c.label;
}

class QueueChoice : public test::SpoolerFixture, public ::testing::WithParamInterface<Choice> {};

TEST_P(QueueChoice, JobGoesToTheRightQueueOrFailsCleanly) {
    const Choice& c = GetParam();
    RecordingListener printers[2];
    quint16 dead;
    {
        // Borrows a free port and gives it up at the end of the block, so that a connection to it
        // finds no listener.
        RecordingListener gone;
        dead = gone.Port();
    }
    QByteArray list;
    for (const QString& q : c.queues) {
        const QStringList f = q.split('|');
        const int index = f[2].toInt();
        list += QueueLine(f[0], f[1], index < 0 ? dead : printers[index].Port());
    }
    WriteQueueList(list);
    // An empty profile field means that nothing is written, so the job starts without a registered
    // queue.
    if (!c.profile.isEmpty()) WritePrintDevice(c.profile);

    SocketSpooler spooler(EnvFolder(), clock_);
    SpoolerError error;
    EXPECT_EQ(PrintTestPattern(spooler, dialogs_, "Fill Test", 5, 1, &error), c.ok)
        << error.LogText().toStdString();
    // Registration comes before sending. When the printer does not answer, the job fails without a
    // box, yet "winspool,Plotter, " is already stored.
    EXPECT_EQ(ReadPrintDevice(), c.profileAfter);

    EXPECT_EQ(dialogs_.Messages(), c.box ? QStringList{"Fail Open Printer"} : QStringList());
    EXPECT_EQ(error.Ok(), c.ok) << error.LogText().toStdString();

    // Looks at both listeners, so a job that reached the wrong printer, or both, fails the row as
    // well.
    for (int i = 0; i < 2; ++i) {
        if (i == c.printer) {
            ASSERT_TRUE(printers[i].WaitForConnections(1)) << "printer " << i;
            const auto job = ParsePjlPageJob(printers[i].Connections()[0].bytes);
            ASSERT_TRUE(job.has_value());
            EXPECT_EQ(job->documentName, QByteArray("Fill Test"));
            EXPECT_EQ(job->pattern, 5u);
        } else {
            EXPECT_TRUE(printers[i].Connections().empty()) << "printer " << i;
        }
    }
}

// Several rows place a tempting wrong queue on printer 1. In the stored value row both queues have
// the right driver and the wrong one is listed first, so only the profile explains printer 0. The
// driver name is matched as a prefix and with its case: "Orvane VX-41 rev B" fits, "ORVANE VX-41"
// does not. A queue with a comma in its name is passed over because the stored text could not be
// split back into it. When no queue is found, the old profile value stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueChoice,
    ::testing::Values(
        // The registered queue takes the job, whatever its name.
        Choice{"registered_queue_with_another_name",
               {"Office|Laser 5|1", "Plotter|Orvane VX-41|0"},
               "",
               true,
               0,
               "winspool,Plotter, ",
               false},
        Choice{"stored_value_is_used",
               {"Orvane VX-41|Orvane VX-41|1", "Second|Orvane VX-41|0"},
               "winspool,Second, ",
               true,
               0,
               "winspool,Second, ",
               false},
        Choice{"driver_name_is_a_prefix",
               {"Big|Orvane VX-41 rev B|0"},
               "",
               true,
               0,
               "winspool,Big, ",
               false},
        Choice{"second_comma_missing_is_registered_anew",
               {"Plotter|Orvane VX-41|0"},
               "winspool,Plotter",
               true,
               0,
               "winspool,Plotter, ",
               false},
        Choice{"vanished_queue_is_registered_anew",
               {"Plotter|Orvane VX-41|0"},
               "winspool,Gone, ",
               true,
               0,
               "winspool,Plotter, ",
               false},
        Choice{"comma_in_queue_name_is_passed_over",
               {"A,B|Orvane VX-41|1", "C|Orvane VX-41|0"},
               "",
               true,
               0,
               "winspool,C, ",
               false},
        // Without a queue of the model, the queue named after it, with the default printer's
        // device mode; nothing is registered.
        Choice{"fallback_to_the_model_named_queue",
               {"Orvane VX-41|Laser 5|0", "Office|Laser 5|1"},
               "",
               true,
               0,
               "",
               false},
        Choice{"only_a_comma_named_queue",
               {"A,B|Orvane VX-41|0", "A|Laser 5|1"},
               "",
               false,
               -1,
               "",
               true},
        Choice{"no_queue_of_the_model",
               {"Office|Laser 5|1"},
               "winspool,Gone, ",
               false,
               -1,
               "winspool,Gone, ",
               true},
        Choice{"case_differs_no_match", {"Big|ORVANE VX-41|0"}, "", false, -1, "", true},
        // A job the printer does not take is a failure, not a success.
        Choice{"printer_does_not_answer",
               {"Plotter|Orvane VX-41|-1"},
               "",
               false,
               -1,
               "winspool,Plotter, ",
               false}),
    [](const auto& info) { return std::string(info.param.label); });

class PrintTestPatternTest : public test::SpoolerFixture {};

// A list that cannot be parsed is reported as its own failure, with the offending line in the
// cause, although the user sees the same box as for a missing queue. Nothing is registered.
TEST_F(PrintTestPatternTest, UnreadableQueueListFailsWithTheBoxAndItsCause) {
    WriteQueueList("Orvane VX-41 without tabs\n");
    SocketSpooler spooler(EnvFolder(), clock_);
    SpoolerError error;
    EXPECT_FALSE(PrintTestPattern(spooler, dialogs_, "Nozzle Test", 1, 1, &error));
    EXPECT_EQ(dialogs_.Messages(), QStringList{"Fail Open Printer"});
    EXPECT_EQ(error.failure, SpoolerFailure::QueueList);
    EXPECT_TRUE(error.cause.contains("line 1")) << error.cause.toStdString();
    EXPECT_EQ(ReadPrintDevice(), QString());
}

}  // namespace
}  // namespace mendora
