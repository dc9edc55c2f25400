// The window program's entry. --help and --version answer on standard output without
// opening a window (nor needing a display); an option neither ours nor Qt's is refused with
// the usage before any window opens.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "VersionInfo.h"
#include "app/CMendoraApp.h"
#include "base/Translations.h"

namespace {

// The usage, in the interface language (res/i18n).
class MendoraUsage {
    Q_DECLARE_TR_FUNCTIONS(mendora::MendoraUsage)
};

QString Usage() {
    return MendoraUsage::tr(
        "usage: mendora [--help | --version] [Qt options such as -platform NAME, -style NAME]\n"
        "the Mendora service tool's window; mendora-cli runs its flows without one\n");
}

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
    bool parsed = parser.parse(args);
    const bool answers = parser.isSet(version) || parser.isSet(help);
    if (!answers && parsed && parser.positionalArguments().isEmpty()) {
        QApplication app(argc, argv);
        mendora::CMendoraApp mendora;
        mendora.InitInstance();
        return mendora.ExitCode();
    }
    // Answered without a window: a core application carries the translators (and Qt's
    // parser then words its own errors in the interface language too).
    QCoreApplication core(argc, argv);
    mendora::InstallTranslations();
    parsed = parser.parse(args);
    if (answers) {
        if (parser.isSet(version))
            std::printf("mendora %s\n", MENDORA_FILE_VERSION);
        else
            std::fputs(Usage().toLocal8Bit().constData(), stdout);
        // Output that did not arrive is a failure, as mendora-cli reports it (exit 5).
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            const QString cause = QString::fromLocal8Bit(std::strerror(errno));
            std::fprintf(
                stderr, "mendora: %s\n",
                qPrintable(MendoraUsage::tr("cannot write to standard output: %1").arg(cause)));
            return 5;
        }
        return 0;
    }
    const QString why =
        !parser.unknownOptionNames().isEmpty()
            ? MendoraUsage::tr("unknown option %1").arg(Spelled(parser.unknownOptionNames()[0]))
        : !parsed ? parser.errorText()
                  : MendoraUsage::tr("unexpected argument %1").arg(parser.positionalArguments()[0]);
    std::fprintf(stderr, "mendora: %s\n%s", why.toLocal8Bit().constData(),
                 Usage().toLocal8Bit().constData());
    return 2;
}
