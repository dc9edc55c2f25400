// The report page with a full history (1,000,000 bytes of events, about 86,000 records):
//  - Get: the engineer presses Get and the page fetches, builds both forms, decodes the text
//    and shows it; a probe timer every 5 ms records the longest gap between its ticks, the
//    longest time the window could not paint. Targets: longest stall <= 100 ms, also for the
//    first Get of a run (FirstGetOfARun, a fresh process each time); the view complete (text
//    and events table) within 200 ms of the Get's end, the window painting meanwhile (the
//    longest stall after the Get's handler <= 50 ms).
//  - Decode: the Shift_JIS decode of the report text (nearly all ASCII) beside
//    QString::fromLatin1 of the same bytes. Target: <= 2x fromLatin1.
// The printer is the in-process fake answering with the blocks and the history, so what is
// timed is the page's own work.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <cstring>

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

// One press of Get on `view` while a probe timer every 5 ms measures the longest gap between
// its ticks (the longest time the window could not paint); then the event loop runs until the
// view holds the whole text and the events table.
struct GetTimes {
    double stallMs = 0;        // the longest stall, the Get's own handler included
    double handlerMs = 0;      // the Get's handler: fetch, forms, the start of the text
    double filledAfterMs = 0;  // from the handler's end until the view is complete
    double tableStallMs = 0;   // the longest stall after the handler (the table, the text)
};

GetTimes OneGet(PageRig& rig, CReportDlg& view) {
    GetTimes t;
    qint64 longest = 0, afterHandler = 0;
    bool done = false;
    QElapsedTimer gap, sinceHandler;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 g = gap.restart();
        longest = std::max(longest, g);
        if (done) afterHandler = std::max(afterHandler, g);
    });
    rig.fake.ClearCalls();
    gap.start();
    probe.start();
    QTimer::singleShot(0, [&] {
        QElapsedTimer handler;
        handler.start();
        view.OnGet();
        t.handlerMs = double(handler.nsecsElapsed()) / 1e6;
        sinceHandler.start();
        done = true;
    });
    while (!done || view.Filling()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    t.filledAfterMs = double(sinceHandler.nsecsElapsed()) / 1e6;
    longest = std::max(longest, gap.elapsed());
    probe.stop();
    t.stallMs = double(longest);
    t.tableStallMs = double(afterHandler);
    return t;
}

// A fresh page and view, then Get twice: the first Get of the page and one on a view that
// already shows a full history (the old document goes as the new one comes).
void Get(benchmark::State& state) {
    GetTimes first, again;
    qsizetype text = 0;
    for (auto _ : state) {
        PageRig rig;
        CReportDlg view(rig.page);
        view.resize(600, 470);
        view.show();
        first = OneGet(rig, view);
        again = OneGet(rig, view);
        text = rig.page.ReportText().size();
    }
    if (text < 1'000'000) state.SkipWithError("the Get brought no full history");
    state.counters["first_stall_ms"] = first.stallMs;
    state.counters["stall_ms"] = again.stallMs;
    state.counters["handler_ms"] = std::max(first.handlerMs, again.handlerMs);
    state.counters["filled_after_ms"] = std::max(first.filledAfterMs, again.filledAfterMs);
    state.counters["stall_while_filling_ms"] = std::max(first.tableStallMs, again.tableStallMs);
    state.counters["text_bytes"] = double(text);
}
BENCHMARK(Get)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first Get of a whole run of the program: this benchmark program started again with
// --first-get, which makes one page and view, presses Get once and prints its figures.
void FirstGetOfARun(benchmark::State& state) {
    GetTimes t;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-get")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            return state.SkipWithError("the fresh process did not finish its Get");
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (f.size() != 3) return state.SkipWithError("the fresh process printed no figures");
        t = {f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), 0};
    }
    state.counters["stall_ms"] = t.stallMs;
    state.counters["handler_ms"] = t.handlerMs;
    state.counters["filled_after_ms"] = t.filledAfterMs;
}
BENCHMARK(FirstGetOfARun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int FirstGetChild() {
    PageRig rig;
    CReportDlg view(rig.page);
    view.resize(600, 470);
    view.show();
    QCoreApplication::processEvents();
    const GetTimes t = OneGet(rig, view);
    std::printf("%.1f %.1f %.1f\n", t.stallMs, t.handlerMs, t.filledAfterMs);
    return rig.page.ReportText().size() < 1'000'000 ? 1 : 0;
}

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
    for (auto _ : state) benchmark::DoNotOptimize(report::FromShiftJis(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(DecodeShiftJis)->Unit(benchmark::kMillisecond);

void DecodeLatin1(benchmark::State& state) {
    const QByteArray& text = ReportText();
    for (auto _ : state) benchmark::DoNotOptimize(QString::fromLatin1(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(DecodeLatin1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--first-get") == 0) return FirstGetChild();
    benchmark::Initialize(&argc, argv);
    bench::RunAll();
    using namespace mendora::bench;
    std::printf("\nReport page, a 1,000,000-byte history:\n");
    PrintCounter("first Get of a run: longest event-loop stall", "FirstGetOfARun", "stall_ms", 100,
                 "ms");
    PrintCounter("first Get of a run: view complete after the Get", "FirstGetOfARun",
                 "filled_after_ms", 200, "ms");
    PrintCounter("Get on a fresh page: longest event-loop stall", "Get", "first_stall_ms", 100,
                 "ms");
    PrintCounter("Get again: longest event-loop stall", "Get", "stall_ms", 100, "ms");
    PrintCounter("Get: view complete after the Get", "Get", "filled_after_ms", 200, "ms");
    PrintCounter("Get: longest stall while the view fills", "Get", "stall_while_filling_ms", 50,
                 "ms");
    PrintRatio("Shift_JIS decode of the report text / fromLatin1", "DecodeShiftJis", "DecodeLatin1",
               2.0);
    benchmark::Shutdown();
    return 0;
}
