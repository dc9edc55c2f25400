// The heater page: the toggle's modes, captions and log lines, a refused mode, the destruction
// hook, and the temperatures it keeps from the status monitor's readings.
#include <gtest/gtest.h>

#include "PageFixture.h"
#include "pages/heater/HeaterPage.h"
#include "pages/monitor/StatusMonitor.h"

namespace mendora {
namespace {

using test::Args;

class HeaterPageTest : public test::PageFixture {
protected:
    // Takes the first argument of each `SetHeaterMode` call, refused ones included, so it shows
    // what was asked for and not what the page ended up in.
    std::vector<qint64> Modes() const {
        std::vector<qint64> out;
        for (const auto& c : fake.CallsTo("SetHeaterMode")) out.push_back(c.args[0]);
        return out;
    }
    // The session belongs to the base class, so it is built before the page and destroyed after
    // it.
    HeaterPage page{session};
};

// Mode 2 is shown as "On" and mode 0 as "Off". A press asks for the opposite of the present mode,
// so two presses send 0 and then 2, and the listener is told once for each.
TEST_F(HeaterPageTest, StartsNormalAndTheFirstPressSwitchesTheHeatersOff) {
    EXPECT_EQ(page.mode(), 2);
    EXPECT_STREQ(page.StateText(), "On");
    int changes = 0;
    page.SetChangedListener([&] { ++changes; });
    page.Toggle();
    EXPECT_EQ(Modes(), std::vector<qint64>({0}));
    EXPECT_EQ(page.mode(), 0);
    EXPECT_STREQ(page.StateText(), "Off");
    EXPECT_EQ(Logged(), QStringList({"Setting Heater Mode", "On changed to Off"}));
    EXPECT_EQ(fake.CallNames(), QStringList({"GetStatus", "SetHeaterMode"}));

    page.Toggle();
    EXPECT_EQ(Modes(), std::vector<qint64>({0, 2}));
    EXPECT_STREQ(page.StateText(), "On");
    EXPECT_EQ(Logged().mid(2), QStringList({"Setting Heater Mode", "Off changed to On"}));
    EXPECT_EQ(changes, 2);
}

// With AutoHeaterOff the connection has switched the heaters off before the page is shown:
// the page says so, and its first press switches them on.
TEST_F(HeaterPageTest, HeatersSwitchedOffByTheConnectionShowOffAndThePressSwitchesOn) {
    for (const bool off : {false, true}) {
        HeaterPage fresh{session};
        // Set before `AfterConnect`, which is where the page takes it over. A page left at "On"
        // would send 0 on the first press and switch off heaters that are off already.
        session.SetHeatersOffAtConnect(off);
        fresh.AfterConnect();
        EXPECT_STREQ(fresh.StateText(), off ? "Off" : "On") << off;
        Mark();
        fake.ClearCalls();
        fresh.Toggle();
        EXPECT_EQ(Modes(), std::vector<qint64>({off ? 2 : 0})) << off;
        EXPECT_EQ(Logged().last(), off ? "Off changed to On" : "On changed to Off");
    }
}

TEST_F(HeaterPageTest, RefusedModeChangesNothingAndIsAskedAgain) {
    // Two refusals, then acceptance. The mode stays 2 after a refusal, so the next press asks for
    // 0 again: three presses send 0, 0, 0, and the third one takes effect.
    fake.On("SetHeaterMode").Sequence({0, 0}).Return(1);
    page.Toggle();
    EXPECT_EQ(Logged(), QStringList({"Setting Heater Mode", "Failed"}));
    EXPECT_EQ(page.mode(), 2);
    EXPECT_STREQ(page.StateText(), "On");
    page.Toggle();
    page.Toggle();
    EXPECT_EQ(Modes(), std::vector<qint64>({0, 0, 0}));
    EXPECT_EQ(page.mode(), 0);
}

TEST_F(HeaterPageTest, NoPrinterOrAnOffLineOneIsNotAsked) {
    Disconnect();
    page.Toggle();
    EXPECT_EQ(Logged(),
              QStringList({"Setting Heater Mode", Msg(MsgId::PrinterSettingNotCompleted)}));
    EXPECT_EQ(dialogs.Messages(), QStringList({Msg(MsgId::RetryPrinterSetting)}));

    session.controller().Set(fake.MakeController());
    // Now there is a controller, but the guard's status read finds the printer unreachable. No
    // mode is sent, and the reason is logged in place of the dialog's message.
    fake.On("GetStatus").Return(test::kUnreachable);
    Mark();
    page.Toggle();
    EXPECT_EQ(Logged(), QStringList({"Setting Heater Mode", Msg(MsgId::RetryPrinterSetting)}));
    EXPECT_TRUE(Modes().empty());
    EXPECT_EQ(page.mode(), 2);
}

TEST_F(HeaterPageTest, DestructionReturnsTheHeatersToNormalUnlessAutoHeaterOffFollows) {
    const struct {
        bool connected;
        bool autoHeaterOff;
        bool sendsNormal;
    } cases[] = {
        {true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        // Each row needs a page in mode 2 and a connected printer, so that `Toggle` brings it to
        // 0. The mode is left so by `Destroyed()` in the row before; the controller is set again
        // because a row may have disconnected it.
        session.controller().Set(fake.MakeController());
        session.settings().autoHeaterOff = false;
        fake.On("SetHeaterMode").Return(1);
        page.Toggle();
        ASSERT_EQ(page.mode(), 0);
        // Done after the toggle, as without a printer the page could not have been brought to mode
        // 0.
        if (!c.connected) Disconnect();
        session.settings().autoHeaterOff = c.autoHeaterOff;
        fake.ClearCalls();
        fake.On("SetHeaterMode").Return(0);  // the result is not looked at
        Mark();
        page.Destroyed();
        EXPECT_EQ(Modes(), c.sendsNormal ? std::vector<qint64>({2}) : std::vector<qint64>())
            << c.connected << c.autoHeaterOff;
        EXPECT_EQ(page.mode(), 2) << "the next view starts in normal";
        EXPECT_EQ(Logged(), QStringList()) << "nothing is logged";
    }
}

// A reading with -1 on either side is dropped whole, even if the other value is good, and does not
// call the listener. Of the four reports the ones at 0 and 3000 ms remain, so there are 2 entries
// and 2 changes.
TEST_F(HeaterPageTest, KeepsTheLastFifteenMinutesOfReadings) {
    int changes = 0;
    page.SetChangedListener([&] { ++changes; });
    session.ReportTemperatures(305, 26);
    clock.Advance(1000);
    session.ReportTemperatures(-1, 27);  // a failed read is left out
    clock.Advance(1000);
    session.ReportTemperatures(310, -1);
    clock.Advance(1000);
    session.ReportTemperatures(312, 28);
    ASSERT_EQ(page.history().size(), 2u);
    EXPECT_EQ(page.history()[0].printHeater, 305);
    EXPECT_EQ(page.history()[0].head, 26);
    EXPECT_EQ(page.history()[1].steadyMs, 3000);
    EXPECT_EQ(changes, 2);

    // Exactly fifteen minutes back stays; older goes.
    clock.Advance(HeaterPage::kHistoryMs - 3000);
    session.ReportTemperatures(400, 30);
    EXPECT_EQ(page.history().size(), 3u);
    clock.Advance(1);
    session.ReportTemperatures(401, 30);
    ASSERT_EQ(page.history().size(), 3u);
    EXPECT_EQ(page.history().front().printHeater, 312);
    // 2000 seconds are more than the window holds, so the older entries are pushed out. At one
    // reading a second, fifteen minutes hold 900 intervals and, with both ends kept, 901 readings.
    for (int i = 0; i < 2000; ++i) {
        clock.Advance(1000);
        session.ReportTemperatures(400, 30);
    }
    EXPECT_EQ(page.history().size(), size_t(HeaterPage::kHistoryMs / 1000 + 1));
}

TEST_F(HeaterPageTest, ReadingsComeFromTheStatusMonitorsTickWithoutCallsOfItsOwn) {
    fake.On("GetPrintHeaterTemperature").Return(412);
    fake.On("GetHeadTemperature").Return(31);
    StatusMonitor monitor(session, [](Controller&, quint32, quint32) { return QStringList(); });
    monitor.OnInitDialog();
    session.SetConnectionComplete(true);
    // Drops the calls made while setting up, so the counts of 1 below belong to the single tick. A
    // page that read the temperatures itself would make them 2.
    fake.ClearCalls();
    monitor.OnTimer();
    ASSERT_EQ(page.history().size(), 1u);
    EXPECT_EQ(page.history()[0].printHeater, 412);
    EXPECT_EQ(page.history()[0].head, 31);
    EXPECT_EQ(fake.CountOf("GetPrintHeaterTemperature"), 1);
    EXPECT_EQ(fake.CountOf("GetHeadTemperature"), 1);

    // While an operation runs the monitor goes on reading, so the plot goes on too.
    fake.On("GetPrintHeaterTemperature").Return(415);
    clock.Advance(1000);
    {
        // Marks an operation as running for the length of the block, with the tick inside it.
        OperationScope running(session, "op");
        monitor.OnTimer();
    }
    ASSERT_EQ(page.history().size(), 2u);
    EXPECT_EQ(page.history()[1].printHeater, 415);
}

TEST_F(HeaterPageTest, LeavesTheSessionWhenDestroyed) {
    {
        HeaterPage second(session);
        session.ReportTemperatures(300, 25);
        EXPECT_EQ(second.history().size(), 1u);
    }
    session.ReportTemperatures(300, 25);  // would reach a destroyed page otherwise
    // The first page heard both reports, the second page just the one made while it existed.
    EXPECT_EQ(page.history().size(), 2u);
}

}  // namespace
}  // namespace mendora
