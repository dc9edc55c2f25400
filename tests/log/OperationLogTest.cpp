#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "session/DataFolders.h"
#include "log/MessageTable.h"
#include "log/OperationLog.h"
#include "base/TimeStamp.h"

namespace mendora {
namespace {

class LogFixture : public ::testing::Test {
protected:
    LogFixture() {
        MessageTable::SetLanguage(Language::English);
        CreateDataFolders(log, "/opt/mendora/mendora");
        log.SetLogNames("Orvane VX-41", "NOSERIAL");
    }

    QByteArray FileBytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QByteArray DailyFile() const { return FileBytes(log.DailyLogPath()); }
    static QByteArray Line(const char* stamp, const char* text) {
        return QByteArray(stamp) + " :  " + text + "\r\n";
    }

    test::TempHome home;
    test::FakeClock clock{QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2))};
    test::ScriptedDialogs dialogs;
    OperationLog log{clock, dialogs};
};

TEST(TimeStamp, PadsEveryFieldButTheYear) {
    EXPECT_EQ(ReportTimeStamp(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2))), "2026/03/07/ 09:05:02");
    EXPECT_EQ(ReportTimeStamp(QDateTime(QDate(2031, 12, 25), QTime(23, 59, 10))),
              "2031/12/25/ 23:59:10");
    EXPECT_EQ(TwoDigit(0), "00");
    EXPECT_EQ(TwoDigit(9), "09");
    EXPECT_EQ(TwoDigit(10), "10");
    EXPECT_EQ(TwoDigit(123), "123");
}

TEST_F(LogFixture, LevelsDecideWhereTheLineGoes) {
    EXPECT_EQ(log.DailyLogPath(), log.GetDataFolder() + "log/Orvane VX-41_NOSERIAL_20260307.log");
    ASSERT_TRUE(log.LogText(3, "both"));
    ASSERT_TRUE(log.LogText(0, "pane"));
    ASSERT_TRUE(log.LogText(1, "file"));
    ASSERT_TRUE(log.LogText(2, "nowhere"));
    const QByteArray both = Line("2026/03/07/ 09:05:02", "both");
    EXPECT_EQ(log.PaneText().toUtf8(), both + Line("2026/03/07/ 09:05:02", "pane"));
    EXPECT_EQ(log.DailyBuffer(), both + Line("2026/03/07/ 09:05:02", "file"));
    EXPECT_EQ(DailyFile(), log.DailyBuffer());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LogFixture, RepeatedTextIsDropped) {
    ASSERT_TRUE(log.LogMessage(3, MsgId::Succeeded));
    const QByteArray buffer = log.DailyBuffer();
    const QString pane = log.PaneText();
    EXPECT_FALSE(log.LogText(3, "Succeeded"));
    EXPECT_FALSE(log.LogText(0, "Succeeded")) << "a different level is still a repetition";
    EXPECT_EQ(log.DailyBuffer(), buffer);
    EXPECT_EQ(log.PaneText(), pane);
    ASSERT_TRUE(log.LogText(3, "Succeeded On"));
    EXPECT_FALSE(log.LogMessage(1, MsgId::SucceededWith, "On"))
        << "another id with the same text too";
    ASSERT_TRUE(log.LogText(3, "Failed"));
    EXPECT_TRUE(log.LogText(3, "Succeeded"));
}

TEST_F(LogFixture, PlaceholdersAreReplacedInTurn) {
    ASSERT_TRUE(log.LogMessage(3, MsgId::ValueChanged, "Off", "On"));
    EXPECT_EQ(log.LastMessage(), "Off changed to On");
    ASSERT_TRUE(log.LogMessage(3, MsgId::SucceededWith, "%p2", "On"));
    EXPECT_EQ(log.LastMessage(), "Succeeded On");
    EXPECT_TRUE(log.LogMessage(3, 65000)) << "an id without a string logs the empty text";
    EXPECT_EQ(log.LastMessage(), "");
}

TEST_F(LogFixture, PaneOnlyLineStillRewritesTheFile) {
    ASSERT_TRUE(log.LogText(3, "first"));
    ASSERT_TRUE(QFile::remove(log.DailyLogPath()));
    ASSERT_TRUE(log.LogText(0, "pane only"));
    EXPECT_EQ(DailyFile(), Line("2026/03/07/ 09:05:02", "first"));
}

TEST_F(LogFixture, LineAfterMidnightTakesTheWholeBufferToTheNewDaysFile) {
    clock.SetNow(QDateTime(QDate(2026, 3, 7), QTime(23, 59, 59)));
    ASSERT_TRUE(log.LogText(3, "late"));
    const QString yesterday = log.DailyLogPath();
    clock.Advance(2000);
    ASSERT_TRUE(log.LogText(3, "early"));
    EXPECT_TRUE(log.DailyLogPath().endsWith("_20260308.log"));
    const QByteArray both =
        Line("2026/03/07/ 23:59:59", "late") + Line("2026/03/08/ 00:00:01", "early");
    EXPECT_EQ(DailyFile(), both);
    EXPECT_EQ(FileBytes(yesterday), Line("2026/03/07/ 23:59:59", "late"));
}

TEST_F(LogFixture, LargeDailyFileIsLoadedWholeAndKept) {
    QByteArray earlier;
    while (earlier.size() < 1'300'000) earlier += Line("2026/03/07/ 08:00:00", "earlier run");
    {
        QFile f(log.DailyLogPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    ASSERT_TRUE(log.LoadTextFile(OperationLog::DailyLog));
    ASSERT_TRUE(log.LogText(3, "next"));
    EXPECT_EQ(DailyFile(), earlier + Line("2026/03/07/ 09:05:02", "next"));
}

TEST_F(LogFixture, FileChangedBehindOurBackIsRewrittenFromTheBuffer) {
    ASSERT_TRUE(log.LogText(3, "one"));
    {
        QFile f(log.DailyLogPath());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("edited by hand\r\n");
    }
    ASSERT_TRUE(log.LogText(3, "two"));
    EXPECT_EQ(DailyFile(), log.DailyBuffer());
}

TEST_F(LogFixture, NewNamesWithoutAFileCarryTheBufferOver) {
    ASSERT_TRUE(log.LogText(3, "before connection"));
    ASSERT_TRUE(log.SaveTextFile(OperationLog::DailyLog));
    log.SetLogNames("Orvane VX-41", "AB12345");
    EXPECT_FALSE(log.LoadTextFile(OperationLog::DailyLog));
    ASSERT_TRUE(log.LogText(3, "after connection"));
    EXPECT_EQ(DailyFile(), Line("2026/03/07/ 09:05:02", "before connection") +
                               Line("2026/03/07/ 09:05:02", "after connection"));
}

TEST_F(LogFixture, PrinterTextNeverLeavesTheLogFolder) {
    log.SetLogNames("../../evil", "a/b\\c");
    ASSERT_TRUE(log.LogText(3, "x"));
    const QString path = log.DailyLogPath();
    EXPECT_TRUE(path.startsWith(log.GetDataFolder() + "log/"));
    EXPECT_FALSE(path.mid(log.GetDataFolder().size() + 4).contains('/'));
    EXPECT_FALSE(path.contains(".."));
    EXPECT_TRUE(QFile::exists(path));
}

struct Fault {
    friend void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }
    const char* name;
    std::function<void(const QString& logFolder, const QString& file)> make;
    std::function<void(const QString& logFolder, const QString& file)> mend;
    int cause;
};

class LogFaults : public LogFixture, public ::testing::WithParamInterface<Fault> {};

// Every line logged while the file cannot be written shows the cause again; the lines stay
// in the buffer and all reach the file once it can be written.
TEST_P(LogFaults, EveryLineReportsAndNothingIsLost) {
    const Fault& f = GetParam();
    const QString folder = log.GetDataFolder() + "log";
    const QString file = log.DailyLogPath();
    ASSERT_TRUE(log.LogText(3, "before"));
    f.make(folder, file);
    EXPECT_TRUE(log.LogText(3, "during 1"));
    EXPECT_TRUE(log.LogText(3, "during 2"));
    const QString expected = QString("%1, %2 failed to open file").arg(f.cause).arg(file);
    EXPECT_EQ(dialogs.Messages(), QStringList({expected, expected}));
    f.mend(folder, file);
    ASSERT_TRUE(log.LogText(3, "after"));
    EXPECT_EQ(DailyFile(), log.DailyBuffer());
    EXPECT_EQ(log.DailyBuffer().count("\r\n"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogFaults,
    ::testing::Values(
        Fault{"MissingFolder",
              [](const QString& d, const QString&) { ASSERT_TRUE(QDir(d).removeRecursively()); },
              [](const QString& d, const QString&) { ASSERT_TRUE(QDir().mkdir(d)); }, 3},
        Fault{"FolderIsAFile",
              [](const QString& d, const QString&) {
                  ASSERT_TRUE(QDir(d).removeRecursively());
                  QFile f(d);
                  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
              },
              [](const QString& d, const QString&) {
                  ASSERT_TRUE(QFile::remove(d));
                  ASSERT_TRUE(QDir().mkdir(d));
              },
              3},
        Fault{"ReadOnlyFile",
              [](const QString&, const QString& f) {
                  ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::ReadOther));
              },
              [](const QString&, const QString& f) {
                  ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner));
              },
              5},
        Fault{"FileIsAFolder",
              [](const QString&, const QString& f) {
                  ASSERT_TRUE(QFile::remove(f));
                  ASSERT_TRUE(QDir().mkdir(f));
              },
              [](const QString&, const QString& f) { ASSERT_TRUE(QDir().rmdir(f)); }, 5}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mendora
