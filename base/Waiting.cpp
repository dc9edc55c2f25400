/*
 * Counts nested waits in a plain int that only scopes on the application's thread change.
 */
#include "base/Waiting.h"

#include <QCoreApplication>
#include <QThread>

namespace mendora {

namespace {
int depth = 0;  // application thread only

bool OnApplicationThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
}  // namespace

bool Waiting() {
    return depth > 0;
}

WaitingScope::WaitingScope() : counted_(OnApplicationThread()) {
    if (counted_) ++depth;
}

// Uses the answer kept from construction, so each decrement matches its increment.
WaitingScope::~WaitingScope() {
    if (counted_) --depth;
}

}  // namespace mendora
