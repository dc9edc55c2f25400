#pragma once
// The vx41sim daemon: one printer model, served on a Unix domain socket (controller library
// and `vx41sim ctl`) and on the raw print port (AppSocket jobs, one job per connection).

#include <QLocalServer>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include "sim/model/PrinterModel.h"

namespace vx41sim {

/// The raw print port. Connections are read through their descriptors, not QTcpSocket, so a
/// job that ends with a reset (a cancelled job) can be told from one that ends with an orderly
/// close: only the latter reaches the printer. Anyone on the machine may connect: at most
/// kMaxJobs jobs come in at once (further connections wait until one ends), all of them
/// together keep at most kMaxJobBytes (bytes beyond are counted, not kept, and that job is
/// refused as too large), and a job that sends nothing for kIdleMs is withdrawn.
class RawPortServer : public QTcpServer {
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;
    static constexpr int kMaxJobs = 4;
    static constexpr int kIdleMs = 60 * 1000;

    int OpenJobs() const { return open_; }
    qint64 KeptBytes() const { return kept_; }

Q_SIGNALS:
    /// `size`: the bytes that came; above job.size() when the job was over the limit.
    void jobReceived(const QByteArray& job, qint64 size);
    void jobDiscarded(qint64 bytes);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void Ended(qint64 keptBytes);

    int open_ = 0;
    qint64 kept_ = 0;
};

class Daemon : public QObject {
    Q_OBJECT
public:
    Daemon(PrinterModel& model, QString statePath, QObject* parent = nullptr);

    /// Listens on both; false with the reason in `error`. Port 0 picks a free port.
    bool Listen(const QString& socketPath, quint16 port, QString* error);
    quint16 RawPort() const { return raw_.serverPort(); }
    void SaveNow();
    /// Saves the state when the printer changed since the last save (before any answer).
    void SaveIfChanged();

Q_SIGNALS:
    void quitRequested();

private:
    void OnControlConnection();

    PrinterModel& model_;
    QString statePath_;
    QLocalServer control_;
    RawPortServer raw_;
};

}  // namespace vx41sim
