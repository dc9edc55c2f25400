// mendora-cli as a script runs it: a real process against a real simulator, through the
// socket spooler (no CUPS server is named), in a data home of its own.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "CliFixture.h"
#include "FakeClock.h"
#include "ReportDates.h"
#include "ScrambleReader.h"
#include "ScriptedDialogs.h"
#include "SimHarness.h"
#include "TempHome.h"
#include "VersionInfo.h"
#include "cli/Cli.h"
#include "log/MessageTable.h"
#include "pages/report/ReportPage.h"
#include "pages/system/SystemPage.h"
#include "printer/ControllerLoader.h"
#include "printer/PrinterSelection.h"
#include "session/Session.h"
#include "session/Settings.h"
#include "session/SettingsCodec.h"

namespace mendora {
namespace {

// Runs the command-line tool as a real process against a simulated printer and checks exit codes,
// both output streams, the files it saves and the printer's state afterwards. The fixture's Cli
// hands the simulator's socket and port over in the environment and returns the code and both
// streams. Tests that need a terminal or a small disk start the tool themselves. Queue lists,
// settings and lock files are read by the child process, so they must be complete on disk before
// the run. Where a value can be asked of the simulator directly, that answer is the reference.
TEST_F(CliTest, PrintersStatusAndReport) {
    vx41sim::test::Simulator sim(
        R"({"identity": {"serial": "ZS00123", "firmware": "1.31;VX41 MAIN"},
                                     "settings": {"heater_mode": 0}, "speed": 100})");
    // The heater stays off throughout (AutoHeaterOff 0, and every heater change comes after the
    // reports), so the printer's temperatures hold still between the reports.
    QByteArray ini = SettingsTemplate();
    ASSERT_TRUE(WriteTagValue(ini, "Environment", "AutoHeaterOff", "0"));
    QDir().mkpath(home.DataHome() + "/Orvane Corporation/Mendora/env");
    QFile iniFile(home.DataHome() + "/Orvane Corporation/Mendora/env/Mendo.ini");
    ASSERT_TRUE(iniFile.open(QIODevice::WriteOnly));
    iniFile.write(ini);
    // QFile buffers what is written; closing it here puts the whole file on disk before the tool's
    // process reads it.
    iniFile.close();
    CliRun r = Cli({"printers"}, sim);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // A printers line has four columns parted by tabs: queue name, state, port and driver.
    EXPECT_EQ(
        r.out,
        QString("Orvane VX-41\tready\tsocket://127.0.0.1:%1\tOrvane VX-41\n").arg(sim.Port()));

    // The report as the page fetches and saves it, then the same through the tool.
    {
        test::FakeClock clock(QDateTime::currentDateTime());
        test::ScriptedDialogs dialogs;
        Session session(clock, dialogs);
        session.Start("/opt/mendora/mendora");
        session.controller().Set(sim.Connect());
        ASSERT_TRUE(session.controller().Get()->Open());
        ReportPage page(session);
        ASSERT_TRUE(page.GetReport());
        // The save below is given an empty path, so the answer for the file dialog has to be in
        // place before it.
        dialogs.paths = {home.Path() + "/page.txt"};
        ASSERT_TRUE(page.SaveReport(QString()));
        // The connection is released and the session destroyed with this block, before the tool
        // connects to the same printer from a process of its own.
        session.controller().Get()->Release();
    }
    // The file's ending picks the form: .txt gives the plain report, .xml.qel a scrambled XML one
    // that has to be unscrambled before it can be checked.
    const QString txt = home.Path() + "/r.txt", qel = home.Path() + "/r.xml.qel";
    ASSERT_EQ(Cli({"report", "--output", txt}, sim).code, 0);
    ASSERT_EQ(Cli({"report", "-o", qel, "--printer", "Orvane VX-41"}, sim).code, 0);
    const QByteArray text = Read(txt);
    EXPECT_TRUE(text.startsWith("======== SYSTEM_REPORT_")) << text.left(80).constData();
    EXPECT_TRUE(text.contains("Serial No.\t\t: ZS00123"));
    EXPECT_FALSE(text.contains('\r'));
    const auto xml = test::UnscrambleReport(Read(qel));
    // The result is dereferenced below, so a file that could not be unscrambled must end the test
    // here.
    ASSERT_TRUE(xml);
    EXPECT_TRUE(xml->startsWith("<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?><System_report>"));

    // The two reports were made at different moments; their dates are taken out of both so that
    // only real differences count.
    const QByteArray pageText = test::WithoutReportDates(Read(home.Path() + "/page.txt"));
    const QByteArray cliText = test::WithoutReportDates(text);
    const QList<QByteArray> a = pageText.split('\n'), b = cliText.split('\n');
    // Only the first differing line is shown, as one shift would make all the following lines
    // differ too. The loop stops at the shorter report; surplus lines at the end are caught by the
    // size comparison below.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) {
            ADD_FAILURE() << "line " << i << ": page \"" << a[i].constData() << "\" cli \""
                          << b[i].constData() << "\"";
            break;
        }
    EXPECT_EQ(pageText.size(), cliText.size());

    r = Cli({"status"}, sim);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Serial: ZS00123\n")) << r.out.toStdString();
    // The simulator's identity is "1.31;VX41 MAIN"; status shows only the part before the
    // semicolon.
    EXPECT_TRUE(r.out.contains("Version: 1.31\n"));
    EXPECT_TRUE(r.out.contains("Status: READY\n"));

    // Both runs logged to the printer's daily log file.
    const QString log = home.DataHome() + "/Orvane Corporation/Mendora/log/Orvane VX-41_ZS00123_" +
                        QDate::currentDate().toString("yyyyMMdd") + ".log";
    EXPECT_TRUE(Read(log).contains("Getting System Report")) << log.toStdString();
    // Which controller library drove the printer, and that it is the simulator's stand-in.
    EXPECT_TRUE(QString::fromUtf8(Read(log)).contains(
        "Controller library " + vx41sim::test::BinDir() +
        "/libVX41Controller.so loaded: the stand-in for the simulated "
        "printer vx41sim"))
        << Read(log).constData();
}

TEST_F(CliTest, FirmwareIsInstalledAndOldFirmwareRefusesOtherCommands) {
    // 1.30 is refused by status, while the 1.31 used in other tests is accepted, so this version
    // lies just below the limit.
    vx41sim::test::Simulator sim(R"({"identity": {"firmware": "1.30;VX41 MAIN"}, "speed": 400})");
    CliRun r = Cli({"status"}, sim);
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.trimmed().endsWith("install new firmware with: mendora-cli firmware FILE"))
        << r.err.toStdString();

    const QString image = home.Path() + "/new.rfw";
    QFile f(image);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A header line with the version, then filler. The version after "VX41FW:" is what the
    // simulator reports once the image is installed, which the check for 1.40 below relies on.
    f.write("VX41FW:1.40;VX41 MAIN\n" + QByteArray(100000, 'x'));
    f.close();
    r = Cli({"firmware", image}, sim);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Progress goes to the error stream. Standard output stays empty, so a script that captures it
    // gets no progress text mixed in.
    EXPECT_TRUE(r.err.contains("firmware: 100%")) << r.err.toStdString();
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(sim.Ctl({"status"}).contains("1.40")) << sim.Ctl({"status"}).toStdString();
    // The command refused at the start now succeeds, so the version check looks at the printer's
    // present firmware.
    r = Cli({"status"}, sim);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

// The printer's parameter block as the controller delivers it now.
QByteArray ParameterBlock(vx41sim::test::Simulator& sim) {
    auto c = sim.Connect();
    QByteArray block(kSystemParametersMaxSize, '\0');
    const int n = c->GetSystemParameters(block);
    // The connection is let go before returning, since callers run the tool against the same
    // printer next.
    c->Release();
    return block.left(std::max(n, 0));
}

TEST_F(CliTest, ParamsGetAndPutRoundTrip) {
    vx41sim::test::Simulator sim(R"({"identity": {"serial": "ZS00123"}, "settings": {"bidir": 5},
                                     "speed": 400})");
    const QByteArray original = ParameterBlock(sim);
    // The simulator delivers a full block. The later comparisons therefore cover all 131072 bytes,
    // and one byte more makes a file that is too large.
    ASSERT_EQ(original.size(), kSystemParametersMaxSize);

    const QString saved = home.Path() + "/saved.bin";
    CliRun r = Cli({"params", "get", "--output", saved}, sim);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "saved " + saved + " (131072 bytes)\n");
    EXPECT_EQ(r.out, "") << "data only on standard output";
    EXPECT_EQ(Read(saved), original);
    // The folders do not exist and must not be made for the user: the run exits with 5, names the
    // path and leaves nothing behind.
    const QString unwritable = home.Path() + "/no/such/folder/p.bin";
    r = Cli({"params", "get", "--output", unwritable}, sim);
    EXPECT_EQ(r.code, 5);
    EXPECT_TRUE(r.err.contains(unwritable)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));

    // Without --output: the time-stamped name in the current folder.
    const QString here = home.Path() + "/here";
    QDir().mkpath(here);
    r = Cli({"params", "get"}, sim, here);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The time at the end of the name is not known in advance, so only the model and the serial
    // are matched. Exactly one file may have appeared.
    const QStringList named = QDir(here).entryList({"VX41_ZS00123_*"}, QDir::Files);
    ASSERT_EQ(named.size(), 1) << QDir(here).entryList().join(' ').toStdString();
    EXPECT_EQ(Read(here + "/" + named[0]), original);

    // The printer loses its parameters and serial.
    {
        auto c = sim.Connect();
        // The four steps run in order, and && stops at the first that fails.
        ASSERT_TRUE(c->ClearParametersStep1() && c->ClearParametersStep2() &&
                    c->ClearParametersStep3() && c->ClearParametersStep4());
        c->Release();
    }
    const QByteArray cleared = ParameterBlock(sim);
    // If clearing had changed nothing, the final comparison with the original would pass without
    // anything having been put.
    ASSERT_NE(cleared, original);

    // Nothing is put without --yes, nor from a file of the wrong size; the refusal names what
    // would be overwritten.
    r = Cli({"params", "put", saved}, sim);
    // Exit code 2 is the one for usage errors. The file itself is good here; only the confirmation
    // is missing.
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("Orvane VX-41") && r.err.contains("--yes") && r.err.contains(saved))
        << r.err.toStdString();
    const QString empty = home.Path() + "/empty.bin", large = home.Path() + "/large.bin";
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    QFile l(large);
    ASSERT_TRUE(l.open(QIODevice::WriteOnly));
    // One byte more than the block can have, 131073 in all, tests the limit exactly.
    l.write(original + "x");
    l.close();
    struct Refused {
        QString file;
        const char* reason;
    } refused[] = {{empty, "is empty"},
                   {large, "larger than 131072 bytes"},
                   {home.Path() + "/none", "could not"}};
    for (const Refused& f : refused) {
        // --yes is given here, so the refusal can only come from the file.
        r = Cli({"params", "put", f.file, "--yes"}, sim);
        EXPECT_EQ(r.code, 5) << f.reason;
        EXPECT_TRUE(r.err.contains(f.reason)) << r.err.toStdString();
    }
    // Checked once after all refusals: the printer still holds the cleared block and an empty
    // serial.
    EXPECT_EQ(ParameterBlock(sim), cleared) << "the refusals touched nothing";
    EXPECT_TRUE(sim.Ctl({"status"}).contains("serial=\n"));

    r = Cli({"params", "put", saved, "--yes"}, sim);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("put " + saved + " into Orvane VX-41")) << r.err.toStdString();
    // The whole block is back byte for byte, and the serial number came back with it.
    EXPECT_EQ(ParameterBlock(sim), original);
    EXPECT_TRUE(sim.Ctl({"status"}).contains("serial=ZS00123\n"));
}

// The file is read once, before the printer is touched: a FIFO or a pipe is refused at once
// (it used to hang holding the lock, or pass the check and then send nothing), and a block
// without a serial number says where the serial is set, as there is no dialog here.
TEST_F(CliTest, ParamsPutReadsAPlainFileOnceAndSaysWhereTheSerialIsSet) {
    vx41sim::test::Simulator sim(R"({"identity": {"serial": "ZS00123"}, "speed": 400})");
    const QString fifo = home.Path() + "/params.fifo";
    // A FIFO that no process writes to: an ordinary open for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer took;
    took.start();
    CliRun r = Cli({"params", "put", fifo, "--yes"}, sim);
    EXPECT_EQ(r.code, 5) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("no regular file")) << r.err.toStdString();
    // The bound is well below the 60 seconds that Cli waits, so a wait for a writer fails here by
    // its duration.
    EXPECT_LT(took.elapsed(), 20000) << "no wait for a writer";

    // Kept from before the clearing, to tell at the end that the block put was the cleared one.
    const QByteArray original = ParameterBlock(sim);
    {
        auto c = sim.Connect();
        ASSERT_TRUE(c->ClearParametersStep1() && c->ClearParametersStep2() &&
                    c->ClearParametersStep3() && c->ClearParametersStep4());
        c->Release();
    }
    const QString noSerial = home.Path() + "/no-serial.bin";
    // The cleared printer itself supplies the file: a block of the right form that holds no serial
    // number.
    WriteFile(noSerial, ParameterBlock(sim));
    r = Cli({"params", "put", noSerial, "--yes"}, sim);
    // A missing serial number does not stop the put. It succeeds, and the error stream carries the
    // advice on what to do next.
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("no serial number") && r.err.contains("System page"))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("serial number dialog")) << "there is no dialog on a terminal";
    // The printer must still differ from its first state, as the block sent had no serial number
    // in it.
    EXPECT_NE(ParameterBlock(sim), original);
}

TEST_F(CliTest, ParamsUsageErrors) {
    vx41sim::test::Simulator sim;
    // A missing word after params and an unknown one get the same message; put without its file
    // gets one of its own.
    struct Case {
        QStringList args;
        const char* reason;
    } cases[] = {{{"params"}, "params needs get or put"},
                 {{"params", "load"}, "params needs get or put"},
                 {{"params", "put"}, "params put needs the parameter FILE"}};
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args, sim);
        EXPECT_EQ(r.code, 2) << c.reason;
        EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
    }
}

TEST_F(CliTest, RefusalsSayWhyInOneLine) {
    vx41sim::test::Simulator sim;
    struct Case {
        QStringList args;
        const char* reason;
    } cases[] = {{{}, "no command given"},
                 {{"print"}, "unknown command print"},
                 {{"report"}, "report needs --output FILE"},
                 {{"firmware"}, "firmware needs the firmware FILE"},
                 {{"status", "--printer", "elsewhere"}, "no VX-41 printer named elsewhere"},
                 {{"status", "--bogus"}, "unknown option --bogus"}};
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args, sim);
        // Only a failure is asked for here, as the rows fail for different reasons; the exact
        // codes are checked in the table of command lines below.
        EXPECT_NE(r.code, 0) << c.reason;
        EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
        // Exactly one line end, so the usage text does not follow the message.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
    EXPECT_EQ(Cli({"--help"}, sim).code, 0);

    // The test process takes the lock as a running window would. tryLock(0) does not wait, and the
    // object holds the lock until the end of the test, so the run below meets it. The runs above
    // need the lock free and have to come first.
    QLockFile window(InstanceLockPath());
    ASSERT_TRUE(window.tryLock(0));
    const CliRun r = Cli({"status"}, sim);
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("already running"));
}

// The printer in each of its states, and what every kind of command line answers: the exit
// code and the first line a script sees (standard output, or the error line when there is
// none). A row's `prefix` compares only the line's start (the rest names temporary paths).
TEST_F(CliTest, CommandLinesAndTheirExitCodes) {
    const QString dir = home.Path();
    WriteFile(dir + "/empty.rfw", {});
    // Unlike the 1.30 of the firmware test, this version is accepted by status.
    const QByteArray oldFirmware = R"({"identity": {"firmware": "1.31;VX41 MAIN"}, "speed": 100})";
    // One command line, the exit code it must give and the first line it must show. That line is
    // taken from standard output, or from the error stream when standard output is empty.
    struct Row {
        QStringList args;
        int code;
        QString first;
        bool prefix = false;
    };
    // `set` brings a newly started simulator into the state before the rows run; the rows then
    // share that simulator, in order.
    struct State {
        const char* name;
        std::function<void(vx41sim::test::Simulator&)> set;
        std::vector<Row> rows;
        bool absent = false;   // no simulator answers at all
        bool noQueue = false;  // the queue list holds no printer
    };
    const QString usage = "usage: mendora-cli COMMAND [OPTIONS]";
    // A printers line names the port its jobs go to: the simulator's raw port, %PORT% below.
    const QString ready = "Orvane VX-41\tready\tsocket://127.0.0.1:%PORT%\tOrvane VX-41";
    const QString offline = "Orvane VX-41\toffline\tsocket://127.0.0.1:%PORT%\tOrvane VX-41";
    // The printers line names the port its jobs go to: the simulator's raw port.
    const QString port = QString("socket://127.0.0.1:%1").arg(qEnvironmentVariable("VX41SIM_PORT"));
    // The end of the message for a printer that does not answer. The opening bracket comes from
    // the format string in the loop, which also fills in the port.
    const QString portLine = "socket queue 'Orvane VX-41')";
    // File rows check that the more basic fault is told first: a wrong ending or option is a usage
    // error, and a missing firmware file is reported as a file error even when no printer answers.
    // Endings are matched by case, so r.TXT is an unknown type, and a file called just "txt" has
    // no ending at all.
    std::vector<State> states = {
        {"ready",
         [](auto&) {},
         {{{"--version"}, kExitOk, QString("mendora-cli ") + MENDORA_FILE_VERSION},
          {{"help"}, kExitOk, usage},
          {{"status", "--help"}, kExitOk, "usage: mendora-cli status [--all] [OPTIONS]"},
          {{"help", "report"}, kExitOk, "usage: mendora-cli report --output FILE [OPTIONS]"},
          {{"--help", "params"},
           kExitOk,
           "usage: mendora-cli params get [--output FILE] [OPTIONS]"},
          {{"status", "--printer=Orvane VX-41"}, kExitOk, "Model: Orvane VX-41"},
          {{"--printer", "Orvane VX-41", "status"}, kExitOk, "Model: Orvane VX-41"},
          {{"report", "--output=-"}, kExitOk, "======== SYSTEM_REPORT_", true},
          {{"report", "-o-", "--format=xml"}, kExitOk, "<?xml version=", true},
          {{"report", "-qo", dir + "/bundled.txt"}, kExitOk, ""},
          {{"status", "--json=yes"}, kExitUsage, "mendora-cli: --json takes no value (see --help)"},
          {{"report", "--output"}, kExitUsage, "mendora-cli: --output needs a value (see --help)"},
          {{"status", "-qx"}, kExitUsage, "mendora-cli: unknown option -x (see --help)"},
          {{"firmware", "--", "--missing.rfw"},
           kExitFile,
           "mendora-cli: --missing.rfw: no such file",
           true},
          {{"status", "--", "--json"},
           kExitUsage,
           "mendora-cli: unexpected argument --json (see --help)"},
          {{"printers"}, kExitOk, ready},
          {{"printers", "--json"}, kExitOk, "{"},
          {{"status"}, kExitOk, "Model: Orvane VX-41"},
          {{"status", "-q"}, kExitOk, "Model: Orvane VX-41"},
          {{"status", "--bogus"}, kExitUsage, "mendora-cli: unknown option --bogus (see --help)"},
          {{"frobnicate"}, kExitUsage, "mendora-cli: unknown command frobnicate (see --help)"},
          {{"status", "extra"}, kExitUsage, "mendora-cli: unexpected argument extra (see --help)"},
          {{"report"}, kExitUsage, "mendora-cli: report needs --output FILE"},
          {{"report", "-o"}, kExitUsage, "mendora-cli: -o needs a value (see --help)"},
          {{"report", "-o", dir + "/r.pdf"},
           kExitUsage,
           "mendora-cli: unknown report type: " + dir + "/r.pdf",
           true},
          {{"report", "-o", dir + "/txt"},
           kExitUsage,
           "mendora-cli: unknown report type: " + dir + "/txt",
           true},
          {{"report", "-o", dir + "/r.TXT"},
           kExitUsage,
           "mendora-cli: unknown report type: " + dir + "/r.TXT",
           true},
          {{"report", "-o", dir + "/r.txt", "--format", "xml"},
           kExitUsage,
           "mendora-cli: --format is for report --output - and for status"},
          {{"report", "-o", "-", "--format", "pdf"},
           kExitUsage,
           "mendora-cli: unknown report format pdf",
           true},
          {{"report", "-o", dir + "/r.txt", "--json"},
           kExitUsage,
           "mendora-cli: --json is for printers, status, show and diff"},
          {{"firmware"}, kExitUsage, "mendora-cli: firmware needs the firmware FILE"},
          {{"params", "get", "-o", "-"},
           kExitUsage,
           "mendora-cli: params get writes a file, not standard output"},
          {{"firmware", dir + "/missing.rfw"},
           kExitFile,
           "mendora-cli: " + dir + "/missing.rfw: no such file",
           true},
          {{"firmware", dir + "/empty.rfw"},
           kExitFile,
           "mendora-cli: " + dir + "/empty.rfw: the file is empty",
           true},
          {{"firmware", dir}, kExitFile, "mendora-cli: " + dir + ": is a folder", true},
          {{"status", "--printer", "elsewhere"},
           kExitNoPrinter,
           "mendora-cli: no VX-41 printer named elsewhere (installed: Orvane VX-41)"},
          {{"report", "-o", dir + "/r.txt"}, kExitOk, "saved " + dir + "/r.txt (", true},
          {{"report", "-q", "-o", dir + "/q.xml"}, kExitOk, ""},
          {{"report", "-o", "-"}, kExitOk, "======== SYSTEM_REPORT_", true},
          {{"report", "-o", "-", "--format", "xml"},
           kExitOk,
           "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>",
           true},
          {{"report", "-o", dir + "/no/such/folder/r.txt"},
           kExitFile,
           "mendora-cli: cannot write " + dir + "/no/such/folder/r.txt: ",
           true}}},
        {"in error",
         [](auto& sim) {
             // An open cover makes status fail, yet printers still lists the queue as ready.
             sim.Ctl({"cover", "front", "open"});
         },
         {{{"status"}, kExitFailed, "Model: Orvane VX-41"}, {{"printers"}, kExitOk, ready}}},
        {"without media",
         [](auto& sim) {
             // No media and sleep share one exit code, kExitNotReady, which a script can tell from
             // a printer in error.
             sim.Ctl({"media", "off"});
         },
         {{{"status"}, kExitNotReady, "Model: Orvane VX-41"}}},
        {"asleep",
         [](auto& sim) {
             sim.Ctl({"sleep", "on"});
         },
         {{{"status"}, kExitNotReady, "Model: Orvane VX-41"}}},
        {"off-line",
         [](auto& sim) {
             // Off-line, printers still succeeds and says so in the state column, while commands
             // that need an answer from the printer exit with kExitNoPrinter.
             sim.Ctl({"offline", "on"});
         },
         {{{"printers"}, kExitOk, offline},
          {{"status"}, kExitNoPrinter, "mendora-cli: no printer answers at 127.0.0.1:", true},
          {{"report", "-o", dir + "/off.txt"},
           kExitNoPrinter,
           "mendora-cli: no printer answers at 127.0.0.1:",
           true}}},
        {"in update mode",
         [](auto& sim) {
             // Update mode has to be entered through the controller, on an open connection. A
             // failed ASSERT leaves only this lambda, not the test, so the rows below would still
             // run and fail as well.
             auto c = sim.Connect();
             ASSERT_TRUE(c->Open());
             ASSERT_TRUE(c->EnterUpdateMode(3000, 1));
             c->Release();
         },
         {{{"status"}, kExitUpdateMode, "Model: Orvane VX-41"}}},
        {"absent",
         [](auto& sim) { sim.Stop(); },
         {{{"printers"}, kExitOk, offline},
          {{"status"}, kExitNoPrinter, "mendora-cli: no printer answers at 127.0.0.1:", true},
          {{"firmware", dir + "/missing.rfw"},
           kExitFile,
           "mendora-cli: " + dir + "/missing.rfw: no such file",
           true}},
         true},
        {"not installed",
         [](auto&) {},
         {{{"printers"},
           kExitNoPrinter,
           "mendora-cli: no VX-41 printer is installed: no queue has the driver 'Orvane VX-41' "
           "(the socket spooler lists 0 queues)"},
          {{"status"}, kExitNoPrinter, "mendora-cli: no VX-41 printer is installed", true},
          {{"printers", "--json"}, kExitNoPrinter, "{"}},
         false,
         true},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        // A new simulator for each state, so an open cover or sleep mode does not reach the next
        // one.
        vx41sim::test::Simulator sim(oldFirmware);
        state.set(sim);
        // The data home is shared by all states. Without the file the simulator's queue is listed;
        // a file holding only a comment gives a list of 0 queues.
        QFile::remove(EnvFolder() + "/queues");
        if (state.noQueue) WriteFile(EnvFolder() + "/queues", "# no printer here\n");
        for (const Row& row : state.rows) {
            SCOPED_TRACE(row.args.join(' ').toStdString());
            const CliRun r = Cli(row.args, sim);
            EXPECT_EQ(r.code, row.code) << r.err.toStdString();
            // A failing status still prints the printer's data, so for a printer in error the
            // first line is "Model: ..." and not an error message.
            const QString first = FirstLine(r);
            // The port is known only once the simulator runs, after the table was built, so it is
            // filled in here.
            const QString expected =
                QString(row.first).replace("%PORT%", QString::number(sim.Port()));
            if (row.prefix)
                EXPECT_TRUE(first.startsWith(expected)) << first.toStdString();
            else
                EXPECT_EQ(first, expected);
            // A failure says why in one line; a success says at most what it saved.
            if (r.code == kExitOk)
                EXPECT_TRUE(r.err.isEmpty() ||
                            (r.err.startsWith("saved ") && r.err.count('\n') == 1))
                    << r.err.toStdString();
            else
                EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
            if (first.startsWith("mendora-cli: no printer answers at 127.0.0.1:")) {
                EXPECT_EQ(first, QString("mendora-cli: no printer answers at 127.0.0.1:%1 (%2")
                                     .arg(sim.Port())
                                     .arg(portLine));
            }
        }
    }
}

// --json is one document with stable keys; every value is checked against the simulator's
// own state.
TEST_F(CliTest, JsonFollowsThePrinterFieldByField) {
    vx41sim::test::Simulator sim(
        R"({"identity": {"serial": "ZS00777", "firmware": "1.33;VX41 MAIN"},
                                     "settings": {"heater_mode": 0}, "temperatures": {"head": 27},
                                     "speed": 100})");
    // An event is added so that the history has at least one entry, and the open cover gives the
    // status an error to report.
    sim.Ctl({"event", "14", "FB"});
    sim.Ctl({"cover", "mainte", "open"});
    CliRun r = Cli({"printers", "--json"}, sim);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonDocument printers = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    // The whole of standard output is parsed, so a stray line before or after the document would
    // fail here as well.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    const QJsonArray list = printers.object()["printers"].toArray();
    ASSERT_EQ(list.size(), 1);
    const QJsonObject p = list[0].toObject();
    EXPECT_EQ(p["name"].toString(), "Orvane VX-41");
    EXPECT_EQ(p["driver"].toString(), "Orvane VX-41");
    EXPECT_EQ(p["port"].toString(), QString("socket://127.0.0.1:%1").arg(sim.Port()));
    EXPECT_EQ(p["state"].toString(), "ready");
    // QJsonObject returns its keys in alphabetical order. The exact list also catches a key that
    // was added or renamed.
    EXPECT_EQ(p.keys(), (QStringList{"driver", "name", "port", "state"}));

    r = Cli({"status", "--json"}, sim);
    EXPECT_EQ(r.code, kExitFailed) << "the open cover is an error";
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    const QJsonObject s = doc.object();
    const QMap<QString, QString> sim_ = SimState(sim);
    EXPECT_EQ(s["printer"].toObject()["name"].toString(), "Orvane VX-41");
    EXPECT_EQ(s["model"].toString(), QLatin1String(kSupportedModel)) << "the model as selected";
    EXPECT_EQ(s["serial"].toString(), sim_["serial"]);
    // The simulator gives the whole identity, "1.33;VX41 MAIN"; the part before the first
    // semicolon is the version.
    EXPECT_EQ(s["firmware"].toString(), sim_["firmware"].section(';', 0, 0));
    // The simulator prints the word as unsigned hex, while the document holds it as a signed
    // 32-bit number: 80000000 would appear as -2147483648. A double holds such values exactly.
    EXPECT_EQ(qint64(s["status_word"].toDouble()),
              qint64(int32_t(sim_["status"].toUInt(nullptr, 16))));
    EXPECT_EQ(s["status"].toString(), "ERROR");
    EXPECT_EQ(s["state"].toString(), "error");
    EXPECT_EQ(s["exit_code"].toInt(), kExitFailed);
    EXPECT_EQ(s["error_code"].toInt(), sim_["error"].toInt());
    EXPECT_EQ(s["error_text"].toString(), Msg(MsgId::ErrorMaintenanceCoverOpen));
    const int sensors = sim_["sensors"].toInt(nullptr, 16);
    const QJsonObject js = s["sensors"].toObject();
    // Each key stands for one bit of the sensor word. Ten bits are listed, and the size check
    // makes sure that the document has no further key.
    const struct {
        const char* key;
        int bit;
    } bits[] = {{"carriage_lock", 0x1},        {"paper_front", 0x2}, {"paper_rear", 0x4},
                {"pinch_position", 0x8},       {"pinch_down", 0x10}, {"front_cover_closed", 0x20},
                {"mainte_cover_closed", 0x40}, {"crop_mark", 0x80},  {"drain_cartridge", 0x100},
                {"wiper_limit", 0x200}};
    EXPECT_EQ(js.size(), int(std::size(bits)));
    for (const auto& b : bits) {
        // toBool() gives false for a missing key or another type, so the type is checked first.
        ASSERT_TRUE(js[b.key].isBool()) << b.key;
        EXPECT_EQ(js[b.key].toBool(), bool(sensors & b.bit)) << b.key;
    }
    // Fixed by the cover opened above, without going through the simulator's word: bit 0x40 must
    // be clear.
    EXPECT_FALSE(js["mainte_cover_closed"].toBool());
    EXPECT_TRUE(s["head_temperature_c"].isDouble());
    EXPECT_EQ(s["head_temperature_c"].toDouble(), 27);
    // The simulator counts in tenths of a degree, so 365 there is 36.5 here.
    EXPECT_EQ(s["print_heater_temperature_c"].toDouble(), sim_["print_heater"].toDouble() / 10);
    const QStringList position = sim_["position"].split(',');  // feed,scan in 1/5760 inch
    // An inch is 25.4 mm, and 25.4 / 5760 is 254 / 57600. The division is between integers, so the
    // result is cut to whole millimetres: 5760 units give 25, not 25.4.
    EXPECT_EQ(s["feed_position_mm"].toDouble(), double(position[0].toLongLong() * 254 / 57600));
    EXPECT_EQ(s["scan_position_mm"].toDouble(), double(position[1].toLongLong() * 254 / 57600));
    EXPECT_EQ(s["last_event_number"].toDouble(), sim_["events"].toDouble());
    // Two missing values would both read as 0 and compare equal; this makes sure that there is a
    // real number.
    EXPECT_GT(s["last_event_number"].toDouble(), 0);
}

// status reads and changes nothing: system mode, heater mode, clock, buzzer, sleep and the
// event history are as before, and no backup is written; report, for contrast, runs the
// whole connection flow.
TEST_F(CliTest, StatusLeavesThePrinterAsItFoundIt) {
    // The clock is set an hour off, so a run that aligns it leaves a visible change.
    vx41sim::test::Simulator sim(
        R"({"settings": {"system_mode": 0, "heater_mode": 0, "clock_offset_s": -3600},
                                     "speed": 100})");
    // The automatic backup is on, so a connection flow would write one.
    QByteArray ini = SettingsTemplate();
    ASSERT_TRUE(WriteTagValue(ini, "Environment", "AutoBackup", "1"));
    WriteFile(EnvFolder() + "/Mendo.ini", ini);
    // Sleeping from the start: a status run that wakes the printer would change the "sleeping"
    // value compared below.
    sim.Ctl({"sleep", "on"});
    const QMap<QString, QString> before = SimState(sim);
    const CliRun r = Cli({"status", "-v"}, sim);
    EXPECT_EQ(r.code, kExitNotReady) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Status: SLEEPING\n")) << r.out.toStdString();
    // -v shows the operation log: the connection, and none of the flow's steps.
    EXPECT_TRUE(r.err.contains("Connected to Orvane VX-41")) << r.err.toStdString();
    // The report at the end of this test does log "Service Mode", so its absence here shows that
    // the steps were not run.
    EXPECT_FALSE(r.err.contains("Service Mode")) << r.err.toStdString();
    const QMap<QString, QString> after = SimState(sim);
    for (const char* key :
         {"system_mode", "heater_mode", "clock_offset", "sleeping", "buzzer", "events", "status"})
        EXPECT_EQ(after[key], before[key]) << key;
    const QString backup = home.DataHome() + "/Orvane Corporation/Mendora/backup";
    // The listing is also empty when the folder does not exist, so the check holds in either case.
    EXPECT_TRUE(QDir(backup).entryList(QDir::Files).isEmpty());

    sim.Ctl({"sleep", "off"});
    // The same checks turned round: this run logs the steps, moves the clock and writes a backup.
    // Without it, the checks above could pass because the flow leaves no trace at all.
    const CliRun report = Cli({"report", "-v", "-o", home.Path() + "/r.txt"}, sim);
    ASSERT_EQ(report.code, kExitOk);
    EXPECT_TRUE(report.err.contains("Service Mode")) << report.err.toStdString();
    EXPECT_NE(SimState(sim)["clock_offset"], before["clock_offset"]) << "the flow aligns the clock";
    EXPECT_FALSE(QDir(backup).entryList(QDir::Files).isEmpty()) << "and writes the backup";
}

// A firmware file that is missing or empty is refused before the printer hears of it; an
// image the printer does not take is reported with the printer's own phase.
TEST_F(CliTest, FirmwareChecksTheFileBeforeThePrinter) {
    vx41sim::test::Simulator sim(R"({"speed": 400})");
    WriteFile(home.Path() + "/empty.rfw", {});
    // Readable and not empty, so it passes the check of the file, but it lacks the header line and
    // the printer has to turn it down.
    WriteFile(home.Path() + "/notes.rfw", "these are not firmware\n");
    const QString eventsBefore = SimState(sim)["events"];
    for (const QString& file : {home.Path() + "/missing.rfw", home.Path() + "/empty.rfw"}) {
        const CliRun r = Cli({"firmware", file}, sim);
        EXPECT_EQ(r.code, kExitFile) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("the printer was not touched")) << r.err.toStdString();
        const QMap<QString, QString> state = SimState(sim);
        // The top bit of the status word is set while the printer is in update mode.
        EXPECT_FALSE(state["status"].toUInt(nullptr, 16) & 0x80000000u) << "never in update mode";
        // An unchanged event count shows that the printer recorded nothing for the refused file.
        EXPECT_EQ(state["events"], eventsBefore);
    }
    int code = 0;
    // The control command fails when there is no job to show, so here a non-zero code is the
    // wanted answer.
    sim.Ctl({"last-job"}, &code);
    EXPECT_NE(code, 0) << "no job reached the printer";

    // This file does reach the printer, so the exit code is that of a failed operation and not
    // that of a bad file.
    const CliRun r = Cli({"firmware", home.Path() + "/notes.rfw"}, sim);
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_TRUE(r.err.contains(
        "the firmware installation failed: the printer reports UPDATEMODE, DATA ERROR"))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("do not switch the printer off")) << r.err.toStdString();
}

// The simulator's control tool refuses what the printer could not hold, and says so.
TEST_F(CliTest, SimulatorControlRefusesBadInput) {
    vx41sim::test::Simulator sim;
    // The rows lie close to what is accepted: the serial of nine characters is one over the limit
    // of 8, and the firmware text has 26 characters where 19 are allowed.
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {{{"event", "14", "ZZ"}, "pairs of hex digits"},
                 {{"event", "14", "F"}, "pairs of hex digits"},
                 {{"event", "x"}, "ID 0 to 0xFFFF"},
                 {{"serial", "ZS0012345"}, "at most 8"},
                 {{"serial", "ZS\t01"}, "printable"},
                 {{"firmware", "1.31;VX41 MAIN LONGER THAN"}, "at most 19"},
                 {{"ink-mode", "0x204"}, "one of 0x202"},
                 {{"ink-mode", "blue"}, "one of 0x202"},
                 {{"power", "maybe"}, "unknown command"}};
    const QMap<QString, QString> before = SimState(sim);
    for (const auto& c : cases) {
        int code = 0;
        const QByteArray out = sim.Ctl(c.args, &code);
        EXPECT_NE(code, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(out.contains(c.says)) << out.toStdString();
    }
    // The whole status is compared, so a refused command that had still changed some other value
    // would show too.
    EXPECT_EQ(SimState(sim), before) << "nothing was changed";
    // Starts at 1, so a call that left the code alone could not pass for a success. In the loop
    // above it starts at 0 for the same reason.
    int code = 1;
    // Lower-case digits and more than one pair are accepted.
    sim.Ctl({"event", "14", "fb01"}, &code);
    EXPECT_EQ(code, 0);
    // Exactly eight characters, the longest serial allowed.
    sim.Ctl({"serial", "ZS001234"}, &code);
    EXPECT_EQ(code, 0);
    sim.Ctl({"ink-mode", "0x103"}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(SimState(sim)["ink_mode"], "0x103");
}

// Every program of the tree answers --help and --version on standard output with 0; the
// window does so without a display.
TEST_F(CliTest, EveryProgramAnswersHelpAndVersion) {
    for (const char* program : {"mendora", "mendora-cli", "vx41sim", "mendora-shots"}) {
        for (const char* option : {"--help", "--version"}) {
            SCOPED_TRACE(std::string(program) + " " + option);
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // With none of the three variables, a program that tried to open a window before
            // looking at its options would find no display.
            env.remove("DISPLAY");
            env.remove("WAYLAND_DISPLAY");
            env.remove("QT_QPA_PLATFORM");
            p.setProcessEnvironment(env);
            // The working folder is the test's own, so a folder made by mistake from an option's
            // text would turn up there, where it is looked for below.
            p.setWorkingDirectory(home.Path());
            p.start(vx41sim::test::BinDir() + "/" + program, {option});
            ASSERT_TRUE(p.waitForFinished(20000));
            // The exit code means nothing after a crash, so the way the program ended is checked
            // first.
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), 0);
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            // The version line is compared whole, program name and version with one line end; of
            // the help only the start is fixed.
            if (QLatin1String(option) == QLatin1String("--version"))
                EXPECT_EQ(out, QString("%1 %2\n").arg(program, MENDORA_FILE_VERSION));
            else
                EXPECT_TRUE(out.startsWith("usage: ")) << out.toStdString();
            EXPECT_FALSE(QFileInfo::exists(home.Path() + "/" + option))
                << "no folder named after the option";
        }
    }
}

// The window refuses what it does not know before any window opens (no display is needed to
// say so), and lets Qt's own options through to Qt.
TEST_F(CliTest, WindowRefusesUnknownOptionsAndLetsQtsOwnPass) {
    struct Case {
        const char* name;
        QStringList args;
        int code;
        QString out, err;  // the first line of each
    } cases[] = {
        {"unknown long option", {"--bogus"}, 2, "", "mendora: unknown option --bogus"},
        {"unknown short option", {"-x"}, 2, "", "mendora: unknown option -x"},
        {"stray argument", {"report.txt"}, 2, "", "mendora: unexpected argument report.txt"},
        {"Qt's options before ours",
         {"-platform", "offscreen", "-style=fusion", "--reverse", "--version"},
         0,
         QString("mendora ") + MENDORA_FILE_VERSION,
         ""},
        {"Qt's options and an unknown one",
         {"-platform", "offscreen", "--bogus"},
         2,
         "",
         "mendora: unknown option --bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        p.setProcessEnvironment(env);
        p.start(vx41sim::test::BinDir() + "/mendora", c.args);
        // A window that opened after all would keep the process running, and the wait would fail.
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), c.code);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // Section 0 is the text before the first line end, and empty when nothing was printed.
        EXPECT_EQ(out.section('\n', 0, 0), c.out);
        EXPECT_EQ(err.section('\n', 0, 0), c.err);
        if (c.code == 2) {
            // The usage follows on a line of its own, after the line that names the fault.
            EXPECT_TRUE(err.contains("\nusage: mendora ")) << err.toStdString();
        }
    }
}

// Each command's --help shows its own usage and only the options it takes.
TEST_F(CliTest, EachCommandsHelpListsItsOwnOptions) {
    vx41sim::test::Simulator sim;
    const struct {
        const char* command;
        // The second list matters as much as the first: it fails when a command shows an option
        // that it does not take.
        QStringList listed, notListed;
    } cases[] = {
        {"printers", {"--json", "--names", "--quiet"}, {"--printer", "--output", "--yes", "--all"}},
        {"status",
         {"--printer NAME", "--json", "--all", "--format TYPE"},
         {"--yes", "--output FILE"}},
        {"report", {"--output FILE", "--format", "--printer"}, {"--json", "--yes"}},
        {"firmware", {"--printer"}, {"--json", "--output", "--format"}},
        {"params", {"params put FILE --yes", "--yes", "--output FILE"}, {"--json", "--format"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const CliRun r = Cli({c.command, "--help"}, sim);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.out.startsWith(QString("usage: mendora-cli ") + c.command))
            << r.out.toStdString();
        for (const QString& text : c.listed)
            EXPECT_TRUE(r.out.contains(text)) << text.toStdString();
        for (const QString& text : c.notListed)
            EXPECT_FALSE(r.out.contains(text)) << text.toStdString();
        // The two ways to ask must give the same text, byte for byte.
        EXPECT_EQ(Cli({"help", c.command}, sim).out, r.out);
    }
}

// mendora-cli speaks the interface language, chosen as gettext chooses: its help, its own
// refusals and the dialogs' answers come from the translation catalogue.
TEST_F(CliTest, SpeaksTheLanguageOfTheEnvironment) {
    vx41sim::test::Simulator sim;
    // LANGUAGE is a list in order of preference. With fr:ja the result is Japanese, with en:ja
    // English comes first and wins. LC_ALL=C turns translation off although LANGUAGE names ja, and
    // LANG alone is enough when nothing else is set.
    const struct {
        const char* name;
        QMap<QString, QString> env;
        bool japanese;
    } cases[] = {
        {"LANGUAGE=ja", {{"LANGUAGE", "ja"}}, true},
        {"LANGUAGE=fr:ja", {{"LANGUAGE", "fr:ja"}}, true},
        {"LANGUAGE=ja LC_ALL=C", {{"LANGUAGE", "ja"}, {"LC_ALL", "C"}}, false},
        {"LANG=ja_JP.UTF-8", {{"LANG", "ja_JP.UTF-8"}}, true},
        {"LANGUAGE=en:ja", {{"LANGUAGE", "en:ja"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto setUp = [&](QProcess& p) {
            // Cli has already put the simulator's settings into the process's environment.
            // Starting from that copy keeps them, since setProcessEnvironment replaces the whole
            // set.
            QProcessEnvironment env = p.processEnvironment();
            // Language variables of the machine that runs the tests would otherwise decide the
            // outcome, so they are cleared before the row's own are put in.
            for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) env.remove(name);
            for (auto it = c.env.begin(); it != c.env.end(); ++it) env.insert(it.key(), it.value());
            p.setProcessEnvironment(env);
        };
        const CliRun help = Cli({"--help"}, sim, {}, setUp);
        EXPECT_EQ(help.code, kExitOk);
        EXPECT_EQ(FirstLine(help), c.japanese ? "使い方: mendora-cli COMMAND [OPTIONS]"
                                              : "usage: mendora-cli COMMAND [OPTIONS]");
        // Compared with the flag and not simply expected, so in the English rows the Japanese
        // heading must be absent.
        EXPECT_EQ(help.out.contains("終了ステータス:"), c.japanese);
        const CliRun refused = Cli({"frobnicate"}, sim, {}, setUp);
        EXPECT_EQ(refused.code, kExitUsage);
        EXPECT_EQ(refused.err, c.japanese
                                   ? "mendora-cli: 不明なコマンド frobnicate (--help を参照)\n"
                                   : "mendora-cli: unknown command frobnicate (see --help)\n");
        // Option descriptions within one command's help are translated as well, not only the
        // general text.
        const CliRun status = Cli({"status", "--help"}, sim, {}, setUp);
        EXPECT_EQ(status.out.contains("接続するプリンター"), c.japanese)
            << status.out.toStdString();
    }
}

// The manual page and the bash completion say what the program does: the same exit codes
// as --help, and every command --help lists.
TEST_F(CliTest, ManualPageAndCompletionAgreeWithHelp) {
    vx41sim::test::Simulator sim;
    const CliRun help = Cli({"--help"}, sim);
    ASSERT_EQ(help.code, 0);
    // Has to be set by whoever starts the test. With an empty value the pages are not found, Read
    // returns "<missing>", no codes are matched and the comparisons below fail.
    const QString source = qEnvironmentVariable("MENDORA_SOURCE_DIR");
    const QString man = QString::fromUtf8(Read(source + "/cli/mendora-cli.1"));
    // --help: "  N  text" lines after "Exit status:"; the page: ".B N" items after ".SH EXIT
    // STATUS".
    QList<int> helpCodes, manCodes;
    static const QRegularExpression helpCode(R"(^  (\d)  )");
    for (const QString& line : help.out.section("Exit status:\n", 1).split('\n'))
        if (const auto m = helpCode.match(line); m.hasMatch()) helpCodes << m.captured(1).toInt();
    static const QRegularExpression manCode(R"(^\.B (\d)$)");
    // Cuts the page from this heading to the next one, so numbered items of other sections are not
    // taken for exit codes.
    const QString exitSection = man.section(".SH EXIT STATUS", 1).section("\n.SH ", 0, 0);
    for (const QString& line : exitSection.split('\n'))
        if (const auto m = manCode.match(line); m.hasMatch()) manCodes << m.captured(1).toInt();
    // The list is compared in order, so this fixes the sequence in the help as well as the set of
    // codes. The page and the README are then held against the help.
    EXPECT_EQ(helpCodes, (QList<int>{kExitOk, kExitFailed, kExitUsage, kExitNoPrinter, kExitRunning,
                                     kExitFile, kExitNotReady, kExitUpdateMode, kExitIncomplete}));
    EXPECT_EQ(manCodes, helpCodes);
    // The README's table: "| N | text |" rows after "| exit | meaning |".
    const QString readme = QString::fromUtf8(Read(source + "/README.md"));
    QList<int> readmeCodes;
    // Only rows with a single digit in the first column match, which leaves out the table's
    // separator row.
    static const QRegularExpression readmeCode(R"(^\| (\d) \| )");
    for (const QString& line :
         readme.section("| exit | meaning |\n", 1).section("\n\n", 0, 0).split('\n'))
        if (const auto m = readmeCode.match(line); m.hasMatch())
            readmeCodes << m.captured(1).toInt();
    EXPECT_EQ(readmeCodes, helpCodes) << "README.md's exit-code table";

    QStringList commands;
    static const QRegularExpression commandLine(R"(^  ([a-z]+) )");
    // The commands end at the first empty line after the heading. A command that has more than one
    // line there is taken once.
    for (const QString& line : help.out.section("Commands:\n", 1).section("\n\n", 0, 0).split('\n'))
        if (const auto m = commandLine.match(line);
            m.hasMatch() && !commands.contains(m.captured(1)))
            commands << m.captured(1);
    EXPECT_EQ(commands, (QStringList{"printers", "status", "report", "firmware", "params", "show",
                                     "diff", "help"}));
    const QString commandSection = man.section(".SH COMMANDS", 1).section("\n.SH ", 0, 0);
    // An item is a .TP line followed by .B or .BI, perhaps a quote, and the command as a whole
    // word.
    for (const QString& c : commands)
        EXPECT_TRUE(commandSection.contains(QRegularExpression("\n\\.TP\n\\.BI? \"?" + c + "\\b")))
            << c.toStdString() << " has its item in the page";

    QProcess bash;
    // Plays a Tab after "mendora-cli " in bash: the word after -c's script becomes $0 and names
    // the completion file, COMP_WORDS and COMP_CWORD describe a second word that is still empty,
    // and the function leaves its offers in COMPREPLY, printed one to a line. extglob is switched
    // on before the file is sourced.
    bash.start("bash",
               {"-c",
                "shopt -s extglob; source \"$0\"; COMP_WORDS=(mendora-cli \"\"); COMP_CWORD=1; "
                "_mendora_cli; printf '%s\\n' \"${COMPREPLY[@]}\"",
                source + "/cli/mendora-cli.bash-completion"});
    ASSERT_TRUE(bash.waitForFinished(10000));
    const QStringList offered =
        QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString& c : commands) EXPECT_TRUE(offered.contains(c)) << c.toStdString();
    EXPECT_TRUE(offered.contains("--version"));
}

// "Already running" names what holds the lock. The holder is a stand-in process under each
// program's file name (a copy of tail, waiting on nothing), its number written into the lock
// as that program would write it.
TEST_F(CliTest, AlreadyRunningNamesTheHolder) {
    vx41sim::test::Simulator sim;
    const struct {
        const char* program;
        QString says;  // %1: the holder's process number
    } cases[] = {{"mendora", "already running: the Mendora window (process %1) holds the printer"},
                 {"mendora-cli",
                  "already running: another mendora-cli run (process %1: mendora-cli -f "
                  "/dev/null) holds the printer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        // The holder has to run under the program's file name, so tail is copied to that name and
        // started from there.
        const QString stand = home.Path() + "/" + c.program;
        QFile::remove(stand);
        ASSERT_TRUE(QFile::copy("/usr/bin/tail", stand));
        // The copy needs the right to be executed; read-only is enough otherwise, as it is removed
        // before another is made.
        QFile::setPermissions(stand, QFile::ReadOwner | QFile::ExeOwner);
        QProcess holder;
        holder.start(stand, {"-f", "/dev/null"});
        ASSERT_TRUE(holder.waitForStarted(10000));
        {
            QLockFile lock(InstanceLockPath());
            // QLockFile writes the file in its own format first. Only the process number and the
            // program name, its first two lines, are then changed; the rest stays as Qt wrote it.
            ASSERT_TRUE(lock.tryLock(0));
            QFile file(InstanceLockPath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QList<QByteArray> lines = file.readAll().split('\n');
            file.close();
            lines[0] = QByteArray::number(holder.processId());
            lines[1] = c.program;
            // Unlocking deletes the file, so the contents are read before and written back after.
            // What remains is a lock file that names the holder and that this process no longer
            // owns.
            lock.unlock();
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The QFile goes out of scope at the end of this block and puts its data on disk
            // before the tool reads it.
            file.write(lines.join('\n'));
        }
        const CliRun r = Cli({"status"}, sim);
        // The holder has to be alive during this run, so it is killed only afterwards.
        EXPECT_EQ(r.code, kExitRunning);
        EXPECT_EQ(r.err, "mendora-cli: " + c.says.arg(holder.processId()) + "\n");
        holder.kill();
        holder.waitForFinished(10000);
        // Nobody else removes the handmade file; left in place it would meet the next round's
        // tryLock.
        QFile::remove(InstanceLockPath());
    }
}

// On a terminal the firmware progress redraws one line (carriage return, erase to its end)
// and ends it once; the terminal is a pseudo-terminal of script(1).
TEST_F(CliTest, FirmwareProgressRedrawsOneLineOnATerminal) {
    if (QStandardPaths::findExecutable("script").isEmpty()) GTEST_SKIP() << "no script(1) here";
    vx41sim::test::Simulator sim(R"({"speed": 400})");
    const QString image = home.Path() + "/new.rfw";
    WriteFile(image, "VX41FW:1.41;VX41 MAIN\n" + QByteArray(50000, 'x'));
    QProcess p;
    // Cli cannot be used, as the process to start is script, which then starts the tool on its
    // terminal. The variables are therefore set here by hand.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VX41SIM_SOCKET", sim.Socket());
    env.insert("VX41SIM_PORT", QString::number(sim.Port()));
    env.insert("CUPS_SERVER", home.Path() + "/no-cups.sock");
    p.setProcessEnvironment(env);
    // -q leaves out script's own messages, -e passes on the tool's exit code, which is checked
    // below, and -c gives the command. The recording goes to /dev/null; the same text arrives on
    // standard output.
    p.start("script",
            {"-qec", vx41sim::test::BinDir() + "/mendora-cli firmware " + image, "/dev/null"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype first = out.indexOf("firmware: 10% sending"),
                    done = out.indexOf("firmware: installed");
    ASSERT_GE(first, 0) << out.toStdString();
    ASSERT_GT(done, first) << out.toStdString();
    // Only the part from the first progress text to the closing message is examined, so line ends
    // before and after it do not count.
    const QString progress = out.mid(first, done - first);
    // Either order of carriage return and erase is accepted.
    EXPECT_GE(progress.count("\r\x1b[K") + progress.count("\x1b[K\r"), 1) << "redrawn in place";
    EXPECT_TRUE(progress.contains("firmware: 100% complete")) << progress.toStdString();
    // The terminal turns a line end into CR LF, which still holds one LF, so counting LF is right
    // here.
    EXPECT_EQ(progress.count('\n'), 1) << "one line, ended once";
    EXPECT_TRUE(out.contains("firmware: installed; the printer reports 1.41;VX41 MAIN"))
        << out.toStdString();
}

// The history read fails on every attempt: the report is saved without it, with a warning
// and the exit status of an incomplete report.
TEST_F(CliTest, ReportWithoutHistoryWarnsAndExitsIncomplete) {
    // The simulator is told to fail this one call, so the rest of the report can still be read.
    vx41sim::test::Simulator sim(R"({"fail": ["GetEventHistory"], "speed": 100})");
    const QString txt = home.Path() + "/r.txt";
    const CliRun r = Cli({"report", "--output", txt}, sim);
    EXPECT_EQ(r.code, kExitIncomplete) << r.err.toStdString();
    EXPECT_TRUE(
        r.err.contains("warning: the report saved to " + txt + " holds no machine event history"))
        << r.err.toStdString();
    const QByteArray text = Read(txt);
    EXPECT_TRUE(text.startsWith("======== SYSTEM_REPORT_")) << text.left(80).constData();
    // "Event#" marks the entries of the history; none may be there when the history could not be
    // read.
    EXPECT_FALSE(text.contains("Event#"));
}

// A report written over a device node made for the test, or through a link: the node stays a
// node and the link a link (the save used to rename a regular file over them).
TEST_F(CliTest, ReportSavedIntoADeviceOrThroughALinkReplacesNeither) {
    vx41sim::test::Simulator sim(R"({"speed": 100})");
    const QString node = home.Path() + "/null.txt", target = home.Path() + "/target.txt",
                  link = home.Path() + "/link.txt";
    // Making a node needs root. Without it this half is left out, and the test goes on with the
    // link instead of being skipped as a whole.
    const bool haveNode =
        ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    // The target does not exist yet, so the save has to create it through the link.
    ASSERT_EQ(::symlink("target.txt", QFile::encodeName(link).constData()), 0);
    if (haveNode) {
        const CliRun r = Cli({"report", "--output", node}, sim);
        EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(node).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << "still the device node";
    }
    const CliRun r = Cli({"report", "--output", link}, sim);
    EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(Read(target).startsWith("======== SYSTEM_REPORT_"));
}

// A typo in the socket spooler's queue list used to read only "no VX-41 printer is installed".
TEST_F(CliTest, QueueListTypoIsNamedWithItsLine) {
    vx41sim::test::Simulator sim;
    WriteFile(EnvFolder() + "/queues", "# queues\nVX41\tOrvane VX-41 socket://127.0.0.1:9100\n");
    for (const char* command : {"printers", "status"}) {
        SCOPED_TRACE(command);
        const CliRun r = Cli({command}, sim);
        EXPECT_EQ(r.code, kExitNoPrinter);
        EXPECT_TRUE(r.err.contains("line 2: expected name, driver and socket://host:port"))
            << r.err.toStdString();
        // The cause takes the place of the general message and is not added to it as a second
        // line.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
    const QDir logs(home.DataHome() + "/Orvane Corporation/Mendora/log");
    QByteArray logged;
    // The files are read together, so the test does not depend on the name of the day's log.
    for (const QString& name : logs.entryList(QDir::Files)) logged += Read(logs.filePath(name));
    EXPECT_TRUE(logged.contains("line 2: expected name, driver")) << logged.constData();
}

TEST(TerminalSafe, ControlCharactersAreShownEscapedOnATerminal) {
    struct Case {
        const char* name;
        QString text, shown;
    } cases[] = {
        {"plain", "ZS00123", "ZS00123"},
        {"title escape",
         QString("A\x1b]0;owned\x07"
                 "B"),
         "A\\x1B]0;owned\\x07B"},
        {"C1 CSI from a Latin-1 byte",
         QString::fromLatin1("\x9b"
                             "2J"),
         "\\x9B2J"},
        {"line breaks and DEL", QString("a\r\nb\x7f"), "a\\x0D\\x0Ab\\x7F"},
        {"a backslash stays readable", "a\\x1B", "a\\\\x1B"},
        {"letters beyond ASCII kept", QString::fromUtf8("é漢"), QString::fromUtf8("é漢")},
    };
    for (const Case& c : cases) {
        // The flag says whether the text goes to a terminal. With false it must come back
        // unchanged, control characters included.
        EXPECT_EQ(TerminalSafe(c.text, true), c.shown) << c.name;
        EXPECT_EQ(TerminalSafe(c.text, false), c.text)
            << c.name << ": files and pipes keep the bytes";
    }
}

// A queue or serial holding a terminal escape used to retitle the terminal through
// `printers` and `status`; on a terminal both streams now show it escaped.
TEST_F(CliTest, EscapesInPrinterDataAreShownEscapedOnATerminal) {
    // The serial holds ESC and BEL, written in JSON's own escapes; the queue name below holds the
    // same kind of sequence as raw bytes. Printer data and local file data are thus both covered.
    vx41sim::test::Simulator sim(R"({"identity": {"serial": "ZS\u001b]0;x\u0007"}})");
    WriteFile(EnvFolder() + "/queues", "VX\x1b]0;owned\x07\tOrvane VX-41\tsocket://127.0.0.1:" +
                                           QByteArray::number(sim.Port()) + "\n");

    // On a pipe the bytes stay as they are.
    const CliRun piped = Cli({"printers"}, sim);
    ASSERT_EQ(piped.code, 0) << piped.err.toStdString();
    EXPECT_TRUE(piped.out.startsWith("VX\x1b]0;owned\x07\t")) << piped.out.toStdString();

    // The rows cover queue name and serial on standard output and, in the last one, the queue name
    // inside an error message. The tab after the name is the column separator and stays a tab.
    const struct {
        QStringList args;
        const char* expected;
    } runs[] = {{{"printers"}, "VX\\x1B]0;owned\\x07\t"},
                {{"status"}, "Serial: ZS\\x1B]0;x\\x07"},
                {{"status", "--printer", "elsewhere"}, "VX\\x1B]0;owned\\x07"}};  // on stderr
    for (const auto& run : runs) {
        SCOPED_TRACE(run.args.join(' ').toStdString());
        int master = -1, slave = -1;
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        QProcess p;
        // The queue list names the simulator's port, so only its control socket is passed on.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("VX41SIM_SOCKET", sim.Socket());
        e.insert("CUPS_SERVER", home.Path() + "/no-cups.sock");
        p.setProcessEnvironment(e);
        // Runs in the child before the tool is started and puts the terminal in place of the pipes
        // that QProcess made, so both streams meet on one terminal and QProcess itself sees no
        // output.
        p.setChildProcessModifier([slave] {
            ::dup2(slave, STDOUT_FILENO);
            ::dup2(slave, STDERR_FILENO);
        });
        p.start(vx41sim::test::BinDir() + "/mendora-cli", run.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        ::close(slave);
        QByteArray shown;
        char buf[4096];
        // The test's own copy of the slave end has to be closed first. With no slave left open,
        // reading the master fails once the buffered output is used up, and the loop ends; with
        // one still open it would wait for more.
        for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) shown.append(buf, n);
        ::close(master);
        // Looked for in the whole output, so an ESC from any source would fail here.
        EXPECT_FALSE(shown.contains('\x1b')) << shown.toStdString();
        EXPECT_FALSE(shown.contains('\x07'));
        EXPECT_TRUE(shown.contains(run.expected)) << shown.toStdString();
    }
}

// --- files, terminals and locks -------------------------------------------------------------

// Whether this machine lets a test mount a small file system of its own (in a user and mount
// namespace of its own, so nothing outside sees it).
bool CanMountSmallDisk() {
    QProcess p;
    // -r makes the user root within the new namespace, which mount requires, and -m gives it a
    // mount table of its own. The mount hides the temporary folder only for that process and is
    // gone when it ends.
    p.start("unshare",
            {"-rm", "sh", "-c", "mount -t tmpfs -o size=4k tmpfs \"$0\"", QDir::tempPath()});
    // The wait also fails when unshare is not installed, so the answer is no in that case too.
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A run with `folder` on a disk of `size` ("4k"): mendora-cli's output, then "--in FOLDER:" and
// what the folder holds at the end (the disk goes with the namespace).
CliRun CliOnSmallDisk(const QString& size, const QString& folder, const QStringList& args,
                      vx41sim::test::Simulator& sim, const QString& fill = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VX41SIM_SOCKET", sim.Socket());
    env.insert("VX41SIM_PORT", QString::number(sim.Port()));
    // A free function without the fixture's home, so the name of the missing CUPS socket is built
    // from the general temporary folder.
    env.insert("CUPS_SERVER", QDir::tempPath() + "/no-cups.sock");
    p.setProcessEnvironment(env);
    // The first three arguments are taken and shifted away, which leaves the tool's command line
    // in "$@". 99 marks a mount that failed. dd writes up to 1 MiB of zeros and stops when the
    // disk is full; its complaint is thrown away so that the error stream holds only the tool's.
    // The tool's exit code is saved before echo and ls replace it. The listing has to be made
    // here, as the mount cannot be seen from outside.
    const char* script =
        "size=$1 dir=$2 fill=$3; shift 3; mount -t tmpfs -o size=$size,mode=0700 tmpfs \"$dir\" || "
        "exit 99; "
        "[ -z \"$fill\" ] || dd if=/dev/zero of=\"$dir/$fill\" bs=1k count=1024 2>/dev/null; "
        "\"$@\"; rc=$?; echo \"--in $dir:\"; ls -A \"$dir\"; exit $rc";
    // The word "sh" after the script becomes $0, so that size, folder and fill are $1 to $3.
    p.start("unshare", QStringList{"-rm", "sh", "-c", script, "sh", size, folder, fill,
                                   vx41sim::test::BinDir() + "/mendora-cli"} +
                           args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// With Auto Backup on and the backup folder on a disk that fills, each backup file that is not
// written is said on the error stream with its cause and in the day's file, and the run ends
// with the exit status of a file that could not be written; the report asked for is saved.
TEST_F(CliTest, BackupOnAFullDiskIsSaidAndExitsFive) {
    if (!CanMountSmallDisk()) GTEST_SKIP() << "no user namespace here to mount a small disk in";
    vx41sim::test::Simulator sim(R"({"speed": 100})");
    QByteArray ini = SettingsTemplate();
    ASSERT_TRUE(WriteTagValue(ini, "Environment", "AutoBackup", "1"));
    WriteFile(EnvFolder() + "/Mendo.ini", ini);
    const QString backup = home.DataHome() + "/Orvane Corporation/Mendora/backup";
    // The folder is the mount point, so it has to exist before the small disk is laid over it.
    QDir().mkpath(backup);
    struct Case {
        const char* name;
        const char* size;
        QStringList lost, kept;  // name beginnings: the report text, the parameter block
    } cases[] = {
        {"room for neither", "4k", {"VX-41_", "VX41_"}, {}},
        {"room for the text only", "64k", {"VX41_"}, {"VX-41_"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lies outside the small disk, so the report that was asked for can be saved while the
        // backups fail.
        const QString out = home.Path() + "/r.txt";
        const CliRun r = CliOnSmallDisk(c.size, backup, {"report", "--output", out}, sim);
        EXPECT_EQ(r.code, kExitFile) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("saved " + out + " (")) << "the report itself is saved";
        // Takes as many lines after "--in FOLDER:" as files are expected to be kept; for the row
        // that keeps none the list is empty.
        const QStringList listed =
            r.out.mid(r.out.indexOf("--in ")).split('\n').mid(1, c.kept.size());
        // value() gives an empty string past the end, so a missing file fails the check instead of
        // reading out of range.
        for (qsizetype i = 0; i < c.kept.size(); ++i)
            EXPECT_TRUE(listed.value(i).startsWith(c.kept[i])) << r.out.toStdString();
        QByteArray daily;
        const QDir logs(home.DataHome() + "/Orvane Corporation/Mendora/log");
        for (const QString& name : logs.entryList(QDir::Files)) daily += Read(logs.filePath(name));
        for (const QString& lost : c.lost) {
            // The folder's name is escaped for the pattern, and \S+ stands for the time-stamped
            // rest of the file name.
            const QRegularExpression said("mendora-cli: cannot write " +
                                          QRegularExpression::escape(backup + "/" + lost) +
                                          "\\S+: the disk is full\n");
            EXPECT_TRUE(said.match(r.err).hasMatch()) << r.err.toStdString();
            EXPECT_TRUE(daily.contains(("Backup not saved: " + backup + "/" + lost).toUtf8()));
        }
        // Counts the messages as well, so a file that was saved cannot be reported as lost.
        EXPECT_EQ(r.err.count("cannot write"), c.lost.size()) << r.err.toStdString();
    }
}

// A pseudo-terminal receives printer texts holding control sequences (a title, a colour, the
// other screen, the 8-bit CSI): the report on standard output, the version after a firmware
// installation and a queue name in a message all arrive escaped; a pipe keeps the bytes.
TEST_F(CliTest, TerminalGetsNoControlSequencesFromThePrinter) {
    vx41sim::test::Simulator sim(
        R"({"identity": {"serial": "Z\u001b]0;x\u0007", "booter": "\u009b2J"}, "speed": 400})");
    // A queue name with a colour and a C1 CSI (U+009B, as UTF-8).
    WriteFile(EnvFolder() + "/queues", "VX\x1b[31m\xc2\x9b\tOrvane VX-41\tsocket://127.0.0.1:" +
                                           QByteArray::number(sim.Port()) + "\n");
    const QString image = home.Path() + "/new.rfw";
    // The controls sit in the version text of the header, which the tool prints once the
    // installation is done.
    WriteFile(image, "VX41FW:1.41;\x1b[?1049h\x1b[31m\n" + QByteArray(20000, 'x'));
    const QString block = home.Path() + "/block.bin";
    // Much shorter than a full block; put accepts a shorter file.
    WriteFile(block, QByteArray(4096, 'b'));
    // Runs the tool on a pipe or on a pseudo-terminal and returns both streams as one text. On the
    // terminal they arrive mixed as written; from the pipes standard output comes first, then the
    // error stream.
    const auto run = [&](const QStringList& args, bool terminal) {
        int master = -1, slave = -1;
        if (terminal) {
            // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
            // return one.
            EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        }
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("VX41SIM_SOCKET", sim.Socket());
        e.insert("CUPS_SERVER", home.Path() + "/no-cups.sock");
        p.setProcessEnvironment(e);
        if (terminal)
            p.setChildProcessModifier([slave] {
                ::dup2(slave, STDOUT_FILENO);
                ::dup2(slave, STDERR_FILENO);
            });
        p.start(vx41sim::test::BinDir() + "/mendora-cli", args);
        EXPECT_TRUE(p.waitForFinished(60000));
        if (!terminal) return p.readAllStandardOutput() + p.readAllStandardError();
        ::close(slave);
        QByteArray shown;
        char buf[4096];
        // As in the test above, the loop ends because the slave end was closed before it.
        for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) shown.append(buf, n);
        ::close(master);
        return shown;
    };
    // The run on a pipe comes first. It shows that the sequences really are in the printer's data,
    // so their absence on the terminal is due to the escaping.
    const QByteArray piped = run({"report", "--output", "-"}, false);
    EXPECT_TRUE(piped.contains("Z\x1b]0;x\x07")) << "a pipe keeps the printer's bytes";
    EXPECT_TRUE(
        piped.contains("\x9b"
                       "2J"));
    // The JSON row expects another form: ESC as the JSON writer escapes it, and U+009B in the same
    // four-digit style, so that the document can still be parsed.
    const struct {
        QStringList args;
        QList<QByteArray> expected;
    } runs[] = {
        {{"report", "--output", "-"}, {"Z\\x1B]0;x\\x07", "\\x9B2J"}},
        {{"params", "put", block, "--yes"}, {"into VX\\x1B[31m\\x9B;"}},
        {{"printers"}, {"VX\\x1B[31m\\x9B\t"}},
        {{"status", "--json"}, {"\"VX\\u001b[31m\\u009B\""}},
        {{"firmware", image}, {"the printer reports 1.41;\\x1B[?1049h\\x1B[31m"}},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        const QByteArray shown = run(r.args, true);
        QByteArray withoutRedraw = shown;
        // The progress line erases itself with ESC [ K. With those taken out, any ESC still left
        // would have come from the data.
        withoutRedraw.replace("\x1b[K", "");  // the progress line's own redraw
        EXPECT_FALSE(withoutRedraw.contains('\x1b')) << shown.toStdString();
        EXPECT_FALSE(shown.contains('\x07'));
        // The UTF-8 form C2 9B holds this byte as well, so one search covers both.
        EXPECT_FALSE(shown.contains('\x9b')) << "neither alone nor as UTF-8";
        for (const QByteArray& e : r.expected)
            EXPECT_TRUE(shown.contains(e)) << shown.toStdString();
    }
}

// Local file problems in words, with the exit status of a file that could not be read or
// written; a FIFO is told the bytes that went into it.
TEST_F(CliTest, FileProblemsAreSaidInWords) {
    vx41sim::test::Simulator sim(R"({"speed": 100})");
    // The whole error stream is compared, so these messages must stand alone, without a usage text
    // or a second line.
    const struct {
        const char* name;
        QStringList args;
        const char* says;
    } cases[] = {
        {"parameters into a missing folder",
         {"params", "get", "-o", "/nonexistent/p.bin"},
         "mendora-cli: cannot write /nonexistent/p.bin: the folder does not exist\n"},
        {"report into a missing folder",
         {"report", "--output", "/nonexistent/r.txt"},
         "mendora-cli: cannot write /nonexistent/r.txt: the folder does not exist\n"},
        {"firmware from a device",
         {"firmware", "/dev/zero"},
         "mendora-cli: /dev/zero: not a regular file; the printer was not touched\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = Cli(c.args, sim);
        EXPECT_EQ(r.code, kExitFile);
        EXPECT_EQ(r.err, c.says);
    }

    const QString fifo = home.Path() + "/fifo", sink = home.Path() + "/sink";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess reader;
    // cat opens the FIFO in a process of its own and copies what arrives, so the tool has a reader
    // to write to.
    reader.start("sh", {"-c", "cat \"$0\" > \"$1\"", fifo, sink});
    ASSERT_TRUE(reader.waitForStarted(10000));
    const CliRun r = Cli({"params", "get", "-o", fifo}, sim);
    // cat ends once the writer has closed the FIFO; only then is the copy complete and its size
    // worth checking.
    ASSERT_TRUE(reader.waitForFinished(20000));
    EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_EQ(r.err, "saved " + fifo + " (131072 bytes)\n");
    // The size of the full block, the same number that the tool printed.
    EXPECT_EQ(QFileInfo(sink).size(), 131072);
}

// An interrupted save leaves its temporary beside the file; the next run into that folder
// removes it (and nothing that only looks like one).
TEST_F(CliTest, LeftoverTemporariesInTheOutputFolderGoOnTheNextRun) {
    vx41sim::test::Simulator sim(R"({"speed": 100})");
    const QString folder = home.Path() + "/out/";
    QDir().mkpath(folder);
    const struct {
        QStringList args;
        // Each leftover carries the name of the file its run is about to save, then the marker and
        // six letters or digits.
        const char* leftover;
    } runs[] = {{{"report", "--output", folder + "r.txt"}, "r.txt.mendora-Ab12Cd"},
                {{"params", "get", "-o", folder + "p.bin"}, "p.bin.mendora-Zx98Yw"}};
    WriteFile(folder + "keep.mendora-Ab12C", "not ours: five letters");
    for (const auto& run : runs) {
        SCOPED_TRACE(run.leftover);
        // Placed just before its own run, so its removal is the work of that run and not of the
        // one before.
        WriteFile(folder + run.leftover, "half a save");
        const CliRun r = Cli(run.args, sim);
        EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(folder + run.leftover));
    }
    // Checked after both runs, so neither of them took the name with five characters for a
    // leftover.
    EXPECT_TRUE(QFile::exists(folder + "keep.mendora-Ab12C"));
}

// A printer whose history holds no event gives a complete report; only a history that could
// not be read is the incomplete one.
TEST_F(CliTest, ReportOfAPrinterWithoutEventsIsComplete) {
    // The second argument supplies the file named in the settings, here with no bytes: a history
    // that can be read but is empty.
    vx41sim::test::Simulator sim(R"({"event_buffer": "no-events.bin", "speed": 100})",
                                 {{"no-events.bin", QByteArray()}});
    const QString txt = home.Path() + "/r.txt";
    const CliRun r = Cli({"report", "--output", txt}, sim);
    EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
    // The error stream is compared whole, with the file's real size, so a warning in front or
    // behind would fail.
    EXPECT_EQ(r.err, QString("saved %1 (%2 bytes)\n").arg(txt).arg(QFileInfo(txt).size()))
        << "no warning";
    // The heading of the history section is still written; only the entries under it are missing.
    EXPECT_TRUE(Read(txt).contains("======== MACHINE_EVENT_"));
    EXPECT_FALSE(Read(txt).contains("Event#"));
}

// Lock files that no process holds are taken over however they look; a runtime folder that
// cannot take the lock is said as such.
TEST_F(CliTest, OddLockFilesAndFolders) {
    vx41sim::test::Simulator sim(R"({"speed": 100})");
    const QString lock = InstanceLockPath();
    const QString run = QFileInfo(lock).absolutePath();
    // One file with nothing in it and one whose text cannot be read as a process number.
    for (const QByteArray& content : {QByteArray(), QByteArray("garbage\n\x01")}) {
        SCOPED_TRACE(content.isEmpty() ? "empty" : "garbage");
        WriteFile(lock, content);
        QFile f(lock);
        // Qt can change a file's time only while the file is open.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Two days back, so the file looks abandoned and not like a lock that is being written at
        // this moment.
        f.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
        f.close();
        const CliRun r = Cli({"status"}, sim);
        // The exit code of status depends on the printer's state, so only the one for a held lock
        // is ruled out; the "Status:" line shows that the run went through.
        EXPECT_NE(r.code, kExitRunning) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("Status:")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(lock)) << "let go at the end";
    }
    if (::geteuid() != 0) {  // permissions do not stop root
        // Without the right to write, no file can be made in the folder, while reading it still
        // works.
        QFile::setPermissions(run, QFile::ReadOwner | QFile::ExeOwner);
        const CliRun r = Cli({"status"}, sim);
        // Given back before the checks, so the folder can be written again whatever they find.
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(r.code, kExitFile);
        EXPECT_EQ(r.err, "mendora-cli: cannot create the lock in " + run + ": permission denied\n");
    }
    if (CanMountSmallDisk()) {
        // The small disk is filled to the end with a file called "fill" before the tool starts, so
        // there is no room left for the lock.
        const CliRun r = CliOnSmallDisk("4k", run, {"status"}, sim, "fill");
        EXPECT_EQ(r.code, kExitFile) << r.out.toStdString();
        EXPECT_TRUE(r.err.startsWith("mendora-cli: cannot create the lock in " + run +
                                     ": the disk is full\n"))
            << r.err.toStdString();
    }
}

}  // namespace
}  // namespace mendora
