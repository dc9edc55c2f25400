#pragma once
// mendora-cli: the window's flows without a window, for scripts and monitoring.
//
//   mendora-cli printers [--json]                the printer selection's rows
//   mendora-cli status [--printer NAME] [--json] one read-only status snapshot
//   mendora-cli report --output FILE|- [--format TYPE] [--printer NAME]
//   mendora-cli firmware FILE [--printer NAME]
//   mendora-cli params get [--output FILE] [--printer NAME]
//   mendora-cli params put FILE --yes [--printer NAME]
//   mendora-cli show FILE [--format TYPE | --output FILE | --json]   a saved report
//   mendora-cli diff A B [--json] [--force]      what changed between two saved reports
//   mendora-cli help | --help | --version
//
// Every outcome has its exit code (CliExit); a refusal or failure prints one line on the
// error stream that says what was tried.

#include <QStringList>
#include <iosfwd>

namespace mendora {

class Clock;

/// The exit codes, as --help and the manual page list them.
enum CliExit : int {
    kExitOk = 0,          ///< done; for status: the printer is ready
    kExitFailed = 1,      ///< the operation failed on the printer; for status: printer in error
    kExitUsage = 2,       ///< unknown option or command, missing argument, unknown report type
    kExitNoPrinter = 3,   ///< no printer installed or none answers (status: off-line)
    kExitRunning = 4,     ///< the window or another mendora-cli run holds the printer
    kExitFile = 5,        ///< a local file could not be read or written
    kExitNotReady = 6,    ///< status: the printer answers but is not ready (busy, no media, ...)
    kExitUpdateMode = 7,  ///< status: the printer is in its firmware update mode
    kExitIncomplete = 8,  ///< report: saved, but without the machine event history
};

/// Runs one command. `args` excludes the program name. `terminal`: `out` is a terminal, so
/// progress may redraw one line; on a terminal (`out`, or `err` with `errTerminal`) printer
/// data has its control characters shown escaped, so it cannot retitle or drive it.
int RunCli(const QStringList& args, Clock& clock, std::ostream& out, std::ostream& err,
           bool terminal = false, bool errTerminal = false);

/// One value as the terminal escaping of base/TerminalText.h shows it (C0 and C1 control
/// characters and DEL as \xNN, "\" as \\) when `terminal`; unchanged otherwise.
QString TerminalSafe(const QString& text, bool terminal);

}  // namespace mendora
