/*
 * Joins the CUPS queues and the socket list into one view for the session. The lister asks CUPS
 * first and then the socket list, and PickSpoolerFor prefers the same order, so a name present in
 * both is listed and served by CUPS.
 */
#include "printer/SpoolerQueues.h"

#include <algorithm>

#include "log/OperationLog.h"
#include "printer/CupsSpooler.h"
#include "printer/SocketSpooler.h"
#include "session/Session.h"

namespace mendora {

namespace {
QString EnvFolder(Session& session) {
    // The name is appended without a separator, so the data folder must already end in one.
    return session.log().GetDataFolder() + QStringLiteral("env");
}

bool Lists(Spooler& spooler, const QString& queue) {
    const std::optional<QList<SpoolerQueue>> queues = spooler.EnumerateQueues();
    // A failed enumeration counts as not listed, which sends the caller on to the socket spooler.
    return queues && std::any_of(queues->begin(), queues->end(),
                                 [&](const SpoolerQueue& q) { return q.name == queue; });
}
}  // namespace

std::unique_ptr<Spooler> PickSpoolerFor(Session& session, const QString& queue) {
    if (CupsSpooler::ServerAnswers()) {
        auto cups = std::make_unique<CupsSpooler>();
        if (queue.isEmpty() || Lists(*cups, queue)) return cups;
    }
    return std::make_unique<SocketSpooler>(EnvFolder(session), session.clock());
}

// The lister keeps a reference to the session, which must outlive it.
QueueLister SpoolerQueueLister(Session& session) {
    return [&session]() -> std::optional<std::vector<PrinterQueue>> {
        std::optional<std::vector<PrinterQueue>> out;
        auto take = [&](Spooler& spooler) {
            const std::optional<QList<SpoolerQueue>> queues = spooler.EnumerateQueues();
            if (!queues) {
                const QString why = spooler.LastError().LogText();
                session.log().LogText(OperationLog::Both, why);
                return;
            }
            // Created on the first success, even for an empty list, so the caller can tell "no
            // queues" from "no spooler could be asked". One failing spooler is logged and does not
            // discard the other's queues.
            if (!out) out.emplace();
            for (const SpoolerQueue& q : *queues)
                if (std::none_of(out->begin(), out->end(),
                                 [&](const PrinterQueue& p) { return p.name == q.name; }))
                    out->push_back({q.name, q.driver, q.port});
        };
        if (CupsSpooler::ServerAnswers()) {
            CupsSpooler cups;
            take(cups);
        }
        SocketSpooler socket(EnvFolder(session), session.clock());
        take(socket);
        return out;
    };
}

}  // namespace mendora
