// The daily log costs the same on day 300 as on day 1. Each case runs with an empty day's
// file and with a 200 MB one, as a long day of earlier runs leaves it:
//  - StartUp: the session's start and the main window's construction (data folders, settings,
//    the day's file, the pages, the first pane line). Target: 200 MB <= 1.2x empty.
//  - FirstLine: continuing the day's file (as at start and after a connection) and the first
//    line after it. Target: <= 2x SteadyLine on the same 200 MB file.
//  - SteadyLine: one more line. Target: 200 MB <= 1.2x empty.
//  - StartUpMemory: the peak resident memory a start adds with the 200 MB file beside the
//    empty one. Target: <= 5 MiB.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <memory>

#include "FakeClock.h"
#include "SilentDialogs.h"
#include "app/CMendoraDlg.h"
#include "log/OperationLog.h"
#include "session/Session.h"
#include "support/Targets.h"

namespace {

using mendora::bench::Figures;
using mendora::bench::TimedLoop;

constexpr qint64 kLarge = 200 << 20;

// A data folder whose day's file has `bytes` of earlier lines (one per size, kept for the run).
struct DataHome {
    QTemporaryDir dir;
    explicit DataHome(qint64 bytes) {
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        mendora::test::FakeClock clock;
        mendora::test::SilentDialogs dialogs;
        mendora::Session session(clock, dialogs);
        session.Start();
        QFile f(session.log().DailyLogPath());
        f.open(QIODevice::WriteOnly);
        const QByteArray line = "2026/03/07/ 09:05:02 :  Connected to Orvane VX-41 Printer\r\n";
        QByteArray block;
        while (block.size() < (1 << 20)) block += line;
        for (qint64 left = bytes; left > 0; left -= block.size())
            f.write(block.constData(), std::min<qint64>(left, block.size()));
    }
    void Use() const { qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8()); }
};

DataHome& Home(qint64 bytes) {
    static std::map<qint64, std::unique_ptr<DataHome>> homes;
    auto& h = homes[bytes];
    if (!h) h = std::make_unique<DataHome>(bytes);
    h->Use();
    return *h;
}

void StartOnce() {
    mendora::test::FakeClock clock;
    mendora::test::SilentDialogs dialogs;
    mendora::Session session(clock, dialogs);
    session.Start();
    mendora::CMendoraDlg window(session);  // destroyed before its connection flow is posted
    benchmark::DoNotOptimize(&window);
}

void StartUp(benchmark::State& state) {
    Home(state.range(0));
    StartOnce();  // fonts and styles loaded once, as before the first window of a run
    TimedLoop(state, "StartUp/" + std::to_string(state.range(0)), StartOnce);
}
BENCHMARK(StartUp)->Arg(0)->Arg(kLarge)->Unit(benchmark::kMillisecond);

struct LogRig {
    mendora::test::FakeClock clock;
    mendora::test::SilentDialogs dialogs;
    mendora::Session session{clock, dialogs};
    qint64 n = 0;
    LogRig() { session.Start(); }
    void Line() { session.log().LogText(3, QStringLiteral("Succeeded %1").arg(++n)); }
};

void FirstLine(benchmark::State& state) {
    Home(state.range(0));
    LogRig rig;
    TimedLoop(state, "FirstLine/" + std::to_string(state.range(0)), [&] {
        rig.session.log().LoadTextFile(mendora::OperationLog::DailyLog);
        rig.Line();
    });
    if (rig.dialogs.messages) state.SkipWithError("log file could not be written");
}
BENCHMARK(FirstLine)->Arg(0)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

void SteadyLine(benchmark::State& state) {
    Home(state.range(0));
    LogRig rig;
    rig.Line();
    TimedLoop(state, "SteadyLine/" + std::to_string(state.range(0)), [&] { rig.Line(); });
    if (rig.dialogs.messages) state.SkipWithError("log file could not be written");
    state.counters["held_KiB"] = double(rig.session.log().HeldLines().size()) / 1024;
}
BENCHMARK(SteadyLine)->Arg(0)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

// "VmRSS" or "VmHWM" of this process, in bytes.
double StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == std::string(key) + ":") {
            double kib = 0;
            status >> kib;
            return kib * 1024;
        }
    }
    return 0;
}

// The peak a start reaches above the resident memory before it (the peak is reset first).
double StartPeakGrowth() {
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = StatusBytes("VmRSS");
    {
        mendora::test::FakeClock clock;
        mendora::test::SilentDialogs dialogs;
        mendora::Session session(clock, dialogs);
        session.Start();
        mendora::CMendoraDlg window(session);
        session.log().LogText(3, QStringLiteral("first line"));
    }
    return StatusBytes("VmHWM") - before;
}

void StartUpMemory(benchmark::State& state) {
    double empty = 0, large = 0;
    for (auto _ : state) {
        Home(0);
        StartPeakGrowth();  // warm
        empty = StartPeakGrowth();
        Home(kLarge);
        large = StartPeakGrowth();
    }
    Figures()["StartUpMemory/growth_MiB"] = (large - empty) / (1 << 20);
    state.counters["growth_MiB"] = (large - empty) / (1 << 20);
    state.counters["empty_peak_MiB"] = empty / (1 << 20);
    state.counters["large_peak_MiB"] = large / (1 << 20);
}
BENCHMARK(StartUpMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    using namespace mendora::bench;
    const std::string large = std::to_string(kLarge);
    std::printf("\nDaily log, 200 MB day's file against an empty one:\n");
    PrintRatio("start-up, 200 MB / empty", "StartUp/" + large, "StartUp/0", 1.2);
    PrintRatio("first line after a load / steady line (200 MB)", "FirstLine/" + large,
               "SteadyLine/" + large, 2.0);
    PrintRatio("steady line, 200 MB / empty", "SteadyLine/" + large, "SteadyLine/0", 1.2);
    if (Has("StartUpMemory/growth_MiB"))
        PrintAtMost("start-up peak resident memory, 200 MB - empty",
                    Figures()["StartUpMemory/growth_MiB"], 5.0, "MiB");
    benchmark::Shutdown();
    return 0;
}
