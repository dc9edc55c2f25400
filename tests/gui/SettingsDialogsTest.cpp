/*
 * Drives the environment dialog and the about dialog through their own methods and checks what the
 * user would find afterwards. For the environment dialog a change is followed to three places: the
 * settings file on disk, the flags the session holds and the log pane. The session must be started
 * before the dialog is built, and a temporary home keeps the files of each test apart. The about
 * dialog is given version data directly, so no session is needed there.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>

#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/CAboutDlg.h"
#include "app/CEnvironmentDlg.h"
#include "log/MessageTable.h"
#include "session/Session.h"

namespace mendora {
namespace {

class EnvironmentDialog : public ::testing::Test {
protected:
    // The dialog is held by pointer so that it can be built here, after the session has started.
    // Its folder opener is replaced by one that records the path and answers with fileManager, so
    // no real file manager is launched.
    EnvironmentDialog() {
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        dlg = std::make_unique<CEnvironmentDlg>(session, [this](const QUrl& u) {
            opened << u.toLocalFile();
            return fileManager;
        });
    }
    // Reads the file afresh on each call, so a test sees what reached the disk and not what the
    // session holds in memory.
    QByteArray Ini() const {
        QFile f(session.log().SettingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    Session session{clock, dialogs};
    QStringList opened;
    bool fileManager = true;
    std::unique_ptr<CEnvironmentDlg> dlg;
};

TEST_F(EnvironmentDialog, ApplyChangesExactlyTheOneValueAndCloses) {
    // The expected file is the present one with a single value exchanged. Comparing whole contents
    // shows that Apply moved no other byte.
    QByteArray expected = Ini();
    expected.replace("<AutoBackup>0<", "<AutoBackup>1<");
    EXPECT_FALSE(dlg->autoBackup()->isChecked());
    EXPECT_TRUE(dlg->autoHeaterOff()->isChecked());
    dlg->autoBackup()->setChecked(true);
    dlg->OnApply();
    EXPECT_EQ(Ini(), expected);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(session.settings().autoBackup);
    dlg->OnApply();  // again, unchanged: the same content
    EXPECT_EQ(Ini(), expected);
}

TEST_F(EnvironmentDialog, IsWideEnoughForItsTitleInBothLanguages) {
    for (Language language : {Language::English, Language::Japanese}) {
        MessageTable::SetLanguage(language);
        // Built inside the loop, after the language is set, so that the title is measured in that
        // language. The 100 pixels on top of the text leave room beside it in the title bar.
        CEnvironmentDlg shown(session, {});
        EXPECT_GT(shown.minimumWidth(),
                  QFontMetrics(shown.font()).horizontalAdvance(shown.windowTitle()) + 100)
            << int(language);
    }
    // The language is shared by the whole process, so it is put back for the tests that follow.
    MessageTable::SetLanguage(Language::English);
}

TEST_F(EnvironmentDialog, CloseDiscardsTheChange) {
    const QByteArray before = Ini();
    dlg->autoHeaterOff()->setChecked(false);
    dlg->reject();
    EXPECT_EQ(Ini(), before);
    EXPECT_TRUE(session.settings().autoHeaterOff);
}

TEST_F(EnvironmentDialog, MissingElementLogsOnceAndKeepsTheDialogOpen) {
    // These settings have no AutoBackup element, so there is no place to write the new value.
    session.log().SetSettingsText("<Mendo><Environment></Environment></Mendo>");
    const QByteArray before = Ini();
    dlg->autoBackup()->setChecked(true);
    dlg->OnApply();
    // The second attempt fails in the same way, yet the pane has the message once, because the log
    // drops a text equal to the one before it.
    dlg->OnApply();
    EXPECT_EQ(Ini(), before);
    EXPECT_TRUE(session.settings().autoBackup) << "the flags hold the new values for the run";
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(session.log().PaneText().count("Setting is failed. Please try it again."), 1);
}

TEST_F(EnvironmentDialog, UnwritableFileShowsTheCauseThenLogsTheFailure) {
    // Without its folder the settings file cannot be written. The cause is shown in a dialog
    // first, with its number in front, and the general failure then goes to the log.
    QDir(session.log().GetDataFolder() + "env").removeRecursively();
    dlg->autoBackup()->setChecked(true);
    dlg->OnApply();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].startsWith("3, "));
    EXPECT_TRUE(session.log().LastMessage() == "Setting is failed. Please try it again.");
    // The text in memory has the new value even though the file could not take it.
    EXPECT_TRUE(session.log().GetSettingsText().contains("<AutoBackup>1<"));
}

TEST_F(EnvironmentDialog, OpenShowsTheDataFolder) {
    dlg->OnOpenFolder();
    EXPECT_EQ(opened, QStringList{session.log().GetDataFolder()});
    EXPECT_TRUE(dialogs.Messages().isEmpty());

    // The opener reads this member when it is called, so changing it affects the dialog already
    // built.
    fileManager = false;
    dlg->OnOpenFolder();
    ASSERT_EQ(dialogs.Messages().size(), 1) << "no file manager answered: said so";
    EXPECT_TRUE(dialogs.Messages()[0].endsWith(session.log().GetDataFolder()));
}

TEST(AboutDialog, TextsFromTheVersionInformation) {
    struct Case {
        const char* name;
        VersionResource resource;
        const char* version;
        const char* copyright;
        const char* caption;
    } cases[] = {
        {"build", ReadVersionResource(), "Version 1.5.0.0", "Copyright (C) 2026 Orvane Corporation",
         "About Mendora"},
        {"no copyright",
         {true, QString("1.5.0.0"), std::nullopt, QString("Mendora")},
         "Version ----",
         kFixedCopyright,
         "About Mendora"},
        {"no version",
         {true, std::nullopt, QString("c"), QString("Mendora")},
         "Version ----",
         kFixedCopyright,
         "Mendora"},
        {"none", {}, "", "", "Mendora"},
    };
    for (const auto& c : cases) {
        CAboutDlg dlg(c.resource);
        EXPECT_EQ(dlg.versionLabel()->text(), c.version) << c.name;
        EXPECT_EQ(dlg.copyrightLabel()->text(), c.copyright) << c.name;
        EXPECT_EQ(dlg.windowTitle(), c.caption) << c.name;
    }
}

}  // namespace
}  // namespace mendora
