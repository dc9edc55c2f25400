#include "cli/Cli.h"

#include <QDir>
#include <QFileInfo>
#include <ostream>

#include "app/ConnectionFlow.h"
#include "app/PrinterLink.h"
#include "base/Clock.h"
#include "cli/CliDialogs.h"
#include "pages/FirmwareUpgrade.h"
#include "pages/PageTable.h"
#include "pages/ReportPage.h"
#include "pages/StatusMonitor.h"
#include "pages/SystemPage.h"
#include "printer/PrinterSelection.h"
#include "session/Session.h"

namespace mendora {

namespace {

constexpr char kUsage[] =
    "usage: mendora-cli COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  printers                         list the VX-41 printers and their probe status\n"
    "  status                           connect and show one status snapshot\n"
    "  report --output FILE             connect, get the system report and save it;\n"
    "                                   the type follows FILE's ending: .txt, .xml, .qel, "
    ".xml.qel\n"
    "  firmware FILE                    connect and install the firmware file (.rfw)\n"
    "  params get [--output FILE]       connect and save the system parameter block; without\n"
    "                                   --output into VX41_SERIAL_YYYYMMDD_HHMM here\n"
    "  params put FILE --yes            connect, load FILE into the printer's parameter store\n"
    "                                   (1 to 131072 bytes), write its serial back, reset it\n"
    "\n"
    "Options:\n"
    "  --printer NAME                   the printer to connect (default: the first listed)\n"
    "  --yes                            agree to overwrite the printer's parameters (params put)\n"
    "  --help                           this text\n"
    "\n"
    "params exits 1 when the printer fails, 2 for a usage error (put without --yes),\n"
    "5 when a local file cannot be read or written or is no parameter block.\n";

struct Options {
    QString command, printer, output, file;
    QString action;  ///< params: get or put
    bool help = false;
    bool yes = false;
    QString error;
};

Options Parse(const QStringList& args) {
    Options o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString& into) {
            if (i + 1 >= args.size())
                o.error = a + QStringLiteral(" needs a value");
            else
                into = args[++i];
        };
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            o.help = true;
        else if (a == QLatin1String("--printer"))
            value(o.printer);
        else if (a == QLatin1String("--output") || a == QLatin1String("-o"))
            value(o.output);
        else if (a == QLatin1String("--yes"))
            o.yes = true;
        else if (a.startsWith(QLatin1String("-")))
            o.error = QStringLiteral("unknown option ") + a;
        else if (o.command.isEmpty())
            o.command = a;
        else if (o.command == QLatin1String("firmware") && o.file.isEmpty())
            o.file = a;
        else if (o.command == QLatin1String("params") && o.action.isEmpty())
            o.action = a;
        else if (o.command == QLatin1String("params") && o.action == QLatin1String("put") &&
                 o.file.isEmpty())
            o.file = a;
        else
            o.error = QStringLiteral("unexpected argument ") + a;
        if (!o.error.isEmpty()) break;
    }
    return o;
}

int Fail(std::ostream& err, const QString& reason) {
    err << "mendora-cli: " << reason.toStdString() << '\n';
    return 1;
}

// The params command's outcomes besides 0: the printer refused or failed (1), a usage error
// such as a put without --yes (2), a local file that could not be read, written or was refused
// (5).
enum ParamsExit { kParamsFailed = 1, kParamsUsage = 2, kParamsLocalFile = 5 };

int FailWith(std::ostream& err, int code, const QString& reason) {
    Fail(err, reason);
    return code;
}

// params get / put over the system page's flows, on the connected printer.
int RunParams(const Options& o, SystemPage& page, CliDialogs& dialogs, const QString& printer,
              std::ostream& out, std::ostream& err) {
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
                       ? FailWith(
                             err, kParamsFailed,
                             QStringLiteral("the printer did not deliver its system parameters"))
                       : kParamsLocalFile;  // the reason is on the error stream already
        out << "saved " << page.LastSavedPath().toStdString() << " ("
            << QFileInfo(page.LastSavedPath()).size() << " bytes)\n";
        return 0;
    }
    dialogs.answerYes = true;  // --yes was given: question 2712 is answered Yes
    dialogs.openPaths = {o.file};
    const bool put = page.PutSystemParameters();
    dialogs.answerYes = false;
    if (!put)
        return page.LocalProblem().isEmpty()
                   ? FailWith(
                         err, kParamsFailed,
                         QStringLiteral("%1 refused the parameters of %2").arg(printer, o.file))
                   : kParamsLocalFile;
    out << "put " << o.file.toStdString() << " into " << printer.toStdString()
        << "; the printer was reset\n";
    return 0;
}

// The firmware installation on the terminal: the same phases the window's progress dialog
// follows, one poll a second, progress on one line.
bool RunFirmwareProgress(Session& session, Spooler& spooler, const QString& path,
                         const QString& printerName, std::ostream& out) {
    FirmwareUpgrade upgrade(session, spooler, path, printerName);
    if (upgrade.Start() != FirmwareUpgrade::State::Polling) return false;
    const FirmwareUpgrade::State end =
        upgrade.Run([&](int progress) { out << "firmware: " << progress << "%\n"
                                            << std::flush; });
    return end == FirmwareUpgrade::State::Complete;
}

}  // namespace

int RunCli(const QStringList& args, Clock& clock, std::ostream& out, std::ostream& err) {
    const Options o = Parse(args);
    if (o.help) {
        out << kUsage;
        return 0;
    }
    if (!o.error.isEmpty()) return Fail(err, o.error + QStringLiteral(" (see --help)"));
    const QStringList commands = {"printers", "status", "report", "firmware", "params"};
    if (!commands.contains(o.command))
        return Fail(err, o.command.isEmpty() ? QStringLiteral("no command given (see --help)")
                                             : QStringLiteral("unknown command ") + o.command);
    if (o.command == QLatin1String("report") && o.output.isEmpty())
        return Fail(err, QStringLiteral("report needs --output FILE"));
    if (o.command == QLatin1String("firmware") && o.file.isEmpty())
        return Fail(err, QStringLiteral("firmware needs the firmware FILE"));
    const bool params = o.command == QLatin1String("params");
    if (params && o.action != QLatin1String("get") && o.action != QLatin1String("put"))
        return FailWith(err, kParamsUsage, QStringLiteral("params needs get or put (see --help)"));
    if (params && o.action == QLatin1String("put") && o.file.isEmpty())
        return FailWith(err, kParamsUsage, QStringLiteral("params put needs the parameter FILE"));

    // The window and the command-line tool never drive the printer at the same time.
    InstanceLock lock;
    if (!lock.TryLock())
        return Fail(err, QStringLiteral("Mendora is already running; close its window first"));

    CliDialogs dialogs(err);
    Session session(clock, dialogs);
    session.Start();
    const bool firmware = o.command == QLatin1String("firmware");
    bool installed = false;
    PrinterLink link(
        session, [&](Spooler& spooler, const QString& path, const QString& printerName) {
            return installed = RunFirmwareProgress(session, spooler, path, printerName, out);
        });
    // The firmware offered while connecting is the file given on the command line.
    dialogs.openPaths = {o.file};
    PrinterSelection& selection = link.selection();
    selection.OnInitDialog();
    const std::vector<PrinterRow> rows = selection.DisplayRows();

    if (o.command == QLatin1String("printers")) {
        for (const PrinterRow& r : rows)
            out << r.name.toStdString() << '\t' << r.status.toStdString() << '\t'
                << r.port.toStdString() << '\t' << r.model.toStdString() << '\n';
        selection.OnCancel();
        return rows.empty() ? Fail(err, QStringLiteral("no VX-41 printer is installed")) : 0;
    }

    int item = rows.empty() ? -1 : 0;
    if (!o.printer.isEmpty()) {
        item = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].name == o.printer) item = int(i);
        if (item < 0) return Fail(err, QStringLiteral("no VX-41 printer named ") + o.printer);
    }
    if (item < 0) return Fail(err, QStringLiteral("no VX-41 printer is installed"));

    // A put is checked before the printer is touched: the file, then the engineer's consent.
    if (params && o.action == QLatin1String("put")) {
        const ParameterFile file = ReadParameterFile(o.file);
        if (!file.problem.isEmpty()) return FailWith(err, kParamsLocalFile, file.problem);
        if (!o.yes)
            return FailWith(
                err, kParamsUsage,
                QStringLiteral("params put would overwrite the system parameters (the whole stored "
                               "configuration) of printer %1 with the %2 bytes of %3 and reset it; "
                               "add --yes to go ahead")
                    .arg(rows[size_t(item)].name, QString::number(file.bytes.size()), o.file));
    }

    dialogs.answerYes = firmware;  // only the firmware command agrees to an update
    const PrinterSelection::Outcome outcome = selection.OnConnect(item);
    if (outcome == PrinterSelection::Outcome::CloseCancelled) {
        if (firmware)
            return installed ? 0 : Fail(err, QStringLiteral("the firmware installation failed"));
        return Fail(err,
                    QStringLiteral("the printer's firmware is not compatible with this program; "
                                   "install new firmware with: mendora-cli firmware FILE"));
    }
    if (outcome != PrinterSelection::Outcome::Connected || !selection.OnOK())
        return Fail(err, QStringLiteral("failed to connect to ") + rows[size_t(item)].name);

    // The selection has already been made above; the flow takes its outcome over.
    PageSet pages(session);
    RunConnectionFlow(session, link.Steps({}, &pages));

    int status = 0;
    if (o.command == QLatin1String("status")) {
        StatusMonitor monitor(session);
        monitor.OnInitDialog();
        monitor.OnTimer();
        const StatusView& v = monitor.view();
        auto line = [&](const char* label, const QString& value) {
            out << label << ' ' << value.toStdString() << '\n';
        };
        line("Model:", v.model);
        line("Version:", v.version);
        line("Serial:", v.serial);
        line("Status:", v.status);
        for (size_t i = 0; i < kSensorFields.size(); ++i)
            line(kSensorFields[i].label, v.sensors[i]);
        line("Head:", v.headTemperature + QStringLiteral(" C"));
        line("Print Heater:", v.printHeaterTemperature + QStringLiteral(" C"));
        line("Scan:", v.scanPosition + QStringLiteral(" mm"));
        line("Feed:", v.feedPosition + QStringLiteral(" mm"));
    } else if (o.command == QLatin1String("report")) {
        ReportPage& page = *pages.As<ReportPage>(PageId::Report);
        page.BuildOnlyFormFor(o.output);  // saved once: the other form is not needed
        if (!page.GetReport()) {
            status = Fail(err, QStringLiteral("the system report could not be fetched"));
        } else {
            dialogs.savePaths = {o.output};
            if (!page.SaveReport(QString()))
                status = Fail(err, QStringLiteral("the report could not be saved to ") + o.output);
        }
    } else if (params) {
        status = RunParams(o, *pages.As<SystemPage>(PageId::System), dialogs, session.PrinterName(),
                           out, err);
    } else if (firmware) {
        dialogs.openPaths = {o.file};
        link.InstallFirmware(session.PrinterName());
        if (!installed) status = Fail(err, QStringLiteral("the firmware installation failed"));
        // The printer restarts with its new firmware: nothing to hand back.
        if (installed) session.controller().Clear();
    }
    if (session.controller().IsConnected()) ShutdownPrinter(session);
    return status;
}

}  // namespace mendora
