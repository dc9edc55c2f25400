// The ink system against the simulated printer: first its model with a clock the test moves
// (pump and wiper busy bits, head wash motions, the ctl commands for cartridges and the drain
// cartridge), then whole procedures walked through the page against a running vx41sim, with
// the cartridges changed through `vx41sim ctl` as an engineer would change them.

#include <gtest/gtest.h>

#include <QThread>

#include "InkFixture.h"
#include "SimHarness.h"
#include "pages/ink/InkProcedure.h"
#include "pages/ink/InkSystemPage.h"
#include "sim/model/PrinterModel.h"
#include "sim/wire/Ops.h"

namespace mendora {
namespace {

using vx41sim::Op;

// --- The model ------------------------------------------------------------------------------

class InkModelTest : public ::testing::Test {
protected:
    vx41sim::wire::Reply Call(Op op, std::vector<int32_t> ints = {}) {
        return model.Call(vx41sim::wire::Request{uint16_t(op), std::move(ints), 8, {}});
    }
    int Result(Op op, std::vector<int32_t> ints = {}) { return Call(op, std::move(ints)).result; }
    QString Ctl(const QStringList& args, bool* ok = nullptr) {
        bool done = false;
        const QString out = model.Control(args, &done);
        if (ok) *ok = done;
        return out;
    }
    bool Inserted(int slot) {
        const auto reply = Call(Op::GetCartridgeStatus);
        return reply.data.at(size_t(slot) * 3) != 0;
    }

    qint64 ms = 0;
    vx41sim::PrinterModel model{vx41sim::PrinterState{},
                                {[this] { return ms; }, [] { return qint64(1700000000); }}};
};

TEST_F(InkModelTest, PumpDrivesRunAmountTimesSpeedOverFiveThousandWithTheMotorBit) {
    struct Row {
        int pump, amount, speed;
        qint64 runMs;
        bool cap, circulation;
    };
    for (const Row row :
         {Row{1, 1954, 5000, 1954, true, false}, Row{16, 2931, 20000, 11724, false, true},
          Row{17, 2768, 1000, 1500, true, true}}) {
        SCOPED_TRACE(row.pump);
        ASSERT_EQ(Result(Op::DrivePump, {row.pump, row.amount, row.speed, 0}), 1);
        EXPECT_EQ(Result(Op::IsCapPumpRunning), row.cap ? 1 : 0);
        EXPECT_EQ(Result(Op::IsCirculationPumpRunning), row.circulation ? 1 : 0);
        EXPECT_EQ(Result(Op::GetStatus) & 0x800, 0x800);
        EXPECT_EQ(Result(Op::MoveCarriage, {0, 5000, 50}), 0)
            << "no carriage move while a pump runs";
        ms += row.runMs - 1;
        EXPECT_EQ(Result(Op::IsCapPumpRunning) + Result(Op::IsCirculationPumpRunning),
                  row.cap + row.circulation);
        ms += 1;
        EXPECT_EQ(Result(Op::IsCapPumpRunning), 0);
        EXPECT_EQ(Result(Op::IsCirculationPumpRunning), 0);
        EXPECT_EQ(Result(Op::GetStatus) & 0x900, 0);
    }
    EXPECT_EQ(Result(Op::DrivePump, {2, 100, 100, 0}), 0) << "no pump 2";
    EXPECT_EQ(Result(Op::DrivePump, {1, 0, 100, 0}), 0);
}

TEST_F(InkModelTest, WiperMovesAndChecksAreBusy) {
    ASSERT_EQ(Result(Op::MoveWiper, {1}), 1);
    EXPECT_EQ(Result(Op::IsWiperBusy), 1);
    EXPECT_EQ(Result(Op::GetStatus) & 0x800, 0x800);
    ms += 2500;
    EXPECT_EQ(Result(Op::IsWiperBusy), 0);
    EXPECT_EQ(Result(Op::GetStatus) & 0x900, 0);
    ASSERT_EQ(Result(Op::StartWiperCheck), 1);
    EXPECT_EQ(Result(Op::GetWiperCheckResult), 0);
    ms += 6000;
    EXPECT_EQ(Result(Op::GetWiperCheckResult), 1);
    EXPECT_EQ(Result(Op::IsWiperBusy), 0);
}

TEST_F(InkModelTest, HeadWashMotionsFollowTheCartridgeChanges) {
    ASSERT_EQ(Result(Op::StartHeadWash, {31}), 1);
    EXPECT_EQ(Result(Op::GetHeadStatus, {0}), 4);
    EXPECT_EQ(Result(Op::GetStatus) & 0x900, 0x900);
    EXPECT_TRUE(Ctl({"status"}).contains("head_wash=motion 45 s"));
    ms += 45000;
    EXPECT_EQ(Result(Op::GetHeadStatus, {0}), 0);
    EXPECT_TRUE(
        Ctl({"status"}).contains("head_wash=waiting for a change of all cartridges (5 left)"));
    for (int change = 0; change < 5; ++change) {
        SCOPED_TRACE(change);
        bool ok = false;
        Ctl({"cartridges", change % 2 == 0 ? "00000" : "11111"}, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(Result(Op::GetHeadStatus, {0}), 4);
        ms += 30000;
        EXPECT_EQ(Result(Op::GetHeadStatus, {0}), 0);
    }
    EXPECT_TRUE(Ctl({"status"}).contains("head_wash=idle"));
}

TEST_F(InkModelTest, CtlSetsTheSlotsAndTheDrain) {
    bool ok = false;
    Ctl({"cartridges", "01101"}, &ok);
    ASSERT_TRUE(ok);
    const bool expected[] = {false, true, true, false, true};
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(Inserted(slot), expected[slot]) << slot;
    EXPECT_TRUE(Ctl({"status"}).contains("cartridges=-II-I"));
    for (const char* bad : {"0110", "011012", "0110x"}) {
        Ctl({"cartridges", bad}, &ok);
        EXPECT_FALSE(ok) << bad;
    }

    EXPECT_EQ(Result(Op::CheckDrainSpace), 1);
    Ctl({"drain", "level", "801"}, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Result(Op::CheckDrainSpace), 0) << "200 cc free are needed";
    Ctl({"drain", "level", "800"}, &ok);
    EXPECT_EQ(Result(Op::CheckDrainSpace), 1);
    Ctl({"drain", "level", "1001"}, &ok);
    EXPECT_FALSE(ok) << "beyond the capacity";
    Ctl({"drain", "pull"}, &ok);
    EXPECT_EQ(Result(Op::CheckDrainSpace), 0);
}

// --- Whole procedures against the daemon ----------------------------------------------------

// Power on without media, ink mode 0x202 filled, slot 3 pulled, an empty drain cartridge;
// procedures run 5000 times faster than on a printer.
const QByteArray kScenario = R"({
    "status": 1,
    "ink": {"mode": 514, "fill_status": 3,
            "cartridges": [{}, {}, {"inserted": false}, {}, {}],
            "drain": {"inserted": true, "capacity_cc": 1000, "level_cc": 0}},
    "speed": 5000
})";

class InkWalkTest : public test::InkFixture {
protected:
    InkWalkTest() {
        // The tool's sleeps cost nothing, but the printer works in real time at 5000 times a
        // printer's speed: each sleep lets that much of the printer's time pass.
        clock.onSleep = [](int ms) {
            QThread::usleep(static_cast<unsigned long>(ms) * 1000 / 5000);
        };
        session.controller().Set(sim.Connect());
        EXPECT_TRUE(session.controller().Get()->Open());
    }
    ~InkWalkTest() override {
        if (auto* c = session.controller().Get()) c->Release();
        session.controller().Clear();
    }

    /// The slots as an engineer leaves them; `vx41sim ctl` only when they change.
    void Cartridges(const char* pattern) {
        if (pattern == slots_) return;
        int code = -1;
        const QByteArray out = sim.Ctl({"cartridges", pattern}, &code);
        EXPECT_EQ(code, 0) << out.toStdString();
        slots_ = pattern;
    }
    QByteArray Status() { return sim.Ctl({"status"}); }

    /// Runs the procedure dialog's ticks until it ends or waits for OK, changing the
    /// cartridges as `engineer` says for each step; true for OK. The printer works in real
    /// time (sped up); the tool's own sleeps run on the fake clock.
    bool Walk(InkProcedureMode mode, const std::function<void(const InkProcedure&)>& engineer) {
        InkProcedure p(session, int(mode));
        p.Open();
        for (int tick = 0; tick < 20000 && p.TimerRunning() && p.Ended() == InkProcedure::End::None;
             ++tick) {
            const int before = p.Step();
            engineer(p);
            p.Tick();
            seen.push_back(p.Step());
            if (p.Step() == before && !(mode == InkProcedureMode::HeadWash && before >= 8))
                QThread::msleep(1);  // the printer is still at work
        }
        last = {p.Step(), p.StepText(), p.Message()};
        return p.Ended() == InkProcedure::End::Ok || p.OkEnabled();
    }

    vx41sim::test::Simulator sim{kScenario};
    QString slots_ = "11011";
    std::vector<int> seen;
    struct {
        int step;
        QString stepText, message;
    } last;
    InkSystemPage page{session};
};

TEST_F(InkWalkTest, HeadWashWithCartridgesChangedByHand) {
    page.StartProcedure(InkProcedureMode::HeadWash, [&](InkProcedureMode mode) {
        return Walk(mode, [&](const InkProcedure& p) {
            switch (p.Step()) {
                case 1:
                case 3:
                case 5:
                case 7:
                case 10:
                    Cartridges("00000");
                    break;
                case 2:
                case 4:
                case 6:
                    Cartridges("11111");
                    break;
                case 9:
                    Cartridges("01111");
                    break;
            }
        });
    });
    EXPECT_EQ(Logged(), QStringList({"Start Headwash", "Fill Status -> no-filled",
                                     "Ink Mode -> unknown", "Succeeded"}));
    EXPECT_EQ(dialogs.Messages(), QStringList({Msg(MsgId::AdjustFlushingPositionNotice)}));
    EXPECT_EQ(last.stepText, "Step 11/11");
    for (int step = 2; step <= 11; ++step)
        EXPECT_NE(std::find(seen.begin(), seen.end(), step), seen.end()) << step;
    const QByteArray status = Status();
    EXPECT_TRUE(status.contains("ink_mode=0x0\n")) << status.toStdString();
    EXPECT_TRUE(status.contains("ink_status=0\n")) << status.toStdString();

    // The page now refuses a new procedure until an ink type is set.
    page.StartProcedure(InkProcedureMode::InkFill, [](InkProcedureMode) { return true; });
    EXPECT_EQ(dialogs.Messages().last(), "Set an Inkmode.");
}

TEST_F(InkWalkTest, InkFillWaitsForTheThirdCartridgeThenFills) {
    dialogs.answers = {true};
    bool sawSlot3Empty = false;
    page.StartProcedure(InkProcedureMode::InkFill, [&](InkProcedureMode mode) {
        return Walk(mode, [&](const InkProcedure& p) {
            if (p.Step() != 1 || p.Slots()[0] != SlotState::Inserted) return;  // first a look
            sawSlot3Empty = sawSlot3Empty || p.Slots()[2] == SlotState::Empty;
            EXPECT_EQ(p.Drain(), SlotState::Inserted);
            Cartridges("11111");
        });
    });
    EXPECT_TRUE(sawSlot3Empty) << "the dialog showed the pulled slot";
    EXPECT_EQ(Logged(), QStringList({"Filling Ink", "Succeeded"}));
    EXPECT_EQ(last.stepText, "Step 2/2");
    EXPECT_EQ(last.message, "Check the drain cartridge, then Click \"Finished\" button.");
    EXPECT_TRUE(Status().contains("ink_status=3\n"));
    EXPECT_TRUE(Status().contains("ink_fill=idle"));
}

TEST_F(InkWalkTest, PumpUpWalksItsPhases) {
    dialogs.answers = {true};
    page.StartProcedure(InkProcedureMode::PumpUp, [&](InkProcedureMode mode) {
        return Walk(mode, [&](const InkProcedure& p) {
            if (p.Step() == 1 || (p.Step() == 4 && p.Message().startsWith("Pull")))
                Cartridges("00000");
            if (p.Step() == 2 && p.Message().startsWith("Insert")) Cartridges("01111");
        });
    });
    EXPECT_EQ(Logged(), QStringList({"Filling Ink", "Succeeded"}));
    EXPECT_EQ(last.stepText, "Step 5/5");
    EXPECT_EQ(clock.sleeps, std::vector<int>({2000}));
    EXPECT_TRUE(Status().contains("ink_status=2\n"));
}

TEST_F(InkWalkTest, PumpUpWithAFullDrainIsRefused) {
    int code = -1;
    sim.Ctl({"drain", "full"}, &code);
    ASSERT_EQ(code, 0);
    dialogs.answers = {true};
    page.StartProcedure(InkProcedureMode::PumpUp, [&](InkProcedureMode mode) {
        return Walk(mode, [&](const InkProcedure&) { Cartridges("00000"); });
    });
    EXPECT_EQ(dialogs.Messages(),
              QStringList({"Replace the drain cartridge with new one and start it again."}));
    EXPECT_EQ(Logged(), QStringList({"Filling Ink", "Failed"}));
    EXPECT_TRUE(Status().contains("pump_up=idle"));
}

TEST_F(InkWalkTest, MotionWaitEndsWhenThePrinterVanishes) {
    // The printer goes away while the carriage moves out to the cap: the wait sees -1 and
    // the handler fails instead of waiting for ever.
    int code = -1;
    sim.Ctl({"speed", "1"}, &code);  // the move lasts longer than the first look
    ASSERT_EQ(code, 0);
    bool killed = false;
    clock.onSleep = [&](int ms) {
        if (ms == 1000 && !killed) {
            sim.Kill();
            killed = true;
        }
    };
    page.PumpSuction(0);
    EXPECT_TRUE(killed) << "the carriage move was awaited";
    EXPECT_EQ(Logged(), QStringList({"Cap pump is moving by Suction", "Failed"}));
    EXPECT_TRUE(DailyText().contains("Carriage: printer unreachable")) << DailyText().toStdString();
    EXPECT_LT(clock.SteadyMs(), 5000) << "no ten-minute wait on a printer that is gone";
}

// The discharge and the cap pump check failed at each of their calls in turn (a refused
// call; for GetStatus a -1 that ends a motion wait) hand the carriage back: home, the scan
// axis in mode 1, the motion mode off. Only what a refused hand-back call governs may stay,
// and a refused drive of the cap pump check, after which no return move follows.
TEST_F(InkWalkTest, EachCarriageSequenceFailedAtEachStepEndsHandedBack) {
    struct Row {
        const char* name;
        std::function<void(InkSystemPage&)> run;
        bool pumpCheck;  // a refused move home is followed by neither mode call
    };
    const Row rows[] = {
        {"circulation with discharge", [](InkSystemPage& p) { p.Circulate(1); }, false},
        {"cap pump suction", [](InkSystemPage& p) { p.PumpSuction(0); }, true},
        {"cap pump release", [](InkSystemPage& p) { p.PumpRelease(0); }, true},
    };
    const auto cutter = [this] {
        QMap<QString, QString> out;
        for (const QByteArray& line : sim.Ctl({"cutter"}).split('\n'))
            if (const qsizetype eq = line.indexOf('='); eq > 0)
                out[QString::fromLatin1(line.left(eq))] = QString::fromLatin1(line.mid(eq + 1));
        return out;
    };
    const QMap<QString, QString> governs = {{"SetServoMode", "servo_scan"},
                                            {"SetMotionMode", "motion_mode"},
                                            {"MoveCarriage", "position"}};
    const auto rest = cutter();
    ASSERT_EQ(rest["position"], "0,0");
    int failures = 0;
    for (const Row& r : rows) {
        for (const char* op : {"SetServoMode", "SetMotionMode", "MoveCarriage", "GetStatus"}) {
            for (int skip = 0; skip < 12; ++skip) {
                SCOPED_TRACE(QString("%1, %2 failing after %3 calls")
                                 .arg(r.name, op)
                                 .arg(skip)
                                 .toStdString());
                sim.Ctl({"fail-once", op, QString::number(skip)});
                r.run(page);
                sim.Ctl({"advance", "60000"});  // a move the printer took ends on its own
                const auto after = cutter();
                if (!after["failing_once"].isEmpty()) {
                    sim.Ctl({"unfail", op});
                    break;
                }
                ++failures;
                // A refused call after the first of its kind may be the hand-back's own: what
                // it governs may stay.
                QStringList mayStay;
                if (skip > 0 && governs.contains(op)) mayStay << governs[op];
                if (r.pumpCheck && QString(op) == "MoveCarriage" && skip > 0)
                    mayStay << "motion_mode";
                for (const char* key : {"servo_scan", "motion_mode", "position"}) {
                    if (!mayStay.contains(key)) {
                        EXPECT_EQ(after[key], rest[key]) << key;
                    }
                }
                // Back to rest for the next case.
                if (auto* c = session.controller().Get()) {
                    c->MoveCarriage({0, 0}, 50);
                    sim.Ctl({"advance", "60000"});
                    c->SetServoMode(2, 1);
                    c->SetMotionMode(0);
                }
                ASSERT_EQ(cutter()["position"], "0,0");
            }
        }
    }
    EXPECT_GT(failures, 10);
}

TEST_F(InkWalkTest, HandlersDriveTheSimulatedPumpsAndWiper) {
    page.PumpSuction(0);
    page.Circulate(1);
    page.CheckWiper();
    EXPECT_EQ(Logged(), QStringList({"Cap pump is moving by Suction", "Succeeded",
                                     "Circluating Ink by Circulation+Discharge", "Succeeded",
                                     "Checking Wiper Unit motion", "Succeeded"}));
    EXPECT_TRUE(Status().contains("position=0,0\n")) << "the carriage came back";
}

}  // namespace
}  // namespace mendora
