#include <gtest/gtest.h>

#include <QTimer>

#include "base/Clock.h"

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

}  // namespace mendora
