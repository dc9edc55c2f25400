// The automatic backup of the pages (report text, then the parameter block) on a disk that
// fills and taken twice within one minute: nothing is lost without a word, and no backup
// replaces an earlier one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "EventBytes.h"
#include "FakeClock.h"
#include "FakeController.h"
#include "FileSizeLimit.h"
#include "LoggedTexts.h"
#include "ReportFixture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/PageTable.h"
#include "pages/report/ReportPage.h"
#include "session/Session.h"

namespace mendora {
namespace {

class BackupTest : public ::testing::Test {
protected:
    BackupTest() {
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        fake.SetDefault(1);
        fixture.Serve(fake);
        fake.On("GetEventCount").Out({2});
        fake.On("GetEventHistory")
            .Bytes(test::EventRecord(1, 100, 0x1001) + test::EventRecord(2, 200, 0x1004));
        fake.On("GetSerialNumber").Bytes("ZS00123");
        fake.On("GetSystemParameters").Bytes(block);
        session.controller().Set(fake.MakeController());
        folder = session.log().GetDataFolder() + "backup/";
    }
    QStringList Logged() const { return test::LoggedTexts(session.log()).mid(mark); }
    QStringList Files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The day's log file as it is on the disk.
    QByteArray DailyFile() const {
        const QDir logs(session.log().GetDataFolder() + "log");
        QByteArray all;
        for (const QString& name : logs.entryList(QDir::Files)) all += Read(logs.filePath(name));
        return all;
    }

    test::TempHome home;
    test::FakeClock clock{QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2))};
    test::ScriptedDialogs dialogs;
    test::FakeController fake;
    test::ReportFixture fixture;
    Session session{clock, dialogs};
    PageSet pages{session};
    QByteArray block = QByteArray(60000, 'p');
    QString folder;
    qsizetype mark = 0;
};

// A disk that fills: with too little room for either file both failures are said, with room
// for the text only the parameter block's is; each names its file and cause in the pane and
// the day's file and shows the file error box, and nothing half-written stays behind.
TEST_F(BackupTest, AFullDiskIsSaidForEachFileThatWasNotWritten) {
    const QString text = folder + "VX-41_ZS00123_20260307_0905.txt";
    const QString params = folder + "VX41_ZS00123_20260307_0905";
    const QString cause = "the file is larger than this system allows";
    struct Case {
        const char* name;
        rlim_t room;
        QStringList saved;
        QStringList notWritten;
    } cases[] = {
        {"room for neither", 1024, {}, {text, params}},
        {"room for the text only", 40000, {"VX-41_ZS00123_20260307_0905.txt"}, {params}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        dialogs.shown.clear();
        mark = test::LoggedTexts(session.log()).size();
        {
            test::FileSizeLimit disk(c.room);
            pages.Backup(folder);
        }
        EXPECT_EQ(Files(), c.saved) << "no temporary is left beside the backups";
        QStringList boxes, lines;
        for (const QString& path : c.notWritten) {
            boxes << "13, " + path + " could not be written";
            lines << "Backup not saved: " + path + " could not be written (" + cause + ")";
        }
        EXPECT_EQ(dialogs.Messages(), boxes);
        for (const QString& line : lines) {
            EXPECT_TRUE(Logged().contains(line)) << Logged().join('\n').toStdString();
            EXPECT_TRUE(DailyFile().contains(line.toUtf8())) << "the day's file has it as well";
        }
        if (c.notWritten.contains(params)) {
            EXPECT_EQ(Logged().mid(Logged().indexOf("Getting System Parameters")),
                      QStringList({"Getting System Parameters", lines.last(), "Failed"}));
        }
    }
}

// get, put and report within one minute: the block taken before the put keeps its file, the
// later ones go beside it with "-2", "-3" before the ending (none without an ending).
TEST_F(BackupTest, BackupsWithinOneMinuteKeepEachOther) {
    const QByteArray before = block;
    pages.Backup(folder);
    fake.On("GetSystemParameters").Bytes(QByteArray(500, 'q'));
    clock.Advance(20'000);
    pages.Backup(folder);
    fake.On("GetSystemParameters").Bytes(QByteArray(700, 'r'));
    clock.Advance(20'000);
    pages.Backup(folder);
    EXPECT_EQ(Files(),
              QStringList({"VX-41_ZS00123_20260307_0905-2.txt", "VX-41_ZS00123_20260307_0905-3.txt",
                           "VX-41_ZS00123_20260307_0905.txt", "VX41_ZS00123_20260307_0905",
                           "VX41_ZS00123_20260307_0905-2", "VX41_ZS00123_20260307_0905-3"}));
    EXPECT_EQ(Read(folder + "VX41_ZS00123_20260307_0905"), before);
    EXPECT_EQ(Read(folder + "VX41_ZS00123_20260307_0905-2"), QByteArray(500, 'q'));
    EXPECT_EQ(Read(folder + "VX41_ZS00123_20260307_0905-3"), QByteArray(700, 'r'));
    EXPECT_TRUE(dialogs.shown.empty());

    // The next minute starts again at the plain name.
    clock.Advance(20'000);
    pages.Backup(folder);
    EXPECT_TRUE(QFile::exists(folder + "VX41_ZS00123_20260307_0906"));
    EXPECT_TRUE(QFile::exists(folder + "VX-41_ZS00123_20260307_0906.txt"));
}

}  // namespace
}  // namespace mendora
