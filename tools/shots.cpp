// Renders the program's windows offscreen to PNG files, in English and Japanese, for the
// README and for looking at layout changes: mendora-shots OUTPUT_FOLDER
//
// The main window is connected to the simulated printer (vx41sim beside this program); the
// dialogs use a tiny in-process controller that answers like a connected VX-41.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "SilentDialogs.h"
#include "VersionInfo.h"
#include "app/CAboutDlg.h"
#include "app/CEnvironmentDlg.h"
#include "app/CMendoraApp.h"
#include "app/CMendoraDlg.h"
#include "base/Clock.h"
#include "log/MessageTable.h"
#include "pages/heater/CHeaterDlg.h"
#include "pages/ink/CISDlg.h"
#include "pages/ink/CInkFillDlg.h"
#include "pages/monitor/CBasicInfoDlg.h"
#include "pages/motor/CMotorDlg.h"
#include "pages/print/CFlushPosAdjDlg.h"
#include "pages/print/CPrintDlg.h"
#include "pages/report/CReportDlg.h"
#include "pages/sub/CSensorDlg.h"
#include "pages/sub/CSubDlg.h"
#include "pages/system/CFirmUpgradeDlg.h"
#include "pages/system/CSerialDlg.h"
#include "pages/system/CSystemDlg.h"
#include "printer/CPrinterSettingDlg.h"
#include "printer/Controller.h"
#include "printer/ControllerLoader.h"
#include "printer/PrinterSelection.h"
#include "printer/SocketSpooler.h"
#include "res/ControlIds.h"

namespace {

int Ok(ControllerApi*) {
    return 1;
}
// The printer object is a global lent to several controllers in turn, so there is nothing to free.
void Release(ControllerApi*) {}
int Status(ControllerApi*) {
    return 0x2;
}
// Copies the text with its terminator and returns the bytes written: "ZS00123" into a large buffer
// gives 8. A shorter buffer gets a cut text without a terminator, so a size of 4 yields "ZS00" and
// 4. The size must not be negative.
int Text(const char* text, char* buffer, int size) {
    const int n = std::min<int>(size, int(strlen(text)) + 1);
    memcpy(buffer, text, size_t(n));
    return n;
}
int Serial(ControllerApi*, char* b, int n) {
    return Text("ZS00123", b, n);
}
int Firmware(ControllerApi*, char* b, int n) {
    return Text("1.31;VX41 MAIN", b, n);
}

// The table starts zeroed and the slots not set here stay null, so a shot that needs another
// operation has to add it here.
ControllerApiTable MakeTable() {
    ControllerApiTable t{};
    t.Open = Ok;
    t.Release = Release;
    t.GetStatus = Status;
    t.GetSerialNumber = Serial;
    t.GetFirmwareVersion = Firmware;
    t.EnterUpdateMode = [](ControllerApi*, int, int) { return 1; };
    t.GetDipSwitches = [](ControllerApi*) { return 2; };
    // The comma operator stores 1500 through the pointer and then returns 1 as the result.
    t.StartFlushPositionAdjust = [](ControllerApi*, int* setting) { return *setting = 1500, 1; };
    // Direction 1 subtracts 50 and any other value adds 50, so 1500 becomes 1450 or 1550; the
    // comma then makes the result 1.
    t.StepFlushPosition = [](ControllerApi*, int direction, int* position) {
        return *position += direction == 1 ? -50 : 50, 1;
    };
    t.SetHeaterMode = [](ControllerApi*, int) { return 1; };
    return t;
}
// The printer object keeps a pointer to this table, so the table is a global that lasts as long as
// the object does.
const ControllerApiTable kTable = MakeTable();
ControllerApi printer{&kTable};

// Pending layout and paint events are handled between showing and grabbing, so the picture has the
// final layout. The widget stays visible afterwards, and the folder in the path must already
// exist.
void Save(QWidget& w, const QString& path) {
    w.show();
    QApplication::processEvents();
    w.grab().save(path);
}

// The ink system page, and the procedure dialog at three of its steps, against the simulated
// printer with its cartridges changed through `vx41sim ctl` (time sped up).
void InkShots(mendora::Session& session, const std::function<void(QStringList)>& ctl,
              const QString& out, const char* suffix) {
    mendora::InkSystemPage page(session);
    mendora::CISDlg view(page, session);
    view.resize(585, 470);
    Save(view, out + QStringLiteral("/ink-system-%1.png").arg(suffix));

    // The simulator is set up before the dialog opens, so that its first tick already meets this
    // state.
    ctl({"speed", "100000"});
    ctl({"cartridges", "11111"});
    ctl({"drain", "insert"});
    {
        mendora::CInkFillDlg wash(session, int(mendora::InkProcedureMode::HeadWash));
        wash.show();
        // The program never enters the application's event loop, so the dialog is moved along by
        // calling its timer handler directly.
        wash.OnTimer();
        Save(wash, out + QStringLiteral("/ink-procedure-wash-1-%1.png").arg(suffix));
        // Indexed by step number: odd steps from 1 to 7 get 00000 and even ones 11111. The empty
        // first entry keeps index and step equal.
        const char* slots[] = {"", "00000", "11111", "00000", "11111", "00000", "11111", "00000"};
        // The limit of 2000 tries keeps a procedure that stops advancing from hanging the run; the
        // picture then shows whatever step was reached.
        for (int tries = 0; wash.procedure().Step() < 9 && tries < 2000; ++tries) {
            const int step = wash.procedure().Step();
            // The array ends at index 7, so step 8 is passed by ticking alone.
            if (step <= 7) ctl({"cartridges", slots[step]});
            wash.OnTimer();
            // Waits only when the tick did not change the step, which gives the simulator time to
            // act; a step that advanced goes straight on.
            if (wash.procedure().Step() == step && step <= 7) QThread::msleep(2);
        }
        // One more tick after the change lets the dialog take in the new cartridge state before it
        // is drawn.
        ctl({"cartridges", "00000"});
        wash.OnTimer();
        Save(wash, out + QStringLiteral("/ink-procedure-wash-9-%1.png").arg(suffix));
        wash.timer().stop();
    }
    // The wash left the cartridges at 00000, so they are put back before the fill procedure
    // starts.
    ctl({"cartridges", "11111"});
    {
        mendora::CInkFillDlg fill(session, int(mendora::InkProcedureMode::InkFill));
        fill.show();
        // Ticks until the procedure enables OK, for at most 500 tries of 2 ms, so about one second
        // of waiting before the picture is taken regardless.
        for (int tries = 0; !fill.procedure().OkEnabled() && tries < 500; ++tries) {
            fill.OnTimer();
            QThread::msleep(2);
        }
        Save(fill, out + QStringLiteral("/ink-procedure-fill-2-%1.png").arg(suffix));
    }
}

// A clock whose steady time the shots set, for a temperature history of fifteen minutes.
class ShotClock final : public mendora::Clock {
public:
    // Wall time stays real and does not follow the steady time, which moves only by assignment or
    // Sleep.
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    qint64 SteadyMs() const override { return steady; }
    // Returns at once, so code that waits on this clock costs no real time.
    void Sleep(int ms) override { steady += ms; }
    qint64 steady = 0;
};

// The print adjustment page with values read, the flushing position dialog, and the heater
// page with the heaters switched off ten minutes ago, each at the window's page size.
void PageShots(mendora::Session& session, const QString& out, const char* suffix) {
    session.controller().Set(std::make_shared<mendora::Controller>(&printer));
    // The callback reports success without doing anything, so the page can be built without a way
    // to send what it is handed.
    mendora::PrintPage print(session, [](const QString&, int, int) { return true; });
    // The in-process printer has no operations that supply these values, so they are written
    // straight into the page, before the view is built on it.
    mendora::PrintValues& v = print.values();
    v.headRank = {"A1B2C3D4", "E5F6G7H8", "J9K1L2M3"};
    v.currentFeed = "1.01";
    v.measuredLength = "396";
    v.newFeed = "1.01";
    v.currentBiDir = "-3";
    v.biDirIndex = 37;
    mendora::CPrintDlg printView(print, session);
    printView.setFixedSize(585, 470);
    Save(printView, out + QStringLiteral("/print-page-%1.png").arg(suffix));

    mendora::CFlushPosAdjDlg flush(session);
    flush.Begin();
    flush.adjust().Step(mendora::FlushPositionAdjust::kLeft);
    // The step went to the adjustment object directly and not through the dialog, so the shown
    // values are refreshed by hand.
    flush.ShowValues();
    Save(flush, out + QStringLiteral("/flushing-position-%1.png").arg(suffix));
    flush.hide();

    // The heater page gets a session of its own because the caller's runs on the system clock,
    // whose steady time cannot be set. Clock and dialogs are declared first so that they outlive
    // the session using them.
    ShotClock clock;
    mendora::test::SilentDialogs dialogs;
    mendora::Session heaterSession(clock, dialogs);
    heaterSession.Start();  // its log goes to the temporary data tree
    mendora::HeaterPage heater(heaterSession);
    heaterSession.controller().Set(std::make_shared<mendora::Controller>(&printer));
    heater.Toggle();  // the heaters off, as the readings show
    // One reading every five seconds from 0 to 900 makes 181 readings.
    for (int s = 0; s <= 15 * 60; s += 5) {
        // The clock is moved before each report, so that a reading falls at its own time and not
        // at the previous one's.
        clock.steady = s * 1000;
        // Minutes since the switch-off, held at 0 before it: 300 s gives 0, 600 s gives 5 and 900
        // s gives 10.
        const double off = std::max(0, s - 300) / 60.0;  // switched off after five minutes
        // Starts at 400 and decays towards 250, losing about 63% of the gap every three minutes:
        // 278 at 600 s and 255 at 900 s.
        const int printHeater = int(250 + 150 * std::exp(-off / 3.0));
        // The same curve from 32 towards 26, but slower, with five minutes in place of three: 28
        // at 600 s.
        const int head = int(26 + 6 * std::exp(-off / 5.0));
        heaterSession.ReportTemperatures(printHeater, head);
    }
    mendora::CHeaterDlg heaterView(heater);
    heaterView.setFixedSize(585, 470);
    Save(heaterView, out + QStringLiteral("/heater-page-%1.png").arg(suffix));
    heaterSession.controller().Clear();
    session.controller().Clear();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts(
            "usage: mendora-shots [OUTPUT_FOLDER]   (default: the current folder)\n"
            "renders the windows offscreen, in English and Japanese, to PNG files\n"
            "       mendora-shots --help | --version");
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("mendora-shots %s\n", MENDORA_FILE_VERSION);
        return 0;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "mendora-shots: unknown option %s (see --help)\n", argv[argc - 1]);
        return 2;
    }
    // A 1366x768 screen, the smallest an engineer's laptop has (the default offscreen screen,
    // 800x600, would bound the main window).
    QTemporaryDir screenDir;
    {
        QFile config(screenDir.filePath("screen.json"));
        if (config.open(QIODevice::WriteOnly))
            config.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
                             "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    }
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" + screenDir.filePath("screen.json").toUtf8());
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
            bool selected = false;
            window.SetPrinterSelection([&](QString& model, QString& serial) {
                selected = true;
                if (!live) return;
                std::shared_ptr<mendora::Controller> last;
                auto c = mendora::LoadController(library, last);
                if (!c || !c->Open()) return;
                session.controller().Set(c);
                model = QStringLiteral("Orvane VX-41");
                serial = QString::fromLatin1(c->GetSerialNumber().text);
            });
            window.show();
            // The selection runs once the window has painted its first frame (a turn waits
            // for the next event; the window's own bound on that frame ends the wait).
            for (int turn = 0; turn < 1000 && !selected; ++turn)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // A system report fetched, so that the status column shows the ink levels.
            if (auto* report = window.findChild<mendora::CReportDlg*>(); report && live)
                for (auto* b : report->findChildren<QPushButton*>())
                    if (b->property("controlId").toInt() == mendora::ctl::kGetReportButton)
                        b->click();
            if (auto* monitor = qobject_cast<mendora::CBasicInfoDlg*>(window.statusMonitor())) {
                monitor->OnTimer();
                monitor->OnTimer();
            }
            Save(window, out + QStringLiteral("/main-window-%1.png").arg(suffix));
            // The pages with plots as the window places them (each scrolls in its own area).
            for (auto [tab, name] : {std::pair{4, "motor"}, std::pair{5, "heater"}}) {
                if (window.tabs()->count() <= tab) break;
                window.tabs()->setCurrentIndex(tab);
                Save(window, out + QStringLiteral("/main-window-%1-%2.png").arg(name, suffix));
            }
            window.tabs()->setCurrentIndex(0);
            // The cutting page with the High pressure and both corrections read.
            if (live && window.tabs()->count() > 2) {
                window.tabs()->setCurrentIndex(2);
                QWidget* cutting = window.page(2);
                for (auto* list : cutting->findChildren<QComboBox*>()) list->setCurrentIndex(1);
                for (auto* b : cutting->findChildren<QPushButton*>()) {
                    const int id = b->property("controlId").toInt();
                    if (id == mendora::ctl::kToolPressureGetButton ||
                        id == mendora::ctl::kCropCutGetButton ||
                        id == mendora::ctl::kPrintCutGetButton)
                        b->click();
                }
                Save(window, out + QStringLiteral("/cutting-page-%1.png").arg(suffix));
            }
            if (live && session.controller().Get()) {
                // The motor page after a current check with a load bump, the sub-unit page and
                // the sensor window with the maintenance cover open, as the window places them.
                for (const QStringList& args :
                     {QStringList{"speed", "1000"}, QStringList{"scan-load", "62", "180"},
                      QStringList{"sensor", "mainte-cover-closed", "off"}})
                    QProcess::execute(
                        QCoreApplication::applicationDirPath() + "/vx41sim",
                        QStringList{"ctl", "--socket", home.path() + "/sim.sock"} + args);
                mendora::MotorPage motor(session);
                motor.CheckScanCurrent();  // the save dialog answers Cancel; the plot stays
                mendora::CMotorDlg motorView(motor);
                motorView.setFixedSize(585, 470);
                Save(motorView, out + QStringLiteral("/motor-page-%1.png").arg(suffix));
                mendora::SubPage sub(session);
                mendora::CSubDlg subView(sub);
                subView.setFixedSize(585, 470);
                Save(subView, out + QStringLiteral("/sub-page-%1.png").arg(suffix));
                mendora::CSensorDlg sensors(session);
                sensors.timer().stop();
                sensors.OnTimer();
                Save(sensors, out + QStringLiteral("/sensor-state-%1.png").arg(suffix));
                QProcess::execute(QCoreApplication::applicationDirPath() + "/vx41sim",
                                  {"ctl", "--socket", home.path() + "/sim.sock", "sensor",
                                   "mainte-cover-closed", "on"});
            }
            if (session.controller().Get())
                InkShots(
                    session,
                    [&](const QStringList& args) {
                        QProcess::execute(
                            QCoreApplication::applicationDirPath() + "/vx41sim",
                            QStringList{"ctl", "--socket", home.path() + "/sim.sock"} + args);
                    },
                    out, suffix);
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

        mendora::CEnvironmentDlg environment(session, {});
        Save(environment, out + QStringLiteral("/environment-%1.png").arg(suffix));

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
        PageShots(session, out, suffix);
    }
    sim.terminate();
    sim.waitForFinished(5000);
    return 0;
}
