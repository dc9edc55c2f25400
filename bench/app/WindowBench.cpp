// How the window fares against a real simulated printer (its own daemon process). As in the
// window, every controller call goes through the controller thread and every wait through
// the window's clock.
//  - Tick: one status-monitor tick as its timer runs it: its eleven controller calls (handed
//    to the controller thread, the window's event loop running meanwhile) and the repaint of
//    the whole page (a real tick repaints only what changed, so this bounds it). The period
//    is 1000 ms. Target: the tick's wall time <= 5% of the period; the CPU time of the whole
//    process per tick (both threads) is printed beside it.
//  - WaitForMotion: the motor page's scan load current check as its button runs it: the
//    carriage scans while the printer measures, the page waits for the motion to end, lets
//    it settle, reads the samples and saves them. A probe timer every 5 ms records the
//    longest gap between its ticks, the longest time the window could not paint.
//    Target: <= 50 ms.
// What the engineer meets with a stopped printer (input latency, not painting) is measured
// from outside by bench_input_latency (InputLatencyBench.cpp).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <ctime>

#include "SilentDialogs.h"
#include "base/Clock.h"
#include "pages/monitor/CBasicInfoDlg.h"
#include "pages/motor/MotorPage.h"
#include "printer/CallGate.h"
#include "printer/Controller.h"
#include "printer/ControllerLoader.h"
#include "session/Session.h"
#include "support/Targets.h"

namespace {

// One daemon and one connected session for the whole run.
struct Rig {
    QTemporaryDir dir;
    QProcess daemon;
    mendora::SystemClock clock;
    mendora::test::SilentDialogs dialogs;
    std::unique_ptr<mendora::Session> session;
    std::unique_ptr<mendora::ControllerLibrary> library;
    bool ok = false;

    Rig() {
        const QString bin = QCoreApplication::applicationDirPath();
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        daemon.start(bin + "/vx41sim", {"--socket", dir.filePath("s.sock"), "--port", "0",
                                        "--no-state", "--speed", "4"});
        while (daemon.waitForReadyRead(10000) && !daemon.canReadLine()) {
        }
        if (!daemon.readLine().startsWith("vx41sim: ready")) return;
        qputenv("VX41SIM_SOCKET", dir.filePath("s.sock").toUtf8());
        session = std::make_unique<mendora::Session>(clock, dialogs);
        session->Start();
        library = std::make_unique<mendora::ControllerLibrary>(
            mendora::ControllerLibrary::kDefaultName, QStringList{bin});
        std::shared_ptr<mendora::Controller> last;
        auto c = mendora::LoadController(*library, last);
        if (!c || !c->Open()) return;
        session->controller().Set(c);
        session->SetConnectionComplete(true);
        ok = true;
    }
    ~Rig() {
        if (session && session->controller().Get()) session->controller().Get()->Release();
        daemon.terminate();
        daemon.waitForFinished(10000);
    }
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget* w, qint64& count) : count_(count) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count_;
        return false;
    }

private:
    qint64& count_;
};

Rig& TheRig() {
    static Rig rig;
    return rig;
}

void Tick(benchmark::State& state) {
    Rig& rig = TheRig();
    if (!rig.ok) return state.SkipWithError("simulator not reachable");
    mendora::CBasicInfoDlg page(*rig.session);
    page.resize(300, 470);
    page.show();
    page.OnTimer();  // the event baseline
    QApplication::processEvents();
    qint64 painted = 0;
    PaintCounter counter(&page, painted);
    timespec start{}, end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    QElapsedTimer wall;
    wall.start();
    for (auto _ : state) {
        page.OnTimer();
        page.update();  // the whole page: a tick repaints only what changed, so this bounds it
        QApplication::processEvents();
    }
    const double wallMs = double(wall.nsecsElapsed()) / 1e6 / double(state.iterations());
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    const double cpuMs = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
    if (painted < state.iterations())
        state.SkipWithError("the page was not painted after each tick");
    state.counters["wall_ms_per_tick"] = wallMs;
    state.counters["cpu_ms_per_tick"] = cpuMs / double(state.iterations());
    state.counters["percent_of_period"] = wallMs / 1000.0 * 100.0;
}
BENCHMARK(Tick)->Unit(benchmark::kMillisecond)->UseRealTime();

void WaitForMotion(benchmark::State& state) {
    Rig& rig = TheRig();
    if (!rig.ok) return state.SkipWithError("simulator not reachable");
    mendora::MotorPage page(*rig.session);
    rig.dialogs.savePath = rig.dir.filePath("scan-current.csv");
    qint64 longest = 0;
    QElapsedTimer gap;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] { longest = std::max(longest, gap.restart()); });
    for (auto _ : state) {
        QFile::remove(*rig.dialogs.savePath);
        gap.start();
        probe.start();
        const bool saved = page.CheckScanCurrent();
        longest = std::max(longest, gap.elapsed());
        probe.stop();
        if (!saved || !QFile::exists(*rig.dialogs.savePath))
            return state.SkipWithError("the scan current check did not save its samples");
    }
    state.counters["longest_stall_ms"] = double(longest);
}
BENCHMARK(WaitForMotion)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VX41SIM_TIMEOUT_MS", "2000");  // the stand-in library's deadline per call
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    mendora::CallGate::UseControllerThread(true);  // as the window runs
    mendora::bench::RunAll();
    mendora::CallGate::UseControllerThread(false);
    using namespace mendora::bench;
    std::printf("\nWindow against the simulated printer:\n");
    PrintCounter("status tick with its repaint, wall time / the 1 s period", "Tick",
                 "percent_of_period", 5, "%");
    if (Has("Tick"))
        std::printf("  CPU per tick, both threads: %.2f ms\n", Figure("Tick", "cpu_ms_per_tick"));
    PrintCounter("scan current check: longest event-loop stall", "WaitForMotion",
                 "longest_stall_ms", 50, "ms");
    benchmark::Shutdown();
    return 0;
}
