/*
 * Checks the operation log, which sends each line to the pane, to the day's file or to both, and
 * holds this run's lines for the file in memory. The tests log through LogText and LogMessage and
 * then compare the file, the held lines and the pane with the expected bytes. The file's name
 * comes from the model, the serial and the clock's date, so changing the names or passing midnight
 * moves the log to another file. Several tests damage the file or its folder between two lines,
 * because the next logged line is what brings the file up to date. A fake clock makes the stamps
 * and the change of day predictable.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "base/TimeStamp.h"
#include "log/MessageTable.h"
#include "log/OperationLog.h"
#include "session/DataFolders.h"

namespace mendora {
namespace {

// Gives each test a log in a temporary home, with its folders made and its names set.
class LogFixture : public ::testing::Test {
protected:
    LogFixture() {
        MessageTable::SetLanguage(Language::English);
        // The folders come first, since the day's file is written into one of them and the log
        // does not bring back a missing folder when it writes.
        CreateDataFolders(log, "/opt/mendora/mendora");
        log.SetLogNames("Orvane VX-41", "NOSERIAL");
    }

    // A file that cannot be read gives a marker and not empty bytes, so a missing file is not
    // mistaken for an empty one.
    QByteArray FileBytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The path is asked for on each call, so this follows the clock's date and the names then set.
    // To look at an earlier file, keep its path before changing either.
    QByteArray DailyFile() const { return FileBytes(log.DailyLogPath()); }
    // Builds the exact bytes of a logged line: the stamp, the separator with one blank before the
    // colon and two after it, the text and \r\n.
    static QByteArray Line(const char* stamp, const char* text) {
        return QByteArray(stamp) + " :  " + text + "\r\n";
    }

    test::TempHome home;
    // The month, day, hour, minute and second are all below ten, so a stamp without leading zeros
    // would not match.
    test::FakeClock clock{QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2))};
    test::ScriptedDialogs dialogs;
    OperationLog log{clock, dialogs};
};

// A FIFO as the day's log used to block the read for good; it is refused at once, shown,
// and stays a FIFO.
TEST_F(LogFixture, FifoAsDailyLogIsRefusedNotWaitedOn) {
    // mkfifo takes the bytes of a file name, so the path is converted by Qt's own rule for file
    // names.
    const QByteArray path = QFile::encodeName(log.DailyLogPath());
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    bool refused = false;
    // The result alone does not tell why nothing was loaded; the flag marks a refusal as opposed
    // to a file that is not there.
    EXPECT_FALSE(log.LoadTextFile(OperationLog::DailyLog, &refused));
    EXPECT_TRUE(refused);
    EXPECT_EQ(dialogs.Messages(), QStringList{QString("6, %1").arg(log.DailyLogPath())});
    struct stat st {};
    // lstat looks at the entry itself, so a link put in its place would be noticed too.
    ASSERT_EQ(::lstat(path.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The slash after the day is part of the stamp. TwoDigit pads to at least two digits and never
// cuts, so 123 stays "123".
TEST(TimeStamp, PadsEveryFieldButTheYear) {
    EXPECT_EQ(ReportTimeStamp(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2))),
              "2026/03/07/ 09:05:02");
    EXPECT_EQ(ReportTimeStamp(QDateTime(QDate(2031, 12, 25), QTime(23, 59, 10))),
              "2031/12/25/ 23:59:10");
    EXPECT_EQ(TwoDigit(0), "00");
    EXPECT_EQ(TwoDigit(9), "09");
    EXPECT_EQ(TwoDigit(10), "10");
    EXPECT_EQ(TwoDigit(123), "123");
}

// Level 0 goes to the pane, 1 to the file, 2 to neither and 3 to both. A line at level 2 still
// counts as logged, so the call returns true.
TEST_F(LogFixture, LevelsDecideWhereTheLineGoes) {
    EXPECT_EQ(log.DailyLogPath(), log.GetDataFolder() + "log/Orvane VX-41_NOSERIAL_20260307.log");
    ASSERT_TRUE(log.LogText(3, "both"));
    ASSERT_TRUE(log.LogText(0, "pane"));
    ASSERT_TRUE(log.LogText(1, "file"));
    ASSERT_TRUE(log.LogText(2, "nowhere"));
    const QByteArray both = Line("2026/03/07/ 09:05:02", "both");
    EXPECT_EQ(log.PaneText().toUtf8(), both + Line("2026/03/07/ 09:05:02", "pane"));
    EXPECT_EQ(log.HeldLines(), both + Line("2026/03/07/ 09:05:02", "file"));
    // No earlier run wrote to this file, so it holds exactly the lines kept in memory.
    EXPECT_EQ(DailyFile(), log.HeldLines());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LogFixture, RepeatedTextIsDropped) {
    ASSERT_TRUE(log.LogMessage(3, MsgId::Succeeded));
    // Copies taken before the repeats show that a dropped line leaves both the buffer and the pane
    // untouched.
    const QByteArray buffer = log.HeldLines();
    const QString pane = log.PaneText();
    EXPECT_FALSE(log.LogText(3, "Succeeded"));
    EXPECT_FALSE(log.LogText(0, "Succeeded")) << "a different level is still a repetition";
    EXPECT_EQ(log.HeldLines(), buffer);
    EXPECT_EQ(log.PaneText(), pane);
    ASSERT_TRUE(log.LogText(3, "Succeeded On"));
    // The comparison is made on the finished text, after the placeholders are filled in, and not
    // on the id.
    EXPECT_FALSE(log.LogMessage(1, MsgId::SucceededWith, "On"))
        << "another id with the same text too";
    ASSERT_TRUE(log.LogText(3, "Failed"));
    // Only the text directly before counts: with "Failed" in between, "Succeeded" is accepted
    // again.
    EXPECT_TRUE(log.LogText(3, "Succeeded"));
}

TEST_F(LogFixture, PlaceholdersAreReplacedInTurn) {
    ASSERT_TRUE(log.LogMessage(3, MsgId::ValueChanged, "Off", "On"));
    EXPECT_EQ(log.LastMessage(), "Off changed to On");
    // The first value itself contains %p2, which the next step replaces, so the text becomes
    // "Succeeded On".
    ASSERT_TRUE(log.LogMessage(3, MsgId::SucceededWith, "%p2", "On"));
    EXPECT_EQ(log.LastMessage(), "Succeeded On");
    EXPECT_TRUE(log.LogMessage(3, 65000)) << "an id without a string logs the empty text";
    EXPECT_EQ(log.LastMessage(), "");
}

TEST_F(LogFixture, PaneOnlyLineStillRewritesTheFile) {
    ASSERT_TRUE(log.LogText(3, "first"));
    // The file is removed so that its return can only come from the line logged next, although
    // that line itself goes to the pane alone.
    ASSERT_TRUE(QFile::remove(log.DailyLogPath()));
    ASSERT_TRUE(log.LogText(0, "pane only"));
    EXPECT_EQ(DailyFile(), Line("2026/03/07/ 09:05:02", "first"));
}

// Each day's file holds that day's lines only; the pane goes on showing everything.
TEST_F(LogFixture, LineAfterMidnightStartsTheNewDaysFile) {
    clock.SetNow(QDateTime(QDate(2026, 3, 7), QTime(23, 59, 59)));
    ASSERT_TRUE(log.LogText(3, "late"));
    // The path is kept before the clock moves, because DailyLogPath would name the new day's file
    // afterwards.
    const QString yesterday = log.DailyLogPath();
    // Two seconds after 23:59:59 is 00:00:01 on the 8th. The later step of 86,400,000 ms is one
    // full day, to the same time on the 9th.
    clock.Advance(2000);
    ASSERT_TRUE(log.LogText(3, "early"));
    clock.Advance(86'400'000);
    ASSERT_TRUE(log.LogText(1, "next day"));
    ASSERT_TRUE(log.SaveTextFile(OperationLog::DailyLog));
    const QByteArray late = Line("2026/03/07/ 23:59:59", "late");
    const QByteArray early = Line("2026/03/08/ 00:00:01", "early");
    const QByteArray next = Line("2026/03/09/ 00:00:01", "next day");
    EXPECT_EQ(FileBytes(yesterday), late);
    EXPECT_EQ(FileBytes(log.GetDataFolder() + "log/Orvane VX-41_NOSERIAL_20260308.log"), early);
    EXPECT_EQ(DailyFile(), next);
    EXPECT_TRUE(log.DailyLogPath().endsWith("_20260309.log"));
    // "next day" was logged at level 1, so it is in its file but not in the pane.
    EXPECT_EQ(log.PaneText().toUtf8(), late + early);
    EXPECT_TRUE(dialogs.shown.empty());
}

// A new day's file that is already there (an earlier run after midnight) is continued.
TEST_F(LogFixture, NewDaysFileAlreadyThereIsContinued) {
    clock.SetNow(QDateTime(QDate(2026, 3, 7), QTime(23, 59, 59)));
    ASSERT_TRUE(log.LogText(3, "late"));
    const QString today = log.GetDataFolder() + "log/Orvane VX-41_NOSERIAL_20260308.log";
    {
        // The inner block closes the file, and so writes it out, before the log touches it.
        QFile f(today);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Line("2026/03/08/ 00:00:00", "other run"));
    }
    clock.Advance(2000);
    // The first line of the new day has to go behind what the file already holds and must not
    // replace it.
    ASSERT_TRUE(log.LogText(3, "early"));
    EXPECT_EQ(FileBytes(today),
              Line("2026/03/08/ 00:00:00", "other run") + Line("2026/03/08/ 00:00:01", "early"));
}

// Lines the old day's file could not take are not lost at midnight: they go ahead of the
// new day's lines once a file can be written.
TEST_F(LogFixture, LinesNotWrittenBeforeMidnightAreCarried) {
    const QString folder = log.GetDataFolder() + "log";
    clock.SetNow(QDateTime(QDate(2026, 3, 7), QTime(23, 59, 58)));
    ASSERT_TRUE(log.LogText(3, "written"));
    // With the folder gone the next line cannot be written and stays in memory. "written" is held
    // as well, which is why the old day's file can be restored in full.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    clock.Advance(1000);
    ASSERT_TRUE(log.LogText(3, "stuck"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Moves from 23:59:59 to 00:00:01 on the 8th. The folder is back by then, so "stuck" still
    // goes to the file of the 7th and not into the new one.
    clock.Advance(2000);
    ASSERT_TRUE(log.LogText(3, "early"));
    EXPECT_EQ(FileBytes(folder + "/Orvane VX-41_NOSERIAL_20260307.log"),
              Line("2026/03/07/ 23:59:58", "written") + Line("2026/03/07/ 23:59:59", "stuck"))
        << "the old day's file is brought up to date first";
    EXPECT_EQ(DailyFile(), Line("2026/03/08/ 00:00:01", "early"));

    clock.Advance(86'400'000);
    // A folder under the file's own name blocks that day's file alone, and unlike the folder
    // removed above it is not put right afterwards.
    ASSERT_TRUE(QDir().mkdir(log.DailyLogPath()));  // day 9's file cannot be written
    ASSERT_TRUE(log.LogText(3, "stuck again"));
    clock.Advance(86'400'000);
    ASSERT_TRUE(log.LogText(3, "day after"));
    // The carried line keeps the stamp of the time it was logged, the 9th, although it is now in
    // the file of the 10th.
    EXPECT_EQ(DailyFile(), Line("2026/03/09/ 00:00:01", "stuck again") +
                               Line("2026/03/10/ 00:00:01", "day after"))
        << "a line whose own day's file cannot be written follows into the next one";
}

TEST_F(LogFixture, LargeDailyFileIsLoadedWholeAndKept) {
    // At 1,300,000 bytes or more the file is longer than the 1,048,576 bytes that a load reads, so
    // this shows that the rest is not cut off.
    QByteArray earlier;
    while (earlier.size() < 1'300'000) earlier += Line("2026/03/07/ 08:00:00", "earlier run");
    {
        QFile f(log.DailyLogPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    ASSERT_TRUE(log.LoadTextFile(OperationLog::DailyLog));
    ASSERT_TRUE(log.LogText(3, "next"));
    // The new line goes behind the whole earlier content, including the part beyond what was read.
    EXPECT_EQ(DailyFile(), earlier + Line("2026/03/07/ 09:05:02", "next"));
}

// The log remembers what it wrote. When the file no longer matches, it is written anew from the
// held lines and the foreign line disappears.
TEST_F(LogFixture, FileChangedBehindOurBackIsRewrittenFromTheBuffer) {
    ASSERT_TRUE(log.LogText(3, "one"));
    {
        QFile f(log.DailyLogPath());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("edited by hand\r\n");
    }
    ASSERT_TRUE(log.LogText(3, "two"));
    EXPECT_EQ(DailyFile(), log.HeldLines());
}

// What earlier runs wrote is not held in memory, yet comes through an edit behind our back,
// a connection's new names and a removed file as it did when the whole day was held.
TEST_F(LogFixture, EarlierRunsPartSurvivesWithoutBeingHeld) {
    const QByteArray earlier = Line("2026/03/07/ 08:00:00", "earlier run");
    {
        QFile f(log.DailyLogPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    ASSERT_TRUE(log.LoadTextFile(OperationLog::DailyLog));
    // Loading takes note of the earlier part without adding it to the held lines, which are this
    // run's alone.
    EXPECT_TRUE(log.HeldLines().isEmpty());
    ASSERT_TRUE(log.LogText(3, "one"));
    {
        QFile f(log.DailyLogPath());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("edited by hand\r\n");
    }
    ASSERT_TRUE(log.LogText(3, "two"));
    // The hand edit is gone, while the earlier run's part is kept although it is not in memory.
    const QByteArray day =
        earlier + Line("2026/03/07/ 09:05:02", "one") + Line("2026/03/07/ 09:05:02", "two");
    EXPECT_EQ(DailyFile(), day);

    // Kept before the names change, to show later that the old file was left as it was.
    const QString before = log.DailyLogPath();
    log.SetLogNames("Orvane VX-41", "AB12345");
    // No file exists under the new names, so there is nothing to load. The day so far is carried
    // over instead, and the new file starts with it.
    EXPECT_FALSE(log.LoadTextFile(OperationLog::DailyLog));
    ASSERT_TRUE(log.LogText(3, "three"));
    EXPECT_EQ(FileBytes(before), day);
    EXPECT_EQ(DailyFile(), day + Line("2026/03/07/ 09:05:02", "three"));

    ASSERT_TRUE(QFile::remove(log.DailyLogPath()));
    ASSERT_TRUE(log.LogText(3, "four"));
    // Once the file is removed the earlier run's part cannot be recovered, so just the four lines
    // of this run come back.
    EXPECT_EQ(DailyFile(),
              Line("2026/03/07/ 09:05:02", "one") + Line("2026/03/07/ 09:05:02", "two") +
                  Line("2026/03/07/ 09:05:02", "three") + Line("2026/03/07/ 09:05:02", "four"))
        << "a removed file gets back this run's lines; what was there before is gone";
}

// Loading the file of the new names after a connection continues it; nothing is read.
TEST_F(LogFixture, ExistingFileOfTheNewNamesIsContinued) {
    ASSERT_TRUE(log.LogText(3, "before connection"));
    log.SetLogNames("Orvane VX-41", "AB12345");
    // Here the new names already have a file, in contrast to the test before. This run's earlier
    // line stays in the old file and is not copied into it.
    const QByteArray theirs = Line("2026/03/07/ 07:00:00", "earlier run of this printer");
    {
        QFile f(log.DailyLogPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(theirs);
    }
    ASSERT_TRUE(log.LoadTextFile(OperationLog::DailyLog));
    ASSERT_TRUE(log.LogText(3, "after connection"));
    // "before connection" is missing from the expected content on purpose.
    EXPECT_EQ(DailyFile(), theirs + Line("2026/03/07/ 09:05:02", "after connection"));
}

// The first connection of the day on a long pre-connection file: the new names' file starts
// with that file's first whole lines up to 1 MiB (what a load reads) and this run's lines; the
// earlier file keeps everything.
TEST_F(LogFixture, NewNamesTakeTheLoadedPartOfALongEarlierFile) {
    // One line is 58 bytes: 20 for the stamp, 4 for the separator, 32 for the text and 2 for the
    // line end.
    const QByteArray line = Line("2026/03/07/ 08:00:00", "an earlier run's line of the day");
    QByteArray earlier;
    while (earlier.size() < 1'048'576 + 5 * line.size()) earlier += line;
    {
        QFile f(log.DailyLogPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    ASSERT_TRUE(log.LoadTextFile(OperationLog::DailyLog));
    ASSERT_TRUE(log.LogText(3, "before connection"));
    const QString before = log.DailyLogPath();
    // Saved under the old names first, so that file is complete before the log turns to another
    // one.
    ASSERT_TRUE(log.SaveTextFile(OperationLog::DailyLog));
    log.SetLogNames("Orvane VX-41", "AB12345");
    EXPECT_FALSE(log.LoadTextFile(OperationLog::DailyLog));
    ASSERT_TRUE(log.LogText(3, "after connection"));

    const QByteArray run = Line("2026/03/07/ 09:05:02", "before connection") +
                           Line("2026/03/07/ 09:05:02", "after connection");
    // The number of whole lines that fit: 1,048,576 / 58 gives 18,078 lines or 1,048,524 bytes.
    // The 52 bytes left over would be part of a line and are not taken.
    const qsizetype whole = (1'048'576 / line.size()) * line.size();
    EXPECT_EQ(DailyFile(), earlier.left(whole) + run);
    // The limit applies to what the new file takes over; the old file keeps the lines beyond it.
    EXPECT_EQ(FileBytes(before), earlier + Line("2026/03/07/ 09:05:02", "before connection"));
}

// One way of making the day's file impossible to write, and how to undo it. GoogleTest finds
// PrintTo by its name and uses it to show the case by name when a test fails.
struct Fault {
    friend void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }
    const char* name;
    // Both functions get the log folder and the file's path and use whichever they need. They
    // return void, which the ASSERT macros inside them require.
    std::function<void(const QString& logFolder, const QString& file)> make;
    std::function<void(const QString& logFolder, const QString& file)> mend;
    // The number expected at the start of the message shown to the user.
    int cause;
};

// Joins the log fixture with the parameter, so each fault starts with fresh folders and an empty
// log.
class LogFaults : public LogFixture, public ::testing::WithParamInterface<Fault> {};

// Every line logged while the file cannot be written shows the cause again; the lines stay
// in the buffer and all reach the file once it can be written.
TEST_P(LogFaults, EveryLineReportsAndNothingIsLost) {
    const Fault& f = GetParam();
    const QString folder = log.GetDataFolder() + "log";
    const QString file = log.DailyLogPath();
    // Logged while all is well, so the file exists before the fault is made; two of the faults
    // change or remove it.
    ASSERT_TRUE(log.LogText(3, "before"));
    f.make(folder, file);
    // The call still returns true, since the line was taken into the log even though the file
    // could not be written. The two texts must differ, or the second would be dropped as a repeat
    // and show no message.
    EXPECT_TRUE(log.LogText(3, "during 1"));
    EXPECT_TRUE(log.LogText(3, "during 2"));
    const QString expected = QString("%1, %2 failed to open file").arg(f.cause).arg(file);
    EXPECT_EQ(dialogs.Messages(), QStringList({expected, expected}));
    f.mend(folder, file);
    ASSERT_TRUE(log.LogText(3, "after"));
    EXPECT_EQ(DailyFile(), log.HeldLines());
    // Four lines: "before", "during 1", "during 2" and "after". The last one brings the two held
    // lines into the file with it.
    EXPECT_EQ(log.HeldLines().count("\r\n"), 4);
}

// The cause is 3 where the folder on the way to the file is missing or is no folder, and 5 where
// the path is there but cannot be opened for writing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogFaults,
    ::testing::Values(
        Fault{"MissingFolder",
              [](const QString& d, const QString&) { ASSERT_TRUE(QDir(d).removeRecursively()); },
              [](const QString& d, const QString&) { ASSERT_TRUE(QDir().mkdir(d)); }, 3},
        Fault{"FolderIsAFile",
              [](const QString& d, const QString&) {
                  // The folder has to go before a file can take its name.
                  ASSERT_TRUE(QDir(d).removeRecursively());
                  // Opening for writing is enough to create the file; it stays empty.
                  QFile f(d);
                  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
              },
              [](const QString& d, const QString&) {
                  // Undone in the reverse order: the file gives up the name, then the folder is
                  // made again. The log file that was in it is written anew from the held lines.
                  ASSERT_TRUE(QFile::remove(d));
                  ASSERT_TRUE(QDir().mkdir(d));
              },
              3},
        Fault{"ReadOnlyFile",
              [](const QString&, const QString& f) {
                  // The file stays readable and keeps its content, so this case covers writing
                  // being refused and nothing else.
                  ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::ReadOther));
              },
              [](const QString&, const QString& f) {
                  ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner));
              },
              5},
        Fault{"FileIsAFolder",
              [](const QString&, const QString& f) {
                  // The file is removed so that a folder can stand under its name. Mending takes
                  // the folder away again and leaves no file, so the next line has to create it.
                  ASSERT_TRUE(QFile::remove(f));
                  ASSERT_TRUE(QDir().mkdir(f));
              },
              [](const QString&, const QString& f) { ASSERT_TRUE(QDir().rmdir(f)); }, 5}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mendora
