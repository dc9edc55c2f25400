// The ink system page in the main window against a running simulated printer, on a fake clock
// whose sleeps move the printer's time on as well (`vx41sim ctl advance`): the connection as an
// engineer makes it, a wiper check and a pump drive from the page's buttons, and a head wash whose
// modal dialog is walked with the cartridges changed through `vx41sim ctl`, ending with the page's
// "Succeeded".

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "ById.h"
#include "ConnectThroughSelection.h"
#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "SimHarness.h"
#include "TempHome.h"
#include "app/CMendoraDlg.h"
#include "base/Clock.h"
#include "log/CLogDlg.h"
#include "log/MessageTable.h"
#include "pages/ink/CISDlg.h"
#include "pages/ink/CInkFillDlg.h"
#include "printer/CPrinterSettingDlg.h"
#include "res/ControlIds.h"

namespace mendora {

using test::ById;
namespace {

TEST(InkWindow, PageButtonsAndAHeadWashInTheWindow) {
    MessageTable::SetLanguage(Language::English);
    test::TempHome home;
    // Power on without media; procedures 2000 times faster than on a printer.
    vx41sim::test::Simulator sim(R"({"status": 1, "speed": 2000})");
    qputenv("VX41SIM_PORT", QByteArray::number(sim.Port()));
    qputenv("CUPS_SERVER", (home.Path() + "/no-cups.sock").toUtf8());

    // The page's waits cost nothing: each moves the printer's own time by as much.
    test::FakeClock clock(QDateTime::currentDateTime());
    clock.onSleep = [&](int ms) { sim.Ctl({"advance", QString::number(ms)}); };
    test::ScriptedDialogs dialogs;
    Session session(clock, dialogs);
    CMendoraDlg window(session);
    window.show();
    ASSERT_TRUE(test::ConnectThroughSelection());
    ASSERT_TRUE(session.ConnectionComplete());

    auto* page = qobject_cast<CISDlg*>(window.page(1));
    ASSERT_NE(page, nullptr);
    window.tabs()->setCurrentIndex(1);
    auto pane = [&] { return window.logPane()->edit()->toPlainText(); };
    auto lastLines = [&](int n) { return pane().split('\n').mid(pane().split('\n').size() - n); };
    auto texts = [](const QStringList& lines) {
        QStringList out;
        for (const QString& l : lines) out << l.section(QStringLiteral(" :  "), 1);
        return out;
    };

    ById<QPushButton>(page, ctl::kWiperCheckButton)->click();
    EXPECT_EQ(texts(lastLines(2)), QStringList({"Checking Wiper Unit motion", "Succeeded"}))
        << pane().toStdString();

    ById<QComboBox>(page, ctl::kPumpList)->setCurrentIndex(0);
    ById<QPushButton>(page, ctl::kPumpSuctionButton)->click();
    EXPECT_EQ(texts(lastLines(2)), QStringList({"Cap pump is moving by Suction", "Succeeded"}))
        << pane().toStdString();
    EXPECT_TRUE(sim.Ctl({"status"}).contains("position=0,0\n")) << "the carriage came back";

    // The head wash: the page opens the modal dialog; the engineer changes the cartridges.
    bool walked = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CInkFillDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Washing head...");
        EXPECT_TRUE(session.OperationRunning()) << "the window shows the running operation";
        dlg->timer().stop();  // the test ticks at its own pace
        QString slots = "11111";
        const char* wanted[] = {"",      "00000", "11111", "00000", "11111", "00000",
                                "11111", "00000", "",      "01111", "00000", ""};
        for (int tick = 0; dlg->isVisible() && tick < 5000; ++tick) {
            const int step = dlg->procedure().Step();
            if (*wanted[step] && slots != wanted[step]) {
                sim.Ctl({"cartridges", wanted[step]});
                slots = wanted[step];
            }
            dlg->OnTimer();
            dlg->timer().stop();
            if (dlg->procedure().Step() == step && step <= 7) QThread::msleep(2);
        }
        walked = true;
    });
    ById<QPushButton>(page, ctl::kHeadWashButton)->click();
    ASSERT_TRUE(walked);
    // The status monitor goes on meanwhile: the printer's new events ("*...") come between
    // the operation's own lines.
    QStringList own = texts(lastLines(200));
    own.removeIf([](const QString& t) { return t.startsWith('*'); });
    EXPECT_EQ(own.mid(own.size() - 4), QStringList({"Start Headwash", "Fill Status -> no-filled",
                                                    "Ink Mode -> unknown", "Succeeded"}))
        << pane().toStdString();
    EXPECT_FALSE(session.OperationRunning());
    EXPECT_TRUE(sim.Ctl({"status"}).contains("ink_mode=0x0\n"));
}

}  // namespace
}  // namespace mendora
