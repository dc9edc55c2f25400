#pragma once
// Scenario files (JSON) seed the simulated printer; the state file is the same format, so
// the daemon's saved state can be started again or edited into a scenario. sim/README.md
// documents every key.

#include <QJsonObject>
#include <QString>
#include <optional>

#include "sim/model/PrinterState.h"

namespace vx41sim {

/// Reads a scenario; paths inside it are taken relative to the file's folder. On failure
/// returns nullopt and puts the reason in `error`.
std::optional<PrinterState> LoadScenario(const QString& path, QString* error);
std::optional<PrinterState> ParseScenario(const QJsonObject& root, const QString& baseDir,
                                          QString* error);

/// The state as a scenario (raw file paths absolute); written atomically.
QJsonObject StateToJson(const PrinterState& s);
bool SaveState(const PrinterState& s, const QString& path, QString* error);

}  // namespace vx41sim
