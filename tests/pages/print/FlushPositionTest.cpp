// The flushing position adjustment: its start, steps and two endings, alone and through the
// dialog (buttons, arrow keys anywhere in it, Escape and the close box), and what the print
// page logs for the dialog's results.
#include <gtest/gtest.h>

#include <QApplication>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ById.h"
#include "PageFixture.h"
#include "pages/print/CFlushPosAdjDlg.h"
#include "pages/print/PrintPage.h"
#include "res/ControlIds.h"

namespace mendora {

using test::ById;
namespace {

using test::Args;
using Result = FlushPositionAdjust::Result;

// Scripts a small printer into the fake controller: the start hands out a stored value, and a step
// rewrites the position it is given. The tests below can therefore follow the value through
// several steps, and a test that needs a refusal replaces an answer with a later On() for the same
// call.
class FlushPosition : public test::PageFixture {
protected:
    FlushPosition() {
        // The 1 is the success answer; 1500 goes to the call's out argument and becomes the
        // adjustment's first setting and position.
        fake.On("StartFlushPositionAdjust").Return(1).Out({1500});
        // The printer moves 50 (1/1000 mm) a step: left is direction 1.
        fake.On("StepFlushPosition").Do([](test::FakeIo& io) {
            *io.outs[0] += io.call.args[0] == 1 ? -50 : 50;
            return 1;
        });
    }
};

TEST_F(FlushPosition, StartShowsTheStoredSettingAsBothValues) {
    FlushPositionAdjust adjust(session);
    ASSERT_TRUE(adjust.Start());
    EXPECT_EQ(adjust.setting(), 1500);
    EXPECT_EQ(adjust.position(), 1500);
    EXPECT_EQ(Logged(), QStringList());
}

// Covers the two ways a start can fail, a refusal by the printer and a missing controller; both
// must leave the same single line in the log.
TEST_F(FlushPosition, RefusedStartLogsFailedAndEndsWithCancel) {
    fake.On("StartFlushPositionAdjust").Return(0);
    CFlushPosAdjDlg dlg(session);
    EXPECT_EQ(dlg.exec(), QDialog::Rejected) << "no dialog is shown";
    EXPECT_EQ(Logged(), QStringList({"Failed"}));
    // Nothing was begun on the printer, so nothing may be ended either.
    EXPECT_EQ(fake.CountOf("EndFlushPositionAdjust"), 0);

    // From here the controller is gone, so the failure comes without an answer from the printer.
    Disconnect();
    session.log().LogText(OperationLog::PaneOnly, "-");  // the log drops a repeated line
    // Set after the separator line, so that Logged() holds just what the next start writes.
    Mark();
    FlushPositionAdjust adjust(session);
    EXPECT_FALSE(adjust.Start());
    EXPECT_EQ(Logged(), QStringList({"Failed"}));
}

// A step sends the direction with the position before the move, and the value the printer writes
// back becomes the input of the next one: 1500 to 1450, 1450 to 1400, then right again from 1400
// to 1450. The setting keeps the value read at the start.
TEST_F(FlushPosition, StepsMoveByTheDirectionAndKeepThePosition) {
    FlushPositionAdjust adjust(session);
    ASSERT_TRUE(adjust.Start());
    adjust.Step(FlushPositionAdjust::kLeft);
    adjust.Step(FlushPositionAdjust::kLeft);
    adjust.Step(FlushPositionAdjust::kRight);
    const auto steps = fake.CallsTo("StepFlushPosition");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].args, Args({1, 1500}));
    EXPECT_EQ(steps[1].args, Args({1, 1450}));
    EXPECT_EQ(steps[2].args, Args({0, 1400}));
    EXPECT_EQ(adjust.position(), 1450);
    EXPECT_EQ(adjust.setting(), 1500);
}

TEST_F(FlushPosition, StepsNeedAPrinterWithItsSecondaryPowerOn) {
    FlushPositionAdjust adjust(session);
    ASSERT_TRUE(adjust.Start());
    // The power goes off after a successful start, which shows that the step looks at the status
    // itself and does not rely on the look made earlier.
    fake.On("GetStatus").Return(test::kPowerOff);
    adjust.Step(FlushPositionAdjust::kLeft);
    EXPECT_EQ(Logged(), QStringList({Msg(MsgId::TurnSecondaryPowerOnOrRestart)}));
    Disconnect();
    adjust.Step(FlushPositionAdjust::kRight);
    // There is no Mark() between the two steps, so the list holds both messages: one for the
    // missing power, one for the missing controller.
    EXPECT_EQ(Logged(), QStringList({Msg(MsgId::TurnSecondaryPowerOnOrRestart),
                                     Msg(MsgId::PrinterSettingNotCompleted)}));
    EXPECT_EQ(fake.CountOf("StepFlushPosition"), 0);
    EXPECT_EQ(adjust.position(), 1500);
}

// The result follows the printer's answer and not the chosen ending: a Cancel the printer accepts
// is Ok, and a Set it refuses is Cancel. Of the four combinations, the accepted Set alone writes a
// line.
TEST_F(FlushPosition, EndingsTellThePrinterToKeepOrDiscard) {
    const struct {
        bool set;
        int printerAnswer;
        Result result;
        QStringList logged;
    } cases[] = {
        {true, 1, Result::Ok, {"Succeeded"}},
        {true, 0, Result::Cancel, {}},
        {false, 1, Result::Ok, {}},
        {false, 0, Result::Cancel, {}},
    };
    for (const auto& c : cases) {
        // Without this the count of 1 and the index 0 below would still refer to the first case's
        // call.
        fake.ClearCalls();
        Mark();
        fake.On("EndFlushPositionAdjust").Return(c.printerAnswer);
        FlushPositionAdjust adjust(session);
        ASSERT_TRUE(adjust.Start());
        EXPECT_EQ(c.set ? adjust.Set() : adjust.Cancel(), c.result);
        ASSERT_EQ(fake.CountOf("EndFlushPositionAdjust"), 1);
        // The argument carries the choice: 1 keeps the new position, 0 discards it.
        EXPECT_EQ(fake.CallsTo("EndFlushPositionAdjust")[0].args, Args({c.set ? 1 : 0}));
        EXPECT_EQ(Logged(), c.logged);
    }
}

TEST_F(FlushPosition, DialogShowsEachStepOfTheArrowKeysWhereverTheFocusIs) {
    CFlushPosAdjDlg dlg(session);
    // Begin() starts the adjustment without the modal loop of exec(), so the test can send keys
    // and clicks itself.
    ASSERT_TRUE(dlg.Begin());
    dlg.show();
    auto* setting = ById<QLineEdit>(&dlg, ctl::kFlushSetting);
    auto* position = ById<QLineEdit>(&dlg, ctl::kFlushPosition);
    ASSERT_TRUE(setting && position);
    EXPECT_EQ(setting->text(), "1500");
    EXPECT_EQ(position->text(), "1500");

    // Left arrow three times on the read-only position edit: three steps, each shown; the
    // edit never sees the key (its cursor stays at the end where showing the value put it).
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(position, Qt::Key_Left);
        shown << position->text();
    }
    EXPECT_EQ(shown, QStringList({"1450", "1400", "1350"}));
    EXPECT_EQ(fake.CountOf("StepFlushPosition"), 3);
    for (const auto& call : fake.CallsTo("StepFlushPosition")) EXPECT_EQ(call.args[0], 1);
    // Four is the end of "1350"; a Left key handled by the edit would have moved the cursor back.
    EXPECT_EQ(position->cursorPosition(), 4) << "the key moves the position, not the cursor";
    EXPECT_EQ(setting->text(), "1500");

    // On a button and on the dialog itself, one press is one step.
    QTest::keyClick(ById<QPushButton>(&dlg, ctl::kFlushLeftButton), Qt::Key_Right);
    QTest::keyClick(&dlg, Qt::Key_Right);
    EXPECT_EQ(fake.CountOf("StepFlushPosition"), 5);
    // Two steps right from 1350 give 1450.
    EXPECT_EQ(position->text(), "1450");
    // Other keys do not move.
    QTest::keyClick(position, Qt::Key_Up);
    QTest::keyClick(position, Qt::Key_A);
    EXPECT_EQ(fake.CountOf("StepFlushPosition"), 5);

    // The clicks go 1450 to 1400, back to 1450, and to 1400 again.
    QTest::mouseClick(ById<QPushButton>(&dlg, ctl::kFlushLeftButton), Qt::LeftButton);
    QTest::mouseClick(ById<QPushButton>(&dlg, ctl::kFlushRightButton), Qt::LeftButton);
    QTest::mouseClick(ById<QPushButton>(&dlg, ctl::kFlushLeftButton), Qt::LeftButton);
    EXPECT_EQ(position->text(), "1400");
    const auto steps = fake.CallsTo("StepFlushPosition");
    // Five key steps came before, so indexes 5 and 6 are the first two clicks: left sends 1, right
    // sends 0.
    EXPECT_EQ(steps[5].args[0], 1);
    EXPECT_EQ(steps[6].args[0], 0);
}

// Qt buttons by default pass the focus to a neighbour on an arrow key. If that happened here,
// Enter could press a different button from the one the user left focused, for instance Cancel.
TEST_F(FlushPosition, ArrowKeysNeverMoveTheFocusSoEnterStillSets) {
    CFlushPosAdjDlg dlg(session);
    ASSERT_TRUE(dlg.Begin());
    dlg.show();
    // QApplication::focusWidget() reports a widget of the active window, so the dialog has to be
    // active before the focus is checked.
    QApplication::setActiveWindow(&dlg);
    // The OK button has to come last, because the Return key after the loop goes to the button
    // focused in the final round.
    for (const int id : {ctl::kFlushLeftButton, ctl::kFlushRightButton, ctl::kOk}) {
        auto* start = ById<QPushButton>(&dlg, id);
        start->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), start);
        // Four of the six keys are Left or Right and make a step; Up and Down must do nothing.
        // Three buttons with four steps give the 12 expected below.
        for (const Qt::Key key :
             {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right})
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), start) << id;
    }
    EXPECT_EQ(fake.CountOf("StepFlushPosition"), 12) << "four steps from each button";
    fake.ClearCalls();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << "Enter sets, never cancels";
    ASSERT_EQ(fake.CountOf("EndFlushPositionAdjust"), 1);
    EXPECT_EQ(fake.CallsTo("EndFlushPositionAdjust")[0].args, Args({1}));
}

// Set sends 1, and the button, Escape and the close box send 0. As in the adjustment itself, the
// dialog's result comes from the printer's answer, so Escape can end with Accepted.
TEST_F(FlushPosition, DialogEndsThroughSetCancelEscapeAndTheCloseBox) {
    enum class How { Set, CancelButton, Escape, CloseBox };
    const struct {
        How how;
        int printerAnswer;
        int save;
        int result;
        QStringList logged;
    } cases[] = {
        {How::Set, 1, 1, QDialog::Accepted, {"Succeeded"}},
        {How::Set, 0, 1, QDialog::Rejected, {}},
        {How::CancelButton, 1, 0, QDialog::Accepted, {}},
        {How::CancelButton, 0, 0, QDialog::Rejected, {}},
        {How::Escape, 1, 0, QDialog::Accepted, {}},
        {How::CloseBox, 0, 0, QDialog::Rejected, {}},
    };
    for (const auto& c : cases) {
        fake.ClearCalls();
        Mark();
        fake.On("EndFlushPositionAdjust").Return(c.printerAnswer);
        CFlushPosAdjDlg dlg(session);
        ASSERT_TRUE(dlg.Begin());
        dlg.show();
        switch (c.how) {
            case How::Set:
                QTest::mouseClick(ById<QPushButton>(&dlg, ctl::kOk), Qt::LeftButton);
                break;
            case How::CancelButton:
                QTest::mouseClick(ById<QPushButton>(&dlg, ctl::kCancel), Qt::LeftButton);
                break;
            case How::Escape:
                QTest::keyClick(&dlg, Qt::Key_Escape);
                break;
            case How::CloseBox:
                dlg.close();
                break;
        }
        // The dialog closes even when the printer refuses the ending.
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), c.result);
        // Exactly one end call: closing the dialog must not send a second one after the first.
        ASSERT_EQ(fake.CountOf("EndFlushPositionAdjust"), 1);
        EXPECT_EQ(fake.CallsTo("EndFlushPositionAdjust")[0].args, Args({c.save}));
        EXPECT_EQ(Logged(), c.logged);
    }
}

// The page knows the outcome only through the bool its callback returns, so a cancel the printer
// accepted is logged as "Completed".
TEST_F(FlushPosition, PrintPageLogsCompletedForAnAcceptedCancel) {
    fake.On("EndFlushPositionAdjust").Return(1);
    PrintPage page(session, [](const QString&, int, int) { return true; });
    page.AdjustFlushingPosition([&] {
        CFlushPosAdjDlg dlg(session);
        if (!dlg.Begin()) return false;
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_Escape);
        return dlg.result() == QDialog::Accepted;
    });
    EXPECT_EQ(Logged(), QStringList({"Start to adjust flushing position", "Completed"}));
    // The argument is 0 although the page logs "Completed": the new position was discarded.
    EXPECT_EQ(fake.CallsTo("EndFlushPositionAdjust")[0].args, Args({0}));

    // A refused start: the dialog's own "Failed", then the page's is the same line again.
    fake.On("StartFlushPositionAdjust").Return(0);
    Mark();
    // This callback uses exec(), which returns at once when the start is refused, so no key or
    // click is needed to end it.
    page.AdjustFlushingPosition([&] {
        CFlushPosAdjDlg dlg(session);
        return dlg.exec() == QDialog::Accepted;
    });
    // Dialog and page both report the failure, but the log drops a repeated line, so one "Failed"
    // is left.
    EXPECT_EQ(Logged(), QStringList({"Start to adjust flushing position", "Failed"}));
}

}  // namespace
}  // namespace mendora
