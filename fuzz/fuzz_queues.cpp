// Parses any socket-spooler queue list. Every accepted queue has a name, a host and a port
// from 1 to 65535, names are unique, and a refusal names its line.
#include <cstdint>
#include <cstdlib>

#include <QSet>

#include "printer/SocketSpooler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    QString cause;
    const auto queues = mendora::ParseQueueList(text, cause);
    if (!queues) {
        if (!cause.startsWith(QLatin1String("line "))) std::abort();
        return 0;
    }
    QSet<QString> names;
    for (const mendora::SocketQueue& q : *queues) {
        if (q.name.isEmpty() || q.host.isEmpty() || q.port == 0 || names.contains(q.name))
            std::abort();
        names.insert(q.name);
    }
    return 0;
}
