// The cutting page's settings against the fake controller: tool pressures read and stored
// (the choice, the 0..400 range, the other pressure kept as read, the "changed to" line), the
// crop-cut and print-cut corrections (mm texts and 1/1000 mm pairs, the empty-text checks in
// their places), and the conversions between the two.

#include "CuttingFixture.h"

#include <climits>

namespace mendora {
namespace {

using test::Args;

// The test framework builds a new fixture object for each test, so scripted fake answers, page
// controls and shown dialogs do not carry over from one test to the next. Within a test they do,
// which is why the loops below call Mark() and refill the controls on each pass.
class CuttingSettings : public test::CuttingFixture {};

// --- conversions ----------------------------------------------------------------------------

TEST(CuttingConversions, MmTextsBecomeThousandthsExactly) {
    // Digits past the third decimal are cut towards zero, not rounded: 1.0059 gives 1005 and
    // -1.0059 gives -1005. The accepted range is that of int, so 2147483.647 just fits as INT_MAX,
    // while .648 fits only with a minus sign, because INT_MIN reaches one further.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0.25", 250},
        {"-0.1", -100},
        {"0.57", 570},  // 0.57 * 1000 is 569.99... in binary
        {"1.0059", 1005},
        {"-1.0059", -1005},
        {".5", 500},
        {"5.", 5000},
        {"+2", 2000},
        {" 3 ", 3000},
        {"0", 0},
        {"-0", 0},
        {"000000000001.5", 1500},
        {"2147483.647", INT_MAX},
        {"-2147483.648", INT_MIN},
        {"2147483.648", std::nullopt},
        {"99999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"abc", std::nullopt},
        {"1e3", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"--1", std::nullopt},
        {"\xef\xbc\x91", std::nullopt},  // a full-width digit one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The texts are decoded as UTF-8 so that the three bytes of the full-width digit become
        // one character, which Unicode counts as a digit and the conversion must still refuse.
        // Comparing optionals keeps a refusal apart from a real 0.
        EXPECT_EQ(ThousandthsOf(QString::fromUtf8(c.text)), c.value);
    }
}

// Unlike the parsing above, showing a value rounds it: 12345678 is 12345.678 mm and shows as
// 12345.68. The third decimal is therefore lost in the text, and parsing the text again need not
// give the value back. -50 checks that the sign survives when the whole part is 0.
TEST(CuttingConversions, ThousandthsShowAsMmWithTwoDecimals) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{1234, "1.23"}, {-50, "-0.05"},  {0, "0.00"},
                 {250, "0.25"},  {-100, "-0.10"}, {12345678, "12345.68"}};
    for (const auto& c : cases) EXPECT_EQ(MmText(c.value), c.text) << c.value;
}

// --- tool pressure --------------------------------------------------------------------------

TEST_F(CuttingSettings, GetAndSetWantLowOrHighBeforeAnything) {
    // Both handlers have the same signature, so one loop can check that they share this
    // precondition.
    for (auto handler : {&CuttingPage::GetToolPressure, &CuttingPage::SetToolPressure}) {
        // "low" is refused because the choice is matched with its capital letter. The new pressure
        // is a valid 200, so only the choice can be the reason for the refusal.
        for (const char* text : {"", "low", "Medium"}) {
            SCOPED_TRACE(text);
            page.controls().choice = QString::fromLatin1(text);
            page.controls().newPressure = "200";
            // Calls and log lines from before Mark() are left out of the checks that follow it.
            Mark();
            EXPECT_FALSE((page.*handler)());
            EXPECT_TRUE(fake.Calls().empty());
            EXPECT_EQ(Logged(), QStringList({"Required item is not selected"}));
        }
    }
}

TEST_F(CuttingSettings, GetShowsTheChosenPressureInBothValues) {
    page.controls().choice = "High";
    EXPECT_TRUE(page.GetToolPressure());
    EXPECT_EQ(Calls(), QStringList({"GetStatus", "GetToolPressure"})) << "the off-line check only";
    EXPECT_EQ(Logged(), QStringList({"Getting tool pressure paramater", "Succeeded"}));
    EXPECT_EQ(page.controls().currentPressure, 250);
    EXPECT_EQ(page.controls().newPressure, "250");

    // The failing call also fills in 1 and 2, so a handler that ignored the result would show 1
    // for Low instead of leaving 250.
    fake.On("GetToolPressure").Out({1, 2}).Return(0);
    page.controls().choice = "Low";
    Mark();
    EXPECT_FALSE(page.GetToolPressure());
    EXPECT_EQ(Logged(), QStringList({"Getting tool pressure paramater", "Failed"}));
    EXPECT_EQ(page.controls().currentPressure, 250) << "a failed read shows nothing new";

    // The status check comes first: with the printer unreachable the pressure is not asked for,
    // and the log says to retry instead of "Failed".
    fake.On("GetStatus").Return(VX41_STATUS_UNREACHABLE);
    Mark();
    EXPECT_FALSE(page.GetToolPressure());
    EXPECT_EQ(Calls(), QStringList({"GetStatus"}));
    EXPECT_EQ(Logged(), QStringList({"Getting tool pressure paramater", "Retry Printer Setting"}));
}

TEST_F(CuttingSettings, SetSendsTheNewPressureInItsPlaceAndTheOtherAsRead) {
    // Pairs are low, then high, and the fake answers each read with 150 and 250. Choosing High
    // with 200 therefore sends 150,200: the low value is passed on from the read. Each row starts
    // from 150 and 250 again, whatever an earlier row sent.
    const struct {
        const char* choice;
        const char* text;
        bool sent;
        Args pair;
        const char* changed;
    } cases[] = {
        {"High", "200", true, {150, 200}, "250gf changed to 200gf"},
        {"Low", "0", true, {0, 250}, "150gf changed to 0gf"},
        {"Low", "400", true, {400, 250}, "150gf changed to 400gf"},
        {"High", " 400 ", true, {150, 400}, "250gf changed to 400gf"},
        {"Low", "401", false, {}, nullptr},
        {"High", "-1", false, {}, nullptr},
        {"Low", "", false, {}, nullptr},
        {"Low", "12a", false, {}, nullptr},
        {"Low", "1.5", false, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " " + c.text);
        page.controls().choice = QString::fromLatin1(c.choice);
        // 77 matches no value in the table. It shows that the old value in the "changed to" line
        // comes from the printer and not from the control, and that a refused text leaves the
        // control alone.
        page.controls().currentPressure = 77;
        page.controls().newPressure = QString::fromLatin1(c.text);
        Mark();
        dialogs.shown.clear();
        EXPECT_EQ(page.SetToolPressure(), c.sent);
        const auto set = fake.CallsTo("SetToolPressure");
        if (c.sent) {
            // This has to be an ASSERT, since the next line indexes the first call and would read
            // past the end of an empty list.
            ASSERT_EQ(set.size(), 1u);
            EXPECT_EQ(set[0].args, c.pair);
            EXPECT_EQ(
                Calls(),
                QStringList({"GetStatus", "GetToolPressure",
                             QString("SetToolPressure(%1,%2)").arg(c.pair[0]).arg(c.pair[1])}));
            EXPECT_EQ(Logged(),
                      QStringList({QString("Setting %1 tool pressure").arg(c.choice), c.changed}));
            EXPECT_EQ(page.controls().currentPressure,
                      QString::fromLatin1(c.text).trimmed().toInt());
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            EXPECT_TRUE(set.empty()) << "nothing is sent";
            // The text is judged only after the pressures have been read, so a refused one still
            // costs the status check and the read. The "Setting" line is not logged either.
            EXPECT_EQ(Calls(), QStringList({"GetStatus", "GetToolPressure"}));
            EXPECT_TRUE(Logged().isEmpty());
            EXPECT_EQ(dialogs.Messages(),
                      QStringList({"Please enter an integer between 0 and 400."}));
            EXPECT_EQ(page.controls().currentPressure, 77);
        }
    }
}

TEST_F(CuttingSettings, SetStopsWhenThePressuresCannotBeReadOrStored) {
    page.controls().choice = "Low";
    page.controls().newPressure = "120";
    page.controls().currentPressure = 150;

    // When the store fails, the start line is already in the log but the "changed to" line is not,
    // and the shown pressure stays at 150 instead of taking 120.
    fake.On("SetToolPressure").Return(0);
    EXPECT_FALSE(page.SetToolPressure());
    EXPECT_EQ(Logged(), QStringList({"Setting Low tool pressure", "Failed"}));
    EXPECT_EQ(page.controls().currentPressure, 150);

    // Without the pressures as read, the other one is unknown: nothing is sent.
    fake.On("GetToolPressure").Return(0);
    Mark();
    EXPECT_FALSE(page.SetToolPressure());
    EXPECT_EQ(Calls(), QStringList({"GetStatus", "GetToolPressure"}));
    EXPECT_EQ(Logged(), QStringList({"Failed"}));
}

// --- corrections ----------------------------------------------------------------------------

struct CutCase {
    const char* name;
    const char* getCall;
    const char* setCall;
    // Pointers to members let one test body run for both corrections. A handler is called as
    // (page.*c.get)() and a text is reached as page.controls().*c.feed.
    bool (CuttingPage::*get)();
    bool (CuttingPage::*set)();
    // The four text pointers have the same type, so swapping scan and feed in the table below
    // would still compile. Here scan comes first, while the controller's pairs put feed first.
    QString CuttingControls::*scan;
    QString CuttingControls::*feed;
    QString CuttingControls::*newScan;
    QString CuttingControls::*newFeed;
    const char* getting;
    const char* setting;
};

const CutCase kCuts[] = {
    {"crop-cut", "GetCropCutAdjust", "SetCropCutAdjust", &CuttingPage::GetCropCut,
     &CuttingPage::SetCropCut, &CuttingControls::cropScan, &CuttingControls::cropFeed,
     &CuttingControls::newCropScan, &CuttingControls::newCropFeed,
     "Getting Crop-Cut adjustment paramater", "Setting Crop-Cut adjustment paramater"},
    {"print-cut", "GetPrintCutAdjust", "SetPrintCutAdjust", &CuttingPage::GetPrintCut,
     &CuttingPage::SetPrintCut, &CuttingControls::printScan, &CuttingControls::printFeed,
     &CuttingControls::newPrintScan, &CuttingControls::newPrintFeed,
     "Getting Print-Cut adjustment paramater", "Setting Print-Cut adjustment paramater"},
};

TEST_F(CuttingSettings, GetShowsFeedAndScanInMm) {
    for (const CutCase& c : kCuts) {
        SCOPED_TRACE(c.name);
        fake.On(c.getCall).Out({1234, -50});  // feed, scan
        Mark();
        EXPECT_TRUE((page.*c.get)());
        EXPECT_EQ(Calls(), QStringList({"GetStatus", c.getCall}));
        EXPECT_EQ(Logged(), QStringList({c.getting, "Succeeded"}));
        // A reference, not a copy, so the check after the failed read below sees the controls as
        // they are then.
        const CuttingControls& v = page.controls();
        EXPECT_EQ(v.*c.feed, "1.23");
        EXPECT_EQ(v.*c.scan, "-0.05");
        EXPECT_EQ(v.*c.newFeed, "1.23");
        EXPECT_EQ(v.*c.newScan, "-0.05");

        // 9000 would show as "9.00", so a handler that used the values of a failed read would be
        // noticed.
        fake.On(c.getCall).Out({9000, 9000}).Return(0);
        Mark();
        EXPECT_FALSE((page.*c.get)());
        EXPECT_EQ(Logged(), QStringList({c.getting, "Failed"}));
        EXPECT_EQ(v.*c.feed, "1.23") << "a failed read shows nothing new";
    }
}

TEST_F(CuttingSettings, SetSendsFeedAndScanInThousandths) {
    for (const CutCase& c : kCuts) {
        SCOPED_TRACE(c.name);
        // Feed and scan differ in size and sign, so a swapped pair cannot pass: 0.25 mm must
        // arrive first as 250, and -0.1 mm second as -100.
        page.controls().*c.newFeed = "0.25";
        page.controls().*c.newScan = "-0.1";
        Mark();
        EXPECT_TRUE((page.*c.set)());
        EXPECT_EQ(Calls(), QStringList({"GetStatus", QString("%1(250,-100)").arg(c.setCall)}));
        EXPECT_EQ(Logged(), QStringList({c.setting, "Succeeded"}));
        EXPECT_EQ(page.controls().*c.feed, "0.25") << "the new texts become the current ones";
        // The current text is taken over as typed, "-0.1", and not reformatted to the "-0.10" that
        // a read would show.
        EXPECT_EQ(page.controls().*c.scan, "-0.1");

        fake.On(c.setCall).Return(0);
        // "3" is a valid number, so the failure can come only from the controller's answer, and
        // the current feed must keep the earlier "0.25".
        page.controls().*c.newFeed = "3";
        Mark();
        EXPECT_FALSE((page.*c.set)());
        EXPECT_EQ(Logged(), QStringList({c.setting, "Failed"}));
        EXPECT_EQ(page.controls().*c.feed, "0.25");
        fake.On(c.setCall).Return(1);
    }
}

TEST_F(CuttingSettings, EmptyTextsAreCheckedBeforeTheCropCutStartAndAfterThePrintCutStart) {
    // One empty text is enough to refuse the pair, and a text of spaces counts as empty.
    const struct {
        const char* feed;
        const char* scan;
    } empties[] = {{"", "1"}, {"1", ""}, {"  ", "1"}, {"", ""}};
    for (const auto& e : empties) {
        SCOPED_TRACE(std::string("feed '") + e.feed + "' scan '" + e.scan + "'");
        for (const CutCase& c : kCuts) {
            page.controls().*c.newFeed = QString::fromLatin1(e.feed);
            page.controls().*c.newScan = QString::fromLatin1(e.scan);
        }
        Mark();
        EXPECT_FALSE(page.SetCropCut());
        EXPECT_TRUE(fake.Calls().empty());
        EXPECT_EQ(Logged(), QStringList({"Required item is not selected"}));
        Mark();
        EXPECT_FALSE(page.SetPrintCut());
        EXPECT_EQ(Calls(), QStringList({"GetStatus"})) << "after the start message and the check";
        EXPECT_EQ(Logged(), QStringList({"Setting Print-Cut adjustment paramater",
                                         "Required item is not selected"}));
    }
}

TEST_F(CuttingSettings, ATextThatIsNoNumberIsRefusedAndNothingSent) {
    for (const CutCase& c : kCuts) {
        SCOPED_TRACE(c.name);
        page.controls().*c.newFeed = "0.5";
        // The feed is valid and only the scan is not, which shows that both texts must parse
        // before the pair is sent.
        page.controls().*c.newScan = "abc";
        Mark();
        dialogs.shown.clear();
        EXPECT_FALSE((page.*c.set)());
        EXPECT_EQ(fake.CountOf(c.setCall), 0);
        EXPECT_EQ(dialogs.Messages(), QStringList({"Please enter a number."}));
        // The refusal is told in the dialog alone: the start line is logged, but no "Failed"
        // follows it.
        EXPECT_EQ(Logged(), QStringList({c.setting}));
    }
}

TEST_F(CuttingSettings, AValueFinerThanItsTextIsKeptUntilItsTextChanges) {
    for (const CutCase& c : kCuts) {
        SCOPED_TRACE(c.name);
        // These show as "1.23" and "-0.06". Parsing those texts again would send 1230 and -60, so
        // an untouched Get then Set would shift the printer's correction.
        fake.On(c.getCall).Out({1234, -56});
        ASSERT_TRUE((page.*c.get)());
        ASSERT_EQ(page.controls().*c.newFeed, "1.23");
        Mark();
        EXPECT_TRUE((page.*c.set)());
        EXPECT_EQ(fake.CallsTo(c.setCall).at(0).args, Args({1234, -56}))
            << "Get then Set changes nothing";

        // Feed and scan are kept independently: the new scan text is parsed to 100, while the
        // untouched "1.23" still stands for 1234, even after the Set above.
        page.controls().*c.newScan = "0.1";
        Mark();
        EXPECT_TRUE((page.*c.set)());
        EXPECT_EQ(fake.CallsTo(c.setCall).at(0).args, Args({1234, 100}));

        // "1.230" is the same number as "1.23" but a different text. The comparison is between
        // texts, so this one counts as changed and is parsed to 1230.
        page.controls().*c.newFeed = "1.230";
        Mark();
        EXPECT_TRUE((page.*c.set)());
        EXPECT_EQ(fake.CallsTo(c.setCall).at(0).args, Args({1230, 100})) << "a text typed anew";
    }
}

}  // namespace
}  // namespace mendora
