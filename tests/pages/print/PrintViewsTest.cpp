// The print and heater pages' views offscreen: controls found by their ids drive the flows
// with what the engineer typed and show what came back; the heater plot draws the readings;
// and in the main window a rebuild of the pages returns the heaters to normal before the
// connection flow switches them off again under AutoHeaterOff.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "ById.h"
#include "FirstFrame.h"
#include "PageFixture.h"
#include "app/CMendoraDlg.h"
#include "pages/PageTable.h"
#include "pages/heater/CHeaterDlg.h"
#include "pages/print/CFlushPosAdjDlg.h"
#include "pages/print/CPrintDlg.h"
#include "res/ControlIds.h"

namespace mendora {

using test::ById;
namespace {

using test::Args;

// Holds one page with its view open over the fixture's session. The order of the members matters:
// the callback given to the page pushes into patterns, and the view is built from the page, so
// each must be declared after what it uses.
class PrintViews : public test::PageFixture {
protected:
    // A missing id fails here with its number, but ASSERT_NE leaves only this helper: the calling
    // test goes on to its next line. The mouse event reaches the button directly, so the handler
    // has finished when Click returns.
    void Click(int id) {
        auto* b = ById<QPushButton>(&dlg, id);
        ASSERT_NE(b, nullptr) << id;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // setText replaces the whole content and emits textChanged but not textEdited, so a view that
    // listened only for textEdited would not notice what is typed this way.
    void Type(int id, const QString& text) {
        auto* e = ById<QLineEdit>(&dlg, id);
        ASSERT_NE(e, nullptr) << id;
        e->setText(text);
    }
    // The id must be that of a line edit in the dialog, because the pointer is used unchecked;
    // ASSERT_NE cannot stand in a function that returns a value.
    QString Text(int id) { return ById<QLineEdit>(&dlg, id)->text(); }

    std::vector<int> patterns;
    // The comma expression records the pattern number and then yields true, so the page takes the
    // print as successful without any printing.
    PrintPage page{session, [this](const QString&, int pattern, int) {
                       return patterns.push_back(pattern), true;
                   }};
    CPrintDlg dlg{page, session};
};

TEST_F(PrintViews, EveryButtonRunsItsHandler) {
    const struct {
        int id;
        const char* start;
    } buttons[] = {
        {ctl::kHeadRankGetButton, "Getting Head Rank"},
        {ctl::kHeadRankSetButton, "Setting Head Rank"},
        {ctl::kBiasPrintButton, "Printing Bias test pattern"},
        {ctl::kBiDirPrintButton, "Printing Bi-Dir test pattern"},
        {ctl::kBiDirGetButton, "Getting Bi-Dir adjustment paramater"},
        {ctl::kBiDirSetButton, "Setting Bi-Dir adjustment paramater"},
        {ctl::kEncoderSetUpButton, "Setting Linear Encoder adjustment paramater"},
        {ctl::kCalibrationPrintButton, "Printing Calibration test pattern"},
        {ctl::kFeedGetButton, "Getting Feed calibration adjustment paramater"},
        {ctl::kFeedSetButton, "Setting Feed calibration adjustment paramater"},
        {ctl::kFillPrintButton, "Printing Fill test pattern"},
        {ctl::kNozzlePrintButton, "Print Nozzle Check Test Pattern"},
        {ctl::kHeadHistoryClearButton, "Start to clear head logs"},
        {ctl::kFlushingStartButton, "Start to adjust flushing position"},
    };
    Disconnect();  // each handler then stops after its start message and the guard's line
    for (const auto& b : buttons) {
        // Marking the log before each click leaves only this button's lines in Logged(), so the
        // comparison below also fails if a handler runs on past the guard and logs more.
        Mark();
        dialogs.shown.clear();
        Click(b.id);
        EXPECT_EQ(Logged(), QStringList({b.start, Msg(MsgId::PrinterSettingNotCompleted)})) << b.id;
    }
}

TEST_F(PrintViews, HeadRankTravelsBetweenTheEditsAndThePrinter) {
    // The three edits have consecutive ids, 1032 to 1034, just before the Set button's 1035, so a
    // part is reached by adding its index to the first id. Three parts of 8 letters go to the
    // printer as one string of 24, without separators.
    Type(ctl::kHeadRankPart1, "ABCDEFGH");
    Type(ctl::kHeadRankPart1 + 1, "JKLMNPQR");
    Type(ctl::kHeadRankPart1 + 2, "STUVWXYZ");
    Click(ctl::kHeadRankSetButton);
    ASSERT_EQ(fake.CountOf("SetHeadRank"), 1);
    EXPECT_EQ(fake.CallsTo("SetHeadRank")[0].data, "ABCDEFGHJKLMNPQRSTUVWXYZ");

    // The way back: the 24 bytes are cut after 8 and 16, which gives A1B2C3D4, E5F6G7H8 and
    // J9K1L2M3 and replaces what was typed above.
    fake.On("GetHeadRank").Return(1).Bytes("A1B2C3D4E5F6G7H8J9K1L2M3");
    Click(ctl::kHeadRankGetButton);
    EXPECT_EQ(Text(ctl::kHeadRankPart1), "A1B2C3D4");
    EXPECT_EQ(Text(ctl::kHeadRankPart1 + 1), "E5F6G7H8");
    EXPECT_EQ(Text(ctl::kHeadRankPart1 + 2), "J9K1L2M3");
}

TEST_F(PrintViews, BiDirListHoldsEightyOneValuesAndKeepsTheChoice) {
    auto* list = ById<QComboBox>(&dlg, ctl::kBiDirList);
    ASSERT_NE(list, nullptr);
    // From -40 to 40 there are 81 values, so an index is the value plus 40: index 0 is -40, index
    // 80 is 40, and index 40, chosen at the start, is 0.
    ASSERT_EQ(list->count(), 81);
    EXPECT_EQ(list->itemText(0), "-40");
    EXPECT_EQ(list->itemText(80), "40");
    EXPECT_EQ(list->currentIndex(), 40);

    list->setCurrentIndex(0);
    // The printer refuses the value: -40 was sent, yet the edit for the current value stays empty,
    // while the list keeps the choice for another try.
    fake.On("SetBiDirAdjust").Return(0);
    Click(ctl::kBiDirSetButton);
    EXPECT_EQ(fake.CallsTo("SetBiDirAdjust")[0].args, Args({-40}));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(Text(ctl::kCurrentBiDir), "");

    list->setCurrentIndex(80);
    // Once the printer accepts, the value sent also becomes the current one: index 80 minus 40
    // gives 40.
    fake.On("SetBiDirAdjust").Return(1);
    Click(ctl::kBiDirSetButton);
    EXPECT_EQ(fake.CallsTo("SetBiDirAdjust")[1].args, Args({40}));
    EXPECT_EQ(Text(ctl::kCurrentBiDir), "40");

    // 41 is one above the range, so although the call succeeds the edit keeps the 40 from the Set
    // before.
    fake.On("GetBiDirAdjust").Return(1).Out({41});
    Click(ctl::kBiDirGetButton);
    EXPECT_EQ(Text(ctl::kCurrentBiDir), "40") << "an out-of-range value is not shown";
}

TEST_F(PrintViews, FeedCorrectionShowsItsTextsAndTheRefusedLengthBecomesPointZeroOne) {
    // The printer's present values. The 4 returns unchanged as the second argument of
    // SetFeedCalibration, while the correction shown as -0.99 is sent in hundredths, as -99.
    fake.On("GetFeedCalibration").Return(1).Out({0, 4});
    Type(ctl::kMeasuredLength, "404");
    Click(ctl::kFeedSetButton);
    EXPECT_EQ(Text(ctl::kNewFeed), "-0.99");
    EXPECT_EQ(Text(ctl::kCurrentFeed), "-0.99");
    EXPECT_EQ(fake.CallsTo("SetFeedCalibration")[0].args, Args({-99, 4}));

    // This length is refused before anything reaches the printer: the edit is set to 0.01 and the
    // count of SetFeedCalibration calls stays at the 1 from the accepted length.
    Type(ctl::kMeasuredLength, "391.99");
    Click(ctl::kFeedSetButton);
    EXPECT_EQ(Text(ctl::kMeasuredLength), "0.01");
    EXPECT_EQ(fake.CountOf("SetFeedCalibration"), 1);
    EXPECT_TRUE(ById<QLineEdit>(&dlg, ctl::kCurrentFeed)->isReadOnly());
    EXPECT_TRUE(ById<QLineEdit>(&dlg, ctl::kNewFeed)->isReadOnly());
}

TEST_F(PrintViews, FlushingPositionRunsTheDialogItIsGiven) {
    int runs = 0;
    dlg.SetFlushDialog([&] { return ++runs, true; });
    Click(ctl::kFlushingStartButton);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Logged(), QStringList({"Start to adjust flushing position", "Completed"}));
}

TEST_F(PrintViews, StartRunsTheFlushingDialogModallyOverThePage) {
    fake.On("StartFlushPositionAdjust").Return(1).Out({1500});
    // The step lowers the caller's own value in place, so the dialog must pass its present
    // position in: 1500 becomes 1450, 1400 and then 1350 after three presses.
    fake.On("StepFlushPosition").Do([](test::FakeIo& io) { return *io.outs[0] -= 50, 1; });
    fake.On("EndFlushPositionAdjust").Return(1);
    QString shown;
    bool arrowCursor = false;
    // Once the dialog's own event loop runs: three left-arrow presses, then Set.
    QTimer::singleShot(0, [&] {
        // The timer has to be set before the click, since Click returns only when the modal dialog
        // closes. A failed assertion leaves just this lambda.
        auto* flush = qobject_cast<CFlushPosAdjDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(flush, nullptr);
        // overrideCursor() is null while no override is set, so it is tested before its shape is
        // read.
        arrowCursor = QApplication::overrideCursor() &&
                      QApplication::overrideCursor()->shape() == Qt::ArrowCursor;
        auto* position = ById<QLineEdit>(flush, ctl::kFlushPosition);
        for (int i = 0; i < 3; ++i) QTest::keyClick(position, Qt::Key_Left);
        // The text is read before the button below closes the dialog, while the edit is sure to
        // exist.
        shown = position->text();
        QTest::mouseClick(ById<QPushButton>(flush, ctl::kOk), Qt::LeftButton);
    });
    Click(ctl::kFlushingStartButton);
    EXPECT_EQ(shown, "1350");
    EXPECT_TRUE(arrowCursor) << "the engineer works in the dialog while the page's operation runs";
    EXPECT_EQ(fake.CallsTo("EndFlushPositionAdjust")[0].args, Args({1}));
    EXPECT_EQ(Logged(),
              QStringList({"Start to adjust flushing position", "Succeeded", "Completed"}));
    // Qt keeps override cursors on a stack; null here means that the dialog and the page have each
    // taken back what they set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintViews, ValuesSurviveARebuildOfTheView) {
    Type(ctl::kMeasuredLength, "398");
    fake.On("GetBiDirAdjust").Return(1).Out({-3});
    Click(ctl::kBiDirGetButton);
    // The second view is built on the same page while the first still exists. The length was typed
    // and the Bi-Dir value fetched, so both kinds must be stored in the page and not only in the
    // view's controls.
    CPrintDlg second(page, session);
    EXPECT_EQ(ById<QLineEdit>(&second, ctl::kMeasuredLength)->text(), "398");
    EXPECT_EQ(ById<QLineEdit>(&second, ctl::kCurrentBiDir)->text(), "-3");
}

TEST(PrintControlIds, KeepTheirNumbers) {
    // The number 1031 stands for two controls, the head rank Get button and the flush dialog's
    // right button. That works because ById searches below the window it is given, so an id has to
    // be unique only within one dialog.
    const std::pair<int, int> pinned[] = {
        {ctl::kPrintPage, 143},
        {ctl::kHeaterPage, 148},
        {ctl::kFlushPosAdjDlg, 176},
        {ctl::kHeadRankGetButton, 1031},
        {ctl::kHeadRankPart1, 1032},
        {ctl::kHeadRankSetButton, 1035},
        {ctl::kBiasPrintButton, 1036},
        {ctl::kEncoderSetUpButton, 1060},
        {ctl::kCalibrationPrintButton, 1062},
        {ctl::kMeasuredLength, 1063},
        {ctl::kFeedGetButton, 1064},
        {ctl::kFeedSetButton, 1065},
        {ctl::kFillPrintButton, 1066},
        {ctl::kBiDirGetButton, 1102},
        {ctl::kCurrentFeed, 1105},
        {ctl::kNozzlePrintButton, 1116},
        {ctl::kBiDirSetButton, 1122},
        {ctl::kNewFeed, 1141},
        {ctl::kBiDirPrintButton, 1194},
        {ctl::kBiDirList, 1195},
        {ctl::kCurrentBiDir, 1196},
        {ctl::kHeadHistoryClearButton, 1202},
        {ctl::kFlushingStartButton, 1227},
        {ctl::kFlushRightButton, 1031},
        {ctl::kFlushPosition, 1161},
        {ctl::kFlushSetting, 1218},
        {ctl::kFlushLeftButton, 1228},
        {ctl::kHeaterToggle, 1180},
    };
    for (const auto& [name, number] : pinned) EXPECT_EQ(name, number);
}

// --- Heater view --------------------------------------------------------------------------

class HeaterView : public test::PageFixture {
protected:
    HeaterPage page{session};
};

TEST_F(HeaterView, ToggleCaptionFollowsTheAcceptedMode) {
    CHeaterDlg dlg(page);
    QPushButton* toggle = ById<QPushButton>(&dlg, ctl::kHeaterToggle);
    ASSERT_EQ(toggle, dlg.toggle());
    EXPECT_EQ(toggle->text(), "On");
    // The caption names the present mode, not what a click would do: an accepted click turns "On"
    // into "Off". The next click is refused, so "Off" stays and "Failed" is logged.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->text(), "Off");
    fake.On("SetHeaterMode").Return(0);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->text(), "Off");
    EXPECT_EQ(Logged(), QStringList({"Setting Heater Mode", "On changed to Off",
                                     "Setting Heater Mode", "Failed"}));
}

TEST_F(HeaterView, PlotDrawsBothTemperaturesInMinutesBeforeTheNewest) {
    session.ReportTemperatures(305, 26);
    clock.Advance(90000);
    session.ReportTemperatures(412, 31);
    CHeaterDlg dlg(page);
    // Bound by reference, so the checks after the later reading see the updated plot without
    // asking for it again.
    const PlotSpec& plot = dlg.plot()->content();
    ASSERT_EQ(plot.curves.size(), 2u);
    EXPECT_EQ(plot.curves[0].name, "Print Heater");
    // The first temperature arrives in tenths, 305 for 30.5, the second in whole degrees. Time
    // counts back from the newest reading: 90000 ms earlier is -1.5 minutes.
    EXPECT_EQ(plot.curves[0].points, QList<QPointF>({{-1.5, 30.5}, {0, 41.2}}));
    EXPECT_EQ(plot.curves[1].points.at(0), QPointF(-1.5, 26));
    EXPECT_EQ(plot.y.min, 20);
    EXPECT_EQ(plot.y.max, 50);
    EXPECT_EQ(plot.x.min, -15);

    // A new reading reaches the open view.
    clock.Advance(1000);
    // 650 is 65.0 degrees, above the old upper end of 50, so the axis has to grow along with the
    // curve.
    session.ReportTemperatures(650, 33);
    EXPECT_EQ(plot.curves[0].points.size(), 3);
    EXPECT_EQ(plot.y.max, 70);
}

// --- In the main window -------------------------------------------------------------------

class HeaterInWindow : public test::PageFixture {
protected:
    // The window comes back unshown, so that the caller can still change settings. Instead of a
    // selection dialog the callback puts the fake controller into the session and fills in model
    // and serial; opening a link does nothing and reports success.
    std::unique_ptr<CMendoraDlg> Open() {
        auto w = std::make_unique<CMendoraDlg>(session);
        w->SetPrinterSelection([this](QString& model, QString& serial) {
            session.controller().Set(fake.MakeController());
            model = "Orvane VX-41";
            serial = "ZS001234";
        });
        w->SetShellOpen([](const QUrl&) { return true; });
        return w;
    }
    // The modes in the order they were sent since the last ClearCalls: 0 switches the heaters off,
    // 2 on.
    std::vector<qint64> Modes() const {
        std::vector<qint64> out;
        for (const auto& c : fake.CallsTo("SetHeaterMode")) out.push_back(c.args[0]);
        return out;
    }
    // Looks the button up anew on each call, because a new connection rebuilds the pages and a
    // pointer kept from before would belong to the old view.
    QPushButton* Toggle(CMendoraDlg& w) { return ById<QPushButton>(w.page(5), 1180); }
};

TEST_F(HeaterInWindow, RebuildLeavesTheHeatersAsAutoHeaterOffSays) {
    for (const bool autoOff : {true, false}) {
        fake.ClearCalls();
        auto w = Open();
        // Must be set before show(), which leads to the first connection and with it to the step
        // that reads this setting.
        session.settings().autoHeaterOff = autoOff;
        w->show();
        // The first connection, once the window has painted its first frame.
        ASSERT_TRUE(test::RunUntil([&] { return session.ConnectionComplete(); }));
        ASSERT_NE(Toggle(*w), nullptr);
        // The page says what the connection left: off after AutoHeaterOff's step.
        EXPECT_EQ(Toggle(*w)->text(), autoOff ? "Off" : "On");
        QTest::mouseClick(Toggle(*w), Qt::LeftButton);
        EXPECT_EQ(Toggle(*w)->text(), autoOff ? "On" : "Off");

        w->RunConnectionFlow();  // a new connection rebuilds the pages
        // Each connection rebuilds the pages: without AutoHeaterOff the old heater view
        // returns the heaters to normal; with it the flow switches them off (and nothing
        // switches them on in between). The engineer's toggle comes between the connections:
        // after AutoHeaterOff it switches them on.
        std::vector<qint64> expected =
            autoOff ? std::vector<qint64>{0, 2, 0} : std::vector<qint64>{2, 0, 2};
        EXPECT_EQ(Modes(), expected) << "auto off " << autoOff;
        EXPECT_EQ(Toggle(*w)->text(), autoOff ? "Off" : "On");
        session.controller().Clear();
        // The session outlives the window. Left at true, this flag would end the second round's
        // wait at once, before its window had connected.
        session.SetConnectionComplete(false);
    }
}

}  // namespace
}  // namespace mendora
