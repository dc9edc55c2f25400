#pragma once
// The sub-unit page's work: the chips of the five ink cartridges, the vacuum fan at a chosen
// power and its stop, the buzzer, and the sensor check, which shows the sensor state window
// (SensorState.h) until the engineer closes it or the printer goes off-line.
//
// Every handler checks the connection and the off-line state first and ends silently apart
// from the check's own line when either fails; no readiness check applies here.

#include <QString>
#include <functional>

#include "pages/frame/Page.h"

namespace mendora {

class Session;

class SubPage final : public Page {
public:
    static constexpr int kFanMinimum = 0;
    static constexpr int kFanMaximum = 100;
    static constexpr int kChipSlots = 5;

    explicit SubPage(Session& session) : session_(session) {}

    /// Reads the five chips, 100 ms apart, and logs 2404 with "ON" or "-" for each slot.
    bool CheckCartridgeChips();
    /// `fieldText`: what the fan power field holds. A whole number from 0 to 100 becomes the
    /// fan power and is sent; anything else gets the validation prompt and nothing is sent. True
    /// when the printer took the power.
    bool StartFan(const QString& fieldText);
    /// The fan power becomes 0 (shown at once, also when the printer refuses), then is sent.
    bool StopFan();
    /// Shows the sensor state window through `showWindow`, which returns when the window has
    /// closed, however it closed; then logs 2003.
    bool CheckSensors(const std::function<void()>& showWindow);
    bool StartBeep();
    bool StopBeep();

    /// The fan power the page holds (0 when made).
    int FanPower() const { return fanPower_; }
    /// The validation prompt for a fan power outside 0 to 100 or not a number.
    static QString FanPowerPrompt();
    Session& session() const { return session_; }

private:
    Session& session_;
    int fanPower_ = 0;
};

}  // namespace mendora
