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
            if (p.operation.isEmpty() && !p.outcome.isEmpty()) outcome = p;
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
    OperationProgress outcome;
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

// The line under the pages says how the sequence ended, with the failing step and its cause
// in words, in the interface language.
TEST_F(SequenceTest, TheOutcomeNamesTheFailingStepAndItsCause) {
    const struct {
        const char* name;
        std::function<void(test::FakeController&)> printer;
        Language language;
        const char* outcome;
        bool failed;
    } cases[] = {
        {"all steps pass", [](test::FakeController&) {}, Language::English,
         "Cutter check succeeded", false},
        {"a refused call", [](test::FakeController& f) { f.On("ToolUp").Return(0); },
         Language::English,
         "Cutter check failed: raising the tool: the printer did not do it (ToolUp returned 0)",
         true},
        {"a printer that stops answering",
         [](test::FakeController& f) { f.On("GetStatus").Return(VX41_STATUS_UNREACHABLE); },
         Language::English, "Cutter check failed: raising the tool: the printer did not answer",
         true},
        {"a motion that never ends",
         [](test::FakeController& f) { f.On("GetStatus").Return(test::kMoving); },
         Language::English,
         "Cutter check failed: raising the tool: the printer did not finish in time", true},
        {"a printer that stops answering, in Japanese",
         [](test::FakeController& f) { f.On("GetStatus").Return(VX41_STATUS_UNREACHABLE); },
         Language::Japanese,
         "Cutter check: 失敗しました: ツールを上げています: プリンターが応答しませんでした", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.On("ToolUp").Return(1);
        fake.On("GetStatus").Return(test::kMediaSet);
        c.printer(fake);
        MessageTable::SetLanguage(c.language);
        outcome = {};
        Run();
        MessageTable::SetLanguage(Language::English);
        EXPECT_EQ(outcome.outcome, QString::fromUtf8(c.outcome));
        EXPECT_EQ(outcome.failed, c.failed);
    }
}

TEST_F(SequenceTest, TheOutcomeNamesTheHandBacksRunAfterAFailure) {
    fake.On("ToolUp").Return(0);
    const Operation op{QStringLiteral("Cutter check"), std::nullopt, {}, Guard::Connected()};
    const int key = session.AddProgressListener([&](const OperationProgress& p) {
        if (p.operation.isEmpty() && !p.outcome.isEmpty()) outcome = p;
    });
    RunOperation(session, op, [&](Controller& c) {
        Sequence s(session, c, op.name);
        if (s.Do("Raising the tool", [](Controller& c) { return c.ToolUp(); }))
            return Ending::Succeeded;
        c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_NORMAL);
        session.NoteHandBack(QStringLiteral("Releasing the feed servo"));
        return Ending::Failed;
    });
    session.RemoveProgressListener(key);
    EXPECT_EQ(outcome.outcome,
              "Cutter check failed: raising the tool: the printer did not do it (ToolUp returned "
              "0); then: releasing the feed servo");
}

}  // namespace
}  // namespace mendora
