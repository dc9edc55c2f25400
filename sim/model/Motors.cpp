/*
 * Computes motor behaviour without keeping state between calls: a position from elapsed time, and
 * current samples from a load bump and a run number. The same arguments give the same result.
 * Samples are made as numbers first and turned into bytes in a separate step.
 */
#include "sim/model/Motors.h"

#include <algorithm>
#include <cmath>

namespace vx41sim {

int AgingPosition(int from, int travel, int passMs, int64_t ms) {
    // Start where the axis stands, head for the far end, then shuttle end to end.
    const double start = double(std::clamp(from, 0, travel)) / travel;
    // Counts in passes: from 57600 of 230400 at 2000 ms a pass, 2500 ms give 0.25 + 1.25 = 1.5,
    // which folds back to 0.5 and position 115200. A negative time counts as 0.
    const double done = start + double(std::max<int64_t>(ms, 0)) / passMs;
    const double phase = std::fmod(done, 2.0);
    const double f = phase <= 1.0 ? phase : 2.0 - phase;
    return int(std::lround(f * travel));
}

std::vector<CurrentSample> ScanCurrentSamples(const LoadBump& bump, uint32_t run) {
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kRamp = 0.15;  // share of a pass spent speeding up, and braking
    constexpr int n = kCurrentSamplesPerPass;
    std::vector<CurrentSample> out;
    out.reserve(size_t(kCurrentCommands * n));
    uint32_t noise = 0x9E3779B9u ^ (run * 2654435761u);
    for (int command = 1; command <= kCurrentCommands; ++command) {
        // Speed (0..1) and acceleration (-1..1) over the pass, and the distance covered.
        std::array<double, n> speed{}, accel{}, place{};
        for (int i = 0; i < n; ++i) {
            const double u = double(i) / (n - 1);
            if (u < kRamp) {
                speed[i] = (1 - std::cos(kPi * u / kRamp)) / 2;
                accel[i] = std::sin(kPi * u / kRamp);
            } else if (u > 1 - kRamp) {
                speed[i] = (1 - std::cos(kPi * (1 - u) / kRamp)) / 2;
                accel[i] = -std::sin(kPi * (1 - u) / kRamp);
            } else {
                speed[i] = 1;
            }
            // Samples are evenly spaced in time, so distance has to be summed up from speed; using
            // the index instead would shift the bump and the ripple.
            place[i] = (i ? place[i - 1] : 0) + speed[i];
        }
        for (int i = 0; i < n; ++i) {
            const double x = place[i] / place[n - 1];  // 0..1 along the travel
            // The top four bits less 8 give -8 to 7, so the noise stays within -6 to 5.25.
            noise = noise * 1664525u + 1013904223u;
            double current = 60 + 18 * command * speed[i]                 // friction and drag
                             + 90 * command * accel[i]                    // inertia
                             + 8 * std::sin(2 * kPi * x * 25) * speed[i]  // cogging
                             + double(int(noise >> 28) - 8) * 0.75;       // noise
            if (bump.height != 0) {
                // Four percent of the travel away from its centre, the bump has dropped to 1/e,
                // about 0.37 of its height.
                const double d = (x * 100 - bump.position) / 4.0;
                current += bump.height * std::exp(-d * d);
            }
            out.push_back(
                {int16_t(command), int16_t(std::lround(std::clamp(current, -32768.0, 32767.0)))});
        }
    }
    return out;
}

QByteArray EncodeCurrentSamples(const std::vector<CurrentSample>& samples) {
    QByteArray d;
    d.reserve(qsizetype(samples.size() * 4));
    for (const CurrentSample& s : samples) {
        // Split as uint16_t so that a negative current keeps its two's complement bytes: -264
        // becomes FE F8.
        for (int16_t v : {s.command, s.current}) {
            d += char(uint16_t(v) >> 8);
            d += char(uint16_t(v) & 0xFF);
        }
    }
    return d;
}

}  // namespace vx41sim
