// Loses one heap object of ours inside a QTimer::singleShot slot, on purpose. The sanitized
// suite runs it with tests/lsan.supp and expects LeakSanitizer to report the loss: the
// suppressions must hide Qt's own process-lifetime state, never our objects made in slots.
#include <QCoreApplication>
#include <QTimer>

struct Lost {
    char bytes[48];
};
Lost* volatile lost = nullptr;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTimer::singleShot(0, &app, [&app] {
        lost = new Lost{};
        lost = nullptr;
        app.quit();
    });
    return app.exec();
}
