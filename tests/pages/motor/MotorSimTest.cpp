// The simulated printer's motors, sub-units and sensors: the model driven directly with a
// clock the test moves, then the motor page end to end against a real daemon (aging starts
// and stops; the current check's CSV rows are the simulator's own samples).
#include <gtest/gtest.h>

#include <QFile>

#include "FakeClock.h"
#include "LoggedTexts.h"
#include "ScriptedDialogs.h"
#include "SimHarness.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/motor/MotorPage.h"
#include "session/Session.h"
#include "sim/model/Motors.h"
#include "sim/model/PrinterModel.h"
#include "sim/wire/Ops.h"

namespace vx41sim {
namespace {

// Drives the model in-process, without a daemon or a real wait. Its first clock reads ms, so
// motion advances only when a test adds to ms; the second clock stands still. ms is declared
// before model, so it is set by the time the model can read it.
struct MotorModel : ::testing::Test {
    qint64 ms = 0;
    PrinterModel model{PrinterState{}, {[this] { return ms; }, [] { return qint64(1700000000); }}};
    // Sends one request the way the wire would carry it. cap is the size in bytes of the caller's
    // reply buffer, so calls that return data need it set; the default of 0 suits calls that
    // return only a result or ints.
    wire::Reply Call(Op op, std::vector<int32_t> ints = {}, uint32_t cap = 0) {
        return model.Call(wire::Request{uint16_t(op), std::move(ints), cap, {}});
    }
    // Runs a control command and checks its outcome at once. Pass expectOk as false for a command
    // that must be refused.
    QString Ctl(const QStringList& args, bool expectOk = true) {
        bool ok = false;
        const QString out = model.Control(args, &ok);
        EXPECT_EQ(ok, expectOk) << args.join(' ').toStdString() << ": " << out.toStdString();
        return out;
    }
    // Reads high byte first: ff 38 becomes 65336 and, as int16_t, -200. The uint8_t casts stop a
    // negative char from spreading its sign into the other byte. Testing i + 4 against the size
    // avoids a subtraction that would wrap on short input and also drops an incomplete tail.
    static std::vector<CurrentSample> Decode(const std::string& d) {
        std::vector<CurrentSample> out;
        for (size_t i = 0; i + 4 <= d.size(); i += 4)
            out.push_back({int16_t(uint8_t(d[i]) << 8 | uint8_t(d[i + 1])),
                           int16_t(uint8_t(d[i + 2]) << 8 | uint8_t(d[i + 3]))});
        return out;
    }
};

TEST_F(MotorModel, AgingMovesTheAxesUntilStoppedAndCountsHours) {
    EXPECT_EQ(Call(Op::SetServoMode, {1, 0}).result, 1);
    EXPECT_EQ(Call(Op::SetAging, {1}).result, 0) << "a free servo cannot drive its axis";
    ASSERT_EQ(Call(Op::SetServoMode, {1, 3}).result, 1);
    ASSERT_EQ(Call(Op::SetServoMode, {2, 3}).result, 1);
    ASSERT_EQ(Call(Op::SetAging, {3}).result, 1);
    // Requires all bits of kBusy while aging runs; the check after the stop requires none of them.
    EXPECT_EQ(model.StatusWord() & kBusy, kBusy);

    std::set<int> scans, feeds;
    // Thirty looks 130 ms apart cover 3.9 seconds. Sets keep distinct positions, so an axis that
    // stands still would leave a single entry. The reply lists feed first, then scan.
    for (int i = 0; i < 30; ++i) {
        ms += 130;
        const auto p = Call(Op::GetPosition).ints;
        feeds.insert(p[0]);
        scans.insert(p[1]);
        EXPECT_GE(p[1], 0);
        EXPECT_LE(p[1], kAgingScanTravel);
    }
    EXPECT_GT(scans.size(), 10u) << "the carriage shuttles";
    EXPECT_GT(feeds.size(), 10u) << "the media moves";
    // Looks at fixed intervals can miss the exact turning point, so coming within a tenth of the
    // full travel is enough. rbegin gives the largest position, as the set is sorted.
    EXPECT_TRUE(scans.count(kAgingScanTravel) || *scans.rbegin() > kAgingScanTravel * 9 / 10);
    ms += 3600 * 1000;
    // The counters are read straight from State() below, so the model is first brought up to the
    // new time.
    model.Advance();
    EXPECT_GE(model.State().counters.value("MotorScan_hour"), 1080) << "an hour of aging";
    EXPECT_GE(model.State().counters.value("MotorFeed_hour"), 1080);

    ASSERT_EQ(Call(Op::SetAging, {0}).result, 1);
    // Stopping takes time: right after SetAging(0) the motor bit is still set, and 1.5 seconds
    // later the busy bits are gone. This is the phase the page's polling has to sit out.
    EXPECT_EQ(model.StatusWord() & kMotor, kMotor) << "slowing down";
    ms += 1500;
    EXPECT_EQ(model.StatusWord() & kBusy, 0u);
    const auto stopped = Call(Op::GetPosition).ints;
    ms += 1000;
    EXPECT_EQ(Call(Op::GetPosition).ints, stopped) << "the axes stand after a stop";
    EXPECT_EQ(Call(Op::ClearScanMotorHours).result, 1);
    EXPECT_EQ(model.State().counters.value("MotorScan_hour"), 0);
    EXPECT_GE(model.State().counters.value("MotorFeed_hour"), 1080);
    // The line breaks around each pattern make it match a whole line. The servos still read 3,3,
    // because SetAging(0) does not unlock them; handing the axes back takes separate SetServoMode
    // calls.
    const QString status = Ctl({"status"});
    EXPECT_TRUE(status.contains("\naging=0\n")) << status.toStdString();
    EXPECT_TRUE(status.contains("\nservo=3,3\n")) << status.toStdString();
}

// Reading the data gives 0 both before a check was started and while one is running; the samples
// appear once its time has passed.
TEST_F(MotorModel, CurrentCheckGivesABelievableCurveAndTheLoadBump) {
    EXPECT_EQ(Call(Op::GetScanCurrentData, {}, 100000).result, 0) << "no check run yet";
    ASSERT_EQ(Call(Op::StartScanCurrentCheck).result, 1);
    EXPECT_EQ(Call(Op::GetScanCurrentData, {}, 100000).result, 0) << "still measuring";
    ms += 6000;
    const auto plain = Call(Op::GetScanCurrentData, {}, 100000);
    ASSERT_EQ(plain.result, kCurrentCommands * kCurrentSamplesPerPass * 4);
    const auto samples = Decode(plain.data);
    ASSERT_EQ(samples.size(), size_t(kCurrentCommands * kCurrentSamplesPerPass));
    for (int pass = 0; pass < kCurrentCommands; ++pass) {
        SCOPED_TRACE(pass);
        // The samples lie pass after pass, so pass 1 starts at kCurrentSamplesPerPass and its
        // records carry command 2.
        const auto* s = &samples[size_t(pass * kCurrentSamplesPerPass)];
        int peak = s[0].current, low = s[0].current;
        for (int i = 0; i < kCurrentSamplesPerPass; ++i) {
            EXPECT_EQ(s[i].command, pass + 1);
            peak = std::max<int>(peak, s[i].current);
            low = std::min<int>(low, s[i].current);
        }
        // The middle of a pass serves as the steady-speed value. The peak must lie more than 40
        // above it and the low more than 40 below.
        const int cruise = s[kCurrentSamplesPerPass / 2].current;
        EXPECT_GT(peak, cruise + 40) << "speeding up draws more";
        EXPECT_LT(low, cruise - 40) << "braking draws less";
    }
    // These are positions in the whole list, so the passes they fall in depend on
    // kCurrentSamplesPerPass. Check both if that constant changes.
    EXPECT_LT(samples[250].current, samples[350].current) << "faster passes drag more";
    // The buffer keeps to whole records.
    EXPECT_EQ(Call(Op::GetScanCurrentData, {}, 10).result, 8);

    // Adds a load of 300 at 50 percent of the travel. The plain run above is the baseline: the
    // middle sample must rise by more than 200, while sample 5, near the start, stays within 20.
    Ctl({"scan-load", "50", "300"});
    ASSERT_EQ(Call(Op::StartScanCurrentCheck).result, 1);
    ms += 6000;
    const auto bumped = Decode(Call(Op::GetScanCurrentData, {}, 100000).data);
    const int middle = kCurrentSamplesPerPass / 2;
    EXPECT_GT(bumped[middle].current, samples[middle].current + 200) << "the bump lies mid-travel";
    EXPECT_LT(std::abs(bumped[5].current - samples[5].current), 20) << "and nowhere else";
    const QString listed = Ctl({"scan-samples"});
    EXPECT_TRUE(listed.startsWith(QString("1,%1\n").arg(bumped[0].current)))
        << listed.left(40).toStdString();
    EXPECT_EQ(listed.count('\n'), int(bumped.size()));
    // A position past 100 is refused, and "off" then puts both values back to 0.
    Ctl({"scan-load", "101", "5"}, false);
    Ctl({"scan-load", "off"});
    EXPECT_TRUE(Ctl({"status"}).contains("\nscan_load=0,0\n"));
}

TEST_F(MotorModel, EverySensorBitTheWindowShowsIsSettableByName) {
    // The order is the contract: a name's index is its bit number. "drain" is index 8, so
    // switching it on must give 1 << 8, or 256.
    const char* names[] = {"carriage-lock",       "paper-front", "paper-rear",
                           "pinch-position",      "pinch-down",  "front-cover-closed",
                           "mainte-cover-closed", "crop-mark",   "drain",
                           "wiper-origin"};
    // Starts from no bits set, so each comparison below sees exactly the one bit under test.
    Ctl({"sensors", "0"});
    for (int bit = 0; bit < 10; ++bit) {
        SCOPED_TRACE(names[bit]);
        Ctl({"sensor", names[bit], "on"});
        EXPECT_EQ(model.State().sensors, uint16_t(1u << bit));
        const std::string d = Call(Op::GetSensorState, {}, 8).data;
        // Low byte first, the reverse of the current records: 256 arrives as 00 01.
        EXPECT_EQ(uint8_t(d[0]) | uint8_t(d[1]) << 8, 1 << bit);
        Ctl({"sensor", names[bit], "off"});
        EXPECT_EQ(model.State().sensors, 0);
    }
    Ctl({"sensor", "lid", "on"}, false);
    // Cartridges are numbered from 1 in the command and from 0 in the state, so "3" is entry 2.
    Ctl({"cartridge", "3", "chip-off"});
    EXPECT_FALSE(model.State().cartridges[2].chip);
    EXPECT_EQ(Call(Op::SetVacuumFan, {40}).result, 1);
    EXPECT_EQ(Call(Op::StartBuzzer, {1, 1000}).result, 1);
    const QString status = Ctl({"status"});
    EXPECT_TRUE(status.contains("\nfan=40\n") && status.contains("\nbuzzer=on\n"))
        << status.toStdString();
}

// The motor page against the daemon: the fake clock makes the page's waits instant, and the
// simulator runs 100,000 times faster than a printer, so its motions are over by the first
// poll.
class MotorPageEndToEnd : public ::testing::Test {
protected:
    // Uses EXPECT_TRUE because the ASSERT macros return from the function and cannot be used in a
    // constructor. The test keeps the controller it gives the session, so it can make calls of its
    // own beside the page.
    MotorPageEndToEnd() {
        mendora::MessageTable::SetLanguage(mendora::Language::English);
        session.Start("/opt/mendora/mendora");
        controller = sim.Connect();
        EXPECT_TRUE(controller->Open());
        session.controller().Set(controller);
    }
    // Releases the controller while the simulator is still alive, since the members are destroyed
    // only after this body.
    ~MotorPageEndToEnd() override { controller->Release(); }
    // Asks the daemon itself, not the page. Matching the key together with '=' keeps a longer key
    // with the same beginning from being taken.
    QString State(const char* key) {
        for (const QByteArray& line : sim.Ctl({"status"}).split('\n'))
            if (line.startsWith(QByteArray(key) + '='))
                return QString::fromLatin1(line.mid(int(strlen(key)) + 1));
        return "<none>";
    }

    mendora::test::TempHome home;
    test::Simulator sim{R"({"identity": {"serial": "ZS00123"}, "speed": 100000})"};
    mendora::test::FakeClock clock{QDateTime(QDate(2013, 4, 3), QTime(9, 5))};
    mendora::test::ScriptedDialogs dialogs;
    mendora::Session session{clock, dialogs};
    std::shared_ptr<mendora::Controller> controller;
    mendora::MotorPage page{session};
};

TEST_F(MotorPageEndToEnd, AgingRunStartsAndStops) {
    ASSERT_TRUE(page.StartAging(2, "Both"));
    EXPECT_EQ(State("aging"), "3");
    EXPECT_EQ(State("servo"), "3,3");
    EXPECT_EQ(controller->GetStatus() & 0x900, 0x900);
    ASSERT_TRUE(page.StopAging());
    EXPECT_EQ(State("aging"), "0");
    EXPECT_EQ(State("servo"), "1,1");
    EXPECT_EQ(mendora::test::LoggedTexts(session.log()),
              QStringList({"Start Both Aging", "Stopping Aging", "Succeeded"}));
}

// The aging stop failed at each of its calls in turn (a refused call; for GetStatus a -1
// that ends the wait) leaves both axes handed back, but for the one whose own hand-back call
// was refused; a refused SetAging(0) leaves the axes locked, as the run may go on.
TEST_F(MotorPageEndToEnd, AgingStopFailedAtEachStepHandsBothAxesBack) {
    // skip is how many calls of op go through before the one that fails. For SetServoMode, 0 hits
    // axis 2 and 1 hits axis 1, since the stop hands axis 2 back first.
    struct Row {
        const char* name;
        const char* op;
        int skip;
        const char* servo;  // axis 1, axis 2 afterwards, as `ctl status` lists them
    };
    // The guard reads the status once; the wait's looks follow SetAging(0).
    const Row rows[] = {
        {"the printer gone at the wait's first look", "GetStatus", 1, "1,1"},
        {"axis 2 refused", "SetServoMode", 0, "1,3"},
        {"axis 1 refused", "SetServoMode", 1, "3,1"},
        {"the stop refused", "SetAging", 0, "3,3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(page.StartAging(2, "Both"));
        // Armed only after the aging start, whose own GetStatus, SetServoMode and SetAging calls
        // would otherwise use up the failure.
        sim.Ctl({"fail-once", r.op, QString::number(r.skip)});
        EXPECT_FALSE(page.StopAging());
        EXPECT_EQ(State("servo"), r.servo);
        // Back to rest for the next row.
        controller->SetAging(0);
        controller->SetServoMode(1, 1);
        controller->SetServoMode(2, 1);
    }
}

TEST_F(MotorPageEndToEnd, CurrentCheckWritesTheSimulatorsSamples) {
    sim.Ctl({"scan-load", "70", "250"});
    const QString path = home.Path() + "/current.csv";
    dialogs.paths = {path};
    ASSERT_TRUE(page.CheckScanCurrent());
    EXPECT_EQ(dialogs.fileChoices.at(0).fileName, "VX41_ZS00123_20130403_0905");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray csv = f.readAll();
    ASSERT_TRUE(csv.startsWith("Command,ScanMotorCurrent\r\n"));
    // The header has 24 characters and its line end 2, so the rows start at 26. With "\r\n" turned
    // into "\n", they must equal the simulator's own listing byte for byte.
    QByteArray rows = csv.mid(26);
    rows.replace("\r\n", "\n");
    const QByteArray samples = sim.Ctl({"scan-samples"});
    EXPECT_EQ(rows, samples);
    // Fixes the row count as well, as two empty texts would also be equal.
    EXPECT_EQ(rows.count('\n'), kCurrentCommands * kCurrentSamplesPerPass);
    EXPECT_EQ(page.Samples().size(), size_t(kCurrentCommands * kCurrentSamplesPerPass));
}

}  // namespace
}  // namespace vx41sim
