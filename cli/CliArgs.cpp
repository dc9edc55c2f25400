#include "cli/CliArgs.h"

#include <QCommandLineParser>

namespace mendora {

namespace {

// A line of the usage's command list; a command may have several (params get, params put).
struct CommandLine {
    const char* command;
    const char* synopsis;
    const char* text;  ///< lines after the first are indented under it
};

constexpr CommandLine kCommandLines[] = {
    {"printers", "printers", "list the VX-41 printers and their probe status"},
    {"status", "status", "one read-only status snapshot (changes nothing on the printer)"},
    {"report", "report --output FILE",
     "connect, get the system report and save it; the type\n"
     "follows FILE's ending: .txt, .xml, .qel, .xml.qel;\n"
     "FILE - writes to standard output (see --format)"},
    {"firmware", "firmware FILE", "check FILE, connect and install it (.rfw)"},
    {"params", "params get [--output FILE]",
     "connect and save the system parameter block; without\n"
     "--output into VX41_SERIAL_YYYYMMDD_HHMM here"},
    {"params", "params put FILE --yes",
     "connect, load FILE into the printer's parameter store\n"
     "(1 to 131072 bytes), write its serial back, reset it"},
    {"show", "show FILE",
     "print a saved report (.txt, .xml, .qel, .xml.qel, told by\n"
     "its content) as text (default), XML, a container (--format)\n"
     "or JSON (--json); --output FILE converts it, the type\n"
     "following FILE's ending"},
    {"diff", "diff A B",
     "what changed from report A to report B of one printer:\n"
     "fields old -> new, counters with their difference, then\n"
     "B's new events; exit 0 none, 1 some (--json, --force,\n"
     "-q for the exit status alone)"},
    {"help", "help [COMMAND]", "this text, or one command's options"},
};

// An option, and the commands whose help lists it (nullptr: every command).
struct OptionLine {
    const char* shortName;  ///< nullptr: none
    const char* longName;
    const char* valueName;  ///< nullptr: a flag
    const char* text;
    const char* commands;  ///< space-separated
};

constexpr OptionLine kOptionLines[] = {
    {nullptr, "printer", "NAME", "the printer to connect (default: the first listed)",
     "status report firmware params"},
    {"o", "output", "FILE", "the report file, or - for standard output; params get: the file",
     "report params show"},
    {nullptr, "format", "txt|xml|qel|xml.qel", "the report type for standard output (default txt)",
     "report show"},
    {nullptr, "json", nullptr,
     "printers, status, show and diff: one JSON document on standard output",
     "printers status show diff"},
    {nullptr, "force", nullptr, "diff: compare reports of two printers (serials differ)", "diff"},
    {nullptr, "yes", nullptr, "agree to overwrite the printer's parameters (params put)", "params"},
    {"q", "quiet", nullptr, "only errors (no progress, no \"saved\" line)", nullptr},
    {"v", "verbose", nullptr, "also the operation log's lines, on standard error", nullptr},
    {"h", "help", nullptr, "this text", nullptr},
    {nullptr, "version", nullptr, "the program's version", ""},
};

struct ExitLine {
    int code;
    const char* text;
};

constexpr ExitLine kExitLines[] = {
    {0, "success; for status: the printer is ready"},
    {1,
     "the operation failed on the printer; for status: the printer reports an error;\n"
     "   for diff: the reports differ"},
    {2,
     "usage error (unknown option or command, missing argument, unknown report type;\n"
     "   diff of two printers without --force)"},
    {3, "no printer installed or none answers; for status: the printer is off-line"},
    {4, "already running (the Mendora window or another mendora-cli run)"},
    {5, "a local file could not be read or written (show, diff: a report refused)"},
    {6, "status: the printer answers but is not ready (busy, printing, no media, asleep)"},
    {7, "status: the printer is in its firmware update mode"},
    {8, "report: saved, but without the machine event history (a warning says so)"},
};

bool ListedFor(const OptionLine& o, const QString& command) {
    if (!o.commands) return true;
    return QString::fromLatin1(o.commands).split(QLatin1Char(' ')).contains(command);
}

// "  left      text", the text from column 28 on and its further lines under it.
QString Item(const QString& left, const QString& text) {
    const QString indent(28, QLatin1Char(' '));
    QStringList lines = text.split(QLatin1Char('\n'));
    QString out = QStringLiteral("  ") + left.leftJustified(24) + QStringLiteral("  ") + lines[0];
    for (qsizetype i = 1; i < lines.size(); ++i) out += QLatin1Char('\n') + indent + lines[i];
    return out + QLatin1Char('\n');
}

QString OptionLeft(const OptionLine& o) {
    QString left =
        o.shortName ? QStringLiteral("-%1, ").arg(QLatin1String(o.shortName)) : QString();
    left += QStringLiteral("--") + QLatin1String(o.longName);
    if (o.valueName) left += QLatin1Char(' ') + QLatin1String(o.valueName);
    return left;
}

QString OptionsSection(const QString& command) {
    QString out = QStringLiteral("Options:\n");
    for (const OptionLine& o : kOptionLines)
        if (command.isEmpty() ? true : ListedFor(o, command))
            out += Item(OptionLeft(o), QLatin1String(o.text));
    return out;
}

// The option spelling a script wrote: "-x" for a one-letter name, "--name" otherwise.
QString Spelled(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

}  // namespace

QStringList CliCommands() {
    QStringList commands;
    for (const CommandLine& c : kCommandLines)
        if (!commands.contains(QLatin1String(c.command))) commands << QLatin1String(c.command);
    return commands;
}

QString CliUsage() {
    QString out = QStringLiteral("usage: mendora-cli COMMAND [OPTIONS]\n\nCommands:\n");
    for (const CommandLine& c : kCommandLines)
        out += Item(QLatin1String(c.synopsis), QLatin1String(c.text));
    out += QLatin1Char('\n') + OptionsSection(QString()) + QStringLiteral("\nExit status:\n");
    for (const ExitLine& e : kExitLines)
        out += QStringLiteral("  %1  %2\n").arg(e.code).arg(QLatin1String(e.text));
    return out;
}

QString CliCommandHelp(const QString& command) {
    if (command.isEmpty() || command == QLatin1String("help") || !CliCommands().contains(command))
        return CliUsage();
    QString out;
    QString texts;
    for (const CommandLine& c : kCommandLines) {
        if (command != QLatin1String(c.command)) continue;
        out += (out.isEmpty() ? QStringLiteral("usage: ") : QStringLiteral("       ")) +
               QStringLiteral("mendora-cli ") + QLatin1String(c.synopsis) +
               QStringLiteral(" [OPTIONS]\n");
        texts += Item(QLatin1String(c.synopsis), QLatin1String(c.text));
    }
    return out + QLatin1Char('\n') + texts + QLatin1Char('\n') + OptionsSection(command) +
           QStringLiteral("\nExit status: see mendora-cli --help\n");
}

CliArgs ParseCliArgs(const QStringList& args) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const OptionLine& o : kOptionLines) {
        QStringList names;
        if (o.shortName) names << QLatin1String(o.shortName);
        names << QLatin1String(o.longName);
        QCommandLineOption option(names, QLatin1String(o.text));
        if (o.valueName) option.setValueName(QLatin1String(o.valueName));
        parser.addOption(option);
    }
    const bool parsed = parser.parse(QStringList{QStringLiteral("mendora-cli")} + args);

    CliArgs a;
    a.help = parser.isSet(QStringLiteral("help"));
    a.version = parser.isSet(QStringLiteral("version"));
    a.json = parser.isSet(QStringLiteral("json"));
    a.quiet = parser.isSet(QStringLiteral("quiet"));
    a.verbose = parser.isSet(QStringLiteral("verbose"));
    a.yes = parser.isSet(QStringLiteral("yes"));
    a.force = parser.isSet(QStringLiteral("force"));
    a.printer = parser.value(QStringLiteral("printer"));
    a.output = parser.value(QStringLiteral("output"));
    a.outputGiven = parser.isSet(QStringLiteral("output"));
    a.format = parser.value(QStringLiteral("format"));

    const QStringList words = parser.positionalArguments();
    qsizetype used = 0;
    if (used < words.size()) a.command = words[used++];
    const bool oneFile = a.command == QLatin1String("firmware") ||
                         a.command == QLatin1String("show") || a.command == QLatin1String("diff");
    if (oneFile && used < words.size()) a.file = words[used++];
    if (a.command == QLatin1String("diff") && used < words.size()) a.other = words[used++];
    if (a.command == QLatin1String("params") && used < words.size()) a.action = words[used++];
    if (a.action == QLatin1String("put") && used < words.size()) a.file = words[used++];
    if (a.command == QLatin1String("help") && used < words.size()) a.action = words[used++];

    if (!parser.unknownOptionNames().isEmpty()) {
        a.error = QStringLiteral("unknown option ") + Spelled(parser.unknownOptionNames().first());
    } else if (!parsed) {
        // The only other refusals: a value missing at the end, or one given to a flag.
        const QString last = args.isEmpty() ? QString() : args.last();
        a.error = parser.errorText();
        for (const QString& arg : args) {
            if (arg == QLatin1String("--")) break;
            if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('=')))
                a.error = arg.section(QLatin1Char('='), 0, 0) + QStringLiteral(" takes no value");
        }
        if (last.startsWith(QLatin1Char('-')) && !last.contains(QLatin1Char('=')))
            a.error = last + QStringLiteral(" needs a value");
    } else if (used < words.size()) {
        a.error = QStringLiteral("unexpected argument ") + words[used];
    }
    return a;
}

}  // namespace mendora
