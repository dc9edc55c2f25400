/*
 * Holds what the back-ends share: error texts, the page job, the loop that sends a byte block, and
 * the choice of back-end. PrintPage builds the bytes and passes them to SendRawJob, which works
 * through the virtual StartRawJob and the job it returns. Errors start in either the spooler or
 * the job, and are copied out before the job is destroyed.
 */
#include "printer/Spooler.h"

#include "printer/CupsSpooler.h"
#include "printer/PjlHeader.h"
#include "printer/SocketSpooler.h"

namespace mendora {

QString SpoolerSentence(SpoolerFailure failure) {
    switch (failure) {
        case SpoolerFailure::None:
            return QString();
        case SpoolerFailure::ServerGone:
            return QStringLiteral("The print server does not answer.");
        case SpoolerFailure::NoSuchQueue:
            return QStringLiteral("The printer queue does not exist.");
        case SpoolerFailure::QueueList:
            return QStringLiteral("The list of printer queues cannot be read.");
        case SpoolerFailure::PrinterGone:
            return QStringLiteral("The printer does not answer.");
        case SpoolerFailure::Refused:
            return QStringLiteral("The print server refused the job.");
        case SpoolerFailure::WriteFailed:
            return QStringLiteral("The job did not reach the printer completely.");
        case SpoolerFailure::TimedOut:
            return QStringLiteral("The printer took too long to answer.");
        case SpoolerFailure::Cancelled:
            return QStringLiteral("The print job was cancelled.");
    }
    // Reached only by a value outside the enumeration. Without a default label, compilers can warn
    // when a new failure has no sentence.
    return QString();
}

QString SpoolerError::LogText() const {
    if (Ok()) return QString();
    return cause.isEmpty() ? Sentence() : Sentence() + " (" + cause + ")";
}

bool Spooler::Fail(SpoolerFailure failure, const QString& cause) {
    error_ = {failure, cause};
    return false;
}

std::optional<DeviceMode> Spooler::GetDeviceMode(const QString& queue) {
    // A failed OpenQueue leaves its reason in LastError, so none is added here.
    if (!OpenQueue(queue)) return std::nullopt;
    return DeviceMode::ForQueue(queue);
}

bool Spooler::PrintPage(const QString& queue, const QString& documentName, const DeviceMode& mode) {
    // Checked before a job exists, so a mode without these values never opens a connection.
    const auto values = mode.GetPrivateValues();
    if (!values)
        return Fail(SpoolerFailure::Refused,
                    QStringLiteral("the device mode has no room for the pattern values"));
    const QByteArray bytes =
        BuildPjlPageJob(documentName.toUtf8(), values->pattern, values->parameter);
    SpoolerError error;
    // The piece size equals the whole length, so the page goes out in one Write. A write failure
    // is known only to the job, so it is copied into error_ for LastError to report.
    if (SendRawJob(*this, queue, documentName, bytes, bytes.size(), &error)) return true;
    error_ = error;
    return false;
}

bool SendRawJob(Spooler& spooler, const QString& queue, const QString& documentName,
                QByteArrayView bytes, qsizetype pieceSize, SpoolerError* error) {
    auto fail = [&](const SpoolerError& e) {
        if (error) *error = e;
        return false;
    };
    std::unique_ptr<RawJob> job = spooler.StartRawJob(queue, documentName);
    // Without a job the spooler holds the cause; from here on the job does.
    if (!job) return fail(spooler.LastError());
    // A step of at least 1 keeps the loop advancing. Ten bytes in pieces of 4 are written as 4, 4
    // and 2.
    pieceSize = qMax<qsizetype>(pieceSize, 1);
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize) {
        if (!job->Write(bytes.sliced(at, qMin(pieceSize, bytes.size() - at))))
            return fail(job->Error());
    }
    if (!job->Finish()) return fail(job->Error());
    if (error) *error = {};
    return true;
}

std::unique_ptr<Spooler> PickSpooler(const QString& envFolder, Clock& clock,
                                     const SpoolerTimeouts& timeouts) {
    if (CupsSpooler::ServerAnswers(timeouts)) return std::make_unique<CupsSpooler>(timeouts);
    return std::make_unique<SocketSpooler>(envFolder, clock, timeouts);
}

}  // namespace mendora
