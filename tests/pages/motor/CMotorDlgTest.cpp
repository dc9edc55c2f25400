// The motor page's view: its controls by id, the two lists that start without a selection,
// the buttons that reach the page, and the plot of the last current check, also after the
// view is made again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ById.h"
#include "CallText.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "PageFixture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/PageTable.h"
#include "pages/motor/CMotorDlg.h"
#include "res/ControlIds.h"
#include "session/Session.h"

namespace mendora {

using test::ById;
namespace {

// The reference points into the plot of the given view and must not be used once that view is
// gone.
const std::vector<PlotCurve>& Curves(const CMotorDlg& view) {
    return view.plot()->content().curves;
}

// Holds the page apart from its views: a test makes one or more views on the same page, and since
// the views are locals of the test they go before the page does.
class CMotorDlgTest : public test::PageFixture {
protected:
    // The page member is built before this body runs, so the serial is scripted only after the
    // page exists.
    CMotorDlgTest() { fake.On("GetSerialNumber").Bytes("ZS00123"); }

    MotorPage page{session};
};

TEST_F(CMotorDlgTest, ControlsAndListsAsTheTemplateHasThem) {
    CMotorDlg view(page);
    EXPECT_EQ(view.property("controlId").toInt(), ctl::kMotorPage);
    for (int id : {ctl::kAgingStartButton, ctl::kAgingStopButton, ctl::kServoFreeButton,
                   ctl::kServoLockButton, ctl::kClearMotorHoursButton, ctl::kScanCurrentButton})
        EXPECT_NE(ById<QPushButton>(&view, id), nullptr) << id;
    auto* aging = ById<QComboBox>(&view, ctl::kAgingList);
    auto* hours = ById<QComboBox>(&view, ctl::kMotorHoursList);
    ASSERT_TRUE(aging && hours);
    EXPECT_EQ(aging->count(), 3);
    EXPECT_EQ(aging->itemText(2), "Both");
    EXPECT_EQ(hours->count(), 2);
    // A QComboBox selects its first item by itself when it is filled, so the view has to clear the
    // selection. Otherwise a click could start aging on a motor nobody chose.
    EXPECT_EQ(aging->currentIndex(), -1);
    EXPECT_EQ(hours->currentIndex(), -1);
    EXPECT_FALSE(aging->isEditable()) << "a drop-down list";
    EXPECT_FALSE(hours->isEditable());
}

// The vertical axis title reads upright in Japanese (stacked beside the plot), sideways on
// the axis in English.
TEST_F(CMotorDlgTest, VerticalAxisTitleReadsInEitherLanguage) {
    for (auto [language, upright] :
         {std::pair{Language::English, ""}, std::pair{Language::Japanese, "電\n流"}}) {
        // Set before the view is built, because the view decides at construction whether to make
        // the upright label.
        MessageTable::SetLanguage(language);
        CMotorDlg view(page);
        auto* title = view.findChild<QLabel*>("uprightAxisTitle");
        const PlotAxis& vertical = view.plot()->content().y;
        if (*upright == '\0') {
            EXPECT_EQ(title, nullptr);
            EXPECT_TRUE(vertical.titleVisible);
        } else {
            ASSERT_NE(title, nullptr);
            // The line break puts one character above the other, which makes the stacked title.
            EXPECT_EQ(title->text(), QString::fromUtf8(upright));
            EXPECT_FALSE(vertical.titleVisible) << "not drawn sideways as well";
        }
    }
    // The language is shared by the whole process; tests that run later expect English texts.
    MessageTable::SetLanguage(Language::English);
}

TEST_F(CMotorDlgTest, ButtonsReachThePageWithTheListsSelection) {
    CMotorDlg view(page);
    ById<QPushButton>(&view, ctl::kAgingStartButton)->click();
    // With nothing selected the handler only logs and returns; no call reaches the printer.
    EXPECT_EQ(test::LoggedTexts(session.log()).last(), "Required item is not selected");
    EXPECT_TRUE(fake.Calls().empty());

    view.agingList()->setCurrentIndex(1);
    // What the item shows (in another language) does not change what the handler does.
    view.agingList()->setItemText(1, "Feed only");
    ById<QPushButton>(&view, ctl::kAgingStartButton)->click();
    // The row decides the argument, row 1 giving 2, while the log line takes the text the item
    // shows at that moment.
    EXPECT_EQ(fake.CallsTo("SetAging").at(0).args, test::Args({2}));
    EXPECT_EQ(test::LoggedTexts(session.log()).last(), "Start Feed only Aging");

    fake.ClearCalls();
    fake.On("GetStatus").Return(0x1);
    ById<QPushButton>(&view, ctl::kServoLockButton)->click();
    // The status is read before the servos are touched, then both are set to the same mode, 1
    // first and 2 after it.
    EXPECT_EQ(test::CallTexts(fake),
              QStringList({"GetStatus()", "SetServoMode(1,3)", "SetServoMode(2,3)"}));

    view.hoursList()->setCurrentIndex(1);
    // Has to be scripted before the click, since click() runs the handler, and with it the
    // question, before it returns.
    dialogs.answers = {true};
    ById<QPushButton>(&view, ctl::kClearMotorHoursButton)->click();
    EXPECT_EQ(fake.CountOf("ClearFeedMotorHours"), 1);
}

TEST_F(CMotorDlgTest, PlotShowsOneCurvePerCommandAndSurvivesARebuild) {
    auto view = std::make_unique<CMotorDlg>(page);
    EXPECT_TRUE(Curves(*view).empty());
    EXPECT_EQ(view->plot()->content().title, "No check run yet");

    // Each group of four bytes is one sample: a 16-bit command number, then a signed 16-bit value,
    // high byte first. The first group is command 1 with 0xff38, which is -200. The two commands
    // alternate, so the plot has to sort the samples into curves.
    fake.On("GetScanCurrentData")
        .Bytes(QByteArray::fromHex("0001ff38"
                                   "00020064"
                                   "00010010"
                                   "00020020"));
    dialogs.paths = {std::nullopt};  // the plot shows even when the file is not saved
    ById<QPushButton>(view.get(), ctl::kScanCurrentButton)->click();
    // Used on both views, so the rebuilt one must show exactly what the first did. The size is
    // asserted before the curves are indexed.
    auto check = [](const CMotorDlg& v) {
        const auto& curves = Curves(v);
        ASSERT_EQ(curves.size(), 2u);
        EXPECT_EQ(curves[0].name, "Command 1");
        EXPECT_EQ(curves[1].name, "Command 2");
        // x counts the samples of one command from 1, not their place in the data: 16 is the third
        // sample received but the second of command 1.
        EXPECT_EQ(curves[0].points, QList<QPointF>({{1, -200}, {2, 16}}));
        EXPECT_EQ(curves[1].points, QList<QPointF>({{1, 100}, {2, 32}}));
    };
    check(*view);

    view.reset();  // the pages are rebuilt after a reconnection; the page keeps its samples
    CMotorDlg again(page);
    check(again);
}

// Pins the numbers so that renumbering the ids shows up here. 1031 is used twice, for the servo
// free and the beep stop button, so an id is unique only within its page and a lookup must start
// from that page's view.
TEST(ControlIds, MotorSubUnitAndSensorIdsKeepTheirNumbers) {
    const std::pair<int, int> pinned[] = {
        {ctl::kSubUnitPage, 146},        {ctl::kMotorPage, 147},
        {ctl::kSensorStateDlg, 167},     {ctl::kServoFreeButton, 1031},
        {ctl::kAgingList, 1095},         {ctl::kAgingStartButton, 1096},
        {ctl::kAgingStopButton, 1114},   {ctl::kCheckChipsButton, 1116},
        {ctl::kMotorHoursList, 1120},    {ctl::kFanStopButton, 1128},
        {ctl::kServoLockButton, 1144},   {ctl::kFanPowerEdit, 1167},
        {ctl::kFanStartButton, 1168},    {ctl::kSensorValueFirst, 1169},
        {ctl::kSensorCheckButton, 1179}, {ctl::kClearMotorHoursButton, 1203},
        {ctl::kBeepStartButton, 1206},   {ctl::kScanCurrentButton, 1207},
        {ctl::kBeepStopButton, 1031},    {ctl::kScanCurrentPlot, 1209},
    };
    for (const auto& [named, number] : pinned) EXPECT_EQ(named, number) << number;
}

TEST(PageTableViews, SubAndMotorPagesAreBuilt) {
    MessageTable::SetLanguage(Language::English);
    test::TempHome home;
    test::FakeClock clock;
    // Clock and dialogs are handed to the session, so they are declared first and destroyed after
    // it.
    test::ScriptedDialogs dialogs;
    Session session{clock, dialogs};
    session.Start("/opt/mendora/mendora");
    PageSet pages(session);
    // Declared after the pages, so the parent, and the views created under it, are destroyed
    // before the flows those views work on.
    QWidget parent;
    for (const PageEntry& e : kTabPages) {
        if (e.id != PageId::Motor && e.id != PageId::Sub) continue;
        // The flow is dereferenced in the next statement, so a missing one has to end the test
        // here.
        ASSERT_NE(pages.Flow(e.id), nullptr);
        QWidget* view = CreatePageView(e, *pages.Flow(e.id), session, &parent);
        EXPECT_EQ(view->property("controlId").toInt(), e.templateId);
        EXPECT_NE(view->findChildren<QPushButton*>().size(), 0) << e.caption;
    }
}

}  // namespace
}  // namespace mendora
