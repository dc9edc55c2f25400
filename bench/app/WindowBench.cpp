// How the window fares against a real simulated printer (its own daemon process):
//  - Tick: the CPU time of one status-monitor tick on the UI thread: its eleven controller
//    calls and the repaint of the whole page (the event loop runs after each tick; a real tick
//    repaints only what changed, so this is an upper bound). The period is 1000 ms.
//    Target: <= 5% of the period.
//  - WaitForMotion: a carriage move and the pages' own motion wait (pages/Wait.h), through
//    the window's clock; a probe timer every 5 ms records the longest gap between its ticks,
//    the longest time the window could not paint. Target: <= 50 ms. (A page handler's whole
//    sequence takes its place once the motor and cutting pages exist.)
// What the engineer meets with a stopped printer (input latency, not painting) is measured
// from outside by bench_input_latency (InputLatencyBench.cpp).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <ctime>

#include "SilentDialogs.h"
#include "base/Clock.h"
#include "pages/frame/Wait.h"
#include "pages/monitor/CBasicInfoDlg.h"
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
    for (auto _ : state) {
        page.OnTimer();
        page.update();  // the whole page: a tick repaints only what changed, so this bounds it
        QApplication::processEvents();
    }
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    const double cpuMs = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
    const double perTick = cpuMs / double(state.iterations());
    if (painted < state.iterations())
        state.SkipWithError("the page was not painted after each tick");
    state.counters["cpu_ms_per_tick"] = perTick;
    state.counters["percent_of_period"] = perTick / 1000.0 * 100.0;
    mendora::bench::Figures()["Tick/percent_of_period"] = perTick / 1000.0 * 100.0;
}
BENCHMARK(Tick)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void WaitForMotion(benchmark::State& state) {
    Rig& rig = TheRig();
    if (!rig.ok) return state.SkipWithError("simulator not reachable");
    mendora::Controller& c = *rig.session->controller().Get();
    qint64 longest = 0;
    QElapsedTimer gap;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] { longest = std::max(longest, gap.restart()); });
    int feed = 0;
    for (auto _ : state) {
        feed = feed ? 0 : 57600;  // 254 mm and back
        gap.start();
        probe.start();
        if (!c.MoveCarriage({feed, 0}, 50)) state.SkipWithError("move refused");
        if (mendora::WaitForMotion(*rig.session, c, 200, QStringLiteral("Moving")) !=
            mendora::WaitEnd::Met)
            state.SkipWithError("the motion did not end");
        longest = std::max(longest, gap.elapsed());
        probe.stop();
    }
    state.counters["longest_stall_ms"] = double(longest);
    mendora::bench::Figures()["WaitForMotion/longest_stall_ms"] = double(longest);
}
BENCHMARK(WaitForMotion)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VX41SIM_TIMEOUT_MS", "2000");  // the stand-in library's deadline per call
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    using namespace mendora::bench;
    std::printf("\nWindow against the simulated printer:\n");
    auto line = [](const char* what, const char* name, double limit, const char* unit) {
        if (Has(name))
            PrintAtMost(what, Figures()[name], limit, unit);
        else
            std::printf("%-58s     (not run)\n", what);
    };
    line("status tick with its repaint, share of the 1 s period", "Tick/percent_of_period", 5, "%");
    line("motion wait: longest event-loop stall", "WaitForMotion/longest_stall_ms", 50, "ms");
    benchmark::Shutdown();
    return 0;
}
