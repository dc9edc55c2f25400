// The cutting page's view offscreen: its controls by id, what the engineer types reaching
// the handlers and what they read coming back, its inputs off and the step shown while a
// sequence waits, and the test prints through the socket spooler to a listening printer.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ById.h"
#include "CuttingFixture.h"
#include "RecordingListener.h"
#include "SpoolerFixture.h"
#include "pages/PageTable.h"
#include "pages/cutting/CCuttingDlg.h"
#include "printer/PjlHeader.h"
#include "printer/SocketSpooler.h"
#include "res/ControlIds.h"

namespace mendora {

using test::ById;
namespace {

// The base class holds the page, so it exists before the view that is bound to it and is destroyed
// after it. The base constructor ends with Mark(), so Calls() and Logged() start empty in each
// test.
class CuttingView : public test::CuttingFixture {
protected:
    CuttingView() : view(page) {}
    QPushButton* Button(int id) { return ById<QPushButton>(&view, id); }
    QLineEdit* Edit(int id) { return ById<QLineEdit>(&view, id); }
    // Sends real key events, so the text takes the same way in as an engineer's typing. The field
    // is cleared first because keys add to what is there: typing 200 into a field showing 250
    // would not leave 200.
    void Type(int id, const QString& text) {
        Edit(id)->clear();
        QTest::keyClicks(Edit(id), text);
    }
    void Choose(const QString& item) {
        auto* list = ById<QComboBox>(&view, ctl::kToolPressureChoice);
        // findText() matches the whole text and its case, and gives -1 for an unknown item, which
        // clears the selection instead of failing here.
        list->setCurrentIndex(list->findText(item));
    }

    CCuttingDlg view;
};

TEST(CuttingControlIds, KeepTheirNumbers) {
    // The numbers are written out a second time on purpose: renumbering a constant must fail here,
    // not pass along with its own new value.
    const std::pair<int, int> pinned[] = {
        {ctl::kCuttingPage, 144},
        {ctl::kToolPressureStartButton, 1031},
        {ctl::kToolPressureBackButton, 1078},
        {ctl::kToolPressureGetButton, 1082},
        {ctl::kToolPressureSetButton, 1083},
        {ctl::kToolPressureChoice, 1084},
        {ctl::kCropCutTestPrintButton, 1085},
        {ctl::kPrintCutTestPrintButton, 1086},
        {ctl::kNewCropCutScan, 1087},
        {ctl::kNewCropCutFeed, 1088},
        {ctl::kNewPrintCutScan, 1089},
        {ctl::kNewPrintCutFeed, 1090},
        {ctl::kCropCutGetButton, 1091},
        {ctl::kCropCutSetButton, 1092},
        {ctl::kPrintCutGetButton, 1093},
        {ctl::kPrintCutSetButton, 1094},
        {ctl::kCropCutScan, 1095},
        {ctl::kCropCutFeed, 1096},
        {ctl::kPrintCutScan, 1097},
        {ctl::kPrintCutFeed, 1098},
        {ctl::kToolDownButton, 1102},
        {ctl::kNewToolPressure, 1110},
        {ctl::kToolDownTestBackButton, 1116},
        {ctl::kToolPressure, 1121},
        {ctl::kToolDownTestStartButton, 1213},
        {ctl::kToolUpButton, 1214},
    };
    for (const auto& [named, number] : pinned) EXPECT_EQ(named, number) << number;
}

TEST_F(CuttingView, EveryControlIsThereWithItsCaption) {
    EXPECT_EQ(view.property("controlId").toInt(), ctl::kCuttingPage);
    const std::pair<int, const char*> buttons[] = {
        {ctl::kToolPressureStartButton, "Start"},
        {ctl::kToolPressureBackButton, "Back"},
        {ctl::kToolPressureGetButton, "Get"},
        {ctl::kToolPressureSetButton, "Set"},
        {ctl::kToolDownTestStartButton, "Start"},
        {ctl::kToolDownTestBackButton, "Back"},
        {ctl::kToolUpButton, "Tool Up"},
        {ctl::kToolDownButton, "Tool Down"},
        {ctl::kCropCutTestPrintButton, "Test Print"},
        {ctl::kCropCutGetButton, "Get"},
        {ctl::kCropCutSetButton, "Set"},
        {ctl::kPrintCutTestPrintButton, "Test Print"},
        {ctl::kPrintCutGetButton, "Get"},
        {ctl::kPrintCutSetButton, "Set"},
    };
    for (const auto& [id, caption] : buttons) {
        // The assertion leaves the test when a control is missing, before the next line would
        // dereference a null pointer.
        ASSERT_NE(Button(id), nullptr) << id;
        EXPECT_EQ(Button(id)->text(), caption) << id;
    }
    for (int id : {ctl::kToolPressure, ctl::kCropCutScan, ctl::kCropCutFeed, ctl::kPrintCutScan,
                   ctl::kPrintCutFeed}) {
        ASSERT_NE(Edit(id), nullptr) << id;
        EXPECT_TRUE(Edit(id)->isReadOnly()) << id;
    }
    for (int id : {ctl::kNewToolPressure, ctl::kNewCropCutScan, ctl::kNewCropCutFeed,
                   ctl::kNewPrintCutScan, ctl::kNewPrintCutFeed}) {
        ASSERT_NE(Edit(id), nullptr) << id;
        EXPECT_FALSE(Edit(id)->isReadOnly()) << id;
    }
    auto* list = ById<QComboBox>(&view, ctl::kToolPressureChoice);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "Low");
    EXPECT_EQ(list->itemText(1), "High");
    // QComboBox selects the first item by itself when items are added to an empty box, so the view
    // has to set -1 after filling it. A preselected Low would let Start move the carriage without
    // the engineer having chosen anything.
    EXPECT_EQ(list->currentIndex(), -1) << "no initial selection";
    EXPECT_EQ(list->currentText(), "");
    EXPECT_FALSE(list->isEditable()) << "a drop-down list";
}

TEST_F(CuttingView, TheHandlersReadTheChosenItemNotItsText) {
    auto* list = ById<QComboBox>(&view, ctl::kToolPressureChoice);
    // Only the shown text changes; the item stays the second one. A handler given this text would
    // find neither Low nor High, while 250 can only be the High value, as Low reads 150.
    list->setItemText(1, QString::fromUtf8("高"));  // as another language shows it
    list->setCurrentIndex(1);
    Button(ctl::kToolPressureGetButton)->click();
    EXPECT_EQ(Edit(ctl::kToolPressure)->text(), "250") << "the High pressure";
}

TEST_F(CuttingView, ThePageTableMakesThisViewForTheCuttingTab) {
    PageSet pages(session);
    for (const PageEntry& entry : kTabPages) {
        if (entry.id != PageId::Cutting) continue;
        // With a null parent the unique_ptr is the sole owner. The view is destroyed at the end of
        // each pass, before the PageSet whose flow it was given.
        std::unique_ptr<QWidget> w(CreatePageView(entry, *pages.Flow(entry.id), session, nullptr));
        EXPECT_NE(dynamic_cast<CCuttingDlg*>(w.get()), nullptr);
        EXPECT_EQ(w->property("controlId").toInt(), ctl::kCuttingPage);
    }
}

TEST_F(CuttingView, WhatIsTypedReachesTheHandlersAndTheValuesComeBack) {
    Choose("High");
    Button(ctl::kToolPressureGetButton)->click();
    EXPECT_EQ(Edit(ctl::kToolPressure)->text(), "250");
    EXPECT_EQ(Edit(ctl::kNewToolPressure)->text(), "250");

    Type(ctl::kNewToolPressure, "200");
    // Drops the lines logged by Get, so that the log check below sees those of Set alone.
    Mark();
    Button(ctl::kToolPressureSetButton)->click();
    // One call carries both pressures, Low first. Setting High to 200 therefore has to send the
    // unchanged Low value, 150, along with it.
    EXPECT_EQ(fake.CallsTo("SetToolPressure").at(0).args, test::Args({150, 200}));
    EXPECT_EQ(Edit(ctl::kToolPressure)->text(), "200");
    EXPECT_EQ(Logged(), QStringList({"Setting High tool pressure", "250gf changed to 200gf"}));

    // The feed value comes first, then scan, both in thousandths of the unit shown: 1234 is 1.234
    // and shows as 1.23, and -50 shows as -0.05.
    fake.On("GetCropCutAdjust").Out({1234, -50});
    Button(ctl::kCropCutGetButton)->click();
    EXPECT_EQ(Edit(ctl::kCropCutFeed)->text(), "1.23");
    EXPECT_EQ(Edit(ctl::kCropCutScan)->text(), "-0.05");
    EXPECT_EQ(Edit(ctl::kNewCropCutFeed)->text(), "1.23");
    EXPECT_EQ(Edit(ctl::kNewCropCutScan)->text(), "-0.05");

    Type(ctl::kNewPrintCutFeed, "0.25");
    Type(ctl::kNewPrintCutScan, "-0.1");
    Button(ctl::kPrintCutSetButton)->click();
    // The way back multiplies by 1000 in the same order, feed then scan: 0.25 becomes 250 and -0.1
    // becomes -100.
    EXPECT_EQ(fake.CallsTo("SetPrintCutAdjust").at(0).args, test::Args({250, -100}));
    EXPECT_EQ(Edit(ctl::kPrintCutFeed)->text(), "0.25");
    EXPECT_EQ(Edit(ctl::kPrintCutScan)->text(), "-0.1");
    EXPECT_EQ(Edit(ctl::kNewCropCutFeed)->text(), "1.23") << "other groups keep what they show";
}

TEST_F(CuttingView, TypedTextsSurviveOtherHandlers) {
    Type(ctl::kNewCropCutScan, "0.7");
    Choose("Low");
    Button(ctl::kToolPressureStartButton)->click();
    EXPECT_EQ(Edit(ctl::kNewCropCutScan)->text(), "0.7");
    // The pressure read by Start has reached the view, so the view was refreshed and 0.7 outlived
    // a real refresh.
    EXPECT_EQ(Edit(ctl::kToolPressure)->text(), "150");
}

TEST_F(CuttingView, WhileASequenceWaitsTheWindowHearsEachStepAndHowFarItsWaitIs) {
    // The page keeps no line of its own: the window's running line shows what the session
    // reports, as for every page.
    std::vector<QString> seen;
    // The listener writes to a local vector while the session belongs to the fixture, so it is
    // removed before the vector goes out of scope.
    const int key = session.AddProgressListener([&](const OperationProgress& p) {
        // A report without a step stands for the operation as a whole, and a total of 0 means
        // there is no poll count to show.
        QString text = p.step.isEmpty() ? p.operation : p.step;
        if (p.total > 0) text += QStringLiteral(" (%1/%2)").arg(p.done).arg(p.total);
        seen.push_back(text);
    });
    // The tool takes three looks to come up.
    fake.On("GetStatus")
        .Sequence(
            {test::kPowerOnNoMedia, test::kPowerOnNoMedia, test::kToolMoving, test::kToolMoving})
        .Return(test::kPowerOnNoMedia);
    // The guard uses up the first two scripted statuses. The wait after ToolUp then sees moving,
    // moving and, from the fallback answer, idle.
    Choose("Low");
    Button(ctl::kToolPressureStartButton)->click();
    session.RemoveProgressListener(key);
    // The search is for the text without a count, so it finds the report made when the step
    // begins; the counted reports follow it.
    const auto at = std::find(seen.begin(), seen.end(), QString("Raising the tool"));
    ASSERT_NE(at, seen.end()) << "the step is named before the first look";
    // Makes sure that at[1] and at[2] exist before they are read.
    ASSERT_GE(seen.end() - at, 3);
    EXPECT_EQ(at[1], "Raising the tool (1/30)");
    EXPECT_EQ(at[2], "Raising the tool (2/30)");
    EXPECT_FALSE(session.OperationRunning());
    EXPECT_EQ(Logged(), QStringList({"Setting Low tool pressure"}));
}

// --- test prints ----------------------------------------------------------------------------

class CuttingPrints : public test::SpoolerFixture {
protected:
    CuttingPrints() {
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        fake.SetDefault(1);
        // Test prints need media set up, the opposite of the tool handlers, which refuse to run
        // with it.
        fake.On("GetStatus").Return(VX41_STATUS_MEDIA_SET);
        session.controller().Set(fake.MakeController());
        // Points the queue at the port of the test's own listener, so a print job really travels
        // over a socket.
        WriteQueueList(QueueLine("Orvane_VX-41", "Orvane VX-41", printer.Port()));
    }
    // Unlike the view's fixture there is no mark here: the lines of the session's start are
    // included, so the tests compare only the last ones.
    QStringList Logged() const { return test::LoggedTexts(session.log()); }

    test::RecordingListener printer;
    // Declared before the session, so it outlives the session that holds a controller made from
    // it.
    test::FakeController fake;
    Session session{clock_, dialogs_};
    // The lambda runs when the page asks for a spooler, not while the fixture is being built.
    CuttingPage page{session,
                     [this] { return std::make_unique<SocketSpooler>(EnvFolder(), clock_); }};
};

TEST_F(CuttingPrints, EachTestPrintSendsItsPatternWithMediaSetUp) {
    ASSERT_TRUE(page.PrintCropCutTest());
    ASSERT_TRUE(page.PrintPrintCutTest());
    // The listener may still be receiving when the print calls return, so the jobs are read only
    // after both connections are in.
    ASSERT_TRUE(printer.WaitForConnections(2));
    const struct {
        const char* document;
        qint32 pattern;
    } expected[] = {{"Crop&Cut Test", 11}, {"Print&Cut Test", 7}};
    // Connections are matched to jobs by position, which relies on the prints being sent one after
    // the other.
    for (size_t i = 0; i < 2; ++i) {
        const auto job = ParsePjlPageJob(printer.Connections()[i].bytes);
        ASSERT_TRUE(job.has_value());
        EXPECT_EQ(job->documentName, QByteArray(expected[i].document));
        EXPECT_EQ(qint32(job->pattern), expected[i].pattern);
        EXPECT_EQ(qint32(job->parameter), 1);
    }
    EXPECT_EQ(Logged().mid(Logged().size() - 4),
              QStringList({"Printing Crop-Cut test pattern", "Succeeded",
                           "Printing Print-Cut test pattern", "Succeeded"}));
    EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(CuttingPrints, WithoutMediaOrAPrinterNothingIsPrinted) {
    fake.On("GetStatus").Return(VX41_STATUS_POWER_ON);
    EXPECT_FALSE(page.PrintCropCutTest());
    EXPECT_EQ(Logged().mid(Logged().size() - 2),
              QStringList({"Printing Crop-Cut test pattern",
                           "Turn the secondary power on and set up media"}));
    // This status is -1, with every bit set, so a bare test of the media bit would accept it. The
    // line expected below shows that the off-line check comes first.
    fake.On("GetStatus").Return(VX41_STATUS_UNREACHABLE);
    EXPECT_FALSE(page.PrintPrintCutTest());
    EXPECT_EQ(Logged().mid(Logged().size() - 2),
              QStringList({"Printing Print-Cut test pattern", "Retry Printer Setting"}));
    EXPECT_TRUE(printer.Connections().empty());
}

TEST_F(CuttingPrints, AJobThePrinterDoesNotTakeFails) {
    // Replaces the queue list from the constructor. The status still says media is set up, so the
    // guard passes and the failure comes from the sending itself.
    WriteQueueList(QueueLine("Orvane_VX-41", "Orvane VX-41", 1));  // nobody listens there
    EXPECT_FALSE(page.PrintCropCutTest());
    EXPECT_EQ(Logged().last(), "Failed");
}

}  // namespace
}  // namespace mendora
