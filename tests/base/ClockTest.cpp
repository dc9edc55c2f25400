#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "base/Clock.h"
#include "base/HeldInput.h"
#include "printer/CallGate.h"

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

// Input that waited behind a printer wait is dropped when the wait ends; other events still
// arrive.
TEST(HeldInput, DroppedWhenTheWaitEndsOtherEventsDelivered) {
    struct Counter : QObject {
        QList<QEvent::Type> got;
        bool event(QEvent* e) override {
            got << e->type();
            return true;
        }
    } target;
    const QPointF at(1, 1);
    QCoreApplication::postEvent(
        &target, new QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                                 Qt::NoModifier));
    QCoreApplication::postEvent(&target,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    DropInputHeldDuringWait();
    EXPECT_EQ(target.got, QList<QEvent::Type>{QEvent::User});

    QCoreApplication::postEvent(&target,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_EQ(target.got.size(), 2) << "outside a wait's end input is delivered as usual";
}

// The reads of a timer tick keep the input given meanwhile: it arrives after the tick, so a
// printer that no longer answers (every read waits for the deadline) never swallows a click.
TEST(HeldInput, KeptForLaterDuringATimerTick) {
    struct Counter : QObject {
        int presses = 0;
        bool event(QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress) ++presses;
            return true;
        }
    } target;
    const QPointF at(1, 1);
    {
        bool ticking = false;
        const TickGuard tick(ticking);
        ASSERT_FALSE(tick.Skip());
        QCoreApplication::postEvent(
            &target, new QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton,
                                     Qt::LeftButton, Qt::NoModifier));
        DropInputHeldDuringWait();  // as a read of the tick ends
        EXPECT_EQ(target.presses, 0) << "not delivered inside the tick";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(target.presses, 1) << "delivered once the tick is over";

    QCoreApplication::postEvent(
        &target, new QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                                 Qt::NoModifier));
    DropInputHeldDuringWait();
    QCoreApplication::processEvents();
    EXPECT_EQ(target.presses, 1) << "an operation's wait still drops it";
}

}  // namespace mendora
