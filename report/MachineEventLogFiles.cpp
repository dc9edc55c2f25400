/*
 * Writes the event buffer to a path chosen in a dialog and reports a failed write in a message
 * box.
 */
#include <QFile>

#include "base/Dialogs.h"
#include "report/MachineEventLog.h"

namespace mendora {

int MachineEventLog::SaveRawEvents(Dialogs& dialogs) const {
    // An empty buffer has nothing to save, so the user is not asked for a path.
    if (buffer_.isEmpty()) return 0;
    FileChoice choice;
    choice.caption = QStringLiteral("Save raw event history");
    choice.kind = QStringLiteral("raw events");
    const std::optional<QString> path = dialogs.ChooseSaveFile(choice);
    if (!path) return 0;
    QFile file(*path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    // The whole buffer, whatever follows the last delivered record.
    const bool written = file.write(buffer_) == buffer_.size() && file.flush();
    file.close();
    // The error state is read after closing, because the close can fail even when the write and
    // flush went through.
    if (!written || file.error() != QFileDevice::NoError) {
        dialogs.MessageBox(QStringLiteral("The event history could not be written to %1: %2")
                               .arg(file.fileName(), file.errorString()),
                           MessageKind::Error);
        return 0;
    }
    return 1;
}

}  // namespace mendora
