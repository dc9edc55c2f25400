// mendora-cli's entry: the process frame around RunCli.
#include <unistd.h>
#include <QCoreApplication>
#include <iostream>

#include "base/Clock.h"
#include "base/Translations.h"
#include "cli/Cli.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane Corporation"));
    QCoreApplication::setApplicationName(QStringLiteral("Mendora"));
    mendora::InstallTranslations();
    mendora::SystemClock clock;
    return mendora::RunCli(app.arguments().mid(1), clock, std::cout, std::cerr,
                           ::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1);
}
