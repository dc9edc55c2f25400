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
/// close: only the latter reaches the printer.
class RawPortServer : public QTcpServer {
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;

Q_SIGNALS:
    /// `size`: the bytes that came; above job.size() when the job was over the limit.
    void jobReceived(const QByteArray& job, qint64 size);
    void jobDiscarded(qint64 bytes);

protected:
    void incomingConnection(qintptr descriptor) override;
};

class Daemon : public QObject {
    Q_OBJECT
public:
    Daemon(PrinterModel& model, QString statePath, QObject* parent = nullptr);

    /// Listens on both; false with the reason in `error`. Port 0 picks a free port.
    bool Listen(const QString& socketPath, quint16 port, QString* error);
    quint16 RawPort() const { return raw_.serverPort(); }
    void SaveNow();

Q_SIGNALS:
    void quitRequested();

private:
    void OnControlConnection();

    PrinterModel& model_;
    QString statePath_;
    QLocalServer control_;
    RawPortServer raw_;
    QTimer saveTimer_;
};

}  // namespace vx41sim
