// The yardstick of bench_startup: a bare Qt Widgets window, built like the program (same
// compiler, flags and Qt), shown and left to its event loop.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(915, 700);
    window.show();
    return app.exec();
}
