// Input latency of the main window as the engineer meets it, measured from outside through
// the X server. The window runs on its own virtual display (Xvfb) against the simulated
// printer, connected, its status monitor ticking once a second. A second X connection on its
// own thread sends XTest clicks and times each one until the display shows its effect:
//  - a tab: from the button press until the pixels of the page area change;
//  - the File menu: from the button press until its popup window is mapped.
// Each series is run with the printer answering and with its daemon stopped (SIGSTOP), when
// every controller call waits for the library's 2 s deadline.
// Figures: median and longest latency of each kind, answering and stopped.
// Targets: the stopped median at most twice the answering one (for each kind); the longest
// latency with the printer stopped at most 150 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include "SilentDialogs.h"
#include "app/CMendoraDlg.h"
#include "app/XClicker.h"
#include "base/Clock.h"
#include "log/MessageTable.h"
#include "printer/CallGate.h"
#include "printer/Controller.h"
#include "printer/ControllerLoader.h"
#include "session/Session.h"
#include "support/Targets.h"

namespace {

using mendora::bench::ScreenPoint;
using mendora::bench::ScreenRect;
using mendora::bench::XClicker;

// The virtual display, the simulated printer and the connected window, for the whole run.
struct Rig {
    QTemporaryDir dir;
    QProcess daemon;
    mendora::SystemClock clock;
    mendora::test::SilentDialogs dialogs;
    std::unique_ptr<mendora::Session> session;
    std::unique_ptr<mendora::ControllerLibrary> library;
    std::unique_ptr<mendora::CMendoraDlg> window;
    QString error;

    ScreenPoint tabCentre[3];  ///< tabs 0 to 2
    ScreenRect pageArea;       ///< where the pages show
    ScreenPoint fileMenu;      ///< the File menu's title

    Rig() {
        const QString bin = QCoreApplication::applicationDirPath();
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        daemon.start(bin + "/vx41sim", {"--socket", dir.filePath("s.sock"), "--port", "0",
                                        "--no-state", "--speed", "4"});
        while (daemon.waitForReadyRead(10000) && !daemon.canReadLine()) {
        }
        if (!daemon.readLine().startsWith("vx41sim: ready")) {
            error = "simulator did not start";
            return;
        }
        qputenv("VX41SIM_SOCKET", dir.filePath("s.sock").toUtf8());
        mendora::MessageTable::SetLanguage(mendora::Language::English);
        mendora::CallGate::UseControllerThread(true);
        session = std::make_unique<mendora::Session>(clock, dialogs);
        library = std::make_unique<mendora::ControllerLibrary>(
            mendora::ControllerLibrary::kDefaultName, QStringList{bin});
        window = std::make_unique<mendora::CMendoraDlg>(*session);
        window->SetPrinterSelection([this](QString& model, QString& serial) {
            std::shared_ptr<mendora::Controller> last;
            auto c = mendora::LoadController(*library, last);
            if (!c || !c->Open()) return;
            session->controller().Set(c);
            model = QString::fromLatin1(mendora::kSupportedModel);
            serial = QString::fromLatin1(c->GetSerialNumber().text).trimmed();
        });
        window->SetBackup([](const QString&) {});
        window->move(0, 0);
        window->show();
        QElapsedTimer waited;
        waited.start();
        while (!session->ConnectionComplete() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!session->ConnectionComplete()) {
            error = "the window did not connect";
            return;
        }
        // Let the first ticks and paints settle.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTabBar* tabs = window->tabs();
        for (int i = 0; i < 3; ++i) {
            const QPoint c = tabs->mapToGlobal(tabs->tabRect(i).center());
            tabCentre[i] = {c.x(), c.y()};
        }
        const QWidget* area = window->page(0)->parentWidget();
        const QPoint topLeft = area->mapToGlobal(QPoint(0, 0));
        pageArea = {topLeft.x(), topLeft.y(), area->width(), area->height()};
        QMenuBar* menu = window->menu();
        const QPoint file = menu->mapToGlobal(menu->actionGeometry(menu->actions().at(0)).center());
        fileMenu = {file.x(), file.y()};
    }
    ~Rig() {
        ::kill(pid_t(daemon.processId()), SIGCONT);
        window.reset();
        if (session && session->controller().Get()) session->controller().Get()->Release();
        mendora::CallGate::UseControllerThread(false);
        daemon.terminate();
        daemon.waitForFinished(10000);
    }
};

// Made by the first benchmark, ended before the application object.
std::unique_ptr<Rig>& RigSlot() {
    static std::unique_ptr<Rig> rig;
    return rig;
}

Rig& TheRig() {
    if (!RigSlot()) RigSlot() = std::make_unique<Rig>();
    return *RigSlot();
}

struct Series {
    std::vector<double> tab, menu;
};

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Longest(const std::vector<double>& v) {
    if (v.empty()) return -1;
    return *std::max_element(v.begin(), v.end());
}

// Runs `clicks` tab clicks and as many menu clicks on the measuring thread while this thread
// serves the window's event loop. The clicks come at uneven moments against the 1 s tick.
Series Measure(Rig& rig, int clicks) {
    Series s;
    QEventLoop loop;
    std::atomic<bool> failed{false};
    std::thread measurer([&] {
        std::unique_ptr<XClicker> clicker = XClicker::Open();
        for (int i = 0; clicker && i < clicks; ++i) {
            const double tab = clicker->TimeTab(rig.tabCentre[1 + i % 2], rig.pageArea);
            if (tab >= 0) s.tab.push_back(tab);
            std::this_thread::sleep_for(std::chrono::milliseconds(230 + 37 * (i % 5)));
            const double menu = clicker->TimeMenu(rig.fileMenu);
            if (menu >= 0) s.menu.push_back(menu);
            std::this_thread::sleep_for(std::chrono::milliseconds(190 + 53 * (i % 3)));
        }
        failed = !clicker;
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    measurer.join();
    if (failed) s = {};
    return s;
}

void Keep(const Series& s, benchmark::State& state) {
    state.counters["tab_median_ms"] = Median(s.tab);
    state.counters["tab_longest_ms"] = Longest(s.tab);
    state.counters["menu_median_ms"] = Median(s.menu);
    state.counters["menu_longest_ms"] = Longest(s.menu);
    state.counters["clicks_timed"] = double(s.tab.size() + s.menu.size());
}

void Answering(benchmark::State& state) {
    Rig& rig = TheRig();
    if (!rig.error.isEmpty()) return state.SkipWithError(rig.error.toUtf8().constData());
    Series s;
    for (auto _ : state) s = Measure(rig, 12);
    if (s.tab.empty() || s.menu.empty()) return state.SkipWithError("no click was seen");
    Keep(s, state);
}
BENCHMARK(Answering)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void Stopped(benchmark::State& state) {
    Rig& rig = TheRig();
    if (!rig.error.isEmpty()) return state.SkipWithError(rig.error.toUtf8().constData());
    ::kill(pid_t(rig.daemon.processId()), SIGSTOP);
    // Ticks are under way by now: each waits for the library's deadline.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 2500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    Series s;
    for (auto _ : state) s = Measure(rig, 12);
    ::kill(pid_t(rig.daemon.processId()), SIGCONT);
    if (s.tab.empty() || s.menu.empty()) return state.SkipWithError("no click was seen");
    Keep(s, state);
}
BENCHMARK(Stopped)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A display of its own: the first free number from 90 on.
QProcess* StartXvfb() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return nullptr;
    for (int n = 90; n < 140; ++n) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
            QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            continue;
        auto* p = new QProcess;
        p->start(xvfb,
                 {QStringLiteral(":%1").arg(n), "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        p->waitForStarted(5000);
        for (int i = 0; i < 100 && p->state() == QProcess::Running; ++i) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                qputenv("DISPLAY", QStringLiteral(":%1").arg(n).toUtf8());
                return p;
            }
            QThread::msleep(50);
        }
        p->kill();
        p->waitForFinished();
        delete p;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QProcess* xvfb = StartXvfb();
    if (!xvfb) {
        std::fprintf(stderr, "bench_input_latency needs Xvfb (Debian package xvfb)\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("VX41SIM_TIMEOUT_MS", "2000");  // the stand-in library's deadline per call
    {
        QApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        mendora::bench::RunAll();
        using namespace mendora::bench;
        auto has = [](const char* n, const char* counter) {
            return Has(n, counter) && Figure(n, counter) >= 0;
        };
        std::printf("\nInput latency of the window (clicks through the X server):\n");
        for (const char* cond : {"Answering", "Stopped"})
            for (const char* kind : {"tab", "menu"}) {
                const std::string base = std::string(kind);
                if (!has(cond, (base + "_median_ms").c_str())) continue;
                std::printf("%-10s %-5s median %8.1f ms   longest %8.1f ms\n", cond, kind,
                            Figure(cond, base + "_median_ms"), Figure(cond, base + "_longest_ms"));
            }
        auto ratio = [](const char* what, const char* counter) {
            if (!Has("Stopped", counter) || !Has("Answering", counter) ||
                Figure("Answering", counter) <= 0)
                return PrintNotRun(what, 2, "x");
            PrintAtMost(what, Figure("Stopped", counter) / Figure("Answering", counter), 2, "x",
                        std::min(Runs("Stopped"), Runs("Answering")));
        };
        ratio("tab click: median stopped / median answering", "tab_median_ms");
        ratio("menu click: median stopped / median answering", "menu_median_ms");
        if (has("Stopped", "tab_longest_ms") && has("Stopped", "menu_longest_ms"))
            PrintAtMost(
                "stopped printer: longest latency (tab or menu)",
                std::max(Figure("Stopped", "tab_longest_ms"), Figure("Stopped", "menu_longest_ms")),
                150, "ms", Runs("Stopped"));
        else
            std::printf("%-58s     (not run)\n", "stopped printer: longest latency (tab or menu)");
        RigSlot().reset();
        benchmark::Shutdown();
    }
    xvfb->terminate();
    xvfb->waitForFinished(5000);
    delete xvfb;
    return 0;
}
