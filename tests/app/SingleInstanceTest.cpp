#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "TempHome.h"

namespace mendora {
namespace {

QString Program() {
    return qEnvironmentVariable("MENDORA_BIN_DIR") + "/mendora";
}

// Two real copies of the program: the second ends at once with status 0, without a window or
// a message, and the first goes on running.
TEST(SingleInstance, SecondCopyEndsSilently) {
    test::TempHome home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(Program(), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString lock = home.Path() + "/run/Mendora.lock";
    QDeadlineTimer deadline(20000);
    while (!QFile::exists(lock) && !deadline.hasExpired()) QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(lock)) << "the first copy never took the lock";

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(Program(), {});
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second copy kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());

    EXPECT_EQ(first.state(), QProcess::Running) << "the first copy was disturbed";

    // What the first copy creates on its own first start (it takes the lock before its window
    // is up, so give the window a moment to write its files).
    const QString data = home.DataHome() + "/Orvane Corporation/Mendora/";
    const auto dailyLogs = [&] {
        return QDir(data + "log").entryList({"Orvane VX-41_NOSERIAL_*.log"}, QDir::Files);
    };
    QDeadlineTimer files(20000);
    while (dailyLogs().isEmpty() && !files.hasExpired()) QThread::msleep(20);
    EXPECT_EQ(dailyLogs().size(), 1);
    EXPECT_EQ(QFile(data + "env/Mendo.ini").size(), 330);
    first.terminate();
    first.waitForFinished(10000);
}

// A runtime folder that cannot take the lock (a full disk, mounted for the test in a user and
// mount namespace of its own) is no second copy: the window says so, on standard error as
// well, before anything else starts.
TEST(SingleInstance, AFolderThatCannotTakeTheLockIsSaid) {
    test::TempHome home;
    QProcess probe;
    probe.start("unshare", {"-rm", "true"});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        GTEST_SKIP() << "no user namespace here to mount a small disk in";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const QString run = home.Path() + "/run";
    QProcess window;
    window.setProcessEnvironment(env);
    window.start("unshare", {"-rm", "sh", "-c",
                             "mount -t tmpfs -o size=4k,mode=0700 tmpfs \"$0\" || exit 99; "
                             "dd if=/dev/zero of=\"$0/fill\" bs=1k count=64 2>/dev/null; "
                             "exec \"$1\"",
                             run, Program()});
    ASSERT_TRUE(window.waitForStarted(10000));
    const QByteArray said =
        "mendora: cannot create the lock in " + run.toUtf8() + ": the disk is full\n";
    QByteArray err;
    QDeadlineTimer deadline(20000);
    while (!err.contains(said) && !deadline.hasExpired() && window.state() == QProcess::Running) {
        window.waitForReadyRead(200);
        err += window.readAllStandardError();
    }
    EXPECT_TRUE(err.contains(said)) << err.constData();
    EXPECT_EQ(window.state(), QProcess::Running) << "the box waits for the engineer";
    EXPECT_FALSE(QDir(home.DataHome() + "/Orvane Corporation").exists()) << "nothing else started";
    window.kill();
    window.waitForFinished(10000);
}

}  // namespace
}  // namespace mendora
