#include <QApplication>

#include "app/CMendoraApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    mendora::CMendoraApp mendora;
    mendora.InitInstance();
    return 0;
}
