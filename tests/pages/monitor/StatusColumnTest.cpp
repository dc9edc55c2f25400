// The status column as an engineer reads it at a glance: the badge and the error under the
// status word, stale values greyed, and the ink cartridges' levels and the drain tank from
// reads the tool makes anyway.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "ById.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "ReportFixture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/frame/SupplyLevels.h"
#include "pages/monitor/CBasicInfoDlg.h"
#include "pages/monitor/SupplyGauges.h"
#include "pages/report/ReportPage.h"
#include "pages/sub/SensorState.h"
#include "res/ControlIds.h"
#include "session/Session.h"

namespace mendora {
namespace {

using B = ReportBlock;
using test::ById;
using Look = LevelBar::Look;

// Cartridge records written where the printer puts them: capacity in cc at 9, consumption in
// 0.001 cc at 15 of each 35-byte record from 391; the drained liquid at 334.
void PutCartridge(test::ReportFixture& f, int slot, int ink, int capacityCc, quint32 usedMilli) {
    // Slots count from 1 here, unlike the gauge indexes. Slot 3 starts at 391 + 70 = 461, which
    // puts its capacity at 470 and its consumption at 476.
    const int base = 391 + 35 * (slot - 1);
    f.Put(B::SV_STATUS, base + 8, 1, quint64(ink));
    f.Put(B::SV_STATUS, base + 9, 2, quint64(capacityCc));
    // Four bytes are needed: 110 cc is 110,000 in these units, already more than two bytes can
    // hold.
    f.Put(B::SV_STATUS, base + 15, 4, usedMilli);
}

TEST(SupplyLevels, CartridgeRecordsOfAReportBecomeLevels) {
    test::ReportFixture f;
    PutCartridge(f, 1, 80, 440, 110'000);  // 110 of 440 cc used
    PutCartridge(f, 2, 81, 0, 0);          // an empty slot's zeroed record
    PutCartridge(f, 3, 82, 440, 500'000);  // more used than the capacity
    PutCartridge(f, 4, 83, 220, 0);
    PutCartridge(f, 5, 90, 440, 418'000);
    f.Put(B::SV_STATUS, 334, 2, 120);
    SupplyLevels levels;
    // The fetch time is handed in by the caller and must come out unchanged as the report time.
    const QDateTime fetched(QDate(2026, 12, 18), QTime(22, 31));
    TakeCartridgeRecords(f.report, fetched, levels);

    using Presence = CartridgeSupply::Presence;
    // Remaining is the unused share of the capacity: slot 1 gives (440 - 110) / 440 = 0.75 and
    // slot 5 gives 22 / 440 = 0.05. Slot 3 has used more than it holds and is held at 0, not
    // negative. The empty slot gives -1, and no ink name although its record carries an ink code.
    const struct {
        const char* ink;
        Presence presence;
        double remaining;
    } want[] = {{"KVX-K", Presence::Inserted, 0.75},
                {"", Presence::Missing, -1},
                {"KVX-M", Presence::Inserted, 0.0},
                {"KVX-Y", Presence::Inserted, 1.0},
                {"KVX-Mt", Presence::Inserted, 0.05}};
    for (size_t i = 0; i < 5; ++i) {
        const CartridgeSupply& c = levels.cartridges[i];
        EXPECT_EQ(c.ink, want[i].ink) << "slot " << i + 1;
        EXPECT_EQ(c.presence, want[i].presence) << "slot " << i + 1;
        EXPECT_NEAR(c.Remaining(), want[i].remaining, 1e-9) << "slot " << i + 1;
    }
    EXPECT_EQ(levels.drainLiquidCc, 120);
    EXPECT_EQ(levels.reportTime, fetched);
}

TEST(SupplyLevels, DrainTankFromErrorsFirstThenTheSensor) {
    // Errors 176 and 175 decide before the sensor does: 176 is Full even when the sensor was not
    // read, and 175 is Missing even when the sensor is on. Any other case goes by the sensor, as
    // error 171 shows, and an unread sensor gives Unknown whatever its value.
    const struct {
        bool read, sensorOn;
        int error;
        DrainState state;
    } cases[] = {
        {true, true, 0, DrainState::Inserted},   {true, false, 0, DrainState::Missing},
        {true, true, 176, DrainState::Full},     {true, true, 175, DrainState::Missing},
        {false, false, 176, DrainState::Full},   {false, true, 0, DrainState::Unknown},
        {true, true, 171, DrainState::Inserted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrainStateOf(c.read, c.sensorOn, c.error), c.state)
            << c.read << c.sensorOn << " " << c.error;
}

// Builds a session connected to a fake printer with a fixed serial number and clock. Tests change
// the fake's answers and call OnTimer on the column, then read the widgets; the session is what
// the column, the report page and the sensor reader have in common.
class StatusColumn : public ::testing::Test {
protected:
    StatusColumn() {
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        session.SetSerial("ZS00123");
        // Calls that are not scripted answer 1, so each test scripts only what it is about.
        fake.SetDefault(1);
        fake.On("GetStatus").Return(0x2);
        fake.On("GetSerialNumber").Bytes("ZS00123");
        // The length is given because the first byte is zero and would end a plain C string. The
        // second byte, 1, is the drain sensor switched on.
        fake.On("GetSensorState").Bytes(QByteArray("\x00\x01", 2));
        session.controller().Set(fake.MakeController());
        session.SetConnectionComplete(true);
    }
    // Reads the class from the badge's dynamic property, so the check does not depend on its
    // wording or colours.
    int StatusClassShown(CBasicInfoDlg& dlg) {
        return dlg.findChild<QLabel*>("statusBadge")->property("statusClass").toInt();
    }

    test::TempHome home;
    test::FakeClock clock{QDateTime(QDate(2026, 12, 18), QTime(22, 31))};
    test::ScriptedDialogs dialogs;
    test::FakeController fake;
    // Declared last because it is given the clock and the dialogs: it is built after them and
    // destroyed before them.
    Session session{clock, dialogs};
};

TEST_F(StatusColumn, BadgeErrorAndStaleGreyingFollowTheStatus) {
    CBasicInfoDlg dlg(session);
    // The off-line row matters most for order: -1 has all its bits set, so it must be recognised
    // as no answer before any flag in the status is looked at.
    const struct {
        const char* name;
        int status;
        int error;
        StatusClass cls;
        bool live;
        const char* errorText;
    } rows[] = {
        {"ready", 0x2, 0, StatusClass::Ready, true, ""},
        {"motor moving", 0x902, 0, StatusClass::Busy, true, ""},
        {"sleeping", 0x2002, 0, StatusClass::Busy, true, ""},
        {"error with its text", 0x1002, 176, StatusClass::Error, true, "Error Drain Full"},
        {"off-line", -1, 0, StatusClass::Error, false, ""},
    };
    for (const auto& row : rows) {
        fake.On("GetStatus").Return(row.status);
        fake.On("GetErrorCode").Return(row.error);
        dlg.OnTimer();
        EXPECT_EQ(StatusClassShown(dlg), int(row.cls)) << row.name;
        auto* error = dlg.findChild<QLabel*>("errorText");
        EXPECT_EQ(error->text(), row.errorText) << row.name;
        // The dialog is never shown, so isVisible would be false for each row; isVisibleTo tells
        // whether the label would appear along with its dialog.
        EXPECT_EQ(error->isVisibleTo(&dlg), *row.errorText != '\0') << row.name;
        EXPECT_EQ(ById(dlg, ctl::kHeadTemperature)->isEnabled(), row.live) << row.name;
        EXPECT_EQ(ById(dlg, ctl::kSerialBox)->isEnabled(), row.live) << row.name;
    }
    // Having no controller at all is a different case from a controller that answers -1: the badge
    // says not connected instead of error, while the values are greyed in both.
    session.controller().Clear();
    dlg.OnTimer();
    EXPECT_EQ(StatusClassShown(dlg), int(StatusClass::NotConnected));
    EXPECT_FALSE(ById(dlg, ctl::kHeadTemperature)->isEnabled());
}

TEST_F(StatusColumn, LevelsComeFromTheLastReportOfThisPrinterAtNoCostPerTick) {
    test::ReportFixture f;
    PutCartridge(f, 1, 80, 440, 110'000);
    PutCartridge(f, 2, 81, 0, 0);
    PutCartridge(f, 3, 83, 440, 420'000);
    f.Put(B::SV_STATUS, 334, 2, 120);
    f.Serve(fake);
    // No events are recorded, which keeps the report fetch short of event reads.
    fake.On("GetEventCount").Out({0});

    CBasicInfoDlg dlg(session);
    auto* gauges = dlg.findChild<SupplyGauges*>();
    ASSERT_NE(gauges, nullptr);
    // Two ticks run before the measured one, so reads made only at the start do not inflate the
    // count.
    dlg.OnTimer();
    dlg.OnTimer();
    EXPECT_EQ(gauges->Gauge(0).look(), Look::Unknown) << "nothing known before a report";
    EXPECT_EQ(gauges->Caption(), "Levels: get the system report");
    EXPECT_EQ(gauges->Gauge(5).look(), Look::Present) << "the drain sensor is on";
    fake.ClearCalls();
    dlg.OnTimer();
    // The cost of one tick before any report exists, compared below with a tick that has levels to
    // show.
    const int callsPerTick = int(fake.Calls().size());

    // The page and the column know each other only through the session, so the levels have to
    // reach the gauges by way of it.
    ReportPage page(session);
    ASSERT_TRUE(page.GetReport());
    // Drops the calls of the report fetch itself; only the tick that follows is to be counted.
    fake.ClearCalls();
    dlg.OnTimer();
    EXPECT_EQ(int(fake.Calls().size()), callsPerTick) << "the levels cost no call of their own";

    EXPECT_EQ(gauges->Gauge(0).look(), Look::Level);
    // 110 of 440 cc are used, so 330 / 440 = 0.75 is left, which is above the level that raises an
    // alert.
    EXPECT_NEAR(gauges->Gauge(0).fill(), 0.75, 1e-9);
    EXPECT_FALSE(gauges->Gauge(0).alert());
    EXPECT_TRUE(gauges->Gauge(0).toolTip().contains("KVX-K"))
        << gauges->Gauge(0).toolTip().toStdString();
    EXPECT_TRUE(gauges->Gauge(0).toolTip().contains("330 of 440 cc left (75%)"));
    EXPECT_EQ(gauges->Gauge(1).look(), Look::Missing);
    EXPECT_TRUE(gauges->Gauge(2).alert()) << "20 of 440 cc left is low";
    EXPECT_TRUE(gauges->Gauge(5).toolTip().contains("Drained: 120 cc"));
    EXPECT_TRUE(gauges->Caption().startsWith("Levels from the system report of"));

    // The printer stops answering: the levels stay, greyed with the rest.
    fake.On("GetStatus").Return(-1);
    dlg.OnTimer();
    EXPECT_EQ(gauges->Gauge(0).look(), Look::Level);
    EXPECT_FALSE(gauges->Gauge(0).isEnabled());
    EXPECT_EQ(gauges->Gauge(5).look(), Look::Present) << "the drain tank as last read, greyed";
    EXPECT_FALSE(gauges->Gauge(5).isEnabled());

    // Another printer on the same run shows none of them.
    fake.On("GetStatus").Return(0x2);
    // The levels are kept for the printer whose report they came from. With a different serial
    // number the gauges must fall back to unknown, though the report was fetched in this same
    // session.
    session.SetSerial("ZS00999");
    dlg.OnTimer();
    EXPECT_EQ(gauges->Gauge(0).look(), Look::Unknown);
    EXPECT_EQ(gauges->Caption(), "Levels: get the system report");
}

// The gauges follow the slot states the sensor window and the ink procedures read: a level
// from the report stays with its slot until that cartridge is pulled; the one put in after
// it is inserted with no level known.
TEST_F(StatusColumn, GaugesFollowTheSlotStatesThatAreRead) {
    test::ReportFixture f;
    PutCartridge(f, 1, 80, 440, 110'000);
    PutCartridge(f, 2, 81, 0, 0);  // no cartridge when the report was made
    PutCartridge(f, 3, 83, 440, 220'000);
    f.Serve(fake);
    fake.On("GetEventCount").Out({0});
    ReportPage page(session);
    ASSERT_TRUE(page.GetReport());

    CBasicInfoDlg dlg(session);
    auto* gauges = dlg.findChild<SupplyGauges*>();
    // Captured by reference in the script below, so assigning a row's slots changes what the next
    // sensor tick reads.
    std::array<int, 5> slots{1, 1, 1, 1, 1};
    fake.On("CartridgeStatus::IsInserted").Do([&](test::FakeIo& io) {
        return slots[size_t(io.call.args[0])];
    });
    fake.On("CartridgeStatus::IsEmpty").Return(0);
    SensorState sensors(session);
    // The rows are one sequence and cannot be reordered: slot 1 goes from inserted to pulled to
    // inserted again, and each result depends on what the row before left behind. A missing
    // cartridge has fill 0; a present one with no known level is drawn full, hence fill 1 in the
    // last row.
    const struct {
        const char* name;
        std::array<int, 5> slots;
        std::array<Look, 2> first;  // slots 1 and 2
        double firstFill;
    } rows[] = {
        {"all inserted: slot 2 now holds one, slot 1 keeps its level",
         {1, 1, 1, 1, 1},
         {Look::Level, Look::Present},
         0.75},
        {"slot 1 pulled", {0, 1, 1, 1, 1}, {Look::Missing, Look::Present}, 0},
        {"a cartridge put back in slot 1: its level is not known",
         {1, 1, 1, 1, 1},
         {Look::Present, Look::Present},
         1},
    };
    for (const auto& row : rows) {
        slots = row.slots;
        // The sensor tick must come first: it stores the slot states that the column's own tick
        // then shows.
        ASSERT_EQ(sensors.OnTimer(), SensorState::Tick::Shown) << row.name;
        dlg.OnTimer();
        EXPECT_EQ(gauges->Gauge(0).look(), row.first[0]) << row.name;
        EXPECT_NEAR(gauges->Gauge(0).fill(), row.firstFill, 1e-9) << row.name;
        EXPECT_EQ(gauges->Gauge(1).look(), row.first[1]) << row.name;
        // The third slot is the control: it stays inserted throughout, so its level from the
        // report, 220 / 440 = 0.5, must survive each row.
        EXPECT_EQ(gauges->Gauge(2).look(), Look::Level) << row.name << ": never pulled";
        EXPECT_NEAR(gauges->Gauge(2).fill(), 0.5, 1e-9) << row.name;
    }
    // A cartridge state that cannot be read changes nothing.
    fake.On("GetCartridgeStatus").Return(0);
    // Taken at face value these zeros would mark each slot as missing. Since the status read
    // fails, the gauge must keep its last level.
    slots = {0, 0, 0, 0, 0};
    sensors.OnTimer();
    dlg.OnTimer();
    EXPECT_EQ(gauges->Gauge(2).look(), Look::Level);
}

// The Japanese caption under the gauges breaks between phrases, never inside a word: each
// of its lines fits the column as it is laid out.
TEST_F(StatusColumn, JapaneseCaptionBreaksBetweenPhrases) {
    // Set before the column is built, so that its texts are made in Japanese.
    MessageTable::SetLanguage(Language::Japanese);
    CBasicInfoDlg dlg(session);
    // Widths mean something only once the layout has run, so the column is given a fixed width,
    // shown, and its pending events are processed before the caption is measured.
    dlg.setFixedWidth(300);
    dlg.show();
    QCoreApplication::processEvents();
    auto* caption = dlg.findChild<QLabel*>("supplyCaption");
    ASSERT_NE(caption, nullptr);
    // The breaks are newline characters in the text itself, so each piece can be measured on its
    // own. A piece wider than the label would be cut or wrapped at a place nobody chose.
    const QStringList lines = caption->text().split('\n');
    EXPECT_EQ(lines.size(), 5) << caption->text().toStdString();
    for (const QString& line : lines)
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(line), caption->width())
            << line.toStdString();
    // Puts the global language back for the tests that follow.
    MessageTable::SetLanguage(Language::English);
}

TEST_F(StatusColumn, DrainTankMissingOrFullIsMarked) {
    CBasicInfoDlg dlg(session);
    auto* gauges = dlg.findChild<SupplyGauges*>();
    // The second byte is now 0, so the drain sensor is off and, with no error to overrule it, the
    // tank counts as missing.
    fake.On("GetSensorState").Bytes(QByteArray("\x00\x00", 2));
    dlg.OnTimer();
    EXPECT_EQ(gauges->Gauge(5).look(), Look::Missing);
    EXPECT_TRUE(gauges->Gauge(5).alert());
    EXPECT_TRUE(gauges->Gauge(5).toolTip().contains("not inserted"));
    // The sensor is on again, so Full can only come from error 176, which takes precedence over a
    // tank that is in place.
    fake.On("GetSensorState").Bytes(QByteArray("\x00\x01", 2));
    fake.On("GetErrorCode").Return(176);
    dlg.OnTimer();
    EXPECT_EQ(gauges->Gauge(5).look(), Look::Full);
    EXPECT_TRUE(gauges->Gauge(5).toolTip().contains("full"));
}

}  // namespace
}  // namespace mendora
