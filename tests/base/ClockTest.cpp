#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "base/Clock.h"
#include "base/Waiting.h"

namespace mendora {

// The window's Sleep keeps serving timers (the status monitor redraws, the window paints)
// instead of blocking the thread.
TEST(SystemClock, SleepKeepsTimersRunning) {
    SystemClock clock;
    int fired = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] { ++fired; });
    t.start(5);
    const qint64 before = clock.SteadyMs();
    clock.Sleep(60);
    EXPECT_GE(clock.SteadyMs() - before, 55);
    EXPECT_GE(fired, 3);
}

// The engineer's clicks arrive while an operation sleeps (the window stays live), and the
// sleep counts as a wait on the printer, so the window can refuse what would start a second
// operation under it.
TEST(SystemClock, SleepTakesInputAndCountsAsAWait) {
    struct Counter : QObject {
        int presses = 0;
        bool waitingThen = false;
        bool event(QEvent* e) override {
            if (e->type() != QEvent::MouseButtonPress) return QObject::event(e);
            ++presses;
            waitingThen = Waiting();
            return true;
        }
    } target;
    const QPointF at(1, 1);
    QCoreApplication::postEvent(
        &target, new QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                                 Qt::NoModifier));
    EXPECT_FALSE(Waiting());
    SystemClock clock;
    clock.Sleep(30);
    EXPECT_EQ(target.presses, 1) << "delivered during the sleep, not after it or never";
    EXPECT_TRUE(target.waitingThen);
    EXPECT_FALSE(Waiting());
}

}  // namespace mendora
