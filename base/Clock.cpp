#include "base/Clock.h"

#include "base/HeldInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace mendora {

QDateTime SystemClock::Now() const {
    return QDateTime::currentDateTime();
}

qint64 SystemClock::SteadyMs() const {
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

void SystemClock::Sleep(int ms) {
    if (ms <= 0) return;
    // Inside the window: keep painting and serving timers, but hold back clicks and keys so
    // that nothing else starts while this operation waits.
    if (QCoreApplication::instance() && QThread::currentThread() == qApp->thread()) {
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        DropInputHeldDuringWait();
        return;
    }
    QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace mendora
