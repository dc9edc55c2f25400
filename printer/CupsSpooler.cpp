#include "printer/CupsSpooler.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "printer/CupsLibrary.h"
#include "printer/CupsServer.h"

namespace mendora {

namespace {

// Only called once Cups() has answered: every entry point below asks it first.
const CupsApi& Api() {
    return *Cups();
}

struct HttpCloser {
    void operator()(http_t* http) const { Api().httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpCloser>;

// Called by libcups when a request has waited its bound: give up, and note it.
int GiveUp(http_t*, void* timedOut) {
    // The pointer is null for callers that don't need to tell a timeout from other failures, such
    // as the probe and the cancel connection.
    if (timedOut) *static_cast<bool*>(timedOut) = true;
    // Zero tells libcups to stop waiting; a nonzero result would grant the request another full
    // period.
    return 0;
}

QString ServerName() {
    return QString::fromUtf8(Api().cupsServer());
}

// A connection to the server under the connect bound; requests on it run under `requestMs`
// (the I/O bound unless given).
Http Connect(const SpoolerTimeouts& t, QString& cause, bool* timedOut = nullptr,
             int requestMs = -1) {
    errno = 0;
    http_t* http = Api().httpConnect2(Api().cupsServer(), Api().ippPort(), nullptr, AF_UNSPEC,
                                      Api().cupsEncryption(), 1, t.connectMs, nullptr);
    if (!http) {
        cause = QStringLiteral("connecting to the CUPS server %1: %2")
                    .arg(ServerName(), QString::fromLocal8Bit(strerror(errno ? errno : ETIMEDOUT)));
        return nullptr;
    }
    Api().httpSetTimeout(http, (requestMs < 0 ? t.ioMs : requestMs) / 1000.0, GiveUp, timedOut);
    return Http(http);
}

QString LastCupsError() {
    return QString::fromUtf8(Api().cupsLastErrorString());
}

// Transport failures show up as these two statuses; everything else is the server's answer.
bool IsTransportError(ipp_status_t status) {
    return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL;
}

// A status alone doesn't reveal that our own bound ran out, so callers test their timeout flag
// before they ask here.
SpoolerFailure FailureFor(ipp_status_t status) {
    if (status == IPP_STATUS_ERROR_NOT_FOUND) return SpoolerFailure::NoSuchQueue;
    if (IsTransportError(status)) return SpoolerFailure::ServerGone;
    return SpoolerFailure::Refused;
}

class CupsRawJob final : public RawJob {
public:
    CupsRawJob(const SpoolerTimeouts& t, QByteArray queue) : t_(t), queue_(std::move(queue)) {}
    // Dropping an unfinished job cancels it on the server. After a successful Finish this does
    // nothing.
    ~CupsRawJob() override { Cancel(); }

    // Create-Job and the start of its one document. False with Error() set on failure.
    bool Start(const QByteArray& title) {
        QString cause;
        http_ = Connect(t_, cause, &timedOut_);
        if (!http_) return Fail(SpoolerFailure::ServerGone, cause);
        jobId_ =
            Api().cupsCreateJob(http_.get(), queue_.constData(), title.constData(), 0, nullptr);
        if (jobId_ <= 0) {
            jobId_ = 0;
            const ipp_status_t status = Api().cupsLastError();
            return Fail(timedOut_ ? SpoolerFailure::TimedOut : FailureFor(status),
                        "creating a job on " + Queue() + ": " + LastCupsError());
        }
        if (Api().cupsStartDocument(http_.get(), queue_.constData(), jobId_, title.constData(),
                                    CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
            Fail(timedOut_ ? SpoolerFailure::TimedOut : SpoolerFailure::Refused,
                 "starting the document of " + JobText() + ": " + LastCupsError());
            Cancel();
            return false;
        }
        open_ = true;
        return true;
    }

    bool Write(QByteArrayView piece) override {
        if (!open_) return Fail(SpoolerFailure::Cancelled, JobText() + " takes no more data");
        if (piece.isEmpty()) return true;
        if (Api().cupsWriteRequestData(http_.get(), piece.data(), size_t(piece.size())) !=
            HTTP_STATUS_CONTINUE) {
            Fail(timedOut_ ? SpoolerFailure::TimedOut : SpoolerFailure::WriteFailed,
                 "writing " + QString::number(piece.size()) + " bytes to " + JobText() + ": " +
                     LastCupsError());
            Cancel();
            return false;
        }
        return true;
    }

    bool Finish() override {
        if (!open_) return Fail(SpoolerFailure::Cancelled, JobText() + " was cancelled");
        const ipp_status_t status = Api().cupsFinishDocument(http_.get(), queue_.constData());
        if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
            // The server may also refuse what it got, such as an empty document.
            Fail(timedOut_                  ? SpoolerFailure::TimedOut
                 : IsTransportError(status) ? SpoolerFailure::WriteFailed
                                            : SpoolerFailure::Refused,
                 "ending the document of " + JobText() + ": " + LastCupsError());
            Cancel();
            return false;
        }
        open_ = false;
        finished_ = true;
        http_.reset();
        return true;
    }

    void Cancel() override {
        open_ = false;
        if (finished_ || jobId_ == 0) return;
        // The job's own connection may be in the middle of a request: cancel on a new one.
        http_.reset();
        QString cause;
        Http http = Connect(t_, cause);
        const bool cancelled = http && Api().cupsCancelJob2(http.get(), queue_.constData(), jobId_,
                                                            0) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        if (!cancelled) {
            const QString why = http ? LastCupsError() : cause;
            error_.cause += (error_.cause.isEmpty() ? QString() : QStringLiteral("; ")) +
                            "cancelling " + JobText() + " failed: " + why;
        }
        jobId_ = 0;
    }

private:
    // Replaces any earlier error and returns false, so a caller can record and return in one
    // statement.
    bool Fail(SpoolerFailure failure, const QString& cause) {
        error_ = {failure, cause};
        return false;
    }
    QString Queue() const { return "queue \"" + QString::fromUtf8(queue_) + '"'; }
    QString JobText() const { return "job " + QString::number(jobId_) + " on " + Queue(); }

    // Kept because Cancel may have to open a new connection long after Start.
    SpoolerTimeouts t_;
    QByteArray queue_;
    Http http_;
    int jobId_ = 0;
    bool open_ = false;
    bool finished_ = false;
    // Set by GiveUp through the pointer given to Connect. It isn't reset, as a job that failed
    // once is not resumed.
    bool timedOut_ = false;
};

struct EnumState {
    QList<SpoolerQueue> queues;
};

int CollectDest(void* data, unsigned flags, cups_dest_t* dest) {
    if ((flags & CUPS_DEST_FLAGS_REMOVED) || !dest || !dest->name || dest->instance) return 1;
    const char* model =
        Api().cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
    const char* uri = Api().cupsGetOption("device-uri", dest->num_options, dest->options);
    static_cast<EnumState*>(data)->queues.append(
        {QString::fromUtf8(dest->name), QString::fromUtf8(model ? model : ""),
         dest->is_default != 0, QString::fromUtf8(uri ? uri : "CUPS")});
    return 1;
}

}  // namespace

bool CupsSpooler::ServerAnswers(const SpoolerTimeouts& timeouts) {
    // Neither libcups nor its libraries are loaded to learn that no server is there.
    if (NoCupsServerHere() || !Cups()) return false;
    QString cause;
    // A server that takes the connection but does not answer within the connect bound is
    // treated as absent.
    Http http = Connect(timeouts, cause, nullptr, timeouts.connectMs);
    if (!http) return false;
    ipp_t* response =
        Api().cupsDoRequest(http.get(), Api().ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    const bool answered = response || !IsTransportError(Api().cupsLastError());
    Api().ippDelete(response);
    return answered;
}

std::optional<QList<SpoolerQueue>> CupsSpooler::EnumerateQueues() {
    ClearError();
    if (NoCupsServerHere()) {
        Fail(SpoolerFailure::ServerGone, "listing the queues of " +
                                             CupsServerName().value_or(QString()) +
                                             ": no CUPS server there");
        return std::nullopt;
    }
    if (!Cups()) {
        Fail(SpoolerFailure::ServerGone, "listing the CUPS queues: " + CupsLoadFailure());
        return std::nullopt;
    }
    // cupsEnumDests uses the library's own connection, which cannot be given a bound; make
    // sure first that the server is there at all.
    if (!ServerAnswers(timeouts_)) {
        Fail(SpoolerFailure::ServerGone, "listing the queues of " + ServerName());
        return std::nullopt;
    }
    EnumState state;
    if (!Api().cupsEnumDests(CUPS_DEST_FLAGS_NONE, timeouts_.enumerateMs, nullptr, 0,
                             CUPS_PRINTER_DISCOVERED, CollectDest, &state)) {
        Fail(SpoolerFailure::ServerGone,
             "listing the queues of " + ServerName() + ": " + LastCupsError());
        return std::nullopt;
    }
    return state.queues;
}

bool CupsSpooler::OpenQueue(const QString& queue) {
    ClearError();
    if (queue.isEmpty()) return Fail(SpoolerFailure::NoSuchQueue, QStringLiteral("no queue name"));
    if (!Cups()) return Fail(SpoolerFailure::ServerGone, CupsLoadFailure());
    QString cause;
    bool timedOut = false;
    Http http = Connect(timeouts_, cause, &timedOut);
    if (!http) return Fail(SpoolerFailure::ServerGone, cause);

    char uri[HTTP_MAX_URI];
    if (Api().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                               Api().ippPort(), "/printers/%s",
                               queue.toUtf8().constData()) < HTTP_URI_STATUS_OK)
        return Fail(SpoolerFailure::NoSuchQueue, "the queue name \"" + queue + "\" is not usable");
    ipp_t* request = Api().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    Api().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    Api().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                       "printer-name");
    ipp_t* response = Api().cupsDoRequest(http.get(), request, "/");
    Api().ippDelete(response);
    const ipp_status_t status = Api().cupsLastError();
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE)
        return Fail(timedOut ? SpoolerFailure::TimedOut : FailureFor(status),
                    "opening the queue \"" + queue + "\": " + LastCupsError());
    return true;
}

std::unique_ptr<RawJob> CupsSpooler::StartRawJob(const QString& queue,
                                                 const QString& documentName) {
    // Asked first under our own bounds: for a name it does not know, cupsCreateJob searches
    // the network for a second and then reports no clear cause.
    if (!OpenQueue(queue)) return nullptr;
    auto job = std::make_unique<CupsRawJob>(timeouts_, queue.toUtf8());
    if (!job->Start(documentName.toUtf8())) {
        // Copied before the job object is destroyed on return. Once a job has started, its later
        // failures are found in its own Error().
        error_ = job->Error();
        return nullptr;
    }
    return job;
}

}  // namespace mendora
