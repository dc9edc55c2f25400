// The guided ink procedures' step machines, driven tick by tick against the fake printer:
// what each tick asks and sends, the messages and step texts, the timed head wash steps in
// ticks, the drain-space refusal and the head wash's closing steps.

#include <gtest/gtest.h>

#include "InkFixture.h"
#include "pages/ink/InkProcedure.h"
#include "pages/ink/InkSystemPage.h"

namespace mendora {
namespace {

using test::FakeIo;

// What the fake printer holds; the script answers from it, so a test changes the world
// between ticks as an engineer changes cartridges.
struct World {
    // Indexed by the argument of IsInserted; 1 is an inserted cartridge, 0 an empty slot. The
    // defaults (five cartridges and a drain cartridge) let an ink fill start at its first tick,
    // while pump-up and head wash need the slots emptied first.
    std::array<int, 5> slots{1, 1, 1, 1, 1};
    bool drain = true;
    // The procedure takes 3 as the end of the fill and 1 as still filling. Left at 3, a started
    // fill ends at the first tick of step 2.
    int fill = 3;
    bool pumpingUp = false;
    // 4 is a motion under way, 0 lets a head wash step go on to its slot check, and -1 stands for
    // a status that could not be read.
    int head = 0;
    int inkMode = 0x202;
};

// The look at the slots and the drain cartridge that closes every tick that goes on.
const QStringList kLook = {"GetCartridgeStatus()", "IsInserted(0)", "IsInserted(1)",
                           "IsInserted(2)",        "IsInserted(3)", "IsInserted(4)",
                           "GetSensorState(8)"};

// MatchCartridges' calls for slots 0 to n-1.
QStringList Match(int n) {
    // A match asks for a new cartridge object before each slot, so every slot costs two calls. n
    // counts the slots looked at, including the first that differs: a difference at index 2 gives
    // Match(3), six calls.
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << "GetCartridgeStatus()" << QStringLiteral("IsInserted(%1)").arg(i);
    return out;
}

// Drives one InkProcedure by hand. The scripted answers read `world` when the call arrives, so a
// change to it takes effect at the next tick without scripting the fake again.
class InkProcedureTest : public test::InkFixture {
protected:
    InkProcedureTest() {
        fake.On("CartridgeStatus::IsInserted").Do([this](FakeIo& io) {
            return world.slots[size_t(io.call.args[0])];
        });
        fake.On("CartridgeStatus::GetFillState").Do([this](FakeIo&) { return world.fill; });
        fake.On("GetSensorState").Do([this](FakeIo& io) {
            // Only bit 0 of byte 1 carries the drain cartridge. The size check keeps the script
            // from writing past a shorter buffer that a caller may pass.
            if (io.buffer.size() > 1) io.buffer[1] = world.drain ? 0x01 : 0x00;
            return 1;
        });
        fake.On("IsPumpUpRunning").Do([this](FakeIo&) { return world.pumpingUp ? 1 : 0; });
        fake.On("GetHeadStatus").Do([this](FakeIo&) { return world.head; });
        fake.On("GetInkMode").Do([this](FakeIo&) { return world.inkMode; });
        fake.On("SetInkMode").Do([this](FakeIo& io) {
            // Written back so that a later GetInkMode answers what was last set; the test of the
            // page after a head wash depends on it.
            world.inkMode = int(io.call.args[0]);
            return 1;
        });
        fake.On("GetStatus").Return(1);
    }
    // Replaces any earlier procedure, so each row of a table test starts again at step 1. `world`
    // and the scripted answers are kept from row to row, so a row has to set all that it depends
    // on.
    void Open(int mode) {
        procedure = std::make_unique<InkProcedure>(session, mode);
        procedure->Open();
        fake.ClearCalls();
    }
    /// One tick; its calls.
    QStringList Tick() {
        // Drops what the test itself called since the last tick, such as a direct MatchCartridges,
        // so the returned list holds this tick's calls alone.
        fake.ClearCalls();
        procedure->Tick();
        return TakeTrace();
    }
    void Slots(std::array<int, 5> s) { world.slots = s; }

    World world;
    // Works on the session, which belongs to a base class; as a member of the derived class it is
    // destroyed before the session is.
    std::unique_ptr<InkProcedure> procedure;
};

// Closing message of ink fill and pump-up, which stop their timer and wait for OK. The head wash
// does not show it: it ends by itself with End::Ok.
const char* const kFinished = "Check the drain cartridge, then Click \"Finished\" button.";

// Mode 7 is none of the three procedures: it opens with empty texts and a total of 0 steps, yet
// its timer runs like the others'.
TEST_F(InkProcedureTest, OpeningTextsByMode) {
    struct Row {
        int mode;
        QString message, caption, step;
    };
    const std::vector<Row> rows = {
        {0,
         "It takes about 3 minutes.\r\nInsert Ink Cartridges into from 1st to 5th Cartride slots.",
         "Filling ink...", "Step 1/2"},
        {1, "It takes about 12 minutes.\r\nPull Ink Cartridges out from 1st to 5th Cartride slots.",
         "Pump up ink...", "Step 1/5"},
        {2, Msg(MsgId::HeadWashStartPullOutAll), "Washing head...", "Step 1/11"},
        {7, {}, {}, "Step 1/0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        Open(row.mode);
        EXPECT_EQ(procedure->Message(), row.message);
        EXPECT_EQ(procedure->Caption(), row.caption);
        EXPECT_EQ(procedure->StepText(), row.step);
        EXPECT_TRUE(procedure->TimerRunning());
        EXPECT_FALSE(procedure->OkEnabled());
        EXPECT_TRUE(fake.Calls().empty()) << "opening sends nothing";
    }
}

// Slots are compared in order. With slot index 2 empty against kAllInserted, indexes 0 and 1 agree
// and 2 differs, so three pairs of calls are made and indexes 3 and 4 are not asked.
TEST_F(InkProcedureTest, MatchCartridgesStopsAtTheFirstDifference) {
    Open(0);
    Slots({1, 1, 0, 1, 1});
    EXPECT_FALSE(procedure->MatchCartridges(kAllInserted));
    EXPECT_EQ(TakeTrace(), Match(3));
    EXPECT_TRUE(procedure->MatchCartridges({1, 1, 0, 1, 1}));
    EXPECT_EQ(TakeTrace(), Match(5)) << "a fresh cartridge object for every slot";

    // Without a cartridge object there is nothing to ask IsInserted of, so the match fails after
    // one call, even though the wanted pattern equals what the slots hold.
    fake.On("GetCartridgeStatus").Return(0);
    EXPECT_FALSE(procedure->MatchCartridges({1, 1, 0, 1, 1})) << "no object counts as a difference";
    EXPECT_EQ(TakeTrace(), QStringList({"GetCartridgeStatus()"}));
}

// 0xFE is the telling row: the byte is not zero, but its bit 0 is clear, so no cartridge is seen.
// The last row has the bit set, but a result of 0 makes the buffer count for nothing.
TEST_F(InkProcedureTest, DrainCartridgeIsBitZeroOfTheSecondSensorByte) {
    Open(0);
    struct Row {
        int result;
        unsigned char byte0, byte1;
        bool inserted;
    };
    for (const Row& row : {Row{1, 0x00, 0x01, true}, Row{1, 0xFF, 0xFE, false},
                           Row{1, 0xFF, 0x00, false}, Row{0, 0x00, 0x01, false}}) {
        // The row is captured by value because the script stays registered in the fake after the
        // loop has left this row.
        fake.On("GetSensorState").Do([row](FakeIo& io) {
            io.buffer[0] = row.byte0;
            io.buffer[1] = row.byte1;
            return row.result;
        });
        EXPECT_EQ(procedure->IsDrainCartridgeInserted(), row.inserted)
            << row.result << " " << int(row.byte0) << " " << int(row.byte1);
    }
}

// A look writes slot presence into the session's supplies. Levels stored under a different serial
// are dropped first, so the capacity of 440 must be gone after one tick.
TEST_F(InkProcedureTest, EachLookTellsTheStatusColumnWhichSlotsHoldACartridge) {
    using Presence = CartridgeSupply::Presence;
    session.supplies().serial = "another printer";
    session.supplies().cartridges[1].capacityCc = 440;
    Open(0);
    Slots({1, 0, 1, 1, 0});
    Tick();
    // A reference, not a copy: the check after the second tick reads the supplies as that tick
    // left them.
    const SupplyLevels& levels = session.supplies();
    EXPECT_EQ(levels.serial, session.Serial());
    EXPECT_EQ(levels.cartridges[1].capacityCc, 0) << "another printer's levels are dropped";
    const std::array<Presence, 5> seen{Presence::Inserted, Presence::Missing, Presence::Inserted,
                                       Presence::Inserted, Presence::Missing};
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(levels.cartridges[i].presence, seen[i]) << i;

    Slots({1, 1, 1, 1, 1});
    Tick();
    EXPECT_EQ(levels.cartridges[4].presence, Presence::Inserted) << "the next look replaces it";
}

// --- Ink fill -------------------------------------------------------------------------------

TEST_F(InkProcedureTest, InkFillWaitsForAllCartridgesAndTheDrainCartridge) {
    // Step 1 checks the five slots first and asks for the drain cartridge only when all of them
    // match. The row names count slots from 1, the calls from 0.
    Open(0);
    const QString opening = procedure->Message();
    struct Row {
        const char* name;
        std::array<int, 5> slots;
        bool drain;
        QStringList calls;
    };
    const std::vector<Row> rows = {
        {"slot 1 empty", {0, 1, 1, 1, 1}, true, Match(1)},
        {"slot 4 empty", {1, 1, 1, 0, 1}, true, Match(4)},
        {"no drain cartridge",
         {1, 1, 1, 1, 1},
         false,
         Match(5) + QStringList({"GetSensorState(8)"})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Slots(row.slots);
        world.drain = row.drain;
        // The closing look asks all five slots again, wherever the step's own match stopped. With
        // slot 4 empty that is one buzzer call, eight calls of the match and seven of the look,
        // sixteen in all.
        EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)"}) + row.calls + kLook);
        EXPECT_EQ(procedure->Step(), 1);
        EXPECT_EQ(procedure->Message(), opening);
    }
}

TEST_F(InkProcedureTest, InkFillStartsTheFillAndEndsWhenItIsDone) {
    Open(0);
    // One tick both finds the cartridges in place and starts the fill; there is no separate tick
    // between the check and the start.
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)"}) + Match(5) +
                          QStringList({"GetSensorState(8)", "StartInkFill()"}) + kLook);
    EXPECT_EQ(procedure->Step(), 2);
    EXPECT_EQ(procedure->Message(), "Filling ink..\r\nWait for 2-3 minutes.");
    EXPECT_EQ(procedure->StepText(), "Step 2/2");
    EXPECT_TRUE(procedure->PrinterAtWork());

    world.fill = 1;  // filling
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Tick(),
                  QStringList({"StopBuzzer(0)", "GetCartridgeStatus()", "GetFillState()"}) + kLook);
    EXPECT_EQ(procedure->Step(), 2);
    EXPECT_FALSE(procedure->OkEnabled());

    world.fill = 3;
    // The ink status is written only once the fill state reads 3, and in the same tick that stops
    // the timer.
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)", "GetCartridgeStatus()", "GetFillState()",
                                   "SetInkStatus(3)"}) +
                          kLook);
    EXPECT_EQ(procedure->Message(), kFinished);
    EXPECT_TRUE(procedure->OkEnabled());
    EXPECT_FALSE(procedure->TimerRunning());
    // The step counter moves past the last step to mark the end, while the step text stays at the
    // total: step 3 still reads "Step 2/2".
    EXPECT_EQ(procedure->Step(), 3);
    EXPECT_EQ(procedure->StepText(), "Step 2/2");
    EXPECT_FALSE(procedure->PrinterAtWork());
    EXPECT_EQ(procedure->Ended(), InkProcedure::End::None) << "the dialog stays open for OK";
}

// An accepted start is what moves the step on. After a refusal the procedure stays at step 1, and
// the next tick repeats the whole check before it tries again.
TEST_F(InkProcedureTest, InkFillRefusedStartRepeatsAtTheNextTick) {
    fake.On("StartInkFill").Sequence({0, 0, 1});
    Open(0);
    for (int refused = 0; refused < 2; ++refused) {
        EXPECT_TRUE(Tick().contains("StartInkFill()"));
        EXPECT_EQ(procedure->Step(), 1);
        EXPECT_EQ(procedure->Message(), "Filling ink..\r\nWait for 2-3 minutes.")
            << "set before the start";
    }
    EXPECT_TRUE(Tick().contains("StartInkFill()"));
    EXPECT_EQ(procedure->Step(), 2);
}

// world.fill is still 3, which would end the fill if it could be read; only the missing cartridge
// object holds the step. One GetCartridgeStatus comes from the step, the other from the look. The
// look gives up before the sensor call, so the drain cartridge turns Unknown as well.
TEST_F(InkProcedureTest, InkFillUnreadableFillStateIsNoEnd) {
    Open(0);
    Tick();
    ASSERT_EQ(procedure->Step(), 2);
    fake.On("GetCartridgeStatus").Return(0);
    EXPECT_EQ(Tick(),
              QStringList({"StopBuzzer(0)", "GetCartridgeStatus()", "GetCartridgeStatus()"}))
        << "without a cartridge state the look asks nothing more";
    EXPECT_EQ(procedure->Step(), 2);
    EXPECT_FALSE(procedure->OkEnabled());
    EXPECT_EQ(procedure->Slots()[0], SlotState::Unknown);
    EXPECT_EQ(procedure->Drain(), SlotState::Unknown);
}

// --- Pump-up --------------------------------------------------------------------------------

TEST_F(InkProcedureTest, PumpUpWithoutDrainSpaceShowsOneBoxAndCancels) {
    // The drain space is asked only after the slots and the drain cartridge have passed, and
    // before the pump is started. A refusal ends the procedure within that tick, so the closing
    // look is missing from the trace and the pause that goes with the first start does not happen.
    fake.On("CheckDrainSpace").Return(0);
    Open(1);
    Slots({0, 0, 0, 0, 0});
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)"}) + Match(5) +
                          QStringList({"GetSensorState(8)", "CheckDrainSpace()"}));
    EXPECT_EQ(dialogs.Messages(),
              QStringList({"Replace the drain cartridge with new one and start it again."}));
    EXPECT_EQ(procedure->Ended(), InkProcedure::End::Cancel);
    EXPECT_FALSE(procedure->TimerRunning());
    EXPECT_TRUE(clock.sleeps.empty());
}

// The printer is given phases 1, 2, 2 and 3 on leaving steps 1 to 4. Leaving step 2 needs the
// dummies in slots 2 to 5 and leaving step 4 needs all slots empty; step 3 waits for the pump
// alone.
TEST_F(InkProcedureTest, PumpUpWalksItsFiveSteps) {
    Open(1);
    Slots({0, 0, 0, 0, 0});
    EXPECT_EQ(Tick(),
              QStringList({"StopBuzzer(0)"}) + Match(5) +
                  QStringList({"GetSensorState(8)", "CheckDrainSpace()", "StartPumpUp(1)"}) +
                  kLook);
    EXPECT_EQ(clock.sleeps, std::vector<int>({2000}));
    EXPECT_EQ(procedure->Step(), 2);
    EXPECT_EQ(procedure->Message(), "Pumping up ink..\r\nWait for about 2 minutes.");

    world.pumpingUp = true;
    // While the pump runs the step does not compare the slots at all; the slot calls seen here
    // belong to the closing look.
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)", "IsPumpUpRunning()"}) + kLook);
    EXPECT_EQ(procedure->Message(), "Pumping up ink..\r\nWait for about 2 minutes.");

    // Idle: the message asks for the dummies at once, though the slots do not match yet.
    world.pumpingUp = false;
    // The wanted pattern is {0, 1, 1, 1, 1} and all slots are empty: index 0 agrees and index 1
    // differs, hence Match(2).
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)", "IsPumpUpRunning()"}) + Match(2) + kLook);
    EXPECT_EQ(procedure->Message(), "Insert dammy cartridges into from 2nd to 5th slots.");
    EXPECT_EQ(procedure->Step(), 2);

    Slots({0, 1, 1, 1, 1});
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)", "IsPumpUpRunning()"}) + Match(5) +
                          QStringList({"StartPumpUp(2)"}) + kLook);
    EXPECT_EQ(procedure->Step(), 3);
    EXPECT_EQ(procedure->Message(), "Pumping up ink..\r\nWait for about 10 minutes.");

    world.pumpingUp = true;
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)", "IsPumpUpRunning()"}) + kLook);
    // Phase 2 is started a second time as soon as the pump is idle, with no cartridge change in
    // between, so no match appears in the trace.
    world.pumpingUp = false;
    EXPECT_EQ(Tick(),
              QStringList({"StopBuzzer(0)", "IsPumpUpRunning()", "StartPumpUp(2)"}) + kLook);
    EXPECT_EQ(procedure->Step(), 4);
    EXPECT_EQ(procedure->Message(), "Pumping up ink..\r\nWait for about 10 minutes.")
        << "unchanged";

    // The pump already reads idle, so step 4 goes straight to asking for the cartridges. All slots
    // should now be empty; index 0 is, index 1 still holds a dummy, and the match stops there.
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)", "IsPumpUpRunning()"}) + Match(2) + kLook);
    EXPECT_EQ(procedure->Message(), "Pull Ink Cartridges out from 2nd to 5th slots.");
    Slots({0, 0, 0, 0, 0});
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)", "IsPumpUpRunning()"}) + Match(5) +
                          QStringList({"StartPumpUp(3)"}) + kLook);
    EXPECT_EQ(procedure->Step(), 5);
    EXPECT_EQ(procedure->Message(), "Pumping up ink..\r\nWait for about 1 minute.");
    EXPECT_TRUE(procedure->PrinterAtWork());

    // Pump-up closes with ink status 2, where the ink fill closes with 3.
    EXPECT_EQ(Tick(),
              QStringList({"StopBuzzer(0)", "IsPumpUpRunning()", "SetInkStatus(2)"}) + kLook);
    EXPECT_EQ(procedure->Message(), kFinished);
    EXPECT_TRUE(procedure->OkEnabled());
    EXPECT_FALSE(procedure->TimerRunning());
    EXPECT_EQ(procedure->StepText(), "Step 5/5");
    EXPECT_FALSE(procedure->PrinterAtWork());
}

// The answers are used up one per tick: phase 1 refused, then accepted, phase 2 refused, then
// accepted. Unlike the ink fill, which changes its message before the start, pump-up keeps the
// opening text until phase 1 is accepted.
TEST_F(InkProcedureTest, PumpUpRefusedStartsRepeat) {
    fake.On("StartPumpUp").Sequence({0, 1, 0, 1});
    Open(1);
    Slots({0, 0, 0, 0, 0});
    Tick();
    EXPECT_EQ(procedure->Step(), 1);
    EXPECT_EQ(procedure->Message().left(16), "It takes about 1")
        << "the message waits for the start";
    Tick();
    EXPECT_EQ(procedure->Step(), 2);
    // The pause of 2000 ms goes with each attempt at phase 1, refused or not, so two attempts
    // leave two sleeps.
    EXPECT_EQ(clock.sleeps, std::vector<int>({2000, 2000}));
    Slots({0, 1, 1, 1, 1});
    Tick();
    EXPECT_EQ(procedure->Step(), 2);
    Tick();
    EXPECT_EQ(procedure->Step(), 3);
}

// --- Head wash ------------------------------------------------------------------------------

TEST_F(InkProcedureTest, HeadWashWalksItsElevenSteps) {
    // Steps 1 and 2 wait for the engineer, 3 to 7 for a motion and then a cartridge change, 8 to
    // 10 for a number of ticks, and step 11 closes. The wash is started once, on leaving step 2;
    // later changes send no further start.
    Open(2);
    // Step 1: all out and the drain cartridge in.
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)"}) + Match(1) + kLook);
    EXPECT_EQ(procedure->Step(), 1);
    Slots({0, 0, 0, 0, 0});
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)"}) + Match(5) +
                          QStringList({"GetSensorState(8)"}) + kLook);
    EXPECT_EQ(procedure->Step(), 2);
    EXPECT_EQ(procedure->Message(), Msg(MsgId::HeadWashInsertCleaning));
    // Step 2: cleaning cartridges in all slots start the wash.
    Slots({1, 1, 1, 1, 1});
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)"}) + Match(5) +
                          QStringList({"StartHeadWash(31)", "SetInkStatus(3)"}) + kLook);
    EXPECT_EQ(procedure->Step(), 3);
    EXPECT_EQ(procedure->Message(), Msg(MsgId::HeadWashInsertCleaning))
        << "step 3 sets its message at its first tick";

    // Steps 3 to 7: the motion holds the step whatever the slots show; then the change.
    for (int step = 3; step <= 7; ++step) {
        SCOPED_TRACE(step);
        const bool pull = step % 2 == 1;
        world.head = 4;
        // The slots already show what the step waits for, so the head status alone can be what
        // holds it. Odd steps wait for empty slots, even ones for full slots.
        Slots(pull ? std::array<int, 5>{0, 0, 0, 0, 0} : std::array<int, 5>{1, 1, 1, 1, 1});
        EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)", "GetHeadStatus(0)"}) + kLook);
        EXPECT_EQ(procedure->Step(), step);
        EXPECT_EQ(procedure->Message(),
                  Msg(pull ? MsgId::HeadWashingPullOutAll : MsgId::HeadWashingInsertCleaning));
        EXPECT_TRUE(procedure->PrinterAtWork());
        world.head = 0;
        EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)", "GetHeadStatus(0)"}) + Match(5) + kLook);
        EXPECT_EQ(procedure->Step(), step + 1);
        EXPECT_EQ(procedure->StepText(), QStringLiteral("Step %1/11").arg(step + 1));
    }

    // Steps 8 to 10 count ticks: 120, 240 and 80; each tick only silences the buzzer.
    struct Timed {
        int step, ticks;
        MsgId message;
    };
    // A tick counts as 500 ms, so the steps last 60, 120 and 40 seconds. The slots stay empty from
    // step 7 on although the messages ask for dummies: these steps go by time and do not check the
    // slots.
    for (const Timed t : {Timed{8, 120, MsgId::HeadWashingPrepareDummies},
                          Timed{9, 240, MsgId::HeadWashingInsertDummies},
                          Timed{10, 80, MsgId::HeadWashingPullOutDummies}}) {
        SCOPED_TRACE(t.step);
        // Runs one tick short of the total, so the step must hold up to there; the single Tick()
        // after the loop is the one that moves on and sets the elapsed time back to 0.
        for (int i = 1; i < t.ticks; ++i) {
            ASSERT_EQ(Tick(), QStringList({"StopBuzzer(0)"}) + kLook) << "tick " << i;
            ASSERT_EQ(procedure->Step(), t.step) << "tick " << i;
            EXPECT_EQ(procedure->Elapsed(), i * 500);
        }
        EXPECT_EQ(procedure->Message(), Msg(t.message));
        Tick();
        EXPECT_EQ(procedure->Step(), t.step + 1);
        EXPECT_EQ(procedure->Elapsed(), 0);
    }
    EXPECT_TRUE(clock.sleeps.empty()) << "ticks are counted, no clock is read";

    // Step 11: the closing steps.
    ForgetLog();
    // The tick that ends the procedure makes no closing look, so the trace stops at the reset.
    EXPECT_EQ(Tick(),
              QStringList({"StopBuzzer(0)", "SetInkStatus(0)", "SetInkMode(0)", "ResetPrinter()"}));
    EXPECT_EQ(dialogs.Messages(), QStringList({Msg(MsgId::AdjustFlushingPositionNotice)}));
    EXPECT_EQ(clock.sleeps, std::vector<int>({1000, 1000}));
    EXPECT_EQ(Logged(), QStringList({"Fill Status -> no-filled", "Ink Mode -> unknown"}));
    EXPECT_EQ(procedure->Ended(), InkProcedure::End::Ok);
    EXPECT_FALSE(procedure->TimerRunning());
    EXPECT_EQ(procedure->StepText(), "Step 11/11");
}

class HeadWashFrom : public InkProcedureTest {
protected:
    /// Walks a head wash to `step` with the printer cooperating.
    void WalkTo(int step) {
        Open(2);
        // With the head status left at 0, steps 1 to 7 take one tick each and the timed steps 440,
        // so reaching step 11 takes 447 ticks. The loop ends only when the step is reached: set a
        // state that holds a step after the walk, not before it.
        while (procedure->Step() < step) {
            const int s = procedure->Step();
            Slots(s == 1 || s == 3 || s == 5 || s == 7 ? std::array<int, 5>{0, 0, 0, 0, 0}
                                                       : std::array<int, 5>{1, 1, 1, 1, 1});
            Tick();
        }
        // Log lines and sleeps of the walk are dropped, so a test sees only what happens from
        // `step` on.
        ForgetLog();
        clock.sleeps.clear();
    }
};

TEST_F(HeadWashFrom, ClosingLinesOnlyForAcceptedChanges) {
    // The printer refuses the closing SetInkStatus(0). Its log line is left out, but the remaining
    // closing steps still run and the procedure ends with Ok.
    fake.On("SetInkStatus").When(0, 0);
    WalkTo(11);
    Tick();
    EXPECT_EQ(Logged(), QStringList({"Ink Mode -> unknown"}));
    EXPECT_EQ(procedure->Ended(), InkProcedure::End::Ok);
}

TEST_F(HeadWashFrom, UnreadableHeadStatusHoldsTheStep) {
    WalkTo(3);
    // An unreadable status is treated like a motion, not like idle: the slots are already empty as
    // step 3 wants, yet no match is made.
    world.head = -1;
    Slots({0, 0, 0, 0, 0});
    EXPECT_EQ(Tick(), QStringList({"StopBuzzer(0)", "GetHeadStatus(0)"}) + kLook);
    EXPECT_EQ(procedure->Step(), 3);
}

TEST_F(HeadWashFrom, TimedStepsReportHowFarTheyAre) {
    WalkTo(8);
    std::vector<OperationProgress> seen;
    // The listener writes to a local vector, so it is removed before the ASSERT below, which can
    // leave the test early while the session lives on.
    const int key =
        session.AddProgressListener([&](const OperationProgress& p) { seen.push_back(p); });
    Tick();
    Tick();
    session.RemoveProgressListener(key);
    ASSERT_EQ(seen.size(), 2u);
    // Step 8 lasts 120 ticks of half a second. After one tick 59.5 s remain and are shown as 60;
    // after two, 59 s remain. Part seconds are rounded up.
    EXPECT_EQ(seen[0].step, "Step 8/11, 60 s left") << "half a second gone";
    EXPECT_EQ(seen[1].step, "Step 8/11, 59 s left") << "seconds left, not half-second ticks";
    EXPECT_EQ(seen[1].total, 0);
}

TEST_F(HeadWashFrom, AfterTheWashThePageRefusesANewProcedureUntilAnInkTypeIsSet) {
    WalkTo(11);
    Tick();
    // The closing steps set the ink mode to 0, and this is the state in which the page refuses to
    // start a procedure.
    ASSERT_EQ(world.inkMode, 0);
    InkSystemPage page(session);
    // The walk has already shown the flushing position notice; without clearing it the check below
    // would find two messages.
    dialogs.shown.clear();
    bool ran = false;
    page.StartProcedure(InkProcedureMode::HeadWash, [&](InkProcedureMode) { return ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(dialogs.Messages(), QStringList({"Set an Inkmode."}));

    dialogs.answers = {true};
    page.SetInkType(2);
    // Setting type 2 turns the mode from 0 into 0x206 through the scripted SetInkMode, so the same
    // request that was refused above now runs.
    EXPECT_EQ(world.inkMode, 0x206);
    page.StartProcedure(InkProcedureMode::HeadWash, [&](InkProcedureMode) { return ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(InkProcedureTest, PrinterAtWorkWhileAPhaseRuns) {
    struct Row {
        int mode, step;
        bool atWork;
    };
    // Walked with the printer cooperating; step 1 (and 2 of the head wash) wait for the
    // engineer only, the timed head wash steps still wash.
    for (const Row row : {Row{0, 1, false}, Row{0, 2, true}, Row{1, 1, false}, Row{1, 2, true},
                          Row{1, 5, true}, Row{2, 2, false}, Row{2, 3, true}, Row{2, 10, true}}) {
        SCOPED_TRACE(QStringLiteral("mode %1 step %2").arg(row.mode).arg(row.step).toStdString());
        Open(row.mode);
        world.fill = 1;
        // The longest walk, to step 10 of the head wash, takes 7 + 120 + 240 = 367 ticks. The
        // limit of 1000 turns a step that never moves on into a failed ASSERT instead of an
        // endless loop.
        for (int guard = 0; procedure->Step() < row.step && guard < 1000; ++guard) {
            const int s = procedure->Step();
            // For pump-up the dummies must be in at step 2 and out again at step 4; at step 3 the
            // slots do not matter. For the head wash the odd steps want empty slots and the even
            // ones full slots.
            if (row.mode == 1)
                Slots(s == 2 || s == 3 ? std::array<int, 5>{0, 1, 1, 1, 1}
                                       : std::array<int, 5>{0, 0, 0, 0, 0});
            else if (row.mode == 2)
                Slots(s % 2 == 1 ? std::array<int, 5>{0, 0, 0, 0, 0}
                                 : std::array<int, 5>{1, 1, 1, 1, 1});
            else
                Slots({1, 1, 1, 1, 1});
            Tick();
        }
        ASSERT_EQ(procedure->Step(), row.step);
        EXPECT_EQ(procedure->PrinterAtWork(), row.atWork);
    }
}

// Slots() and Drain() give what the last look found, Awaited() what the current step is waiting
// for. The occupied slots keep the wash at step 1, which wants all slots empty and the drain
// cartridge in.
TEST_F(InkProcedureTest, TheLookShowsWhatThePrinterReports) {
    Open(2);
    Slots({1, 0, 1, 0, 0});
    world.drain = false;
    Tick();
    EXPECT_EQ(procedure->Slots(),
              (std::array<SlotState, 5>{SlotState::Inserted, SlotState::Empty, SlotState::Inserted,
                                        SlotState::Empty, SlotState::Empty}));
    EXPECT_EQ(procedure->Drain(), SlotState::Empty);
    const AwaitedSlots awaited = procedure->Awaited();
    EXPECT_TRUE(awaited.any);
    EXPECT_EQ(awaited.slots, kAllEmpty);
    EXPECT_TRUE(awaited.drain);
}

TEST_F(InkProcedureTest, WithoutAPrinterATickSendsNothing) {
    Open(0);
    session.controller().Clear();
    fake.ClearCalls();
    // Called directly because the helper Tick() empties the fake's call list, and the check below
    // reads that list. Without a controller even the StopBuzzer that opens other ticks must be
    // absent.
    procedure->Tick();
    EXPECT_TRUE(fake.Calls().empty());
    EXPECT_EQ(procedure->Step(), 1);
}

}  // namespace
}  // namespace mendora
