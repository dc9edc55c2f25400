// The print adjustment page's handlers against the fake controller: each handler's guard,
// main path (calls, arguments and log lines in order), failing calls and edge cases.
#include <gtest/gtest.h>

#include "PageFixture.h"
#include "pages/print/PrintPage.h"

namespace mendora {
namespace {

using test::Args;

// One job as the page hands it to its print function. The defaulted comparison lets whole lists of
// jobs be compared in one check.
struct PrintCall {
    QString document;
    int pattern;
    int parameter;
    bool operator==(const PrintCall&) const = default;
};

// Gives the page a print function that records the job and answers with a flag, so the tests see
// what would be printed without a spooler. The controller calls go to the fake inherited from the
// fixture.
class PrintPageTest : public test::PageFixture {
protected:
    std::vector<PrintCall> printed;
    // Read at the time of the print, so a test can change the answer after the page has been
    // built.
    bool printerTakes = true;
    // Declared after the two members its function uses, so they exist before the page and outlive
    // it.
    PrintPage page{session, [this](const QString& d, int p, int v) {
                       printed.push_back({d, p, v});
                       return printerTakes;
                   }};
};

// --- Guards -------------------------------------------------------------------------------

enum class Check { Reachable, MediaSetUp, PowerOn };

// One row of the guard test: how to run a handler, the first line it logs, and how much of the
// printer it needs before it goes on.
struct HandlerCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*run)(PrintPage&);
    const char* start;
    Check check;
};

// The start texts are compared whole with the page's log, so they must match it letter for letter.
// A new handler needs a row here to have its guard tested.
const HandlerCase kHandlers[] = {
    {"HeadRankGet", [](PrintPage& p) { p.GetHeadRank(); }, "Getting Head Rank", Check::Reachable},
    {"HeadRankSet", [](PrintPage& p) { p.SetHeadRank(); }, "Setting Head Rank", Check::Reachable},
    {"BiasPrint", [](PrintPage& p) { p.TestPrintBias(); }, "Printing Bias test pattern",
     Check::MediaSetUp},
    {"BiDirPrint", [](PrintPage& p) { p.TestPrintBiDir(); }, "Printing Bi-Dir test pattern",
     Check::MediaSetUp},
    {"BiDirGet", [](PrintPage& p) { p.GetBiDir(); }, "Getting Bi-Dir adjustment paramater",
     Check::Reachable},
    {"BiDirSet", [](PrintPage& p) { p.SetBiDir(); }, "Setting Bi-Dir adjustment paramater",
     Check::Reachable},
    {"Encoder", [](PrintPage& p) { p.SetUpLinearEncoder(); },
     "Setting Linear Encoder adjustment paramater", Check::MediaSetUp},
    {"CalibrationPrint", [](PrintPage& p) { p.TestPrintCalibration(); },
     "Printing Calibration test pattern", Check::MediaSetUp},
    {"FeedGet", [](PrintPage& p) { p.GetFeedCorrection(); },
     "Getting Feed calibration adjustment paramater", Check::Reachable},
    {"FeedSet", [](PrintPage& p) { p.SetFeedCorrection(); },
     "Setting Feed calibration adjustment paramater", Check::Reachable},
    {"FillPrint", [](PrintPage& p) { p.TestPrintFill(); }, "Printing Fill test pattern",
     Check::MediaSetUp},
    {"NozzlePrint", [](PrintPage& p) { p.TestPrintNozzle(); }, "Print Nozzle Check Test Pattern",
     Check::MediaSetUp},
    {"HeadHistoryClear", [](PrintPage& p) { p.ClearHeadHistory(); }, "Start to clear head logs",
     Check::Reachable},
    {"FlushingPosition", [](PrintPage& p) { p.AdjustFlushingPosition([] { return true; }); },
     "Start to adjust flushing position", Check::PowerOn},
};

class PrintGuards : public PrintPageTest, public ::testing::WithParamInterface<HandlerCase> {};

// Runs a handler three times under worsening and then milder conditions: without a controller,
// with an unreachable printer, and with a printer that lacks power or media. The start line comes
// first in all three, and no job may be printed.
TEST_P(PrintGuards, NoPrinterOffLineAndNotReadyStopBeforeAnyCall) {
    const HandlerCase& h = GetParam();
    // Valid input for the two handlers that check their own values. Otherwise they could fail
    // because of an empty length or rank, and the test would not show what the printer check does.
    page.values().measuredLength = "396";
    page.values().headRank = {"ABCDEFGH", "JKLMNPQR", "STUVWXYZ"};

    Disconnect();
    h.run(page);
    EXPECT_EQ(Logged(), QStringList({h.start, Msg(MsgId::PrinterSettingNotCompleted)}));
    // The missing controller also brings up a message box, while the log gets a different text.
    EXPECT_EQ(dialogs.Messages(), QStringList({Msg(MsgId::RetryPrinterSetting)}));

    // Off-line: every handler looks first (a status of -1 also has the power and media bits).
    session.controller().Set(fake.MakeController());
    fake.ClearCalls();
    Mark();
    fake.On("GetStatus").Return(test::kUnreachable);
    h.run(page);
    EXPECT_EQ(Logged(), QStringList({h.start, Msg(MsgId::RetryPrinterSetting)}));
    // The list is empty although the status was asked, so Calls() shows the commands without the
    // status looks.
    EXPECT_EQ(Calls(), QStringList());

    // Powered, without media: only the handlers that print or move need more.
    Mark();
    // Power without media is already enough for the flushing position, so that handler gets the
    // power-off status to make its check fail.
    fake.On("GetStatus").Return(h.check == Check::PowerOn ? test::kPowerOff : test::kPowerOnly);
    // Clearing the head history asks a question once its guard has passed; the No ends it there.
    dialogs.answers = {false};
    h.run(page);
    const QStringList logged = Logged();
    ASSERT_GE(logged.size(), 1);
    EXPECT_EQ(logged[0], h.start);
    switch (h.check) {
        // These handlers may go on and log an outcome of their own, so just the absence of the
        // media message is checked.
        case Check::Reachable:
            EXPECT_FALSE(logged.contains(Msg(MsgId::TurnSecondaryPowerOnAndSetMedia)))
                << logged.join('|').toStdString();
            break;
        case Check::MediaSetUp:
            EXPECT_EQ(logged, QStringList({h.start, Msg(MsgId::TurnSecondaryPowerOnAndSetMedia)}));
            EXPECT_EQ(Calls(), QStringList());
            break;
        case Check::PowerOn:
            EXPECT_EQ(logged, QStringList({h.start, Msg(MsgId::TurnSecondaryPowerOnOrRestart)}));
            break;
    }
    // Covers all three runs, since the list of jobs is not cleared between them.
    EXPECT_TRUE(printed.empty());
}

// The row's name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and wants names to be unique.
INSTANTIATE_TEST_SUITE_P(Handlers, PrintGuards, ::testing::ValuesIn(kHandlers),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Head rank ----------------------------------------------------------------------------

TEST_F(PrintPageTest, HeadRankGetSplitsTheTextIntoThreeParts) {
    // The answer has 27 characters. The first 24 fill the three parts of 8, and the trailing XYZ
    // must appear neither in the parts nor in the log.
    fake.On("GetHeadRank").Return(1).Bytes("A1B2C3D4E5F6G7H8J9K1L2M3XYZ");
    page.GetHeadRank();
    EXPECT_EQ(page.values().headRank, (std::array<QString, 3>{"A1B2C3D4", "E5F6G7H8", "J9K1L2M3"}));
    EXPECT_EQ(Logged(), QStringList({"Getting Head Rank", "Succeeded A1B2C3D4E5F6G7H8J9K1L2M3"}));
    EXPECT_EQ(fake.CallNames(), QStringList({"GetStatus", "GetHeadRank"}));
    // The size passed is 25, one more than the 24 characters of a rank.
    EXPECT_EQ(fake.CallsTo("GetHeadRank")[0].args, Args({25}));
}

// Both a refused call and an empty answer must leave the shown rank alone, but they differ in the
// log: the refusal writes "Failed", the empty answer writes nothing more.
TEST_F(PrintPageTest, HeadRankGetFailingOrEmptyChangesNothing) {
    page.values().headRank = {"KEEP0001", "KEEP0002", "KEEP0003"};
    const auto before = page.values().headRank;
    // A full rank comes along with the refusal, so the test fails if the page uses the bytes
    // without looking at the return value.
    fake.On("GetHeadRank").Return(0).Bytes("A1B2C3D4E5F6G7H8J9K1L2M3");
    page.GetHeadRank();
    EXPECT_EQ(Logged(), QStringList({"Getting Head Rank", "Failed"}));
    EXPECT_EQ(page.values().headRank, before);

    Mark();
    fake.On("GetHeadRank").Return(1).Bytes(QByteArray());
    page.GetHeadRank();
    EXPECT_EQ(Logged(), QStringList({"Getting Head Rank"})) << "an empty rank logs no outcome";
    EXPECT_EQ(page.values().headRank, before);
}

TEST_F(PrintPageTest, HeadRankSetSendsTheThreePartsAsOneText) {
    page.values().headRank = {"ABCDEFGH", "JKLMNPQR", "STUVWXYZ"};
    page.SetHeadRank();
    EXPECT_EQ(Logged(), QStringList({"Setting Head Rank", "Succeeded ABCDEFGHJKLMNPQRSTUVWXYZ"}));
    ASSERT_EQ(fake.CountOf("SetHeadRank"), 1);
    EXPECT_EQ(fake.CallsTo("SetHeadRank")[0].data, "ABCDEFGHJKLMNPQRSTUVWXYZ");

    fake.On("SetHeadRank").Return(0);
    Mark();
    page.SetHeadRank();
    // A refused store logs no rank text, unlike the success above.
    EXPECT_EQ(Logged(), QStringList({"Setting Head Rank", "Failed"}));
}

// The parts are checked before anything is sent. The first three cases have one part of 7, 9 or 0
// characters; the last has the right length but letters outside ASCII.
TEST_F(PrintPageTest, HeadRankOfWrongLengthsOrForeignLettersIsNotSent) {
    const struct {
        const char* why;
        std::array<QString, 3> parts;
    } cases[] = {
        {"seven", {"ABCDEFG", "JKLMNPQR", "STUVWXYZ"}},
        {"nine", {"ABCDEFGH", "JKLMNPQRS", "STUVWXYZ"}},
        {"empty", {"ABCDEFGH", "JKLMNPQR", ""}},
        {"full-width letters", {QString::fromUtf8("ＡＢＣＤＥＦＧＨ"), "JKLMNPQR", "STUVWXYZ"}},
    };
    for (const auto& c : cases) {
        Mark();
        page.values().headRank = c.parts;
        page.SetHeadRank();
        EXPECT_EQ(Logged(), QStringList({"Setting Head Rank", "Failed"})) << c.why;
    }
    // One count after the loop covers all the cases, since the calls are not cleared in between.
    EXPECT_EQ(fake.CountOf("SetHeadRank"), 0);
}

TEST_F(PrintPageTest, HeadRankWithOOrIAnywhereIsRefused) {
    const QString good = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    for (const QChar letter : {QChar('O'), QChar('I')}) {
        // Tries all 24 places for both letters, because a check of one part or of its first letter
        // would otherwise pass. At 8, for example, the J that opens the second part is replaced.
        for (int at = 0; at < 24; ++at) {
            QString rank = good;
            rank[at] = letter;
            page.values().headRank = {rank.mid(0, 8), rank.mid(8, 8), rank.mid(16, 8)};
            Mark();
            page.SetHeadRank();
            // The refused letters have a message of their own, not the plain "Failed" of a wrong
            // length.
            EXPECT_EQ(Logged(),
                      QStringList({"Setting Head Rank", Msg(MsgId::HeadRankWithoutOAndI)}))
                << rank.toStdString();
        }
    }
    EXPECT_EQ(fake.CountOf("SetHeadRank"), 0);
    // Lower case letters are not the refused ones.
    page.values().headRank = {"abcdefgh", "oooooooo", "iiiiiiii"};
    page.SetHeadRank();
    EXPECT_EQ(fake.CountOf("SetHeadRank"), 1);
}

// --- Test prints --------------------------------------------------------------------------

TEST_F(PrintPageTest, TestPrintsSendTheirJobs) {
    // The expected job lists the document name, the pattern and the parameter in the order the
    // print function takes them.
    const struct {
        void (PrintPage::*run)();
        const char* start;
        PrintCall job;
    } cases[] = {
        {&PrintPage::TestPrintBias, "Printing Bias test pattern", {"Bias Adjust Test", 8, 1}},
        {&PrintPage::TestPrintCalibration,
         "Printing Calibration test pattern",
         {"Calibration. Test", 6, 0}},
        {&PrintPage::TestPrintFill, "Printing Fill test pattern", {"Fill Test", 5, 1}},
        {&PrintPage::TestPrintNozzle, "Print Nozzle Check Test Pattern", {"Nozzle Test", 1, 1}},
    };
    for (const auto& c : cases) {
        // Runs the handler with both answers of the print function; they change the outcome line
        // but not the job.
        for (const bool takes : {true, false}) {
            printed.clear();
            printerTakes = takes;
            Mark();
            (page.*c.run)();
            // Exactly one job is expected even when it is refused, so a retry would show up here.
            EXPECT_EQ(printed, std::vector<PrintCall>({c.job})) << c.start;
            EXPECT_EQ(Logged(), QStringList({c.start, takes ? "Succeeded" : "Failed"})) << c.start;
        }
    }
    EXPECT_EQ(Calls(), QStringList()) << "the jobs go through the spooler, not the controller";
}

// The value is first read from the controller and then sent as the job's parameter. It has to lie
// between -40 and 40, both ends included, and the read has to succeed.
TEST_F(PrintPageTest, BiDirTestPrintCarriesTheCurrentValue) {
    // The last row has a value inside the range but a failed read, so the return value alone must
    // stop the print.
    const struct {
        int ok;
        int value;
        bool sent;
    } cases[] = {{1, -40, true}, {1, 40, true},   {1, 7, true},
                 {1, 41, false}, {1, -41, false}, {0, 5, false}};
    for (const auto& c : cases) {
        printed.clear();
        Mark();
        fake.On("GetBiDirAdjust").Return(c.ok).Out({c.value});
        page.TestPrintBiDir();
        EXPECT_EQ(printed.size(), c.sent ? 1u : 0u) << c.value;
        if (c.sent) {
            EXPECT_EQ(printed[0], (PrintCall{"Bi-Dir Test", 10, c.value}));
        }
        EXPECT_EQ(Logged(),
                  QStringList({"Printing Bi-Dir test pattern", c.sent ? "Succeeded" : "Failed"}))
            << c.value;
    }
    // The value is good this time and the print function refuses, so the job is handed over once
    // and still logged as failed.
    printed.clear();
    printerTakes = false;
    fake.On("GetBiDirAdjust").Return(1).Out({3});
    page.TestPrintBiDir();
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_EQ(Logged().last(), "Failed");
}

// --- Bi-directional adjustment ------------------------------------------------------------

TEST_F(PrintPageTest, BiDirGetShowsValuesInsideTheRangeOnly) {
    // The first read puts -12 on the page; the two failing reads below are checked against that
    // value.
    fake.On("GetBiDirAdjust").Return(1).Out({-12});
    page.GetBiDir();
    EXPECT_EQ(page.values().currentBiDir, "-12");
    EXPECT_EQ(Logged(), QStringList({"Getting Bi-Dir adjustment paramater", "Succeeded"}));

    Mark();
    fake.On("GetBiDirAdjust").Return(1).Out({41});
    page.GetBiDir();
    EXPECT_EQ(page.values().currentBiDir, "-12") << "41 leaves the value shown";
    EXPECT_EQ(Logged(), QStringList({"Getting Bi-Dir adjustment paramater", "Failed"}));

    Mark();
    // 5 would be inside the range, so the failure can come from the return value alone.
    fake.On("GetBiDirAdjust").Return(0).Out({5});
    page.GetBiDir();
    EXPECT_EQ(page.values().currentBiDir, "-12");
    EXPECT_EQ(Logged(), QStringList({"Getting Bi-Dir adjustment paramater", "Failed"}));
}

// The list has 81 entries for -40 to 40, so index 0 stands for -40, index 40 for 0, and index 57
// for 17.
TEST_F(PrintPageTest, BiDirSetSendsIndexMinusForty) {
    const struct {
        int index;
        int sent;
    } cases[] = {{0, -40}, {40, 0}, {80, 40}, {57, 17}};
    for (const auto& c : cases) {
        page.values().biDirIndex = c.index;
        page.SetBiDir();
        // Calls and log lines pile up over the loop, so the newest entry is the one to look at.
        EXPECT_EQ(fake.CallsTo("SetBiDirAdjust").back().args, Args({c.sent}));
        EXPECT_EQ(page.values().currentBiDir, QString::number(c.sent));
        EXPECT_EQ(Logged().last(), "Succeeded");
    }
    fake.On("SetBiDirAdjust").Return(0);
    page.values().biDirIndex = 3;
    page.SetBiDir();
    EXPECT_EQ(fake.CallsTo("SetBiDirAdjust").back().args, Args({-37}));
    EXPECT_EQ(page.values().biDirIndex, 3) << "the list keeps the chosen value";
    // The 17 comes from the last row of the table, index 57; reordering the rows changes the value
    // expected here.
    EXPECT_EQ(page.values().currentBiDir, "17") << "the current value stays";
    EXPECT_EQ(Logged().last(), "Failed");
}

// --- Linear encoder -----------------------------------------------------------------------

TEST_F(PrintPageTest, EncoderSetUpWaitsForTheMotionThenAsksTheResult) {
    // Two looks by the guard, then busy, busy, command only, idle.
    fake.On("GetStatus")
        .Sequence({test::kMediaSet, test::kMediaSet, test::kBusy, test::kMoving, test::kCommand})
        .Return(test::kMediaSet);
    fake.On("GetLinearEncoderSetupResult").Return(1);
    page.SetUpLinearEncoder();
    EXPECT_EQ(fake.CallNames(),
              QStringList({"GetStatus", "GetStatus", "StartLinearEncoderSetup", "GetStatus",
                           "GetStatus", "GetStatus", "GetStatus", "GetLinearEncoderSetupResult"}));
    // One wait of 100 ms follows each of the three looks that found the printer still occupied.
    // Once it is idle, 500 ms more pass before the result is asked for.
    EXPECT_EQ(clock.sleeps, std::vector<int>({100, 100, 100, 500}));
    EXPECT_EQ(Logged(), QStringList({"Setting Linear Encoder adjustment paramater", "Succeeded"}));
}

// Shows at which point the set-up gives up: at the refused start, during the wait, or at the
// result. The result may be asked for only when the motion has ended normally.
TEST_F(PrintPageTest, EncoderSetUpFailures) {
    const struct {
        const char* why;
        int start;
        std::vector<int> statuses;  // after the guard's two looks; the last repeats
        int result;
        bool asksResult;
    } cases[] = {
        {"refused start", 0, {test::kMediaSet}, 1, false},
        {"result other than 1", 1, {test::kBusy, test::kMediaSet}, 2, true},
        {"result 0", 1, {test::kMediaSet}, 0, true},
        {"printer gone during the wait", 1, {test::kBusy, test::kUnreachable}, 1, false},
    };
    for (const auto& c : cases) {
        fake.ClearCalls();
        Mark();
        fake.On("StartLinearEncoderSetup").Return(c.start);
        // The guard looks twice before the start call, so two good statuses must stand in front of
        // the case's own.
        std::vector<int> statuses = {test::kMediaSet, test::kMediaSet};
        statuses.insert(statuses.end(), c.statuses.begin(), c.statuses.end());
        size_t looks = 0;
        // The script refers to variables of this round, so it must not be called after the round
        // ends; the next round installs a new one before it runs the page.
        fake.On("GetStatus").Do([&](test::FakeIo&) {
            // The index stops at the last entry, which therefore repeats for as long as the page
            // keeps asking.
            return statuses[std::min(looks++, statuses.size() - 1)];
        });
        fake.On("GetLinearEncoderSetupResult").Return(c.result);
        page.SetUpLinearEncoder();
        EXPECT_EQ(Logged(), QStringList({"Setting Linear Encoder adjustment paramater", "Failed"}))
            << c.why;
        EXPECT_EQ(fake.CountOf("GetLinearEncoderSetupResult"), c.asksResult ? 1 : 0) << c.why;
        // A refused start must not lead to any waiting, so the guard's two looks are the only
        // ones.
        if (!c.start) {
            EXPECT_EQ(fake.CountOf("GetStatus"), 2) << c.why;
        }
    }
}

TEST_F(PrintPageTest, EncoderSetUpThatNeverEndsIsGivenUpAfterFiveMinutes) {
    // After the guard's two looks the printer stays busy for good.
    fake.On("GetStatus").Sequence({test::kMediaSet, test::kMediaSet}).Return(test::kBusy);
    page.SetUpLinearEncoder();
    EXPECT_EQ(Logged(), QStringList({"Setting Linear Encoder adjustment paramater", "Failed"}));
    EXPECT_EQ(fake.CountOf("GetLinearEncoderSetupResult"), 0);
    // Together the two limits say that the page gives up within the last 100 ms, one polling
    // interval, before the bound and does not run past it.
    EXPECT_LE(clock.SteadyMs(), PrintPage::kEncoderBoundMs);
    EXPECT_GE(clock.SteadyMs(), PrintPage::kEncoderBoundMs - 100);
}

// --- Feed correction ----------------------------------------------------------------------

TEST_F(PrintPageTest, FeedCorrectionFromTheMeasuredLength) {
    // The results match (400 / length - 1) in hundredths of a percent, cut toward zero. For 396
    // that is 101.01, so 101; for 404 it is -99.01, so -99; for 399.5 it is 12.52, so 12 and not
    // 13. Lengths from 392 to 408 are accepted, ends included. Blanks before the number and a unit
    // after it do no harm, and a text without a number gives no value.
    const struct {
        const char* length;
        std::optional<int> correction;
        const char* shown;
    } cases[] = {
        {"396", 101, "1.01"},         {"404", -99, "-0.99"},     {"392", 204, "2.04"},
        {"408", -196, "-1.96"},       {"400", 0, "0.00"},        {"392.00", 204, "2.04"},
        {" 396mm", 101, "1.01"},      {"399.5", 12, "0.12"},     {"391.99", std::nullopt, ""},
        {"408.01", std::nullopt, ""}, {"abc", std::nullopt, ""}, {"3.96e2", 101, "1.01"},
        {"-396", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FeedCorrectionFor(c.length), c.correction) << c.length;
        // A length without a correction has no text to compare; the empty strings in the table are
        // just fillers.
        if (c.correction) {
            EXPECT_EQ(FeedCorrectionText(*c.correction), c.shown) << c.length;
        }
    }
}

// The controller returns two values. The first is shown divided by 100, so -196 becomes "-1.96";
// the second does not appear on the page.
TEST_F(PrintPageTest, FeedGetShowsTheCorrectionInPercent) {
    fake.On("GetFeedCalibration").Return(1).Out({-196, 33});
    page.GetFeedCorrection();
    EXPECT_EQ(page.values().currentFeed, "-1.96");
    EXPECT_EQ(Logged(),
              QStringList({"Getting Feed calibration adjustment paramater", "Succeeded"}));

    fake.On("GetFeedCalibration").Return(0).Out({5, 5});
    page.GetFeedCorrection();
    // The failed read brought 5 along, but the page must keep the earlier value.
    EXPECT_EQ(page.values().currentFeed, "-1.96");
    EXPECT_EQ(Logged().last(), "Failed");
}

TEST_F(PrintPageTest, FeedSetStoresTheCorrectionWithTheSecondValueAsRead) {
    // 12 is the correction in force and 77 the second value. The new 101 replaces the 12 and is
    // not added to it.
    fake.On("GetFeedCalibration").Return(1).Out({12, 77});
    page.values().measuredLength = "396";
    page.SetFeedCorrection();
    // The read has to come first, because the store call takes both values and the second must go
    // back unchanged.
    EXPECT_EQ(Calls(), QStringList({"GetFeedCalibration", "SetFeedCalibration"}));
    EXPECT_EQ(fake.CallsTo("SetFeedCalibration")[0].args, Args({101, 77}));
    EXPECT_EQ(Logged(), QStringList({"Setting Feed calibration adjustment paramater",
                                     "Succeeded x: 101, y: 77"}));
    EXPECT_EQ(page.values().newFeed, "1.01");
    // The stored value is shown as the current one without another read from the printer.
    EXPECT_EQ(page.values().currentFeed, "1.01");
    EXPECT_EQ(page.values().measuredLength, "396");
}

// Follows the set-up to the point where it stops. An empty length stops it before any call, a
// length out of range after the read, and a refused store after the new value has been shown.
TEST_F(PrintPageTest, FeedSetFailures) {
    const struct {
        const char* why;
        const char* length;
        int getOk;
        int setOk;
        QStringList calls;
        // A length out of range is replaced by "0.01", which happens after the read has succeeded;
        // a failed read leaves the typed length as it was.
        const char* lengthAfter;
        const char* newFeed;
    } cases[] = {
        {"empty length", "", 1, 1, {}, "", ""},
        {"read fails", "404", 0, 1, {"GetFeedCalibration"}, "404", ""},
        {"too short", "391.99", 1, 1, {"GetFeedCalibration"}, "0.01", ""},
        {"too long", "408.01", 1, 1, {"GetFeedCalibration"}, "0.01", ""},
        {"store refused",
         "404",
         1,
         0,
         {"GetFeedCalibration", "SetFeedCalibration"},
         "404",
         "-0.99"},
    };
    for (const auto& c : cases) {
        fake.ClearCalls();
        Mark();
        // The handler writes into these values, so a case must start from fresh ones.
        page.values() = PrintValues{};
        // A current value that none of the cases can produce, so any change to it is noticed.
        page.values().currentFeed = "0.50";
        page.values().measuredLength = c.length;
        fake.On("GetFeedCalibration").Return(c.getOk).Out({50, 9});
        fake.On("SetFeedCalibration").Return(c.setOk);
        page.SetFeedCorrection();
        EXPECT_EQ(Logged(),
                  QStringList({"Setting Feed calibration adjustment paramater", "Failed"}))
            << c.why;
        EXPECT_EQ(Calls(), c.calls) << c.why;
        EXPECT_EQ(page.values().measuredLength, c.lengthAfter) << c.why;
        EXPECT_EQ(page.values().newFeed, c.newFeed) << c.why;
        EXPECT_EQ(page.values().currentFeed, "0.50") << c.why;
    }
}

// --- Head history -------------------------------------------------------------------------

TEST_F(PrintPageTest, HeadHistoryClearRunsTheFourStepsThenTheTenRecords) {
    dialogs.answers = {true};
    page.ClearHeadHistory();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "yesno");
    EXPECT_EQ(dialogs.shown[0].text, "Do you want to clear Head logs?");
    QStringList expected = {"ClearHeadHistoryStep1", "ClearHeadHistoryStep2",
                            "ClearHeadHistoryStep3", "ClearHeadHistoryStep4"};
    // The records are cleared in pairs, A then B for the same index, which makes ten calls in five
    // rounds.
    for (int i = 0; i < 5; ++i)
        expected << "ClearHeadRecordA"
                 << "ClearHeadRecordB";
    EXPECT_EQ(Calls(), expected);
    // The first step takes a 0 as its argument.
    EXPECT_EQ(fake.CallsTo("ClearHeadHistoryStep1")[0].args, Args({0}));
    for (int i = 0; i < 5; ++i) {
        // The index runs from 0 to 4 for both kinds of record.
        EXPECT_EQ(fake.CallsTo("ClearHeadRecordA")[size_t(i)].args, Args({i}));
        EXPECT_EQ(fake.CallsTo("ClearHeadRecordB")[size_t(i)].args, Args({i}));
    }
    EXPECT_EQ(Logged(), QStringList({"Start to clear head logs", "Succeeded"}));
}

TEST_F(PrintPageTest, HeadHistoryClearStopsAtNoOrTheFirstRefusedStep) {
    dialogs.answers = {false};
    page.ClearHeadHistory();
    EXPECT_EQ(Calls(), QStringList());
    // A No to the question is logged as "Failed", the same as a refusal by the printer.
    EXPECT_EQ(Logged(), QStringList({"Start to clear head logs", "Failed"}));

    const QStringList steps = {"ClearHeadHistoryStep1", "ClearHeadHistoryStep2",
                               "ClearHeadHistoryStep3", "ClearHeadHistoryStep4"};
    for (int refused = 0; refused < 4; ++refused) {
        fake.ClearCalls();
        Mark();
        // Sets all four answers again, so the step refused in the round before succeeds this time.
        for (int i = 0; i < 4; ++i) fake.On(steps[i]).Return(i == refused ? 0 : 1);
        dialogs.answers = {true};
        page.ClearHeadHistory();
        // The refused step is itself the last call: with refused at 2, steps 1 to 3 are called and
        // neither step 4 nor any record follows.
        EXPECT_EQ(Calls(), steps.mid(0, refused + 1)) << refused;
        EXPECT_EQ(Logged(), QStringList({"Start to clear head logs", "Failed"}));
    }
}

// Unlike the four steps, the record calls may be refused without stopping the loop or changing the
// logged outcome.
TEST_F(PrintPageTest, HeadRecordResultsAreNotLookedAt) {
    fake.On("ClearHeadRecordA").Return(0);
    fake.On("ClearHeadRecordB").Return(0);
    dialogs.answers = {true};
    page.ClearHeadHistory();
    EXPECT_EQ(fake.CountOf("ClearHeadRecordB"), 5);
    EXPECT_EQ(Logged().last(), "Succeeded");
}

// --- Flushing position --------------------------------------------------------------------

TEST_F(PrintPageTest, FlushingPositionLogsCompletedForTheDialogsOk) {
    int runs = 0;
    // The comma expression counts the run and then returns the dialog's answer.
    page.AdjustFlushingPosition([&] { return ++runs, true; });
    EXPECT_EQ(Logged(), QStringList({"Start to adjust flushing position", "Completed"}));
    page.AdjustFlushingPosition([&] { return ++runs, false; });
    EXPECT_EQ(Logged(), QStringList({"Start to adjust flushing position", "Completed",
                                     "Start to adjust flushing position", "Failed"}));
    // Both callbacks have run, so the "Failed" above came from the second one's answer and not
    // from the guard.
    EXPECT_EQ(runs, 2);
    // Powered without media is enough to start.
    fake.On("GetStatus").Return(test::kPowerOnly);
    page.AdjustFlushingPosition([&] { return ++runs, true; });
    EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace mendora
