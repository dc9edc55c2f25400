// The window program's entry. --help and --version answer on standard output without
// opening a window (nor needing a display); an option neither ours nor Qt's is refused with
// the usage before any window opens.
#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "VersionInfo.h"
#include "app/CMendoraApp.h"

namespace {

constexpr char kUsage[] =
    "usage: mendora [--help | --version] [Qt options such as -platform NAME, -style NAME]\n"
    "the Mendora service tool's window; mendora-cli runs its flows without one\n";

// The options QGuiApplication, QApplication and the platform plugins take from the command
// line themselves (as -name or --name): let through, they are Qt's to read.
constexpr const char* kQtValueOptions[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin",      "qwindowgeometry",
    "geometry",     "qwindowtitle",       "title",         "qwindowicon", "icon",
    "style",        "stylesheet",         "session",       "display",     "name",
    "qmljsdebugger"};
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "nograb",
                                          "dograb",  "sync",        "testability"};

QString Spelled(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform), never bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtValueOptions)
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("V")));
    for (const char* name : kQtFlagOptions)
        parser.addOption(QCommandLineOption(QLatin1String(name)));
    const bool parsed = parser.parse(args);
    if (parser.isSet(version) || parser.isSet(help)) {
        if (parser.isSet(version))
            std::printf("mendora %s\n", MENDORA_FILE_VERSION);
        else
            std::fputs(kUsage, stdout);
        // Output that did not arrive is a failure, as mendora-cli reports it (exit 5).
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "mendora: cannot write to standard output: %s\n",
                         std::strerror(errno));
            return 5;
        }
        return 0;
    }
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        const QString why =
            !parser.unknownOptionNames().isEmpty()
                ? QStringLiteral("unknown option ") + Spelled(parser.unknownOptionNames()[0])
            : !parsed ? parser.errorText()
                      : QStringLiteral("unexpected argument ") + parser.positionalArguments()[0];
        std::fprintf(stderr, "mendora: %s\n%s", why.toLocal8Bit().constData(), kUsage);
        return 2;
    }
    QApplication app(argc, argv);
    mendora::CMendoraApp mendora;
    mendora.InitInstance();
    return mendora.ExitCode();
}
