/*
 * Exercises the creation of the data folder tree and the two paths the log keeps afterwards, the
 * data folder and the program folder. Most tests run CreateDataFolders on the fixture's log and
 * then look at the real folders on disk. Others fill a FolderRecord by hand and call
 * PrepareDataFolder, which reaches the cases with no data location or a blocked one. A failed
 * folder step is returned to the caller, yet the start as a whole still succeeds.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/OperationLog.h"
#include "session/DataFolders.h"

namespace mendora {
namespace {

// The log is built from clock and dialogs, so both must stay declared before it: members are
// initialised in the order of their declaration.
class DataFolders : public ::testing::Test {
protected:
    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    OperationLog log{clock, dialogs};
};

TEST_F(DataFolders, CreatesTheTreeNotWorldWritable) {
    ASSERT_TRUE(CreateDataFolders(log, "/opt/mendora/bin/mendora"));
    const QString root = home.DataHome() + "/Orvane Corporation";
    EXPECT_EQ(log.GetDataFolder(), root + "/Mendora/");
    EXPECT_EQ(log.ProgramFolder(), "/opt/mendora/bin/");
    for (const QString& dir : {root, root + "/Mendora", root + "/Mendora/log",
                               root + "/Mendora/backup", root + "/Mendora/env"}) {
        QFileInfo info(dir);
        ASSERT_TRUE(info.isDir()) << dir.toStdString();
        EXPECT_FALSE(info.permissions() & QFile::WriteOther) << dir.toStdString();
        EXPECT_FALSE(info.permissions() & QFile::WriteGroup) << dir.toStdString();
    }
}

TEST_F(DataFolders, MissingDataHomeIsCreatedPrivate) {
    const QString dataHome = home.Path() + "/fresh/.local/share";
    // This has to be set before CreateDataFolders runs, which is when the new location is taken
    // up.
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    ASSERT_TRUE(CreateDataFolders(log, "/opt/mendora/mendora"));
    EXPECT_EQ(log.GetDataFolder(), dataHome + "/Orvane Corporation/Mendora/");
    EXPECT_TRUE(QFileInfo(log.GetDataFolder() + "env").isDir());
    EXPECT_FALSE(QFileInfo(dataHome).permissions() & QFile::ReadOther);
}

TEST_F(DataFolders, SecondStartKeepsWhatExistsAndGivesTheSameFolder) {
    ASSERT_TRUE(CreateDataFolders(log, "/opt/mendora/mendora"));
    const QString first = log.GetDataFolder();
    // An empty file inside the tree shows whether a second start clears or recreates the folders.
    QFile marker(first + "log/keep.log");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_TRUE(CreateDataFolders(log, "/opt/mendora/mendora"));
    EXPECT_EQ(log.GetDataFolder(), first);
    EXPECT_TRUE(QFile::exists(first + "log/keep.log"));
}

TEST_F(DataFolders, ProgramFolderEndsInSlashEvenAtTheRoot) {
    ASSERT_TRUE(CreateDataFolders(log, "/mendora"));
    EXPECT_EQ(log.ProgramFolder(), "/");
}

TEST_F(DataFolders, WithoutADataLocationEverythingLivesBesideTheProgram) {
    // With dataHome left empty the base folder comes from the executable's path. A last folder
    // named "Program", in either case shown, is dropped: /srv/Tools/Program/mendora gives
    // /srv/Tools, the same as /srv/Tools/mendora. At the root the result stays "/".
    struct Case {
        const char* exe;
        const char* expected;
    } cases[] = {{"/srv/Tools/Program/mendora", "/srv/Tools"},
                 {"/srv/Tools/program/mendora", "/srv/Tools"},
                 {"/srv/Tools/mendora", "/srv/Tools"},
                 {"/mendora", "/"}};
    for (const auto& c : cases) {
        FolderRecord record;
        record.exePath = c.exe;
        QString out;
        ASSERT_TRUE(PrepareDataFolder(record, "Mendora/log", out));
        EXPECT_EQ(out, c.expected) << c.exe;
        EXPECT_FALSE(QFileInfo::exists(QString(c.expected) + "/Mendora")) << "nothing is created";
    }
}

TEST_F(DataFolders, UnusableDataHomeFailsTheStepButNotTheStart) {
    // A regular file in the folder's place makes its creation fail even for root, which removing
    // write permission would not.
    QFile blocker(home.DataHome() + "/Orvane Corporation");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the company folder goes
    blocker.close();
    FolderRecord record;
    record.dataHome = home.DataHome();
    QString out;
    EXPECT_FALSE(PrepareDataFolder(record, "Mendora", out));
    EXPECT_TRUE(CreateDataFolders(log, "/opt/mendora/mendora"));
    EXPECT_TRUE(log.GetDataFolder().endsWith("/Mendora/"));
    EXPECT_FALSE(log.SaveTextFile(OperationLog::Settings));
    // Exactly one message, the one from SaveTextFile: the failed folder creation before it showed
    // none.
    EXPECT_EQ(dialogs.Messages().size(), 1) << "later file operations report for themselves";
}

}  // namespace
}  // namespace mendora
