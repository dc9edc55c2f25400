/*
 * Sends XTest clicks over a display connection of its own and times their visible effect: changed
 * pixels for a tab, a mapped window for a menu. Open connects and asks for the root window's
 * substructure events, on which the menu timing depends. Both timings give milliseconds, or -1
 * after 10 s.
 */
#include "app/XClicker.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sys/select.h>

#include <chrono>
#include <thread>
#include <vector>

namespace mendora::bench {

namespace {
using Steady = std::chrono::steady_clock;

double MsSince(Steady::time_point t) {
    return std::chrono::duration<double, std::milli>(Steady::now() - t).count();
}
}  // namespace

struct XClicker::Impl {
    Display* d = nullptr;
    Window root = 0;

    ~Impl() {
        if (d) XCloseDisplay(d);
    }

    void Click(ScreenPoint at) {
        XTestFakeMotionEvent(d, -1, at.x, at.y, CurrentTime);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XFlush(d);
    }

    std::vector<char> Pixels(ScreenRect r) {
        XImage* img =
            XGetImage(d, root, r.x, r.y, unsigned(r.width), unsigned(r.height), AllPlanes, ZPixmap);
        std::vector<char> out;
        if (!img) return out;
        // Copies whole rows, padding included, because XDestroyImage frees the image's data.
        out.assign(img->data, img->data + size_t(img->bytes_per_line) * size_t(img->height));
        XDestroyImage(img);
        return out;
    }

    void Drain() {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
        }
    }

    // Drops events of other types; a match counts whichever window it came from.
    double WaitFor(int type, Steady::time_point start) {
        const int fd = ConnectionNumber(d);
        while (MsSince(start) < 10000) {
            // Events already in Xlib's queue do not make the socket readable, so the queue is
            // emptied before select.
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type == type) return MsSince(start);
            }
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            // Wakes after at most 2 ms to check the 10 s limit again.
            timeval tv{0, 2000};
            select(fd + 1, &set, nullptr, nullptr, &tv);
        }
        return -1;
    }
};

std::unique_ptr<XClicker> XClicker::Open() {
    auto impl = std::make_unique<Impl>();
    impl->d = XOpenDisplay(nullptr);
    if (!impl->d) return nullptr;
    impl->root = DefaultRootWindow(impl->d);
    // Menus are top-level popups: their mapping shows on the root window.
    XSelectInput(impl->d, impl->root, SubstructureNotifyMask);
    return std::unique_ptr<XClicker>(new XClicker(std::move(impl)));
}

XClicker::XClicker(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
XClicker::~XClicker() = default;

double XClicker::TimeTab(ScreenPoint tab, ScreenRect area) {
    const std::vector<char> before = impl_->Pixels(area);
    const auto start = Steady::now();
    impl_->Click(tab);
    while (MsSince(start) < 10000) {
        if (impl_->Pixels(area) != before) return MsSince(start);
        // The pause plus one capture sets how finely the change is timed.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return -1;
}

double XClicker::TimeMenu(ScreenPoint title) {
    // A MapNotify left from earlier would end the wait at once.
    impl_->Drain();
    const auto start = Steady::now();
    impl_->Click(title);
    const double ms = impl_->WaitFor(MapNotify, start);
    if (ms >= 0) {
        impl_->Click(title);  // closes the menu
        // Gives the popup time to go before the next click; this wait is not part of the result.
        impl_->WaitFor(UnmapNotify, Steady::now());
    }
    return ms;
}

}  // namespace mendora::bench
