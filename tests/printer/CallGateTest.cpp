// The controller thread of the window: a library call runs on it while the caller's event loop
// goes on serving timers (without user input), calls stay one at a time in their order, and a
// tick that fires during a call skips itself.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <atomic>

#include "FakeController.h"
#include "printer/CallGate.h"
#include "printer/Controller.h"

namespace mendora {
namespace {

class CallGateTest : public ::testing::Test {
protected:
    CallGateTest() { CallGate::UseControllerThread(true); }
    ~CallGateTest() override { CallGate::UseControllerThread(false); }
};

TEST_F(CallGateTest, CallRunsOnTheControllerThreadWhileTheEventLoopServes) {
    QSemaphore answered;
    bool timerRan = false;
    QThread* callThread = nullptr;
    // The call can only end once the caller's event loop has run the timer: a frozen caller
    // would leave it waiting for its whole bound.
    QTimer::singleShot(0, [&] {
        timerRan = true;
        answered.release();
    });
    CallGate::Run([&] {
        callThread = QThread::currentThread();
        EXPECT_TRUE(answered.tryAcquire(1, 10000));
    });
    EXPECT_TRUE(timerRan);
    EXPECT_NE(callThread, QThread::currentThread());
    EXPECT_FALSE(CallGate::InCall());
}

TEST_F(CallGateTest, WrapperCallsGoThroughItInOrderAndReturnTheirResults) {
    test::FakeController fake;
    std::vector<QThread*> threads;
    fake.On("GetStatus").Do([&](test::FakeIo&) {
        threads.push_back(QThread::currentThread());
        return 0x2;
    });
    fake.On("GetErrorCode").Do([&](test::FakeIo&) {
        EXPECT_TRUE(CallGate::InCall());
        return 171;
    });
    auto controller = fake.MakeController();
    EXPECT_EQ(controller->GetStatus(), 0x2);
    EXPECT_EQ(controller->GetErrorCode(), 171);
    EXPECT_EQ(controller->GetStatus(), 0x2);
    EXPECT_EQ(fake.CallNames(), QStringList({"GetStatus", "GetErrorCode", "GetStatus"}));
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], QThread::currentThread());
    EXPECT_EQ(threads[0], threads[1]) << "one controller thread for every call";
}

TEST_F(CallGateTest, TickFiringDuringACallSkipsItself) {
    bool ticking = false;
    int ticks = 0, skipped = 0;
    auto tick = [&] {
        const TickGuard guard(ticking);
        if (guard.Skip()) {
            ++skipped;
            return;
        }
        ++ticks;
    };
    QSemaphore fired;
    QTimer::singleShot(0, [&] {
        tick();  // fires while the call below waits
        fired.release();
    });
    CallGate::Run([&] { EXPECT_TRUE(fired.tryAcquire(1, 10000)); });
    tick();
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(ticks, 1);
}

TEST(CallGateInline, WithoutTheControllerThreadCallsRunOnTheCaller) {
    QThread* callThread = nullptr;
    CallGate::Run([&] { callThread = QThread::currentThread(); });
    EXPECT_EQ(callThread, QThread::currentThread());
}

}  // namespace
}  // namespace mendora
