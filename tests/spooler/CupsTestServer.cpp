/*
 * Runs a shell script that starts a CUPS scheduler in a temporary folder, then points this process
 * at it through CUPS_SERVER. The constructor publishes the server name the script prints. Queue
 * creation and stopping go through the same script, while job listing asks libcups directly. The
 * destructor stops the server first and then puts the caller's CUPS_SERVER back, so objects of
 * this class have to be nested, not overlapped, within a process.
 */
#include "CupsTestServer.h"

#include <cups/cups.h>

#include <QThread>
#include <chrono>

namespace mendora::test {

namespace {

QString ScriptPath() {
    return qEnvironmentVariable("MENDORA_SOURCE_DIR") + "/scripts/cups-test-server.sh";
}

constexpr int kMissingTools = 3;  // the script's status when cupsd or lpadmin is absent

}  // namespace

CupsTestServer::CupsTestServer(const QString& extraConf) {
    // Presence is kept apart from the value because qgetenv returns an empty array both for an
    // unset variable and for an empty one, and the destructor has to restore exactly one of the
    // two.
    hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    oldServer_ = qgetenv("CUPS_SERVER");
    if (!dir_.isValid()) {
        why_ = "no temporary folder";
        return;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_TEST_EXTRA_CONF", extraConf);
    p.setProcessEnvironment(env);
    p.start("bash", {ScriptPath(), "start", dir_.path()});
    if (!p.waitForStarted(10000)) {
        missing_ = true;
        why_ = "bash cannot be started";
        return;
    }
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        missing_ = p.exitCode() == kMissingTools;
        why_ = QString::fromUtf8(p.readAllStandardError()).trimmed();
        return;
    }
    running_ = true;
    qputenv("CUPS_SERVER", out.toUtf8());
    cupsSetServer(nullptr);  // libcups caches the server name: make it read CUPS_SERVER again
}

CupsTestServer::~CupsTestServer() {
    // Members are destroyed after this body, so the script still finds the folder in dir_ when it
    // stops the server.
    Stop();
    if (hadServer_)
        qputenv("CUPS_SERVER", oldServer_);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

bool CupsTestServer::Script(const QStringList& args, QString* out) {
    QProcess p;
    p.start("bash", QStringList{ScriptPath()} + args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        why_ = QString::fromUtf8(p.readAllStandardError()).trimmed();
        return false;
    }
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return true;
}

bool CupsTestServer::AddQueue(const QString& name, const QString& deviceUri,
                              const QString& makeAndModel) {
    return Script({"add-queue", dir_.path(), name, deviceUri, makeAndModel});
}

void CupsTestServer::Stop() {
    if (!running_) return;
    Script({"stop", dir_.path()});
    running_ = false;
}

std::vector<CupsTestServer::Job> CupsTestServer::Jobs() {
    cups_job_t* jobs = nullptr;
    // The null name asks for every queue and the 0 for the jobs of every user. On failure the
    // count is -1, the loop does not run and the caller gets an empty list.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::vector<Job> out;
    for (int i = 0; i < n; ++i)
        out.push_back({jobs[i].id, int(jobs[i].state), QString::fromUtf8(jobs[i].title)});
    cupsFreeJobs(n, jobs);
    return out;
}

int CupsTestServer::WaitForFinishedJob(int id, int boundMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (std::chrono::steady_clock::now() < until) {
        // The states from IPP_JSTATE_CANCELED (7) upwards are the final ones, so aborted (8) and
        // completed (9) end the wait too.
        for (const Job& j : Jobs())
            if (j.id == id && j.state >= IPP_JSTATE_CANCELED) return j.state;
        QThread::msleep(20);
    }
    return 0;
}

}  // namespace mendora::test
