// The texts that come from below the command line (file problems in words, the lock folder),
// those of show and diff, and the window's usage: in the interface language, and unchanged
// English when the locale says C.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "CliFixture.h"
#include "SimHarness.h"
#include "cli/Cli.h"
#include "session/Session.h"

namespace mendora {
namespace {

// Runs the real mendora-cli and mendora programs as child processes and compares their messages
// and exit codes with exact expected text. The tests loop over one table of locale settings; Speak
// puts an entry into a process before it starts, and the entry's flag picks the Japanese or the
// English expectation. The simulator serves only the first test, the second needs a mount in a
// private namespace, and the third starts the window program just for its usage text.
struct Language {
    const char* name;
    QMap<QString, QString> env;
    bool japanese;
};
// The second entry still asks for Japanese, so it passes only if LC_ALL=C outranks LANGUAGE.
const Language kLanguages[] = {
    {"LANGUAGE=ja", {{"LANGUAGE", "ja"}}, true},
    {"LANGUAGE=ja LC_ALL=C", {{"LANGUAGE", "ja"}, {"LC_ALL", "C"}}, false},
};

// Must run before start(), which is when the child receives its environment. Variables already set
// on p survive. A process with none set reports an empty environment, so the system's is copied
// first; otherwise the child would get the language variables alone.
void Speak(QProcess& p, const Language& language) {
    QProcessEnvironment env = p.processEnvironment();
    if (env.isEmpty()) env = QProcessEnvironment::systemEnvironment();
    // A value inherited from the tester's shell could decide the language instead: a leftover
    // LC_ALL=C would turn the Japanese case into English.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) env.remove(name);
    for (auto it = language.env.begin(); it != language.env.end(); ++it)
        env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
}

class LanguageTest : public CliTest {};

TEST_F(LanguageTest, FileProblemsAndSavedReportMessagesFollowTheLanguage) {
    vx41sim::test::Simulator sim(R"({"speed": 100})");
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        const auto setUp = [&](QProcess& p) { Speak(p, language); };
        const bool ja = language.japanese;

        // The folder is missing, so the write fails for root as well.
        const CliRun missing = Cli({"params", "get", "-o", "/nonexistent/p.bin"}, sim, {}, setUp);
        EXPECT_EQ(missing.code, kExitFile);
        EXPECT_EQ(missing.err,
                  ja ? "mendora-cli: /nonexistent/p.bin に書き込めません: フォルダーがありません\n"
                     : "mendora-cli: cannot write /nonexistent/p.bin: the folder does not exist\n");

        const CliRun type = Cli({"show", "r.txt", "--output", "r.bogus"}, sim, {}, setUp);
        EXPECT_EQ(type.code, kExitUsage);
        EXPECT_EQ(type.err,
                  ja ? "mendora-cli: 不明なレポートの種類: r.bogus (txt、xml、qel、xml.qel)\n"
                     : "mendora-cli: unknown report type: r.bogus (txt, xml, qel, xml.qel)\n");
    }
}

// The lock's folder on a read-only disk (which stops root as well), mounted in a namespace of
// the run's own.
TEST_F(LanguageTest, LockFolderProblemFollowsTheLanguage) {
    const QString run = QFileInfo(InstanceLockPath()).absolutePath();
    // Tries the mount alone first. A missing unshare, a refused namespace and a timeout all end in
    // a skip rather than a failure.
    QProcess probe;
    probe.start("unshare", {"-rm", "sh", "-c", "mount -t tmpfs -o ro tmpfs \"$0\"", run});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        GTEST_SKIP() << "no user namespace here to mount a read-only disk in";
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        QProcess p;
        Speak(p, language);
        // After the script, sh takes the first argument as $0 (the folder) and the rest as "$@"
        // (the command). The exec replaces the shell, so the exit code and standard error read
        // below are those of mendora-cli; 99 marks a failed mount.
        p.start("unshare", {"-rm", "sh", "-c",
                            "mount -t tmpfs -o ro,mode=0700 tmpfs \"$0\" || exit 99; exec \"$@\"",
                            run, vx41sim::test::BinDir() + "/mendora-cli", "status"});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), kExitFile);
        EXPECT_EQ(
            QString::fromUtf8(p.readAllStandardError()),
            language.japanese
                ? "mendora-cli: " + run + " にロックを作成できません: ディスクが読み取り専用です\n"
                : "mendora-cli: cannot create the lock in " + run + ": the disk is read-only\n");
    }
}

TEST_F(LanguageTest, WindowUsageFollowsTheLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        const auto mendora = [&](const QStringList& args) {
            QProcess p;
            Speak(p, language);
            p.start(vx41sim::test::BinDir() + "/mendora", args);
            // EXPECT, because ASSERT cannot be used in a lambda that returns a value.
            EXPECT_TRUE(p.waitForFinished(20000));
            return CliRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                          QString::fromUtf8(p.readAllStandardError())};
        };
        const QString usage =
            language.japanese
                ? "使い方: mendora [--help | --version] [Qt のオプション (-platform NAME、-style "
                  "NAME など)]\n"
                : "usage: mendora [--help | --version] [Qt options such as -platform NAME, -style "
                  "NAME]\n";
        const CliRun help = mendora({"--help"});
        EXPECT_EQ(help.code, kExitOk);
        EXPECT_TRUE(help.out.startsWith(usage)) << help.out.toStdString();
        // Two line ends: the usage line and one more line.
        EXPECT_EQ(help.out.count('\n'), 2) << help.out.toStdString();
        const CliRun bogus = mendora({"--bogus"});
        EXPECT_EQ(bogus.code, kExitUsage);
        // A bad option prints its error line and then the same text as --help, but on standard
        // error.
        EXPECT_EQ(bogus.err, (language.japanese ? "mendora: 不明なオプション --bogus\n"
                                                : "mendora: unknown option --bogus\n") +
                                 help.out);
    }
}

}  // namespace
}  // namespace mendora
