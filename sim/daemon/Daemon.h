#pragma once
// The vx41sim daemon: one printer model, served on a Unix domain socket (controller library
// and `vx41sim ctl`) and on the raw print port (AppSocket jobs, one job per connection).

#include <QLocalServer>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include "sim/model/PrinterModel.h"

namespace vx41sim {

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
    void OnRawConnection();

    PrinterModel& model_;
    QString statePath_;
    QLocalServer control_;
    QTcpServer raw_;
    QTimer saveTimer_;
};

}  // namespace vx41sim
