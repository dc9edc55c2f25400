// The report page with a saved report opened (read-only, its events in the table, a title
// naming the file and printer; Save converts it) and compared with another saved report.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableView>

#include "EventBytes.h"
#include "FakeClock.h"
#include "ReportFixture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/CMendoraDlg.h"
#include "log/MessageTable.h"
#include "pages/CReportCompareDlg.h"
#include "pages/CReportDlg.h"
#include "pages/ReportPage.h"
#include "report/SavedReport.h"
#include "session/Session.h"
#include "session/SettingsCodec.h"

namespace mendora {
namespace {

using B = ReportBlock;

// Members are built in the order they are declared: the session takes the clock and the dialogs,
// the page takes the session, and the view takes the page. Keep that order when adding a member,
// since each must exist before the one built from it and be destroyed after it.
class ReportOpenCompare : public ::testing::Test {
protected:
    // The expected titles, event names and messages below are English, so the language is fixed
    // here rather than taken from an earlier test.
    ReportOpenCompare() {
        MessageTable::SetLanguage(Language::English);
        session.Start();
    }

    // The fixture's report with events 1..n saved as `name` in the form its ending names.
    QString Save(const char* name, int events, quint32 pages = 0) {
        // Zero leaves the fixture's status block as it is. A count that is given stays in the
        // shared fixture, so a later Save without one writes the same count again.
        if (pages) fixture.Put(B::SV_STATUS, 193, 4, pages);
        QByteArray history;
        // Records go in oldest first, with odd events getting code 6 and even ones code 7. Event
        // 12 is therefore made from (12, 720, 7) and is the one expected as "Print Done" below.
        for (int n = 1; n <= events; ++n) history += test::EventRecord(n, 60 * n, n % 2 ? 6 : 7);
        // The view is made from a pointer into the bytes of history, so history must stay alive
        // and unchanged until both the text and the XML are built.
        const report::ByteView view{reinterpret_cast<const unsigned char*>(history.constData()),
                                    history.size()};
        // The event count doubles as the minute, so reports with different counts also differ in
        // their time, such as 09:04 and 09:07. A count of 60 or more would give an invalid QTime.
        const QDateTime now(QDate(2027, 1, 4), QTime(9, events));
        const report::EventMessages messages;
        const QByteArray text = fixture.report.SystemReportText(now) +
                                report::MachineEventText(view, UINT32_MAX, messages);
        // The XML is built from the same time and the same records as the text, so files saved in
        // different forms describe one report.
        const QByteArray xml =
            ReportXmlDocument(fixture.report.SystemReportXml(now),
                              report::MachineEventXml(view, UINT32_MAX, messages));
        const QString path = home.Path() + "/" + name;
        // The file is a local object, so it is closed and its buffer written out when Save
        // returns; a caller can open the path at once.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ReportFileContent(ReportFileTypeOf(path), text, xml));
        return path;
    }
    // Runs the event loop until the view has finished filling. The limit on turns makes a view
    // that never finishes fail the checks that follow instead of hanging the run.
    void LetItFill() {
        for (int turn = 0; turn < 100000 && view.Filling(); ++turn)
            QCoreApplication::processEvents();
    }
    // A file that cannot be opened reads as empty, which shows up as a mismatch against the
    // expected content.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    Session session{clock, dialogs};
    ReportPage page{session};
    CReportDlg view{page};
    test::ReportFixture fixture;
};

TEST_F(ReportOpenCompare, AContainerOpensIntoTheTextAndTheEventTable) {
    const QString path = Save("visit.xml.qel", 12);
    // The scripted dialogs answer the page's file choice from this list, so it has to be set
    // before the call that asks.
    dialogs.paths = {path};
    ASSERT_TRUE(page.OpenSavedReport()) << dialogs.Messages().join('\n').toStdString();
    LetItFill();
    EXPECT_TRUE(view.title()->text().contains("visit.xml.qel"))
        << view.title()->text().toStdString();
    EXPECT_TRUE(view.title()->text().contains("VX-41 ZS00123"));
    EXPECT_TRUE(view.edit()->isReadOnly());
    EXPECT_TRUE(view.edit()->toPlainText().startsWith("======== SYSTEM_REPORT_1.3.2.0 ========"));
    EXPECT_TRUE(view.edit()->toPlainText().contains("Event#12: Print Done"));

    QTableView* table = view.eventTable();
    ASSERT_EQ(table->model()->rowCount(), 12);
    // With events 1 to 12 in the file, row 0 holds number 12; column 0 is the number and column 2
    // the event's name.
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), "12");  // newest first
    EXPECT_EQ(table->model()->index(0, 2).data().toString(), "Print Done");

    // Rendered offscreen as the engineer sees it.
    view.resize(900, 600);
    // grab() renders the widget without it being shown on a screen. The picture is left in the
    // temporary folder to be looked at; the test depends only on it not being null.
    const QImage shot = view.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath("report-open-qel.png"));
}

TEST_F(ReportOpenCompare, SaveConvertsTheOpenedReport) {
    // This text file is the expected result. It comes from the same fixture with the same three
    // events and the same 09:03 time, so converting the .qel file must give the same bytes.
    const QString txt = Save("visit.txt", 3);
    const QString qel = Save("visit.qel", 3);
    // The first path answers the open dialog and the second the save dialog, so the order matters.
    dialogs.paths = {qel, home.Path() + "/out.txt"};
    ASSERT_TRUE(page.OpenSavedReport());
    ASSERT_TRUE(page.SaveReport(QString()));
    EXPECT_EQ(dialogs.fileChoices.back().fileName, "visit");  // the opened file's name proposed
    EXPECT_EQ(Read(home.Path() + "/out.txt"), Read(txt));
}

TEST_F(ReportOpenCompare, AFileThatIsNoReportIsRefusedAndTheShownReportStays) {
    dialogs.paths = {Save("good.txt", 2)};
    ASSERT_TRUE(page.OpenSavedReport());
    const QByteArray shown = page.ReportText();
    // A valid container is written first and its last byte then replaced, which keeps the length
    // the same. A check of the size alone would not refuse it.
    QByteArray broken = Read(Save("broken.qel", 2));
    broken.chop(1);
    QFile f(home.Path() + "/broken.qel");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(broken + '\x05');
    // Closed by hand because f is still in scope when the page opens the file; until then the
    // bytes could still sit in its buffer.
    f.close();
    dialogs.paths = {home.Path() + "/broken.qel"};
    EXPECT_FALSE(page.OpenSavedReport());
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains("broken.qel cannot be opened"))
        << dialogs.Messages()[0].toStdString();
    // The refusal must leave both the text and the name of the opened file as they were, so Save
    // still concerns good.txt.
    EXPECT_EQ(page.ReportText(), shown);
    EXPECT_EQ(page.OpenedFile(), home.Path() + "/good.txt");
}

TEST_F(ReportOpenCompare, CompareListsChangedFieldsAndNewEvents) {
    // Both reports come from the one fixture, each Save putting its own page count first: 1200
    // with 4 events, then 1203 with 7.
    const QString before = Save("before.xml", 4, 1200);
    dialogs.paths = {Save("after.qel", 7, 1203)};
    ASSERT_TRUE(page.OpenSavedReport());
    dialogs.paths = {before};
    view.OnCompare();
    auto* dlg = qobject_cast<CReportCompareDlg*>(view.comparison());
    ASSERT_NE(dlg, nullptr);
    QAbstractItemModel* fields = dlg->fieldTable()->model();
    // The page count is the single changed field, 1203 - 1200 = +3. The reports' own times, 09:04
    // and 09:07, are not listed as a change.
    ASSERT_EQ(fields->rowCount(), 1);
    EXPECT_EQ(fields->index(0, 0).data().toString(), "TotalPrinting_page");
    EXPECT_EQ(fields->index(0, 1).data().toString(), "1200");
    EXPECT_EQ(fields->index(0, 2).data().toString(), "1203");
    EXPECT_EQ(fields->index(0, 3).data().toString(), "+3");
    EXPECT_EQ(fields->headerData(3, Qt::Horizontal).toString(), "Change");
    // Events 5, 6 and 7 are in the opened report but not in the earlier one.
    EXPECT_EQ(dlg->eventTable()->model()->rowCount(), 3);
    const QImage shot = dlg->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath("report-compare.png"));
}

TEST_F(ReportOpenCompare, ReportsOfTwoPrintersAreComparedOnlyWhenAgreed) {
    // Saved before the serial is changed below, so this file keeps ZS00123 while mine.txt gets
    // ZS00999.
    const QString other = Save("other.txt", 2);
    // Eight bytes are seven characters and the terminating zero of the literal.
    fixture.Bytes(B::SYS_STATUS, 21, QByteArray("ZS00999", 8));
    dialogs.paths = {Save("mine.txt", 2)};
    ASSERT_TRUE(page.OpenSavedReport());
    dialogs.paths = {other};
    dialogs.answers = {false};
    // Declining gives no comparison. The question names the printer of the chosen file, not that
    // of the opened one.
    EXPECT_FALSE(page.CompareWithSaved());
    EXPECT_TRUE(dialogs.shown.back().text.contains("printer ZS00123"));
    dialogs.paths = {other};
    dialogs.answers = {true};
    const std::optional<ReportComparison> c = page.CompareWithSaved();
    ASSERT_TRUE(c);
    // Both files have the same two events and the same time, so the serial is the one difference
    // left.
    ASSERT_EQ(c->diff.changes.size(), 1u);
    EXPECT_EQ(c->diff.changes[0].field, "Serial");
}

TEST_F(ReportOpenCompare, NothingToCompareBeforeAReportIsShown) {
    EXPECT_FALSE(page.CompareWithSaved());
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains("Get or open a report first"));
}

// File > Open Report... in the window: on the report page's tab, or, while no VX-41 pages
// are up, in a window of its own.
class OpenReportMenu : public ReportOpenCompare {
protected:
    // The selection callback leaves the model and serial untouched, so the window comes up without
    // a printer being chosen.
    std::unique_ptr<CMendoraDlg> Window() {
        auto w = std::make_unique<CMendoraDlg>(session);
        w->SetPrinterSelection([](QString&, QString&) {});
        return w;
    }
    // A failed ASSERT leaves this function but not the test that called it; it also needs the
    // function to return void.
    static void Trigger(CMendoraDlg& w) {
        auto* action = w.findChild<QAction*>("openReport");
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8("&Open Report\u2026"));
        action->trigger();
    }
};

TEST_F(OpenReportMenu, OpensOnTheReportTab) {
    auto w = Window();
    w->show();
    dialogs.paths = {Save("visit.qel", 5)};
    Trigger(*w);
    ASSERT_EQ(w->tabs()->tabText(w->tabs()->currentIndex()), "Report");
    // This is the window's own report view, which hides the fixture member of the same name.
    auto* view = qobject_cast<CReportDlg*>(w->page(w->tabs()->currentIndex()));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->title()->text().startsWith("visit.qel: saved report of VX-41 ZS00123"));
    EXPECT_EQ(w->savedReportWindow(), nullptr);
}

TEST_F(OpenReportMenu, WithoutThePagesOpensInAWindowOfItsOwn) {
    // The settings file is put in place before the window is made. With this other model name no
    // tabs come up, which the count of 0 below confirms before the menu is tried.
    const QString ini = home.DataHome() + "/Orvane Corporation/Mendora/env/Mendo.ini";
    QDir().mkpath(QFileInfo(ini).path());
    QByteArray text = SettingsTemplate();
    ASSERT_TRUE(WriteTagValue(text, "Model", "ModelName", "Orvane VX-20"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    auto w = Window();
    w->show();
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
