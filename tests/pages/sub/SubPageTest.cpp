// The sub-unit page's handlers against the fake controller: the chip check and its 2404
// line, the fan power field's validation, the fan stop that zeroes the field even when the
// printer refuses, the buzzer, and the sensor check that logs 2003 however its window closes.
#include <gtest/gtest.h>

#include <functional>

#include "CallText.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "PageFixture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/sub/SubPage.h"
#include "session/Session.h"

namespace mendora {
namespace {

using test::CallTexts;

class SubPageTest : public test::PageFixture {
protected:
    SubPage page{session};
};

TEST_F(SubPageTest, ChipCheckReadsFiveSlotsAndLogsTheirTexts) {
    fake.On("CartridgeStatus::IsChipDetected").Return(0).When(0, 1).When(2, 1);
    EXPECT_TRUE(page.CheckCartridgeChips());
    EXPECT_EQ(Logged(), QStringList({"Checking Cartridge IC",
                                     "Cartridge1: ON 2:-  3:ON  4:-  5:- (from front side)"}));
    QStringList expected{"GetStatus()"};
    for (int slot = 0; slot < 5; ++slot)
        expected << "GetCartridgeStatus()"
                 << QString("CartridgeStatus::IsChipDetected(%1)").arg(slot);
    EXPECT_EQ(CallTexts(fake), expected);
    EXPECT_EQ(clock.sleeps, std::vector<int>(5, 100));
}

TEST_F(SubPageTest, ChipCheckStopsAtAMissingCartridgeObject) {
    fake.On("GetCartridgeStatus").Sequence({1, 1, 0});
    EXPECT_FALSE(page.CheckCartridgeChips());
    EXPECT_EQ(Logged(), QStringList({"Checking Cartridge IC", "Failed"}));
    EXPECT_EQ(fake.CountOf("GetCartridgeStatus"), 3);
    EXPECT_EQ(fake.CountOf("CartridgeStatus::IsChipDetected"), 2);
}

TEST_F(SubPageTest, EveryHandlerEndsSilentlyOffLineAndReportsWithoutAPrinter) {
    const std::pair<const char*, std::function<bool(SubPage&)>> handlers[] = {
        {"Checking Cartridge IC", [](SubPage& p) { return p.CheckCartridgeChips(); }},
        {nullptr, [](SubPage& p) { return p.StartFan("40"); }},
        {"Stopping Fan", [](SubPage& p) { return p.StopFan(); }},
        {"Start Sensor checking",
         [](SubPage& p) { return p.CheckSensors([] { ADD_FAILURE() << "window shown"; }); }},
        {"Start beeping check", [](SubPage& p) { return p.StartBeep(); }},
        {"Stop beeping check", [](SubPage& p) { return p.StopBeep(); }},
    };
    for (const auto& [start, press] : handlers) {
        SCOPED_TRACE(start ? start : "fan start");
        test::TempHome h;
        test::FakeClock c;
        test::ScriptedDialogs d;
        test::FakeController f;
        Session s{c, d};
        s.Start("/opt/mendora/mendora");
        f.SetDefault(1);
        f.On("GetStatus").Return(-1);
        s.controller().Set(f.MakeController());
        SubPage p{s};
        EXPECT_FALSE(press(p));
        QStringList lines;
        if (start) lines << start;
        EXPECT_EQ(test::LoggedTexts(s.log()), lines + QStringList{"Retry Printer Setting"});
        EXPECT_EQ(CallTexts(f), QStringList({"GetStatus()"}));

        s.controller().Clear();
        EXPECT_FALSE(press(p));
        EXPECT_EQ(test::LoggedTexts(s.log()).last(),
                  "Printer Setting has not completed yet. Retry Printer Setting");
        EXPECT_EQ(d.Messages(), QStringList({"Retry Printer Setting"}));
        EXPECT_EQ(p.FanPower(), 0);
    }
}

TEST_F(SubPageTest, FanStartTakesWholeNumbersFromZeroToHundred) {
    struct Row {
        const char* field;
        bool sent;
        int power;
    };
    const Row rows[] = {{"100", true, 100}, {"40", true, 40},  {"0", true, 0},    {" 7 ", true, 7},
                        {"101", false, 0},  {"-1", false, 0},  {"abc", false, 0}, {"", false, 0},
                        {"4.5", false, 0},  {"0x10", false, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field);
        fake.ClearCalls();
        dialogs.shown.clear();
        const QStringList before = Logged();
        EXPECT_EQ(page.StartFan(r.field), r.sent);
        if (r.sent) {
            EXPECT_EQ(CallTexts(fake),
                      QStringList({"GetStatus()", QString("SetVacuumFan(%1)").arg(r.power)}));
            EXPECT_EQ(Logged().last(), QString("Succeeded %1%").arg(r.power));
            EXPECT_EQ(page.FanPower(), r.power);
            EXPECT_TRUE(dialogs.Messages().isEmpty());
        } else {
            EXPECT_EQ(CallTexts(fake), QStringList({"GetStatus()"})) << "nothing sent";
            EXPECT_EQ(dialogs.Messages(),
                      QStringList({"Please enter an integer between 0 and 100."}));
            EXPECT_EQ(Logged(), before) << "no line of its own";
        }
    }
}

TEST_F(SubPageTest, RefusedFanPowerLogsFailed) {
    fake.On("SetVacuumFan").Return(0);
    EXPECT_FALSE(page.StartFan("40"));
    EXPECT_EQ(Logged(), QStringList({"Failed"}));
    EXPECT_EQ(page.FanPower(), 40) << "the field's value was taken";
}

TEST_F(SubPageTest, FanStopZeroesTheFieldEvenWhenRefused) {
    ASSERT_TRUE(page.StartFan("60"));
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "accepted");
        ASSERT_TRUE(page.StartFan("60"));
        fake.On("SetVacuumFan").Return(refused ? 0 : 1);
        fake.ClearCalls();
        int changes = 0;
        page.SetChangedListener([&] { ++changes; });
        EXPECT_EQ(page.StopFan(), !refused);
        EXPECT_EQ(page.FanPower(), 0);
        EXPECT_EQ(changes, 1) << "the field is shown at once";
        EXPECT_EQ(CallTexts(fake), QStringList({"GetStatus()", "SetVacuumFan(0)"}));
        EXPECT_EQ(Logged().mid(Logged().size() - 2),
                  QStringList({"Stopping Fan", refused ? "Failed" : "Succeeded"}));
        page.SetChangedListener({});
        fake.On("SetVacuumFan").Return(1);
    }
}

TEST_F(SubPageTest, BuzzerStartAndStop) {
    struct Row {
        const char* name;
        std::function<bool(SubPage&)> press;
        const char* call;
        const char* start;
    };
    const Row rows[] = {
        {"start", [](SubPage& p) { return p.StartBeep(); }, "StartBuzzer(1,1000)",
         "Start beeping check"},
        {"stop", [](SubPage& p) { return p.StopBeep(); }, "StopBuzzer(0)", "Stop beeping check"}};
    for (const Row& r : rows) {
        for (bool refused : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (refused ? " refused" : ""));
            fake.ClearCalls();
            fake.On(QString(r.call).section('(', 0, 0)).Return(refused ? 0 : 1);
            EXPECT_EQ(r.press(page), !refused);
            EXPECT_EQ(CallTexts(fake), QStringList({"GetStatus()", r.call}));
            EXPECT_EQ(Logged().mid(Logged().size() - 2),
                      QStringList({r.start, refused ? "Failed" : "Succeeded"}));
        }
    }
}

TEST_F(SubPageTest, SensorCheckLogsCompletedWhenTheWindowCloses) {
    int shown = 0;
    QStringList linesWhileOpen;
    EXPECT_TRUE(page.CheckSensors([&] {
        ++shown;
        linesWhileOpen = Logged();
        EXPECT_FALSE(session.OperationRunning())
            << "the status monitor goes on while the window is open";
    }));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(linesWhileOpen, QStringList({"Start Sensor checking"}));
    EXPECT_EQ(Logged(), QStringList({"Start Sensor checking", "Completed"}));
}

}  // namespace
}  // namespace mendora
