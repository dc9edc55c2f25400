#pragma once
// The spooler without a CUPS server: jobs go straight to a printer's raw (AppSocket) port.
//
// Queue list: the file "queues" in the data folder's "env" folder, UTF-8 text, one queue a
// line:
//
//     <queue name> TAB <driver name> TAB socket://<host>:<port>
//
// Blank lines and lines starting with "#" are ignored; a CR before the line end is dropped.
// <host> is an IPv4 address, an IPv6 address in brackets, or "localhost" (no name lookup, so
// no unbounded wait on a name server); <port> is 1 to 65535. Names are unique and not empty.
// The first queue is the default printer. A file with any other line is refused as a whole
// (the cause names the line), so a typing mistake never silently drops a printer. An empty
// file lists no queue.
//
// Without the file there is one queue, "Orvane VX-41" with driver "Orvane VX-41", at the
// simulated printer's raw port 127.0.0.1:9141, or at the port in VX41SIM_PORT when that
// holds a number from 1 to 65535.
//
// A job is one TCP connection. A finished job ends with an orderly close (the printer sees
// the end of its data); a cancelled one ends with a reset (SO_LINGER 0), so the printer can
// tell an incomplete job and discard it. A refused connection (the printer busy or starting)
// is retried with a growing delay, through the clock, up to SpoolerTimeouts::retryMs.

#include <QByteArray>
#include <QString>

#include "printer/Spooler.h"

namespace mendora {

inline constexpr quint16 kSimulatorRawPort = 9141;
inline constexpr char kRawPortVariable[] = "VX41SIM_PORT";
inline constexpr char kQueueListFile[] = "queues";

struct SocketQueue {
    QString name;
    QString driver;
    QString host;  ///< as written: an IPv4 address, "[IPv6]" without brackets, or "localhost"
    quint16 port = 0;
};

/// The queues of a list file's text, or nothing (with `cause` naming the bad line).
std::optional<QList<SocketQueue>> ParseQueueList(const QByteArray& text, QString& cause);
/// The list used when the file is absent; reads VX41SIM_PORT.
QList<SocketQueue> DefaultQueueList();

class SocketSpooler final : public Spooler {
public:
    SocketSpooler(QString envFolder, Clock& clock, const SpoolerTimeouts& timeouts = {});

    QString Kind() const override { return QStringLiteral("socket"); }
    std::optional<QList<SpoolerQueue>> EnumerateQueues() override;
    bool OpenQueue(const QString& queue) override;
    std::unique_ptr<RawJob> StartRawJob(const QString& queue, const QString& documentName) override;

private:
    std::optional<QList<SocketQueue>> LoadQueues();
    std::optional<SocketQueue> FindQueue(const QString& queue);

    QString envFolder_;
    Clock& clock_;
    SpoolerTimeouts timeouts_;
};

}  // namespace mendora
