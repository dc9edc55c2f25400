#include "app/CMendoraApp.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLockFile>
#include <QStandardPaths>

#include "app/CAboutDlg.h"
#include "app/CEnvironmentDlg.h"
#include "app/CMendoraDlg.h"
#include "app/Clock.h"
#include "app/ConnectionFlow.h"
#include "app/QtDialogs.h"
#include "printer/CFirmUpgradeDlg.h"
#include "printer/CPrinterSettingDlg.h"
#include "printer/SpoolerQueues.h"
#include "printer/ControllerLoader.h"
#include "printer/PrinterSelection.h"

namespace mendora {

bool CMendoraApp::InitInstance() {
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane Corporation"));
    QCoreApplication::setApplicationName(QStringLiteral("Mendora"));

    // A second copy ends at once and silently; the first is not disturbed. The lock is held
    // for the whole run (a lock left by a crashed run is recognised as stale).
    static QLockFile lock(LockPath());
    if (!lock.tryLock(0)) return false;

    SystemClock clock;
    QtDialogs dialogs;
    Session session(clock, dialogs);
    CMendoraDlg window(session);
    dialogs.SetParent(&window);

    ControllerLibrary library;
    PrinterSelection selection(
        session, LibrarySource(library), SpoolerQueueLister(session),
        [&](Controller&, const QString& printerName) {
            InstallFirmware(session, [&](const QString& path) {
                std::unique_ptr<Spooler> spooler = PickSpoolerFor(session);
                CFirmUpgradeDlg dlg(session, *spooler, path, printerName, &window);
                return dlg.exec() == QDialog::Accepted;
            });
        });
    window.SetPrinterSelection([&](QString& model, QString& serial) {
        CPrinterSettingDlg dlg(selection, &window);
        dlg.exec();
        model = selection.SelectedModel();
        serial = selection.Serial();
        session.SetPrinterName(selection.PrinterName());
    });
    window.SetEnvironmentDialog([&] {
        CEnvironmentDlg dlg(session, [](const QUrl& url) { return QDesktopServices::openUrl(url); },
                            &window);
        dlg.exec();
    });
    window.SetVersionDialog([&] {
        CAboutDlg dlg(ReadVersionResource(), &window);
        dlg.exec();
    });
    window.exec();
    ShutdownPrinter(session);
    return false;
}

}  // namespace mendora
