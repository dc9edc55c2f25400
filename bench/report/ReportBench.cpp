// Event history forms and the scrambled container: time against input size, and output
// throughput beside memcpy of the same number of bytes in the same run. Prints the per-byte
// ratios at the end (a linear writer keeps them near 1).
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>

#include "support/History.h"
#include "report/MachineEventLog.h"
#include "report/ScrambleReport.h"

namespace {

using namespace mendora;

using bench::History;

const report::EventMessages& Messages() {
    static const report::EventMessages messages;
    return messages;
}

report::ByteView View(const QByteArray& b) {
    return {reinterpret_cast<const unsigned char*>(b.constData()), b.size()};
}

template <QByteArray (*Form)(const report::ByteView&, quint32, const report::EventMessages&)>
void BM_EventForm(benchmark::State& state) {
    const QByteArray history = History(state.range(0));
    qsizetype out = 0;
    for (auto _ : state) {
        const QByteArray text = Form(View(history), 0xFFFFFFFF, Messages());
        out = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * out);
    state.counters["input_bytes"] = static_cast<double>(history.size());
    state.counters["output_bytes"] = static_cast<double>(out);
}

// memcpy of as many bytes as the form writes for the same input.
template <QByteArray (*Form)(const report::ByteView&, quint32, const report::EventMessages&)>
void BM_MemcpyOfFormOutput(benchmark::State& state) {
    const qsizetype size = Form(View(History(state.range(0))), 0xFFFFFFFF, Messages()).size();
    std::string src(size, 'x'), dst(size, '\0');
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), size);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// Report text and event lines, as a saved ".qel" holds them.
QByteArray ReportContent(qsizetype bytes) {
    const QByteArray events =
        report::MachineEventText(View(History(1000000)), 0xFFFFFFFF, Messages());
    QByteArray out;
    while (out.size() < bytes) out += events;
    out.truncate(bytes);
    return out;
}

void BM_ScrambleReport(benchmark::State& state) {
    const QByteArray content = ReportContent(state.range(0));
    QByteArray out(2 * content.size() + 1, '\0');
    for (auto _ : state) {
        const qint64 len =
            ScrambleReport(content.constData(), content.size(), out.data(), 2 * content.size());
        benchmark::DoNotOptimize(len);
    }
    state.SetBytesProcessed(state.iterations() * content.size());
}

void BM_MemcpyOfReport(benchmark::State& state) {
    const qsizetype size = state.range(0);
    std::string src(size, 'x'), dst(size, '\0');
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), size);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}

BENCHMARK(BM_EventForm<report::MachineEventText>)
    ->Name("EventText")
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyOfFormOutput<report::MachineEventText>)
    ->Name("MemcpyOfEventText")
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventForm<report::MachineEventXml>)
    ->Name("EventXml")
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyOfFormOutput<report::MachineEventXml>)
    ->Name("MemcpyOfEventXml")
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrambleReport)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOfReport)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration and input size, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}  // no colour codes in CI logs
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            seconds[r.benchmark_name()] = r.real_accumulated_time / r.iterations;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const std::string& name, double small, double large) {
        const auto a = reporter.seconds.find(name + "/" + std::to_string(qint64(small)));
        const auto b = reporter.seconds.find(name + "/" + std::to_string(qint64(large)));
        if (a == reporter.seconds.end() || b == reporter.seconds.end()) return;
        std::printf("%-18s per-byte time, %.0f vs %.0f bytes: ratio %.2f\n", name.c_str(), large,
                    small, (b->second / large) / (a->second / small));
    };
    auto beside = [&](const std::string& name, const std::string& memcpyName, qint64 arg) {
        const auto a = reporter.seconds.find(name + "/" + std::to_string(arg));
        const auto b = reporter.seconds.find(memcpyName + "/" + std::to_string(arg));
        if (a == reporter.seconds.end() || b == reporter.seconds.end()) return;
        std::printf("%-18s at %lld: %.1f times the time of memcpy of its output\n", name.c_str(),
                    static_cast<long long>(arg), a->second / b->second);
    };
    std::printf("\n");
    ratio("EventText", 10000, 1000000);
    ratio("EventXml", 10000, 1000000);
    ratio("BM_ScrambleReport", 1 << 20, 16 << 20);
    for (qint64 arg : {10000, 1000000}) {
        beside("EventText", "MemcpyOfEventText", arg);
        beside("EventXml", "MemcpyOfEventXml", arg);
    }
    for (qint64 arg : {1 << 20, 16 << 20}) beside("BM_ScrambleReport", "BM_MemcpyOfReport", arg);
    benchmark::Shutdown();
    return 0;
}
