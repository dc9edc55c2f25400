// The report page with a full history (1,000,000 bytes of events, about 86,000 records):
//  - Get: the engineer presses Get and the page fetches, builds both forms, decodes the text
//    and fills the view; a probe timer every 5 ms records the longest gap between its ticks,
//    the longest time the window could not paint. Target: longest stall <= 100 ms.
//  - Decode: the Shift_JIS decode of the report text (nearly all ASCII) beside
//    QString::fromLatin1 of the same bytes. Target: <= 2x fromLatin1.
// The printer is the in-process fake answering with the blocks and the history, so what is
// timed is the page's own work.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "FakeClock.h"
#include "SilentDialogs.h"
#include "TempHome.h"
#include "pages/report/CReportDlg.h"
#include "pages/report/ReportPage.h"
#include "report/ReportFixture.h"
#include "report/ShiftJis.h"
#include "session/Session.h"
#include "support/FakeController.h"
#include "support/History.h"
#include "support/Targets.h"

namespace {

using namespace mendora;
using bench::Figures;
using bench::TimedLoop;

struct PageRig {
    test::TempHome home;
    test::FakeClock clock;
    test::SilentDialogs dialogs;
    Session session{clock, dialogs};
    test::FakeController fake;
    test::ReportFixture fixture;
    ReportPage page{session};
    QByteArray history = bench::History(1'000'000);

    PageRig() {
        using B = ReportBlock;
        session.Start();
        fake.SetDefault(1);
        fake.On("GetSysStatus").Bytes(fixture.report.Block(B::SYS_STATUS));
        fake.On("GetSvStatus").Bytes(fixture.report.Block(B::SV_STATUS));
        fake.On("GetRtStatus").Bytes(fixture.report.Block(B::RT_STATUS));
        fake.On("GetUserSet").Bytes(fixture.report.Block(B::USER_SET));
        fake.On("GetSysSet").Bytes(fixture.report.Block(B::SYS_SET));
        fake.On("GetEventCount").Out({int(bench::NewestOf(history))});
        fake.On("GetEventHistory").Bytes(history);
        fake.On("GetSerialNumber").Bytes("ZS00123");
        session.controller().Set(fake.MakeController());
        session.SetConnectionComplete(true);
    }
};

void Get(benchmark::State& state) {
    PageRig rig;
    CReportDlg view(rig.page);
    view.resize(600, 470);
    view.show();
    qint64 longest = 0;
    QElapsedTimer gap, whole;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] { longest = std::max(longest, gap.restart()); });
    double wholeMs = 0, handlerMs = 0;
    for (auto _ : state) {
        rig.fake.ClearCalls();
        bool done = false;
        gap.start();
        whole.start();
        probe.start();
        QTimer::singleShot(0, [&] {
            QElapsedTimer handler;
            handler.start();
            view.OnGet();
            handlerMs = std::max(handlerMs, double(handler.elapsed()));
            done = true;
        });
        while (!done || view.Filling()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, gap.elapsed());
        probe.stop();
        wholeMs = std::max(wholeMs, double(whole.elapsed()));
    }
    if (rig.page.ReportText().size() < 1'000'000)
        state.SkipWithError("the Get brought no full history");
    Figures()["Get/longest_stall_ms"] = double(longest);
    state.counters["longest_stall_ms"] = double(longest);
    state.counters["until_filled_ms"] = wholeMs;
    state.counters["handler_ms"] = handlerMs;
    state.counters["text_bytes"] = double(rig.page.ReportText().size());
}
BENCHMARK(Get)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The page's Get alone, without a view: the part of the stall that is fetching and forms.
void GetWithoutView(benchmark::State& state) {
    PageRig rig;
    for (auto _ : state) {
        rig.fake.ClearCalls();
        rig.page.GetReport();
    }
}
BENCHMARK(GetWithoutView)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The text the page shows after a Get, made once.
const QByteArray& ReportText() {
    static const QByteArray text = [] {
        PageRig rig;
        rig.page.GetReport();
        return rig.page.ReportText();
    }();
    return text;
}

void DecodeShiftJis(benchmark::State& state) {
    const QByteArray& text = ReportText();
    TimedLoop(state, "DecodeShiftJis",
              [&] { benchmark::DoNotOptimize(report::FromShiftJis(text)); });
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(DecodeShiftJis)->Unit(benchmark::kMillisecond);

void DecodeLatin1(benchmark::State& state) {
    const QByteArray& text = ReportText();
    TimedLoop(state, "DecodeLatin1", [&] { benchmark::DoNotOptimize(QString::fromLatin1(text)); });
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(DecodeLatin1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    using namespace mendora::bench;
    std::printf("\nReport page, a 1,000,000-byte history:\n");
    if (Has("Get/longest_stall_ms"))
        PrintAtMost("Get: longest event-loop stall", Figures()["Get/longest_stall_ms"], 100, "ms");
    PrintRatio("Shift_JIS decode of the report text / fromLatin1", "DecodeShiftJis", "DecodeLatin1",
               2.0);
    benchmark::Shutdown();
    return 0;
}
