#pragma once
// Sending a file unchanged as one raw job, as a firmware installation does.

#include <QIODevice>
#include <QString>

#include "printer/Spooler.h"

namespace mendora {

/// Firmware travels in pieces of this size.
inline constexpr qsizetype kFirmwarePieceSize = 32768;
/// The job name of a firmware installation.
inline constexpr char kFirmwareDocumentName[] = "firmware";

/// Reads `file` (open for reading) to its end in pieces of `pieceSize` bytes and writes each
/// piece whole into one raw job named `documentName` on `queue`. An empty file gives a job
/// without data. When a read, a write or the end of the job fails, the job is cancelled, so
/// the printer never receives a partial file as a complete job, and the result is false with
/// the cause in `error`.
bool SendFileAsRawJob(Spooler& spooler, const QString& queue, QIODevice& file,
                      const QString& documentName = QLatin1String(kFirmwareDocumentName),
                      qsizetype pieceSize = kFirmwarePieceSize, SpoolerError* error = nullptr);

}  // namespace mendora
