// The report view fills a long text piece by piece; what it shows in the end is exactly what
// one setPlainText of the whole text shows, from its top, and a new text replaces one that is
// still being filled.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "pages/CReportDlg.h"
#include "pages/ReportPage.h"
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
    // Runs the event loop until the view is filled (a bound on turns, not on time).
    void LetItFill() {
        for (int turn = 0; turn < 100000 && view.Filling(); ++turn) QCoreApplication::processEvents();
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
        text += n % 7 ? QByteArray("Head cleaning completed") : QByteArray("\x83\x43\x83\x93\x83\x4E \xB6\xB0\xC4\xDE");
        text += "\r\n";
    }
    return text + "======== END ========";
}

TEST_F(ReportView, LongTextEndsAsOneSetWouldShowIt) {
    const QByteArray text = LongReport();
    Open(text, "long.txt");
    EXPECT_TRUE(view.edit()->toPlainText().startsWith("======== SYSTEM_REPORT ========\nSerial No."))
        << "the start shows at once";
    EXPECT_TRUE(view.Filling()) << "a text this long is filled in pieces";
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

}  // namespace
}  // namespace mendora
