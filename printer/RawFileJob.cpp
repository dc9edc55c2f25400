/*
 * Streams an open device into one raw job through a single buffer, so memory use stays at one
 * piece however long the file is.
 */
#include "printer/RawFileJob.h"

namespace mendora {

bool SendFileAsRawJob(Spooler& spooler, const QString& queue, QIODevice& file,
                      const QString& documentName, qsizetype pieceSize, SpoolerError* error) {
    auto fail = [&](const SpoolerError& e) {
        if (error) *error = e;
        return false;
    };
    if (!file.isOpen() || !file.isReadable())
        return fail(
            {SpoolerFailure::Cancelled, QStringLiteral("the file is not open for reading")});
    std::unique_ptr<RawJob> job = spooler.StartRawJob(queue, documentName);
    if (!job) return fail(spooler.LastError());

    // With a size of 0, read would return 0 at once and an empty job would be finished as a
    // success.
    pieceSize = qMax<qsizetype>(pieceSize, 1);
    // Uninitialized is enough: only the n bytes just read go out, so a 70000-byte file leaves as
    // 32768, 32768 and 4464.
    QByteArray piece(pieceSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(piece.data(), pieceSize);
        if (n < 0) {
            job->Cancel();
            return fail({SpoolerFailure::Cancelled, "reading the file: " + file.errorString()});
        }
        if (n == 0) break;
        if (!job->Write(QByteArrayView(piece.constData(), n))) return fail(job->Error());
    }
    if (!job->Finish()) return fail(job->Error());
    if (error) *error = {};
    return true;
}

}  // namespace mendora
