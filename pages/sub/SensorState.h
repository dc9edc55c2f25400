#pragma once
// What the sensor state window shows, without the window: twenty rows, ten machine sensors
// from the sensor word and the presence and empty state of the five cartridges, each "ON" or
// "-", read afresh at every tick of the window's 200 ms timer. A tick that finds the printer
// off-line (status -1) tells the window to close.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace mendora {

class Controller;
class Session;

/// One row: the control id of its value and its label.
struct SensorRow {
    int valueId;
    const char* label;
};

inline constexpr int kSensorRowCount = 20;
inline constexpr int kMachineSensorRows = 10;

/// Rows 0-9 the machine sensors (bits 0-9 of the sensor word), rows 10-14 "SlotN inserted",
/// rows 15-19 "SlotN empty"; value ids 1169 to 1188.
extern const std::array<SensorRow, kSensorRowCount> kSensorRows;

/// The machine sensor rows of `word` (byte 0 low, byte 1 high): "ON" when the row's bit is
/// set, for the two cover rows (5 and 6) when it is clear; "-" otherwise.
std::array<bool, kMachineSensorRows> MachineSensorsOn(uint16_t word);

class SensorState {
public:
    static constexpr int kTimerMs = 200;
    enum class Tick {
        Shown,       ///< all twenty rows were read and are shown
        ReadFailed,  ///< the sensor state could not be read (2002); the rows stay as they were
        Offline,     ///< the printer is off-line: the window closes
    };

    explicit SensorState(Session& session) : session_(session) {}

    /// One tick of the window's timer, its reads made here and now.
    Tick OnTimer();
    /// The same tick without waiting for it: the reads go to the controller thread and
    /// `done` is told how it ended once they are shown (printer/CallGate.h). While one is
    /// out, another skips itself (`done` is not told).
    void StartTick(std::function<void(Tick)> done);
    bool TickInFlight() const { return inFlight_; }

    /// The row texts: empty before the first reading, then "ON" or "-".
    const std::array<QString, kSensorRowCount>& Texts() const { return texts_; }
    bool IsOn(int row) const { return texts_[size_t(row)] == QLatin1String("ON"); }

private:
    struct Reads;
    static void Read(Controller& c, Reads& r);
    Tick Apply(const Reads& r);

    Session& session_;
    std::array<QString, kSensorRowCount> texts_;
    bool inFlight_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace mendora
