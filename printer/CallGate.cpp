#include "printer/CallGate.h"

#include "base/Waiting.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <memory>

namespace mendora {

namespace {

struct Gate {
    std::unique_ptr<QThread> thread;
    std::unique_ptr<QObject> worker;  ///< lives in `thread`; calls run in its context
    int depth = 0;  ///< calls of the application thread under way (touched only there)
};

Gate& TheGate() {
    static Gate gate;
    return gate;
}

bool OnApplicationThread() {
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace

void CallGate::Run(const std::function<void()>& call) {
    Gate& g = TheGate();
    if (!g.worker || !OnApplicationThread()) {
        call();
        return;
    }
    ++g.depth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{g.depth};
    const WaitingScope waiting;
    bool done = false;
    QEventLoop loop;
    // The call runs on the controller thread; its end is told back on this thread, so `done`
    // and `loop` are only touched here, and both outlive everything that refers to them.
    QMetaObject::invokeMethod(
        g.worker.get(),
        [&call, &done, &loop] {
            call();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [&done, &loop] {
                    done = true;
                    loop.quit();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    while (!done) loop.exec();
}

void CallGate::Post(std::function<void()> work, std::function<void()> done) {
    Gate& g = TheGate();
    if (!g.worker || !OnApplicationThread()) {
        work();
        done();
        return;
    }
    QMetaObject::invokeMethod(
        g.worker.get(),
        [work = std::move(work), done = std::move(done)]() mutable {
            work();
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(done),
                                      Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

bool CallGate::InCall() {
    return TheGate().depth > 0;
}

bool CallGate::OnControllerThread() {
    const Gate& g = TheGate();
    return g.thread && QThread::currentThread() == g.thread.get();
}

bool CallGate::Threaded() {
    return bool(TheGate().worker);
}

void CallGate::UseControllerThread(bool on) {
    Gate& g = TheGate();
    if (on == bool(g.worker) || !OnApplicationThread()) return;
    if (on) {
        g.thread = std::make_unique<QThread>();
        g.thread->setObjectName(QStringLiteral("controller"));
        g.worker = std::make_unique<QObject>();
        g.worker->moveToThread(g.thread.get());
        g.thread->start();
        return;
    }
    // The thread ends after the work queued before this point.
    QMetaObject::invokeMethod(
        g.worker.get(), [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    g.thread->wait();
    g.worker.reset();
    g.thread.reset();
}

}  // namespace mendora
