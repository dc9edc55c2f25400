#include "printer/CallGate.h"

#include "base/HeldInput.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <memory>

namespace mendora {

namespace {

struct Gate {
    std::unique_ptr<QThread> thread;
    std::unique_ptr<QObject> worker;  ///< lives in `thread`; calls run in its context
    int depth = 0;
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
    ++g.depth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{g.depth};
    if (!g.worker || !OnApplicationThread()) {
        call();
        return;
    }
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
    while (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    DropInputHeldDuringWait();
}

bool CallGate::InCall() {
    return TheGate().depth > 0;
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
    // Calls are synchronous, so none is queued any more: the thread ends after its last one.
    g.thread->quit();
    g.thread->wait();
    g.worker.reset();
    g.thread.reset();
}

}  // namespace mendora
