// The round trip of GetStatus through the stand-in controller library to a vx41sim daemon,
// the path the status monitor takes about eleven times a second. The daemon runs as its own
// process on a private socket, exactly as the program meets it. Target: <= 1 ms per round
// trip (eleven a second then stay near 1% of the status monitor's period).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "printer/Controller.h"
#include "printer/ControllerLoader.h"
#include "support/Targets.h"

namespace {

void BM_SimGetStatusRoundTrip(benchmark::State& state) {
    const QString bin = QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    const QString socket = dir.filePath("bench.sock");
    QProcess daemon;
    daemon.start(bin + "/vx41sim", {"--socket", socket, "--port", "0", "--no-state"});
    while (daemon.waitForReadyRead(10000) && !daemon.canReadLine()) {
    }
    if (!daemon.readLine().startsWith("vx41sim: ready")) {
        state.SkipWithError("vx41sim did not start");
        return;
    }
    qputenv("VX41SIM_SOCKET", socket.toUtf8());
    mendora::ControllerLibrary library(mendora::ControllerLibrary::kDefaultName, {bin});
    std::shared_ptr<mendora::Controller> last;
    auto controller = mendora::LoadController(library, last);
    if (!controller || controller->GetStatus() < 0) {
        state.SkipWithError("stand-in library did not reach the daemon");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(controller->GetStatus());
    controller->Release();
    daemon.terminate();
    daemon.waitForFinished(10000);
}
BENCHMARK(BM_SimGetStatusRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    mendora::bench::RunAll();
    using namespace mendora::bench;
    std::printf("\n");
    const char* name = "BM_SimGetStatusRoundTrip";
    if (Has(name))
        PrintAtMost("GetStatus round trip to the simulator", Figure(name) * 1e3, 1.0, "ms",
                    Runs(name));
    else
        PrintNotRun("GetStatus round trip to the simulator", 1.0, "ms");
    benchmark::Shutdown();
    return 0;
}
