#include "app/CMendoraApp.h"

#include <QCoreApplication>

#include "app/CMendoraDlg.h"
#include "base/Clock.h"
#include "app/ConnectionFlow.h"
#include "app/PrinterLink.h"
#include "base/QtDialogs.h"
#include "printer/CallGate.h"

namespace mendora {

bool CMendoraApp::InitInstance() {
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane Corporation"));
    QCoreApplication::setApplicationName(QStringLiteral("Mendora"));

    // A second copy ends at once and silently; the first is not disturbed. The lock is held
    // for the whole run (a lock left by a crashed run is recognised as stale).
    static InstanceLock lock;
    if (!lock.TryLock()) return false;

    // The window waits on the printer in its event loop, never inside a call.
    CallGate::UseControllerThread(true);
    {
        SystemClock clock;
        QtDialogs dialogs;
        Session session(clock, dialogs);
        CMendoraDlg window(session);
        dialogs.SetParent(&window);
        window.exec();
        ShutdownPrinter(session);
    }
    CallGate::UseControllerThread(false);
    return false;
}

}  // namespace mendora
