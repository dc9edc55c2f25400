// mendora-cli as a script runs it: a real process against a real simulator, through the
// socket spooler (no CUPS server is named), in a data home of its own.
#include <gtest/gtest.h>

#include <QLockFile>
#include <QProcess>

#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "ReportDates.h"
#include "ScrambleReader.h"
#include "SimHarness.h"
#include "TempHome.h"
#include "session/Session.h"
#include "session/Settings.h"
#include "session/SettingsCodec.h"
#include "log/MessageTable.h"
#include "printer/ControllerLoader.h"
#include "printer/PrinterSelection.h"
#include "pages/ReportPage.h"
#include "pages/SystemPage.h"

namespace mendora {
namespace {

struct CliRun {
    int code = -1;
    QString out, err;
};

class CliTest : public ::testing::Test {
protected:
    CliRun Cli(const QStringList& args, vx41sim::test::Simulator& sim, const QString& cwd = {}) {
        QProcess p;
        if (!cwd.isEmpty()) p.setWorkingDirectory(cwd);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VX41SIM_SOCKET", sim.Socket());
        env.insert("VX41SIM_PORT", QString::number(sim.Port()));
        env.insert("CUPS_SERVER", home.Path() + "/no-cups.sock");
        p.setProcessEnvironment(env);
        p.start(vx41sim::test::BinDir() + "/mendora-cli", args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    test::TempHome home;
};

TEST_F(CliTest, PrintersStatusAndReport) {
    vx41sim::test::Simulator sim(R"({"identity": {"serial": "ZS00123", "firmware": "1.31;VX41 MAIN"},
                                     "settings": {"heater_mode": 0}, "speed": 100})");
    // The heater stays off throughout (AutoHeaterOff 0, and every heater change comes after the
    // reports), so the printer's temperatures hold still between the reports.
    QByteArray ini = SettingsTemplate();
    ASSERT_TRUE(WriteTagValue(ini, "Environment", "AutoHeaterOff", "0"));
    QDir().mkpath(home.DataHome() + "/Orvane Corporation/Mendora/env");
    QFile iniFile(home.DataHome() + "/Orvane Corporation/Mendora/env/Mendo.ini");
    ASSERT_TRUE(iniFile.open(QIODevice::WriteOnly));
    iniFile.write(ini);
    iniFile.close();
    CliRun r = Cli({"printers"}, sim);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString("Orvane VX-41\tready\tsocket://127.0.0.1:%1\tOrvane VX-41\n").arg(sim.Port()));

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
        dialogs.paths = {home.Path() + "/page.txt"};
        ASSERT_TRUE(page.SaveReport(QString()));
        session.controller().Get()->Release();
    }
    const QString txt = home.Path() + "/r.txt", qel = home.Path() + "/r.xml.qel";
    ASSERT_EQ(Cli({"report", "--output", txt}, sim).code, 0);
    ASSERT_EQ(Cli({"report", "-o", qel, "--printer", "Orvane VX-41"}, sim).code, 0);
    const QByteArray text = Read(txt);
    EXPECT_TRUE(text.startsWith("======== SYSTEM_REPORT_")) << text.left(80).constData();
    EXPECT_TRUE(text.contains("Serial No.\t\t: ZS00123"));
    EXPECT_FALSE(text.contains('\r'));
    const auto xml = test::UnscrambleReport(Read(qel));
    ASSERT_TRUE(xml);
    EXPECT_TRUE(xml->startsWith("<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?><System_report>"));

    const QByteArray pageText = test::WithoutReportDates(Read(home.Path() + "/page.txt"));
    const QByteArray cliText = test::WithoutReportDates(text);
    const QList<QByteArray> a = pageText.split('\n'), b = cliText.split('\n');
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
    EXPECT_TRUE(r.out.contains("Version: 1.31\n"));
    EXPECT_TRUE(r.out.contains("Status: READY\n"));

    // Both runs logged to the printer's daily log file.
    const QString log = home.DataHome() + "/Orvane Corporation/Mendora/log/Orvane VX-41_ZS00123_" +
                        QDate::currentDate().toString("yyyyMMdd") + ".log";
    EXPECT_TRUE(Read(log).contains("Getting System Report")) << log.toStdString();
}

TEST_F(CliTest, FirmwareIsInstalledAndOldFirmwareRefusesOtherCommands) {
    vx41sim::test::Simulator sim(R"({"identity": {"firmware": "1.30;VX41 MAIN"}, "speed": 400})");
    CliRun r = Cli({"status"}, sim);
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.trimmed().endsWith("install new firmware with: mendora-cli firmware FILE"))
        << r.err.toStdString();

    const QString image = home.Path() + "/new.rfw";
    QFile f(image);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("VX41FW:1.40;VX41 MAIN\n" + QByteArray(100000, 'x'));
    f.close();
    r = Cli({"firmware", image}, sim);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("firmware: 100%")) << r.out.toStdString();
    EXPECT_TRUE(sim.Ctl({"status"}).contains("1.40")) << sim.Ctl({"status"}).toStdString();
    r = Cli({"status"}, sim);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

// The printer's parameter block as the controller delivers it now.
QByteArray ParameterBlock(vx41sim::test::Simulator& sim) {
    auto c = sim.Connect();
    QByteArray block(kSystemParametersMaxSize, '\0');
    const int n = c->GetSystemParameters(block);
    c->Release();
    return block.left(std::max(n, 0));
}

TEST_F(CliTest, ParamsGetAndPutRoundTrip) {
    vx41sim::test::Simulator sim(R"({"identity": {"serial": "ZS00123"}, "settings": {"bidir": 5},
                                     "speed": 400})");
    const QByteArray original = ParameterBlock(sim);
    ASSERT_EQ(original.size(), kSystemParametersMaxSize);

    const QString saved = home.Path() + "/saved.bin";
    CliRun r = Cli({"params", "get", "--output", saved}, sim);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "saved " + saved + " (131072 bytes)\n");
    EXPECT_EQ(Read(saved), original);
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
    const QStringList named = QDir(here).entryList({"VX41_ZS00123_*"}, QDir::Files);
    ASSERT_EQ(named.size(), 1) << QDir(here).entryList().join(' ').toStdString();
    EXPECT_EQ(Read(here + "/" + named[0]), original);

    // The printer loses its parameters and serial.
    {
        auto c = sim.Connect();
        ASSERT_TRUE(c->ClearParametersStep1() && c->ClearParametersStep2() && c->ClearParametersStep3() &&
                    c->ClearParametersStep4());
        c->Release();
    }
    const QByteArray cleared = ParameterBlock(sim);
    ASSERT_NE(cleared, original);

    // Nothing is put without --yes, nor from a file of the wrong size; the refusal names what
    // would be overwritten.
    r = Cli({"params", "put", saved}, sim);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("Orvane VX-41") && r.err.contains("--yes") && r.err.contains(saved))
        << r.err.toStdString();
    const QString empty = home.Path() + "/empty.bin", large = home.Path() + "/large.bin";
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    QFile l(large);
    ASSERT_TRUE(l.open(QIODevice::WriteOnly));
    l.write(original + "x");
    l.close();
    struct Refused {
        QString file;
        const char* reason;
    } refused[] = {{empty, "is empty"}, {large, "larger than 131072 bytes"}, {home.Path() + "/none", "could not"}};
    for (const Refused& f : refused) {
        r = Cli({"params", "put", f.file, "--yes"}, sim);
        EXPECT_EQ(r.code, 5) << f.reason;
        EXPECT_TRUE(r.err.contains(f.reason)) << r.err.toStdString();
    }
    EXPECT_EQ(ParameterBlock(sim), cleared) << "the refusals touched nothing";
    EXPECT_TRUE(sim.Ctl({"status"}).contains("serial=\n"));

    r = Cli({"params", "put", saved, "--yes"}, sim);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("put " + saved + " into Orvane VX-41")) << r.out.toStdString();
    EXPECT_EQ(ParameterBlock(sim), original);
    EXPECT_TRUE(sim.Ctl({"status"}).contains("serial=ZS00123\n"));
}

TEST_F(CliTest, ParamsUsageErrors) {
    vx41sim::test::Simulator sim;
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
        EXPECT_NE(r.code, 0) << c.reason;
        EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
    EXPECT_EQ(Cli({"--help"}, sim).code, 0);

    QLockFile window(InstanceLockPath());
    ASSERT_TRUE(window.tryLock(0));
    const CliRun r = Cli({"status"}, sim);
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("already running"));
}

}  // namespace
}  // namespace mendora
