#pragma once
// The heater page's work: one toggle that switches the media heaters off (mode 0) and back
// to normal (mode 2), the mode last accepted through this page, and the print-heater and
// head temperatures of the last 15 minutes as the status monitor read them (no calls of its
// own). When the page's view is destroyed while a printer is connected (a rebuild of the
// pages after a connection), the heaters go back to normal, unless AutoHeaterOff is set: the
// connection flow then switches them off right afterwards. The page starts over in normal,
// or in off when that step was accepted.

#include <QString>
#include <deque>

#include "pages/frame/Page.h"
#include "printer/ControllerApi.h"
#include "session/Session.h"

namespace mendora {

class HeaterPage final : public Page {
public:
    static constexpr int kNormal = VX41_HEATER_MODE_NORMAL;
    static constexpr int kOff = VX41_HEATER_MODE_OFF;
    /// How far back the temperatures are kept.
    static constexpr qint64 kHistoryMs = 15 * 60 * 1000;

    explicit HeaterPage(Session& session);
    ~HeaterPage() override;
    HeaterPage(const HeaterPage&) = delete;
    HeaterPage& operator=(const HeaterPage&) = delete;

    /// Button 1180: logs 2601; connected and reachable, asks for the other mode; an accepted
    /// mode logs "%p1 changed to %p2" (On/Off), a refused one "Failed" and changes nothing.
    void Toggle();
    /// SetHeaterMode(2) when connected and AutoHeaterOff is not set (its result is not
    /// looked at); the page is normal again.
    void Destroyed() override;
    /// The connection switched the heaters off (AutoHeaterOff): the page says "Off", and its
    /// first press switches them on instead of sending off again.
    void AfterConnect() override;

    int mode() const { return mode_; }
    /// "On" for normal, "Off" for off (English; the view translates the caption).
    const char* StateText() const { return StateText(mode_); }
    static const char* StateText(int mode) { return mode == kOff ? "Off" : "On"; }

    /// The readings of the last 15 minutes before the newest, oldest first. A reading whose
    /// call failed (-1) is left out.
    const std::deque<TemperatureReading>& history() const { return history_; }

private:
    void OnReading(const TemperatureReading& r);

    Session& session_;
    int mode_ = kNormal;
    std::deque<TemperatureReading> history_;
    int listenerKey_ = 0;
};

}  // namespace mendora
