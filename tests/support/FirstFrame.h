#pragma once
// The main window opens the printer selection only after its first frame is painted, a few
// turns of the event loop after show(). These run the loop until that has happened (a bound on
// turns, not on time), for tests that drive the window from its start.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace mendora::test {

/// Runs the event loop until `done` holds, at most `turns` turns; each turn waits for an event
/// (a 1 ms timer makes sure one comes). Returns `done()`.
inline bool RunUntil(const std::function<bool()>& done, int turns = 2000) {
    QTimer wake;
    wake.start(1);
    for (int i = 0; i < turns && !done(); ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

/// Runs `act` once, as soon as a modal dialog of type `Dialog` is up (the selection the
/// window opens by itself, say); `act` gets the dialog.
template <typename Dialog>
void WhenModal(QObject* owner, std::function<void(Dialog*)> act) {
    auto* look = new QTimer(owner);
    look->setInterval(0);
    QObject::connect(look, &QTimer::timeout, owner, [look, act = std::move(act)] {
        auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        look->stop();
        look->deleteLater();
        act(dlg);
    });
    look->start();
}

}  // namespace mendora::test
