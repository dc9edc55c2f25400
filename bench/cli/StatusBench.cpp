// `mendora-cli status` against bench_status_client, a small C program making the same
// controller requests through the same library, each a fresh process against one simulated
// printer, alternated so that both meet the same machine load. One run starts each 21 times
// and keeps the medians. Target: mendora-cli <= 2x the C client.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/FirstPaint.h"
#include "support/RuntimeFolder.h"
#include "support/Targets.h"

namespace {

using namespace mendora::bench;

// Runs `program` to its end; the wall time in ms, or a negative value when it failed.
double Timed(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

void Status(benchmark::State& state) {
    const QString bin = QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    QProcess daemon;
    daemon.start(bin + "/vx41sim",
                 {"--socket", dir.filePath("s.sock"), "--port", "0", "--no-state"});
    while (daemon.waitForReadyRead(10000) && !daemon.canReadLine()) {
    }
    if (!daemon.readLine().startsWith("vx41sim: ready"))
        return state.SkipWithError("vx41sim did not start");
    RuntimeFolder run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.path());
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", run.Path());
    env.insert("VX41SIM_SOCKET", dir.filePath("s.sock"));
    env.insert("CUPS_SERVER", dir.filePath("no-cups.sock"));
    constexpr int kRuns = 21;
    std::vector<double> cli, client;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            const double c = Timed(bin + "/bench_status_client", {}, env);
            const double m = Timed(bin + "/mendora-cli", {"status"}, env);
            if (c < 0 || m < 0) {
                state.SkipWithError(c < 0 ? "the C client failed" : "mendora-cli status failed");
                break;
            }
            client.push_back(c);
            cli.push_back(m);
        }
    }
    daemon.terminate();
    daemon.waitForFinished(10000);
    if (cli.empty()) return;
    state.counters["cli_ms"] = MedianOf(cli);
    state.counters["client_ms"] = MedianOf(client);
    state.counters["ratio"] = MedianOf(cli) / MedianOf(client);
}
BENCHMARK(Status)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RunAll();
    std::printf("\nmendora-cli status against a C client of the same library:\n");
    PrintCounter("mendora-cli status / C client", "Status", "ratio", 2.0, "x");
    if (Has("Status"))
        std::printf("  mendora-cli %.1f ms, C client %.1f ms\n", Figure("Status", "cli_ms"),
                    Figure("Status", "client_ms"));
    benchmark::Shutdown();
    return 0;
}
