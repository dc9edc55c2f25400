// mendora-cli's entry: the process frame around RunCli.
#include <unistd.h>
#include <QCoreApplication>
#include <csignal>
#include <iostream>

#include "base/Clock.h"
#include "base/Translations.h"
#include "cli/Cli.h"

int main(int argc, char** argv) {
    // A closed pipe on standard output is a write error the tool reports (exit 5) once its
    // operation has handed the printer back, not a signal that ends it on the spot.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane Corporation"));
    QCoreApplication::setApplicationName(QStringLiteral("Mendora"));
    mendora::InstallTranslations();
    mendora::SystemClock clock;
    return mendora::RunCli(app.arguments().mid(1), clock, std::cout, std::cerr,
                           ::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1);
}
