#pragma once
// The clicking side of the input-latency benchmark: its own connection to the X server, XTest
// clicks, and the display's answer as the engineer would see it. Kept apart from Qt, whose
// headers clash with Xlib's macros.

#include <memory>

namespace mendora::bench {

struct ScreenPoint {
    int x = 0, y = 0;
};
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class XClicker {
public:
    /// Connects to the display named by DISPLAY; null when that fails.
    static std::unique_ptr<XClicker> Open();
    ~XClicker();

    /// Clicks `tab` and waits until the pixels of `area` change: milliseconds, or -1 when
    /// nothing changed within 10 s.
    double TimeTab(ScreenPoint tab, ScreenRect area);
    /// Clicks the menu title and waits until a popup window is mapped (milliseconds, or -1),
    /// then closes the menu with a second click.
    double TimeMenu(ScreenPoint title);

private:
    struct Impl;
    explicit XClicker(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace mendora::bench
