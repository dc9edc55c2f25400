// What the sensor state window shows at each tick: the ten sensor rows from the sensor word
// (the two cover rows inverted), the cartridge rows from fresh cartridge objects, a failed
// read that keeps the rows, and the off-line tick that closes the window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>

#include "CallText.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "PageFixture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/sub/SensorState.h"
#include "printer/CallGate.h"
#include "res/ControlIds.h"
#include "session/Session.h"

namespace mendora {
namespace {

QStringList Texts(const SensorState& s, int from = 0, int count = kSensorRowCount) {
    QStringList out;
    for (int i = from; i < from + count; ++i) out << s.Texts()[size_t(i)];
    return out;
}

QByteArray SensorBytes(uint16_t word) {
    QByteArray b(8, '\0');
    b[0] = char(word & 0xFF);
    b[1] = char(word >> 8);
    return b;
}

class SensorStateTest : public test::PageFixture {
protected:
    SensorStateTest() {
        fake.On("CartridgeStatus::IsInserted").Return(0);
        fake.On("CartridgeStatus::IsEmpty").Return(0);
    }

    SensorState state{session};
};

TEST_F(SensorStateTest, SensorRowsFromTheWord) {
    struct Row {
        uint16_t word;
        QStringList texts;  // rows 1169 to 1178
    };
    const QString on = "ON", off = "-";
    const Row rows[] = {
        {0x0060, {off, off, off, off, off, off, off, off, off, off}},  // both covers closed
        {0x0000, {off, off, off, off, off, on, on, off, off, off}},    // both covers open
        {0x0300, {off, off, off, off, off, on, on, off, on, on}},
        {0x03FF, {on, on, on, on, on, off, off, on, on, on}},
        {0xFC1F, {on, on, on, on, on, on, on, off, off, off}},  // bits above 9 are not shown
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(QString::number(r.word, 16).toStdString());
        fake.On("GetSensorState").Bytes(SensorBytes(r.word)).Return(1);
        ASSERT_EQ(state.OnTimer(), SensorState::Tick::Shown);
        EXPECT_EQ(Texts(state, 0, kMachineSensorRows), r.texts);
        for (int i = 0; i < kMachineSensorRows; ++i) EXPECT_EQ(state.IsOn(i), r.texts[i] == on);
    }
}

TEST_F(SensorStateTest, CartridgeRowsAskAFreshObjectPerQuery) {
    fake.On("GetSensorState").Bytes(SensorBytes(0x0060)).Return(1);
    fake.On("CartridgeStatus::IsInserted").Return(1).When(1, 0);
    fake.On("CartridgeStatus::IsEmpty").Return(0).When(3, 1);
    ASSERT_EQ(state.OnTimer(), SensorState::Tick::Shown);
    EXPECT_EQ(Texts(state, 10, 10),
              QStringList({"ON", "-", "ON", "ON", "ON", "-", "-", "-", "ON", "-"}));

    QStringList expected{"GetStatus()", "GetSensorState(8)"};
    for (int slot = 0; slot < 5; ++slot)
        expected << "GetCartridgeStatus()" << QString("CartridgeStatus::IsInserted(%1)").arg(slot);
    for (int slot = 0; slot < 5; ++slot)
        expected << "GetCartridgeStatus()" << QString("CartridgeStatus::IsEmpty(%1)").arg(slot);
    EXPECT_EQ(test::CallTexts(fake), expected);
}

TEST_F(SensorStateTest, MissingCartridgeObjectShowsDash) {
    fake.On("GetSensorState").Bytes(SensorBytes(0x0060)).Return(1);
    fake.On("CartridgeStatus::IsInserted").Return(1);
    fake.On("GetCartridgeStatus").Sequence({1, 0, 1, 1, 1, 0}).Return(1);
    ASSERT_EQ(state.OnTimer(), SensorState::Tick::Shown);
    EXPECT_EQ(Texts(state, 10, 5), QStringList({"ON", "-", "ON", "ON", "ON"}));
}

TEST_F(SensorStateTest, FailedReadLogsFailedAndKeepsTheRows) {
    EXPECT_TRUE(Texts(state).join("").isEmpty()) << "empty before the first tick";
    fake.On("GetSensorState").Bytes(SensorBytes(0x0301)).Return(1);
    ASSERT_EQ(state.OnTimer(), SensorState::Tick::Shown);
    const QStringList shown = Texts(state);
    fake.On("GetSensorState").Bytes(SensorBytes(0)).Return(0);
    fake.ClearCalls();
    EXPECT_EQ(state.OnTimer(), SensorState::Tick::ReadFailed);
    EXPECT_EQ(state.OnTimer(), SensorState::Tick::ReadFailed);
    EXPECT_EQ(Texts(state), shown);
    EXPECT_EQ(fake.CountOf("GetCartridgeStatus"), 0);
    EXPECT_EQ(test::LoggedTexts(session.log()), QStringList({"Failed"}))
        << "a repeated line shows once";
}

TEST_F(SensorStateTest, OffLineTickReadsNothingMore) {
    fake.On("GetStatus").Return(-1);
    EXPECT_EQ(state.OnTimer(), SensorState::Tick::Offline);
    EXPECT_EQ(test::CallTexts(fake), QStringList({"GetStatus()"}));
    EXPECT_TRUE(test::LoggedTexts(session.log()).isEmpty());
    session.controller().Clear();
    EXPECT_EQ(state.OnTimer(), SensorState::Tick::Offline) << "no printer at all reads as off-line";
}

TEST(SensorRows, IdsAndLabelsInTheirOrder) {
    for (int i = 0; i < kSensorRowCount; ++i)
        EXPECT_EQ(kSensorRows[size_t(i)].valueId, ctl::kSensorValueFirst + i);
    EXPECT_STREQ(kSensorRows[5].label, "Front cover");
    EXPECT_STREQ(kSensorRows[6].label, "Maintenance Cover");
    EXPECT_STREQ(kSensorRows[10].label, "Slot1 inserted");
    EXPECT_STREQ(kSensorRows[19].label, "Slot5 empty");
}

// In the window the tick's reads go to the controller thread: the tick returns at once, a
// tick while they are out skips itself, and the rows change when they come back.
TEST_F(SensorStateTest, TheWindowsTickReturnsAndShowsTheRowsWhenTheReadsCome) {
    CallGate::UseControllerThread(true);
    const auto stop = qScopeGuard([] { CallGate::UseControllerThread(false); });
    QSemaphore answer;
    fake.On("GetSensorState").Do([&](test::FakeIo& io) {
        EXPECT_TRUE(answer.tryAcquire(1, 10000));
        io.buffer[0] = 0x01;  // carriage lock
        return 1;
    });
    int ticks = 0;
    SensorState::Tick last = SensorState::Tick::ReadFailed;
    auto done = [&](SensorState::Tick t) {
        ++ticks;
        last = t;
    };
    state.StartTick(done);
    EXPECT_TRUE(state.TickInFlight());
    state.StartTick(done);  // the next 200 ms tick, while the first is out
    EXPECT_EQ(state.Texts()[0], "") << "nothing shown before the reads come";
    answer.release(1);
    QElapsedTimer waited;
    waited.start();
    while (state.TickInFlight() && waited.elapsed() < 10000) QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(last, SensorState::Tick::Shown);
    EXPECT_EQ(state.Texts()[0], "ON");
}

}  // namespace
}  // namespace mendora
