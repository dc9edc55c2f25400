// The one polling wait of the pages, on the fake clock: each way it ends, the order of sleeps
// and looks, and the progress it reports.

#include <gtest/gtest.h>

#include "FakeClock.h"
#include "FakeController.h"
#include "SilentDialogs.h"
#include "pages/frame/Wait.h"
#include "session/Session.h"

namespace mendora {
namespace {

class WaitTest : public ::testing::Test {
protected:
    test::FakeClock clock;
    test::SilentDialogs dialogs;
    test::FakeController fake;
    Session session{clock, dialogs};
};

TEST_F(WaitTest, CountedMotionWaitEndsAsTheStatusSays) {
    const struct {
        const char* name;
        // For {0x902, 0x102, 0x002} the first two looks find the printer busy and the third ends
        // the wait, hence 3 looks. A list shorter than the wait goes on with its last value, so
        // {0x802} is busy for all 30 polls.
        std::initializer_list<int> statuses;  // then the last one repeats
        int polls;
        WaitEnd end;
        size_t looks;
    } cases[] = {
        {"idle at the first look", {0x002}, 30, WaitEnd::Met, 1},
        {"busy twice, then idle", {0x902, 0x102, 0x002}, 30, WaitEnd::Met, 3},
        {"still moving after every poll", {0x802}, 30, WaitEnd::RanOut, 30},
        {"unreachable ends at once", {0x802, -1}, 300, WaitEnd::Unreachable, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeController printer;
        printer.On("GetStatus").Sequence(c.statuses);
        auto controller = printer.MakeController();
        clock.sleeps.clear();
        EXPECT_EQ(WaitForMotion(session, *controller, c.polls, "Moving"), c.end);
        EXPECT_EQ(printer.CallsTo("GetStatus").size(), c.looks);
        // As many sleeps as looks means that the sleep comes first: even a printer idle from the
        // start costs 100 ms.
        EXPECT_EQ(clock.sleeps, std::vector<int>(c.looks, 100))
            << "each look follows a 100 ms sleep";
    }
}

TEST_F(WaitTest, FailedReadEndsTheWait) {
    int looks = 0;
    // The lambda answers `NotYet` for looks 1 to 3 and `Failed` on the 4th. The wait must stop
    // there, far from its 100 polls, and tell this end apart from running out.
    const WaitEnd end = WaitFor(session, {"Wiper", 100, 100, 0, true},
                                [&] { return ++looks < 4 ? Poll::NotYet : Poll::Failed; });
    EXPECT_EQ(end, WaitEnd::ReadFailed);
    EXPECT_EQ(looks, 4);
}

TEST_F(WaitTest, WhileBusyLooksFirstAndEndsAtItsBound) {
    // Unlike the counted wait, this one looks before it sleeps: look, sleep, look, sleep, look. An
    // idle printer would cost no sleep at all.
    fake.On("GetStatus").Sequence({0x802, 0x802, 0x002});
    auto controller = fake.MakeController();
    EXPECT_EQ(WaitWhileBusy(session, *controller, 1000, 60000, "Pump"), WaitEnd::Met);
    EXPECT_EQ(clock.sleeps, std::vector<int>({1000, 1000})) << "idle at the third look: two sleeps";

    test::FakeController stuck;
    stuck.On("GetStatus").Return(0x902);
    auto busy = stuck.MakeController();
    clock.sleeps.clear();
    const qint64 start = clock.SteadyMs();
    EXPECT_EQ(WaitWhileBusy(session, *busy, 1000, 5000, "Pump"), WaitEnd::Bound);
    // The two limits leave room for how the last sleep is fitted to the bound: with 1000 ms steps
    // and a bound of 5000, an end anywhere from 4000 to 5000 is accepted.
    EXPECT_LE(clock.SteadyMs() - start, 5000) << "the bound is never overstepped";
    EXPECT_GE(clock.SteadyMs() - start, 4000);
    EXPECT_EQ(stuck.CallsTo("GetStatus").size(), clock.sleeps.size() + 1)
        << "a last look at the bound";
}

TEST_F(WaitTest, ReportsEachPollAndItsCount) {
    std::vector<std::pair<int, int>> seen;
    session.AddProgressListener([&](const OperationProgress& p) {
        seen.push_back({p.done, p.total});
    });
    int looks = 0;
    // The second look ends the wait, so the reports stop at 2 of 3. The poll that succeeds is
    // reported too.
    WaitFor(session, {"Encoder", 3, 100, 0, true},
            [&] { return ++looks == 2 ? Poll::Done : Poll::NotYet; });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
}

}  // namespace
}  // namespace mendora
