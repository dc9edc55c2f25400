#pragma once
// The window's latest status reading, published for `mendora-cli status` while the window
// holds the printer: a small JSON file in the user's runtime folder, replaced atomically on
// every status tick and removed when the window ends.

#include <QString>
#include <optional>
#include <vector>

#include "session/StatusReading.h"

namespace mendora {

/// One cartridge's level as the last system report gave it.
struct InkLevel {
    int slot = 0;      ///< 1 to 5
    QString ink;       ///< the report's ink name
    double remaining;  ///< share of the capacity left, 0 to 1
};

struct PublishedStatus {
    QString printer, model;  ///< the spooler queue and the model the window connected
    qint64 pid = 0;          ///< the window's process
    StatusReading reading;
    std::vector<InkLevel> inks;  ///< only the cartridges whose level is known
};

class Session;
/// What the window publishes of one status reading: the reading with the connected printer's
/// name, model and process, and the cartridge levels of its last report from that printer.
PublishedStatus PublishedFrom(const Session& session, const StatusReading& reading);

/// "<runtime folder>/Mendora-status.json", beside the single-instance lock.
QString StatusSnapshotPath();

/// Writes `status` to `path` through a temporary file renamed into place, readable by the
/// user only. False when it could not be written (the window carries on without it).
bool PublishStatus(const PublishedStatus& status, const QString& path = StatusSnapshotPath());

/// The published status, or nothing when there is none or it cannot be read; `problem` says
/// why in that case.
std::optional<PublishedStatus> ReadPublishedStatus(const QString& path = StatusSnapshotPath(),
                                                   QString* problem = nullptr);

/// Removes the published status (the window ends or drops the printer).
void WithdrawStatus(const QString& path = StatusSnapshotPath());

}  // namespace mendora
