// Renders the main window offscreen to PNG files, in English and Japanese, for the README and
// for looking at layout changes: mendora-shots OUTPUT_FOLDER
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include "app/CMendoraDlg.h"
#include "app/Clock.h"
#include "app/QtDialogs.h"
#include "log/MessageTable.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;  // a data tree of its own, so no real settings or logs are touched
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    struct Shot {
        mendora::Language language;
        const char* name;
    } shots[] = {{mendora::Language::English, "main-window-en.png"},
                 {mendora::Language::Japanese, "main-window-ja.png"}};
    for (const Shot& s : shots) {
        mendora::MessageTable::SetLanguage(s.language);
        mendora::SystemClock clock;
        mendora::QtDialogs dialogs;
        mendora::Session session(clock, dialogs);
        mendora::CMendoraDlg window(session);
        window.show();
        app.processEvents();
        window.grab().save(out + '/' + QLatin1String(s.name));
    }
    return 0;
}
