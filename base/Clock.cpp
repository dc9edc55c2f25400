#include "base/Clock.h"

#include "base/Waiting.h"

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
    // Inside the window: the window stays live while this operation waits (the wait counts
    // as one, so nothing that would start a second operation is taken meanwhile).
    if (QCoreApplication::instance() && QThread::currentThread() == qApp->thread()) {
        const WaitingScope waiting;
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        return;
    }
    QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace mendora
