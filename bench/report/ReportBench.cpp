// Event history forms and the scrambled container: time against input size, and output
// throughput beside memcpy of the same number of bytes in the same run (the memcpy cases are
// the reference, not a product path). Prints at the end, in every reporting mode, the per-byte
// time of the large input against the small one (target: <= 1.5, a linear writer keeps it
// near 1) and each form's time beside memcpy of its output (for reading; no target).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "report/MachineEventLog.h"
#include "report/ScrambleReport.h"
#include "support/History.h"
#include "support/Targets.h"

namespace {

using namespace mendora;

using bench::History;

// Built on the first call and then shared, so the cases do not each set up their own message
// table.
const report::EventMessages& Messages() {
    static const report::EventMessages messages;
    return messages;
}

// The view is made from the array's own pointer and length, so `b` has to stay alive and
// unmodified while the view is in use.
report::ByteView View(const QByteArray& b) {
    return {reinterpret_cast<const unsigned char*>(b.constData()), b.size()};
}

// The form is a template argument, so the text and XML writers run through the same loop. The
// unnamed string only takes up the extra argument that Register() passes.
template <QByteArray (*Form)(const report::ByteView&, quint32, const report::EventMessages&)>
void BM_EventForm(benchmark::State& state, const std::string& /*name*/) {
    // Made before the loop, so generating the input is not timed.
    const QByteArray history = History(state.range(0));
    qsizetype out = 0;
    for (auto _ : state) {
        const QByteArray text = Form(View(history), 0xFFFFFFFF, Messages());
        out = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    // Counts the bytes written, not the bytes read, which puts the rate on the same footing as the
    // memcpy case of the same form.
    state.SetBytesProcessed(state.iterations() * out);
    state.counters["input_bytes"] = static_cast<double>(history.size());
    state.counters["output_bytes"] = static_cast<double>(out);
}

// memcpy of as many bytes as the form writes for the same input.
template <QByteArray (*Form)(const report::ByteView&, quint32, const report::EventMessages&)>
void BM_MemcpyOfFormOutput(benchmark::State& state, const std::string& /*name*/) {
    // One untimed run of the form, only to learn its output length. A temporary history would last
    // until the end of this statement, so the view stays valid during the call.
    const qsizetype size = Form(View(History(state.range(0))), 0xFFFFFFFF, Messages()).size();
    std::string src(size, 'x'), dst(size, '\0');
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), size);
        benchmark::DoNotOptimize(dst.data());
        // Makes the compiler treat the copied bytes as observed; otherwise it could drop the
        // memcpy as a dead store.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// Report text and event lines, as a saved ".qel" holds them.
QByteArray ReportContent(qsizetype bytes) {
    // The loop below relies on this text not being empty: appending nothing would never reach
    // `bytes`.
    const QByteArray events =
        report::MachineEventText(View(History(1000000)), 0xFFFFFFFF, Messages());
    QByteArray out;
    while (out.size() < bytes) out += events;
    // Cuts to the exact size, possibly in mid-line: with 600,000 bytes of events and 1,048,576
    // wanted, two appends give 1,200,000 and the last 151,424 are dropped.
    out.truncate(bytes);
    return out;
}

void BM_ScrambleReport(benchmark::State& state, const std::string& /*name*/) {
    const QByteArray content = ReportContent(state.range(0));
    // Allocated once, outside the timing. The capacity passed below is one less than the array's
    // size: for 1 MiB of content, 2,097,152 of 2,097,153 bytes.
    QByteArray out(2 * content.size() + 1, '\0');
    for (auto _ : state) {
        const qint64 len =
            ScrambleReport(content.constData(), content.size(), out.data(), 2 * content.size());
        benchmark::DoNotOptimize(len);
    }
    // The rate is per byte of content taken in, unlike the event forms, which count their output.
    state.SetBytesProcessed(state.iterations() * content.size());
}

void BM_MemcpyOfReport(benchmark::State& state, const std::string& /*name*/) {
    const qsizetype size = state.range(0);
    std::string src(size, 'x'), dst(size, '\0');
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), size);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void Register() {
    using report::MachineEventText;
    using report::MachineEventXml;
    auto add = [](const char* name, auto fn, std::initializer_list<qint64> args,
                  benchmark::TimeUnit unit) {
        // The library appends each argument to the name, so "EventText" with 10000 is reported as
        // "EventText/10000", the key that main() looks up.
        auto* b = benchmark::RegisterBenchmark(name, fn, std::string(name));
        for (qint64 a : args) b->Arg(a);
        b->Unit(unit);
    };
    add("EventText", BM_EventForm<MachineEventText>, {10000, 1000000}, benchmark::kMicrosecond);
    // Takes the same arguments as the form above it, because the two are later paired by argument.
    add("MemcpyOfEventText", BM_MemcpyOfFormOutput<MachineEventText>, {10000, 1000000},
        benchmark::kMicrosecond);
    add("EventXml", BM_EventForm<MachineEventXml>, {10000, 1000000}, benchmark::kMicrosecond);
    add("MemcpyOfEventXml", BM_MemcpyOfFormOutput<MachineEventXml>, {10000, 1000000},
        benchmark::kMicrosecond);
    add("BM_ScrambleReport", BM_ScrambleReport, {1 << 20, 16 << 20}, benchmark::kMillisecond);
    add("BM_MemcpyOfReport", BM_MemcpyOfReport, {1 << 20, 16 << 20}, benchmark::kMillisecond);
}

}  // namespace

// Cases have to be registered before RunAll(), and the figures can be read only after it.
int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    bench::RunAll();
    using bench::Figure;
    using bench::Has;
    auto key = [](const std::string& name, qint64 arg) { return name + "/" + std::to_string(arg); };
    auto ratio = [&](const std::string& name, qint64 small, qint64 large) {
        const std::string what =
            name + " per-byte time, " + std::to_string(large) + " vs " + std::to_string(small);
        // A benchmark filter on the command line can leave out either size, and then there is no
        // ratio to compute.
        if (!Has(key(name, small)) || !Has(key(name, large))) {
            bench::PrintNotRun(what.c_str(), 1.5, "x");
            return;
        }
        // Each time is divided by its input size: 20 us for 10,000 bytes is 2 ns a byte, 2.4 ms
        // for 1,000,000 is 2.4 ns, giving 1.2, within the limit. The run count shown is the
        // smaller of the two.
        bench::PrintAtMost(
            what.c_str(),
            (Figure(key(name, large)) / double(large)) / (Figure(key(name, small)) / double(small)),
            1.5, "x", std::min(bench::Runs(key(name, small)), bench::Runs(key(name, large))));
    };
    auto beside = [&](const std::string& name, const std::string& memcpyName, qint64 arg) {
        // Prints nothing when half of the pair is absent, as this comparison has no target to
        // report as not run.
        if (!Has(key(name, arg)) || !Has(key(memcpyName, arg))) return;
        std::printf("%-18s at %lld: %.1f times the time of memcpy of its output\n", name.c_str(),
                    static_cast<long long>(arg),
                    Figure(key(name, arg)) / Figure(key(memcpyName, arg)));
    };
    std::printf("\n");
    ratio("EventText", 10000, 1000000);
    ratio("EventXml", 10000, 1000000);
    ratio("BM_ScrambleReport", 1 << 20, 16 << 20);
    for (qint64 arg : {10000, 1000000}) {
        beside("EventText", "MemcpyOfEventText", arg);
        beside("EventXml", "MemcpyOfEventXml", arg);
    }
    // These sizes must match the ones registered, since the lookup goes by the exact number in the
    // name.
    for (qint64 arg : {1 << 20, 16 << 20}) beside("BM_ScrambleReport", "BM_MemcpyOfReport", arg);
    benchmark::Shutdown();
    return 0;
}
