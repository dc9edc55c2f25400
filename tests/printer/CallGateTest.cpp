// The controller thread of the window: a library call runs on it while the caller's event loop
// goes on serving timers and input (counted as a wait), calls stay one at a time in their
// order, and work handed over without waiting runs between the calls, its answer applied on
// the caller's thread afterwards.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <atomic>

#include "FakeController.h"
#include "base/Waiting.h"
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

TEST_F(CallGateTest, PostedWorkReturnsAtOnceAndRunsBetweenTheCallersCalls) {
    // An operation makes three calls; work posted while the first one runs (a timer tick)
    // comes after it and before the second, never inside one, and its answer is applied on
    // this thread once it is done.
    std::vector<QString> order;  // written on the controller thread only
    std::atomic<bool> inside{false};
    auto call = [&](const QString& name) {
        CallGate::Run([&] {
            EXPECT_FALSE(inside.exchange(true)) << "calls never overlap";
            order.push_back(name);
            QThread::msleep(20);
            inside = false;
        });
    };
    std::atomic<bool> tickRan{false};
    bool ranBeforePostReturned = true;
    bool applied = false;
    QThread* appliedOn = nullptr;
    QTimer::singleShot(0, [&] {
        CallGate::Post(
            [&] {
                EXPECT_FALSE(inside.exchange(true));
                order.push_back(QStringLiteral("tick"));
                tickRan = true;
                inside = false;
            },
            [&] {
                applied = true;
                appliedOn = QThread::currentThread();
            });
        ranBeforePostReturned = tickRan;  // Post hands the work over without waiting
    });
    call(QStringLiteral("first"));
    call(QStringLiteral("second"));
    call(QStringLiteral("third"));
    EXPECT_FALSE(ranBeforePostReturned);
    EXPECT_EQ(order, (std::vector<QString>{"first", "tick", "second", "third"}));
    EXPECT_TRUE(applied);
    EXPECT_EQ(appliedOn, QThread::currentThread());
}

TEST_F(CallGateTest, ACallInFlightCountsAsAWaitAndTakesInput) {
    struct Target : QObject {
        bool pressed = false, waitingThen = false, inCallThen = false;
        bool event(QEvent* e) override {
            if (e->type() != QEvent::MouseButtonPress) return QObject::event(e);
            pressed = true;
            waitingThen = Waiting();
            inCallThen = CallGate::InCall();
            return true;
        }
    } target;
    const QPointF at(1, 1);
    QSemaphore delivered;
    QCoreApplication::postEvent(
        &target, new QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                                 Qt::NoModifier));
    QTimer::singleShot(0, [&] { delivered.release(); });
    // The call ends only once the caller's loop has gone past the click.
    CallGate::Run([&] { EXPECT_TRUE(delivered.tryAcquire(1, 10000)); });
    EXPECT_TRUE(target.pressed) << "input is taken while the call waits";
    EXPECT_TRUE(target.waitingThen);
    EXPECT_TRUE(target.inCallThen);
    EXPECT_FALSE(Waiting());
}

TEST_F(CallGateTest, StoppingTheThreadRunsTheWorkStillQueued) {
    std::atomic<int> ran{0};
    for (int i = 0; i < 3; ++i)
        CallGate::Post(
            [&] {
                QThread::msleep(5);
                ++ran;
            },
            [] {});
    CallGate::UseControllerThread(false);
    EXPECT_EQ(ran, 3);
    CallGate::UseControllerThread(true);  // as the fixture expects
}

TEST(CallGateInline, WithoutTheControllerThreadCallsRunOnTheCaller) {
    QThread* callThread = nullptr;
    CallGate::Run([&] { callThread = QThread::currentThread(); });
    EXPECT_EQ(callThread, QThread::currentThread());
    // Posted work too, its answer applied before Post returns.
    std::vector<int> order;
    CallGate::Post([&] { order.push_back(1); }, [&] { order.push_back(2); });
    order.push_back(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace mendora
