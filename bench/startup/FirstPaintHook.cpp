// Preloaded (LD_PRELOAD) into a Qt Widgets program by bench_startup: at the first frame a
// top-level window paints (of the class MENDORA_FIRST_PAINT_WINDOW names, when set), it
// writes one line to the file descriptor named by MENDORA_FIRST_PAINT_FD and ends the
// process at once. MENDORA_FIRST_PAINT_LIST=1 lists the libraries on standard error. The line gives
// the window's class, the peak resident memory and the shared libraries mapped by then (this hook
// not counted). The program itself is not changed: the same hook measures the real program and a
// bare window.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

long StatusKiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == std::string(key) + ":") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    return 0;
}

int MappedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> files;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") == std::string::npos) continue;
        if (path.find("FirstPaintHook") != std::string::npos) continue;
        files.insert(path);
    }
    if (std::getenv("MENDORA_FIRST_PAINT_LIST"))  // the libraries themselves, on stderr
        for (const std::string& f : files) std::fprintf(stderr, "%s\n", f.c_str());
    return int(files.size());
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (seen_ || e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow()) return false;
        const QByteArray window = w->metaObject()->className();
        const QByteArray wanted = qgetenv("MENDORA_FIRST_PAINT_WINDOW");
        if (!wanted.isEmpty() && window != wanted) return false;
        seen_ = true;
        // Queued: the rest of the frame (the children, the flush) is done by then.
        QMetaObject::invokeMethod(
            this,
            [window] {
                char line[256];
                const int n =
                    std::snprintf(line, sizeof line, "painted %s hwm_kib=%ld libs=%d\n",
                                  window.constData(), StatusKiB("VmHWM"), MappedLibraries());
                const char* fd = std::getenv("MENDORA_FIRST_PAINT_FD");
                if (n > 0 && ::write(fd ? std::atoi(fd) : 2, line, size_t(n)) < 0) _exit(3);
                _exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool seen_ = false;
};

void Install() {
    QCoreApplication::instance()->installEventFilter(new FirstPaint);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
