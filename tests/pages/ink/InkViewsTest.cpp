// The ink system page's view and the procedure dialog: controls by id, the lists and what
// counts as a selection, buttons forwarding to the page, the dialog's ticks, its OK and
// Cancel, and the question before Escape or the close box leave the printer midway.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>

#include "ById.h"
#include "InkFixture.h"
#include "pages/PageTable.h"
#include "pages/ink/CISDlg.h"
#include "pages/ink/CInkFillDlg.h"
#include "printer/CallGate.h"
#include "res/ControlIds.h"

namespace mendora {

using test::ById;
namespace {

using test::FakeIo;

// Scripts a fake printer that looks idle and healthy, then drives the two ink windows against it
// without an event loop of their own. The path runs from a click or a direct OnTimer call, through
// the page or the procedure, to the fake's call list, the log and the scripted dialogs, which the
// tests then compare. The slots array is the shared state: tests assign it between ticks to act
// out cartridges being pulled and put in, so it has to be set before the tick that should see it.
class InkViewTest : public test::InkFixture {
protected:
    InkViewTest() {
        fake.On("GetStatus").Return(1);
        for (const char* q : {"IsWiperBusy", "IsCapPumpRunning", "IsCirculationPumpRunning"})
            fake.On(q).Return(0);
        fake.On("GetInkMode").Return(0x202);
        // The lambda looks in slots at each call, so a later assignment takes effect without
        // scripting the fake again. The argument is a zero-based slot index and must stay within 0
        // to 4.
        fake.On("CartridgeStatus::IsInserted").Do([this](FakeIo& io) {
            return slots[size_t(io.call.args[0])];
        });
        // The drain cartridge is reported in the second byte of the buffer; the returned 1 is the
        // result of the call itself and says nothing about the sensor.
        fake.On("GetSensorState").Do([](FakeIo& io) {
            io.buffer[1] = 1;
            return 1;
        });
    }
    // One entry per ink slot, 1 for inserted and 0 for empty. The drain cartridge is not among
    // them, as it comes from GetSensorState.
    std::array<int, 5> slots{1, 1, 1, 1, 1};
    // The session lives in the base fixture, so it is built before the page that is given it and
    // is destroyed after it.
    InkSystemPage page{session};
};

TEST_F(InkViewTest, PageHasItsControlsAndLists) {
    CISDlg view(page, session);
    struct Button {
        int id;
        const char* caption;
        bool enabled;
    };
    // Fill Ink and PumpUp must exist although they are disabled, because another test still fires
    // their clicked signal.
    for (const Button b :
         {Button{ctl::kWiperCheckButton, "Check", true},
          Button{ctl::kWiperMoveButton, "Move", true},
          Button{ctl::kPumpSuctionButton, "Suction", true},
          Button{ctl::kPumpReleaseButton, "Release", true},
          Button{ctl::kCirculationStartButton, "Start", true},
          Button{ctl::kGetInkTypeButton, "Get", true}, Button{ctl::kSetInkTypeButton, "Set", true},
          Button{ctl::kHeadWashButton, "Start", true},
          Button{ctl::kFillInkButton, "Fill Ink", false},
          Button{ctl::kPumpUpButton, "PumpUp", false},
          Button{ctl::kClearPumpHistoryButton, "Clear", true},
          Button{ctl::kClearDrainCountButton, "Clear", true},
          Button{ctl::kInkFilledButton, "InkFilled", true},
          Button{ctl::kInkNotFilledButton, "NoFilled", true}}) {
        QPushButton* button = ById<QPushButton>(view, b.id);
        // An assertion, not an expectation, since the next lines dereference the button.
        ASSERT_TRUE(button) << b.id;
        EXPECT_EQ(button->text(), b.caption) << b.id;
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.id;
    }
    struct List {
        int id;
        QStringList items;
    };
    // The order of the items is part of what is checked: handlers pass the row number on to the
    // printer, so swapping Wiper and Felt would move the unit to the wrong place while the texts
    // still looked right.
    for (const List& l :
         {List{ctl::kWiperPositionList, {"Origin", "Wiper", "Felt"}},
          List{ctl::kPumpList, {"Cap", "Circulation"}},
          List{ctl::kCirculationModeList, {"Circulation", "Circulation+Discharge"}},
          List{ctl::kInkTypeList,
               {"Kalvex CMYK", "Kalvex CMYKMt", "Kalvex CMYKW", "PIGMENT CMYK", "UNKNOWN"}},
          List{ctl::kPumpHistoryList, {"Cap Pump", "Circulation"}}}) {
        QComboBox* combo = ById<QComboBox>(view, l.id);
        ASSERT_TRUE(combo) << l.id;
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        EXPECT_EQ(items, l.items);
        // Qt selects the first item by itself when items are added to an empty combo box, so the
        // view has to clear the selection after filling each list.
        EXPECT_EQ(CISDlg::Selection(combo), -1) << "no list starts with a selection";
        EXPECT_FALSE(combo->isEditable()) << "a drop-down list";
    }
    ASSERT_TRUE(ById<QGroupBox>(view, ctl::kInkStatusGroup));
    EXPECT_EQ(ById<QGroupBox>(view, ctl::kInkStatusGroup)->title(), "Ink Status");
}

TEST_F(InkViewTest, PageFitsTheWindowsPageAreaInBothLanguages) {
    for (Language language : {Language::English, Language::Japanese}) {
        MessageTable::SetLanguage(language);
        CISDlg view(page, session);
        // The minimum size hint is the least room the layout can do with, so a longer caption in
        // either language shows up here before it gets clipped in the window.
        const QSize needed = view.minimumSizeHint();
        EXPECT_LE(needed.width(), 585) << int(language);
        EXPECT_LE(needed.height(), 470) << int(language);
    }
    // The language is global to the process. The checks above do not leave the test when they
    // fail, so this reset is still reached and later tests find English.
    MessageTable::SetLanguage(Language::English);
}

TEST_F(InkViewTest, ButtonsForwardWithTheSelection) {
    CISDlg view(page, session);
    // Row 1 is Wiper: its text goes into the log line and its number becomes the argument of
    // MoveWiper.
    ById<QComboBox>(view, ctl::kWiperPositionList)->setCurrentIndex(1);
    QTest::mouseClick(ById<QPushButton>(view, ctl::kWiperMoveButton), Qt::LeftButton);
    EXPECT_EQ(Logged(), QStringList({"Wiper Unit is moving to Wiper", "Succeeded"}));
    EXPECT_EQ(fake.CallsTo("MoveWiper").at(0).args, test::Args({1}));

    // Empties the log so that the next comparison sees the lines of the next click alone.
    ForgetLog();
    ById<QComboBox>(view, ctl::kPumpHistoryList)->setCurrentIndex(1);
    // The answer has to be queued before the click, because the click runs the whole handler
    // before it returns.
    dialogs.answers = {true};
    QTest::mouseClick(ById<QPushButton>(view, ctl::kClearPumpHistoryButton), Qt::LeftButton);
    EXPECT_EQ(fake.CountOf("ClearCirculationPumpHistory"), 1);

    ForgetLog();
    QTest::mouseClick(ById<QPushButton>(view, ctl::kInkFilledButton), Qt::LeftButton);
    EXPECT_EQ(Logged(), QStringList({"SetInkStatus -> Filled"}));
}

TEST_F(InkViewTest, HandlersReadTheItemNotItsText) {
    CISDlg view(page, session);
    QComboBox* wiper = ById<QComboBox>(view, ctl::kWiperPositionList);
    EXPECT_EQ(wiper->lineEdit(), nullptr) << "nothing can be typed";
    // Nothing is selected yet, so the handler must stop at the message and send no MoveWiper.
    QTest::mouseClick(ById<QPushButton>(view, ctl::kWiperMoveButton), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList({Msg(MsgId::RequiredItemNotSelected)}));
    EXPECT_EQ(fake.CountOf("MoveWiper"), 0);
    // An item shown in another language is still the same item.
    wiper->setItemText(2, QString::fromUtf8("フェルト"));
    wiper->setCurrentIndex(2);
    EXPECT_EQ(CISDlg::Selection(wiper), 2);
    QTest::mouseClick(ById<QPushButton>(view, ctl::kWiperMoveButton), Qt::LeftButton);
    // Entry 0 is the first call of the whole test, as the click without a selection sent none. The
    // renamed item still goes out as its row, 2.
    EXPECT_EQ(fake.CallsTo("MoveWiper").at(0).args, test::Args({2}));
}

TEST_F(InkViewTest, ProcedureButtonsRunTheDialogByMode) {
    CISDlg view(page, session);
    std::vector<InkProcedureMode> shown;
    // Takes the place of the modal dialog, which would otherwise block the click until someone
    // closed it. Returning true stands for a procedure that ran to its end, and the page logs that
    // as Succeeded.
    view.runProcedure = [&](InkProcedureMode m) {
        shown.push_back(m);
        return true;
    };
    QTest::mouseClick(ById<QPushButton>(view, ctl::kHeadWashButton), Qt::LeftButton);
    dialogs.answers = {false};
    // The disabled buttons are bound all the same.
    Q_EMIT ById<QPushButton>(view, ctl::kFillInkButton)->clicked();
    dialogs.answers = {true};
    // Still the head wash alone: the refused question kept the fill from reaching runProcedure.
    EXPECT_EQ(shown, std::vector<InkProcedureMode>({InkProcedureMode::HeadWash}));
    // The signal is emitted directly because a disabled button ignores mouse clicks.
    Q_EMIT ById<QPushButton>(view, ctl::kPumpUpButton)->clicked();
    EXPECT_EQ(shown, std::vector<InkProcedureMode>(
                         {InkProcedureMode::HeadWash, InkProcedureMode::PumpUp}));
    // Traced by button: the head wash gives the first two lines, the refused fill gives only
    // Failed with no starting line, and PumpUp gives Filling Ink and Succeeded.
    EXPECT_EQ(Logged(),
              QStringList({"Start Headwash", "Succeeded", "Failed", "Filling Ink", "Succeeded"}))
        << "the ink fill question answered Cancel";
}

TEST_F(InkViewTest, TheTableMakesThePageAndItsView) {
    PageSet pages(session);
    ASSERT_TRUE(pages.As<InkSystemPage>(PageId::InkSystem));
    // The view is declared after the page set and so is destroyed first, while the page it refers
    // to still exists.
    std::unique_ptr<QWidget> view(
        CreatePageView(kTabPages[1], *pages.Flow(PageId::InkSystem), session, nullptr));
    EXPECT_TRUE(qobject_cast<CISDlg*>(view.get()));
    EXPECT_EQ(view->property("controlId").toInt(), ctl::kInkSystemPage);
}

TEST_F(InkViewTest, InkFillDialogTicksToItsEndAndOkEndsIt) {
    // Mode 0 is the ink fill, here two steps: wait for the cartridges, then wait for the fill to
    // finish.
    CInkFillDlg dialog(session, 0);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Filling ink...");
    EXPECT_TRUE(dialog.timer().isActive());
    EXPECT_EQ(dialog.timer().interval(), 500);
    auto* message = ById<QPlainTextEdit>(dialog, ctl::kInkProcedureMessage);
    auto* step = ById<QLineEdit>(dialog, ctl::kInkProcedureStep);
    ASSERT_TRUE(message && step);
    EXPECT_TRUE(message->toPlainText().startsWith("It takes about 3 minutes.\nInsert Ink"));
    EXPECT_EQ(step->text(), "Step 1/2");
    // OK is the default button from the start but stays disabled until the procedure has finished,
    // so Enter cannot end it early.
    EXPECT_FALSE(ById<QPushButton>(dialog, ctl::kOk)->isEnabled());
    EXPECT_TRUE(ById<QPushButton>(dialog, ctl::kOk)->isDefault());

    slots = {1, 1, 0, 1, 1};
    // The tick is called by hand, so the test does not depend on the 500 ms timer. With the third
    // slot empty the step must not advance.
    dialog.OnTimer();
    EXPECT_EQ(dialog.slotLabels()[2]->text(), "Empty");
    EXPECT_TRUE(dialog.slotLabels()[2]->property("awaited").toBool())
        << "the slot the step waits for";
    EXPECT_EQ(dialog.slotLabels()[0]->text(), "Inserted");
    EXPECT_FALSE(dialog.slotLabels()[0]->property("awaited").toBool());
    // Labels 0 to 4 are the ink slots and label 5 follows them.
    EXPECT_EQ(dialog.slotLabels()[5]->text(), "Inserted") << "the drain cartridge";

    slots = {1, 1, 1, 1, 1};
    dialog.OnTimer();
    EXPECT_EQ(step->text(), "Step 2/2");
    // A fill state of 3 is what ends step 2: the next tick stops the timer and enables OK.
    fake.On("CartridgeStatus::GetFillState").Return(3);
    dialog.OnTimer();
    EXPECT_FALSE(dialog.timer().isActive());
    EXPECT_TRUE(ById<QPushButton>(dialog, ctl::kOk)->isEnabled());
    EXPECT_EQ(message->toPlainText(), "Check the drain cartridge, then Click \"Finished\" button.");
    QTest::mouseClick(ById<QPushButton>(dialog, ctl::kOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// In the window the dialog's tick hands its calls to the controller thread and returns: the
// dialog answers meanwhile (Cancel closes it at once) and shows the tick's look when it is
// back; the timer rests while the tick is out.
TEST_F(InkViewTest, TheTickReturnsWhileItsCallsWaitAndCancelAnswersMeanwhile) {
    CallGate::UseControllerThread(true);
    // The switch is global, so the guard turns it back even when an assertion leaves the test
    // early.
    const auto stop = qScopeGuard([] { CallGate::UseControllerThread(false); });
    // Starts with no permits, so each StopBuzzer call blocks until the test releases one. The time
    // limit in the handler keeps a broken test from hanging for good.
    QSemaphore answer;
    fake.On("StopBuzzer").Do([&](test::FakeIo&) {
        EXPECT_TRUE(answer.tryAcquire(1, 10000));  // a printer that answers only when let
        return 1;
    });
    slots = {1, 1, 0, 1, 1};
    CInkFillDlg dialog(session, 0);
    dialog.show();
    dialog.OnTimer();
    EXPECT_FALSE(dialog.timer().isActive()) << "resting while the tick is out";
    EXPECT_EQ(dialog.slotLabels()[2]->text(), "-") << "nothing looked at yet";
    dialog.OnTimer();  // skips itself
    // One permit lets exactly one StopBuzzer through, the one from the first tick.
    answer.release(1);
    QElapsedTimer waited;
    waited.start();
    // The result of the tick comes back through the event queue, so events must be processed for
    // it to arrive. The timer running again marks its arrival; the 10 second limit ends the wait
    // if it never comes.
    while (!dialog.timer().isActive() && waited.elapsed() < 10000)
        QCoreApplication::processEvents();
    EXPECT_EQ(dialog.slotLabels()[2]->text(), "Empty");
    // A count of one shows that the second OnTimer sent nothing while the first was out.
    EXPECT_EQ(fake.CountOf("StopBuzzer"), 1);

    dialog.OnTimer();  // its calls wait on the printer
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible()) << "closed at once";
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Lets the call that is still waiting finish; otherwise it would sit out its time limit and
    // fail the expectation in the handler.
    answer.release(1);
}

TEST_F(InkViewTest, DrainSpaceRefusalEndsTheDialogWithCancel) {
    // A result of 0 means there is no room for the drained ink. The first tick must then show the
    // message, stop the timer and reject the dialog.
    fake.On("CheckDrainSpace").Return(0);
    slots = {0, 0, 0, 0, 0};
    CInkFillDlg dialog(session, 1);
    dialog.show();
    dialog.OnTimer();
    EXPECT_EQ(dialogs.Messages(),
              QStringList({"Replace the drain cartridge with new one and start it again."}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.timer().isActive());
}

TEST_F(InkViewTest, HeadWashEndsWithOkAfterItsClosingSteps) {
    CInkFillDlg dialog(session, 2);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Washing head...");
    // The dialog closes itself at the end of the wash; the guard bounds the loop in case a step
    // never advances.
    for (int guard = 0; dialog.isVisible() && guard < 1000; ++guard) {
        const int s = dialog.procedure().Step();
        // Odd steps are given all slots empty and even steps all slots full, so step 1 sees the
        // cartridges out, step 2 sees them in, and so on to step 11.
        slots = s % 2 == 1 ? std::array<int, 5>{0, 0, 0, 0, 0} : std::array<int, 5>{1, 1, 1, 1, 1};
        dialog.OnTimer();
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ById<QLineEdit>(dialog, ctl::kInkProcedureStep)->text(), "Step 11/11");
    EXPECT_EQ(dialogs.Messages(), QStringList({Msg(MsgId::AdjustFlushingPositionNotice)}));
}

TEST_F(InkViewTest, EscapeAsksWhileThePrinterWorksAndCancelDoesNot) {
    CInkFillDlg dialog(session, 2);
    dialog.show();
    // Before the wash starts Escape simply ends the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialogs.shown.empty());

    // A fresh dialog is taken past the point where leaving is free: one tick with empty slots and
    // one with full slots bring it from step 1 to step 3, where the printer is working.
    CInkFillDlg washing(session, 2);
    washing.show();
    slots = {0, 0, 0, 0, 0};
    washing.OnTimer();
    slots = {1, 1, 1, 1, 1};
    washing.OnTimer();
    ASSERT_EQ(washing.procedure().Step(), 3);
    ASSERT_TRUE(washing.timer().isActive());

    // Answering No must leave both the dialog and its timer as they were.
    dialogs.answers = {false};
    QTest::keyClick(&washing, Qt::Key_Escape);
    EXPECT_TRUE(washing.isVisible()) << "answered No: the procedure goes on";
    EXPECT_TRUE(washing.timer().isActive());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "yesno");

    dialogs.answers = {true};
    // The close box takes the same route as Escape: it asks, and on Yes the dialog ends as
    // rejected.
    washing.close();
    EXPECT_FALSE(washing.isVisible());
    EXPECT_EQ(washing.result(), QDialog::Rejected);

    CInkFillDlg cancelled(session, 2);
    cancelled.show();
    slots = {0, 0, 0, 0, 0};
    cancelled.OnTimer();
    slots = {1, 1, 1, 1, 1};
    cancelled.OnTimer();
    ASSERT_TRUE(cancelled.procedure().PrinterAtWork());
    // The list of shown dialogs keeps growing through the test, so the count before the click is
    // the baseline.
    const size_t asked = dialogs.shown.size();
    // Cleared just before the click, so that any call found afterwards could only come from
    // Cancel.
    fake.ClearCalls();
    QTest::mouseClick(ById<QPushButton>(cancelled, ctl::kCancel), Qt::LeftButton);
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(dialogs.shown.size(), asked) << "Cancel ends at any step without asking";
    EXPECT_TRUE(fake.Calls().empty()) << "nothing is sent on cancel";
}

// Code and tests name the controls by constant, so a changed number would still compile and pass
// elsewhere; only a table of literal values notices it.
TEST(InkControlIds, KeepTheirNumbers) {
    const std::pair<int, int> pinned[] = {
        {ctl::kInkSystemPage, 145},          {ctl::kInkFillDlg, 175},
        {ctl::kWiperCheckButton, 1069},      {ctl::kWiperPositionList, 1070},
        {ctl::kWiperMoveButton, 1031},       {ctl::kPumpList, 1071},
        {ctl::kPumpSuctionButton, 1072},     {ctl::kPumpReleaseButton, 1073},
        {ctl::kCirculationModeList, 1074},   {ctl::kCirculationStartButton, 1075},
        {ctl::kInkTypeList, 1138},           {ctl::kGetInkTypeButton, 1135},
        {ctl::kSetInkTypeButton, 1102},      {ctl::kHeadWashButton, 1116},
        {ctl::kFillInkButton, 1137},         {ctl::kPumpUpButton, 1136},
        {ctl::kPumpHistoryList, 1120},       {ctl::kClearPumpHistoryButton, 1205},
        {ctl::kClearDrainCountButton, 1219}, {ctl::kInkFilledButton, 1222},
        {ctl::kInkNotFilledButton, 1122},    {ctl::kInkStatusGroup, 1229},
        {ctl::kInkProcedureMessage, 1112},   {ctl::kInkProcedureStep, 1218},
    };
    for (const auto& [named, number] : pinned) EXPECT_EQ(named, number) << number;
}

}  // namespace
}  // namespace mendora
