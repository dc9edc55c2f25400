// The step-by-step sequence any page can run: the window sees each step before it runs, the
// first failing step stops it, and its cause lands in the day's file only.
#include <gtest/gtest.h>

#include "PageFixture.h"
#include "pages/frame/PageRunner.h"
#include "pages/frame/Sequence.h"
#include "printer/Controller.h"

namespace mendora {
namespace {

class SequenceTest : public test::PageFixture {
protected:
    // Runs "Cutter check": locks, raises, waits; the runner logs the ending.
    bool Run() {
        const Operation op{QStringLiteral("Cutter check"), std::nullopt, {}, Guard::Connected()};
        const int key = session.AddProgressListener([&](const OperationProgress& p) {
            if (!p.step.isEmpty()) steps << p.step;
        });
        const bool ok = RunOperation(session, op, [&](Controller& c) {
            Sequence s(session, c, op.name);
            return s.Do("Locking the feed servo",
                        [](Controller& c) {
                            return c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_LOCKED);
                        }) &&
                           s.Do("Raising the tool", [](Controller& c) { return c.ToolUp(); }) &&
                           s.Wait("Raising the tool", 3)
                       ? Ending::Succeeded
                       : Ending::Failed;
        });
        session.RemoveProgressListener(key);
        return ok;
    }
    QString Day() const { return QString::fromUtf8(session.log().DailyBuffer()); }

    QStringList steps;
};

TEST_F(SequenceTest, AFailedStepStopsTheRestAndLeavesItsCauseInTheDaysFile) {
    fake.On("ToolUp").Return(0);
    EXPECT_FALSE(Run());
    EXPECT_EQ(steps, QStringList({"Locking the feed servo", "Raising the tool"}));
    EXPECT_EQ(Calls(), QStringList({"SetServoMode", "ToolUp"})) << "nothing after the failed step";
    EXPECT_EQ(Logged(), QStringList({"Failed"})) << "the pane shows only the ending";
    EXPECT_TRUE(Day().contains("Cutter check: Raising the tool: ToolUp returned 0"))
        << Day().toStdString();
}

TEST_F(SequenceTest, AMotionThatNeverEndsNamesTheStepItWaitedFor) {
    fake.On("GetStatus").Return(test::kMoving);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Logged(), QStringList({"Failed"}));
    EXPECT_TRUE(Day().contains("Cutter check: Raising the tool: ")) << Day().toStdString();
}

TEST_F(SequenceTest, StepsThatAllPassLeaveNoCause) {
    EXPECT_TRUE(Run());
    EXPECT_EQ(Logged(), QStringList({"Succeeded"}));
    EXPECT_FALSE(Day().contains("Cutter check:")) << Day().toStdString();
}

}  // namespace
}  // namespace mendora
