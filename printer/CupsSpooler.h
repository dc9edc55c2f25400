#pragma once
// The spooler over CUPS (libcups), for the server that cupsServer() names: CUPS_SERVER,
// client.conf, or the local scheduler.
//
// - Queues: cupsEnumDests, limited in time, without network discovery (temporary queues of
//   discovered printers are left out; they are not installed printers). The driver name is
//   the queue's printer-make-and-model. Instances of lpoptions are not queues and are skipped.
// - Raw jobs: Create-Job, then one document of format application/vnd.cups-raw streamed in
//   pieces. A failed piece or a failed end of the document cancels the job on a fresh
//   connection, so the server never prints a partial document.
// - Every connection is made with the connect bound and every request runs under the I/O
//   bound (an httpSetTimeout callback that gives up; libcups notices about a second late).
//   cupsEnumDests talks over the library's own connection, which takes no bound: a probe
//   under our bounds goes first, so a server that is gone or mute fails the listing quickly.

#include "printer/Spooler.h"

namespace mendora {

class CupsSpooler final : public Spooler {
public:
    explicit CupsSpooler(const SpoolerTimeouts& timeouts = {}) : timeouts_(timeouts) {}

    /// True when the server takes a connection and answers a request within the bounds.
    static bool ServerAnswers(const SpoolerTimeouts& timeouts = {});

    QString Kind() const override { return QStringLiteral("CUPS"); }
    std::optional<QList<SpoolerQueue>> EnumerateQueues() override;
    bool OpenQueue(const QString& queue) override;
    std::unique_ptr<RawJob> StartRawJob(const QString& queue, const QString& documentName) override;

private:
    SpoolerTimeouts timeouts_;
};

}  // namespace mendora
