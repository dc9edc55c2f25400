// The daily log costs the same on day 300 as on day 1. Each case runs with an empty day's
// file and with a 200 MB one, as a long day of earlier runs leaves it:
//  - StartUp: the real program started as a fresh process (offscreen, the first-paint hook
//    preloaded) until its printer selection has painted: the data folders, the settings, the
//    day's file, the window and its first frame, the selection's listing and probes (with no
//    printer answering), each logged. Eleven starts of each size, alternated; medians.
//    Targets: time 200 MB <= 1.2x empty; peak resident memory 200 MB - empty <= 5 MiB.
//  - FirstLine: continuing the day's file (as at start and after a connection) and the first
//    line after it. Target: <= 2x SteadyLine on the same 200 MB file.
//  - SteadyLine: one more line. Target: 200 MB <= 1.2x empty.
//  - NameSwitch: the first connection of the day: the log saved under the old names, the new
//    names set, their (missing) file loaded, the first line written, which starts the new
//    file with the log's content. Target: after a 200 MB earlier file <= 1.2x after a 2 MB one
//    (both are longer than what a load takes over).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

#include "SilentDialogs.h"
#include "base/Clock.h"
#include "log/OperationLog.h"
#include "session/Session.h"
#include "support/FirstPaint.h"
#include "support/RuntimeFolder.h"
#include "support/Targets.h"

namespace {

using namespace mendora::bench;

constexpr qint64 kLarge = 200 << 20;
constexpr qint64 kMedium = 2 << 20;

// A home whose day's file has `bytes` of earlier lines (one per size, kept for the run).
struct DataHome {
    QTemporaryDir dir;
    RuntimeFolder run;
    explicit DataHome(qint64 bytes) {
        Use();
        mendora::SystemClock clock;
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
    // The environment of a program started on this home.
    std::map<std::string, std::string> Environment() const {
        return {{"HOME", dir.path().toStdString()},
                {"XDG_DATA_HOME", dir.filePath("data").toStdString()},
                {"XDG_CONFIG_HOME", dir.filePath("config").toStdString()},
                {"XDG_RUNTIME_DIR", run.Path().toStdString()},
                {"QT_QPA_PLATFORM", "offscreen"},
                {"VX41SIM_SOCKET", dir.filePath("no-printer.sock").toStdString()},
                {"CUPS_SERVER", dir.filePath("no-cups.sock").toStdString()},
                {"MENDORA_FIRST_PAINT_WINDOW", "mendora::CPrinterSettingDlg"}};
    }
};

DataHome& Home(qint64 bytes) {
    static std::map<qint64, std::unique_ptr<DataHome>> homes;
    auto& h = homes[bytes];
    if (!h) h = std::make_unique<DataHome>(bytes);
    h->Use();
    return *h;
}

void StartUp(benchmark::State& state) {
    const std::string bin = QCoreApplication::applicationDirPath().toStdString();
    const DataHome* homes[2] = {&Home(0), &Home(kLarge)};
    constexpr int kStarts = 11;
    std::vector<double> ms[2], peak[2];
    for (auto _ : state) {
        for (int i = 0; i < kStarts; ++i) {
            for (int which = 0; which < 2; ++which) {
                const FirstFrame f =
                    RunToFirstPaint(bin + "/mendora", {}, homes[which]->Environment(),
                                    bin + "/libFirstPaintHook.so");
                if (!f.ok) return state.SkipWithError(f.error.c_str());
                ms[which].push_back(f.ms);
                peak[which].push_back(f.peakMiB);
            }
        }
    }
    state.counters["empty_ms"] = MedianOf(ms[0]);
    state.counters["large_ms"] = MedianOf(ms[1]);
    state.counters["ratio"] = MedianOf(ms[1]) / MedianOf(ms[0]);
    state.counters["empty_peak_MiB"] = MedianOf(peak[0]);
    state.counters["large_peak_MiB"] = MedianOf(peak[1]);
    state.counters["growth_MiB"] = MedianOf(peak[1]) - MedianOf(peak[0]);
}
BENCHMARK(StartUp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

struct LogRig {
    mendora::SystemClock clock;
    mendora::test::SilentDialogs dialogs;
    mendora::Session session{clock, dialogs};
    qint64 n = 0;
    LogRig() { session.Start(); }
    void Line() { session.log().LogText(3, QStringLiteral("Succeeded %1").arg(++n)); }
};

void FirstLine(benchmark::State& state) {
    Home(state.range(0));
    LogRig rig;
    for (auto _ : state) {
        rig.session.log().LoadTextFile(mendora::OperationLog::DailyLog);
        rig.Line();
    }
    if (rig.dialogs.messages) state.SkipWithError("log file could not be written");
}
BENCHMARK(FirstLine)->Arg(0)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

void SteadyLine(benchmark::State& state) {
    Home(state.range(0));
    LogRig rig;
    rig.Line();
    for (auto _ : state) rig.Line();
    if (rig.dialogs.messages) state.SkipWithError("log file could not be written");
    state.counters["held_KiB"] = double(rig.session.log().HeldLines().size()) / 1024;
}
BENCHMARK(SteadyLine)->Arg(0)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

void NameSwitch(benchmark::State& state) {
    Home(state.range(0));
    qint64 made = 0;
    for (auto _ : state) {
        auto rig = std::make_unique<LogRig>();  // a start on the day's file, not timed
        rig->Line();
        mendora::OperationLog& log = rig->session.log();
        const auto start = std::chrono::steady_clock::now();
        log.SaveTextFile(mendora::OperationLog::DailyLog);
        log.SetLogNames(QStringLiteral("Orvane VX-41"), QStringLiteral("SW%1").arg(++made));
        log.LoadTextFile(mendora::OperationLog::DailyLog);
        rig->Line();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        if (rig->dialogs.messages) return state.SkipWithError("log file could not be written");
        state.counters["new_file_KiB"] = double(QFileInfo(log.DailyLogPath()).size()) / 1024;
        QFile::remove(log.DailyLogPath());
    }
}
BENCHMARK(NameSwitch)
    ->Arg(kMedium)
    ->Arg(kLarge)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RunAll();
    const std::string large = std::to_string(kLarge);
    std::printf("\nDaily log, 200 MB day's file against an empty one:\n");
    PrintCounter("start-up (fresh process), 200 MB / empty", "StartUp", "ratio", 1.2, "x");
    PrintCounter("start-up peak resident memory, 200 MB - empty", "StartUp", "growth_MiB", 5.0,
                 "MiB");
    PrintRatio("first line after a load / steady line (200 MB)", "FirstLine/" + large,
               "SteadyLine/" + large, 2.0);
    PrintRatio("steady line, 200 MB / empty", "SteadyLine/" + large, "SteadyLine/0", 1.2);
    PrintRatio("day's first connection, after 200 MB / after 2 MB", "NameSwitch/" + large,
               "NameSwitch/" + std::to_string(kMedium), 1.2);
    if (Has("NameSwitch/" + large))
        std::printf("  the switch after 200 MB: %.0f us, new file %.0f KiB\n",
                    Figure("NameSwitch/" + large) * 1e6,
                    Figure("NameSwitch/" + large, "new_file_KiB"));
    benchmark::Shutdown();
    return 0;
}
