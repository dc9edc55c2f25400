#pragma once
// The print spooler as the program uses it: list the local printer queues with their driver
// names, send a raw document job in pieces, send a one-page job with a device mode.
//
// Two back-ends implement it: CUPS (CupsSpooler.h), used whenever a CUPS server answers, and
// the socket spooler (SocketSpooler.h), which delivers straight to a printer's raw port from
// a queue list in the data folder's "env" folder. PickSpooler chooses.
//
// Every call returns within a bounded time (SpoolerTimeouts) even when the server or the
// printer is gone. A failure leaves one plain sentence for the engineer and a cause for the
// log in LastError(), and never leaves a half-sent job behind: a raw job whose write or
// finish fails is cancelled.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "printer/DeviceMode.h"

namespace mendora {

class Clock;

struct SpoolerQueue {
    QString name;
    QString driver;          ///< CUPS: printer-make-and-model, as the server gives it
    bool isDefault = false;  ///< the system's default printer
    QString port = {};       ///< where the queue sends its jobs (a device URI, socket://host:port)
};

enum class SpoolerFailure {
    None,
    ServerGone,   ///< the CUPS server does not answer
    NoSuchQueue,  ///< the queue does not exist (or no longer)
    QueueList,    ///< the socket spooler's queue list cannot be read
    PrinterGone,  ///< the printer's raw port does not take a connection
    Refused,      ///< the server refused the job or a document
    WriteFailed,  ///< the data did not all reach the server or printer
    TimedOut,     ///< a call took longer than its bound
    Cancelled,    ///< the job was cancelled earlier and takes no more data
};

/// The one sentence the engineer reads for each failure.
QString SpoolerSentence(SpoolerFailure failure);

struct SpoolerError {
    SpoolerFailure failure = SpoolerFailure::None;
    QString cause;  ///< what was being done and the system's own reason, for the log

    bool Ok() const { return failure == SpoolerFailure::None; }
    QString Sentence() const { return SpoolerSentence(failure); }
    /// "sentence (cause)", for a log line.
    QString LogText() const;
};

/// Bounds of every spooler call, in milliseconds.
struct SpoolerTimeouts {
    int connectMs = 5000;    ///< one connection to the server or printer
    int ioMs = 20000;        ///< one request, one piece written, or the end of a job
    int enumerateMs = 3000;  ///< listing the queues
    int retryMs = 3000;      ///< how long a refused printer connection is retried
};

/// One raw document job, open until Finish or Cancel. Destroying an unfinished job cancels
/// it, so an early return never completes a partial job.
class RawJob {
public:
    virtual ~RawJob() = default;

    /// Hands the whole piece to the spooler or fails; a failure cancels the job.
    virtual bool Write(QByteArrayView piece) = 0;
    /// Completes the job; a failure cancels it. True only when every byte was taken.
    virtual bool Finish() = 0;
    /// Withdraws the job so that nothing of it is printed. Idempotent.
    virtual void Cancel() = 0;

    const SpoolerError& Error() const { return error_; }

protected:
    SpoolerError error_;
};

class Spooler {
public:
    virtual ~Spooler() = default;

    /// "CUPS" or "socket", for log lines.
    virtual QString Kind() const = 0;
    /// The local queues in the back-end's order, or nothing when they cannot be listed.
    virtual std::optional<QList<SpoolerQueue>> EnumerateQueues() = 0;
    /// True when the queue exists and takes jobs, as far as can be told before a job.
    virtual bool OpenQueue(const QString& queue) = 0;
    /// Starts a raw job named `documentName` on `queue`; null on failure.
    virtual std::unique_ptr<RawJob> StartRawJob(const QString& queue,
                                                const QString& documentName) = 0;

    /// The queue's device mode (a fresh block of ours), or nothing when the queue cannot be
    /// opened.
    std::optional<DeviceMode> GetDeviceMode(const QString& queue);
    /// The one-page job: the PJL header with the document name and the device mode's two
    /// private values, an empty page, as one raw job. False (the job cancelled) on failure.
    bool PrintPage(const QString& queue, const QString& documentName, const DeviceMode& mode);

    const SpoolerError& LastError() const { return error_; }

protected:
    bool Fail(SpoolerFailure failure, const QString& cause);
    void ClearError() { error_ = {}; }

    SpoolerError error_;
};

/// Writes `bytes` in pieces of `pieceSize` into a new raw job and finishes it. An empty
/// `bytes` gives a job without data. False, the job cancelled, when any step fails.
bool SendRawJob(Spooler& spooler, const QString& queue, const QString& documentName,
                QByteArrayView bytes, qsizetype pieceSize, SpoolerError* error = nullptr);

/// The CUPS spooler when a CUPS server answers within the connect bound, else the socket
/// spooler over `envFolder`'s queue list. Call again to decide anew.
std::unique_ptr<Spooler> PickSpooler(const QString& envFolder, Clock& clock,
                                     const SpoolerTimeouts& timeouts = {});

}  // namespace mendora
