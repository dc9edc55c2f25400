#pragma once
// The one clock every wait and time stamp of the program goes through.
//
// In the window, Sleep keeps the window live while a printer operation waits (the wait counts
// as one, base/Waiting.h, so no second operation starts meanwhile). In the command-line tool
// it simply sleeps. Tests use a fake clock that advances instantly, so waits cost nothing.

#include <QDateTime>
#include <QtGlobal>

namespace mendora {

class Clock {
public:
    virtual ~Clock() = default;

    /// The PC's local date and time (log stamps, printer clock alignment, file names).
    virtual QDateTime Now() const = 0;
    /// Milliseconds on a steady clock, for measuring waits and time-outs.
    virtual qint64 SteadyMs() const = 0;
    /// Waits `ms` milliseconds. Must return even when the printer is gone.
    virtual void Sleep(int ms) = 0;
};

/// Real time. Sleep runs a local event loop when called on the application's thread, and
/// blocks the thread otherwise.
class SystemClock final : public Clock {
public:
    QDateTime Now() const override;
    qint64 SteadyMs() const override;
    void Sleep(int ms) override;
};

}  // namespace mendora
