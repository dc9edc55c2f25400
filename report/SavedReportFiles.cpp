/*
 * Loads a whole file within the size limit and passes its bytes to ReadReport, keeping a file that
 * could not be loaded apart from one whose content is refused.
 */
#include "base/FileIo.h"
#include "report/SavedReport.h"

namespace mendora {

ReportReading ReadReportFile(const QString& path) {
    const ReadResult file = ReadWholeFile(path, kReportFileLimit);
    if (!file.opened || !file.result.Ok()) {
        ReportReading r;
        r.opened = false;
        // A refusal is asked about first, as it has its own wording whatever the cause says.
        r.error = file.refused ? QStringLiteral("not a regular file, or larger than %1 bytes")
                                     .arg(kReportFileLimit)
                  : file.result.cause == FileCause::FileNotFound
                      ? QStringLiteral("no such file")
                      : QStringLiteral("cannot be read (file error %1)").arg(file.result.Number());
        return r;
    }
    return ReadReport(file.bytes);
}

}  // namespace mendora
