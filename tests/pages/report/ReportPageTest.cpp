/*
 * Runs the report page against a scripted printer: fetching the report with its retries, building
 * the text and XML forms, and saving, backing up, exporting and opening files. The fixture scripts
 * a printer with three events, and a test then overrides the replies it needs, which stay in force
 * until they are scripted again. What the page builds is compared with what the format code makes
 * of the same replies under the same fake clock. File choices come from dialogs.paths, filled
 * before the call that asks for them, and written files are read back from a temporary home.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "EventBytes.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "PageFixture.h"
#include "ReportFixture.h"
#include "ScrambleReader.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/report/CReportDlg.h"
#include "pages/report/ReportPage.h"
#include "report/MachineEventLog.h"
#include "session/Session.h"

#include <QLineEdit>
#include <QTableView>

namespace mendora {
namespace {

using B = ReportBlock;
using test::Args;

class ReportPageTest : public test::PageFixture {
protected:
    ReportPageTest() : PageFixture(VX41_STATUS_POWER_ON) {
        // The records are numbered 1 to 3 and GetEventCount gives 3, the newest number; the two
        // must agree, because the page derives the range it reads from that number.
        events = test::EventRecord(1, 100, 0x1001) + test::EventRecord(2, 200, 0x1004) +
                 test::EventRecord(3, 300, 0x1008);
        fixture.Serve(fake);
        fake.On("GetEventCount").Out({3});
        fake.On("GetEventHistory").Bytes(events);
        fake.On("GetSerialNumber").Bytes("ZS00123");
    }
    // Hides the fixture's function of the same name and returns the log from its start, so lines
    // from earlier steps of a test are included.
    QStringList Logged() const { return test::LoggedTexts(session.log()); }
    // The forms the format code makes of the printer's blocks and history.
    QByteArray ExpectedText() {
        MachineEventLog log(session.controller().Get());
        // The end of the range is exclusive, so 4 takes in event 3. This reads the history from
        // the same fake printer, so a test that counts history calls must do so before asking for
        // an expected form.
        log.Fetch(1, 4);
        return fixture.report.SystemReportText(clock.Now()) + log.MachineEventText();
    }
    // Must be called before the clock is moved on, as the time goes into the document.
    QByteArray ExpectedXml() {
        MachineEventLog log(session.controller().Get());
        log.Fetch(1, 4);
        return ReportXmlDocument(fixture.report.SystemReportXml(clock.Now()),
                                 log.MachineEventXml());
    }

    test::ReportFixture fixture;
    ReportPage page{session};
    // Kept so that a test can make the history read fail and later script the same bytes again.
    QByteArray events;
};

TEST_F(ReportPageTest, GetFetchesBlocksAndTheWholeHistory) {
    ASSERT_TRUE(page.GetReport());
    EXPECT_EQ(Logged(), QStringList({"Getting System Report", "Succeeded"}));
    // Taken before the expected forms are built, since building them reads the history again and
    // would add calls to this list.
    const auto history = fake.CallsTo("GetEventHistory");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].args, Args({1000000, 1, 4})) << "the newest event is included";
    const QByteArray expectedText = ExpectedText();
    EXPECT_EQ(page.ReportText(), expectedText);
    EXPECT_TRUE(page.ReportText().contains("Event#3")) << page.ReportText().right(300).constData();
    EXPECT_EQ(page.ReportXml(), ExpectedXml());
}

TEST_F(ReportPageTest, FourthAttemptGoesWithoutAFreshHistory) {
    // Three attempts fail at the status and the fourth gets 1000. That last attempt does not even
    // ask for the event count, so the report succeeds with its history marked as missing.
    fake.On("GetSysStatus").Sequence({0, 0, 0}).Return(1000);
    ASSERT_TRUE(page.GetReport());
    EXPECT_EQ(fake.CountOf("GetSysStatus"), 4);
    EXPECT_EQ(fake.CountOf("GetEventCount"), 0);
    EXPECT_EQ(fake.CountOf("GetEventHistory"), 0);
    // Only the beginning is compared, because the text may go on after the blocks.
    EXPECT_TRUE(page.ReportText().startsWith(fixture.report.SystemReportText(clock.Now())));
    EXPECT_EQ(Logged().last(), "Succeeded");
    EXPECT_TRUE(page.HistoryMissing());
}

// The history read fails on every attempt: the report is kept without it, and says so.
TEST_F(ReportPageTest, ReportWithoutHistorySaysSo) {
    ASSERT_TRUE(page.GetReport());
    EXPECT_FALSE(page.HistoryMissing());
    EXPECT_FALSE(Logged().contains(ReportPage::kHistoryMissingText));

    fake.On("GetEventHistory").Return(0);
    ASSERT_TRUE(page.GetReport());
    // One read from the good Get above, then one for each of the three attempts that still want
    // the history; the fourth attempt leaves it out and succeeds.
    EXPECT_EQ(fake.CountOf("GetEventHistory"), 1 + 3);
    EXPECT_TRUE(page.HistoryMissing());
    const QStringList logged = Logged();
    ASSERT_GE(logged.size(), 2);
    // The notice comes just before the closing "Succeeded", so the log tells of the gap although
    // the Get as a whole counts as done.
    EXPECT_EQ(logged[logged.size() - 2], ReportPage::kHistoryMissingText);
    EXPECT_EQ(logged.last(), "Succeeded");
    EXPECT_FALSE(page.ReportText().contains("Event#"));

    // The return value has to be scripted again as well, because the 0 set above would otherwise
    // still make the read fail.
    fake.On("GetEventHistory").Bytes(events).Return(int(events.size()));
    ASSERT_TRUE(page.GetReport());
    EXPECT_FALSE(page.HistoryMissing()) << "a later complete Get clears it";
}

// A printer with no events (newest event number 0) has an empty history, read at once; it is
// no failed read of the history.
TEST_F(ReportPageTest, PrinterWithoutEventsHasAnEmptyHistory) {
    fake.On("GetEventCount").Out({0});
    // Any read would fail with this reply, so the test passes only if the count of 0 alone settles
    // that the history is empty.
    fake.On("GetEventHistory").Return(0);
    ASSERT_TRUE(page.GetReport());
    EXPECT_FALSE(page.HistoryMissing());
    EXPECT_EQ(fake.CountOf("GetSysStatus"), 1) << "one attempt";
    EXPECT_EQ(fake.CountOf("GetEventHistory"), 0) << "nothing to read";
    EXPECT_EQ(Logged().last(), "Succeeded");
    EXPECT_FALSE(Logged().contains(ReportPage::kHistoryMissingText));
    EXPECT_TRUE(page.Events().empty());
    EXPECT_TRUE(page.ReportText().startsWith(fixture.report.SystemReportText(clock.Now())));
}

TEST_F(ReportPageTest, FailedGetEmptiesTheTextAndKeepsTheXml) {
    ASSERT_TRUE(page.GetReport());
    const QByteArray xml = page.ReportXml();
    fake.On("GetRtStatus").Return(0);
    EXPECT_FALSE(page.GetReport());
    // One call from the good Get and four from the failed one: leaving out the history on the
    // fourth attempt does not help when a block itself cannot be read.
    EXPECT_EQ(fake.CountOf("GetRtStatus"), 5);
    EXPECT_EQ(Logged().last(), "Failed");
    EXPECT_TRUE(page.ReportText().isEmpty());
    EXPECT_EQ(page.ReportXml(), xml);

    // Without a controller the Get stops after its start line: no call to the printer and no
    // "Failed", unlike a Get that used up its attempts.
    session.controller().Clear();
    fake.ClearCalls();
    EXPECT_FALSE(page.GetReport());
    EXPECT_TRUE(fake.Calls().empty());
    EXPECT_EQ(Logged().last(), "Getting System Report");
}

TEST_F(ReportPageTest, SaveTypeFollowsTheEndOfTheName) {
    ASSERT_TRUE(page.GetReport());
    // The text form is held with CRLF and saved with LF alone, while the XML keeps its CRLF. The
    // two assertions below make sure that there are carriage returns to tell the cases apart.
    QByteArray lf = page.ReportText();
    lf.replace("\r", "");
    ASSERT_TRUE(page.ReportText().contains("\r\n"));
    ASSERT_TRUE(page.ReportXml().contains("\r\n"));
    // The end of the name decides twice: ".qel" scrambles, and what stands before it picks the
    // form, so "r.xml.qel" is scrambled XML and "r.qel" scrambled text. Case counts: "R.XML" is
    // saved as text.
    struct Case {
        const char* name;
        QByteArray expected;
        bool scrambled;
    } cases[] = {{"r.xml", page.ReportXml(), false},
                 {"R.XML", lf, false},
                 {"r.txt", lf, false},
                 {"r.xml.qel", page.ReportXml(), true},
                 {"r.qel", lf, true}};
    for (const auto& c : cases) {
        const QString path = home.Path() + "/" + c.name;
        dialogs.paths = {path};
        // An empty folder makes the page ask for a path; with a folder it builds the name itself
        // and asks nothing, as in a backup.
        ASSERT_TRUE(page.SaveReport(QString())) << c.name;
        const QByteArray bytes = Read(path);
        if (c.scrambled) {
            const auto plain = test::UnscrambleReport(bytes);
            ASSERT_TRUE(plain) << c.name;
            EXPECT_EQ(*plain, c.expected) << c.name;
        } else {
            EXPECT_EQ(bytes, c.expected) << c.name;
        }
    }
    // The proposed name has no ending, which leaves the choice of type to the user.
    EXPECT_EQ(dialogs.fileChoices[0].fileName, "VX-41_ZS00123_20260307_0905");
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

// Built alone, each form is the same as when both are built, and its Save writes the same.
TEST_F(ReportPageTest, OnlyTheFormToBeSavedIsBuiltWhenAsked) {
    ASSERT_TRUE(page.GetReport());
    const QByteArray text = page.ReportText(), xml = page.ReportXml();
    struct Case {
        const char* name;
        bool xmlForm;
    } cases[] = {
        {"r.xml", true}, {"r.xml.qel", true}, {"r.qel", false}, {"r.txt", false}, {"R.XML", false}};
    for (const auto& c : cases) {
        ReportPage alone(session);
        // Has to come before GetReport, because it decides which form the Get builds; the other
        // one stays empty.
        alone.BuildOnlyForm(ReportFileTypeOf(c.name));
        ASSERT_TRUE(alone.GetReport()) << c.name;
        EXPECT_EQ(alone.ReportXml(), c.xmlForm ? xml : QByteArray()) << c.name;
        EXPECT_EQ(alone.ReportText(), c.xmlForm ? QByteArray() : text) << c.name;
        for (ReportPage* p : {&page, &alone}) {
            // The prefixes keep the two pages' files apart, so that their bytes can be compared,
            // scrambled ones included.
            dialogs.paths = {home.Path() + "/" + (p == &page ? "both_" : "alone_") + c.name};
            ASSERT_TRUE(p->SaveReport(QString())) << c.name;
        }
        EXPECT_EQ(Read(home.Path() + "/alone_" + c.name), Read(home.Path() + "/both_" + c.name))
            << c.name;
    }
}

TEST_F(ReportPageTest, BackupWritesTheTextFormAlsoAfterAFailedGet) {
    const QString folder = session.log().GetDataFolder() + "backup/";
    ASSERT_TRUE(page.GetReport());
    ASSERT_TRUE(page.SaveReport(folder));
    const QByteArray text = Read(folder + "VX-41_ZS00123_20260307_0905.txt");
    EXPECT_FALSE(text.contains('\r'));
    // The size differs by exactly the number of carriage returns, so nothing else was dropped on
    // the way to the disk.
    EXPECT_EQ(text.size(), page.ReportText().size() - page.ReportText().count('\r'));

    fake.On("GetSysStatus").Return(0);
    // One minute on, the name ends in 0906 instead of 0905, so the second backup gets a plain name
    // of its own.
    clock.Advance(60'000);
    EXPECT_FALSE(page.GetReport());
    // A backup succeeds even with an empty report, whereas a Save through the dialog refuses one.
    ASSERT_TRUE(page.SaveReport(folder));
    EXPECT_EQ(Read(folder + "VX-41_ZS00123_20260307_0906.txt"), QByteArray());
}

TEST_F(ReportPageTest, NothingToScrambleOrNowhereToWriteIsSaid) {
    // Each SaveReport takes the next path: the first two before any Get, the third into a folder
    // that does not exist, the last one writable.
    dialogs.paths = {home.Path() + "/empty.txt", home.Path() + "/empty.qel",
                     home.Path() + "/missing/folder/r.txt", home.Path() + "/r.xml"};
    EXPECT_FALSE(page.SaveReport(QString()));
    EXPECT_FALSE(QFile::exists(home.Path() + "/empty.txt")) << "no empty report file before a Get";
    EXPECT_FALSE(page.SaveReport(QString()));
    EXPECT_FALSE(QFile::exists(home.Path() + "/empty.qel")) << "no empty container is left";
    ASSERT_EQ(dialogs.Messages().size(), 2);
    EXPECT_TRUE(dialogs.Messages()[0].contains("Get the report first"));

    ASSERT_TRUE(page.GetReport());
    EXPECT_FALSE(page.SaveReport(QString()));
    ASSERT_EQ(dialogs.Messages().size(), 3);
    // The box names the path, and the folder is not created for the user.
    EXPECT_TRUE(dialogs.Messages()[2].contains("missing/folder/r.txt"));
    ASSERT_TRUE(page.SaveReport(QString()));
    EXPECT_EQ(test::LoggedTexts(session.log()).last(), "Saved to " + home.Path() + "/r.xml");

    // A failed Get empties the report: Save then writes nothing rather than an empty file.
    fake.On("GetSysStatus").Return(0);
    EXPECT_FALSE(page.GetReport());
    dialogs.paths = {home.Path() + "/after-failed-get.txt"};
    EXPECT_FALSE(page.SaveReport(QString()));
    EXPECT_FALSE(QFile::exists(home.Path() + "/after-failed-get.txt"));
}

TEST_F(ReportPageTest, EventsAsEntriesTableAndCsv) {
    ASSERT_TRUE(page.GetReport());
    ASSERT_EQ(page.Events().size(), 3u);
    EXPECT_EQ(page.Events()[0].number, 1u);
    EXPECT_EQ(page.Events()[2].number, 3u);
    for (const auto& e : page.Events())
        EXPECT_TRUE(page.ReportText().contains(e.stamp + " Event#" + QByteArray::number(e.number) +
                                               ": " + e.text))
            << "the entries are the text form's lines";

    // Skipping empty parts drops the piece after the last line end, which leaves the header and
    // one line for each of the three events.
    const QStringList lines = QString::fromUtf8(page.EventsCsv()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Number,Date,Event");
    EXPECT_TRUE(lines[1].startsWith("1,\"")) << lines[1].toStdString();

    CReportDlg view(page);
    ASSERT_EQ(view.eventTable()->model()->rowCount(), 3);
    // The entries run from the oldest to the newest, but the view opens sorted the other way, so
    // row 0 is event 3.
    EXPECT_EQ(view.eventTable()->model()->index(0, 0).data().toString(), "3") << "newest first";
    view.eventFilter()->setText(QString::fromLatin1(page.Events()[1].text.left(6)));
    // Other events may begin with the same six characters, so at least one row is all that can be
    // expected.
    EXPECT_GE(view.eventTable()->model()->rowCount(), 1);
    view.eventFilter()->setText("no event says this");
    EXPECT_EQ(view.eventTable()->model()->rowCount(), 0);

    dialogs.paths = {home.Path() + "/events.csv"};
    ASSERT_TRUE(page.ExportEvents());
    EXPECT_EQ(Read(home.Path() + "/events.csv"), page.EventsCsv());
}

TEST(ReportPageCsv, NothingToExportBeforeAGet) {
    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    Session session{clock, dialogs};
    ReportPage page(session);
    // No controller is set here, so the header must come from the page alone.
    EXPECT_EQ(page.EventsCsv(), "Number,Date,Event\r\n") << "before a Get: the header alone";
    EXPECT_FALSE(page.ExportEvents()) << "nothing to export is said, not written";
    EXPECT_EQ(dialogs.Messages().size(), 1);
}

TEST_F(ReportPageTest, BaseNameNeverLeavesTheFolder) {
    // Only the first eight bytes count, "../x/y/z". Each dot and slash becomes an underscore,
    // giving "___x_y_z", and the separator after VX-41 makes it four in a row, so the serial
    // number cannot lead into another folder.
    fake.On("GetSerialNumber").Bytes("../x/y/zzz");  // eight bytes, no zero
    session.SetModelName("Orvane VX-41");
    EXPECT_EQ(page.BaseName(), "VX-41____x_y_z_20260307_0905");
    // When the read fails the serial number is empty, and the two separators meet as a double
    // underscore.
    fake.On("GetSerialNumber").Return(-1).Bytes("");
    EXPECT_EQ(page.BaseName(), "VX-41__20260307_0905");
}

// A FIFO or a device chosen as the report to open used to block or fill memory.
TEST_F(ReportPageTest, OpenRefusesFilesThatAreNotRegular) {
    const QString fifo = home.Path() + "/fifo.txt", zero = home.Path() + "/zero.txt";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The link itself is harmless; its target is a device without an end, so the check has to
    // follow links. Opening the FIFO for reading would wait for a writer that does not come.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    for (const QString& path : {fifo, zero}) {
        dialogs.shown.clear();
        dialogs.paths = {path};
        EXPECT_FALSE(page.OpenReportFile());
        EXPECT_EQ(dialogs.Messages(), QStringList{QString("6, %1 could not be read").arg(path)});
        EXPECT_TRUE(page.ReportText().isEmpty());
    }
}

TEST_F(ReportPageTest, OpenShowsAFileUpToItsZeroTrimmed) {
    const QString path = home.Path() + "/saved.txt";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because the text contains a zero, at which the constructor would
    // otherwise stop; 22 also counts the literal's own closing zero. Everything from the first
    // zero on is cut, then the white space at both ends, which leaves "report body".
    f.write(QByteArray("\n  report body\n\0after", 22));
    f.close();
    dialogs.paths = {path};
    ASSERT_TRUE(page.OpenReportFile());
    EXPECT_EQ(page.ReportText(), "report body");
    EXPECT_TRUE(Logged().isEmpty());
}

}  // namespace
}  // namespace mendora
