#include "printer/SpoolerQueues.h"

#include "session/Session.h"

namespace mendora {

std::unique_ptr<Spooler> PickSpoolerFor(Session& session) {
    return PickSpooler(session.log().GetDataFolder() + QStringLiteral("env"), session.clock());
}

QueueLister SpoolerQueueLister(Session& session) {
    return [&session]() -> std::optional<std::vector<PrinterQueue>> {
        const std::optional<QList<SpoolerQueue>> queues = PickSpoolerFor(session)->EnumerateQueues();
        if (!queues) return std::nullopt;
        std::vector<PrinterQueue> out;
        for (const SpoolerQueue& q : *queues) out.push_back({q.name, q.driver});
        return out;
    };
}

}  // namespace mendora
