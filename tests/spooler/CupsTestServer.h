#pragma once
// A real, private CUPS scheduler for one test (scripts/cups-test-server.sh): its own folder,
// its own domain socket, CUPS_SERVER pointed at it for as long as the object lives. Each test
// process starts its own, so tests run in parallel without sharing a server.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace mendora::test {

class CupsTestServer {
public:
    struct Job {
        int id = 0;
        int state = 0;  ///< IPP job-state: 3 pending ... 7 canceled, 8 aborted, 9 completed
        QString title;
    };

    /// Starts the server; `extraConf` lines go into its cupsd.conf.
    explicit CupsTestServer(const QString& extraConf = QString());
    ~CupsTestServer();
    CupsTestServer(const CupsTestServer&) = delete;
    CupsTestServer& operator=(const CupsTestServer&) = delete;

    /// True when CUPS cannot be run on this machine at all (the reason in Why()).
    bool Missing() const { return missing_; }
    /// True when the server is running.
    bool Running() const { return running_; }
    QString Why() const { return why_; }

    bool AddQueue(const QString& name, const QString& deviceUri,
                  const QString& makeAndModel = QStringLiteral("Orvane VX-41"));
    void Stop();

    /// Every job the server knows, finished ones included.
    std::vector<Job> Jobs();
    /// Polls (real time, bounded) until job `id` reaches a finished state; that state, or 0.
    int WaitForFinishedJob(int id, int boundMs = 20000);

private:
    bool Script(const QStringList& args, QString* out = nullptr);

    QTemporaryDir dir_;
    QByteArray oldServer_;
    bool hadServer_ = false;
    bool missing_ = false;
    bool running_ = false;
    QString why_;
};

}  // namespace mendora::test

/// Starts `server` or skips the test when CUPS is not installed; any other failure to start
/// fails the test.
#define MENDORA_REQUIRE_CUPS(server)                                                  \
    do {                                                                              \
        if ((server).Missing())                                                       \
            GTEST_SKIP() << "CUPS cannot run here: " << (server).Why().toStdString(); \
        ASSERT_TRUE((server).Running()) << (server).Why().toStdString();              \
    } while (0)
