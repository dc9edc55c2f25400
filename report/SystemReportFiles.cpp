/*
 * Dumps the report's raw buffers to separate files whose names start with one path chosen by the
 * user; the loop index serves both as buffer index and as block value.
 */
#include <QFile>

#include "base/Dialogs.h"
#include "report/SystemReport.h"

namespace mendora {

bool SystemReport::SaveRawBlocks(Dialogs& dialogs) const {
    if (!HasBuffers()) return false;
    FileChoice choice;
    choice.caption = QStringLiteral("Save raw report blocks");
    const std::optional<QString> path = dialogs.ChooseSaveFile(choice);
    if (!path) return false;
    for (int i = 0; i < kReportBlockCount; ++i) {
        const auto block = static_cast<ReportBlock>(i);
        // The block name goes straight after the chosen path: ".../a" gives ".../aSYS_STATUS".
        QFile file(*path + QLatin1String(ReportBlockName(block)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        const QByteArray& bytes = blocks_[i];
        // A write may only fill QFile's buffer, so a full disk can show up first at the flush;
        // without that test such a block would count as saved.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            dialogs.MessageBox(QStringLiteral("The report block could not be written to %1: %2")
                                   .arg(file.fileName(), file.errorString()),
                               MessageKind::Error);
            return false;
        }
        file.close();
    }
    return true;
}

}  // namespace mendora
