/*
 * Turns the arguments of mendora-cli into a CliArgs and builds the help texts, both from constant
 * tables. ParseCliArgs feeds the option table to QCommandLineParser, then hands the positional
 * words out by command. CliUsage and CliCommandHelp print rows of the same option table, so a
 * spelling that is accepted and the one shown in the help come from one place. The tables hold
 * untranslated source text, and Tr looks up the translation each time a text is built. Nothing is
 * printed here: help comes back as a string and a refused line as the error field.
 */
#include "cli/CliArgs.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace mendora {

namespace {

// A line of the usage's command list; a command may have several (params get, params put).
struct CommandLine {
    // The word ParseCliArgs leaves in CliArgs::command. Rows that share it are shown together by
    // CliCommandHelp and counted once by CliCommands.
    const char* command;
    const char* synopsis;
    const char* text;  ///< lines after the first are indented under it
};

// Row order is the order of the usage and of CliCommands. The table does not drive the parsing of
// words: a new command that takes a file or an action also needs its own test in ParseCliArgs.
constexpr CommandLine kCommandLines[] = {
    {"printers", "printers",
     QT_TRANSLATE_NOOP("mendora::CliHelp", "list the VX-41 printers and their probe status")},
    {"status", "status [--all]",
     QT_TRANSLATE_NOOP("mendora::CliHelp",
                       "one read-only status snapshot (changes nothing on the printer);\n"
                       "while the window holds the printer, the window's latest")},
    {"report", "report --output FILE",
     QT_TRANSLATE_NOOP("mendora::CliHelp",
                       "connect, get the system report and save it; the type\n"
                       "follows FILE's ending: .txt, .xml, .qel, .xml.qel;\n"
                       "FILE - writes to standard output (see --format)")},
    {"firmware", "firmware FILE",
     QT_TRANSLATE_NOOP("mendora::CliHelp", "check FILE, connect and install it (.rfw)")},
    {"params", "params get [--output FILE]",
     QT_TRANSLATE_NOOP("mendora::CliHelp",
                       "connect and save the system parameter block; without\n"
                       "--output into VX41_SERIAL_YYYYMMDD_HHMM here")},
    {"params", "params put FILE --yes",
     QT_TRANSLATE_NOOP("mendora::CliHelp",
                       "connect, load FILE into the printer's parameter store\n"
                       "(1 to 131072 bytes), write its serial back, reset it")},
    {"show", "show FILE",
     QT_TRANSLATE_NOOP("mendora::CliHelp",
                       "print a saved report (.txt, .xml, .qel, .xml.qel, told by\n"
                       "its content) as text (default), XML, a container (--format)\n"
                       "or JSON (--json); --output FILE converts it, the type\n"
                       "following FILE's ending")},
    {"diff", "diff A B",
     QT_TRANSLATE_NOOP("mendora::CliHelp",
                       "what changed from report A to report B of one printer:\n"
                       "fields old -> new, counters with their difference, then\n"
                       "B's new events; exit 0 none, 1 some (--json, --force,\n"
                       "-q for the exit status alone)")},
    {"help", "help [COMMAND]",
     QT_TRANSLATE_NOOP("mendora::CliHelp", "this text, or one command's options")},
};

// An option, and the commands whose help lists it (nullptr: every command).
struct OptionLine {
    const char* shortName;  ///< nullptr: none
    const char* longName;
    const char* valueName;  ///< nullptr: a flag
    const char* text;
    // Three cases: nullptr lists the option for every command, a list of words for those commands,
    // and an empty string for no single command, so that --version shows up in the whole usage
    // only. The column steers the help alone: ParseCliArgs accepts each option with any command,
    // so "printers --force" parses without an error.
    const char* commands;  ///< space-separated
};

// A row makes the parser accept the option, but its value gets into CliArgs only through a
// matching isSet or value call in ParseCliArgs. Those calls use the long name as a string, so a
// renamed row needs the same change there; QCommandLineParser answers an undefined name with a
// warning and "not set".
constexpr OptionLine kOptionLines[] = {
    {nullptr, "printer", "NAME",
     QT_TRANSLATE_NOOP("mendora::CliHelp", "the printer to connect (default: the first listed)"),
     "status report firmware params"},
    {"o", "output", "FILE",
     QT_TRANSLATE_NOOP("mendora::CliHelp",
                       "the report file, or - for standard output; params get: the file"),
     "report params show"},
    {nullptr, "format", "TYPE",
     QT_TRANSLATE_NOOP("mendora::CliHelp",
                       "report --output -, show: txt (default), xml, qel, xml.qel;\n"
                       "status: text (default), json, openmetrics"),
     "report status show"},
    {nullptr, "all", nullptr,
     QT_TRANSLATE_NOOP("mendora::CliHelp", "status: every listed printer, one after the other"),
     "status"},
    {nullptr, "names", nullptr,
     QT_TRANSLATE_NOOP("mendora::CliHelp", "printers: only the names (no probe, no lock, no log)"),
     "printers"},
    {nullptr, "json", nullptr,
     QT_TRANSLATE_NOOP("mendora::CliHelp",
                       "printers, status, show and diff: one JSON document on standard output"),
     "printers status show diff"},
    {nullptr, "force", nullptr,
     QT_TRANSLATE_NOOP("mendora::CliHelp",
                       "diff: compare reports of two printers (serials differ)"),
     "diff"},
    {nullptr, "yes", nullptr,
     QT_TRANSLATE_NOOP("mendora::CliHelp",
                       "agree to overwrite the printer's parameters (params put)"),
     "params"},
    {"q", "quiet", nullptr,
     QT_TRANSLATE_NOOP("mendora::CliHelp", "only errors (no progress, no \"saved\" line)"),
     nullptr},
    {"v", "verbose", nullptr,
     QT_TRANSLATE_NOOP("mendora::CliHelp", "also the operation log's lines, on standard error"),
     nullptr},
    {"h", "help", nullptr, QT_TRANSLATE_NOOP("mendora::CliHelp", "this text"), nullptr},
    {nullptr, "version", nullptr, QT_TRANSLATE_NOOP("mendora::CliHelp", "the program's version"),
     ""},
};

struct ExitLine {
    int code;
    const char* text;
};

// The numbers are literals for the help text. For status the code returned is chosen by
// ExitOfReading in cli/CliStatus.cpp, so a changed meaning has to be changed in both places.
constexpr ExitLine kExitLines[] = {
    {0, QT_TRANSLATE_NOOP("mendora::CliHelp", "success; for status: the printer is ready")},
    {1, QT_TRANSLATE_NOOP("mendora::CliHelp",
                          "the operation failed on the printer; for status: the printer reports "
                          "an error;\n   for diff: the reports differ")},
    {2, QT_TRANSLATE_NOOP("mendora::CliHelp",
                          "usage error (unknown option or command, missing argument, unknown "
                          "report type;\n   diff of two printers without --force)")},
    {3, QT_TRANSLATE_NOOP(
            "mendora::CliHelp",
            "no printer installed or none answers; for status: the printer is off-line")},
    {4, QT_TRANSLATE_NOOP("mendora::CliHelp",
                          "already running (the Mendora window or another mendora-cli run)")},
    {5, QT_TRANSLATE_NOOP("mendora::CliHelp",
                          "a local file could not be read or written (show, diff: a report "
                          "refused),\n   or standard output not written")},
    {6, QT_TRANSLATE_NOOP(
            "mendora::CliHelp",
            "status: the printer answers but is not ready (busy, printing, no media, asleep)")},
    {7,
     QT_TRANSLATE_NOOP("mendora::CliHelp", "status: the printer is in its firmware update mode")},
    {8,
     QT_TRANSLATE_NOOP("mendora::CliHelp",
                       "report: saved, but without the machine event history (a warning says so)")},
};

// The context must be the one given to QT_TRANSLATE_NOOP around the texts. With another one the
// lookup finds nothing and the source text comes back unchanged.
QString Tr(const char* text) {
    return QCoreApplication::translate("mendora::CliHelp", text);
}

// Splits the list and compares whole words, so part of a command's name does not match. An empty
// list splits into one empty string, which equals no real command but does equal an empty one;
// OptionsSection therefore handles the empty command before calling this.
bool ListedFor(const OptionLine& o, const QString& command) {
    if (!o.commands) return true;
    return QString::fromLatin1(o.commands).split(QLatin1Char(' ')).contains(command);
}

// "  left      text", the text from column 28 on and its further lines under it.
QString Item(const QString& left, const QString& text) {
    // 28 is the margin of 2, the left column of 24 and the gap of 2 used for the first line below;
    // these widths have to change together. Taking lines[0] is fine for an empty text too, as
    // split then returns one empty string.
    const QString indent(28, QLatin1Char(' '));
    QStringList lines = text.split(QLatin1Char('\n'));
    QString out = QStringLiteral("  ") + left.leftJustified(24) + QStringLiteral("  ") + lines[0];
    for (qsizetype i = 1; i < lines.size(); ++i) out += QLatin1Char('\n') + indent + lines[i];
    return out + QLatin1Char('\n');
}

// Gives "-o, --output FILE" for a row with all three parts and "--all" for one with a long name
// only.
QString OptionLeft(const OptionLine& o) {
    QString left =
        o.shortName ? QStringLiteral("-%1, ").arg(QLatin1String(o.shortName)) : QString();
    left += QStringLiteral("--") + QLatin1String(o.longName);
    if (o.valueName) left += QLatin1Char(' ') + QLatin1String(o.valueName);
    return left;
}

// An empty command selects the whole table, including the options whose list is empty; CliUsage
// relies on this.
QString OptionsSection(const QString& command) {
    QString out = Tr(QT_TRANSLATE_NOOP("mendora::CliHelp", "Options:")) + QLatin1Char('\n');
    for (const OptionLine& o : kOptionLines)
        if (command.isEmpty() ? true : ListedFor(o, command))
            out += Item(OptionLeft(o), Tr(o.text));
    return out;
}

// The option spelling a script wrote: "-x" for a one-letter name, "--name" otherwise.
QString Spelled(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

}  // namespace

// The contains test keeps the first row of a repeated command: the nine rows give eight names,
// with "params" once at its first place.
QStringList CliCommands() {
    QStringList commands;
    for (const CommandLine& c : kCommandLines)
        if (!commands.contains(QLatin1String(c.command))) commands << QLatin1String(c.command);
    return commands;
}

QString CliUsage() {
    QString out = Tr(QT_TRANSLATE_NOOP("mendora::CliHelp", "usage:")) +
                  QStringLiteral(" mendora-cli COMMAND [OPTIONS]\n\n") +
                  Tr(QT_TRANSLATE_NOOP("mendora::CliHelp", "Commands:")) + QLatin1Char('\n');
    for (const CommandLine& c : kCommandLines) out += Item(QLatin1String(c.synopsis), Tr(c.text));
    out += QLatin1Char('\n') + OptionsSection(QString()) + QLatin1Char('\n') +
           Tr(QT_TRANSLATE_NOOP("mendora::CliHelp", "Exit status:")) + QLatin1Char('\n');
    // The code is filled in before the text, so a percent sign in a translated text cannot be
    // taken for the place of the number.
    for (const ExitLine& e : kExitLines)
        out += QStringLiteral("  %1  %2\n").arg(e.code).arg(Tr(e.text));
    return out;
}

QString CliCommandHelp(const QString& command) {
    // "help" has a row of its own but is answered with the whole usage, as are unknown commands.
    // Past this test at least one row matches, so the loop below always writes a usage line.
    if (command.isEmpty() || command == QLatin1String("help") || !CliCommands().contains(command))
        return CliUsage();
    QString out;
    QString texts;
    // Usage lines and descriptions are collected in two strings because a command may have several
    // rows. For "params" both synopses come first, then both descriptions.
    for (const CommandLine& c : kCommandLines) {
        if (command != QLatin1String(c.command)) continue;
        const QString usage = Tr(QT_TRANSLATE_NOOP("mendora::CliHelp", "usage:"));
        // The second and later usage lines start with as many spaces as the translated "usage:"
        // has characters, which puts "mendora-cli" in the same column in each language.
        out += (out.isEmpty() ? usage : QString(usage.size(), QLatin1Char(' '))) +
               QLatin1Char(' ') + QStringLiteral("mendora-cli ") + QLatin1String(c.synopsis) +
               QStringLiteral(" [OPTIONS]\n");
        texts += Item(QLatin1String(c.synopsis), Tr(c.text));
    }
    return out + QLatin1Char('\n') + texts + QLatin1Char('\n') + OptionsSection(command) +
           Tr(QT_TRANSLATE_NOOP("mendora::CliHelp", "Exit status: see mendora-cli --help")) +
           QLatin1Char('\n');
}

CliArgs ParseCliArgs(const QStringList& args) {
    QCommandLineParser parser;
    // Reads "-qv" as -q and -v, and "-o-" as --output with the value "-". In the other mode a
    // single dash would start a long option name.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const OptionLine& o : kOptionLines) {
        QStringList names;
        if (o.shortName) names << QLatin1String(o.shortName);
        names << QLatin1String(o.longName);
        QCommandLineOption option(names, QLatin1String(o.text));
        // A value name is what makes QCommandLineParser expect a value; without one the option is
        // a flag and "--json=1" is refused.
        if (o.valueName) option.setValueName(QLatin1String(o.valueName));
        parser.addOption(option);
    }
    // parse takes the first entry for the program's name and skips it, while args comes without
    // one. Unlike process, parse neither prints nor ends the program on a bad line; it returns
    // false, and the fields below are filled even then, so the caller can still see --help or
    // --quiet.
    const bool parsed = parser.parse(QStringList{QStringLiteral("mendora-cli")} + args);

    CliArgs a;
    a.help = parser.isSet(QStringLiteral("help"));
    a.version = parser.isSet(QStringLiteral("version"));
    a.json = parser.isSet(QStringLiteral("json"));
    a.quiet = parser.isSet(QStringLiteral("quiet"));
    a.verbose = parser.isSet(QStringLiteral("verbose"));
    a.yes = parser.isSet(QStringLiteral("yes"));
    a.all = parser.isSet(QStringLiteral("all"));
    a.names = parser.isSet(QStringLiteral("names"));
    a.force = parser.isSet(QStringLiteral("force"));
    a.printer = parser.value(QStringLiteral("printer"));
    a.output = parser.value(QStringLiteral("output"));
    // value returns an empty string both for a missing --output and for "--output=", so the
    // presence is kept separately.
    a.outputGiven = parser.isSet(QStringLiteral("output"));
    a.format = parser.value(QStringLiteral("format"));

    const QStringList words = parser.positionalArguments();
    // Counts the words given a place; whatever remains is refused below. "params put a.bin" uses
    // all three, while "params get a.bin" stops at two and reports a.bin as unexpected. A word
    // that is missing, as in "diff A", only leaves its field empty and sets no error.
    qsizetype used = 0;
    if (used < words.size()) a.command = words[used++];
    const bool oneFile = a.command == QLatin1String("firmware") ||
                         a.command == QLatin1String("show") || a.command == QLatin1String("diff");
    if (oneFile && used < words.size()) a.file = words[used++];
    if (a.command == QLatin1String("diff") && used < words.size()) a.other = words[used++];
    if (a.command == QLatin1String("params") && used < words.size()) a.action = words[used++];
    // Tests the action alone, which works because only params has set it so far. The help line
    // must stay after this one: otherwise "help put x" would take x for a file instead of refusing
    // it.
    if (a.action == QLatin1String("put") && used < words.size()) a.file = words[used++];
    if (a.command == QLatin1String("help") && used < words.size()) a.action = words[used++];

    // One error is reported, in this order: unknown option, value problem, surplus word. The
    // unknown option comes first because parse returns false for it as well, and the branch below
    // explains value problems only.
    if (!parser.unknownOptionNames().isEmpty()) {
        a.error = Tr(QT_TRANSLATE_NOOP("mendora::CliHelp", "unknown option %1"))
                      .arg(Spelled(parser.unknownOptionNames().first()));
    } else if (!parsed) {
        // The only other refusals: a value missing at the end, or one given to a flag.
        const QString last = args.isEmpty() ? QString() : args.last();
        a.error = parser.errorText();
        for (const QString& arg : args) {
            // After a bare "--" everything is positional, so a file named "--a=b" behind it is not
            // examined as an option.
            if (arg == QLatin1String("--")) break;
            if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('=')))
                a.error = Tr(QT_TRANSLATE_NOOP("mendora::CliHelp", "%1 takes no value"))
                              .arg(arg.section(QLatin1Char('='), 0, 0));
        }
        if (last.startsWith(QLatin1Char('-')) && !last.contains(QLatin1Char('=')))
            a.error = Tr(QT_TRANSLATE_NOOP("mendora::CliHelp", "%1 needs a value")).arg(last);
    } else if (used < words.size()) {
        a.error =
            Tr(QT_TRANSLATE_NOOP("mendora::CliHelp", "unexpected argument %1")).arg(words[used]);
    }
    return a;
}

}  // namespace mendora
