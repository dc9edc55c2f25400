// The step-by-step sequence any page can run: the window sees each step before it runs, the
// first failing step stops it, and its cause lands in the day's file only.
#include <gtest/gtest.h>

#include "PageFixture.h"
#include "pages/frame/PageRunner.h"
#include "pages/frame/Sequence.h"
#include "printer/Controller.h"

namespace mendora {
namespace {

// Records what a listener on the session is told while a sequence runs: the step names in order
// and the closing report. Both stay in the fixture after the run, so a test can check them against
// the log and the fake's calls.
class SequenceTest : public test::PageFixture {
protected:
    // Runs "Cutter check": locks, raises, waits; the runner logs the ending.
    bool Run() {
        // No start message, so the ending is the one line a run adds to the pane. `Connected()`
        // does not look at the status, which lets a test script a moving or unreachable printer
        // and still get past the guard into the steps.
        const Operation op{QStringLiteral("Cutter check"), std::nullopt, {}, Guard::Connected()};
        const int key = session.AddProgressListener([&](const OperationProgress& p) {
            // Reports without a step, such as the operation's start and end, are passed over.
            if (!p.step.isEmpty()) steps << p.step;
            // Two reports come with an empty operation: the end of the scope, and after it the
            // outcome. Testing for outcome text as well keeps the first from being taken for the
            // result.
            if (p.operation.isEmpty() && !p.outcome.isEmpty()) outcome = p;
        });
        const bool ok = RunOperation(session, op, [&](Controller& c) {
            Sequence s(session, c, op.name);
            // The chain rests on `&&`: a `Do` that returns false keeps the later calls from being
            // evaluated, so nothing further is sent to the printer. `Wait` is given the same name
            // as the `Do` before it, so a motion that does not end is reported under the step that
            // began it.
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
    // 0 is the refusal here. It makes `Do` return false, so the `Wait` behind it is not reached,
    // and the value itself turns up in the cause: "ToolUp returned 0".
    fake.On("ToolUp").Return(0);
    EXPECT_FALSE(Run());
    EXPECT_EQ(steps, QStringList({"Locking the feed servo", "Raising the tool"}));
    EXPECT_EQ(Calls(), QStringList({"SetServoMode", "ToolUp"})) << "nothing after the failed step";
    EXPECT_EQ(Logged(), QStringList({"Failed"})) << "the pane shows only the ending";
    EXPECT_TRUE(Day().contains("Cutter check: Raising the tool: ToolUp returned 0"))
        << Day().toStdString();
}

TEST_F(SequenceTest, AMotionThatNeverEndsNamesTheStepItWaitedFor) {
    // The `ToolUp` call itself is accepted; it is the `Wait` after it that fails, because the
    // status stays at moving. The check stops after the step's name and leaves the wording of the
    // cause open.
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
    // Each `outcome` is the full line, so wording and order are pinned: operation, verdict, step,
    // cause. The step begins in lower case inside the sentence ("raising the tool"), though `Do`
    // was given "Raising the tool". In Japanese the step is translated, while the operation's name
    // stays as it was passed.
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
        // The fake is shared by the rows, so its good answers are set again first and the row's
        // own script is laid over them. In the other order a refused `ToolUp` would carry over
        // into the next row.
        fake.On("ToolUp").Return(1);
        fake.On("GetStatus").Return(test::kMediaSet);
        c.printer(fake);
        MessageTable::SetLanguage(c.language);
        // Without this a run that reported no outcome would be judged by the text of the row
        // before.
        outcome = {};
        Run();
        // Back to English before anything is checked: the setting is not tied to this fixture, and
        // later tests compare English lines.
        MessageTable::SetLanguage(Language::English);
        EXPECT_EQ(outcome.outcome, QString::fromUtf8(c.outcome));
        EXPECT_EQ(outcome.failed, c.failed);
    }
}

// A hand-back that fails is a cause of the whole sequence: its line names the operation once.
TEST_F(SequenceTest, AHandBackThatFailsNamesTheOperationOnceInTheDaysFile) {
    // The body does nothing and asks for `Succeeded`; the refused servo call in the hand-back is
    // the sole failure. It is enough for `End` to give a failed ending and `RunOperation` to
    // return false.
    const Operation op{QStringLiteral("Cutter check"), std::nullopt, {}, Guard::Connected()};
    fake.On("SetServoMode").Return(0);
    EXPECT_FALSE(RunOperation(session, op, [&](Controller& c) {
        Sequence s(session, c, op.name);
        s.SetHandBack(Sequence::HandBackWhen::Always, [](Sequence& s) {
            return s.Do("Releasing the feed servo", [](Controller& c) {
                return c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_NORMAL);
            });
        });
        return s.End(Ending::Succeeded);
    }));
    EXPECT_TRUE(Day().contains("Cutter check: the printer was not handed back whole"))
        << Day().toStdString();
    // The hand-back runs a `Do` of its own, which could put the operation's name in front of a
    // line that already has it.
    EXPECT_FALSE(Day().contains("Cutter check: Cutter check:")) << Day().toStdString();
}

// A sequence that stopped early names the hand-back it ran; one that passed does not.
TEST_F(SequenceTest, TheOutcomeNamesTheHandBackAfterAnEarlyStop) {
    const Operation op{QStringLiteral("Cutter check"), std::nullopt, {}, Guard::Connected()};
    const int key = session.AddProgressListener([&](const OperationProgress& p) {
        if (p.operation.isEmpty() && !p.outcome.isEmpty()) outcome = p;
    });
    // Both rounds run the same hand-back, since it is set to `Always`. After the refusal its step
    // follows "handed back:" in the outcome; in the second round it runs too, but the line stays
    // at "Cutter check succeeded".
    for (const bool refused : {true, false}) {
        fake.On("ToolUp").Return(refused ? 0 : 1);
        RunOperation(session, op, [&](Controller& c) {
            Sequence s(session, c, op.name);
            s.SetHandBack(Sequence::HandBackWhen::Always, [](Sequence& s) {
                return s.Do("Releasing the feed servo", [](Controller& c) {
                    return c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_NORMAL);
                });
            });
            const bool body = s.Do("Raising the tool", [](Controller& c) { return c.ToolUp(); });
            // The body's result goes through `End` rather than being returned directly, so the
            // hand-back is done before the runner sees the ending.
            return s.End(body ? Ending::Succeeded : Ending::Failed);
        });
        EXPECT_EQ(outcome.outcome,
                  refused ? "Cutter check failed: raising the tool: the printer did not do it "
                            "(ToolUp returned 0); handed back: releasing the feed servo"
                          : "Cutter check succeeded");
    }
    session.RemoveProgressListener(key);
}

// The hand-back: an ending sequence's runs whatever the body did, a starting sequence's only
// after a failure; a failing hand-back turns the ending into "Failed"; a return that skips
// End still runs it.
TEST_F(SequenceTest, TheHandBackRunsAsItsSequenceSays) {
    using When = Sequence::HandBackWhen;
    // One run of a sequence: what is scripted, then what must come of it. `ending` is compared
    // only if `callEnd` is set, as there is no returned ending otherwise.
    struct Row {
        const char* name;
        When when;
        bool bodyFails;
        bool handBackRefused;
        bool callEnd;
        bool handedBack;  // the hand-back's call was made
        Ending ending;
    };
    // Take "starting, body passed": `ToolUp` returns 1, the wanted ending is `Logged`, and
    // `OnFailure` leaves the hand-back out, so `SetServoMode` is called 0 times. With "ending,
    // hand-back refused" the body passes too, but the servo call returns 0 and `Succeeded` becomes
    // `Failed`.
    const Row rows[] = {
        {"ending, body passed", When::Always, false, false, true, true, Ending::Succeeded},
        {"ending, body failed", When::Always, true, false, true, true, Ending::Failed},
        {"ending, hand-back refused", When::Always, false, true, true, true, Ending::Failed},
        {"starting, body passed", When::OnFailure, false, false, true, false, Ending::Logged},
        {"starting, body failed", When::OnFailure, true, false, true, true, Ending::Failed},
        {"a return past End", When::OnFailure, true, false, false, true, Ending::Failed},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fake.ClearCalls();
        fake.On("ToolUp").Return(r.bodyFails ? 0 : 1);
        fake.On("SetMotionMode").Return(1);
        fake.On("SetServoMode").Return(r.handBackRefused ? 0 : 1);
        // The sequence is driven without `RunOperation`, so that the value of `End` can be read
        // directly. This needs a connected printer, as the pointer is dereferenced at once.
        Controller& c = *session.controller().Get();
        bool stoppedSeen = false;
        Ending ending = Ending::Failed;
        {
            // Lives in a block of its own, because its destructor is part of the test: with
            // `callEnd` false, leaving the block is what runs the hand-back. The calls must
            // therefore be counted after the closing brace.
            Sequence s(session, c, "Cutter check");
            s.SetHandBack(r.when, [&](Sequence& s) {
                // Read before the hand-back's own `Do`, so it tells how the body went and not how
                // the hand-back goes.
                stoppedSeen = s.Stopped();
                return s.Do("Releasing the feed servo", [](Controller& c) {
                    return c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_NORMAL);
                });
            });
            const bool body = s.Do("Raising the tool", [](Controller& c) { return c.ToolUp(); });
            const Ending wanted =
                body ? (r.when == When::Always ? Ending::Succeeded : Ending::Logged)
                     : Ending::Failed;
            if (r.callEnd) ending = s.End(wanted);
        }
        // Counting exactly 1 also shows that a hand-back run by `End` is not run a second time
        // when the sequence is destroyed.
        EXPECT_EQ(fake.CountOf("SetServoMode"), r.handedBack ? 1 : 0);
        if (r.callEnd) {
            EXPECT_EQ(ending, r.ending);
        }
        if (r.handedBack) {
            EXPECT_EQ(stoppedSeen, r.bodyFails) << "the hand-back knows the body stopped early";
        }
    }
}

}  // namespace
}  // namespace mendora
