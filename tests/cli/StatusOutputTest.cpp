// What scripts and monitoring read from mendora-cli: a JSON document for every status outcome,
// the window's published reading while it holds the printer, every listed printer at once,
// metrics a real parser accepts, standard output that cannot be written, and a completion
// that costs nothing.
#include <unistd.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>

#include "CliFixture.h"
#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "app/StatusSnapshot.h"
#include "cli/Cli.h"
#include "pages/monitor/StatusMonitor.h"
#include "session/Session.h"

namespace mendora {
namespace {

// Fixture for the status cases: on top of the CLI fixture it parses a run's standard output and
// writes the list of printers. The setters in the first case's table capture nothing, so they get
// the fixture as a parameter to reach its helpers.
class StatusOutputTest : public CliTest {
protected:
    // Standard output must hold one JSON document and nothing after it, since the parser reports
    // trailing text as an error. A failed parse is recorded without stopping the case: the caller
    // gets an empty object, whose lookups give empty strings and zeros.
    static QJsonObject Document(const CliRun& r) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
        return doc.object();
    }
    // Writes one line per printer with tabs between name, model and address, replacing the list
    // that was there. All the names lead to the port of the same simulator, so a state set with
    // Ctl shows on each of them. Names go in unescaped, so a tab or line break in one would split
    // its line.
    void WriteQueues(const QStringList& names, vx41sim::test::Simulator& sim) {
        QByteArray list;
        for (const QString& n : names)
            list += n.toUtf8() +
                    "\tOrvane VX-41\tsocket://127.0.0.1:" + QByteArray::number(sim.Port()) + "\n";
        WriteFile(EnvFolder() + "/queues", list);
    }
};

// The keys every status document has, whatever the outcome.
const QStringList kStatusKeys = {"error",
                                 "error_code",
                                 "error_text",
                                 "exit_code",
                                 "feed_position_mm",
                                 "firmware",
                                 "head_temperature_c",
                                 "inks",
                                 "last_event_number",
                                 "model",
                                 "print_heater_temperature_c",
                                 "printer",
                                 "scan_position_mm",
                                 "sensors",
                                 "serial",
                                 "source",
                                 "state",
                                 "status",
                                 "status_word"};

TEST_F(StatusOutputTest, EveryOutcomeHasItsDocumentWithTheSameKeys) {
    // One row for each outcome: how the simulator starts, what is then changed, the added
    // arguments, and the exit code, state and cause to expect.
    struct Case {
        const char* name;
        const char* simConfig;
        // Runs after the simulator has started and before the command does, so it can change the
        // printer or the files the command will read.
        std::function<void(vx41sim::test::Simulator&, StatusOutputTest&)> set;
        QStringList extra;
        int code;
        const char* state;
        const char* cause;  // nullptr: no error object
    };
    const Case cases[] = {
        {"ready", "{}", [](auto&, auto&) {}, {}, kExitOk, "ready", nullptr},
        {"in error",
         "{}",
         [](auto& sim, auto&) {
             // The printer still answers with its cover open, so this is a state of error with the
             // general failure code, unlike the off-line row, which ends as no printer at all.
             sim.Ctl({"cover", "front", "open"});
         },
         {},
         kExitFailed,
         "error",
         "printer-error"},
        {"without media",
         "{}",
         [](auto& sim, auto&) {
             sim.Ctl({"media", "off"});
         },
         {},
         kExitNotReady,
         "not-ready",
         "not-ready"},
        {"off-line",
         "{}",
         [](auto& sim, auto&) {
             sim.Ctl({"offline", "on"});
         },
         {},
         kExitNoPrinter,
         "offline",
         "offline"},
        {"no such printer",
         "{}",
         [](auto&, auto&) {},
         {"--printer", "elsewhere"},
         kExitNoPrinter,
         "unknown",
         "unknown-printer"},
        {"none installed",
         "{}",
         [](auto&, StatusOutputTest& t) { t.WriteFile(t.EnvFolder() + "/queues", "# none\n"); },
         {},
         kExitNoPrinter,
         "unknown",
         "not-installed"},
        {"old firmware",
         R"({"identity": {"firmware": "1.30;VX41 MAIN"}})",
         [](auto&, auto&) {},
         {},
         kExitFailed,
         "unknown",
         "firmware-incompatible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "none installed" row leaves a list with nothing but a remark in it. Without this
        // removal the "old firmware" row after it would read that list and report no printer
        // instead of its own cause.
        QFile::remove(EnvFolder() + "/queues");
        // A new simulator for each row, so that an open cover or missing media does not carry over
        // into the next one.
        vx41sim::test::Simulator sim(c.simConfig);
        c.set(sim, *this);
        // An empty extra list leaves plain "status --json"; the "no such printer" row makes it
        // "status --json --printer elsewhere".
        const CliRun r = Cli(QStringList{"status", "--json"} + c.extra, sim);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        const QJsonObject doc = Document(r);
        // Both lists are sorted so that they compare as sets. A key too many fails as much as a
        // missing one, so adding a field to the document means adding it to kStatusKeys.
        QStringList keys = doc.keys();
        keys.sort();
        QStringList want = kStatusKeys;
        want.sort();
        EXPECT_EQ(keys, want);
        EXPECT_EQ(doc["state"].toString(), c.state);
        // The code stands in the document too, so a script that has kept just the text can still
        // tell the outcome; it must equal the code the process ended with.
        EXPECT_EQ(doc["exit_code"].toInt(), c.code);
        // No one holds the window's lock in this case, so the source is the printer even in the
        // rows where none was found.
        EXPECT_EQ(doc["source"].toObject()["from"].toString(), "printer");
        if (c.cause) {
            EXPECT_EQ(doc["error"].toObject()["cause"].toString(), c.cause);
            // The error line a person reads says the same as the document.
            EXPECT_TRUE(r.err.endsWith(
                "mendora-cli: " + doc["error"].toObject()["message"].toString() + "\n"))
                << r.err.toStdString();
        } else {
            // The key must be there with a JSON null: a missing key would read as undefined, for
            // which isNull() is false.
            EXPECT_TRUE(doc["error"].isNull());
            EXPECT_EQ(r.err, "");
        }
    }
}

// While the window holds the printer, status answers from what the window's status monitor
// published on its last tick, and says so; a reading that is not the holder's own, or too
// old, is not taken.
TEST_F(StatusOutputTest, StatusAnswersFromTheWindowWhileItHoldsThePrinter) {
    // A serial number of this case's own, by which the later checks recognise the reading that
    // came through the window.
    vx41sim::test::Simulator sim(R"({"identity": {"serial": "ZS00777"}})");
    sim.Ctl({"media", "off"});
    QLockFile window(InstanceLockPath());  // this process stands in for the window
    // A timeout of 0 means no waiting: the lock is free now or the case stops. It is held until
    // the end of the case, so all the commands below find the window running.
    ASSERT_TRUE(window.tryLock(0));
    {
        // The window's tick: a status monitor over the connected printer, its readings
        // published as the window publishes them.
        test::FakeClock clock(QDateTime::currentDateTime());
        test::ScriptedDialogs dialogs;
        Session session(clock, dialogs);
        session.Start("/opt/mendora/mendora");
        session.SetPrinterName("Orvane VX-41");
        // The controller is set and opened, and the connection marked complete, before the monitor
        // is made, so that its single tick has a printer to read.
        session.controller().Set(sim.Connect());
        ASSERT_TRUE(session.controller().Get()->Open());
        session.SetConnectionComplete(true);
        session.SetStatusListener([&session](const StatusReading& reading) {
            // A failed ASSERT here leaves the lambda alone, not the case; the failure is still
            // recorded, and the checks of the published file would follow it.
            ASSERT_TRUE(PublishStatus(PublishedFrom(session, reading)));
        });
        StatusMonitor monitor(session);
        monitor.OnInitDialog();
        // One tick, called by hand instead of waiting for the timer, gives the listener its
        // reading to publish.
        monitor.OnTimer();
        // Ends the use that Open() began. The lock file stays held, so from here on the window's
        // reading stands on disk with no monitor renewing it.
        session.controller().Get()->Release();
    }
    // Qt keeps permissions as hex digits, with group and others in the last two. A file of mode
    // 0600 gives 0x6600, and masking with 0x0077 leaves 0; mode 0644 would leave 0x0044 and fail.
    EXPECT_EQ(QFileInfo(StatusSnapshotPath()).permissions() & 0x0077, 0) << "the user's only";

    CliRun r = Cli({"status", "--json"}, sim);
    // The media was taken away before the tick, so the code for a printer that is not ready shows
    // that the published state decides the exit code just as a direct reading does.
    EXPECT_EQ(r.code, kExitNotReady) << r.err.toStdString();
    QJsonObject doc = Document(r);
    EXPECT_EQ(doc["serial"].toString(), "ZS00777");
    EXPECT_EQ(doc["printer"].toObject()["name"].toString(), "Orvane VX-41");
    EXPECT_EQ(doc["state"].toString(), "not-ready");
    const QJsonObject source = doc["source"].toObject();
    EXPECT_EQ(source["from"].toString(), "window");
    EXPECT_EQ(source["path"].toString(), StatusSnapshotPath());
    const QDateTime readAt = QDateTime::fromString(source["read_at"].toString(), Qt::ISODateWithMs);
    ASSERT_TRUE(readAt.isValid()) << source["read_at"].toString().toStdString();
    // The difference is taken without its sign, so a time in the future fails as well as an old
    // one. A time written in the wrong zone would be off by far more than the 60 seconds allowed
    // here.
    EXPECT_LE(std::abs(readAt.secsTo(QDateTime::currentDateTime())), 60);
    r = Cli({"status"}, sim);
    EXPECT_TRUE(r.out.contains("Serial: ZS00777\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Source: the Mendora window, read at ")) << r.out.toStdString();

    // Another printer than the window's, another holder's reading, a reading too old.
    r = Cli({"status", "--json", "--printer", "elsewhere"}, sim);
    // With no window running, the same unknown name gives the cause "unknown-printer". Here the
    // lock decides first, and the error says which printer the window does not hold.
    EXPECT_EQ(r.code, kExitRunning);
    EXPECT_EQ(Document(r)["error"].toObject()["cause"].toString(), "running");
    EXPECT_TRUE(r.err.contains("not elsewhere")) << r.err.toStdString();
    // The reading is read back and published again with one field changed at a time, so that each
    // refusal below has a single cause.
    std::optional<PublishedStatus> published = ReadPublishedStatus();
    ASSERT_TRUE(published);
    // The lock belongs to this process, so a reading marked with the next process number is not
    // the lock holder's.
    published->pid += 1;
    ASSERT_TRUE(PublishStatus(*published));
    r = Cli({"status", "--json"}, sim);
    EXPECT_EQ(r.code, kExitRunning);
    EXPECT_TRUE(r.err.contains("not its own")) << r.err.toStdString();
    // The process number is put right first; otherwise the refusal could still come from the wrong
    // holder and the age would go untested.
    published->pid -= 1;
    // Ten minutes back, well past what the command accepts from a window that publishes on each
    // tick.
    published->reading.readAt = QDateTime::currentDateTime().addSecs(-600);
    ASSERT_TRUE(PublishStatus(*published));
    r = Cli({"status", "--json"}, sim);
    EXPECT_EQ(r.code, kExitRunning);
    EXPECT_TRUE(r.err.contains("s old")) << r.err.toStdString();
    EXPECT_EQ(Document(r)["state"].toString(), "unknown");
    // Withdrawing removes the file itself, so a later command has no stale reading to find.
    WithdrawStatus();
    EXPECT_FALSE(QFile::exists(StatusSnapshotPath()));
}

// status --all: one document listing every printer, each as status alone would give it.
TEST_F(StatusOutputTest, AllReadsEveryListedPrinter) {
    vx41sim::test::Simulator sim;
    // Two names for one simulator are enough to show the order of the list, which must be that of
    // the file.
    WriteQueues({"VX-A", "VX-B"}, sim);
    CliRun r = Cli({"status", "--all", "--json"}, sim);
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    const QJsonArray list = Document(r)["printers"].toArray();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toObject()["printer"].toObject()["name"].toString(), "VX-A");
    EXPECT_EQ(list[1].toObject()["printer"].toObject()["name"].toString(), "VX-B");
    for (const QJsonValue& v : list) EXPECT_EQ(v.toObject()["state"].toString(), "ready");
    r = Cli({"status", "--all"}, sim);
    EXPECT_TRUE(r.out.startsWith("Printer: VX-A\nModel: ")) << r.out.toStdString();
    // In the text form an empty line parts one printer from the next, and the first one starts
    // without any.
    EXPECT_TRUE(r.out.contains("\n\nPrinter: VX-B\nModel: ")) << r.out.toStdString();
    // Both names share the simulator, so taking away its media makes both printers not ready.
    sim.Ctl({"media", "off"});
    r = Cli({"status", "--all", "--json"}, sim);
    EXPECT_EQ(r.code, kExitNotReady);
    EXPECT_EQ(r.err.count('\n'), 2) << "one line for each printer not ready";
    // --all and a printer's name contradict each other, which is a usage error and not a choice of
    // one over the other.
    EXPECT_EQ(Cli({"status", "--all", "--printer", "VX-A"}, sim).code, kExitUsage);
}

// The metrics as node_exporter's textfile collector reads them: checked by Python's
// prometheus_client parsers, of the Prometheus text format and of OpenMetrics.
TEST_F(StatusOutputTest, OpenMetricsParseWithARealParser) {
    // Debian's own interpreter, which python3-prometheus-client installs into.
    QString python3 = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    // With nothing found in /usr/bin the bare name is left for QProcess to look up in PATH.
    if (python3.isEmpty()) python3 = "python3";
    // execute() gives a negative number when the program cannot be started, so a machine without
    // Python skips the case just like one without the module.
    if (QProcess::execute(python3, {"-c", "import prometheus_client"}) != 0)
        GTEST_SKIP() << "python3-prometheus-client is not installed (scripts/deps.sh test)";
    vx41sim::test::Simulator sim;
    // The quotes in the first name test the escaping of label values: the parsers must give back
    // the bare name, quotes included.
    WriteQueues({"VX \"front\" A", "VX-B"}, sim);
    CliRun r = Cli({"status", "--all", "--format", "openmetrics"}, sim);
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    // Prints a line for each sample, headed by the second part of the parser's module name:
    // "parser" for the Prometheus text format, "openmetrics" for the other. Labels are sorted and
    // values shortened, so a sample reads "parser mendora_printer_up{printer=VX-B} 1".
    const QString script = R"(
import sys
from prometheus_client.parser import text_string_to_metric_families as prometheus
from prometheus_client.openmetrics.parser import text_string_to_metric_families as openmetrics
text = sys.stdin.read()
for parse in (prometheus, openmetrics):
    for family in parse(text):
        for s in family.samples:
            labels = ",".join("%s=%s" % kv for kv in sorted(s.labels.items()))
            print("%s %s{%s} %g" % (parse.__module__.split(".")[1], s.name, labels, s.value))
)";
    QProcess python;
    python.start(python3, {"-c", script});
    python.write(r.out.toUtf8());
    // The script reads to the end of its input, so without closing the channel it would wait for
    // more until the timeout.
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(30000));
    const QString err = QString::fromUtf8(python.readAllStandardError());
    // A text that a parser rejects raises an exception, which ends Python with a code other than 0
    // and puts the reason in err.
    ASSERT_EQ(python.exitCode(), 0) << err.toStdString() << r.out.toStdString();
    const QStringList samples = QString::fromUtf8(python.readAllStandardOutput()).split('\n');
    for (const char* parser : {"parser", "openmetrics"}) {
        SCOPED_TRACE(parser);
        const auto has = [&](const QString& line) {
            // Compares whole lines, so a label too many or another value fails.
            return samples.contains(QString(parser) + " " + line);
        };
        EXPECT_TRUE(has("mendora_printer_up{printer=VX \"front\" A} 1"));
        EXPECT_TRUE(has("mendora_printer_up{printer=VX-B} 1"));
        EXPECT_TRUE(has("mendora_printer_state{printer=VX-B,state=ready} 1"));
        EXPECT_TRUE(has("mendora_printer_state{printer=VX-B,state=offline} 0"));
        EXPECT_TRUE(has("mendora_printer_error_code{printer=VX-B} 0"));
        // These values vary, so the lines are counted instead: two for each name, one per printer.
        // The opening brace ends the name, which keeps a longer name with the same beginning out
        // of the count.
        for (const char* name :
             {"mendora_printer_identity", "mendora_printer_head_temperature_celsius",
              "mendora_printer_print_heater_temperature_celsius",
              "mendora_printer_last_event_number", "mendora_printer_reading_timestamp_seconds"})
            EXPECT_TRUE(samples.filter(QString(parser) + " " + name + "{").size() == 2) << name;
    }

    // A printer that does not answer: up 0, state offline, no values it did not give.
    sim.Ctl({"offline", "on"});
    r = Cli({"status", "--format", "openmetrics", "--printer", "VX-B"}, sim);
    EXPECT_EQ(r.code, kExitNoPrinter);
    EXPECT_TRUE(r.out.contains("mendora_printer_up{printer=\"VX-B\"} 0\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("mendora_printer_state{printer=\"VX-B\",state=\"offline\"} 1\n"));
    // Searches the whole text, so the header lines of the temperature metrics must be absent too,
    // not just their samples.
    EXPECT_FALSE(r.out.contains("temperature"));
    // OpenMetrics requires this last line, by which a reader can tell a complete text from one cut
    // short; it must be there for a failed reading as well.
    EXPECT_TRUE(r.out.endsWith("# EOF\n"));
}

// Standard output that cannot be written is a failure of its own (exit 5 with the cause),
// whatever the command wrote: the script would otherwise lose its data unknowing.
TEST_F(StatusOutputTest, StandardOutputThatCannotBeWrittenFails) {
    // Linux's /dev/full accepts being opened and fails each write with "no space left", which
    // stands in for a full disk.
    if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    vx41sim::test::Simulator sim;
    // A mix of commands that read the printer and one, help, that has no need of it.
    const struct {
        const char* name;
        QStringList args;
    } cases[] = {{"help", {"--help"}},
                 {"status", {"status", "--json"}},
                 {"report", {"report", "-o", "-"}},
                 {"printers", {"printers"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument gets the process before it starts, which is when the redirection has
        // to be set.
        const CliRun r =
            Cli(c.args, sim, {}, [](QProcess& p) { p.setStandardOutputFile("/dev/full"); });
        EXPECT_EQ(r.code, kExitFile);
        // Checks the end of the error output, since a command may have written lines of its own
        // before the failure.
        EXPECT_TRUE(
            r.err.endsWith("mendora-cli: cannot write to standard output: No space left "
                           "on device\n"))
            << r.err.toStdString();
    }
}

// A pipe whose reader has gone (`mendora-cli show FILE | head -1`) is exit 5 with the cause
// like a full disk, for the commands that touch no printer as for those that do; the signal
// it raises must not end the process first (and skip a hand-back).
TEST_F(StatusOutputTest, StandardOutputIntoAClosedPipeFails) {
    vx41sim::test::Simulator sim;
    const QString saved = home.Path() + "/r.txt";
    // Saves a report first, because "show" needs a file to read; this run writes to a file and
    // must succeed.
    ASSERT_EQ(Cli({"report", "-o", saved}, sim).code, kExitOk);
    const struct {
        const char* name;
        QStringList args;
    } cases[] = {{"show", {"show", saved}},
                 {"help", {"--help"}},
                 {"report", {"report", "-o", "-"}},
                 {"status", {"status", "--json"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int fds[2];
        // A new pipe for each command. Its read end is closed before the command starts, so there
        // is no moment at which a write could succeed.
        ASSERT_EQ(::pipe(fds), 0);
        ::close(fds[0]);  // no reader: the first write raises SIGPIPE
        const int writeEnd = fds[1];
        // The modifier runs in the child between fork and exec, where few functions may be called;
        // dup2 is one of them. It puts the pipe over the standard output that QProcess has set up.
        // The parent keeps its own write end until the run is over.
        const CliRun r = Cli(c.args, sim, {}, [writeEnd](QProcess& p) {
            p.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
        });
        ::close(writeEnd);
        // A process ended by SIGPIPE would have no exit code of its own, so this code also shows
        // that the signal was survived.
        EXPECT_EQ(r.code, kExitFile);
        EXPECT_TRUE(r.err.contains("mendora-cli: cannot write to standard output: "))
            << r.err.toStdString();
    }
    // Looked at after all four commands, the last two of which had the printer in use when their
    // output failed.
    EXPECT_EQ(SimState(sim)["system_mode"], "0") << "the printer is handed back";
}

// The window's --help and --version too.
TEST_F(StatusOutputTest, WindowHelpThatCannotBeWrittenFails) {
    if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        // Starts the window's own program directly, since the fixture's Cli() runs the
        // command-line one.
        QProcess p;
        p.setStandardOutputFile("/dev/full");
        p.start(vx41sim::test::BinDir() + "/mendora", {option});
        // The options must end the program by themselves: a window that opened instead would still
        // be running when the 20 seconds are over.
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), kExitFile);
        // The whole error output is compared, so nothing else may be written there.
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
                  "mendora: cannot write to standard output: No space left on device\n");
    }
}

// params put - reads standard input once, bounded as a file is.
TEST_F(StatusOutputTest, ParamsPutReadsStandardInput) {
    vx41sim::test::Simulator sim(R"({"identity": {"serial": "ZS00123"}})");
    const QString saved = home.Path() + "/p.bin";
    ASSERT_EQ(Cli({"params", "get", "-o", saved}, sim).code, kExitOk);
    // A block just read from the simulator serves as valid input for putting back.
    const QByteArray block = Read(saved);
    // Makes the setup function for a run that is fed these bytes. They are written on the started
    // signal, because a process that has not started cannot take input, and closing the channel
    // then gives the command its end of file. The bytes are copied into both lambdas, as this call
    // has returned by the time the signal comes.
    const auto withInput = [](const QByteArray& bytes) {
        return [bytes](QProcess& p) {
            QObject::connect(&p, &QProcess::started, &p, [&p, bytes] {
                p.write(bytes);
                p.closeWriteChannel();
            });
        };
    };
    CliRun r = Cli({"params", "put", "-", "--yes"}, sim, {}, withInput(block));
    EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("put standard input into Orvane VX-41")) << r.err.toStdString();
    // The block is 131072 bytes, exactly the limit, so two of them make 262144 and must be refused
    // as a file of that size would be.
    r = Cli({"params", "put", "-", "--yes"}, sim, {}, withInput(block + block));
    EXPECT_EQ(r.code, kExitFile);
    EXPECT_TRUE(r.err.contains("standard input is larger than 131072 bytes"))
        << r.err.toStdString();
    // Without --yes the command ends with a usage error that names the size of the input, so the
    // input has been read and measured by then.
    r = Cli({"params", "put", "-"}, sim, {}, withInput(block));
    EXPECT_EQ(r.code, kExitUsage);
    EXPECT_TRUE(r.err.contains("the 131072 bytes of standard input")) << r.err.toStdString();
}

// The bash completion: printer names from a read that takes no lock and logs nothing (here
// while the window holds the lock), and --output= completes as --output does.
TEST_F(StatusOutputTest, CompletionTakesNoLockAndLogsNothing) {
    vx41sim::test::Simulator sim;
    WriteQueues({"VX-A", "VX-B"}, sim);
    // The completion script is taken from the source tree, whose folder the test environment has
    // to name.
    const QString source = qEnvironmentVariable("MENDORA_SOURCE_DIR");
    const QString logFolder = home.DataHome() + "/Orvane Corporation/Mendora/log";
    // Lists the log files as name and size, so that a new file and a line added to an old one both
    // change the result.
    const auto logs = [&] {
        QStringList files;
        for (const QFileInfo& f : QDir(logFolder).entryInfoList(QDir::Files))
            files << f.fileName() + ":" + QString::number(f.size());
        return files;
    };
    QLockFile window(InstanceLockPath());
    // Held as by a running window: a completion that tried to take the lock would meet it here.
    ASSERT_TRUE(window.tryLock(0));
    const QStringList before = logs();
    // Runs the completion function in a bash of its own, with the words as typed so far and the
    // cursor on the last one, and returns what it offers, sorted. The order of the offers is
    // therefore not tested.
    const auto complete = [&](const QStringList& words) {
        QStringList quoted;
        // The quotes keep an empty last word as a word, which is how bash presents a cursor after
        // a space. A word holding a single quote would break the command line.
        for (const QString& w : words) quoted << "'" + w + "'";
        QProcess bash;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The build's folder comes first, so the completion asks the mendora-cli under test and
        // not an installed one.
        env.insert("PATH", vx41sim::test::BinDir() + ":" + env.value("PATH"));
        bash.setProcessEnvironment(env);
        bash.setWorkingDirectory(home.Path());
        // A bash started with -c has extglob off, so it is switched on before the script is read.
        // The script's path follows the command string and so arrives as $0.
        bash.start("bash", {"-c",
                            QString("shopt -s extglob; source \"$0\"; COMP_WORDS=(%1); "
                                    "COMP_CWORD=%2; _mendora_cli; printf '%s\\n' "
                                    "\"${COMPREPLY[@]}\"")
                                .arg(quoted.join(' '))
                                .arg(words.size() - 1),
                            source + "/cli/mendora-cli.bash-completion"});
        EXPECT_TRUE(bash.waitForFinished(20000));
        QStringList offered = QString::fromUtf8(bash.readAllStandardOutput()).split('\n');
        // With nothing to offer, printf still prints an empty line, and the output ends with a
        // line break; both leave empty strings here.
        offered.removeAll(QString());
        offered.sort();
        return offered;
    };
    EXPECT_EQ(complete({"mendora-cli", "status", "--printer", ""}), (QStringList{"VX-A", "VX-B"}));
    // Bash splits words at "=", so "--printer=VX-" reaches the function as three words and the
    // offers must be the bare names.
    EXPECT_EQ(complete({"mendora-cli", "status", "--printer", "=", "VX-"}),
              (QStringList{"VX-A", "VX-B"}));
    EXPECT_EQ(complete({"mendora-cli", "status", "--format", "o"}), QStringList{"openmetrics"});
    // Compared after the completions that look up printer names, and before the file is written
    // for the path checks.
    EXPECT_EQ(logs(), before) << "no line in any log";
    // Written to the folder the completion's bash works in, so that it can be found by its bare
    // name.
    WriteFile(home.Path() + "/report.txt", "x");
    EXPECT_TRUE(complete({"mendora-cli", "report", "--output", "=", ""}).contains("-"));
    EXPECT_EQ(complete({"mendora-cli", "report", "--output", "=", "rep"}),
              QStringList{"report.txt"});
    // Where "=" does not split words the option and its value are one word. The offer replaces
    // that whole word, so it has to repeat "--output=".
    EXPECT_EQ(complete({"mendora-cli", "report", "--output=rep"}),
              QStringList{"--output=report.txt"});
}

}  // namespace
}  // namespace mendora
