/*
 * Delivers raw jobs over TCP to printers named in a text list. Each enumeration, queue check or
 * job start reads the list anew, so an edit takes effect at the next call without a restart.
 * Starting a job looks the queue up, connects with a bounded wait and hands the non-blocking
 * socket to a job object, which owns it from then on. That object reports its own errors; the
 * spooler's LastError covers only the steps up to the connection.
 */
#include "printer/SocketSpooler.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QSet>
#include <cerrno>
#include <cstring>

#include "base/Clock.h"

namespace mendora {

namespace {

QString ErrnoText(int e) {
    return QString::fromLocal8Bit(strerror(e));
}

// Every path that returns nothing also sets `why`; ParseQueueList relies on this, because it tests
// `why` and then dereferences the result.
std::optional<SocketQueue> ParseLine(const QByteArray& line, QString& why) {
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() != 3) {
        why = QStringLiteral("expected name, driver and socket://host:port separated by tabs");
        return std::nullopt;
    }
    SocketQueue q;
    q.name = QString::fromUtf8(fields[0]);
    q.driver = QString::fromUtf8(fields[1]);
    if (q.name.isEmpty()) {
        why = QStringLiteral("the queue name is empty");
        return std::nullopt;
    }
    const QByteArray uri = fields[2];
    if (!uri.startsWith("socket://")) {
        why = QStringLiteral("the device does not start with socket://");
        return std::nullopt;
    }
    const QByteArray hostPort = uri.mid(9);
    // The last colon separates the port, since an IPv6 host has colons of its own: "[::1]:9100"
    // gives "[::1]" and "9100". Without a colon portOk stays false, so the port test below rejects
    // that case too.
    const qsizetype colon = hostPort.lastIndexOf(':');
    QByteArray host = colon < 0 ? QByteArray() : hostPort.left(colon);
    bool portOk = false;
    const uint port = colon < 0 ? 0 : hostPort.mid(colon + 1).toUInt(&portOk);
    if (!portOk || port < 1 || port > 65535) {
        why = QStringLiteral("the device needs a port from 1 to 65535");
        return std::nullopt;
    }
    in6_addr v6;
    in_addr v4;
    // Brackets are required for IPv6: a bare "::1" goes to the IPv4 branch and fails there. A
    // rejected host is cleared, so one test on the empty host covers it together with a missing
    // one.
    if (host.startsWith('[') && host.endsWith(']')) {
        host = host.mid(1, host.size() - 2);
        if (inet_pton(AF_INET6, host.constData(), &v6) != 1) host.clear();
    } else if (host != "localhost" && inet_pton(AF_INET, host.constData(), &v4) != 1) {
        host.clear();
    }
    if (host.isEmpty()) {
        why = QStringLiteral("the host is not an IP address or localhost");
        return std::nullopt;
    }
    q.host = QString::fromLatin1(host);
    q.port = quint16(port);
    return q;
}

// One connection attempt under the bound; the socket is left non-blocking.
int ConnectOnce(const SocketQueue& q, int timeoutMs, int& err) {
    // Storage large enough for either family; the branch that parses the host sets the family,
    // port and length that socket and connect use.
    sockaddr_storage addr{};
    socklen_t len = 0;
    const QByteArray host =
        q.host == QLatin1String("localhost") ? QByteArray("127.0.0.1") : q.host.toLatin1();
    auto* a4 = reinterpret_cast<sockaddr_in*>(&addr);
    auto* a6 = reinterpret_cast<sockaddr_in6*>(&addr);
    if (inet_pton(AF_INET, host.constData(), &a4->sin_addr) == 1) {
        a4->sin_family = AF_INET;
        a4->sin_port = htons(q.port);
        len = sizeof *a4;
    } else if (inet_pton(AF_INET6, host.constData(), &a6->sin6_addr) == 1) {
        a6->sin6_family = AF_INET6;
        a6->sin6_port = htons(q.port);
        len = sizeof *a6;
    } else {
        err = EINVAL;
        return -1;
    }
    const int fd = socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        err = errno;
        return -1;
    }
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0) return fd;
    if (errno != EINPROGRESS) {
        err = errno;
        close(fd);
        return -1;
    }
    // A pending connect turns writable when it succeeds and also when it fails, so readiness alone
    // proves nothing; SO_ERROR holds the real result.
    pollfd p{fd, POLLOUT, 0};
    const int ready = poll(&p, 1, timeoutMs);
    int soError = 0;
    socklen_t soLen = sizeof soError;
    if (ready <= 0) {
        // A poll result of 0 sets no errno, so ETIMEDOUT is supplied here; StartRawJob turns it
        // into TimedOut rather than PrinterGone.
        err = ready == 0 ? ETIMEDOUT : errno;
    } else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &soLen) != 0 || soError != 0) {
        err = soError ? soError : errno;
    } else {
        return fd;
    }
    close(fd);
    return -1;
}

// One connection as one job. fd_ is owned here and is -1 once the job is finished, cancelled or
// aborted; each public method tests it first, which makes Cancel repeatable and lets the
// destructor call it in any state.
class SocketRawJob final : public RawJob {
public:
    SocketRawJob(int fd, const SpoolerTimeouts& t, QString target)
        : fd_(fd), t_(t), target_(std::move(target)) {}
    ~SocketRawJob() override { Cancel(); }

    bool Write(QByteArrayView piece) override {
        if (fd_ < 0)
            return Fail(SpoolerFailure::Cancelled, "the job to " + target_ + " was cancelled");
        const char* p = piece.data();
        qsizetype left = piece.size();
        while (left > 0) {
            // The socket is non-blocking, so send may take only part of the piece; the loop
            // advances by n until nothing is left. MSG_NOSIGNAL turns a closed peer into EPIPE
            // instead of a SIGPIPE that would end the process.
            const ssize_t n = send(fd_, p, size_t(left), MSG_NOSIGNAL);
            if (n > 0) {
                p += n;
                left -= n;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // The send buffer is full. The bound applies to each wait for room, not to the
                // whole piece, so a slow printer that keeps taking data is not timed out.
                pollfd w{fd_, POLLOUT, 0};
                const int ready = poll(&w, 1, t_.ioMs);
                if (ready > 0 || (ready < 0 && errno == EINTR)) continue;
                return Abort(SpoolerFailure::TimedOut, "the printer at " + target_ +
                                                           " took no data for " +
                                                           QString::number(t_.ioMs) + " ms");
            }
            // A send that returns 0 leaves no errno of its own, so EPIPE stands in for it.
            return Abort(SpoolerFailure::WriteFailed,
                         "sending to " + target_ + ": " + ErrnoText(n < 0 ? errno : EPIPE));
        }
        return true;
    }

    bool Finish() override {
        if (fd_ < 0)
            return Fail(SpoolerFailure::Cancelled, "the job to " + target_ + " was cancelled");
        // Closing only the sending side tells the printer that the data has ended while its answer
        // or a reset can still be read below.
        if (shutdown(fd_, SHUT_WR) != 0)
            return Abort(SpoolerFailure::WriteFailed,
                         "ending the job to " + target_ + ": " + ErrnoText(errno));
        // The printer closes its side once it has read everything; what it sends back on the
        // way (status) is not needed. A reset instead means it dropped the job. Should it keep
        // the connection open past the bound, every byte was still handed over.
        char sink[512];
        for (;;) {
            pollfd r{fd_, POLLIN, 0};
            const int ready = poll(&r, 1, t_.ioMs);
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;
            const ssize_t n = recv(fd_, sink, sizeof sink, 0);
            if (n > 0) continue;
            if (n == 0) break;
            if (errno == EINTR || errno == EAGAIN) continue;
            return Abort(SpoolerFailure::WriteFailed,
                         "the printer at " + target_ + " dropped the job: " + ErrnoText(errno));
        }
        // With fd_ at -1 the destructor's Cancel does nothing, so a finished job is not reset
        // afterwards.
        close(fd_);
        fd_ = -1;
        return true;
    }

    void Cancel() override {
        if (fd_ < 0) return;
        // A reset rather than an orderly close: the printer must not take this as a whole job.
        linger l{1, 0};
        setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        close(fd_);
        fd_ = -1;
    }

private:
    bool Fail(SpoolerFailure failure, const QString& cause) {
        error_ = {failure, cause};
        return false;
    }
    // Callers build the cause, with its errno text, before this runs, so the system calls in
    // Cancel cannot change it. A later Write or Finish replaces the recorded error with Cancelled,
    // so read Error() right after the first failure.
    bool Abort(SpoolerFailure failure, const QString& cause) {
        Fail(failure, cause);
        Cancel();
        return false;
    }

    int fd_;
    SpoolerTimeouts t_;
    QString target_;
};

}  // namespace

std::optional<QList<SocketQueue>> ParseQueueList(const QByteArray& text, QString& cause) {
    QList<SocketQueue> out;
    QSet<QString> names;
    int number = 0;
    for (QByteArray line : text.split('\n')) {
        // Skipped lines are counted too, so the number in the cause matches what a text editor
        // shows.
        ++number;
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        QString why;
        auto q = ParseLine(line, why);
        // Names are compared exactly, with case. A duplicate would be unreachable, because
        // FindQueue returns the first match.
        if (q && names.contains(q->name)) why = "the queue \"" + q->name + "\" is listed twice";
        if (!why.isEmpty()) {
            cause = QStringLiteral("line %1: %2").arg(number).arg(why);
            return std::nullopt;
        }
        names.insert(q->name);
        out.append(*q);
    }
    return out;
}

QList<SocketQueue> DefaultQueueList() {
    bool ok = false;
    const uint port = qEnvironmentVariable(kRawPortVariable).toUInt(&ok);
    // An unset variable reads as an empty string, which fails the conversion like any other bad
    // text and leads to the simulator's port.
    const quint16 use = ok && port >= 1 && port <= 65535 ? quint16(port) : kSimulatorRawPort;
    return {{QStringLiteral("Orvane VX-41"), QStringLiteral("Orvane VX-41"),
             QStringLiteral("127.0.0.1"), use}};
}

SocketSpooler::SocketSpooler(QString envFolder, Clock& clock, const SpoolerTimeouts& timeouts)
    : envFolder_(std::move(envFolder)), clock_(clock), timeouts_(timeouts) {
    while (envFolder_.endsWith('/')) envFolder_.chop(1);
}

std::optional<QList<SocketQueue>> SocketSpooler::LoadQueues() {
    const QString path = envFolder_ + '/' + QLatin1String(kQueueListFile);
    QFile file(path);
    // Only an absent file gives the built-in queue. One that exists but cannot be opened is an
    // error, so jobs do not silently go to the default address.
    if (!file.exists()) return DefaultQueueList();
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(SpoolerFailure::QueueList, "reading " + path + ": " + file.errorString());
        return std::nullopt;
    }
    QString cause;
    auto queues = ParseQueueList(file.readAll(), cause);
    if (!queues) Fail(SpoolerFailure::QueueList, path + ", " + cause);
    return queues;
}

// On an empty result LastError tells the cases apart: QueueList when the list could not be loaded,
// NoSuchQueue when it was read but lacks this exact name.
std::optional<SocketQueue> SocketSpooler::FindQueue(const QString& queue) {
    const auto queues = LoadQueues();
    if (!queues) return std::nullopt;
    for (const SocketQueue& q : *queues)
        if (q.name == queue) return q;
    Fail(SpoolerFailure::NoSuchQueue, "there is no queue \"" + queue + "\" in the queue list");
    return std::nullopt;
}

std::optional<QList<SpoolerQueue>> SocketSpooler::EnumerateQueues() {
    ClearError();
    const auto queues = LoadQueues();
    if (!queues) return std::nullopt;
    QList<SpoolerQueue> out;
    for (const SocketQueue& q : *queues) {
        const QString host = q.host.contains(':') ? '[' + q.host + ']' : q.host;
        // out is still empty only while the first entry is built, which makes the first queue the
        // default.
        out.append({q.name, q.driver, out.isEmpty(),
                    QStringLiteral("socket://%1:%2").arg(host).arg(q.port)});
    }
    return out;
}

// Checks the list only; no connection is made, so a printer that is switched off still passes.
bool SocketSpooler::OpenQueue(const QString& queue) {
    ClearError();
    return FindQueue(queue).has_value();
}

// The document name is unused, as the TCP stream carries nothing but the job's bytes.
std::unique_ptr<RawJob> SocketSpooler::StartRawJob(const QString& queue, const QString&) {
    ClearError();
    const auto q = FindQueue(queue);
    if (!q) return nullptr;
    const QString target = q->host + ':' + QString::number(q->port);
    const qint64 start = clock_.SteadyMs();
    int delay = 100;
    for (;;) {
        int err = 0;
        const int fd = ConnectOnce(*q, timeouts_.connectMs, err);
        if (fd >= 0) return std::make_unique<SocketRawJob>(fd, timeouts_, target);
        // Only a refusal is retried; a timeout or an unreachable host fails at once. The coming
        // delay is counted against the bound before sleeping. With retryMs 3000 and immediate
        // refusals the waits are 100, 200, 400 and 800 ms; the next, 1600, would reach 3100, so
        // the fifth attempt is the last.
        const bool retry =
            err == ECONNREFUSED && clock_.SteadyMs() - start + delay <= timeouts_.retryMs;
        if (!retry) {
            Fail(err == ETIMEDOUT ? SpoolerFailure::TimedOut : SpoolerFailure::PrinterGone,
                 "connecting to " + target + " for queue \"" + queue + "\": " + ErrnoText(err));
            return nullptr;
        }
        clock_.Sleep(delay);
        delay *= 2;
    }
}

}  // namespace mendora
