// How the window fares against a real simulated printer (its own daemon process):
//  - Tick: the CPU time of one status-monitor tick on the UI thread (eleven controller calls
//    and the redraw of the page); the period is 1000 ms, so "percent_of_period" is its share.
//  - Wait: a carriage move and the wait for its busy bits, as a page does it, through the
//    window's clock; a probe timer every 5 ms records the longest gap between its ticks, i.e.
//    the longest time the window could not paint.
//  - StoppedPrinterTick: the daemon stopped (SIGSTOP), so every call waits for the library's
//    2 s deadline; the window hands its calls to the controller thread, and the same probe
//    records the longest stall of its event loop during a status tick. Target: <= 50 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <ctime>

#include "base/Clock.h"
#include "SilentDialogs.h"
#include "printer/CallGate.h"
#include "printer/Controller.h"
#include "session/Session.h"
#include "pages/CBasicInfoDlg.h"
#include "printer/ControllerLoader.h"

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
    timespec start{}, end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    for (auto _ : state) page.OnTimer();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    const double cpuMs = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
    const double perTick = cpuMs / double(state.iterations());
    state.counters["cpu_ms_per_tick"] = perTick;
    state.counters["percent_of_period"] = perTick / 1000.0 * 100.0;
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
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = std::max(longest, gap.restart());
    });
    int feed = 0;
    for (auto _ : state) {
        feed = feed ? 0 : 57600;  // 254 mm and back
        gap.start();
        probe.start();
        if (!c.MoveCarriage({feed, 0}, 50)) state.SkipWithError("move refused");
        for (int i = 0; i < 200 && (c.GetStatus() & VX41_STATUS_BUSY); ++i) rig.clock.Sleep(100);
        probe.stop();
    }
    state.counters["longest_stall_ms"] = double(longest);
}
BENCHMARK(WaitForMotion)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

void StoppedPrinterTick(benchmark::State& state) {
    Rig& rig = TheRig();
    if (!rig.ok) return state.SkipWithError("simulator not reachable");
    mendora::CallGate::UseControllerThread(true);
    mendora::CBasicInfoDlg page(*rig.session);
    page.resize(300, 470);
    page.show();
    page.OnTimer();  // the event baseline, while the printer still answers
    ::kill(pid_t(rig.daemon.processId()), SIGSTOP);
    qint64 longest = 0;
    QElapsedTimer gap;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] { longest = std::max(longest, gap.restart()); });
    for (auto _ : state) {
        gap.start();
        probe.start();
        page.OnTimer();
        probe.stop();
    }
    ::kill(pid_t(rig.daemon.processId()), SIGCONT);
    mendora::CallGate::UseControllerThread(false);
    state.counters["longest_stall_ms"] = double(longest);
    state.counters["target_ms"] = 50;
}
BENCHMARK(StoppedPrinterTick)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VX41SIM_TIMEOUT_MS", "2000");  // the stand-in library's deadline per call
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
