#pragma once
// A clock for tests: time moves only when the code under test sleeps (or the test advances
// it), so waits of minutes cost nothing and every run sees the same times.

#include <functional>
#include <vector>

#include "base/Clock.h"

namespace mendora::test {

class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2)))
        : now_(std::move(start)) {}

    QDateTime Now() const override { return now_.addMSecs(steady_); }
    qint64 SteadyMs() const override { return steady_; }
    void Sleep(int ms) override {
        sleeps.push_back(ms);
        Advance(ms);
        if (onSleep) onSleep(ms);
    }

    void Advance(qint64 ms) { steady_ += ms > 0 ? ms : 0; }
    void SetNow(const QDateTime& t) {
        now_ = t;
        steady_ = 0;
    }

    std::vector<int> sleeps;           ///< every Sleep the code under test made
    std::function<void(int)> onSleep;  ///< lets a test change the world while code waits

private:
    QDateTime now_;
    qint64 steady_ = 0;
};

}  // namespace mendora::test
