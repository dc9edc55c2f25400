// The print and heater pages' views offscreen: controls found by their ids drive the flows
// with what the engineer typed and show what came back; the heater plot draws the readings;
// and in the main window a rebuild of the pages returns the heaters to normal before the
// connection flow switches them off again under AutoHeaterOff.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QValueAxis>

#include "PrintFixture.h"
#include "app/CMendoraDlg.h"
#include "pages/CHeaterDlg.h"
#include "pages/CPrintDlg.h"
#include "pages/PageTable.h"

namespace mendora {
namespace {

using test::Args;

// Searches all descendants and returns the first widget of type W whose controlId property equals
// id. An unknown id, or one carried by a widget of another type, yields nullptr. A widget without
// the property reads as 0, so 0 is no usable id.
template <class W = QWidget>
W* Control(QWidget* parent, int id) {
    for (W* w : parent->findChildren<W*>())
        if (w->property("controlId").toInt() == id) return w;
    return nullptr;
}

// Holds one live view over one page, with helpers that reach the view's controls by id. Members
// are built in the order written: page's print callback needs patterns and dlg needs page.
// Destruction runs the other way and takes the view down first.
class PrintViews : public test::PageFixture {
protected:
    void Click(int id) {
        auto* b = Control<QPushButton>(&dlg, id);
        ASSERT_NE(b, nullptr) << id;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void Type(int id, const QString& text) {
        auto* e = Control<QLineEdit>(&dlg, id);
        ASSERT_NE(e, nullptr) << id;
        e->setText(text);
    }
    QString Text(int id) { return Control<QLineEdit>(&dlg, id)->text(); }

    std::vector<int> patterns;
    PrintPage page{session, [this](const QString&, int pattern, int) { return patterns.push_back(pattern), true; }};
    CPrintDlg dlg{page, session};
};

TEST_F(PrintViews, EveryButtonRunsItsHandler) {
    const struct {
        int id;
        const char* start;
    } buttons[] = {
        {1031, "Getting Head Rank"},
        {1035, "Setting Head Rank"},
        {1036, "Printing Bias test pattern"},
        {1194, "Printing Bi-Dir test pattern"},
        {1102, "Getting Bi-Dir adjustment paramater"},
        {1122, "Setting Bi-Dir adjustment paramater"},
        {1060, "Setting Linear Encoder adjustment paramater"},
        {1062, "Printing Calibration test pattern"},
        {1064, "Getting Feed calibration adjustment paramater"},
        {1065, "Setting Feed calibration adjustment paramater"},
        {1066, "Printing Fill test pattern"},
        {1116, "Print Nozzle Check Test Pattern"},
        {1202, "Start to clear head logs"},
        {1227, "Start to adjust flushing position"},
    };
    Disconnect();  // each handler then stops after its start message and the guard's line
    for (const auto& b : buttons) {
        Mark();
        dialogs.shown.clear();
        Click(b.id);
        EXPECT_EQ(Logged(), QStringList({b.start, Msg(2009)})) << b.id;
    }
}

TEST_F(PrintViews, HeadRankTravelsBetweenTheEditsAndThePrinter) {
    Type(1032, "ABCDEFGH");
    Type(1033, "JKLMNPQR");
    Type(1034, "STUVWXYZ");
    Click(1035);
    ASSERT_EQ(fake.CountOf("SetHeadRank"), 1);
    EXPECT_EQ(fake.CallsTo("SetHeadRank")[0].data, "ABCDEFGHJKLMNPQRSTUVWXYZ");

    // The 24 characters are split the way they were joined above: 0 to 7 go to 1032, 8 to 15 to
    // 1033 and 16 to 23 to 1034.
    fake.On("GetHeadRank").Return(1).Bytes("A1B2C3D4E5F6G7H8J9K1L2M3");
    Click(1031);
    EXPECT_EQ(Text(1032), "A1B2C3D4");
    EXPECT_EQ(Text(1033), "E5F6G7H8");
    EXPECT_EQ(Text(1034), "J9K1L2M3");
}

// The entry at index i stands for the value i - 40: index 0 is -40, the preselected index 40 is 0
// and index 80 is 40.
TEST_F(PrintViews, BiDirListHoldsEightyOneValuesAndKeepsTheChoice) {
    auto* list = Control<QComboBox>(&dlg, 1195);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 81);
    EXPECT_EQ(list->itemText(0), "-40");
    EXPECT_EQ(list->itemText(80), "40");
    EXPECT_EQ(list->currentIndex(), 40);

    list->setCurrentIndex(0);
    // Return 0 is a refusal: the list keeps the engineer's choice, while 1196 stays empty because
    // no value was accepted.
    fake.On("SetBiDirAdjust").Return(0);
    Click(1122);
    EXPECT_EQ(fake.CallsTo("SetBiDirAdjust")[0].args, Args({-40}));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(Text(1196), "");

    list->setCurrentIndex(80);
    fake.On("SetBiDirAdjust").Return(1);
    Click(1122);
    EXPECT_EQ(fake.CallsTo("SetBiDirAdjust")[1].args, Args({40}));
    EXPECT_EQ(Text(1196), "40");

    // 41 lies one past the end of the list, so 1196 keeps the 40 from the accepted set before it.
    fake.On("GetBiDirAdjust").Return(1).Out({41});
    Click(1102);
    EXPECT_EQ(Text(1196), "40") << "an out-of-range value is not shown";
}

TEST_F(PrintViews, FeedCorrectionShowsItsTextsAndTheRefusedLengthBecomesPointZeroOne) {
    fake.On("GetFeedCalibration").Return(1).Out({0, 4});
    Type(1063, "404");
    Click(1065);
    EXPECT_EQ(Text(1141), "-0.99");
    EXPECT_EQ(Text(1105), "-0.99");
    // The shown -0.99 travels as -99 hundredths, and the second argument matches the 4 scripted as
    // the second output of GetFeedCalibration.
    EXPECT_EQ(fake.CallsTo("SetFeedCalibration")[0].args, Args({-99, 4}));

    // A refused length is replaced in the edit and nothing is sent, so the call count stays at the
    // 1 from the click before.
    Type(1063, "391.99");
    Click(1065);
    EXPECT_EQ(Text(1063), "0.01");
    EXPECT_EQ(fake.CountOf("SetFeedCalibration"), 1);
    EXPECT_TRUE(Control<QLineEdit>(&dlg, 1105)->isReadOnly());
    EXPECT_TRUE(Control<QLineEdit>(&dlg, 1141)->isReadOnly());
}

TEST_F(PrintViews, FlushingPositionRunsTheDialogItIsGiven) {
    int runs = 0;
    dlg.SetFlushDialog([&] { return ++runs, true; });
    Click(1227);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Logged(), QStringList({"Start to adjust flushing position", "Completed"}));
}

TEST_F(PrintViews, ValuesSurviveARebuildOfTheView) {
    Type(1063, "398");
    fake.On("GetBiDirAdjust").Return(1).Out({-3});
    Click(1102);
    // Only page and session are common to both views, so the typed 398 and the -3 that was read
    // must come from there and not from the first view's edits.
    CPrintDlg second(page, session);
    EXPECT_EQ(Control<QLineEdit>(&second, 1063)->text(), "398");
    EXPECT_EQ(Control<QLineEdit>(&second, 1196)->text(), "-3");
}

// --- Heater view --------------------------------------------------------------------------

class HeaterView : public test::PageFixture {
protected:
    HeaterPage page{session};
};

TEST_F(HeaterView, ToggleCaptionFollowsTheAcceptedMode) {
    CHeaterDlg dlg(page);
    QPushButton* toggle = Control<QPushButton>(&dlg, 1180);
    ASSERT_EQ(toggle, dlg.toggle());
    EXPECT_EQ(toggle->text(), "On");
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->text(), "Off");
    // From here the printer refuses the mode, so the click logs Failed and the caption keeps the
    // last accepted state.
    fake.On("SetHeaterMode").Return(0);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->text(), "Off");
    EXPECT_EQ(Logged(), QStringList({"Setting Heater Mode", "On changed to Off", "Setting Heater Mode", "Failed"}));
}

// Print heater readings arrive in tenths of a degree, so 305 is drawn as 30.5, while head readings
// are whole degrees. The 90000 ms between the readings put the older one at -1.5 minutes and the
// newest at 0. Both are reported before the view exists, so it has to draw the stored history.
TEST_F(HeaterView, PlotDrawsBothTemperaturesInMinutesBeforeTheNewest) {
    session.ReportTemperatures(305, 26);
    clock.Advance(90000);
    session.ReportTemperatures(412, 31);
    CHeaterDlg dlg(page);
    ASSERT_EQ(dlg.printHeaterSeries()->count(), 2);
    EXPECT_EQ(dlg.printHeaterSeries()->at(0), QPointF(-1.5, 30.5));
    EXPECT_EQ(dlg.printHeaterSeries()->at(1), QPointF(0, 41.2));
    EXPECT_EQ(dlg.headSeries()->at(0), QPointF(-1.5, 26));
    EXPECT_EQ(dlg.temperatureAxis()->min(), 20);
    EXPECT_EQ(dlg.temperatureAxis()->max(), 50);

    // A new reading reaches the open view.
    clock.Advance(1000);
    // 650 is 65.0 degrees, above the old top of 50, so the axis has to grow along with the series.
    session.ReportTemperatures(650, 33);
    EXPECT_EQ(dlg.printHeaterSeries()->count(), 3);
    EXPECT_EQ(dlg.temperatureAxis()->max(), 70);
}

// --- In the main window -------------------------------------------------------------------

class HeaterInWindow : public test::PageFixture {
protected:
    // Builds a window whose printer selection connects the fake at once, without a dialog. The
    // test still has to set the session's options, show the window and let events run before the
    // first connection happens.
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
    std::vector<qint64> Modes() const {
        std::vector<qint64> out;
        for (const auto& c : fake.CallsTo("SetHeaterMode")) out.push_back(c.args[0]);
        return out;
    }
    // Looked up anew on each use, because a rebuild replaces the page and a kept pointer would
    // dangle.
    QPushButton* Toggle(CMendoraDlg& w) { return Control<QPushButton>(w.page(5), 1180); }
};

TEST_F(HeaterInWindow, RebuildReturnsTheHeatersToNormalBeforeAutoHeaterOff) {
    for (const bool autoOff : {true, false}) {
        fake.ClearCalls();
        auto w = Open();
        session.settings().autoHeaterOff = autoOff;
        w->show();
        QCoreApplication::processEvents();  // the first connection
        ASSERT_TRUE(session.ConnectionComplete());
        ASSERT_NE(Toggle(*w), nullptr);
        EXPECT_EQ(Toggle(*w)->text(), "On") << "the page starts in normal whatever the printer does";
        QTest::mouseClick(Toggle(*w), Qt::LeftButton);
        EXPECT_EQ(Toggle(*w)->text(), "Off");

        // With autoOff the list reads 2 and 0 from the first connection, 0 from the click, then 2
        // and 0 from this one. Without it the two automatic zeros drop out.
        w->RunConnectionFlow();  // a new connection rebuilds the pages
        // Each connection: the old heater view goes (normal), then AutoHeaterOff (off); in
        // between, the engineer's toggle.
        std::vector<qint64> expected =
            autoOff ? std::vector<qint64>{2, 0, 0, 2, 0} : std::vector<qint64>{2, 0, 2};
        EXPECT_EQ(Modes(), expected) << "auto off " << autoOff;
        EXPECT_EQ(Toggle(*w)->text(), "On");
        // Leaves the session unconnected, so that the next round's window makes a first connection
        // of its own.
        session.controller().Clear();
        session.SetConnectionComplete(false);
    }
}

}  // namespace
}  // namespace mendora
