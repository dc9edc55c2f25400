#pragma once
// The command-line tool's test fixture: mendora-cli as a script runs it, a real process
// against a real simulator, through the socket spooler (no CUPS server is named), in a data
// home of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <functional>

#include "SimHarness.h"
#include "TempHome.h"

namespace mendora {

struct CliRun {
    int code = -1;
    QString out, err;
};

class CliTest : public ::testing::Test {
public:
    /// `setUp` may redirect the process's streams or change its environment before it starts.
    CliRun Cli(const QStringList& args, vx41sim::test::Simulator& sim, const QString& cwd = {},
               const std::function<void(QProcess&)>& setUp = {}) {
        QProcess p;
        if (!cwd.isEmpty()) p.setWorkingDirectory(cwd);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VX41SIM_SOCKET", sim.Socket());
        env.insert("VX41SIM_PORT", QString::number(sim.Port()));
        env.insert("CUPS_SERVER", home.Path() + "/no-cups.sock");
        env.insert("MENDORA_RESET_SETTLE_MS", "0");  // the simulator restarts at once
        p.setProcessEnvironment(env);
        if (setUp) setUp(p);
        p.start(vx41sim::test::BinDir() + "/mendora-cli", args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // The simulator's own account of itself: "key=value" lines of `vx41sim ctl status`.
    static QMap<QString, QString> SimState(vx41sim::test::Simulator& sim) {
        QMap<QString, QString> state;
        for (const QByteArray& line : sim.Ctl({"status"}).split('\n'))
            if (const qsizetype eq = line.indexOf('='); eq > 0)
                state[QString::fromLatin1(line.left(eq))] = QString::fromLatin1(line.mid(eq + 1));
        return state;
    }
    static QString FirstLine(const CliRun& r) {
        const QString& text = r.out.isEmpty() ? r.err : r.out;
        return text.left(text.indexOf('\n'));
    }
    QString EnvFolder() const { return home.DataHome() + "/Orvane Corporation/Mendora/env"; }
    void WriteFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    test::TempHome home;
};

}  // namespace mendora
