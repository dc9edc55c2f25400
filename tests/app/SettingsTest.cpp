/*
 * Loads the startup settings from a real file in a temporary home and checks the values read, the
 * messages shown and the bytes left on disk. The fixture makes the data folders first; each test
 * then leaves the file absent, writes its own or removes the folder before calling LoadSettings.
 * The log object holds the file's path and text, so a later save writes back what the load read.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "session/DataFolders.h"
#include "session/Settings.h"
#include "log/OperationLog.h"

namespace mendora {
namespace {

class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture() { CreateDataFolders(log, "/opt/mendora/mendora"); }

    QString IniPath() const { return log.SettingsPath(); }
    void WriteIni(const QByteArray& bytes) {
        QFile f(IniPath());
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadIni() const {
        QFile f(IniPath());
        // A missing file and an empty one both come back as an empty array.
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
        // Any number but zero switches a flag on, negative ones too; text that is no number, or
        // nothing at all, counts as 0.
        bool flag;
    } cases[] = {{"2", true}, {"-1", true}, {"1", true}, {"0", false}, {"abc", false}, {"", false}};
    for (const auto& c : cases) {
        QByteArray text = SettingsTemplate();
        // This matches the template's default exactly, so "-1" gives "<AutoBackup>-1<". If the
        // template's default changed, nothing would be replaced and the case would test the
        // default instead.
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
    // The tail sits behind 1,200,000 spaces, so a read that stopped at some buffer size would lose
    // it, and the save below would then cut the file.
    text.insert(text.indexOf("</Mendo>"), QByteArray(1'200'000, ' ') + "<Tail>end</Tail>\r\n");
    text.replace("<ModelName>Orvane VX-41<", "<ModelName>Far Away<");
    WriteIni(text);
    ASSERT_TRUE(LoadSettings(log, settings));
    EXPECT_EQ(log.GetSettingsText(), text);
    ASSERT_TRUE(log.SaveTextFile(OperationLog::Settings));
    EXPECT_EQ(ReadIni(), text);
}

TEST_F(SettingsFixture, UnwritableEnvFolderShowsTheCauseAndGoesOnWithTheTemplate) {
    const QString env = log.GetDataFolder() + "env";
    // Without its folder the file cannot be created, yet the load succeeds with the template's
    // values.
    ASSERT_TRUE(QDir(env).removeRecursively());
    ASSERT_TRUE(LoadSettings(log, settings));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages()[0], QString("3, %1").arg(IniPath()));
    EXPECT_TRUE(settings.autoHeaterOff);
    EXPECT_EQ(settings.modelName, "Orvane VX-41");
}

TEST_F(SettingsFixture, TemplateEmptyOrMissing) {
    // An empty template fails with a message, while std::nullopt below succeeds silently with
    // cleared settings.
    ASSERT_FALSE(LoadSettings(log, settings, QByteArray()));
    EXPECT_EQ(dialogs.Messages(), QStringList{"Failed to get res"});
    EXPECT_FALSE(QFile::exists(IniPath()));

    dialogs.shown.clear();
    // Stale values in every field show that the load resets them rather than leaving them alone.
    settings = {true, true, "stale"};
    ASSERT_TRUE(LoadSettings(log, settings, std::nullopt));
    EXPECT_FALSE(settings.autoBackup);
    EXPECT_FALSE(settings.autoHeaterOff);
    EXPECT_TRUE(settings.modelName.isEmpty());
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace mendora
