// File > Open Report... in the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTabBar>
#include <QTableView>

#include "FakeClock.h"
#include "ReportFixture.h"
#include "SavedReportFile.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/CMendoraDlg.h"
#include "log/MessageTable.h"
#include "pages/report/CReportDlg.h"
#include "session/Session.h"
#include "session/SettingsCodec.h"

#include <QLabel>

namespace mendora {
namespace {

// File > Open Report... in the window: on the report page's tab, or, while no VX-41 pages
// are up, in a window of its own.
class OpenReportMenu : public ::testing::Test {
protected:
    // The tests compare menu and tab texts in English, so the language is set before Window()
    // builds them.
    OpenReportMenu() { MessageTable::SetLanguage(Language::English); }
    // Returns the path of the file written; its name picks the extension, and `events` is the
    // number of rows the event table shows once it is opened.
    QString Save(const char* name, int events) {
        return test::SaveReportFile(fixture, home.Path() + "/" + name, events);
    }
    // The selection callback is replaced before the caller shows the window, since the selection
    // otherwise opens by itself and would wait for input. The empty one leaves model and serial
    // untouched and connects nothing.
    std::unique_ptr<CMendoraDlg> Window() {
        auto w = std::make_unique<CMendoraDlg>(session);
        w->SetPrinterSelection([](QString&, QString&) {});
        return w;
    }
    // The file to open is taken from dialogs.paths, so fill that before calling. A failed ASSERT
    // here leaves only this helper, and the calling test carries on.
    static void Trigger(CMendoraDlg& w) {
        auto* action = w.findChild<QAction*>("openReport");
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8("&Open Report\u2026"));
        action->trigger();
    }

    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    Session session{clock, dialogs};
    test::ReportFixture fixture;
};

TEST_F(OpenReportMenu, OpensOnTheReportTab) {
    auto w = Window();
    w->show();
    dialogs.paths = {Save("visit.qel", 5)};
    Trigger(*w);
    // The test never selects a tab itself, so the current one being "Report" shows that opening a
    // file switches to it.
    ASSERT_EQ(w->tabs()->tabText(w->tabs()->currentIndex()), "Report");
    auto* view = qobject_cast<CReportDlg*>(w->page(w->tabs()->currentIndex()));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->title()->text().startsWith("visit.qel: saved report of VX-41 ZS00123"));
    EXPECT_EQ(w->savedReportWindow(), nullptr);
}

TEST_F(OpenReportMenu, WithoutThePagesOpensInAWindowOfItsOwn) {
    // The settings file must be in place before Window() is called, because the model named in it
    // decides whether the window gets its tabs.
    const QString ini = home.DataHome() + "/Orvane Corporation/Mendora/env/Mendo.ini";
    QDir().mkpath(QFileInfo(ini).path());
    // Starts from the full template and changes one value, so that the other settings keep their
    // usual entries.
    QByteArray text = SettingsTemplate();
    ASSERT_TRUE(WriteTagValue(text, "Model", "ModelName", "Orvane VX-20"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    // Closing flushes the buffered text; f is still in scope when the window is built, so its
    // destructor would come too late.
    f.close();
    auto w = Window();
    w->show();
    // Guards the premise: with tabs present the report would open on its page and
    // savedReportWindow() would stay null, as in the test above.
    ASSERT_EQ(w->tabs()->count(), 0);
    dialogs.paths = {Save("visit.xml", 5)};
    Trigger(*w);
    QDialog* own = w->savedReportWindow();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    auto* view = own->findChild<CReportDlg*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->eventTable()->model()->rowCount(), 5);
}

}  // namespace
}  // namespace mendora
