/*
 * Discards held input by processing the pending events once under an application-wide filter that
 * swallows mouse, key, wheel and touch events, while other types pass through.
 */
#include "base/HeldInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace mendora {

namespace {
class InputDropper final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Wheel:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                return true;
            default:
                return false;
        }
    }
};

// A count rather than a flag, so scopes can nest: when the inner of two ends, 1 remains and input
// is still kept.
int keepDepth = 0;  // application thread only
}  // namespace

KeepHeldInput::KeepHeldInput() {
    ++keepDepth;
}
KeepHeldInput::~KeepHeldInput() {
    --keepDepth;
}

void DropInputHeldDuringWait() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || keepDepth > 0) return;
    InputDropper dropper;
    app->installEventFilter(&dropper);
    // Pending timers and paints run here as well, so their handlers can execute before this call
    // returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    app->removeEventFilter(&dropper);
}

}  // namespace mendora
