#pragma once
// mendora-cli: the window's flows without a window, for scripting report collection.
//
//   mendora-cli printers                     the printer selection's rows
//   mendora-cli status [--printer NAME]      one status-monitor snapshot
//   mendora-cli report --output FILE [--printer NAME]
//   mendora-cli firmware FILE [--printer NAME]
//   mendora-cli params get [--output FILE] [--printer NAME]
//   mendora-cli params put FILE --yes [--printer NAME]
//
// Exit status 0 on success; otherwise non-zero with a one-line reason on the error stream
// (params: 1 the printer failed, 2 a usage error such as a put without --yes, 5 a local file).

#include <QStringList>
#include <iosfwd>

namespace mendora {

class Clock;

/// Runs one command. `args` excludes the program name.
int RunCli(const QStringList& args, Clock& clock, std::ostream& out, std::ostream& err);

}  // namespace mendora
