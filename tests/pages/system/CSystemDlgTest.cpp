// The system page and the serial number dialog as the engineer uses them, offscreen: the
// controls by their ids, the DIP switch texts, the serial dialog opened from its button and
// from a Clear of a printer without a serial; then the window against the simulated printer:
// the automatic backup's two files, and save, clear, put back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "ById.h"
#include "ConnectThroughSelection.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "ScriptedDialogs.h"
#include "SimHarness.h"
#include "TempHome.h"
#include "app/CMendoraDlg.h"
#include "log/MessageTable.h"
#include "pages/PageTable.h"
#include "pages/system/CFirmUpgradeDlg.h"
#include "pages/system/CSerialDlg.h"
#include "pages/system/CSystemDlg.h"
#include "printer/CPrinterSettingDlg.h"
#include "res/ControlIds.h"
#include "session/Session.h"

namespace mendora {

using test::ById;
namespace {

class SystemView : public ::testing::Test {
protected:
    SystemView() {
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        fake.SetDefault(1);
        fake.On("GetSerialNumber").Bytes("ZS00123");
        session.controller().Set(fake.MakeController());
    }
    QStringList Logged() const { return test::LoggedTexts(session.log()).mid(mark); }
    void Mark() { mark = test::LoggedTexts(session.log()).size(); }
    // Runs `inDialog` on the serial dialog once it is up, after `open` has opened it.
    void WithSerialDialog(const std::function<void()>& open,
                          const std::function<void(CSerialDlg&)>& inDialog) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CSerialDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr) << "the serial dialog is up";
            seen = true;
            inDialog(*dlg);
            if (dlg->isVisible()) dlg->reject();  // a failed step leaves it open
        });
        open();
        EXPECT_TRUE(seen);
    }

    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    test::FakeController fake;
    Session session{clock, dialogs};
    SystemPage page{session};
    qsizetype mark = 0;
};

TEST_F(SystemView, ControlsCarryTheirIdsAndTheSwitchesStartEmpty) {
    CSystemDlg view(page, session);
    EXPECT_EQ(view.property("controlId").toInt(), ctl::kSystemPage);
    for (int id : {ctl::kGetParametersButton, ctl::kPutParametersButton,
                   ctl::kClearParametersButton, ctl::kFormatParametersButton,
                   ctl::kFirmwareStartButton, ctl::kReadDipSwitchButton, ctl::kSerialNumberButton})
        EXPECT_NE(ById<QPushButton>(&view, id), nullptr) << id;
    QLabel* sw1 = ById<QLabel>(&view, ctl::kDipSwitch1Text);
    QLabel* sw2 = ById<QLabel>(&view, ctl::kDipSwitch2Text);
    ASSERT_TRUE(sw1 && sw2);
    EXPECT_TRUE(sw1->text().isEmpty() && sw2->text().isEmpty());

    fake.On("GetDipSwitches").Return(2);
    ById<QPushButton>(&view, ctl::kReadDipSwitchButton)->click();
    EXPECT_EQ(sw1->text(), "ON");
    EXPECT_EQ(sw2->text(), "OFF");
    EXPECT_EQ(test::LoggedTexts(session.log()).last(), "Succeeded DipSW1: ON DipSW2: OFF");

    // A rebuild of the pages: the new view starts empty again.
    page.Destroyed();
    CSystemDlg rebuilt(page, session);
    EXPECT_TRUE(ById<QLabel>(&rebuilt, ctl::kDipSwitch1Text)->text().isEmpty());
}

TEST_F(SystemView, GetButtonSavesThroughTheSaveChoice) {
    CSystemDlg view(page, session);
    fake.On("GetSystemParameters").Bytes("block bytes");
    const QString path = home.Path() + "/p.bin";
    dialogs.paths = {path};
    ById<QPushButton>(&view, ctl::kGetParametersButton)->click();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "block bytes");
}

TEST_F(SystemView, SerialDialogShowsTheSerialAndClosesOnASuccessfulSet) {
    CSystemDlg view(page, session);
    fake.On("GetSerialNumber").Bytes(" ZS00123");
    Mark();
    int result = -1;
    WithSerialDialog([&] { ById<QPushButton>(&view, ctl::kSerialNumberButton)->click(); },
                     [&](CSerialDlg& dlg) {
                         EXPECT_EQ(dlg.windowTitle(), "Set Serial Number");
                         EXPECT_EQ(dlg.edit()->text(), "ZS00123")
                             << "Get ran as it opened, trimmed";
                         EXPECT_FALSE(ById<QPushButton>(&dlg, ctl::kOk)->isEnabled());
                         EXPECT_FALSE(ById<QPushButton>(&dlg, ctl::kCancel)->isEnabled());
                         // A text the rule refuses keeps the dialog open.
                         dlg.edit()->setText("XMS12A4");
                         ById<QPushButton>(&dlg, ctl::kSetSerialButton)->click();
                         EXPECT_TRUE(dlg.isVisible());
                         dlg.edit()->setText("XMS1234");
                         ById<QPushButton>(&dlg, ctl::kSetSerialButton)->click();
                         EXPECT_FALSE(dlg.isVisible());
                         result = dlg.result();
                     });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Logged(),
              QStringList({"Getting Serial number", "Succeeded ZS00123", "Setting Serial number",
                           "Failed", "Setting Serial number", "Succeeded XMS1234"}));
    ASSERT_EQ(fake.CountOf("SetSerialNumber"), 1);
    EXPECT_EQ(fake.CallsTo("SetSerialNumber")[0].data, "XMS1234");

    // Escape closes it without a Set.
    WithSerialDialog([&] { ById<QPushButton>(&view, ctl::kSerialNumberButton)->click(); },
                     [&](CSerialDlg& dlg) {
                         QTest::keyClick(&dlg, Qt::Key_Escape);
                         EXPECT_FALSE(dlg.isVisible());
                         result = dlg.result();
                     });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(fake.CountOf("SetSerialNumber"), 1);
}

TEST_F(SystemView, ClearOfAPrinterWithoutSerialAsksForOneBeforeTheReset) {
    CSystemDlg view(page, session);
    fake.On("GetSerialNumber").Bytes("  ");
    dialogs.answers = {true};
    QStringList callsWhenOpen;
    WithSerialDialog([&] { ById<QPushButton>(&view, ctl::kClearParametersButton)->click(); },
                     [&](CSerialDlg& dlg) {
                         callsWhenOpen = fake.CallNames();
                         dlg.edit()->setText("ZS00999");
                         ById<QPushButton>(&dlg, ctl::kSetSerialButton)->click();
                     });
    EXPECT_FALSE(callsWhenOpen.contains("ResetPrinter"));
    EXPECT_TRUE(callsWhenOpen.contains("ClearParametersStep4"));
    EXPECT_EQ(fake.CallNames().last(), "ResetPrinter");
    EXPECT_EQ(fake.CallsTo("SetSerialNumber")[0].data, "ZS00999");
    EXPECT_EQ(test::LoggedTexts(session.log()).last(), "Succeeded");
}

TEST_F(SystemView, SerialButtonWithoutAPrinterOpensNothing) {
    CSystemDlg view(page, session);
    session.controller().Clear();
    ById<QPushButton>(&view, ctl::kSerialNumberButton)->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(dialogs.Messages().size(), 1);
}

TEST(SystemWindow, FirmwareStartRunsTheProgressDialogOnTheConnectedPrinter) {
    MessageTable::SetLanguage(Language::English);
    test::TempHome home;
    qputenv("CUPS_SERVER", (home.Path() + "/no-cups.sock").toUtf8());
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    Session session(clock, dialogs);
    CMendoraDlg window(session);
    window.SetPrinterSelection([](QString&, QString&) {});  // the flow at start connects nothing
    QCoreApplication::processEvents();
    test::FakeController fake;
    fake.SetDefault(1);
    session.controller().Set(fake.MakeController());
    auto* page = window.pageSet()->As<SystemPage>(PageId::System);
    ASSERT_NE(page, nullptr);

    dialogs.paths = {home.Path() + "/new.rfw"};
    bool shown = false;
    // The dialog starts the installation as it is shown, so it is looked for until it is up.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<CFirmUpgradeDlg*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible()) return;
        shown = true;
        look.stop();
        dlg->reject();  // the close box
    });
    look.start(10);
    const qsizetype before = test::LoggedTexts(session.log()).size();
    EXPECT_FALSE(page->StartFirmwareInstallation());
    EXPECT_TRUE(shown);
    const QStringList lines = test::LoggedTexts(session.log()).mid(before);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "Start to Install Firmware");
    EXPECT_EQ(lines.last(), "Failed");
    EXPECT_GE(fake.CountOf("EnterUpdateMode"), 1) << "the dialog started the installation";
    session.controller().Clear();
}

// The parameter block the simulated printer delivers now.
QByteArray ParameterBlock(vx41sim::test::Simulator& sim) {
    auto c = sim.Connect();
    QByteArray block(kSystemParametersMaxSize, '\0');
    const int n = c->GetSystemParameters(block);
    c->Release();
    return block.left(std::max(n, 0));
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(SystemWindowEndToEnd, BackupThenSaveClearAndPutBack) {
    MessageTable::SetLanguage(Language::English);
    test::TempHome home;
    vx41sim::test::Simulator sim(R"({"identity": {"serial": "ZS00123"},
                                     "settings": {"heater_mode": 0, "bidir": 4}, "speed": 100})");
    qputenv("VX41SIM_PORT", QByteArray::number(sim.Port()));
    qputenv("CUPS_SERVER", (home.Path() + "/no-cups.sock").toUtf8());
    const QByteArray original = ParameterBlock(sim);

    // The printer's own time moves on; the program's sleeps cost nothing.
    test::FakeClock clock(QDateTime::currentDateTime());
    test::ScriptedDialogs dialogs;
    Session session(clock, dialogs);
    CMendoraDlg window(session);
    session.settings().autoBackup = true;
    window.show();
    ASSERT_TRUE(test::ConnectThroughSelection());
    ASSERT_TRUE(session.ConnectionComplete());

    // The automatic backup: the report's text, then the parameter block.
    const QString backup = session.log().GetDataFolder() + "backup/";
    const QString stamp = clock.Now().toString("yyyyMMdd_HHmm");
    EXPECT_EQ(QDir(backup).entryList(QDir::Files, QDir::Name),
              QStringList({"VX-41_ZS00123_" + stamp + ".txt", "VX41_ZS00123_" + stamp}));
    EXPECT_TRUE(
        Read(backup + "VX-41_ZS00123_" + stamp + ".txt").contains("Serial No.\t\t: ZS00123"));
    EXPECT_EQ(Read(backup + "VX41_ZS00123_" + stamp), original);
    const QStringList lines = test::LoggedTexts(session.log());
    const qsizetype report = lines.indexOf("Getting System Report"),
                    params = lines.indexOf("Getting System Parameters");
    EXPECT_TRUE(report >= 0 && params > report) << lines.join('\n').toStdString();

    auto* view = qobject_cast<CSystemDlg*>(window.page(6));
    ASSERT_NE(view, nullptr);
    window.tabs()->setCurrentIndex(6);

    const QString saved = home.Path() + "/saved";
    dialogs.paths = {saved};
    ById<QPushButton>(view, ctl::kGetParametersButton)->click();
    EXPECT_EQ(Read(saved), original);
    EXPECT_TRUE(test::LoggedTexts(session.log()).contains("Saved to " + saved))
        << "the Get says where, as the report page does";

    // Clear: the adjustments go, the serial read before comes back.
    dialogs.answers = {true};
    ById<QPushButton>(view, ctl::kClearParametersButton)->click();
    EXPECT_TRUE(sim.Ctl({"status"}).contains("\nserial=ZS00123\n"))
        << sim.Ctl({"status"}).toStdString();
    const QByteArray cleared = ParameterBlock(sim);
    EXPECT_NE(cleared, original) << "the bi-directional adjustment was reset";
    EXPECT_EQ(cleared.mid(16, 8), original.mid(16, 8));

    dialogs.answers = {true};
    dialogs.paths = {saved};
    ById<QPushButton>(view, ctl::kPutParametersButton)->click();
    EXPECT_EQ(ParameterBlock(sim), original);
    EXPECT_EQ(test::LoggedTexts(session.log()).last(), "Succeeded");
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('|').toStdString();

    // A serial number set: the window's title and the day's log follow it.
    EXPECT_EQ(window.windowTitle(), "Mendora - Orvane VX-41 ZS00123");
    SerialNumberDialog serial(session);
    ASSERT_TRUE(serial.Set("ZS00777"));
    EXPECT_EQ(window.windowTitle(), "Mendora - Orvane VX-41 ZS00777");
    EXPECT_TRUE(session.log().DailyLogPath().contains("ZS00777"));
}

}  // namespace
}  // namespace mendora
