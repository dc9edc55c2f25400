// The yardsticks of bench_startup, built like the program (same compiler, flags and Qt): a bare
// Qt Widgets window shown and left to its event loop (bench_bare_window), and the same window
// showing one line of text (bench_text_window, built with MENDORA_BARE_TEXT): what the first
// text of any window costs, the font database and one line laid out and drawn.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
#ifdef MENDORA_BARE_TEXT
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Select a printer to connect")));
#endif
    window.resize(915, 700);
    window.show();
    return app.exec();
}
