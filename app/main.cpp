// The window program's entry. --help and --version answer on standard output without
// opening a window (nor needing a display).
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "VersionInfo.h"
#include "app/CMendoraApp.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("mendora %s\n", MENDORA_FILE_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::puts(
                "usage: mendora [--help | --version]\n"
                "the Mendora service tool's window; mendora-cli runs its flows without one");
            return 0;
        }
    }
    QApplication app(argc, argv);
    mendora::CMendoraApp mendora;
    mendora.InitInstance();
    return 0;
}
