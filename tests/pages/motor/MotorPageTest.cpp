// The motor page's handlers against the fake controller: call sequences with their
// arguments, log lines in order, the failing checks and calls, the waits, and the scan load
// current file (its bytes, its proposed name, where it lands).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "CallText.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/motor/MotorPage.h"
#include "session/Session.h"

namespace mendora {
namespace {

using test::CallTexts;
using test::Times;

// The two example records: (1, -200) and (2, 100).
const QByteArray kTwoRecords = QByteArray::fromHex("0001ff3800020064");

// Fixture for the tests that need a page with a connected controller. Members are built in
// declaration order, which matters here: session takes clock and dialogs, page takes session, and
// teardown runs in reverse, so the page goes first and the temporary home last.
class MotorPageTest : public ::testing::Test {
protected:
    // Runs after the members exist, so the page is already made when the session starts and the
    // controller is set. Log lines are compared as English text, hence the language is fixed
    // first. SetDefault(1) lets a call without its own script succeed, so a test scripts only what
    // should differ.
    MotorPageTest() {
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        fake.SetDefault(1);
        fake.On("GetStatus").Return(0x1);  // power on, no media, idle
        fake.On("GetSerialNumber").Bytes("ZS00123");
        session.controller().Set(fake.MakeController());
    }
    QStringList Logged() const { return test::LoggedTexts(session.log()); }
    // Opens without text translation, so the "\r\n" line ends reach the comparison unchanged. The
    // "<missing>" marker keeps a file that cannot be opened apart from an empty one.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    test::TempHome home;
    // File names carry this time to the minute, so 2013-04-03 09:05:00 becomes "20130403_0905" in
    // the expected names.
    test::FakeClock clock{QDateTime(QDate(2013, 4, 3), QTime(9, 5, 0))};
    test::ScriptedDialogs dialogs;
    test::FakeController fake;
    Session session{clock, dialogs};
    MotorPage page{session};
};

// One press of a handler and all it should leave behind. setUp scripts the fakes, press calls one
// page method, and the other fields are compared whole: an extra call, log line or wait fails the
// case just as a missing one does.
struct HandlerCase {
    const char* name;
    std::function<void(test::FakeController&, test::ScriptedDialogs&, Session&)> setUp;
    std::function<bool(MotorPage&)> press;
    bool result;
    QStringList calls;
    QStringList lines;
    // Waits in milliseconds, in order. An empty list means the handler must not wait at all.
    std::vector<int> sleeps;
};

// Runs on the fixture although each case builds its own objects: the fixture's constructor sets
// the language that the cases' log lines are read in.
TEST_F(MotorPageTest, HandlersCallAndLogInOrder) {
    auto none = [](test::FakeController&, test::ScriptedDialogs&, Session&) {};
    // Queues status words that are handed out one per GetStatus call before the standing 0x1
    // applies again. The first word therefore meets the guard at the start of a handler and the
    // later ones meet its polls.
    auto status = [](std::initializer_list<int> words) {
        // Kept as a vector: the list's own array ends with this call.
        return [s = std::vector<int>(words)](test::FakeController& f, test::ScriptedDialogs&,
                                             Session&) {
            for (int w : s) f.On("GetStatus").Sequence({w});
        };
    };
    // Makes a call answer 0, which the page takes as refused. With arg, only calls whose first
    // argument matches are refused: refuse("SetServoMode", 2) fails axis 2 while axis 1 still
    // answers 1.
    auto refuse = [](const char* op, std::optional<qint64> arg = std::nullopt) {
        return [op, arg](test::FakeController& f, test::ScriptedDialogs&, Session&) {
            if (arg)
                f.On(op).When(*arg, 0);
            else
                f.On(op).Return(0);
        };
    };
    // Scripts the reply to the one yes/no question a handler may ask. The loop later checks that
    // it was used up, so a handler that skips its question fails the case.
    auto answer = [](bool yes) {
        return
            [yes](test::FakeController&, test::ScriptedDialogs& d, Session&) { d.answers = {yes}; };
    };
    // Takes the controller away after the page was built, so the page has to look at the session
    // at press time and not rely on what it saw when constructed.
    auto disconnected = [](test::FakeController& f, test::ScriptedDialogs&, Session& s) {
        s.controller().Clear();
        f.ClearCalls();  // the controller's Release
    };
    // Despite its name, lockBoth is the axis 2 call alone; lockScan is the axis 1 call. Aging
    // expects the two in this order whichever axis was picked, so "Feed" also locks axis 1.
    const QString lockBoth = "SetServoMode(2,3)", lockScan = "SetServoMode(1,3)";

    // Aging sends the selected index plus one: 0, 1 and 2 become SetAging(1), (2) and (3), and -1
    // is turned down before any call. The guards differ by handler: aging accepts status 0x1 and
    // 0x2, while the servo lock turns 0x2 down. Setting or freeing the servos stops at the first
    // refusal, but the hand-back after aging makes both calls even when the first is refused.
    const HandlerCase cases[] = {
        {"aging start scan",
         none,
         [](MotorPage& p) { return p.StartAging(0, "Scan"); },
         true,
         {"GetStatus()", lockBoth, lockScan, "SetAging(1)"},
         {"Start Scan Aging"},
         {}},
        {"aging start both logs the field's text",
         none,
         [](MotorPage& p) { return p.StartAging(2, "Both axes"); },
         true,
         {"GetStatus()", lockBoth, lockScan, "SetAging(3)"},
         {"Start Both axes Aging"},
         {}},
        {"aging start feed with media set",
         status({0x2}),
         [](MotorPage& p) { return p.StartAging(1, "Feed"); },
         true,
         {"GetStatus()", lockBoth, lockScan, "SetAging(2)"},
         {"Start Feed Aging"},
         {}},
        {"aging start without a selection",
         none,
         [](MotorPage& p) { return p.StartAging(-1, "Scan"); },
         false,
         {},
         {"Required item is not selected"},
         {}},
        {"aging start in stand-by",
         status({0x0}),
         [](MotorPage& p) { return p.StartAging(0, "Scan"); },
         false,
         {"GetStatus()"},
         {"Turn the secondary power on. If it is on, restart it", "Failed"},
         {}},
        {"aging start not connected",
         disconnected,
         [](MotorPage& p) { return p.StartAging(0, "Scan"); },
         false,
         {},
         {"Printer Setting has not completed yet. Retry Printer Setting", "Failed"},
         {}},
        {"aging start axis 2 refused",
         refuse("SetServoMode", 2),
         [](MotorPage& p) { return p.StartAging(0, "Scan"); },
         false,
         {"GetStatus()", lockBoth},
         {"Failed"},
         {}},
        {"aging start axis 1 refused",
         refuse("SetServoMode", 1),
         [](MotorPage& p) { return p.StartAging(0, "Scan"); },
         false,
         {"GetStatus()", lockBoth, lockScan},
         {"Failed"},
         {}},
        {"aging start refused",
         refuse("SetAging"),
         [](MotorPage& p) { return p.StartAging(0, "Scan"); },
         false,
         {"GetStatus()", lockBoth, lockScan, "SetAging(1)"},
         {"Failed"},
         {}},

        {"aging stop waits and hands axis 2 back first",
         status({0x1, 0x801, 0x901, 0x1}),
         [](MotorPage& p) { return p.StopAging(); },
         true,
         QStringList{"GetStatus()", "SetAging(0)"} + Times(3, "GetStatus()") +
             QStringList{"SetServoMode(2,1)", "SetServoMode(1,1)"},
         {"Stopping Aging", "Succeeded"},
         {100, 100, 100}},
        {"aging stop off-line",
         status({-1}),
         [](MotorPage& p) { return p.StopAging(); },
         false,
         {"GetStatus()"},
         {"Stopping Aging", "Retry Printer Setting"},
         {}},
        {"aging stop not connected",
         disconnected,
         [](MotorPage& p) { return p.StopAging(); },
         false,
         {},
         {"Stopping Aging", "Printer Setting has not completed yet. Retry Printer Setting"},
         {}},
        {"aging stop refused",
         refuse("SetAging"),
         [](MotorPage& p) { return p.StopAging(); },
         false,
         {"GetStatus()", "SetAging(0)"},
         {"Stopping Aging", "Failed"},
         {}},
        {"aging stop: the printer gone while waiting still hands both axes back",
         status({0x1, 0x801, -1}),
         [](MotorPage& p) { return p.StopAging(); },
         false,
         QStringList{"GetStatus()", "SetAging(0)"} + Times(2, "GetStatus()") +
             QStringList{"SetServoMode(2,1)", "SetServoMode(1,1)"},
         {"Stopping Aging", "Failed"},
         {100, 100}},
        {"aging stop: a refused hand-back still makes both calls",
         refuse("SetServoMode", 2),
         [](MotorPage& p) { return p.StopAging(); },
         false,
         {"GetStatus()", "SetAging(0)", "GetStatus()", "SetServoMode(2,1)", "SetServoMode(1,1)"},
         {"Stopping Aging", "Failed"},
         {100}},

        {"set free, axis 1 first",
         none,
         [](MotorPage& p) { return p.SetServoFree(); },
         true,
         {"GetStatus()", "SetServoMode(1,0)", "SetServoMode(2,0)"},
         {"Checking Servo Lock", "Servo Lock FREE"},
         {}},
        {"set lock, axis 1 first",
         none,
         [](MotorPage& p) { return p.SetServoLock(); },
         true,
         {"GetStatus()", "SetServoMode(1,3)", "SetServoMode(2,3)"},
         {"Checking Servo Lock", "Servo Lock LOCKED"},
         {}},
        {"set lock with media set",
         status({0x2}),
         [](MotorPage& p) { return p.SetServoLock(); },
         false,
         {"GetStatus()"},
         {"Checking Servo Lock", "Turn on the secondary power without setting media", "Failed"},
         {}},
        {"set free not connected",
         disconnected,
         [](MotorPage& p) { return p.SetServoFree(); },
         false,
         {},
         {"Checking Servo Lock", "Printer Setting has not completed yet. Retry Printer Setting",
          "Failed"},
         {}},
        {"set free axis 1 refused",
         refuse("SetServoMode", 1),
         [](MotorPage& p) { return p.SetServoFree(); },
         false,
         {"GetStatus()", "SetServoMode(1,0)"},
         {"Checking Servo Lock", "Failed"},
         {}},
        {"set lock axis 2 refused",
         refuse("SetServoMode", 2),
         [](MotorPage& p) { return p.SetServoLock(); },
         false,
         {"GetStatus()", "SetServoMode(1,3)", "SetServoMode(2,3)"},
         {"Checking Servo Lock", "Failed"},
         {}},

        {"clear scan hours",
         answer(true),
         [](MotorPage& p) { return p.ClearMotorHours(0); },
         true,
         {"GetStatus()", "ClearScanMotorHours()"},
         {"Start to clear Scan motor hours", "Succeeded"},
         {}},
        {"clear feed hours",
         answer(true),
         [](MotorPage& p) { return p.ClearMotorHours(1); },
         true,
         {"GetStatus()", "ClearFeedMotorHours()"},
         {"Start to clear Feed motor hours", "Succeeded"},
         {}},
        {"clear hours answered No",
         answer(false),
         [](MotorPage& p) { return p.ClearMotorHours(0); },
         false,
         {"GetStatus()"},
         {"Start to clear Scan motor hours", "Failed"},
         {}},
        {"clear hours refused",
         [](test::FakeController& f, test::ScriptedDialogs& d, Session&) {
             // This case needs a Yes and a refusal together, which neither helper gives alone.
             // Without the Yes, the clear call would not be reached.
             d.answers = {true};
             f.On("ClearFeedMotorHours").Return(0);
         },
         [](MotorPage& p) { return p.ClearMotorHours(1); },
         false,
         {"GetStatus()", "ClearFeedMotorHours()"},
         {"Start to clear Feed motor hours", "Failed"},
         {}},
        {"clear hours without a selection",
         none,
         [](MotorPage& p) { return p.ClearMotorHours(-1); },
         false,
         {},
         {"Required item is not selected"},
         {}},
        {"clear hours off-line asks nothing",
         status({-1}),
         [](MotorPage& p) { return p.ClearMotorHours(0); },
         false,
         {"GetStatus()"},
         {"Start to clear Scan motor hours", "Retry Printer Setting"},
         {}},
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh objects for each case keep calls, log lines, waits and leftover answers from
        // leaking into the next one.
        test::TempHome caseHome;
        test::FakeClock caseClock;
        test::ScriptedDialogs caseDialogs;
        test::FakeController caseFake;
        Session s{caseClock, caseDialogs};
        s.Start("/opt/mendora/mendora");
        caseFake.SetDefault(1);
        caseFake.On("GetStatus").Return(0x1);
        s.controller().Set(caseFake.MakeController());
        MotorPage p{s};
        // Comes after the defaults and the controller are in place, so a case can override the
        // standing status or disconnect. Placed earlier, its scripts could be replaced by the
        // defaults and Clear() would have nothing to remove.
        c.setUp(caseFake, caseDialogs, s);
        EXPECT_EQ(c.press(p), c.result);
        EXPECT_EQ(CallTexts(caseFake), c.calls);
        EXPECT_EQ(test::LoggedTexts(s.log()), c.lines);
        // For the normal aging stop, the words 0x1, 0x801, 0x901, 0x1 give one guard read without
        // a wait, then three polls with 100 ms each; the last 0x1 ends the loop.
        EXPECT_EQ(caseClock.sleeps, c.sleeps);
        EXPECT_TRUE(caseDialogs.answers.empty()) << "every scripted answer was asked for";
    }
}

// Pins the kind and wording of the question, which the table above leaves unchecked. One entry in
// shown also means that a No is taken as final: nothing more is asked or reported in a dialog.
TEST_F(MotorPageTest, ClearHoursAsksItsQuestionAfterTheStartLine) {
    dialogs.answers = {false};
    EXPECT_FALSE(page.ClearMotorHours(0));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "yesno");
    EXPECT_EQ(dialogs.shown[0].text, "Do you want to clear the motor hours?");
}

// The wait for the axes to stop is bounded: a printer that stays busy does not hold the page
// forever, and running out of polls still counts as success, unlike a status of -1.
TEST_F(MotorPageTest, AgingStopGoesOnAfterTheHundredthPoll) {
    fake.On("GetStatus").Sequence({0x1}).Return(0x901);  // still busy at every poll
    EXPECT_TRUE(page.StopAging());
    // One guard read and 100 polls. At 100 ms each, the page gives up waiting after 10 seconds of
    // fake time.
    EXPECT_EQ(fake.CountOf("GetStatus"), 101);
    EXPECT_EQ(clock.sleeps, std::vector<int>(100, 100));
    // Skips the guard read, SetAging(0) and the 100 polls, which are entries 0 to 101. What
    // remains must be exactly the two hand-back calls, axis 2 first.
    EXPECT_EQ(CallTexts(fake).mid(102), QStringList({"SetServoMode(2,1)", "SetServoMode(1,1)"}));
}

// A record is four bytes: command, then current, each a signed 16-bit number with the high byte
// first. In the example, ff38 is 65336 unsigned and so -200, and 0064 is 100.
TEST(ScanCurrentRecords, DecodeAndCsv) {
    struct Row {
        const char* name;
        QByteArray bytes;
        std::vector<ScanCurrentSample> samples;
    };
    // The second row has 11 bytes: two whole records and three bytes that must be dropped, not
    // padded into a third. The last row puts both limits in both fields, which would show a lost
    // sign or swapped fields.
    const Row rows[] = {
        {"the two example records", kTwoRecords, {{1, -200}, {2, 100}}},
        {"a trailing incomplete record yields no line",
         kTwoRecords + QByteArray::fromHex("0003ff"),
         {{1, -200}, {2, 100}}},
        {"less than one record", QByteArray::fromHex("000100"), {}},
        {"extremes of both fields",
         QByteArray::fromHex("80007fff7fff8000"),
         {{-32768, 32767}, {32767, -32768}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(
            DecodeScanCurrent(std::span<const char>(r.bytes.constData(), size_t(r.bytes.size()))),
            r.samples);
    }
    // Each line ends in "\r\n", the last one included. With no samples the header is still
    // written, so the result is never an empty file.
    EXPECT_EQ(ScanCurrentCsv({{1, -200}, {2, 100}}),
              QByteArray("Command,ScanMotorCurrent\r\n1,-200\r\n2,100\r\n"));
    EXPECT_EQ(ScanCurrentCsv({}), QByteArray("Command,ScanMotorCurrent\r\n"));
}

// Samples of one command are gathered even when others lie between them: 2, 1, 2, 1, 3 gives the
// curves 2, 1, 3, with 10 and 30 both under command 2. The curves are not sorted by command.
TEST(ScanCurrentRecords, OneCurvePerCommandInOrderOfFirstAppearance) {
    const auto curves = CurrentCurves({{2, 10}, {1, 20}, {2, 30}, {1, 40}, {3, 50}});
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].command, 2);
    EXPECT_EQ(curves[0].currents, std::vector<int>({10, 30}));
    EXPECT_EQ(curves[1].currents, std::vector<int>({20, 40}));
    EXPECT_EQ(curves[2].currents, std::vector<int>({50}));
    EXPECT_TRUE(CurrentCurves({}).empty());

    std::vector<ScanCurrentSample> many;
    // The loop includes its upper bound, so it makes kMaxCurrentCurves + 1 distinct commands, the
    // smallest number over the limit. All samples must then survive, in order, in the single
    // merged curve.
    for (int i = 0; i <= int(kMaxCurrentCurves); ++i) many.push_back({i, i * 10});
    const auto merged = CurrentCurves(many);
    ASSERT_EQ(merged.size(), 1u) << "more command values than a plot can tell apart: one curve";
    EXPECT_EQ(merged[0].currents.size(), many.size());
    EXPECT_EQ(merged[0].currents.back(), int(kMaxCurrentCurves) * 10);
}

// The full successful run: guard, start, polls, fetch, serial for the proposed name, save dialog,
// file. The data is fetched before the dialog opens, so a failed measurement does not ask the user
// for a path.
TEST_F(MotorPageTest, CurrentCheckWaitsFetchesAndWritesTheCsv) {
    // The guard takes the first 0x2, which this check needs where 0x1 would be turned down. The
    // two 0x902 words keep the poll loop going and the final 0x2 ends it, which makes three polls.
    fake.On("GetStatus").Sequence({0x2, 0x902, 0x902, 0x2});
    fake.On("GetScanCurrentData").Bytes(kTwoRecords);
    const QString path = home.Path() + "/current.csv";
    dialogs.paths = {path};
    int changes = 0;
    page.SetChangedListener([&] { ++changes; });

    ASSERT_TRUE(page.CheckScanCurrent());
    EXPECT_EQ(CallTexts(fake),
              QStringList({"GetStatus()", "StartScanCurrentCheck()", "GetStatus()", "GetStatus()",
                           "GetStatus()", "GetScanCurrentData(100000)", "GetSerialNumber(8)"}));
    // Three polls of 100 ms, then one further second once the polling has ended.
    EXPECT_EQ(clock.sleeps, std::vector<int>({100, 100, 100, 1000}));
    EXPECT_EQ(Logged(), QStringList({"Start Scan Load Current Check", "Succeeded"}));
    EXPECT_EQ(Read(path), QByteArray("Command,ScanMotorCurrent\r\n1,-200\r\n2,100\r\n"));
    EXPECT_EQ(page.Samples(), std::vector<ScanCurrentSample>({{1, -200}, {2, 100}}));
    // One notification for the whole run, although two samples arrived. A listener that redraws
    // the plot is thus not called per sample.
    EXPECT_EQ(changes, 1);

    ASSERT_EQ(dialogs.fileChoices.size(), 1u);
    const FileChoice& choice = dialogs.fileChoices[0];
    // The name is "VX41_", the serial, then date and time without seconds. It carries no
    // extension; "csv" is handed over separately as the default suffix.
    EXPECT_EQ(choice.fileName, "VX41_ZS00123_20130403_0905");
    EXPECT_EQ(choice.filters, QStringList({"CSV file(*.csv)"}));
    EXPECT_EQ(choice.defaultSuffix, "csv");
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

// Each way the check can end without a file. In every case the handler returns false, shows no
// message box and leaves no CSV in the home folder; the log line alone tells the user.
TEST_F(MotorPageTest, CurrentCheckFailures) {
    struct Case {
        const char* name;
        std::function<void(test::FakeController&, test::ScriptedDialogs&)> setUp;
        QStringList lines;
        bool dialog;  // whether the save dialog opened
    };
    const Case cases[] = {
        {"no media set up",
         [](auto& f, auto&) { f.On("GetStatus").Return(0x1); },
         {"Start Scan Load Current Check", "Turn the secondary power on and set up media"},
         false},
        {"check refused",
         [](auto& f, auto&) { f.On("StartScanCurrentCheck").Return(0); },
         {"Start Scan Load Current Check", "Failed"},
         false},
        {"printer gone while measuring",
         [](auto& f, auto&) {
             // The guard gets 0x2, the first poll 0x902 and the second -1. A -1 has every bit set,
             // so it has to be recognised as a failure before it is tested for the busy bits.
             f.On("GetStatus").Sequence({0x2, 0x902, -1});
         },
         {"Start Scan Load Current Check", "Failed"},
         false},
        {"a data count of 0",
         [](auto& f, auto&) { f.On("GetScanCurrentData").Return(0); },
         {"Start Scan Load Current Check", "Failed"},
         false},
        {"a negative data count",
         [](auto& f, auto&) { f.On("GetScanCurrentData").Return(-1); },
         {"Start Scan Load Current Check", "Failed"},
         false},
        {"save cancelled",
         [](auto&, auto& d) { d.paths = {std::nullopt}; },
         {"Start Scan Load Current Check", "Failed"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome caseHome;
        test::FakeClock caseClock;
        test::ScriptedDialogs caseDialogs;
        test::FakeController caseFake;
        Session s{caseClock, caseDialogs};
        s.Start("/opt/mendora/mendora");
        caseFake.SetDefault(1);
        // A steady 0x2 passes the guard and ends the polling at the first look, so a case only has
        // to script the step that should fail.
        caseFake.On("GetStatus").Return(0x2);
        caseFake.On("GetScanCurrentData").Bytes(kTwoRecords);
        s.controller().Set(caseFake.MakeController());
        MotorPage p{s};
        c.setUp(caseFake, caseDialogs);
        EXPECT_FALSE(p.CheckScanCurrent());
        EXPECT_EQ(test::LoggedTexts(s.log()), c.lines);
        // Only the cancelled save gets as far as the dialog. A failed measurement must stop
        // earlier, before the user is asked to choose a file.
        EXPECT_EQ(caseDialogs.fileChoices.size(), c.dialog ? 1u : 0u);
        EXPECT_TRUE(caseDialogs.Messages().isEmpty());
        EXPECT_TRUE(QDir(caseHome.Path()).entryList({"*.csv"}).isEmpty());
    }
}

// Like the aging stop, the check does not wait without end: a printer that is busy at all 300
// polls still has its data fetched and saved.
TEST_F(MotorPageTest, CurrentCheckRunsOnAfterThreeHundredPolls) {
    fake.On("GetStatus").Sequence({0x2}).Return(0x902);
    fake.On("GetScanCurrentData").Bytes(kTwoRecords);
    dialogs.paths = {home.Path() + "/late.csv"};
    EXPECT_TRUE(page.CheckScanCurrent());
    EXPECT_EQ(fake.CountOf("GetStatus"), 301);
    // 300 polls of 100 ms and the closing second make 301 waits. The 301 status reads add up
    // differently: one guard read and 300 polls.
    EXPECT_EQ(clock.sleeps.size(), 301u);
    EXPECT_EQ(clock.sleeps.back(), 1000);
}

// The parent folder does not exist, so opening the file fails and the page must not create the
// folder. Unlike a cancelled save, this failure is shown in a message box, since the user chose a
// path and expects a file there.
TEST_F(MotorPageTest, UnwritableFileIsShownAndFails) {
    fake.On("GetStatus").Return(0x2);
    fake.On("GetScanCurrentData").Bytes(kTwoRecords);
    const QString path = home.Path() + "/no-such-folder/current.csv";
    dialogs.paths = {path};
    EXPECT_FALSE(page.CheckScanCurrent());
    EXPECT_EQ(Logged(), QStringList({"Start Scan Load Current Check", "Failed"}));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    // Only the end of the message is fixed, so text in front of the path may change without
    // breaking the test.
    EXPECT_TRUE(dialogs.Messages()[0].endsWith(path + " could not be written"))
        << dialogs.Messages()[0].toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

// The serial comes from the printer and ends up in a file name, so it must not be able to add a
// path step. The fixed prefix and the time stamp have to survive whatever is done to the serial.
TEST_F(MotorPageTest, PrinterSerialNeverChoosesTheFolder) {
    fake.On("GetStatus").Return(0x2);
    fake.On("GetScanCurrentData").Bytes(kTwoRecords);
    fake.On("GetSerialNumber").Bytes("../x/y\\z");
    // Cancelling is enough here: the proposed name is recorded when the dialog opens, so nothing
    // has to be written.
    dialogs.paths = {std::nullopt};
    page.CheckScanCurrent();
    ASSERT_EQ(dialogs.fileChoices.size(), 1u);
    const QString name = dialogs.fileChoices[0].fileName;
    EXPECT_FALSE(name.contains('/') || name.contains('\\') || name.contains(".."))
        << name.toStdString();
    EXPECT_TRUE(name.startsWith("VX41_")) << name.toStdString();
    EXPECT_TRUE(name.endsWith("_20130403_0905")) << name.toStdString();
    const QString folder = home.Path() + "/chosen";
    // Joins the name to a folder and checks that the parent is still that folder. This catches an
    // escape by its effect, whatever characters caused it.
    EXPECT_EQ(QFileInfo(folder + '/' + name).absolutePath(), QFileInfo(folder).absoluteFilePath());

    // A failed serial read gives an empty serial, not what the buffer was left holding.
    fake.On("GetSerialNumber").Bytes("ZS00123").Return(0);
    dialogs.paths = {std::nullopt};
    page.CheckScanCurrent();
    // The dialogs object keeps its records over both runs, so the second proposal is entry 1. Its
    // two adjacent underscores are the separators with the empty serial between them.
    ASSERT_EQ(dialogs.fileChoices.size(), 2u);
    EXPECT_EQ(dialogs.fileChoices[1].fileName, "VX41__20130403_0905");
}

}  // namespace
}  // namespace mendora
