/*
 * Runs the loading of the settings at program start against real files in a temporary home.
 * LoadSettings reads the file at the log's settings path, fills a StartupSettings and leaves the
 * full text in the log, from where SaveTextFile writes it back. If there is no file, the template
 * is written and used; if the file is refused or cannot be created, a message appears and the
 * template's values apply. Only an empty template makes loading fail.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/OperationLog.h"
#include "session/DataFolders.h"
#include "session/Settings.h"

namespace mendora {
namespace {

// Each test starts with the folder tree in place but no settings file. The log is declared after
// the clock and dialogs it is built from.
class SettingsFixture : public ::testing::Test {
protected:
    // The folders are made here because the settings path is asked of the log, and the file can
    // only be written once its env folder exists.
    SettingsFixture() { CreateDataFolders(log, "/opt/mendora/mendora"); }

    QString IniPath() const { return log.SettingsPath(); }
    void WriteIni(const QByteArray& bytes) {
        QFile f(IniPath());
        // WriteOnly truncates, so each call replaces the former content. A failed ASSERT leaves
        // only this helper, not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadIni() const {
        QFile f(IniPath());
        // A file that cannot be opened reads as empty, which never equals the template.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    OperationLog log{clock, dialogs};
    StartupSettings settings;
};

TEST_F(SettingsFixture, FirstStartWritesTheTemplateAndReadsItsDefaults) {
    ASSERT_TRUE(LoadSettings(log, settings));
    EXPECT_EQ(ReadIni(), SettingsTemplate());
    EXPECT_FALSE(settings.autoBackup);
    EXPECT_TRUE(settings.autoHeaterOff);
    EXPECT_EQ(settings.modelName, "Orvane VX-41");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SettingsFixture, FlagsAreZeroOrOne) {
    struct Case {
        const char* value;
        // The text is read as an integer and anything but 0 counts as true, so "2" and "-1" set
        // the flag, while "abc" and an empty value read as 0.
        bool flag;
    } cases[] = {{"2", true}, {"-1", true}, {"1", true}, {"0", false}, {"abc", false}, {"", false}};
    for (const auto& c : cases) {
        QByteArray text = SettingsTemplate();
        text.replace("<AutoBackup>0<", "<AutoBackup>" + QByteArray(c.value) + "<");
        text.replace("<AutoHeaterOff>1<", "<AutoHeaterOff>" + QByteArray(c.value) + "<");
        WriteIni(text);
        ASSERT_TRUE(LoadSettings(log, settings));
        EXPECT_EQ(settings.autoBackup, c.flag) << c.value;
        EXPECT_EQ(settings.autoHeaterOff, c.flag) << c.value;
        EXPECT_EQ(ReadIni(), text) << "an existing file is never rewritten at start";
    }
}

TEST_F(SettingsFixture, LargeFileIsReadWholeSoTheNextWriteLosesNothing) {
    QByteArray text = SettingsTemplate();
    // The <Tail> element lies behind 1.2 million blanks, so a read that stops at some buffer size
    // would lose it, and the save below would then cut the file.
    text.insert(text.indexOf("</Mendo>"), QByteArray(1'200'000, ' ') + "<Tail>end</Tail>\r\n");
    // A name other than the template's, so the comparison cannot pass on template text.
    text.replace("<ModelName>Orvane VX-41<", "<ModelName>Far Away<");
    WriteIni(text);
    ASSERT_TRUE(LoadSettings(log, settings));
    EXPECT_EQ(log.GetSettingsText(), text);
    ASSERT_TRUE(log.SaveTextFile(OperationLog::Settings));
    EXPECT_EQ(ReadIni(), text);
}

TEST_F(SettingsFixture, UnwritableEnvFolderShowsTheCauseAndGoesOnWithTheTemplate) {
    const QString env = log.GetDataFolder() + "env";
    // With the env folder gone the template cannot be written, but loading still returns true: the
    // start goes on with the values held in memory.
    ASSERT_TRUE(QDir(env).removeRecursively());
    ASSERT_TRUE(LoadSettings(log, settings));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages()[0], QString("3, %1").arg(IniPath()));
    EXPECT_TRUE(settings.autoHeaterOff);
    EXPECT_EQ(settings.modelName, "Orvane VX-41");
}

// A settings file that is no regular file used to hang the start (a FIFO, with the lock
// held) or eat memory (a link to /dev/zero); an oversized one is refused as well.
TEST_F(SettingsFixture, SpecialOrOversizedFileIsRefusedWithTheTemplatesValues) {
    struct Case {
        const char* name;
        std::function<bool(const QByteArray& path)> make;
        bool regular;
    } cases[] = {
        {"FIFO without a writer",
         [](const QByteArray& p) { return ::mkfifo(p.constData(), 0600) == 0; }, false},
        {"link to /dev/zero",
         [](const QByteArray& p) { return ::symlink("/dev/zero", p.constData()) == 0; }, false},
        {"one byte over 16 MiB",
         [](const QByteArray& p) {
             const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
             // ftruncate sets the length without writing data: 16 << 20 is 16777216, and one more
             // byte puts the file just over the limit.
             const bool ok = fd >= 0 && ::ftruncate(fd, (qint64(16) << 20) + 1) == 0;
             if (fd >= 0) ::close(fd);
             return ok;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link or FIFO itself, never what a link points to, so the next case can be
        // created under the same name.
        QFile::remove(IniPath());
        const QByteArray path = QFile::encodeName(IniPath());
        ASSERT_TRUE(c.make(path));
        struct stat before {};
        // lstat describes the link itself rather than /dev/zero, and looks at a FIFO without
        // opening it, which could block.
        ASSERT_EQ(::lstat(path.constData(), &before), 0);
        dialogs.shown.clear();
        // Each value is the opposite of the template's or plainly stale, so the checks below prove
        // that all three were overwritten.
        settings = {true, false, "stale"};
        ASSERT_TRUE(LoadSettings(log, settings));
        EXPECT_EQ(dialogs.Messages(), QStringList{QString("6, %1").arg(IniPath())});
        EXPECT_FALSE(settings.autoBackup);
        EXPECT_TRUE(settings.autoHeaterOff);
        EXPECT_EQ(settings.modelName, "Orvane VX-41");
        EXPECT_EQ(log.GetSettingsText(), SettingsTemplate());
        struct stat after {};
        ASSERT_EQ(::lstat(path.constData(), &after), 0);
        // The same inode shows that the file was not replaced by a new one under its name, as a
        // write through a temporary file and rename would do.
        EXPECT_EQ(after.st_ino, before.st_ino) << "the refused file stays as it is";
        EXPECT_EQ(after.st_size, before.st_size);
    }
    // Exactly 16 MiB is still read.
    QFile::remove(IniPath());
    QByteArray text = SettingsTemplate();
    // Blanks fill the template up to 16777216 bytes exactly, so the limit itself is still
    // accepted.
    text.append(QByteArray((qint64(16) << 20) - text.size(), ' '));
    WriteIni(text);
    dialogs.shown.clear();
    ASSERT_TRUE(LoadSettings(log, settings));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(log.GetSettingsText().size(), text.size());
}

TEST_F(SettingsFixture, TemplateEmptyOrMissing) {
    // An empty template and a missing one differ. Empty is an error: a message, a false result and
    // no file. With std::nullopt below, loading succeeds silently, with both flags false and no
    // model name.
    ASSERT_FALSE(LoadSettings(log, settings, QByteArray()));
    EXPECT_EQ(dialogs.Messages(), QStringList{"Failed to get res"});
    EXPECT_FALSE(QFile::exists(IniPath()));

    dialogs.shown.clear();
    // Set to what the load must not leave behind, as the first call may have changed nothing.
    settings = {true, true, "stale"};
    ASSERT_TRUE(LoadSettings(log, settings, std::nullopt));
    EXPECT_FALSE(settings.autoBackup);
    EXPECT_FALSE(settings.autoHeaterOff);
    EXPECT_TRUE(settings.modelName.isEmpty());
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace mendora
