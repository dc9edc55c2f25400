#include "cli/Cli.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstring>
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
#include "cli/CliStatus.h"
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
#include "session/DataFolders.h"
#include "session/Session.h"
#include "session/SettingsCodec.h"

namespace mendora {

/// The tool's own texts, translated through Qt's system (res/i18n/mendora_*.ts).
class Cli {
    Q_DECLARE_TR_FUNCTIONS(mendora::Cli)
};

namespace {

// A text on its way to standard output: escaped when that is a terminal.
using Shown = std::function<std::string(const QString&)>;

// A JSON document for standard output; on a terminal still valid JSON, without a control.
std::string Json(const QJsonDocument& document, bool terminal) {
    const QByteArray json = document.toJson();
    return (terminal ? TerminalSafe(json, TerminalShape::Json) : json).toStdString();
}

// Returns the code it was given so that a caller can report and leave in one statement. It takes
// no account of --quiet, which silences progress and success lines only.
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
    const QString what = listed ? Cli::tr("%1 queue '%2'").arg(spooler->Kind(), row.name)
                                : Cli::tr("configured printer '%1'").arg(row.name);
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
        asked << (queues ? (queues->size() == 1 ? Cli::tr("the %1 spooler lists %2 queue")
                                                : Cli::tr("the %1 spooler lists %2 queues"))
                               .arg(spooler->Kind())
                               .arg(queues->size())
                         : Cli::tr("the %1 spooler cannot list its queues: %2")
                               .arg(spooler->Kind(), spooler->LastError().LogText()));
    }
    return Cli::tr("no VX-41 printer is installed: no queue has the driver '%1' (%2)")
        .arg(QLatin1String(kSupportedModel), asked.join(QStringLiteral("; ")));
}

// Checked before anything reaches the printer: the file is there, a regular file (a device
// such as /dev/zero has no size to tell, a FIFO would be waited on), readable and not empty.
QString FirmwareFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return Cli::tr("%1: no such file").arg(path);
    if (info.isDir()) return Cli::tr("%1: is a folder, not a firmware file").arg(path);
    if (!info.isFile()) return Cli::tr("%1: not a regular file").arg(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return Cli::tr("%1: %2").arg(path, f.errorString());
    if (f.size() == 0) return Cli::tr("%1: the file is empty").arg(path);
    return {};
}

// --- params ---------------------------------------------------------------------------

// A FILE argument as messages name it: "-" is standard input.
QString InputName(const QString& file) {
    return file == QLatin1String("-") ? Cli::tr("standard input") : file;
}

// A parameter file, or standard input for "-": read once, bounded as files are.
ParameterFile ReadParameterInput(const QString& file) {
    if (file != QLatin1String("-")) return ReadParameterFile(file);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        ParameterFile f;
        f.problem = Cli::tr("standard input could not be opened: %1").arg(in.errorString());
        return f;
    }
    return ReadParameterDevice(in, InputName(file));
}

// params get / put over the system page's flows, on the connected printer.
int RunParams(const CliArgs& o, const ParameterFile& file, SystemPage& page, CliDialogs& dialogs,
              const QString& printer, std::ostream& err,
              const std::function<QString(const QString&)>& field) {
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
                              Cli::tr("the printer did not deliver its system parameters"))
                       : kExitFile;  // the reason is on the error stream already
        if (!o.quiet)
            // The bytes written: a FIFO or device tells no size of its own.
            err << Cli::tr("saved %1 (%2 bytes)")
                       .arg(field(page.LastSavedPath()))
                       .arg(page.LastSavedBytes())
                       .toStdString()
                << '\n';
        return kExitOk;
    }
    dialogs.answerYes = true;  // --yes was given: question 2712 is answered Yes
    // The bytes checked before connecting are the bytes sent: the file is not read again.
    const bool put = page.PutSystemParameters(file);
    dialogs.answerYes = false;
    if (!put && !page.LocalProblem().isEmpty()) return kExitFile;
    const QString source = InputName(o.file);
    switch (put ? PutOutcome::Applied : page.LastPutOutcome()) {
        case PutOutcome::Applied:
            break;
        case PutOutcome::NotApplied:
            return Fail(err, kExitFailed,
                        Cli::tr("%1 did not take the parameters of %2 (read back, its store "
                                "does not hold them)")
                            .arg(printer, source));
        case PutOutcome::Unknown:
            return Fail(err, kExitFailed,
                        Cli::tr("%1 did not confirm the parameters of %2, and they could not be "
                                "read back: whether they were applied is unknown (check with: "
                                "mendora-cli params get)")
                            .arg(printer, source));
        case PutOutcome::None:
            return Fail(err, kExitFailed,
                        Cli::tr("the parameters of %1 were not sent to %2").arg(source, printer));
    }
    if (!o.quiet)
        err << Cli::tr("put %1 into %2; the printer was reset")
                   .arg(field(InputName(o.file)), field(printer))
                   .toStdString()
            << '\n';
    return kExitOk;
}

// --- firmware --------------------------------------------------------------------------

// "UPDATEMODE, RECEIVING" -> "receiving".
QString PhaseName(int status) {
    const QString text = StatusWordText(status);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // A status text without a comma is used whole; otherwise only the part behind the first comma
    // remains, without its leading space.
    return (comma < 0 ? text : text.mid(comma + 1)).trimmed().toLower();
}

// Carries the settings into an installation and its outcome back to RunCli. The cause has a
// meaning only when installed is false, and the version can be empty after a success, when it
// could not be read.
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
    err << "mendora-cli: "
        << Cli::tr("installing firmware: do not switch the printer off until it has finished")
               .toStdString()
        << '\n';
    FirmwareUpgrade upgrade(session, spooler, path, printerName);
    if (upgrade.Start() != FirmwareUpgrade::State::Polling) {
        run.cause =
            upgrade.Cause().isEmpty() ? Cli::tr("the installation did not start") : upgrade.Cause();
        return false;
    }
    QString shown;
    const auto show = [&](const QString& phase, int progress) {
        const QString text = Cli::tr("firmware: %1% %2").arg(progress).arg(phase);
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
        run.cause = Cli::tr("the printer reports %1").arg(StatusWordText(upgrade.LastStatus()));
    else
        run.cause = Cli::tr("the installation stopped");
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

namespace {

// Why standard output failed while data was written to it (0: not known yet).
thread_local int outputErrno = 0;

// The window publishes a reading each second; one older than this is not taken as the
// printer's state (the window may be busy with an operation or have dropped the printer).
constexpr qint64 kSnapshotMaxAgeS = 30;

// A status outcome without a reading: what was tried and why it gave none.
StatusOutcome Unread(const QString& printer, const QString& state, int code, const QString& cause,
                     const QString& message) {
    StatusOutcome o;
    o.printer = printer;
    o.state = state;
    o.exitCode = code;
    o.cause = cause;
    o.message = message;
    return o;
}

// The outcome of a reading, with the cause of anything but ready.
void Judge(StatusOutcome& o, const QString& stoppedAnswering) {
    const StatusReading& r = *o.reading;
    o.state = StateOfReading(r);
    o.exitCode = ExitOfReading(r);
    if (o.exitCode == kExitOk) return;
    if (o.exitCode == kExitNoPrinter) {
        o.cause = QStringLiteral("offline");
        o.message = stoppedAnswering;
        return;
    }
    o.cause = o.state == QLatin1String("error") ? QStringLiteral("printer-error") : o.state;
    const int id = ErrorMessageId(r.errorCode);
    o.message = id ? Cli::tr("%1 is not ready: %2 (%3)")
                         .arg(o.printer, StatusWordText(r.statusWord), Msg(id))
                   : Cli::tr("%1 is not ready: %2").arg(o.printer, StatusWordText(r.statusWord));
}

// The window holds the printer: its published reading, when the window that holds the lock
// wrote it and it is recent.
StatusOutcome StatusFromWindow(const CliArgs& o, const InstanceLock& lock, const Clock& clock) {
    const QString running = Cli::tr("already running: %1 holds the printer").arg(lock.Holder());
    QString problem;
    const std::optional<PublishedStatus> published =
        ReadPublishedStatus(StatusSnapshotPath(), &problem);
    const auto refuse = [&](const QString& why) {
        return Unread(o.printer, QStringLiteral("unknown"), kExitRunning, QStringLiteral("running"),
                      running + QStringLiteral("; ") + why);
    };
    // No window status at all: the plain refusal (the holder may be another mendora-cli run).
    if (!published)
        return Unread(o.printer, QStringLiteral("unknown"), kExitRunning, QStringLiteral("running"),
                      running);
    if (published->pid != lock.HolderPid())
        return refuse(
            Cli::tr("the status it published is not its own (%1)").arg(StatusSnapshotPath()));
    const qint64 age = published->reading.readAt.secsTo(clock.Now());
    if (age > kSnapshotMaxAgeS)
        return refuse(Cli::tr("its last status reading is %1 s old").arg(age));
    if (!o.printer.isEmpty() && o.printer != published->printer)
        return refuse(Cli::tr("it is connected to %1, not %2").arg(published->printer, o.printer));
    StatusOutcome out;
    out.printer = published->printer;
    out.driver = published->model;
    out.model = published->model;
    out.reading = published->reading;
    out.inks = published->inks;
    out.source = QStringLiteral("window");
    out.sourcePath = StatusSnapshotPath();
    Judge(out, Cli::tr("the printer the window holds does not answer: %1").arg(out.printer));
    return out;
}

// One printer of the selection, read without the connection flow (no service mode, clock,
// backup or heater change); the printer is only released at the end.
StatusOutcome StatusOfRow(Session& session, PrinterLink& link, int item, const PrinterRow& row) {
    PrinterSelection& selection = link.selection();
    StatusOutcome o = Unread(row.name, QStringLiteral("unknown"), kExitNoPrinter, {}, {});
    o.driver = row.model;
    o.port = row.port;
    const PrinterSelection::Outcome connected = selection.OnConnect(item);
    if (connected == PrinterSelection::Outcome::CloseCancelled) {
        session.controller().Clear();
        o.exitCode = kExitFailed;
        o.cause = QStringLiteral("firmware-incompatible");
        o.message = QStringLiteral(
            "the printer's firmware is not compatible with this program; install new firmware "
            "with: mendora-cli firmware FILE");
        return o;
    }
    if (connected != PrinterSelection::Outcome::Connected || !session.controller().IsConnected()) {
        session.controller().Clear();
        if (row.status == QLatin1String("no access")) {
            o.state = o.cause = QStringLiteral("no-access");
            o.message = Cli::tr("the controller library cannot be used for %1: %2")
                            .arg(row.name, link.LibraryRefusal());
        } else {
            o.state = o.cause = QStringLiteral("offline");
            o.message = Cli::tr("no printer answers at %1").arg(PrinterDescription(session, row));
        }
        return o;
    }
    Controller& c = *session.controller().Get();
    o.model = selection.SelectedModel();
    o.reading = ReadStatus(c, session.clock());
    c.Release();
    session.controller().Clear();
    Judge(o, Cli::tr("the printer stopped answering: %1").arg(PrinterDescription(session, row)));
    return o;
}

// Writes the outcomes as asked; the error lines go to `err`. The exit code: the single
// printer's, or for --all the first printer's that is not ready (0 when all are).
int EmitStatus(const CliArgs& o, const std::vector<StatusOutcome>& outcomes, std::ostream& out,
               std::ostream& err, bool terminal) {
    if (o.format == QLatin1String("openmetrics")) {
        out << OpenMetricsText(outcomes).toStdString();
    } else if (o.json) {
        if (o.all) {
            QJsonArray list;
            for (const StatusOutcome& s : outcomes) list.append(StatusJson(s));
            out << Json(QJsonDocument(QJsonObject{{"printers", list}}), terminal);
        } else if (!outcomes.empty()) {
            out << Json(QJsonDocument(StatusJson(outcomes.front())), terminal);
        }
    } else {
        for (size_t i = 0; i < outcomes.size(); ++i) {
            if (o.all) {
                if (i > 0) out << '\n';
                out << "Printer: " << TerminalSafe(outcomes[i].printer, terminal).toStdString()
                    << '\n';
            }
            PrintStatusText(outcomes[i], out, terminal);
        }
    }
    int code = kExitOk;
    for (const StatusOutcome& s : outcomes) {
        if (s.exitCode == kExitOk) continue;
        if (code == kExitOk) code = s.exitCode;
        Fail(err, s.exitCode, s.message);
    }
    return code;
}

// The names of the VX-41 queues, as the spoolers list them: no probe, no lock, no log line.
QStringList PrinterNames(Session& session) {
    QStringList names;
    const QByteArray settings = [&] {
        QFile f(session.log().SettingsPath());
        return f.open(QIODevice::ReadOnly) ? f.read(1 << 20) : QByteArray();
    }();
    if (QString::fromUtf8(ReadTagValue(settings, "Model", "ModelName")) ==
            QLatin1String(kSupportedModel) &&
        QString::fromUtf8(ReadTagValue(settings, "Model", "Port")) != QLatin1String("USB"))
        names << QString::fromUtf8(ReadTagValue(settings, "Model", "NickName"));
    for (const QString& queue : {QString(), QStringLiteral("\n")}) {
        std::unique_ptr<Spooler> spooler = PickSpoolerFor(session, queue);
        if (const auto queues = spooler->EnumerateQueues())
            for (const SpoolerQueue& q : *queues)
                if (q.driver.compare(QLatin1String(kSupportedModel), Qt::CaseInsensitive) == 0 &&
                    !names.contains(q.name))
                    names << q.name;
    }
    return names;
}

int RunCommand(const QStringList& args, Clock& clock, std::ostream& out, std::ostream& realErr,
               bool terminal, bool errTerminal) {
    // Printer data (queue names, serials, versions, causes) reaches a terminal escaped.
    EscapingBuffer escaping(realErr.rdbuf());
    std::ostream escapedErr(&escaping);
    std::ostream& err = errTerminal ? escapedErr : realErr;
    const Shown shown = [&](const QString& text) {
        return TerminalSafe(text, terminal).toStdString();
    };
    // A value inside a line for the error stream: escaped as a field when that is a terminal
    // (the stream then escapes only what is left of the line).
    const std::function<QString(const QString&)> field = [&](const QString& text) {
        return TerminalSafe(text, errTerminal);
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
    if (!o.error.isEmpty()) return Fail(err, kExitUsage, Cli::tr("%1 (see --help)").arg(o.error));
    if (!CliCommands().contains(o.command))
        return Fail(err, kExitUsage,
                    o.command.isEmpty()
                        ? Cli::tr("no command given (see --help)")
                        : Cli::tr("unknown command %1 (see --help)").arg(o.command));
    // Saved reports need no printer: no lock, no connection.
    if (o.command == QLatin1String("show")) {
        if (o.file.isEmpty()) return Fail(err, kExitUsage, Cli::tr("show needs the report FILE"));
        return RunShow({o.file, o.output, o.format, o.json, o.quiet}, out, err, terminal);
    }
    if (o.command == QLatin1String("diff")) {
        if (o.other.isEmpty())
            return Fail(err, kExitUsage, Cli::tr("diff needs two report files, A and B"));
        if (!o.output.isEmpty() || !o.format.isEmpty())
            return Fail(err, kExitUsage, Cli::tr("diff writes to standard output"));
        return RunDiff({o.file, o.other, o.json, o.force, o.quiet}, out, err, terminal);
    }
    if (o.force) return Fail(err, kExitUsage, Cli::tr("--force is for diff"));
    const bool firmware = o.command == QLatin1String("firmware");
    const bool report = o.command == QLatin1String("report");
    const bool status = o.command == QLatin1String("status");
    const bool printers = o.command == QLatin1String("printers");
    if (o.json && !printers && !status)
        return Fail(err, kExitUsage, Cli::tr("--json is for printers, status, show and diff"));
    if (o.all && !status) return Fail(err, kExitUsage, Cli::tr("--all is for status"));
    if (o.names && !printers) return Fail(err, kExitUsage, Cli::tr("--names is for printers"));
    if (status && !o.format.isEmpty()) {
        if (o.format != QLatin1String("text") && o.format != QLatin1String("json") &&
            o.format != QLatin1String("openmetrics"))
            return Fail(
                err, kExitUsage,
                Cli::tr("unknown status format %1 (text, json or openmetrics)").arg(o.format));
    } else if (!o.format.isEmpty() && (!report || o.output != QLatin1String("-"))) {
        return Fail(err, kExitUsage, Cli::tr("--format is for report --output - and for status"));
    }
    if (status && !o.printer.isEmpty() && o.all)
        return Fail(err, kExitUsage, Cli::tr("--all reads every printer: no --printer"));
    CliArgs a = o;
    if (status && o.format == QLatin1String("json")) a.json = true;
    if (status && a.json && o.format == QLatin1String("openmetrics"))
        return Fail(err, kExitUsage, Cli::tr("--json and --format openmetrics: one of them"));
    std::optional<ReportFileType> reportType;
    if (report) {
        if (o.output.isEmpty()) return Fail(err, kExitUsage, Cli::tr("report needs --output FILE"));
        reportType = ReportFileTypeNamed(
            o.output == QLatin1String("-")
                ? QLatin1Char('.') + (o.format.isEmpty() ? QStringLiteral("txt") : o.format)
                : o.output);
        if (!reportType)
            return Fail(
                err, kExitUsage,
                o.output == QLatin1String("-")
                    ? Cli::tr("unknown report format %1 (the type follows the ending: .txt, .xml, "
                              ".qel, .xml.qel)")
                          .arg(o.format)
                    : Cli::tr("unknown report type: %1 (the type follows the ending: .txt, .xml, "
                              ".qel, .xml.qel)")
                          .arg(o.output));
    }
    const bool params = o.command == QLatin1String("params");
    if (params && o.action != QLatin1String("get") && o.action != QLatin1String("put"))
        return Fail(err, kExitUsage, Cli::tr("params needs get or put (see --help)"));
    if (params && o.output == QLatin1String("-"))
        return Fail(err, kExitUsage, Cli::tr("params get writes a file, not standard output"));
    if (params && o.action == QLatin1String("put") && o.file.isEmpty())
        return Fail(err, kExitUsage, Cli::tr("params put needs the parameter FILE"));
    if (firmware) {
        if (o.file.isEmpty())
            return Fail(err, kExitUsage, Cli::tr("firmware needs the firmware FILE"));
        // Before anything reaches the printer: a bad path must not leave it in update mode.
        const QString problem = FirmwareFileProblem(o.file);
        if (!problem.isEmpty())
            return Fail(err, kExitFile, Cli::tr("%1; the printer was not touched").arg(problem));
    }

    // Names only (for completion): nothing is probed, locked or logged.
    if (printers && o.names) {
        CliDialogs dialogs(err);
        Session session(clock, dialogs);
        CreateDataFolders(session.log(), QString());
        for (const QString& name : PrinterNames(session)) out << shown(name) << '\n';
        return kExitOk;
    }

    // The window and the command-line tool never drive the printer at the same time; while
    // the window holds it, status answers from the window's published reading.
    InstanceLock lock;
    if (!lock.TryLock()) {
        if (!lock.FolderProblem().isEmpty()) {
            if (status)
                return EmitStatus(a,
                                  {Unread(o.printer, QStringLiteral("unknown"), kExitFile,
                                          QStringLiteral("lock"), lock.FolderProblem())},
                                  out, err, terminal);
            return Fail(err, kExitFile, lock.FolderProblem());
        }
        if (status) return EmitStatus(a, {StatusFromWindow(a, lock, clock)}, out, err, terminal);
        return Fail(err, kExitRunning,
                    Cli::tr("already running: %1 holds the printer").arg(lock.Holder()));
    }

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
    run.terminal = errTerminal;
    // Progress goes to the error stream unescaped: it is our own text, and redraws its line.
    PrinterLink link(
        session, [&](Spooler& spooler, const QString& path, const QString& printerName) {
            return run.installed =
                       RunFirmwareProgress(session, spooler, path, printerName, realErr, err, run);
        });
    // The firmware offered while connecting is the file given on the command line.
    dialogs.openPaths = {o.file};
    PrinterSelection& selection = link.selection();
    selection.OnInitDialog();
    const std::vector<PrinterRow> rows = selection.DisplayRows();

    if (printers) {
        selection.OnCancel();
        if (o.json) {
            QJsonArray list;
            for (const PrinterRow& r : rows)
                list.append(QJsonObject{{"name", r.name},
                                        {"driver", r.model},
                                        {"port", r.port},
                                        {"state", ProbeState(r.status)}});
            out << Json(QJsonDocument(QJsonObject{{"printers", list}}), terminal);
        } else {
            for (const PrinterRow& r : rows)
                out << shown(r.name) << '\t' << shown(ProbeState(r.status)) << '\t' << shown(r.port)
                    << '\t' << shown(r.model) << '\n';
        }
        return rows.empty() ? Fail(err, kExitNoPrinter, NoPrinterReason(session)) : kExitOk;
    }

    if (status && o.all) {
        std::vector<StatusOutcome> outcomes;
        for (size_t i = 0; i < rows.size(); ++i)
            outcomes.push_back(StatusOfRow(session, link, int(i), rows[i]));
        selection.OnCancel();
        if (!rows.empty()) return EmitStatus(a, outcomes, out, err, terminal);
        EmitStatus(a, {}, out, err, terminal);
        return Fail(err, kExitNoPrinter, NoPrinterReason(session));
    }

    int item = rows.empty() ? -1 : 0;
    if (!o.printer.isEmpty()) {
        item = -1;
        QStringList names;
        for (size_t i = 0; i < rows.size(); ++i) {
            names << rows[i].name;
            if (rows[i].name == o.printer) item = int(i);
        }
        if (item < 0) {
            const QString why =
                Cli::tr("no VX-41 printer named %1 (installed: %2)")
                    .arg(o.printer,
                         names.isEmpty() ? Cli::tr("none") : names.join(QStringLiteral(", ")));
            if (status)
                return EmitStatus(a,
                                  {Unread(o.printer, QStringLiteral("unknown"), kExitNoPrinter,
                                          QStringLiteral("unknown-printer"), why)},
                                  out, err, terminal);
            return Fail(err, kExitNoPrinter, why);
        }
    }
    if (item < 0) {
        if (status)
            return EmitStatus(a,
                              {Unread(o.printer, QStringLiteral("unknown"), kExitNoPrinter,
                                      QStringLiteral("not-installed"), NoPrinterReason(session))},
                              out, err, terminal);
        return Fail(err, kExitNoPrinter, NoPrinterReason(session));
    }
    const PrinterRow row = rows[size_t(item)];

    if (status) return EmitStatus(a, {StatusOfRow(session, link, item, row)}, out, err, terminal);

    // A put is checked before the printer is touched: the file (or standard input, read here
    // once), then the engineer's consent.
    ParameterFile putFile;
    if (params && o.action == QLatin1String("put")) {
        putFile = ReadParameterInput(o.file);
        const ParameterFile& file = putFile;
        if (!file.problem.isEmpty()) return Fail(err, kExitFile, file.problem);
        if (!o.yes)
            return Fail(
                err, kExitUsage,
                Cli::tr("params put would overwrite the system parameters (the whole stored "
                        "configuration) of printer %1 with the %2 bytes of %3 and reset it; "
                        "add --yes to go ahead")
                    .arg(row.name, QString::number(file.bytes.size()), InputName(o.file)));
    }

    dialogs.answerYes = firmware;  // only the firmware command agrees to an update
    const PrinterSelection::Outcome outcome = selection.OnConnect(item);
    if (outcome == PrinterSelection::Outcome::CloseCancelled) {
        if (firmware && run.installed) {
            if (!o.quiet && !run.version.isEmpty())
                err << Cli::tr("firmware: installed; the printer reports %1")
                           .arg(field(run.version))
                           .toStdString()
                    << '\n';
            return kExitOk;
        }
        if (firmware)
            return Fail(err, kExitFailed,
                        Cli::tr("the firmware installation failed: %1").arg(run.cause));
        return Fail(err, kExitFailed,
                    Cli::tr("the printer's firmware is not compatible with this program; "
                            "install new firmware with: mendora-cli firmware FILE"));
    }
    if (outcome != PrinterSelection::Outcome::Connected || !session.controller().IsConnected()) {
        if (row.status == QLatin1String("no access"))
            return Fail(err, kExitNoPrinter,
                        Cli::tr("the controller library cannot be used for %1: %2")
                            .arg(row.name, link.LibraryRefusal()));
        const QString where = PrinterDescription(session, row);
        return Fail(err, kExitNoPrinter, Cli::tr("no printer answers at %1").arg(where));
    }

    if (!selection.OnOK())
        return Fail(err, kExitNoPrinter,
                    Cli::tr("no printer answers at %1").arg(PrinterDescription(session, row)));
    // The selection has already been made above; the flow takes its outcome over.
    PageSet pages(session);
    RunConnectionFlow(session, link.Steps({}, &pages));

    int result = kExitOk;
    if (report) {
        ReportPage& page = *pages.As<ReportPage>(PageId::Report);
        page.BuildOnlyForm(*reportType);  // saved once: the other form is not needed
        if (!page.GetReport()) {
            result = Fail(err, kExitFailed,
                          Cli::tr("the system report could not be fetched from %1").arg(row.name));
        } else {
            const QByteArray content = page.ContentFor(*reportType);
            if (content.isEmpty()) {
                result = Fail(err, kExitFailed, Cli::tr("the printer gave an empty report"));
            } else if (o.output == QLatin1String("-")) {
                // A pipe or file gets the printer's bytes; a terminal gets them escaped.
                const QByteArray bytes =
                    terminal ? TerminalSafe(content, TerminalShape::Lines) : content;
                out.write(bytes.constData(), bytes.size());
                if (!out) outputErrno = errno;  // the cause, before later calls change it
                if (page.HistoryMissing()) {
                    err << "mendora-cli: "
                        << Cli::tr(
                               "warning: the report holds no machine event history (reading "
                               "it failed on every attempt)")
                               .toStdString()
                        << '\n';
                    result = kExitIncomplete;
                }
            } else {
                // As every save of ours: a device or FIFO is written into, a link stays a
                // link, a new file gets the umask's mode.
                const FileResult written = WriteFileAtomically(o.output, content);
                if (!written.Ok()) {
                    result = Fail(err, kExitFile, FileProblem{o.output, written}.Words());
                } else {
                    session.log().LogText(OperationLog::Both,
                                          QStringLiteral("Saved to %1").arg(o.output));
                    if (!o.quiet)
                        err << Cli::tr("saved %1 (%2 bytes)")
                                   .arg(field(o.output))
                                   .arg(content.size())
                                   .toStdString()
                            << '\n';
                    if (page.HistoryMissing()) {
                        err << "mendora-cli: "
                            << Cli::tr(
                                   "warning: the report saved to %1 holds no machine event "
                                   "history (reading it failed on every attempt)")
                                   .arg(o.output)
                                   .toStdString()
                            << '\n';
                        result = kExitIncomplete;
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
        result = RunParams(o, putFile, system, dialogs, session.PrinterName(), err, field);
    } else if (firmware) {
        dialogs.openPaths = {o.file};
        link.InstallFirmware(session.PrinterName());
        if (!run.installed) {
            result = Fail(err, kExitFailed,
                          Cli::tr("the firmware installation failed: %1").arg(run.cause));
        } else {
            if (!o.quiet && !run.version.isEmpty())
                err << Cli::tr("firmware: installed; the printer reports %1")
                           .arg(field(run.version))
                           .toStdString()
                    << '\n';
            // The printer restarts with its new firmware: nothing to hand back.
            session.controller().Clear();
        }
    }
    if (session.controller().IsConnected()) ShutdownPrinter(session);
    // A file that could not be written on the way (an automatic backup) fails the run as
    // well; its cause is on the error stream already. A failure of the printer's own wins.
    if (dialogs.fileErrors > 0 && (result == kExitOk || result == kExitIncomplete))
        result = kExitFile;
    return result;
}

}  // namespace

int RunCli(const QStringList& args, Clock& clock, std::ostream& out, std::ostream& err,
           bool terminal, bool errTerminal) {
    outputErrno = 0;
    int code = RunCommand(args, clock, out, err, terminal, errTerminal);
    // A script must not lose its data unknowing: what could not reach standard output is a
    // failure of its own.
    errno = 0;
    const bool failedBefore = !out.good();
    out.flush();
    if (!out.good()) {
        const int cause = failedBefore ? outputErrno : errno;
        code = Fail(err, kExitFile,
                    Cli::tr("cannot write to standard output: %1")
                        .arg(cause ? QString::fromLocal8Bit(std::strerror(cause))
                                   : Cli::tr("write error")));
    }
    return code;
}

}  // namespace mendora
