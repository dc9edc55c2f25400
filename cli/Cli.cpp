#include "cli/Cli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <ostream>
#include <streambuf>

#include "VersionInfo.h"
#include "app/ConnectionFlow.h"
#include "app/PrinterLink.h"
#include "base/Clock.h"
#include "base/FileIo.h"
#include "base/TerminalText.h"
#include "cli/CliArgs.h"
#include "cli/CliDialogs.h"
#include "cli/SavedReports.h"
#include "log/MessageTable.h"
#include "pages/PageTable.h"
#include "pages/frame/Wait.h"
#include "pages/monitor/StatusMonitor.h"
#include "pages/report/ReportPage.h"
#include "pages/system/FirmwareUpgrade.h"
#include "pages/system/SystemPage.h"
#include "printer/Controller.h"
#include "printer/PrinterSelection.h"
#include "printer/SpoolerQueues.h"
#include "session/Session.h"

namespace mendora {

namespace {

// A text on its way to standard output: escaped when that is a terminal.
using Shown = std::function<std::string(const QString&)>;

// A JSON document for standard output; on a terminal still valid JSON, without a control.
std::string Json(const QJsonDocument& document, bool terminal) {
    const QByteArray json = document.toJson();
    return (terminal ? TerminalSafe(json, TerminalShape::Json) : json).toStdString();
}

int Fail(std::ostream& err, int code, const QString& reason) {
    err << "mendora-cli: " << reason.toStdString() << '\n';
    return code;
}

// Where a printer's jobs go and what lists it: "127.0.0.1:9141 (socket queue 'X')", or
// "PORT (configured printer 'X')" for the settings' own printer.
QString PrinterDescription(Session& session, const PrinterRow& row) {
    QString where = row.port;
    if (where.startsWith(QLatin1String("socket://"))) where = where.mid(9);
    std::unique_ptr<Spooler> spooler = PickSpoolerFor(session, row.name);
    bool listed = false;
    if (const auto queues = spooler->EnumerateQueues())
        for (const SpoolerQueue& q : *queues) listed = listed || q.name == row.name;
    const QString what = listed ? QStringLiteral("%1 queue '%2'").arg(spooler->Kind(), row.name)
                                : QStringLiteral("configured printer '%1'").arg(row.name);
    return QStringLiteral("%1 (%2)").arg(where, what);
}

// Why no VX-41 queue was found: what was asked, and what each spooler said.
QString NoPrinterReason(Session& session) {
    QStringList asked, kinds;
    for (const QString& queue : {QString(), QStringLiteral("\n")}) {
        // Without a queue name: CUPS when it answers; with one it has not: the socket spooler.
        std::unique_ptr<Spooler> spooler = PickSpoolerFor(session, queue);
        if (kinds.contains(spooler->Kind())) continue;
        kinds << spooler->Kind();
        const auto queues = spooler->EnumerateQueues();
        asked << (queues ? QStringLiteral("the %1 spooler lists %2 queue%3")
                               .arg(spooler->Kind())
                               .arg(queues->size())
                               .arg(queues->size() == 1 ? "" : "s")
                         : QStringLiteral("the %1 spooler cannot list its queues: %2")
                               .arg(spooler->Kind(), spooler->LastError().LogText()));
    }
    return QStringLiteral("no VX-41 printer is installed: no queue has the driver '%1' (%2)")
        .arg(QLatin1String(kSupportedModel), asked.join(QStringLiteral("; ")));
}

// Checked before anything reaches the printer: the file is there, a regular file (a device
// such as /dev/zero has no size to tell, a FIFO would be waited on), readable and not empty.
QString FirmwareFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return path + QStringLiteral(": no such file");
    if (info.isDir()) return path + QStringLiteral(": is a folder, not a firmware file");
    if (!info.isFile()) return path + QStringLiteral(": not a regular file");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return path + QStringLiteral(": ") + f.errorString();
    if (f.size() == 0) return path + QStringLiteral(": the file is empty");
    return {};
}

// --- params ---------------------------------------------------------------------------

// params get / put over the system page's flows, on the connected printer.
int RunParams(const CliArgs& o, const ParameterFile& file, SystemPage& page, CliDialogs& dialogs,
              const QString& printer, std::ostream& out, std::ostream& err, const Shown& shown) {
    if (o.action == QLatin1String("get")) {
        bool saved = false;
        if (o.output.isEmpty()) {
            saved = page.SaveSystemParameters(QDir::currentPath() + QLatin1Char('/'));
        } else {
            dialogs.savePaths = {o.output};
            saved = page.SaveSystemParameters(QString());
        }
        if (!saved)
            return page.LocalProblem().isEmpty()
                       ? Fail(err, kExitFailed,
                              QStringLiteral("the printer did not deliver its system parameters"))
                       : kExitFile;  // the reason is on the error stream already
        // The bytes written: a FIFO or device tells no size of its own.
        if (!o.quiet)
            out << "saved " << shown(page.LastSavedPath()) << " (" << page.LastSavedBytes()
                << " bytes)\n";
        return kExitOk;
    }
    dialogs.answerYes = true;  // --yes was given: question 2712 is answered Yes
    // The bytes checked before connecting are the bytes sent: the file is not read again.
    const bool put = page.PutSystemParameters(file);
    dialogs.answerYes = false;
    if (!put && !page.LocalProblem().isEmpty()) return kExitFile;
    switch (put ? PutOutcome::Applied : page.LastPutOutcome()) {
        case PutOutcome::Applied:
            break;
        case PutOutcome::NotApplied:
            return Fail(err, kExitFailed,
                        QStringLiteral("%1 did not take the parameters of %2 (read back, its store "
                                       "does not hold them)")
                            .arg(printer, o.file));
        case PutOutcome::Unknown:
            return Fail(err, kExitFailed,
                        QStringLiteral("%1 did not confirm the parameters of %2, and they could "
                                       "not be read back: whether they were applied is unknown "
                                       "(check with: mendora-cli params get)")
                            .arg(printer, o.file));
        case PutOutcome::None:
            return Fail(
                err, kExitFailed,
                QStringLiteral("the parameters of %1 were not sent to %2").arg(o.file, printer));
    }
    if (!o.quiet)
        out << "put " << shown(o.file) << " into " << shown(printer) << "; the printer was reset\n";
    return kExitOk;
}

// --- status ----------------------------------------------------------------------------

// The sensors under the names a script reads; each true when its bit is set.
constexpr const char* kSensorKeys[] = {
    "carriage_lock",      "paper_front",         "paper_rear", "pinch_position",  "pinch_down",
    "front_cover_closed", "mainte_cover_closed", "crop_mark",  "drain_cartridge", "wiper_limit"};
static_assert(std::size(kSensorKeys) == kSensorFields.size());

struct Snapshot {
    int statusWord = VX41_STATUS_UNREACHABLE;
    QString statusText, version, serial;
    int errorCode = 0;
    QString errorText;
    std::optional<SensorBytes> sensors;
    std::optional<int> head, printHeater;
    std::optional<FeedScan> position;
    std::optional<quint32> lastEvent;
};

// Reads only: no mode, no clock, no buzzer, no wake-up.
Snapshot ReadSnapshot(Controller& c) {
    Snapshot s;
    s.statusWord = c.GetStatus();
    s.statusText = StatusWordText(s.statusWord);
    if (s.statusWord == VX41_STATUS_UNREACHABLE) return s;
    if (const TextResult serial = c.GetSerialNumber(); serial.ok)
        s.serial = QString::fromLatin1(serial.text).trimmed();
    const TextResult firmware = c.GetFirmwareVersion();
    s.version = QString::fromLatin1(firmware.text.left(firmware.text.indexOf(';')));
    if (!firmware.text.contains(';')) s.version.clear();
    s.errorCode = c.GetErrorCode();
    if (const int id = ErrorMessageId(s.errorCode)) s.errorText = Msg(id);
    SensorBytes bytes{};
    if (c.GetSensorState(bytes)) {
        s.sensors = bytes;
        s.printHeater = c.GetPrintHeaterTemperature();
        s.head = c.GetHeadTemperature();
        FeedScan p;
        if (c.GetPosition(p.feed, p.scan)) s.position = p;
    }
    quint32 newest = 0;
    if (c.GetEventCount(newest)) s.lastEvent = newest;
    return s;
}

int StatusExit(const Snapshot& s) {
    if (s.statusWord == VX41_STATUS_UNREACHABLE) return kExitNoPrinter;
    if (s.statusWord < 0) return kExitUpdateMode;
    switch (ClassOfStatus(s.statusText, true)) {
        case StatusClass::Ready:
            return kExitOk;
        case StatusClass::Error:
            return kExitFailed;
        default:
            return kExitNotReady;
    }
}

QString StateName(int exitCode) {
    switch (exitCode) {
        case kExitOk:
            return QStringLiteral("ready");
        case kExitFailed:
            return QStringLiteral("error");
        case kExitNoPrinter:
            return QStringLiteral("offline");
        case kExitUpdateMode:
            return QStringLiteral("update");
        default:
            return QStringLiteral("not-ready");
    }
}

QJsonValue OrNull(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue();
}

QJsonObject PrinterJson(const PrinterRow& r) {
    return {{"name", r.name}, {"driver", r.model}, {"port", r.port}, {"state", r.status}};
}

QJsonObject StatusJson(const PrinterRow& row, const QString& model, const Snapshot& s,
                       int exitCode) {
    QJsonObject sensors;
    for (size_t i = 0; i < kSensorFields.size(); ++i)
        sensors[QLatin1String(kSensorKeys[i])] =
            s.sensors ? QJsonValue(bool((*s.sensors)[size_t(kSensorFields[i].byte)] &
                                        kSensorFields[i].mask))
                      : QJsonValue();
    const auto mm = [](int v) { return double(qint64(v) * 254 / 57600); };
    return {{"printer", PrinterJson(row)},
            {"model", model},
            {"firmware", s.version},
            {"serial", s.serial},
            {"status_word", double(s.statusWord)},
            {"status", s.statusText},
            {"state", StateName(exitCode)},
            {"exit_code", exitCode},
            {"error_code", s.errorCode},
            {"error_text", s.errorText},
            {"sensors", sensors},
            {"head_temperature_c", OrNull(s.head ? std::optional<double>(*s.head) : std::nullopt)},
            {"print_heater_temperature_c",
             OrNull(s.printHeater ? std::optional<double>(*s.printHeater / 10.0) : std::nullopt)},
            {"scan_position_mm",
             OrNull(s.position ? std::optional<double>(mm(s.position->scan)) : std::nullopt)},
            {"feed_position_mm",
             OrNull(s.position ? std::optional<double>(mm(s.position->feed)) : std::nullopt)},
            {"last_event_number", s.lastEvent ? QJsonValue(double(*s.lastEvent)) : QJsonValue()}};
}

void PrintStatusText(const QString& model, const Snapshot& s, std::ostream& out, bool terminal) {
    auto line = [&](const char* label, const QString& value) {
        out << label << ' ' << TerminalSafe(value, terminal).toStdString() << '\n';
    };
    line("Model:", model);
    line("Version:", s.version);
    line("Serial:", s.serial);
    line("Status:", s.statusText);
    for (size_t i = 0; i < kSensorFields.size(); ++i) {
        const SensorField& f = kSensorFields[i];
        line(f.label, !s.sensors
                          ? QString()
                          : QLatin1String(((*s.sensors)[size_t(f.byte)] & f.mask) ? f.whenSet
                                                                                  : f.whenClear));
    }
    line("Head:", (s.head ? QString::number(*s.head) : QString()) + QStringLiteral(" C"));
    line("Print Heater:",
         (s.printHeater ? PrintHeaterText(*s.printHeater) : QString()) + QStringLiteral(" C"));
    line("Scan:", (s.position ? PositionMmText(s.position->scan) : QStringLiteral("---")) +
                      QStringLiteral(" mm"));
    line("Feed:", (s.position ? PositionMmText(s.position->feed) : QStringLiteral("---")) +
                      QStringLiteral(" mm"));
    if (!s.errorText.isEmpty()) line("Error:", s.errorText);
}

// --- firmware --------------------------------------------------------------------------

// "UPDATEMODE, RECEIVING" -> "receiving".
QString PhaseName(int status) {
    const QString text = StatusWordText(status);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    return (comma < 0 ? text : text.mid(comma + 1)).trimmed().toLower();
}

struct FirmwareRun {
    bool quiet = false, terminal = false;
    bool installed = false;
    QString cause;    ///< why it failed, in one line
    QString version;  ///< the firmware version read after the reset
};

// The installation on the terminal: the phases the window's progress dialog follows, one poll
// a second, shown as phase and percentage (one redrawn line on a terminal).
bool RunFirmwareProgress(Session& session, Spooler& spooler, const QString& path,
                         const QString& printerName, std::ostream& out, std::ostream& err,
                         FirmwareRun& run) {
    err << "mendora-cli: installing firmware: do not switch the printer off until it has "
           "finished\n";
    FirmwareUpgrade upgrade(session, spooler, path, printerName);
    if (upgrade.Start() != FirmwareUpgrade::State::Polling) {
        run.cause = upgrade.Cause().isEmpty() ? QStringLiteral("the installation did not start")
                                              : upgrade.Cause();
        return false;
    }
    QString shown;
    const auto show = [&](const QString& phase, int progress) {
        const QString text = QStringLiteral("firmware: %1% %2").arg(progress).arg(phase);
        if (run.quiet || text == shown) return;
        shown = text;
        if (run.terminal)
            out << '\r' << text.toStdString() << "\033[K" << std::flush;
        else
            out << text.toStdString() << '\n' << std::flush;
    };
    show(QStringLiteral("sending"), upgrade.Progress());
    WaitFor(session,
            {QStringLiteral("Installing firmware"), 0,
             FirmwareUpgrade::kPollMs - FirmwareUpgrade::kTickSleepMs,
             FirmwareUpgrade::kStillPhaseLimitMs * 16, true},
            [&] {
                const FirmwareUpgrade::State s = upgrade.Tick();
                const bool restarting = s == FirmwareUpgrade::State::Restarting;
                const bool inUpdateMode =
                    upgrade.LastStatus() < 0 && upgrade.LastStatus() != VX41_STATUS_UNREACHABLE;
                if (s == FirmwareUpgrade::State::Polling || inUpdateMode)
                    show(PhaseName(upgrade.LastStatus()), upgrade.Progress());
                else if (restarting)
                    show(QStringLiteral("restarting"), upgrade.Progress());
                return s == FirmwareUpgrade::State::Polling || restarting ? Poll::NotYet
                                                                          : Poll::Done;
            });
    if (run.terminal && !run.quiet) out << '\n';
    // Complete only once the printer has restarted and reports the image's own version.
    run.version = upgrade.InstalledVersion();
    if (upgrade.state() == FirmwareUpgrade::State::Complete) return true;
    if (!upgrade.Cause().isEmpty())
        run.cause = upgrade.Cause();
    else if (upgrade.LastStatus() < 0)
        run.cause = QStringLiteral("the printer reports ") + StatusWordText(upgrade.LastStatus());
    else
        run.cause = QStringLiteral("the installation stopped");
    return false;
}

}  // namespace

namespace {

// The error stream on a terminal: each line goes through the one escaping function on its
// way (whole lines, so that a character written in pieces is judged whole).
class EscapingBuffer final : public std::streambuf {
public:
    explicit EscapingBuffer(std::streambuf* to) : to_(to) {}
    ~EscapingBuffer() override { Flush(); }

protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        line_ += char(c);
        if (c == '\n' && !Flush()) return traits_type::eof();
        return c;
    }
    int sync() override { return Flush() && to_->pubsync() == 0 ? 0 : -1; }

private:
    bool Flush() {
        if (line_.isEmpty()) return true;
        const QByteArray safe = mendora::TerminalSafe(line_, TerminalShape::Lines);
        line_.clear();
        return to_->sputn(safe.constData(), safe.size()) == safe.size();
    }
    std::streambuf* to_;
    QByteArray line_;
};

}  // namespace

QString TerminalSafe(const QString& text, bool terminal) {
    return terminal ? TerminalSafe(text, TerminalShape::Field) : text;
}

int RunCli(const QStringList& args, Clock& clock, std::ostream& out, std::ostream& realErr,
           bool terminal, bool errTerminal) {
    // Printer data (queue names, serials, versions, causes) reaches a terminal escaped.
    EscapingBuffer escaping(realErr.rdbuf());
    std::ostream escapedErr(&escaping);
    std::ostream& err = errTerminal ? escapedErr : realErr;
    const Shown shown = [&](const QString& text) {
        return TerminalSafe(text, terminal).toStdString();
    };
    const CliArgs o = ParseCliArgs(args);
    if (o.version) {
        out << "mendora-cli " << MENDORA_FILE_VERSION << '\n';
        return kExitOk;
    }
    if (o.help || o.command == QLatin1String("help")) {
        out << CliCommandHelp(o.help ? o.command : o.action).toStdString();
        return kExitOk;
    }
    if (!o.error.isEmpty()) return Fail(err, kExitUsage, o.error + QStringLiteral(" (see --help)"));
    if (!CliCommands().contains(o.command))
        return Fail(err, kExitUsage,
                    o.command.isEmpty() ? QStringLiteral("no command given (see --help)")
                                        : QStringLiteral("unknown command ") + o.command +
                                              QStringLiteral(" (see --help)"));
    // Saved reports need no printer: no lock, no connection.
    if (o.command == QLatin1String("show")) {
        if (o.file.isEmpty())
            return Fail(err, kExitUsage, QStringLiteral("show needs the report FILE"));
        return RunShow({o.file, o.output, o.format, o.json, o.quiet}, out, err, terminal);
    }
    if (o.command == QLatin1String("diff")) {
        if (o.other.isEmpty())
            return Fail(err, kExitUsage, QStringLiteral("diff needs two report files, A and B"));
        if (!o.output.isEmpty() || !o.format.isEmpty())
            return Fail(err, kExitUsage, QStringLiteral("diff writes to standard output"));
        return RunDiff({o.file, o.other, o.json, o.force, o.quiet}, out, err, terminal);
    }
    if (o.force) return Fail(err, kExitUsage, QStringLiteral("--force is for diff"));
    const bool firmware = o.command == QLatin1String("firmware");
    const bool report = o.command == QLatin1String("report");
    if (o.json && o.command != QLatin1String("printers") && o.command != QLatin1String("status"))
        return Fail(err, kExitUsage,
                    QStringLiteral("--json is for printers, status, show and diff"));
    if (!o.format.isEmpty() && (!report || o.output != QLatin1String("-")))
        return Fail(err, kExitUsage, QStringLiteral("--format is for report --output -"));
    std::optional<ReportFileType> reportType;
    if (report) {
        if (o.output.isEmpty())
            return Fail(err, kExitUsage, QStringLiteral("report needs --output FILE"));
        reportType = ReportFileTypeNamed(
            o.output == QLatin1String("-")
                ? QLatin1Char('.') + (o.format.isEmpty() ? QStringLiteral("txt") : o.format)
                : o.output);
        if (!reportType)
            return Fail(
                err, kExitUsage,
                (o.output == QLatin1String("-")
                     ? QStringLiteral("unknown report format ") + o.format
                     : QStringLiteral("unknown report type: ") + o.output) +
                    QStringLiteral(" (the type follows the ending: .txt, .xml, .qel, .xml.qel)"));
    }
    const bool params = o.command == QLatin1String("params");
    if (params && o.action != QLatin1String("get") && o.action != QLatin1String("put"))
        return Fail(err, kExitUsage, QStringLiteral("params needs get or put (see --help)"));
    if (params && o.output == QLatin1String("-"))
        return Fail(err, kExitUsage,
                    QStringLiteral("params get writes a file, not standard output"));
    if (params && o.action == QLatin1String("put") && o.file.isEmpty())
        return Fail(err, kExitUsage, QStringLiteral("params put needs the parameter FILE"));
    if (firmware) {
        if (o.file.isEmpty())
            return Fail(err, kExitUsage, QStringLiteral("firmware needs the firmware FILE"));
        // Before anything reaches the printer: a bad path must not leave it in update mode.
        const QString problem = FirmwareFileProblem(o.file);
        if (!problem.isEmpty())
            return Fail(err, kExitFile, problem + QStringLiteral("; the printer was not touched"));
    }

    // The window and the command-line tool never drive the printer at the same time.
    InstanceLock lock;
    if (!lock.TryLock())
        return lock.FolderProblem().isEmpty()
                   ? Fail(err, kExitRunning,
                          QStringLiteral("already running: ") + lock.Holder() +
                              QStringLiteral(" holds the printer"))
                   : Fail(err, kExitFile, lock.FolderProblem());
    // What an interrupted save of an earlier run left in the folder this one writes into
    // (no other run of ours writes there now: we hold the lock).
    if ((report && o.output != QLatin1String("-")) || (params && o.action == QLatin1String("get")))
        RemoveLeftoverTemporaries(o.output.isEmpty() ? QDir::currentPath()
                                                     : QFileInfo(o.output).absolutePath());

    CliDialogs dialogs(err);
    dialogs.quiet = o.quiet;
    Session session(clock, dialogs);
    session.Start();
    if (o.verbose)
        session.log().SetPaneSink(
            [&err](const QString& line) { err << line.trimmed().toStdString() << '\n'; });
    FirmwareRun run;
    run.quiet = o.quiet;
    run.terminal = terminal;
    PrinterLink link(
        session, [&](Spooler& spooler, const QString& path, const QString& printerName) {
            return run.installed =
                       RunFirmwareProgress(session, spooler, path, printerName, out, err, run);
        });
    // The firmware offered while connecting is the file given on the command line.
    dialogs.openPaths = {o.file};
    PrinterSelection& selection = link.selection();
    selection.OnInitDialog();
    const std::vector<PrinterRow> rows = selection.DisplayRows();

    if (o.command == QLatin1String("printers")) {
        selection.OnCancel();
        if (o.json) {
            QJsonArray list;
            for (const PrinterRow& r : rows) list.append(PrinterJson(r));
            out << Json(QJsonDocument(QJsonObject{{"printers", list}}), terminal);
        } else {
            for (const PrinterRow& r : rows)
                out << shown(r.name) << '\t' << shown(r.status) << '\t' << shown(r.port) << '\t'
                    << shown(r.model) << '\n';
        }
        return rows.empty() ? Fail(err, kExitNoPrinter, NoPrinterReason(session)) : kExitOk;
    }

    int item = rows.empty() ? -1 : 0;
    if (!o.printer.isEmpty()) {
        item = -1;
        QStringList names;
        for (size_t i = 0; i < rows.size(); ++i) {
            names << rows[i].name;
            if (rows[i].name == o.printer) item = int(i);
        }
        if (item < 0)
            return Fail(err, kExitNoPrinter,
                        QStringLiteral("no VX-41 printer named %1 (installed: %2)")
                            .arg(o.printer, names.isEmpty() ? QStringLiteral("none")
                                                            : names.join(QStringLiteral(", "))));
    }
    if (item < 0) return Fail(err, kExitNoPrinter, NoPrinterReason(session));
    const PrinterRow row = rows[size_t(item)];

    // A put is checked before the printer is touched: the file, then the engineer's consent.
    ParameterFile putFile;
    if (params && o.action == QLatin1String("put")) {
        putFile = ReadParameterFile(o.file);
        const ParameterFile& file = putFile;
        if (!file.problem.isEmpty()) return Fail(err, kExitFile, file.problem);
        if (!o.yes)
            return Fail(
                err, kExitUsage,
                QStringLiteral("params put would overwrite the system parameters (the whole stored "
                               "configuration) of printer %1 with the %2 bytes of %3 and reset it; "
                               "add --yes to go ahead")
                    .arg(row.name, QString::number(file.bytes.size()), o.file));
    }

    dialogs.answerYes = firmware;  // only the firmware command agrees to an update
    const PrinterSelection::Outcome outcome = selection.OnConnect(item);
    if (outcome == PrinterSelection::Outcome::CloseCancelled) {
        if (firmware && run.installed) {
            if (!o.quiet && !run.version.isEmpty())
                out << "firmware: installed; the printer reports " << shown(run.version) << '\n';
            return kExitOk;
        }
        if (firmware)
            return Fail(err, kExitFailed,
                        QStringLiteral("the firmware installation failed: ") + run.cause);
        return Fail(err, kExitFailed,
                    QStringLiteral("the printer's firmware is not compatible with this program; "
                                   "install new firmware with: mendora-cli firmware FILE"));
    }
    if (outcome != PrinterSelection::Outcome::Connected || !session.controller().IsConnected()) {
        if (row.status == QLatin1String("no access"))
            return Fail(err, kExitNoPrinter,
                        QStringLiteral("the controller library cannot be used for %1: %2")
                            .arg(row.name, link.LibraryRefusal()));
        const QString where = PrinterDescription(session, row);
        return Fail(err, kExitNoPrinter, QStringLiteral("no printer answers at ") + where);
    }

    if (o.command == QLatin1String("status")) {
        // Read-only: no connection flow (no service mode, clock, backup or heater change), and
        // the printer is only released at the end, not switched back to anything.
        Controller& c = *session.controller().Get();
        const Snapshot s = ReadSnapshot(c);
        const int code = StatusExit(s);
        if (o.json)
            out << Json(QJsonDocument(StatusJson(row, selection.SelectedModel(), s, code)),
                        terminal);
        else
            PrintStatusText(selection.SelectedModel(), s, out, terminal);
        c.Release();
        session.controller().Clear();
        if (code == kExitNoPrinter)
            return Fail(err, code,
                        QStringLiteral("the printer stopped answering: ") +
                            PrinterDescription(session, row));
        if (code != kExitOk)
            return Fail(err, code,
                        QStringLiteral("%1 is not ready: %2%3")
                            .arg(row.name, s.statusText,
                                 s.errorText.isEmpty() ? QString()
                                                       : QStringLiteral(" (") + s.errorText + ')'));
        return code;
    }

    if (!selection.OnOK())
        return Fail(err, kExitNoPrinter,
                    QStringLiteral("no printer answers at ") + PrinterDescription(session, row));
    // The selection has already been made above; the flow takes its outcome over.
    PageSet pages(session);
    RunConnectionFlow(session, link.Steps({}, &pages));

    int status = kExitOk;
    if (report) {
        ReportPage& page = *pages.As<ReportPage>(PageId::Report);
        page.BuildOnlyForm(*reportType);  // saved once: the other form is not needed
        if (!page.GetReport()) {
            status =
                Fail(err, kExitFailed,
                     QStringLiteral("the system report could not be fetched from ") + row.name);
        } else {
            const QByteArray content = page.ContentFor(*reportType);
            if (content.isEmpty()) {
                status = Fail(err, kExitFailed, QStringLiteral("the printer gave an empty report"));
            } else if (o.output == QLatin1String("-")) {
                // A pipe or file gets the printer's bytes; a terminal gets them escaped.
                const QByteArray bytes =
                    terminal ? TerminalSafe(content, TerminalShape::Lines) : content;
                out.write(bytes.constData(), bytes.size());
                out.flush();
                if (page.HistoryMissing()) {
                    err << "mendora-cli: warning: the report holds no machine event history "
                           "(reading it failed on every attempt)\n";
                    status = kExitIncomplete;
                }
            } else {
                // As every save of ours: a device or FIFO is written into, a link stays a
                // link, a new file gets the umask's mode.
                const FileResult written = WriteFileAtomically(o.output, content);
                if (!written.Ok()) {
                    status = Fail(err, kExitFile, FileProblem{o.output, written}.Words());
                } else {
                    session.log().LogText(OperationLog::Both,
                                          QStringLiteral("Saved to %1").arg(o.output));
                    if (!o.quiet)
                        out << "saved " << shown(o.output) << " (" << content.size() << " bytes)\n";
                    if (page.HistoryMissing()) {
                        err << "mendora-cli: warning: the report saved to "
                            << o.output.toStdString()
                            << " holds no machine event history (reading it failed on every "
                               "attempt)\n";
                        status = kExitIncomplete;
                    }
                }
            }
        }
    } else if (params) {
        SystemPage& system = *pages.As<SystemPage>(PageId::System);
        // A printer that restarts faster than a real one (the simulated one) waits less.
        bool given = false;
        const int settle = qEnvironmentVariableIntValue("MENDORA_RESET_SETTLE_MS", &given);
        if (given && settle >= 0 && settle <= 60000) system.SetResetSettleMs(settle);
        status = RunParams(o, putFile, system, dialogs, session.PrinterName(), out, err, shown);
    } else if (firmware) {
        dialogs.openPaths = {o.file};
        link.InstallFirmware(session.PrinterName());
        if (!run.installed) {
            status = Fail(err, kExitFailed,
                          QStringLiteral("the firmware installation failed: ") + run.cause);
        } else {
            if (!o.quiet && !run.version.isEmpty())
                out << "firmware: installed; the printer reports " << shown(run.version) << '\n';
            // The printer restarts with its new firmware: nothing to hand back.
            session.controller().Clear();
        }
    }
    if (session.controller().IsConnected()) ShutdownPrinter(session);
    // A file that could not be written on the way (an automatic backup) fails the run as
    // well; its cause is on the error stream already. A failure of the printer's own wins.
    if (dialogs.fileErrors > 0 && (status == kExitOk || status == kExitIncomplete))
        status = kExitFile;
    return status;
}

}  // namespace mendora
