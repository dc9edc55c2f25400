/*
 * Checks that the log pane shows the lines logged before it was created and goes on with those
 * logged while it is open, read-only and scrolled to the newest.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>

#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/CLogDlg.h"
#include "log/OperationLog.h"
#include "res/ControlIds.h"
#include "session/DataFolders.h"

namespace mendora {
namespace {

TEST(CLogDlg, ShowsEarlierAndNewLinesReadOnlyScrolledToTheEnd) {
    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    OperationLog log(clock, dialogs);
    CreateDataFolders(log, "/opt/mendora/mendora");
    log.SetLogNames("Orvane VX-41", "NOSERIAL");
    log.LogText(0, "before the pane");

    CLogDlg pane(log);
    pane.resize(905, 155);
    pane.show();
    // Odd numbers go out at level 3 and reach the pane, even ones at level 1 and do not. That
    // gives 100 lines, ending with 199, plus the one logged earlier: 101. The changing number
    // keeps a line from being dropped as a repetition.
    for (int i = 0; i < 200; ++i) log.LogText(i % 2 ? 3 : 1, QString("line %1").arg(i));

    QPlainTextEdit* edit = pane.edit();
    EXPECT_EQ(edit->property("controlId").toInt(), ctl::kLogText);
    EXPECT_TRUE(edit->isReadOnly());
    const QStringList lines = edit->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 101) << "level-1 lines stay out of the pane";
    EXPECT_EQ(lines.first(), "2026/03/07/ 09:05:02 :  before the pane");
    EXPECT_TRUE(lines.last().endsWith(" :  line 199"));
    EXPECT_EQ(edit->verticalScrollBar()->value(), edit->verticalScrollBar()->maximum());
    EXPECT_GT(edit->verticalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace mendora
