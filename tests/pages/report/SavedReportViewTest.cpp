// The report page with a saved report opened (read-only, its events in the table, a title
// naming the file and printer; Save converts it) and compared with another saved report,
// its view rendered offscreen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

#include "PageFixture.h"
#include "ReportFixture.h"
#include "SavedReportFile.h"
#include "pages/report/CReportCompareDlg.h"
#include "pages/report/CReportDlg.h"
#include "pages/report/ReportPage.h"
#include "report/SavedReport.h"

namespace mendora {
namespace {

using B = ReportBlock;

class ReportOpenCompare : public test::PageFixture {
protected:
    QString Save(const char* name, int events, quint32 pages = 0) {
        return test::SaveReportFile(fixture, home.Path() + "/" + name, events, pages);
    }
    void LetItFill() {
        for (int turn = 0; turn < 100000 && view.Filling(); ++turn)
            QCoreApplication::processEvents();
    }

    ReportPage page{session};
    CReportDlg view{page};
    test::ReportFixture fixture;
};

TEST_F(ReportOpenCompare, AContainerOpensIntoTheTextAndTheEventTable) {
    const QString path = Save("visit.xml.qel", 12);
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
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), "12");  // newest first
    EXPECT_EQ(table->model()->index(0, 2).data().toString(), "Print Done");

    // Rendered offscreen as the engineer sees it.
    view.resize(900, 600);
    const QImage shot = view.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath("report-open-qel.png"));
}

TEST_F(ReportOpenCompare, SaveConvertsTheOpenedReport) {
    const QString txt = Save("visit.txt", 3);
    const QString qel = Save("visit.qel", 3);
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
    QByteArray broken = Read(Save("broken.qel", 2));
    broken.chop(1);
    QFile f(home.Path() + "/broken.qel");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(broken + '\x05');
    f.close();
    dialogs.paths = {home.Path() + "/broken.qel"};
    EXPECT_FALSE(page.OpenSavedReport());
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains("broken.qel cannot be opened"))
        << dialogs.Messages()[0].toStdString();
    EXPECT_EQ(page.ReportText(), shown);
    EXPECT_EQ(page.OpenedFile(), home.Path() + "/good.txt");
}

TEST_F(ReportOpenCompare, CompareListsChangedFieldsAndNewEvents) {
    const QString before = Save("before.xml", 4, 1200);
    dialogs.paths = {Save("after.qel", 7, 1203)};
    ASSERT_TRUE(page.OpenSavedReport());
    dialogs.paths = {before};
    view.OnCompare();
    auto* dlg = qobject_cast<CReportCompareDlg*>(view.comparison());
    ASSERT_NE(dlg, nullptr);
    QAbstractItemModel* fields = dlg->fieldTable()->model();
    ASSERT_EQ(fields->rowCount(), 1);
    EXPECT_EQ(fields->index(0, 0).data().toString(), "TotalPrinting_page");
    EXPECT_EQ(fields->index(0, 1).data().toString(), "1200");
    EXPECT_EQ(fields->index(0, 2).data().toString(), "1203");
    EXPECT_EQ(fields->index(0, 3).data().toString(), "+3");
    EXPECT_EQ(fields->headerData(3, Qt::Horizontal).toString(), "Change");
    EXPECT_EQ(dlg->eventTable()->model()->rowCount(), 3);
    const QImage shot = dlg->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath("report-compare.png"));
}

TEST_F(ReportOpenCompare, ReportsOfTwoPrintersAreComparedOnlyWhenAgreed) {
    const QString other = Save("other.txt", 2);
    fixture.Bytes(B::SYS_STATUS, 21, QByteArray("ZS00999", 8));
    dialogs.paths = {Save("mine.txt", 2)};
    ASSERT_TRUE(page.OpenSavedReport());
    dialogs.paths = {other};
    dialogs.answers = {false};
    EXPECT_FALSE(page.CompareWithSaved());
    EXPECT_TRUE(dialogs.shown.back().text.contains("printer ZS00123"));
    dialogs.paths = {other};
    dialogs.answers = {true};
    const std::optional<ReportComparison> c = page.CompareWithSaved();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->diff.changes.size(), 1u);
    EXPECT_EQ(c->diff.changes[0].field, "Serial");
}

TEST_F(ReportOpenCompare, NothingToCompareBeforeAReportIsShown) {
    EXPECT_FALSE(page.CompareWithSaved());
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].contains("Get or open a report first"));
}

}  // namespace
}  // namespace mendora
