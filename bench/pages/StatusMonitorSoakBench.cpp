// A virtual 24 hours of the status monitor against the accelerated simulator: one tick a
// second (the clock is a fake one moved by hand, the printer a real daemon behind the
// stand-in library), and a new machine event every five seconds, each logged to the pane and
// the day's log. Measures the resident memory after the first virtual hour and at the end.
// Target: apart from what the pane and the daily log buffer hold, resident memory grows by
// less than 2 MiB over the day (nothing leaks per tick or per event); the counters report
// the growth, the pane and the log.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "FakeClock.h"
#include "SilentDialogs.h"
#include "log/OperationLog.h"
#include "pages/monitor/StatusMonitor.h"
#include "printer/Controller.h"
#include "printer/ControllerLoader.h"
#include "session/Session.h"
#include "sim/controller/Transport.h"
#include "sim/wire/Ops.h"
#include "support/Targets.h"

namespace {

double ResidentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1
               ? double(fields[1].toLongLong()) * double(::sysconf(_SC_PAGESIZE)) / (1 << 20)
               : 0;
}

// `vx41sim ctl event 14 XX`: a temperature event, its value varying so no two lines in a row
// are alike (the log drops a line equal to the one before).
bool AddEvent(vx41sim::Connection& ctl, int n) {
    vx41sim::wire::Request r;
    r.op = uint16_t(vx41sim::Op::Control);
    r.outCapacity = 4096;
    const QByteArray hex = QByteArray::number(n % 100, 16).rightJustified(2, '0');
    r.data = std::string("event") + '\0' + "14" + '\0' + hex.toStdString() + '\0';
    const auto reply = ctl.Call(r);
    return reply && reply->result == 0;
}

void BM_StatusMonitorSoak24h(benchmark::State& state) {
    const QString bin = QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    const QString socket = dir.filePath("soak.sock");
    QProcess daemon;
    daemon.start(bin + "/vx41sim",
                 {"--socket", socket, "--port", "0", "--no-state", "--speed", "1000"});
    while (daemon.waitForReadyRead(10000) && !daemon.canReadLine()) {
    }
    if (!daemon.readLine().startsWith("vx41sim: ready")) {
        state.SkipWithError("vx41sim did not start");
        return;
    }
    qputenv("VX41SIM_SOCKET", socket.toUtf8());

    mendora::test::FakeClock clock;
    mendora::test::SilentDialogs dialogs;
    mendora::Session session(clock, dialogs);
    session.Start(bin + "/mendora");
    mendora::ControllerLibrary library(mendora::ControllerLibrary::kDefaultName, {bin});
    std::shared_ptr<mendora::Controller> last;
    auto controller = mendora::LoadController(library, last);
    if (!controller || !controller->Open()) {
        state.SkipWithError("stand-in library did not reach the daemon");
        return;
    }
    session.controller().Set(controller);
    session.SetConnectionComplete(true);
    vx41sim::Connection ctl(socket.toStdString(), 2000);

    constexpr int kDaySeconds = 24 * 3600, kHourSeconds = 3600, kEventEvery = 5;
    double afterHour = 0, atEnd = 0, paneHour = 0, logHour = 0;
    int added = 0;
    quint32 newest = 0;
    for (auto _ : state) {
        mendora::StatusMonitor monitor(session);
        monitor.OnInitDialog();
        for (int s = 0; s < kDaySeconds; ++s) {
            if (s % kEventEvery == 0 && AddEvent(ctl, s / kEventEvery)) ++added;
            monitor.OnTimer();
            clock.Advance(1000);
            if (s == kHourSeconds) {
                afterHour = ResidentMiB();
                paneHour = double(session.log().PaneText().size()) * 2 / (1 << 20);
                logHour = double(session.log().DailyBuffer().size()) / (1 << 20);
            }
        }
        atEnd = ResidentMiB();
        newest = monitor.LastEventNumber();
    }
    const double pane = double(session.log().PaneText().size()) * 2 / (1 << 20);
    const double log = double(session.log().DailyBuffer().size()) / (1 << 20);
    state.counters["rss_1h_MiB"] = afterHour;
    state.counters["rss_24h_MiB"] = atEnd;
    state.counters["pane_MiB"] = pane;
    state.counters["daily_log_MiB"] = log;
    state.counters["growth_besides_pane_log_MiB"] =
        (atEnd - afterHour) - (pane - paneHour) - (log - logHour);
    state.counters["events_added"] = added;
    state.counters["newest_event_seen"] = newest;
    state.counters["event_lines_logged"] = double(session.log().DailyBuffer().count("Temprature"));
    controller->Release();
    daemon.terminate();
    daemon.waitForFinished(10000);
}
BENCHMARK(BM_StatusMonitorSoak24h)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    mendora::bench::RunAll();
    std::printf("\nStatus monitor over a virtual day:\n");
    mendora::bench::PrintCounter("resident memory growth besides the pane and the daily log",
                                 "BM_StatusMonitorSoak24h", "growth_besides_pane_log_MiB", 2.0,
                                 "MiB");
    benchmark::Shutdown();
    return 0;
}
