// The simulated cutter: its model driven directly with a clock the test moves (tool up and
// down, moves refused while the tool is down, a step failed once, the state `ctl cutter`
// shows), and the cutting page end to end against a real vx41sim daemon.

#include "CuttingFixture.h"
#include "SimHarness.h"
#include "sim/controller/Transport.h"
#include "sim/model/PrinterModel.h"
#include "sim/wire/Ops.h"

namespace mendora {
namespace {

using vx41sim::Op;
using vx41sim::PrinterModel;
using vx41sim::PrinterState;

// --- the model ------------------------------------------------------------------------------

class CutterModel : public ::testing::Test {
protected:
    CutterModel() : model(Seed(), {[this] { return ms; }, [] { return qint64(1700000000); }}) {}
    static PrinterState Seed() {
        PrinterState s;
        s.media = false;  // power on without media, as the cutter's tests want
        s.toolLow = 60;
        s.toolHigh = 240;
        return s;
    }
    int Call(Op op, std::vector<int32_t> ints = {}) {
        return model.Call(vx41sim::wire::Request{uint16_t(op), std::move(ints), 0, {}}).result;
    }
    QMap<QString, QString> Cutter() {
        bool ok = false;
        QMap<QString, QString> out;
        for (const QString& line : model.Control({"cutter"}, &ok).split('\n', Qt::SkipEmptyParts))
            out[line.section('=', 0, 0)] = line.section('=', 1);
        EXPECT_TRUE(ok);
        return out;
    }
    QString Ctl(const QStringList& args, bool* ok) { return model.Control(args, ok); }

    qint64 ms = 0;
    PrinterModel model;
};

TEST_F(CutterModel, TheToolGoesDownWithItsPressureOnlyWhileNothingMoves) {
    EXPECT_EQ(Cutter()["tool"], "up");
    ASSERT_EQ(Call(Op::MoveCarriage, {0, 15000, 50}), 1);
    EXPECT_EQ(Call(Op::ToolDown, {300}), 0) << "the carriage still moves";
    EXPECT_EQ(Call(Op::StartToolPressureTestHigh), 0);
    ms += 5000;
    EXPECT_EQ(Cutter()["position"], "0,15000");

    const struct {
        Op op;
        std::vector<int32_t> args;
        const char* force;
    } downs[] = {{Op::StartToolPressureTestLow, {}, "60"},
                 {Op::StartToolPressureTestHigh, {}, "240"},
                 {Op::ToolDown, {300}, "300"}};
    for (const auto& d : downs) {
        SCOPED_TRACE(d.force);
        ASSERT_EQ(Call(d.op, d.args), 1);
        EXPECT_EQ(Call(Op::GetStatus) & VX41_STATUS_BUSY, VX41_STATUS_BUSY)
            << "the tool takes time";
        ms += 2000;
        EXPECT_EQ(Call(Op::GetStatus) & VX41_STATUS_BUSY, 0);
        const auto cutter = Cutter();
        EXPECT_EQ(cutter["tool"], "down");
        EXPECT_EQ(cutter["tool_force"], d.force);
        EXPECT_EQ(Call(Op::MoveCarriage, {0, 0, 50}), 0) << "no move with the tool down";
        ASSERT_EQ(Call(Op::ToolUp), 1);
        ms += 1000;
        EXPECT_EQ(Cutter()["tool"], "up");
    }
    EXPECT_EQ(Call(Op::ToolDown, {401}), 0);
    EXPECT_EQ(Call(Op::ToolDown, {0}), 0);
    EXPECT_EQ(Call(Op::MoveCarriage, {0, 0, 50}), 1);
}

TEST_F(CutterModel, AStepFailsOnceAfterTheCallsItLetsThrough) {
    bool ok = false;
    Ctl({"fail-once", "SetServoMode", "1"}, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Cutter()["failing_once"], "SetServoMode:1");
    EXPECT_EQ(Call(Op::SetServoMode, {2, 3}), 1);
    EXPECT_EQ(Call(Op::SetServoMode, {1, 3}), 0) << "the second call fails";
    EXPECT_EQ(Call(Op::SetServoMode, {1, 3}), 1) << "once only";
    EXPECT_EQ(Cutter()["failing_once"], "");

    Ctl({"fail-once", "GetStatus"}, &ok);
    EXPECT_EQ(Call(Op::GetStatus), VX41_STATUS_UNREACHABLE);
    EXPECT_NE(Call(Op::GetStatus), VX41_STATUS_UNREACHABLE);

    Ctl({"fail-once", "NoSuchOp"}, &ok);
    EXPECT_FALSE(ok);
    Ctl({"fail-once", "ToolUp", "x"}, &ok);
    EXPECT_FALSE(ok);
}

TEST_F(CutterModel, TheCutterShowsServosModesPressuresAndCorrections) {
    Call(Op::SetServoMode, {2, 3});
    Call(Op::SetMotionMode, {1});
    Call(Op::SetToolPressure, {70, 210});
    const int32_t crop[] = {250, -100};
    model.Call(vx41sim::wire::Request{uint16_t(Op::SetCropCutAdjust), {crop[0], crop[1]}, 0, {}});
    model.Call(vx41sim::wire::Request{uint16_t(Op::SetPrintCutAdjust), {-5, 7}, 0, {}});
    const auto cutter = Cutter();
    EXPECT_EQ(cutter["servo_feed"], "3");
    EXPECT_EQ(cutter["servo_scan"], "1");
    EXPECT_EQ(cutter["motion_mode"], "1");
    EXPECT_EQ(cutter["tool_pressure"], "70,210");
    EXPECT_EQ(cutter["crop_cut"], "250,-100");
    EXPECT_EQ(cutter["print_cut"], "-5,7");
    EXPECT_EQ(cutter["busy"], "no");
}

// --- the page against the daemon ------------------------------------------------------------

// Power on without media, procedures at their realistic times. The printer's time follows
// the test's fake clock: every sleep of the page moves it on by as much, so the waits see the
// motions end after as many polls as on a printer, and nothing sleeps for real.
const QByteArray kScenario = R"({
    "status": 1,
    "settings": {"tool_pressure": [60, 240], "crop_cut": [0, 0], "print_cut": [0, 0]}
})";

class CuttingAgainstSim : public test::CuttingFixture {
protected:
    CuttingAgainstSim() : control(sim.Socket().toStdString(), 2000) {
        clock.onSleep = [this](int ms) { Ctl({"advance", QString::number(ms)}); };
        session.controller().Set(sim.Connect());
        EXPECT_TRUE(session.controller().Get()->Open());
    }
    ~CuttingAgainstSim() override {
        if (Controller* c = session.controller().Get()) c->Release();  // while the daemon runs
        session.controller().Clear();
    }
    /// One `vx41sim ctl` command over the control socket.
    QString Ctl(const QStringList& args) {
        vx41sim::wire::Request r;
        r.op = uint16_t(vx41sim::Op::Control);
        r.outCapacity = vx41sim::wire::kMaxPayload;
        for (const QString& a : args) r.data += a.toStdString() + '\0';
        const auto reply = control.Call(r);
        EXPECT_TRUE(reply && reply->result == 0) << args.join(' ').toStdString();
        return reply ? QString::fromStdString(reply->data) : QString();
    }
    QMap<QString, QString> Cutter() {
        QMap<QString, QString> out;
        for (const QString& line : Ctl({"cutter"}).split('\n', Qt::SkipEmptyParts))
            out[line.section('=', 0, 0)] = line.section('=', 1);
        out.remove("busy");
        return out;
    }

    vx41sim::test::Simulator sim{kScenario};
    vx41sim::Connection control;
};

TEST_F(CuttingAgainstSim, APressureTestStartAndEndLeaveTheCutterAsItWas) {
    const auto before = Cutter();
    ASSERT_EQ(before["tool"], "up");
    for (const char* choice : {"Low", "High"}) {
        SCOPED_TRACE(choice);
        page.controls().choice = choice;
        Mark();
        ASSERT_TRUE(page.StartToolPressureTest());
        EXPECT_EQ(Logged(), QStringList({QString("Setting %1 tool pressure").arg(choice)}));
        auto during = Cutter();
        EXPECT_EQ(during["tool"], "down");
        EXPECT_EQ(during["tool_force"], QString(choice) == "Low" ? "60" : "240");
        EXPECT_EQ(during["servo_scan"], "3");
        EXPECT_EQ(during["servo_feed"], "3");
        EXPECT_EQ(during["motion_mode"], "1");
        EXPECT_EQ(during["position"], QString(choice) == "Low" ? "0,15000" : "0,120000");
        EXPECT_EQ(page.controls().currentPressure, QString(choice) == "Low" ? 60 : 240);

        Mark();
        ASSERT_TRUE(page.EndToolPressureTest());
        EXPECT_EQ(Logged(), QStringList({"Succeeded"}));
        EXPECT_EQ(Cutter(), before);
    }
}

TEST_F(CuttingAgainstSim, AStepFailedOnceStopsTheSequenceAndHandsThePrinterBack) {
    const auto before = Cutter();
    Ctl({"fail-once", "SetServoMode", "1"});
    page.controls().choice = "Low";
    EXPECT_FALSE(page.StartToolPressureTest());
    EXPECT_EQ(Logged(), QStringList({"Failed"}));
    EXPECT_EQ(Cutter(), before) << "the axis locked before the refusal is handed back";

    ASSERT_TRUE(page.EndToolPressureTest()) << session.log().DailyBuffer().right(600).toStdString();
    EXPECT_EQ(Cutter(), before);
}

// Every cutter sequence failed at each of its calls in turn (a refused call; for GetStatus a
// -1 that ends the wait it belongs to) leaves the printer handed back: tool up, carriage home,
// both servos in mode 1, motion mode off. Where the failing call is a hand-back step itself,
// only what that call governs may stay taken.
TEST_F(CuttingAgainstSim, EachSequenceFailedAtEachStepAndWaitEndsHandedBack) {
    using Handler = bool (CuttingPage::*)();
    struct Row {
        const char* name;
        const char* choice;
        Handler prepare;  // what takes the printer first (an end handler's start), or null
        Handler run;
        Handler handBack;  // ends what a run that succeeded left taken
    };
    const Row rows[] = {
        {"pressure test start, Low", "Low", nullptr, &CuttingPage::StartToolPressureTest,
         &CuttingPage::EndToolPressureTest},
        {"pressure test start, High", "High", nullptr, &CuttingPage::StartToolPressureTest,
         &CuttingPage::EndToolPressureTest},
        {"300gf test start", "", nullptr, &CuttingPage::StartToolDownTest,
         &CuttingPage::EndToolDownTest},
        {"pressure test end, Low", "Low", &CuttingPage::StartToolPressureTest,
         &CuttingPage::EndToolPressureTest, nullptr},
        {"pressure test end, High", "High", &CuttingPage::StartToolPressureTest,
         &CuttingPage::EndToolPressureTest, nullptr},
        {"300gf test end", "", &CuttingPage::StartToolDownTest, &CuttingPage::EndToolDownTest,
         nullptr},
    };
    // What a refused hand-back call may leave as it was.
    const QMap<QString, QStringList> governs = {
        {"SetServoMode", {"servo_scan", "servo_feed"}},
        {"SetMotionMode", {"motion_mode"}},
        {"MoveCarriage", {"position"}},
    };
    const auto rest = Cutter();
    ASSERT_EQ(rest["tool"], "up");
    ASSERT_EQ(rest["position"], "0,0");
    int failures = 0;
    for (const Row& r : rows) {
        for (const char* op :
             {"ToolUp", "ToolDown", "StartToolPressureTestLow", "StartToolPressureTestHigh",
              "SetServoMode", "SetMotionMode", "MoveCarriage", "GetStatus"}) {
            // The guard's two status looks come first; a refused guard does nothing at all.
            for (int skip = QString(op) == "GetStatus" ? 2 : 0; skip < 20; ++skip) {
                SCOPED_TRACE(QString("%1, %2 failing after %3 calls")
                                 .arg(r.name, op)
                                 .arg(skip)
                                 .toStdString());
                page.controls().choice = r.choice;
                if (r.prepare) {
                    ASSERT_TRUE((page.*r.prepare)());
                }
                Ctl({"fail-once", op, QString::number(skip)});
                const bool ok = (page.*r.run)();
                Ctl({"advance", "10000"});  // a move the printer took ends on its own
                const auto after = Cutter();
                if (!after["failing_once"].isEmpty()) {  // the sequence makes fewer such calls
                    Ctl({"unfail", op});
                    if (ok && r.handBack) {
                        ASSERT_TRUE((page.*r.handBack)());
                    }
                    break;
                }
                if (ok) {  // a call whose answer is not relied on
                    if (r.handBack) {
                        ASSERT_TRUE((page.*r.handBack)());
                    }
                    continue;
                }
                ++failures;
                for (auto it = rest.begin(); it != rest.end(); ++it) {
                    if (it.key() == "failing_once") continue;
                    const bool mayStay = !r.handBack && governs.value(op).contains(it.key());
                    if (!mayStay) {
                        EXPECT_EQ(after[it.key()], it.value()) << it.key().toStdString();
                    }
                }
                // Back to rest for the next row, by the engineer's own Back.
                if (Cutter() != rest && r.handBack == nullptr) {
                    ASSERT_TRUE((page.*r.run)())
                        << session.log().DailyBuffer().right(400).toStdString();
                }
                ASSERT_EQ(Cutter(), rest);
            }
        }
    }
    EXPECT_GT(failures, 40) << "every sequence was failed at many places";
}

TEST_F(CuttingAgainstSim, The300gfTestLowersRaisesAndReturns) {
    const auto before = Cutter();
    ASSERT_TRUE(page.StartToolDownTest());
    EXPECT_EQ(Cutter()["tool_force"], "300");
    ASSERT_TRUE(page.ToolUp());
    EXPECT_EQ(Cutter()["tool"], "up");
    Ctl({"advance", "1000"});  // the engineer's pause between the two buttons
    ASSERT_TRUE(page.ToolDown());
    EXPECT_EQ(Cutter()["tool"], "down");
    Mark();
    ASSERT_TRUE(page.EndToolDownTest()) << session.log().DailyBuffer().right(600).toStdString();
    EXPECT_EQ(Logged(), QStringList({"Starting Tool up", "Succeeded"}));
    EXPECT_EQ(Cutter(), before);
}

TEST_F(CuttingAgainstSim, PressuresAndCorrectionsAreStoredAndReadBack) {
    page.controls().choice = "High";
    page.controls().newPressure = "200";
    ASSERT_TRUE(page.SetToolPressure());
    EXPECT_EQ(Cutter()["tool_pressure"], "60,200");
    page.controls().currentPressure = 0;
    ASSERT_TRUE(page.GetToolPressure());
    EXPECT_EQ(page.controls().currentPressure, 200);

    page.controls().newCropFeed = "0.25";
    page.controls().newCropScan = "-0.1";
    ASSERT_TRUE(page.SetCropCut());
    EXPECT_EQ(Cutter()["crop_cut"], "250,-100");
    page.controls() = CuttingControls{};
    ASSERT_TRUE(page.GetCropCut());
    EXPECT_EQ(page.controls().cropFeed, "0.25");
    EXPECT_EQ(page.controls().cropScan, "-0.10");

    page.controls().newPrintFeed = "-1.5";
    page.controls().newPrintScan = "2";
    ASSERT_TRUE(page.SetPrintCut());
    ASSERT_TRUE(page.GetPrintCut());
    EXPECT_EQ(page.controls().printFeed, "-1.50");
    EXPECT_EQ(page.controls().printScan, "2.00");
    EXPECT_EQ(Cutter()["print_cut"], "-1500,2000");
}

}  // namespace
}  // namespace mendora
