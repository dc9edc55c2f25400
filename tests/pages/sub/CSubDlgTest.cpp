// The sub-unit page's view and the sensor state window: the fan field, the validation
// prompt, the stop that zeroes the field, the window's twenty rows with their marks, and the
// window closing (by OK, or when the printer goes off-line) with "Completed" logged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ById.h"
#include "CallText.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "PageFixture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/sub/CSensorDlg.h"
#include "pages/sub/CSubDlg.h"
#include "res/ControlIds.h"
#include "session/Session.h"

namespace mendora {

using test::ById;
namespace {

class CSubDlgTest : public test::PageFixture {
protected:
    CSubDlgTest() {
        QByteArray sensors(8, '\0');
        sensors[0] = char(0x60);  // both covers closed
        sensors[1] = char(0x03);  // drain cartridge in, wiper at its origin
        fake.On("GetSensorState").Bytes(sensors).Return(1);
        fake.On("CartridgeStatus::IsInserted").Return(1).When(1, 0);
        fake.On("CartridgeStatus::IsEmpty").Return(0).When(2, 1);
    }

    SubPage page{session};
};

TEST_F(CSubDlgTest, FanFieldStartAndStop) {
    CSubDlg view(page);
    EXPECT_EQ(view.property("controlId").toInt(), ctl::kSubUnitPage);
    for (int id : {ctl::kCheckChipsButton, ctl::kFanStartButton, ctl::kFanStopButton,
                   ctl::kSensorCheckButton, ctl::kBeepStartButton, ctl::kBeepStopButton})
        EXPECT_NE(ById<QPushButton>(&view, id), nullptr) << id;
    QLineEdit* fan = ById<QLineEdit>(&view, ctl::kFanPowerEdit);
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->text(), "0");

    fan->setText("40");
    ById<QPushButton>(&view, ctl::kFanStartButton)->click();
    EXPECT_EQ(fake.CallsTo("SetVacuumFan").at(0).args, test::Args({40}));
    EXPECT_EQ(Logged().last(), "Succeeded 40%");

    fan->setText("101");
    ById<QPushButton>(&view, ctl::kFanStartButton)->click();
    EXPECT_EQ(fake.CountOf("SetVacuumFan"), 1) << "nothing sent";
    EXPECT_EQ(dialogs.Messages(), QStringList({"Please enter an integer between 0 and 100."}));
    EXPECT_EQ(fan->text(), "101") << "the engineer's text stays to be corrected";

    fake.On("SetVacuumFan").Return(0);
    ById<QPushButton>(&view, ctl::kFanStopButton)->click();
    EXPECT_EQ(fan->text(), "0");
    EXPECT_EQ(Logged().mid(Logged().size() - 2), QStringList({"Stopping Fan", "Failed"}));
}

TEST_F(CSubDlgTest, SensorWindowShowsRowsWithMarks) {
    CSensorDlg window(session);
    window.timer().stop();  // ticks are driven by hand here
    EXPECT_EQ(window.property("controlId").toInt(), ctl::kSensorStateDlg);
    EXPECT_EQ(window.windowTitle(), "Sensor State");
    for (int row = 0; row < kSensorRowCount; ++row) {
        ASSERT_NE(ById<QLabel>(&window, ctl::kSensorValueFirst + row), nullptr) << row;
        EXPECT_TRUE(window.value(row)->text().isEmpty()) << "empty until the first tick";
    }
    EXPECT_EQ(SensorState::kTimerMs, 200);

    window.OnTimer();
    const QStringList expected{"-",  "-", "-",  "-",  "-",  "-", "-", "-",  "ON", "ON",
                               "ON", "-", "ON", "ON", "ON", "-", "-", "ON", "-",  "-"};
    for (int row = 0; row < kSensorRowCount; ++row) {
        EXPECT_EQ(ById<QLabel>(&window, ctl::kSensorValueFirst + row)->text(), expected[row])
            << row;
        EXPECT_EQ(window.mark(row)->property("lit").toBool(), expected[row] == "ON") << row;
    }
}

TEST_F(CSubDlgTest, SensorTickFiringDuringATickSkipsItself) {
    CSensorDlg window(session);
    window.timer().stop();
    int nested = 0;
    fake.On("GetSensorState").Do([&](test::FakeIo& io) {
        ++nested;
        window.OnTimer();  // the timer fires again while this tick waits on its call
        io.buffer[0] = 0x60;
        return 1;
    });
    window.OnTimer();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(fake.CountOf("GetStatus"), 1) << "the nested tick made no call";
    EXPECT_EQ(window.value(5)->text(), "-");
}

TEST_F(CSubDlgTest, SensorWindowClosesOffLineAndThePageLogsCompleted) {
    CSubDlg view(page);
    bool closedByTick = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<CSensorDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        window->OnTimer();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(Logged().last(), "Start Sensor checking");
        fake.On("GetStatus").Return(-1);  // the printer goes off-line
        window->OnTimer();
        EXPECT_FALSE(window->timer().isActive());
        EXPECT_EQ(window->result(), QDialog::Rejected);
        closedByTick = true;
    });
    ById<QPushButton>(&view, ctl::kSensorCheckButton)->click();
    EXPECT_TRUE(closedByTick);
    EXPECT_EQ(Logged(), QStringList({"Start Sensor checking", "Completed"}));
}

TEST_F(CSubDlgTest, SensorWindowClosedWithOkAlsoLogsCompleted) {
    CSubDlg view(page);
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<CSensorDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        ById<QPushButton>(window, ctl::kOk)->click();
    });
    ById<QPushButton>(&view, ctl::kSensorCheckButton)->click();
    EXPECT_EQ(Logged(), QStringList({"Start Sensor checking", "Completed"}));
}

}  // namespace
}  // namespace mendora
