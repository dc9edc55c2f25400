#include "app/CMendoraApp.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

#include "app/CMendoraDlg.h"
#include "app/ConnectionFlow.h"
#include "app/DeferredIconStyle.h"
#include "app/PrinterLink.h"
#include "base/Clock.h"
#include "base/QtDialogs.h"
#include "log/MessageTable.h"
#include "printer/CallGate.h"

namespace mendora {

void UseLanguageOfTheInterface() {
    if (MessageTable::CurrentLanguage() != Language::Japanese) return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* name : {"qtbase_ja", "qt_ja"}) {
        auto* t = new QTranslator(qApp);
        if (t->load(QLatin1String(name), folder))
            QCoreApplication::installTranslator(t);
        else
            delete t;
    }
    if (!qobject_cast<QGuiApplication*>(qApp)) return;
    for (const char* family : {"Noto Sans CJK JP", "Noto Sans JP"}) {
        if (QFontDatabase::hasFamily(QLatin1String(family))) {
            QFont f = QGuiApplication::font();
            f.setFamilies({QLatin1String(family)});
            QGuiApplication::setFont(f);
            break;
        }
    }
}

bool CMendoraApp::InitInstance() {
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane Corporation"));
    QCoreApplication::setApplicationName(QStringLiteral("Mendora"));

    // A second copy ends at once and silently; the first is not disturbed. The lock is held
    // for the whole run (a lock left by a crashed run is recognised as stale).
    static InstanceLock lock;
    if (!lock.TryLock()) {
        // A runtime folder that cannot take the lock is no second copy: it is said.
        if (!lock.FolderProblem().isEmpty()) {
            std::fprintf(stderr, "mendora: %s\n", qPrintable(lock.FolderProblem()));
            QtDialogs().MessageBox(lock.FolderProblem(), MessageKind::Error);
            exitCode_ = 5;  // as mendora-cli's for a local file that could not be written
        }
        return false;
    }

    UseLanguageOfTheInterface();
    DeferStandardIcons();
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
