// The window against a real simulated printer, offscreen, as an engineer uses it: the
// selection opens by itself, Connect and OK, the connection lines, the status monitor, the
// report page's Get and Save, and the printer's normal modes after closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "ById.h"
#include "ConnectThroughSelection.h"
#include "ReportDates.h"
#include "ScrambleReader.h"
#include "ScriptedDialogs.h"
#include "SimHarness.h"
#include "TempHome.h"
#include "app/CMendoraDlg.h"
#include "base/Clock.h"
#include "log/CLogDlg.h"
#include "log/MessageTable.h"
#include "pages/monitor/CBasicInfoDlg.h"
#include "pages/report/CReportDlg.h"
#include "printer/CPrinterSettingDlg.h"
#include "report/MachineEventLog.h"
#include "report/SystemReport.h"
#include "res/ControlIds.h"

namespace mendora {
namespace {

using test::ById;

TEST(WindowEndToEnd, ConnectWatchReportAndClose) {
    MessageTable::SetLanguage(Language::English);
    test::TempHome home;
    vx41sim::test::Simulator sim(
        R"({"identity": {"serial": "ZS00123", "firmware": "1.31;VX41 MAIN"},
                                     "settings": {"clock_offset_s": -10, "heater_mode": 0},
                                     "speed": 100})");
    qputenv("VX41SIM_PORT", QByteArray::number(sim.Port()));
    qputenv("CUPS_SERVER", (home.Path() + "/no-cups.sock").toUtf8());

    SystemClock clock;
    test::ScriptedDialogs dialogs;
    Session session(clock, dialogs);
    CMendoraDlg window(session);
    window.show();

    // The selection dialog opens by itself once the window is up: Connect, then OK.
    QString rowText;
    ASSERT_TRUE(test::ConnectThroughSelection(
        [&](CPrinterSettingDlg& dlg) {
            rowText =
                dlg.list()->topLevelItem(0)->text(0) + "|" + dlg.list()->topLevelItem(0)->text(1);
        },
        [](CPrinterSettingDlg& dlg) {
            EXPECT_EQ(ById<QLineEdit>(&dlg, ctl::kStatusBox)->text(), "Connected");
            EXPECT_EQ(ById<QLineEdit>(&dlg, ctl::kSerialBox)->text(), "ZS00123");
        }));
    EXPECT_EQ(rowText, "Orvane VX-41|ready");
    ASSERT_TRUE(session.ConnectionComplete());
    const QString pane = window.logPane()->edit()->toPlainText();
    for (const char* line : {"Connected to Orvane VX-41 Printer", "Succeeded Reset Machine Clock",
                             "Succeeded Entered Service Mode", "Succeeded Heater is off"})
        EXPECT_TRUE(pane.contains(line)) << line << "\n" << pane.toStdString();

    {
        const QByteArray state = sim.Ctl({"status"});
        EXPECT_TRUE(state.contains("\nsystem_mode=1\n")) << state.toStdString();
        EXPECT_TRUE(state.contains("\nheater_mode=0\n")) << state.toStdString();
    }

    // The status monitor: identity, status and sensors, then a new event as it happens.
    auto* monitor = qobject_cast<CBasicInfoDlg*>(window.statusMonitor());
    ASSERT_NE(monitor, nullptr);
    monitor->OnTimer();
    EXPECT_EQ(ById<QLineEdit>(monitor, ctl::kSerialBox)->text(), "ZS00123");
    EXPECT_EQ(ById<QLineEdit>(monitor, ctl::kVersionBox)->text(), "1.31");
    EXPECT_EQ(ById<QLineEdit>(monitor, ctl::kStatusBox)->text(), "READY");
    EXPECT_EQ(monitor->monitor().view().sensors[1], "ON") << "paper front";
    sim.Ctl({"cover", "front", "open"});
    monitor->OnTimer();
    const QString after = window.logPane()->edit()->toPlainText();
    EXPECT_TRUE(after.contains("Error Front Cover Open")) << after.toStdString();
    EXPECT_EQ(monitor->monitor().view().sensors[5], "ON") << "front cover open";
    sim.Ctl({"cover", "front", "close"});
    // An event the printer records is logged on the next tick.
    sim.Ctl({"event", "14", "FB"});
    monitor->OnTimer();
    const QString events = window.logPane()->edit()->toPlainText();
    const QString newest = events.section('\n', -1);
    EXPECT_TRUE(newest.contains(" :  *")) << events.toStdString();

    // The report page: Get, then Save in each of the four types.
    auto* report = qobject_cast<CReportDlg*>(window.page(7));
    ASSERT_NE(report, nullptr);
    window.tabs()->setCurrentIndex(7);
    ById<QPushButton>(report, ctl::kGetReportButton)->click();
    ASSERT_FALSE(report->page().ReportText().isEmpty());
    EXPECT_TRUE(report->edit()->toPlainText().contains("Serial No.\t\t: ZS00123"));
    QByteArray lf = report->page().ReportText();
    lf.replace("\r", "");
    struct Case {
        const char* name;
        QByteArray expected;
        bool scrambled;
    } cases[] = {{"r.txt", lf, false},
                 {"r.xml", report->page().ReportXml(), false},
                 {"r.qel", lf, true},
                 {"r.xml.qel", report->page().ReportXml(), true}};
    for (const auto& c : cases) {
        const QString path = home.Path() + "/" + c.name;
        dialogs.paths = {path};
        ById<QPushButton>(report, ctl::kSaveReportButton)->click();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray bytes = f.readAll();
        if (c.scrambled) {
            const auto plain = test::UnscrambleReport(bytes);
            ASSERT_TRUE(plain) << c.name;
            EXPECT_EQ(*plain, c.expected) << c.name;
        } else {
            EXPECT_EQ(bytes, c.expected) << c.name;
        }
    }
    // What the report-format code makes of the printer's own blocks and history, fetched
    // anew (the heater stays off, so only the time stamps of the two fetches differ).
    {
        auto c = sim.Connect();
        ASSERT_TRUE(c->Open());
        SystemReport blocks(true);
        ASSERT_TRUE(FetchReportBlocks(*c, blocks));
        quint32 newest = 0;
        ASSERT_TRUE(c->GetEventCount(newest));
        MachineEventLog history(c.get());
        ASSERT_TRUE(history.Fetch(1, newest + 1));
        EXPECT_EQ(test::WithoutReportDates(report->page().ReportText()),
                  test::WithoutReportDates(blocks.SystemReportText(clock.Now()) +
                                           history.MachineEventText()));
        c->Release();
    }

    // Closing returns the printer to its normal modes.
    window.reject();
    ShutdownPrinter(session);
    const QByteArray state = sim.Ctl({"status"});
    EXPECT_TRUE(state.contains("\nsystem_mode=0\n")) << state.toStdString();
    EXPECT_TRUE(state.contains("\nheater_mode=2\n")) << state.toStdString();
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('|').toStdString();
}

}  // namespace
}  // namespace mendora
