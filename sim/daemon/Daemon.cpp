/*
 * Feeds one printer model from two sides and keeps its state on disk. Control connections deliver
 * length-prefixed frames; each whole frame goes to the model, the changed state is saved, and then
 * the reply is written. Raw connections collect bytes until the peer closes, and an orderly end
 * hands the job to the model through a signal. The raw server keeps shared counts of open jobs and
 * kept bytes, so every path that ends a job has to pass through Ended.
 */
#include "sim/daemon/Daemon.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "sim/model/Scenario.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

namespace {

// Largest job kept from the raw port; firmware images are a few megabytes.
constexpr qint64 kMaxJob = PrinterModel::kMaxJobBytes;

}  // namespace

// The model is held by reference and must outlive the daemon. A `size` above job.size() tells it
// that the job was too large.
Daemon::Daemon(PrinterModel& model, QString statePath, QObject* parent)
    : QObject(parent), model_(model), statePath_(std::move(statePath)) {
    connect(&control_, &QLocalServer::newConnection, this, &Daemon::OnControlConnection);
    connect(&raw_, &RawPortServer::jobReceived, this, [this](const QByteArray& job, qint64 size) {
        model_.ReceiveJob(job, size);
        SaveIfChanged();
    });
}

void Daemon::SaveIfChanged() {
    if (model_.TakeDirty()) SaveNow();
}

bool Daemon::Listen(const QString& socketPath, quint16 port, QString* error) {
    // Has to precede listen, which creates the socket with these access rights.
    control_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!control_.listen(socketPath)) {
        *error = QString("cannot listen on %1: %2").arg(socketPath, control_.errorString());
        return false;
    }
    if (!raw_.listen(QHostAddress::LocalHost, port)) {
        *error = QString("cannot listen on 127.0.0.1:%1: %2").arg(port).arg(raw_.errorString());
        // Without this a failed start would leave the control socket listening.
        control_.close();
        return false;
    }
    // Asks the server for the port, since a requested port 0 is replaced by a free one.
    model_.SetRawPort(raw_.serverPort());
    return true;
}

// An empty path means that nothing is kept. A failed save is reported on stderr and the daemon
// carries on.
void Daemon::SaveNow() {
    if (statePath_.isEmpty()) return;
    QString error;
    if (!SaveState(model_.State(), statePath_, &error))
        std::fprintf(stderr, "vx41sim: %s\n", qPrintable(error));
}

void Daemon::OnControlConnection() {
    // One signal may stand for several waiting connections, so all are taken.
    while (QLocalSocket* s = control_.nextPendingConnection()) {
        auto buf = std::make_shared<QByteArray>();
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s, buf] {
            buf->append(s->readAll());
            // Answer every whole frame in order; a malformed one ends the connection.
            while (buf->size() >= 4) {
                const auto* p = reinterpret_cast<const unsigned char*>(buf->constData());
                const uint32_t n = wire::GetU32(p);
                // Tested before waiting for the payload, so an absurd length cannot make the
                // buffer grow. A frame with n = 10 needs 14 bytes; with fewer, the handler returns
                // and the next readyRead continues.
                if (n > wire::kMaxPayload) return s->abort();
                if (buf->size() < qsizetype(4 + n)) return;
                const auto req = wire::DecodeRequest(p + 4, n);
                // Removed after decoding, because `p` points into this buffer.
                buf->remove(0, qsizetype(4 + n));
                if (!req) return s->abort();
                wire::Reply reply;
                if (req->op == uint16_t(Op::Control)) {
                    QStringList args;
                    for (const QByteArray& a : QByteArray::fromStdString(req->data).split('\0'))
                        args << QString::fromUtf8(a);
                    // A closing NUL yields an extra empty part: "status" plus NUL splits into
                    // "status" and "".
                    if (!req->data.empty() && req->data.back() == '\0') args.removeLast();
                    bool ok = false;
                    reply.data = model_.Control(args, &ok).toStdString();
                    reply.result = ok ? 0 : 1;
                } else {
                    reply = model_.Call(*req);
                }
                // What the reply acknowledges is on disk before the reply leaves.
                SaveIfChanged();
                const std::string frame = wire::EncodeReply(reply);
                s->write(frame.data(), qint64(frame.size()));
                s->flush();
                if (model_.QuitRequested()) {
                    // The last reply gets up to a second to leave before the quit signal is sent.
                    s->waitForBytesWritten(1000);
                    SaveNow();
                    Q_EMIT quitRequested();
                    return;
                }
            }
        });
    }
}

void RawPortServer::incomingConnection(qintptr descriptor) {
    const int fd = int(descriptor);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // The fourth open job stops accepting; Ended resumes it.
    if (++open_ >= kMaxJobs) pauseAccepting();  // the next ones wait in the backlog
    auto job = std::make_shared<QByteArray>();
    auto size = std::make_shared<qint64>(0);
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    // Child of the notifier, so it is deleted along with it.
    auto* idle = new QTimer(notifier);
    idle->setSingleShot(true);
    idle->start(kIdleMs);
    const auto finish = [this, fd, job, size, notifier, idle](bool orderly) {
        idle->stop();
        // Stops watching before the descriptor is closed. Deletion is deferred because this may
        // run inside the notifier's own signal.
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(fd);
        const QByteArray bytes = std::move(*job);
        job->clear();
        Ended(bytes.size());
        if (orderly)
            Q_EMIT jobReceived(bytes, *size);
        else
            Q_EMIT jobDiscarded(bytes.size());
    };
    connect(idle, &QTimer::timeout, this, [finish] { finish(false); });
    connect(notifier, &QSocketNotifier::activated, this, [this, fd, job, size, idle, finish] {
        char chunk[65536];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            idle->start(kIdleMs);
            // Past the limit (the job's own, or what all open jobs keep together) the bytes
            // are read and counted, not kept: the job is refused.
            *size += n;
            // `kept_` covers all open jobs. Once a chunk is refused, the size is raised past the
            // limit, so later chunks fail this test too and the kept part has no gaps.
            if (*size <= kMaxJob && kept_ + n <= kMaxJob) {
                job->append(chunk, n);
                kept_ += n;
            } else {
                *size = std::max(*size, kMaxJob + 1);
            }
            return;
        }
        // Nothing to read yet; the connection stays open and the notifier calls again.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
        // An orderly close ends a complete job; a reset withdraws it.
        finish(n == 0);
    });
}

void RawPortServer::Ended(qint64 keptBytes) {
    kept_ -= keptBytes;
    // Resumes just on the step from 4 to 3, the counterpart of the pause.
    if (open_-- == kMaxJobs) resumeAccepting();
}

}  // namespace vx41sim
