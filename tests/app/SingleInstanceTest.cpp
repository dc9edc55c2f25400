#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "TempHome.h"

namespace mendora {
namespace {

QString Program() { return qEnvironmentVariable("MENDORA_BIN_DIR") + "/mendora"; }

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
    first.terminate();
    first.waitForFinished(10000);

    // What the first copy created on its own first start.
    const QString data = home.DataHome() + "/Orvane Corporation/Mendora/";
    EXPECT_EQ(QFile(data + "env/Mendo.ini").size(), 330);
    QDirIterator logs(data + "log", {"Orvane VX-41_NOSERIAL_*.log"}, QDir::Files);
    EXPECT_TRUE(logs.hasNext());
}

}  // namespace
}  // namespace mendora
