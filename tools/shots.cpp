// Renders the program's windows offscreen to PNG files, in English and Japanese, for the
// README and for looking at layout changes: mendora-shots OUTPUT_FOLDER
//
// The main window is connected to the simulated printer (vx41sim beside this program); the
// dialogs use a tiny in-process controller that answers like a connected VX-41.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/CAboutDlg.h"
#include "app/CMendoraApp.h"
#include "app/CMendoraDlg.h"
#include "base/Clock.h"
#include "SilentDialogs.h"
#include "log/MessageTable.h"
#include "pages/CBasicInfoDlg.h"
#include "pages/CFirmUpgradeDlg.h"
#include "pages/CSerialDlg.h"
#include "pages/CSystemDlg.h"
#include "printer/ControllerLoader.h"
#include "printer/CPrinterSettingDlg.h"
#include "printer/Controller.h"
#include "printer/PrinterSelection.h"
#include "printer/SocketSpooler.h"

namespace {

int Ok(ControllerApi*) { return 1; }
void Release(ControllerApi*) {}
int Status(ControllerApi*) { return 0x2; }
int Text(const char* text, char* buffer, int size) {
    const int n = std::min<int>(size, int(strlen(text)) + 1);
    memcpy(buffer, text, size_t(n));
    return n;
}
int Serial(ControllerApi*, char* b, int n) { return Text("ZS00123", b, n); }
int Firmware(ControllerApi*, char* b, int n) { return Text("1.31;VX41 MAIN", b, n); }

ControllerApiTable MakeTable() {
    ControllerApiTable t{};
    t.Open = Ok;
    t.Release = Release;
    t.GetStatus = Status;
    t.GetSerialNumber = Serial;
    t.GetFirmwareVersion = Firmware;
    t.EnterUpdateMode = [](ControllerApi*, int, int) { return 1; };
    t.GetDipSwitches = [](ControllerApi*) { return 2; };
    return t;
}
const ControllerApiTable kTable = MakeTable();
ControllerApi printer{&kTable};

void Save(QWidget& w, const QString& path) {
    w.show();
    QApplication::processEvents();
    w.grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;  // a data tree of its own, so no real settings or logs are touched
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("CUPS_SERVER", (home.path() + "/no-cups").toUtf8());
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    QProcess sim;
    sim.start(QCoreApplication::applicationDirPath() + "/vx41sim",
              {"--socket", home.path() + "/sim.sock", "--port", "0", "--no-state"});
    if (sim.waitForStarted(5000) && sim.waitForReadyRead(5000)) {
        qputenv("VX41SIM_SOCKET", (home.path() + "/sim.sock").toUtf8());
        QProcess::execute(QCoreApplication::applicationDirPath() + "/vx41sim",
                          {"ctl", "--socket", home.path() + "/sim.sock", "event", "14", "FB"});
    }

    for (auto [language, suffix] : {std::pair{mendora::Language::English, "en"},
                                    std::pair{mendora::Language::Japanese, "ja"}}) {
        mendora::MessageTable::SetLanguage(language);
        mendora::UseLanguageOfTheInterface();  // Japanese: Qt's own texts and the CJK font
        mendora::SystemClock clock;
        mendora::test::SilentDialogs dialogs;
        mendora::Session session(clock, dialogs);
        {
            // Connected to the simulated printer when it can be started, as an engineer sees it.
            const bool live = sim.state() == QProcess::Running;
            mendora::ControllerLibrary library(mendora::ControllerLibrary::kDefaultName,
                                               {QCoreApplication::applicationDirPath()});
            mendora::CMendoraDlg window(session);
            window.SetPrinterSelection([&](QString& model, QString& serial) {
                if (!live) return;
                std::shared_ptr<mendora::Controller> last;
                auto c = mendora::LoadController(library, last);
                if (!c || !c->Open()) return;
                session.controller().Set(c);
                model = QStringLiteral("Orvane VX-41");
                serial = QString::fromLatin1(c->GetSerialNumber().text);
            });
            window.show();
            QApplication::processEvents();
            if (auto* monitor = qobject_cast<mendora::CBasicInfoDlg*>(window.statusMonitor())) {
                monitor->OnTimer();
                monitor->OnTimer();
            }
            Save(window, out + QStringLiteral("/main-window-%1.png").arg(suffix));
            if (auto* c = session.controller().Get()) c->Release();
            session.controller().Clear();
        }
        mendora::PrinterSelection selection(
            session, [] { return std::make_shared<mendora::Controller>(&printer); },
            [] {
                return std::optional<std::vector<mendora::PrinterQueue>>(
                    {{"Orvane_VX-41", "Orvane VX-41"}, {"VX41_Hall_B", "Orvane VX-41"}});
            });
        mendora::CPrinterSettingDlg select(selection);
        select.OnConnect();
        Save(select, out + QStringLiteral("/printer-settings-%1.png").arg(suffix));

        mendora::CAboutDlg about;
        Save(about, out + QStringLiteral("/about-%1.png").arg(suffix));

        mendora::SocketSpooler spooler(home.path(), clock);
        mendora::CFirmUpgradeDlg firmware(session, spooler, home.path() + "/none.rfw", "none");
        Save(firmware, out + QStringLiteral("/firmware-upgrade-%1.png").arg(suffix));

        // The system page after a DIP switch read, as the window places it, and the serial
        // number dialog as it opens.
        session.controller().Set(std::make_shared<mendora::Controller>(&printer));
        {
            mendora::SystemPage page(session);
            page.ReadDipSwitches();
            mendora::CSystemDlg system(page, session);
            system.resize(585, 470);
            system.setAutoFillBackground(true);
            system.setBackgroundRole(QPalette::Base);
            Save(system, out + QStringLiteral("/system-page-%1.png").arg(suffix));
            mendora::CSerialDlg serialDlg(session);
            Save(serialDlg, out + QStringLiteral("/serial-number-%1.png").arg(suffix));
        }
        session.controller().Clear();
    }
    sim.terminate();
    sim.waitForFinished(5000);
    return 0;
}
