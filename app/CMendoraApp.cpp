#include "app/CMendoraApp.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

#include "app/ApplicationStyle.h"
#include "app/CMendoraDlg.h"
#include "app/ConnectionFlow.h"
#include "app/PrinterLink.h"
#include "app/StatusSnapshot.h"
#include "base/Clock.h"
#include "base/QtDialogs.h"
#include "base/Translations.h"
#include "log/MessageTable.h"
#include "printer/CallGate.h"

namespace mendora {

void UseLanguageOfTheInterface() {
    // The language of the numbered texts (the environment's, unless one was chosen).
    const bool japanese = MessageTable::CurrentLanguage() == Language::Japanese;
    InstallTranslations(japanese ? QStringLiteral("ja") : QStringLiteral("en"));
    if (!japanese) return;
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
    UseApplicationStyle();
    // The window waits on the printer in its event loop, never inside a call.
    CallGate::UseControllerThread(true);
    {
        SystemClock clock;
        QtDialogs dialogs;
        Session session(clock, dialogs);
        // The file choosers open in the data folder's backup/ until a folder is chosen.
        dialogs.folders().SetFirstFolder(
            [&session] { return session.log().GetDataFolder() + QStringLiteral("backup/"); });
        // Each status tick is published, so `mendora-cli status` answers while we hold the
        // printer.
        session.SetStatusListener([&session](const StatusReading& reading) {
            PublishStatus(PublishedFrom(session, reading));
        });
        CMendoraDlg window(session);
        dialogs.SetParent(&window);
        window.exec();
        ShutdownPrinter(session);
        session.SetStatusListener({});
        WithdrawStatus();
    }
    CallGate::UseControllerThread(false);
    return false;
}

}  // namespace mendora
