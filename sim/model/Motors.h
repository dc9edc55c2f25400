#pragma once
// The simulated printer's two motor axes as pure functions of time and state: where an aging
// run has taken the carriage and the media, and the scan motor load current that the current
// check records.

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

namespace vx41sim {

// Aging moves the carriage across this scan travel and the media back and forth over this
// feed travel (1/5760 inch), one way in the given simulated time.
constexpr int kAgingScanTravel = 5760 * 40;
constexpr int kAgingFeedTravel = 5760 * 2;
constexpr int kAgingScanPassMs = 2000;
constexpr int kAgingFeedPassMs = 1500;

/// The position `ms` into an aging run that started at `from`: a triangle path between
/// `from` clamped to the travel and the travel's far end.
int AgingPosition(int from, int travel, int passMs, int64_t ms);

/// One sample of the check: the command (the speed level of the pass) and the current.
struct CurrentSample {
    int16_t command;
    int16_t current;
};

// The check crosses the scan travel once at each command level 1 to kCurrentCommands,
// recording kCurrentSamplesPerPass samples per pass.
constexpr int kCurrentCommands = 4;
constexpr int kCurrentSamplesPerPass = 100;

/// A load bump: where along the travel (percent, 0 to 100) and how much current it adds
/// (0: none).
struct LoadBump {
    int position = 0;
    int height = 0;
};

/// The samples of one check: per pass an S-curve speed profile, so the current peaks while
/// the carriage speeds up, settles to friction and speed-dependent drag with a little cogging
/// ripple, and turns negative while it brakes; `bump` adds a local load (a dragging cable,
/// a dry rail) at the same place in every pass; `run` varies the small noise between checks.
std::vector<CurrentSample> ScanCurrentSamples(const LoadBump& bump, uint32_t run);

/// The samples as GetScanCurrentData delivers them: big-endian 16-bit pairs.
QByteArray EncodeCurrentSamples(const std::vector<CurrentSample>& samples);

}  // namespace vx41sim
