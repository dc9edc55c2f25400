// The report view shows a long text's start at once and the whole of it when its worker is
// done; what it shows in the end is exactly what one setPlainText of the whole text shows,
// from its top, and a new text replaces one that is still being filled.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "pages/report/CReportDlg.h"
#include "pages/report/EventTableModel.h"
#include "pages/report/ReportPage.h"
#include "report/ShiftJis.h"
#include "session/Session.h"

namespace mendora {
namespace {

class ReportView : public ::testing::Test {
protected:
    ReportView() { session.Start(); }

    // Opens `bytes` as a saved report (the page then shows it).
    void Open(const QByteArray& bytes, const char* name) {
        const QString path = home.Path() + "/" + name;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        dialogs.paths = {path};
        ASSERT_TRUE(page.OpenReportFile());
    }
    // Runs the event loop until the view is filled (a bound on turns, not on time); a turn
    // waits for the next event, such as the worker's end.
    void LetItFill() {
        for (int turn = 0; turn < 100000 && view.Filling(); ++turn)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ASSERT_FALSE(view.Filling());
    }
    static QString AtOnce(const QByteArray& bytes) {
        QPlainTextEdit edit;
        edit.setPlainText(report::FromShiftJis(bytes));
        return edit.toPlainText();
    }

    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    Session session{clock, dialogs};
    ReportPage page{session};
    CReportDlg view{page};
};

QByteArray LongReport() {
    QByteArray text = "======== SYSTEM_REPORT ========\r\nSerial No.\t\t: ZS00123\r\n";
    for (int n = 0; text.size() < 700'000; ++n) {
        text += "2026/03/07/ 09:05:02 Event#" + QByteArray::number(n) + ": ";
        text += n % 7 ? QByteArray("Head cleaning completed")
                      : QByteArray("\x83\x43\x83\x93\x83\x4E \xB6\xB0\xC4\xDE");
        text += "\r\n";
    }
    return text + "======== END ========";
}

TEST_F(ReportView, LongTextEndsAsOneSetWouldShowIt) {
    const QByteArray text = LongReport();
    Open(text, "long.txt");
    EXPECT_TRUE(
        view.edit()->toPlainText().startsWith("======== SYSTEM_REPORT ========\nSerial No."))
        << "the start shows at once";
    EXPECT_TRUE(view.Filling()) << "a text this long is laid out away from the window";
    EXPECT_LT(view.edit()->toPlainText().size(), 100'000) << "only its start at once";
    LetItFill();
    EXPECT_EQ(view.edit()->toPlainText(), AtOnce(page.ReportText()));
    EXPECT_EQ(view.edit()->verticalScrollBar()->value(), 0) << "the view stays at the top";
    EXPECT_EQ(view.edit()->document()->defaultFont(), view.edit()->font());
}

TEST_F(ReportView, NewTextReplacesOneStillFilling) {
    Open(LongReport(), "long.txt");
    ASSERT_TRUE(view.Filling());
    Open("short report\r\nsecond line", "short.txt");
    LetItFill();
    EXPECT_EQ(view.edit()->toPlainText(), "short report\nsecond line");
}

// A second long text while the first is still laid out: the view ends with the second, never
// with the first coming in late.
TEST_F(ReportView, NewerLongTextWinsOverTheOneStillLaidOut) {
    Open(LongReport(), "long.txt");
    ASSERT_TRUE(view.Filling());
    const QByteArray newer = "newer report\r\n" + LongReport();
    Open(newer, "newer.txt");
    LetItFill();
    EXPECT_EQ(view.edit()->toPlainText(), AtOnce(newer));
}

// The events table: sorted by each column either way (equal keys keep their order), a kept
// index follows its row, and the filter sees the texts.
TEST(EventTable, SortsByEachColumnAndFilters) {
    const std::vector<report::EventEntry> entries = {
        {3, "2026/03/07/ 09:00:00", "Front cover open"},
        {1, "2026/03/07/ 11:00:00", "Head cleaning"},
        {2, "2026/03/07/ 10:00:00", "Head cleaning"},
        {4, "2026/03/07/ 08:00:00", "\x83\x43\x83\x93\x83\x4E"},
    };
    EventTableModel model;
    model.SetEntries(entries);
    auto numbers = [&](const QAbstractItemModel& m) {
        QList<int> out;
        for (int r = 0; r < m.rowCount(); ++r) out.push_back(m.index(r, 0).data().toInt());
        return out;
    };
    EXPECT_EQ(numbers(model), QList<int>({3, 1, 2, 4})) << "unsorted: as fetched";
    EXPECT_EQ(model.index(3, 2).data().toString(), QString::fromUtf8("インク"));
    struct Case {
        int column;
        Qt::SortOrder order;
        QList<int> expected;
    } cases[] = {{0, Qt::AscendingOrder, {1, 2, 3, 4}}, {0, Qt::DescendingOrder, {4, 3, 2, 1}},
                 {1, Qt::AscendingOrder, {4, 3, 2, 1}}, {1, Qt::DescendingOrder, {1, 2, 3, 4}},
                 {2, Qt::AscendingOrder, {3, 1, 2, 4}}, {2, Qt::DescendingOrder, {4, 1, 2, 3}}};
    for (const Case& c : cases) {
        const QPersistentModelIndex two = model.index(numbers(model).indexOf(2), 1);
        model.sort(c.column, c.order);
        EXPECT_EQ(numbers(model), c.expected) << c.column << " " << c.order;
        EXPECT_EQ(model.index(two.row(), 0).data().toInt(), 2) << "a kept index follows its row";
    }

    EventFilterModel filtered;
    filtered.setSourceModel(&model);
    filtered.setFilterKeyColumn(-1);
    filtered.setFilterCaseSensitivity(Qt::CaseInsensitive);
    filtered.sort(0, Qt::DescendingOrder);
    filtered.setFilterFixedString("head");
    EXPECT_EQ(numbers(filtered), QList<int>({2, 1}));
    model.SetEntries(entries);
    EXPECT_EQ(numbers(filtered), QList<int>({2, 1})) << "new rows keep the sort and the filter";
}

}  // namespace
}  // namespace mendora
