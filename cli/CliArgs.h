#pragma once
// mendora-cli's command line: the commands, their options and their help texts, read by
// QCommandLineParser (--opt=value, --, bundled short options such as -qv or -o-).

#include <QString>
#include <QStringList>

namespace mendora {

struct CliArgs {
    QString command, printer, output, format, file;
    QString action;  ///< params: get or put
    QString other;   ///< diff: the later report (file is the earlier one)
    bool help = false, version = false, json = false, quiet = false, verbose = false;
    bool yes = false;
    bool all = false;          ///< status: every listed printer
    bool names = false;        ///< printers: the names only, without probing
    bool force = false;        ///< diff: reports of two printers as well
    bool outputGiven = false;  ///< --output was given (also as an empty value)
    QString error;             ///< why the line is refused; empty when it is not
};

/// Reads `args` (without the program name).
CliArgs ParseCliArgs(const QStringList& args);

/// The whole program's usage: commands, options, exit status.
QString CliUsage();

/// One command's usage and options; the whole usage for an unknown or empty command.
QString CliCommandHelp(const QString& command);

/// The commands, in the order the usage lists them.
QStringList CliCommands();

}  // namespace mendora
