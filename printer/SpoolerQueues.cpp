#include "printer/SpoolerQueues.h"

#include "log/OperationLog.h"
#include "session/Session.h"

namespace mendora {

std::unique_ptr<Spooler> PickSpoolerFor(Session& session) {
    return PickSpooler(session.log().GetDataFolder() + QStringLiteral("env"), session.clock());
}

QueueLister SpoolerQueueLister(Session& session, QString* failure) {
    return [&session, failure]() -> std::optional<std::vector<PrinterQueue>> {
        std::unique_ptr<Spooler> spooler = PickSpoolerFor(session);
        const std::optional<QList<SpoolerQueue>> queues = spooler->EnumerateQueues();
        if (failure) failure->clear();
        if (!queues) {
            const QString why = spooler->LastError().LogText();
            session.log().LogText(OperationLog::Both, why);
            if (failure) *failure = why;
            return std::nullopt;
        }
        std::vector<PrinterQueue> out;
        for (const SpoolerQueue& q : *queues) out.push_back({q.name, q.driver});
        return out;
    };
}

}  // namespace mendora
