// Cost of one logged line with an empty daily log and with a 4 MiB one. The file is kept in
// step with the buffer on every line, so this shows whether a long day makes logging slower.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "FakeClock.h"
#include "SilentDialogs.h"
#include "log/OperationLog.h"

namespace {

void LogText(benchmark::State& state) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/log");
    mendora::test::FakeClock clock;
    mendora::test::SilentDialogs dialogs;
    mendora::OperationLog log(clock, dialogs);
    log.SetDataFolder(dir.path() + "/");
    log.SetLogNames("Orvane VX-41", "NOSERIAL");

    // Fill the day's file to the wanted size, as earlier runs of the same day would have.
    const qsizetype wanted = state.range(0);
    QByteArray earlier;
    const QByteArray line = "2026/03/07/ 09:05:02 :  Connected to Orvane VX-41 Printer\r\n";
    while (earlier.size() < wanted) earlier += line;
    QFile f(log.DailyLogPath());
    f.open(QIODevice::WriteOnly);
    f.write(earlier);
    f.close();
    log.LoadTextFile(mendora::OperationLog::DailyLog);

    qint64 n = 0;
    for (auto _ : state) log.LogText(3, QStringLiteral("Succeeded %1").arg(++n));
    if (dialogs.messages) state.SkipWithError("log file could not be written");
    state.counters["buffer_MiB"] = double(log.HeldLines().size()) / (1 << 20);
}
BENCHMARK(LogText)->Arg(0)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
