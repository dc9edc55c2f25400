// The program's start against a bare Qt Widgets window (bench_bare_window), each a fresh
// process run until its first painted frame (offscreen, the first-paint hook preloaded into
// all), alternated so that all meet the same machine load. The program starts as an
// engineer starts it: its own data folders, the simulated printer running. One run of the
// benchmark starts each eleven times and keeps the medians:
//  - ratio: the program's time to its first frame over the bare window's. Target: <= 2x.
//  - peak resident memory of each by its first frame, and the program's extra. For reading;
//    no target here (bench_log holds the daily log's share of it).
//  - libraries mapped by the first frame, for reading.
//  - for reading: the same bare window showing one line of text (bench_text_window), the cost
//    any window pays for its first text (the font database, one line laid out and drawn), and
//    the program's time over it.
// --program=PATH measures another build of the program against the same bare window.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>

#include "support/FirstPaint.h"
#include "support/RuntimeFolder.h"
#include "support/Targets.h"

namespace {

using namespace mendora::bench;

std::string program;

struct Simulator {
    QTemporaryDir dir;
    QProcess daemon;
    bool ok = false;
    Simulator() {
        const QString bin = QCoreApplication::applicationDirPath();
        daemon.start(bin + "/vx41sim",
                     {"--socket", dir.filePath("s.sock"), "--port", "0", "--no-state"});
        while (daemon.waitForReadyRead(10000) && !daemon.canReadLine()) {
        }
        ok = daemon.readLine().startsWith("vx41sim: ready");
    }
    ~Simulator() {
        daemon.terminate();
        daemon.waitForFinished(10000);
    }
    std::string Socket() const { return dir.filePath("s.sock").toStdString(); }
};

// A home of its own for the started programs: data, configuration, cache and runtime folders.
std::map<std::string, std::string> FreshHome(const QTemporaryDir& dir, const RuntimeFolder& run) {
    return {{"HOME", dir.path().toStdString()},
            {"XDG_DATA_HOME", dir.filePath("data").toStdString()},
            {"XDG_CONFIG_HOME", dir.filePath("config").toStdString()},
            {"XDG_CACHE_HOME", dir.filePath("cache").toStdString()},
            {"XDG_RUNTIME_DIR", run.Path().toStdString()},
            {"QT_QPA_PLATFORM", "offscreen"}};
}

void StartUp(benchmark::State& state) {
    const std::string bin = QCoreApplication::applicationDirPath().toStdString();
    const std::string hook = bin + "/libFirstPaintHook.so";
    Simulator sim;
    if (!sim.ok) return state.SkipWithError("vx41sim did not start");
    QTemporaryDir home;
    RuntimeFolder run;
    std::map<std::string, std::string> env = FreshHome(home, run);
    env["VX41SIM_SOCKET"] = sim.Socket();
    constexpr int kStarts = 11;
    // 0: the bare window, 1: the program, 2: the window showing a line of text.
    std::vector<double> ms[3], peak[3], libs[3];
    const std::string started[3] = {bin + "/bench_bare_window", program,
                                    bin + "/bench_text_window"};
    std::string failure;
    for (auto _ : state) {
        for (int i = 0; i < kStarts && failure.empty(); ++i) {
            for (int which = 0; which < 3; ++which) {
                env["MENDORA_FIRST_PAINT_WINDOW"] = which == 1 ? "mendora::CMendoraDlg" : "QWidget";
                // The hook ends each start at once, leaving the lock file a normal end removes:
                // every start begins without one, as an engineer's does.
                QFile::remove(run.Path() + QStringLiteral("/Mendora.lock"));
                const FirstFrame f = RunToFirstPaint(started[which], {}, env, hook);
                if (!f.ok) {
                    failure = f.error;
                    break;
                }
                ms[which].push_back(f.ms);
                peak[which].push_back(f.peakMiB);
                libs[which].push_back(f.libraries);
            }
        }
    }
    if (!failure.empty()) return state.SkipWithError(failure.c_str());
    const double bare = MedianOf(ms[0]), mendora = MedianOf(ms[1]);
    state.counters["bare_ms"] = bare;
    state.counters["program_ms"] = mendora;
    state.counters["ratio"] = mendora / bare;
    state.counters["text_ms"] = MedianOf(ms[2]);
    state.counters["text_ratio"] = mendora / MedianOf(ms[2]);
    state.counters["bare_peak_MiB"] = MedianOf(peak[0]);
    state.counters["program_peak_MiB"] = MedianOf(peak[1]);
    state.counters["extra_MiB"] = MedianOf(peak[1]) - MedianOf(peak[0]);
    state.counters["bare_libs"] = MedianOf(libs[0]);
    state.counters["program_libs"] = MedianOf(libs[1]);
}
BENCHMARK(StartUp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    program = QCoreApplication::applicationDirPath().toStdString() + "/mendora";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--program=", 10) == 0) {
            program = argv[i] + 10;
            for (int j = i; j < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    RunAll();
    std::printf("\nStart-up to the first painted frame, fresh processes (%s):\n", program.c_str());
    PrintCounter("program / bare Qt window", "StartUp", "ratio", 2.0, "x");
    if (Has("StartUp")) {
        std::printf("  program %.1f ms, %.1f MiB peak, %.0f libraries\n",
                    Figure("StartUp", "program_ms"), Figure("StartUp", "program_peak_MiB"),
                    Figure("StartUp", "program_libs"));
        std::printf("  bare    %.1f ms, %.1f MiB peak, %.0f libraries\n",
                    Figure("StartUp", "bare_ms"), Figure("StartUp", "bare_peak_MiB"),
                    Figure("StartUp", "bare_libs"));
        std::printf(
            "  for reading: a bare window showing one line of text %.1f ms; the program "
            "is %.2fx that\n",
            Figure("StartUp", "text_ms"), Figure("StartUp", "text_ratio"));
    }
    benchmark::Shutdown();
    return 0;
}
