#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include "FakeClock.h"
#include "FakeController.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/CMendoraDlg.h"
#include "session/SettingsCodec.h"
#include "log/CLogDlg.h"
#include "log/MessageTable.h"

namespace mendora {
namespace {

class MainWindow : public ::testing::Test {
protected:
    MainWindow() { MessageTable::SetLanguage(Language::English); }

    std::unique_ptr<CMendoraDlg> Open() {
        auto w = std::make_unique<CMendoraDlg>(session);
        w->SetPrinterSelection([this](QString& model, QString& serial) {
            ++selections;
            if (!connect) return;
            session.controller().Set(fake.MakeController());
            model = "Orvane VX-41";
            serial = "ZS001234";
        });
        w->SetShellOpen([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        return w;
    }
    void WriteSettingsModel(const QByteArray& model) {
        const QString ini = home.DataHome() + "/Orvane Corporation/Mendora/env/Mendo.ini";
        QDir().mkpath(QFileInfo(ini).path());
        QByteArray text = SettingsTemplate();
        ASSERT_TRUE(WriteTagValue(text, "Model", "ModelName", model));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QStringList Captions(QTabBar* tabs) {
        QStringList out;
        for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i);
        return out;
    }

    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    test::FakeController fake;
    Session session{clock, dialogs};
    bool connect = false;
    int selections = 0;
    QStringList opened;
};

TEST_F(MainWindow, FirstStartShowsThePagesAndOpensTheSelectionByItself) {
    auto w = Open();
    w->show();
    EXPECT_EQ(Captions(w->tabs()), QStringList({"Print", "I/S", "Cutting", "Sub", "Motor", "Heater",
                                                "System", "Report"}));
    ASSERT_NE(w->page(0), nullptr);
    EXPECT_TRUE(w->page(0)->isVisible());
    for (int i = 1; i < 8; ++i) EXPECT_FALSE(w->page(i)->isVisible()) << i;
    EXPECT_TRUE(w->statusMonitor()->isVisible());
    EXPECT_TRUE(w->logPane()->edit()->toPlainText().endsWith(" :  Select a Printer to connect"));
    EXPECT_FALSE(session.log().DailyBuffer().contains("Select a Printer")) << "pane only";
    EXPECT_EQ(selections, 0) << "the selection waits until the window is on screen";
    QCoreApplication::processEvents();
    EXPECT_EQ(selections, 1);
    EXPECT_FALSE(session.ConnectionComplete());
}

TEST_F(MainWindow, TabsSwitchPagesAndTheStatusMonitorStays) {
    auto w = Open();
    w->show();
    w->tabs()->setCurrentIndex(7);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w->page(i)->isVisible(), i == 7) << i;
    EXPECT_TRUE(w->statusMonitor()->isVisible());
}

TEST_F(MainWindow, OtherModelHasNoPagesUntilAConnectionNamesTheModel) {
    WriteSettingsModel("Orvane SL-730");
    auto w = Open();
    w->show();
    EXPECT_EQ(w->tabs()->count(), 0);
    EXPECT_EQ(w->page(0), nullptr);
    connect = true;
    QCoreApplication::processEvents();
    ASSERT_TRUE(session.ConnectionComplete());
    EXPECT_EQ(w->tabs()->count(), 8);
    EXPECT_TRUE(w->page(0)->isVisible());
    w->tabs()->setCurrentIndex(3);
    w->RunConnectionFlow();  // a new connection builds the pages anew, first tab selected
    EXPECT_EQ(w->tabs()->currentIndex(), 0);
    EXPECT_TRUE(w->page(0)->isVisible());
}

TEST_F(MainWindow, DocumentsAndHelpGoToTheDesktop) {
    auto w = Open();
    w->OnDocument(int(MsgId::ServiceNoteUrl));
    w->OnDocument(int(MsgId::ProductGuideUrl));
    w->OnDocument(int(MsgId::UsersManualUrl));
    w->OnHelp();
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], Msg(MsgId::ServiceNoteUrl));
    EXPECT_EQ(opened[2], Msg(MsgId::UsersManualUrl));
    EXPECT_TRUE(opened[3].endsWith("/help/VX41e.chm"));
}

TEST_F(MainWindow, CloseBoxWritesTheLogFileOnceMore) {
    auto w = Open();
    w->show();
    const QString path = session.log().DailyLogPath();
    QFile::remove(path);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(w->result(), QDialog::Rejected);
}

TEST_F(MainWindow, LooksRightWithALargerFont) {
    QFont big = QApplication::font();
    big.setPixelSize(18);
    QApplication::setFont(big);
    auto w = Open();
    QApplication::setFont(QFont());
    EXPECT_GE(w->width(), 915 * 18 / 12);
    const QRect pane = w->logPane()->geometry();
    EXPECT_LE(pane.bottom(), w->height());
    EXPECT_LE(w->statusMonitor()->geometry().bottom(), pane.top());
    EXPECT_LE(w->tabs()->geometry().bottom(), w->page(0)->geometry().top());
}

}  // namespace
}  // namespace mendora
