#pragma once
// Runs a real vx41sim daemon for one test (its own socket, a free raw port, its own state
// file, all in a temporary folder) and loads the stand-in controller library through its two
// exports, as the program does.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "printer/Controller.h"
#include "printer/ControllerLoader.h"

namespace vx41sim::test {

// The build's bin/ folder; test binaries land there too, so their own folder serves when
// MENDORA_BIN_DIR is not set.
inline QString BinDir() {
    const QString dir = qEnvironmentVariable("MENDORA_BIN_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

/// A controller object of the stand-in library, loaded by its bare name from bin/ through
/// the program's own loader (version check included); the library stays loaded.
inline std::shared_ptr<mendora::Controller> LoadStandIn() {
    static mendora::ControllerLibrary library(mendora::ControllerLibrary::kDefaultName, {BinDir()});
    std::shared_ptr<mendora::Controller> last;
    auto c = mendora::LoadController(library, last);
    EXPECT_TRUE(c) << library.LastRefusal().toStdString();
    return c ? c : std::make_shared<mendora::Controller>(nullptr);
}

class Simulator {
public:
    /// Starts the daemon with a scenario (JSON text written into the folder; empty: none)
    /// and the files it names, written beside it.
    explicit Simulator(const QByteArray& scenario = {}, const QMap<QString, QByteArray>& files = {},
                       QStringList extra = {}) {
        for (auto it = files.begin(); it != files.end(); ++it) {
            QFile f(dir_.filePath(it.key()));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
        if (!scenario.isEmpty()) {
            QFile f(dir_.filePath("scenario.json"));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(scenario);
            f.close();
            extra << "--scenario" << f.fileName();
        }
        Start(extra);
    }
    ~Simulator() { Stop(); }

    void Start(const QStringList& extra = {}) {
        proc_.setProgram(BinDir() + "/vx41sim");
        proc_.setArguments(
            QStringList{"--socket", Socket(), "--port", "0", "--state", StatePath()} + extra);
        proc_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc_.start();
        ASSERT_TRUE(proc_.waitForStarted(10000));
        // The daemon prints one line once it listens.
        while (!proc_.canReadLine())
            ASSERT_TRUE(proc_.waitForReadyRead(10000)) << "vx41sim did not get ready";
        const QByteArray line = proc_.readLine();
        ASSERT_TRUE(line.startsWith("vx41sim: ready")) << line.toStdString();
        port_ = line.mid(line.indexOf("port=") + 5).trimmed().toInt();
        // The library finds the daemon as the program would: through the environment.
        qputenv("VX41SIM_SOCKET", Socket().toUtf8());
    }

    void Kill() {
        proc_.kill();
        proc_.waitForFinished(10000);
    }
    void Stop() {
        if (proc_.state() == QProcess::NotRunning) return;
        Ctl({"quit"});
        if (!proc_.waitForFinished(10000)) Kill();
    }

    /// `vx41sim ctl ARGS`; returns its output, and its exit code in `code`.
    QByteArray Ctl(const QStringList& args, int* code = nullptr) const {
        QProcess ctl;
        ctl.start(BinDir() + "/vx41sim", QStringList{"ctl", "--socket", Socket()} + args);
        ctl.waitForFinished(10000);
        if (code) *code = ctl.exitCode();
        return ctl.readAllStandardOutput() + ctl.readAllStandardError();
    }

    /// A fresh controller object, wrapped as the program wraps it.
    std::shared_ptr<mendora::Controller> Connect() const { return LoadStandIn(); }

    QString Socket() const { return dir_.filePath("sim.sock"); }
    QString StatePath() const { return dir_.filePath("state.json"); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    int Port() const { return port_; }
    QProcess& Process() { return proc_; }

private:
    QTemporaryDir dir_;
    QProcess proc_;
    int port_ = 0;
};

}  // namespace vx41sim::test
