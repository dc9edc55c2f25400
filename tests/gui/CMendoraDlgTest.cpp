/*
 * Drives the main window without a printer or a desktop, over a session made of a fake clock,
 * scripted dialogs and a fake controller in a temporary home. Open() builds the window and
 * replaces the printer selection and the opening of links with recorders, so a case decides
 * through one flag whether a connection comes about. The first connection waits for the first
 * painted frame, so cases either show the window and run the event loop until the session is
 * connected, or call the connection flow directly. The interface language is shared by the whole
 * process and is set to English before each case.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "ById.h"
#include "EventBytes.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "FirstFrame.h"
#include "ReportFixture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/CMendoraDlg.h"
#include "log/CLogDlg.h"
#include "log/MessageTable.h"
#include "pages/PageTable.h"
#include "pages/report/ReportPage.h"
#include "res/ControlIds.h"
#include "session/SettingsCodec.h"

namespace mendora {
namespace {

using test::ById;

// The session is built from the clock and the dialogs, so it is declared after them and destroyed
// before them. Each case owns its window as a local, which therefore goes before the session it
// works on.
class MainWindow : public ::testing::Test {
protected:
    MainWindow() { MessageTable::SetLanguage(Language::English); }

    // Builds the window without showing it; a case that needs the first frame calls show() itself.
    // The settings and the language have to be in place before this, as the pages are built from
    // them.
    std::unique_ptr<CMendoraDlg> Open() {
        auto w = std::make_unique<CMendoraDlg>(session);
        w->SetPrinterSelection([this](QString& model, QString& serial) {
            ++selections;
            // Leaving without a controller or names acts like a selection the user cancelled,
            // though it is still counted. The flag is read at the time of the call, so a case may
            // set it after Open().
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
    // Starts from the settings template and changes just the model name, so the file is complete
    // in all other respects. A failed ASSERT returns from this helper alone, and the case goes on
    // with the default settings.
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

TEST_F(MainWindow, RunningOperationLineSpeaksTheInterfaceLanguage) {
    auto window = Open();
    auto* line = window->findChild<QLabel*>("runningOperation");
    ASSERT_NE(line, nullptr);
    // The same operation in both languages: the name and the step are given in English and
    // translated when shown, while the counts 2 and 4 appear as "(2/4)".
    for (auto [language, text] :
         {std::pair{Language::English, "Getting System Report: Attempt (2/4)"},
          std::pair{Language::Japanese, "システムレポート取得中: 試行 (2/4)"}}) {
        MessageTable::SetLanguage(language);
        // The operation lasts as long as this object, so it ends with each turn of the loop and
        // leaves the line empty for the check after it.
        const OperationScope scope(session, "Getting System Report");
        session.ReportProgress("Attempt", 2, 4);
        EXPECT_EQ(line->text(), QString::fromUtf8(text));
    }
    EXPECT_TRUE(line->text().isEmpty()) << "gone with the operation";
    MessageTable::SetLanguage(Language::English);
}

// The window built in Japanese takes its captions from the translation catalogue, and in
// English shows the texts of the code unchanged; a list's items keep the data the handlers
// read, whatever they show.
TEST_F(MainWindow, CaptionsComeFromTheCatalogueOfTheInterfaceLanguage) {
    const struct {
        Language language;
        const char* tabs;
        const char* low;
        const char* group;
    } rows[] = {
        {Language::English, "Print|I/S|Cutting|Sub|Motor|Heater|System|Report", "Low",
         "Tool Pressure Adjust"},
        {Language::Japanese, "印刷|インク|カッティング|サブ|モーター|ヒーター|システム|レポート",
         "低", "ツール圧調整"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.language));
        // Set before the window is built, since that is when the captions are taken.
        MessageTable::SetLanguage(r.language);
        auto w = Open();
        QStringList tabs;
        for (int i = 0; i < w->tabs()->count(); ++i) tabs << w->tabs()->tabText(i);
        EXPECT_EQ(tabs.join('|'), QString::fromUtf8(r.tabs));
        // Page 2 is the Cutting tab, counted from 0.
        auto* choice = ById<QComboBox>(w->page(2), ctl::kToolPressureChoice);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->itemText(0), QString::fromUtf8(r.low));
        // The data stays "Low" while the Japanese list shows another text, so a handler must read
        // the item's data and never its caption.
        EXPECT_EQ(choice->itemData(0).toString(), "Low");
        QStringList groups;
        for (auto* g : w->page(2)->findChildren<QGroupBox*>()) groups << g->title();
        EXPECT_TRUE(groups.contains(QString::fromUtf8(r.group))) << groups.join('|').toStdString();
    }
    MessageTable::SetLanguage(Language::English);
}

TEST_F(MainWindow, TheLineShowsTheLastOutcomeUntilTheNextOperationStarts) {
    auto window = Open();
    auto* line = window->findChild<QLabel*>("runningOperation");
    ASSERT_NE(line, nullptr);
    // The second argument marks a failure, which the line keeps as its "failed" property next to
    // the text.
    session.ReportOutcome("Tool pressure test failed: lowering the tool: no answer", true);
    EXPECT_EQ(line->text(), "Tool pressure test failed: lowering the tool: no answer");
    EXPECT_TRUE(line->property("failed").toBool());
    {
        const OperationScope scope(session, "Getting System Report");
        EXPECT_EQ(line->text(), "Getting System Report") << "the next one replaces it";
        EXPECT_FALSE(line->property("failed").toBool());
    }
    // Reported after the scope has ended. An operation that ends without an outcome leaves the
    // line empty; this one stays until another starts.
    session.ReportOutcome("Getting System Report succeeded", false);
    EXPECT_EQ(line->text(), "Getting System Report succeeded");
    EXPECT_FALSE(line->property("failed").toBool());
}

// Holding the controls that would start another operation (disabled while it runs) moves
// the focus away from the button that started it; it comes back when the operation ends.
TEST_F(MainWindow, FocusReturnsToTheButtonThatStartedTheOperation) {
    connect = true;
    fake.SetDefault(1);
    fake.On("GetStatus").Return(0x2);
    auto w = Open();
    w->show();
    // Focus is given to widgets of the active window, so without this the focus checks below could
    // not hold.
    QApplication::setActiveWindow(w.get());
    // The connection flow starts once the first frame is painted.
    ASSERT_TRUE(test::RunUntil([&] { return session.ConnectionComplete(); }));
    w->tabs()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    auto* get = ById<QPushButton>(w->page(2), ctl::kCropCutGetButton);
    ASSERT_NE(get, nullptr);
    // Guarded pointers, so that a button deleted during the operation is skipped when the others
    // are enabled again.
    std::vector<QPointer<QWidget>> held;
    // Stands in for a page that holds its buttons. A report with an operation name starts the
    // hold, one without a name ends it. Buttons that were already disabled are not collected, so
    // the end of the operation does not enable them by mistake.
    const int key = session.AddProgressListener([&](const OperationProgress& p) {
        if (!p.operation.isEmpty() && held.empty()) {
            for (auto* b : w->findChildren<QPushButton*>())
                if (b->isEnabled()) held.emplace_back(b), b->setEnabled(false);
        } else if (p.operation.isEmpty()) {
            for (auto& b : held)
                if (b) b->setEnabled(true);
            held.clear();
        }
    });
    get->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), get);
    // The operation runs within click(), so the buttons have been disabled and enabled again by
    // the time it returns, yet the focus is still elsewhere.
    get->click();
    EXPECT_NE(QApplication::focusWidget(), get) << "the hold moved the focus meanwhile";
    // Returning the focus is left to the event loop, which gets its turn here.
    QCoreApplication::processEvents();
    // The listener refers to locals of this case, so it is taken out before they go.
    session.RemoveProgressListener(key);
    EXPECT_EQ(QApplication::focusWidget(), get);
    EXPECT_FALSE(w->findChild<QLabel*>("runningOperation")->text().isEmpty());
}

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
    EXPECT_FALSE(session.log().HeldLines().contains("Select a Printer")) << "pane only";
    EXPECT_EQ(selections, 0) << "the selection waits until the window is on screen";
    // Delivers the events already posted, without letting the window paint.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(selections, 0) << "and has painted its first frame";
    EXPECT_TRUE(test::RunUntil([&] { return selections == 1; }));
    EXPECT_FALSE(session.ConnectionComplete());
}

TEST_F(MainWindow, TabsSwitchPagesAndTheStatusMonitorStays) {
    auto w = Open();
    w->show();
    // The last tab, so that the loop shows all the others hidden.
    w->tabs()->setCurrentIndex(7);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w->page(i)->isVisible(), i == 7) << i;
    EXPECT_TRUE(w->statusMonitor()->isVisible());
}

TEST_F(MainWindow, OtherModelHasNoPagesUntilAConnectionNamesTheModel) {
    // Written before Open(), which decides from this model name whether there are pages to build.
    WriteSettingsModel("Orvane SL-730");
    auto w = Open();
    w->show();
    EXPECT_EQ(w->tabs()->count(), 0);
    EXPECT_EQ(w->page(0), nullptr);
    // The window is shown but the event loop has not run yet, so the selection that RunUntil
    // brings about already finds the flag set.
    connect = true;
    ASSERT_TRUE(test::RunUntil([&] { return session.ConnectionComplete(); }));
    EXPECT_EQ(w->tabs()->count(), 8);
    EXPECT_TRUE(w->page(0)->isVisible());
    // Moves off the first tab, or the return to it after the new connection could not be seen.
    w->tabs()->setCurrentIndex(3);
    w->RunConnectionFlow();  // a new connection builds the pages anew, first tab selected
    EXPECT_EQ(w->tabs()->currentIndex(), 0);
    EXPECT_TRUE(w->page(0)->isVisible());
}

TEST_F(MainWindow, ReportFetchedBeforeAReconnectionIsShownAndSavedAfterIt) {
    test::ReportFixture fixture;
    fake.SetDefault(1);
    fixture.Serve(fake);
    fake.On("GetEventCount").Out({1});
    // A single event in the history, which appears in the report as "Event#1" and is looked for in
    // the rebuilt view.
    fake.On("GetEventHistory").Bytes(test::EventRecord(1, 100, 0x1001));
    fake.On("GetSerialNumber").Bytes("ZS00123");
    connect = true;
    auto w = Open();
    // Called directly, so this case needs neither a shown window nor a painted frame.
    w->RunConnectionFlow();
    EXPECT_EQ(w->windowTitle(), "Mendora - Orvane VX-41 ZS001234") << "the title names the printer";
    QWidget* report = w->page(7);
    ASSERT_NE(report, nullptr);
    ById<QPushButton>(report, ctl::kGetReportButton)->click();
    // Taken from the page behind the view: that object outlives a reconnection, while the widget
    // in "report" must not be used after the next one.
    const QByteArray fetched = w->pageSet()->As<ReportPage>(PageId::Report)->ReportText();
    ASSERT_FALSE(fetched.isEmpty());

    // The printer is dropped and the report is not asked for again: the reconnection
    // rebuilds the views, the page keeps its report.
    fake.On("GetSysStatus").Return(0);
    w->RunConnectionFlow();
    ASSERT_NE(w->page(7), nullptr);
    auto* edit = w->page(7)->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->toPlainText().contains("Event#1")) << "the new view shows the kept report";

    const QString path = home.DataHome() + "/saved.txt";
    // The answer the scripted dialog gives when the save button asks for a file name.
    dialogs.paths.push_back(path);
    ById<QPushButton>(w->page(7), ctl::kSaveReportButton)->click();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray expected = fetched;
    // The report is held with carriage returns and saved without them, so they are removed before
    // comparing.
    expected.replace('\r', QByteArray());
    EXPECT_EQ(f.readAll(), expected);
}

TEST_F(MainWindow, EveryTabShowsTheViewItsRowMakesOverItsFlow) {
    auto w = Open();
    for (size_t i = 0; i < kTabPages.size(); ++i) {
        const PageEntry& row = kTabPages[i];
        // Tabs are found by position and flows by id, so the order of the rows has to match the
        // ids: the row at index 2 must have id 2.
        EXPECT_EQ(size_t(row.id), i) << row.caption;
        EXPECT_NE(w->pageSet()->Flow(row.id), nullptr) << row.caption;
        QWidget* view = w->page(int(i));
        ASSERT_NE(view, nullptr) << row.caption;
        // The view carries the number of its row's template, which shows that the row's own maker
        // built it.
        EXPECT_EQ(view->property("controlId").toInt(), row.templateId) << row.caption;
        EXPECT_FALSE(view->findChildren<QPushButton*>().isEmpty()) << row.caption;
    }
}

TEST_F(MainWindow, MenuItemsWithNothingToOpenAreDisabledAndSayWhy) {
    auto w = Open();
    int checked = 0;
    for (QAction* a : w->menu()->findChildren<QAction*>()) {
        const int command = a->data().toInt();
        // The numbers of the four commands that open a document or the help; all other menu items
        // are passed over.
        if (command != 32774 && command != 32775 && command != 32776 && command != 32780) continue;
        ++checked;
        // The built-in addresses are placeholders and no help file is installed in a test run.
        EXPECT_FALSE(a->isEnabled()) << command;
        // Without a tooltip of its own, an action gives its text with the mnemonic sign taken out,
        // so a difference means that a reason was set.
        EXPECT_NE(a->toolTip(), QString(a->text()).remove('&'))
            << command << ": a tooltip of its own";
    }
    // The loop checks just what it finds, so the count guards against an item that has vanished
    // from the menu.
    EXPECT_EQ(checked, 4);
}

TEST_F(MainWindow, DocumentsAndHelpGoToTheDesktop) {
    auto w = Open();
    // These are called directly, as the menu items for them are disabled in a test run. The
    // addresses end up in "opened" and no browser is started.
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
    // Removed so that the file found after closing can only have been written by the close.
    QFile::remove(path);
    // Escape rejects a dialog, the same way out as its close box.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(w->result(), QDialog::Rejected);
}

TEST_F(MainWindow, LooksRightWithALargerFont) {
    const QFont saved = QApplication::font();
    // The next case in the same process lays out with the font it started with.
    const auto restore = qScopeGuard([&] { QApplication::setFont(saved); });
    QFont big = saved;
    // The layout is measured for a font of 12 pixels and a width of 915. At 18 pixels that gives
    // 915 * 18 / 12 = 1372 in whole numbers, the width expected below.
    big.setPixelSize(18);
    QApplication::setFont(big);
    auto w = Open();
    w->show();
    // As wide as the larger font asks, unless the screen is narrower (then the window scrolls).
    EXPECT_GE(w->width(), std::min(915 * 18 / 12, w->screen()->availableGeometry().width()));
    // The widgets lie in different parents, so their places are comparable only after mapping them
    // to the window.
    auto inWindow = [&](QWidget* c) { return QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()); };
    const QRect pane = inWindow(w->logPane());
    EXPECT_LE(pane.bottom(), w->height());
    // What shows of the status monitor (the upper part scrolls when the screen is small) lies
    // above the log pane.
    const QRect shown = w->statusMonitor()->visibleRegion().boundingRect();
    EXPECT_FALSE(shown.isEmpty());
    // The visible region is in the monitor's own coordinates, so its lower edge is mapped to the
    // window before it is compared with the log pane.
    EXPECT_LE(w->statusMonitor()->mapTo(w.get(), shown.bottomLeft()).y(), pane.top());
    EXPECT_LE(inWindow(w->tabs()).bottom(), inWindow(w->page(0)).top());
}

TEST_F(MainWindow, GrowsWithItsWindowAndScrollsWhenSmaller) {
    auto w = Open();
    w->show();
    // Taken before the resize, as the size to compare with.
    const QSize page = w->page(0)->size();
    w->resize(w->width() + 200, w->height() + 100);
    QCoreApplication::processEvents();
    EXPECT_GT(w->page(0)->width(), page.width()) << "the pages take the room";
    // Smaller than the pages ask for, so the layout has to scroll instead of holding the window
    // open.
    w->resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_LE(w->width(), 500) << "the window may be made smaller than its pages";
    EXPECT_GE(w->page(0)->width(), w->page(0)->minimumSizeHint().width())
        << "the page keeps its size and scrolls in its own area";
    // A scroll area puts its widget into a viewport, so the area itself is the parent's parent. A
    // page placed in any other way gives null here.
    auto* area = qobject_cast<QScrollArea*>(w->page(0)->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(w->statusMonitor()->isVisible()) << "the status column stays";
}

}  // namespace
}  // namespace mendora
