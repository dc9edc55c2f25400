#pragma once
// Start-up settings: read "Mendo.ini" from the env folder, or create it from the built-in
// template when it cannot be read.

#include <QByteArray>
#include <QString>
#include <optional>

namespace mendora {

class OperationLog;

/// The 330 bytes of the built-in settings template (CR LF line ends, none after the last).
QByteArray SettingsTemplate();

struct StartupSettings {
    bool autoBackup = false;
    bool autoHeaterOff = false;
    QString modelName;
};

/// Loads the settings into `out` (keys: Environment/AutoBackup, Environment/AutoHeaterOff as
/// 0 or 1, Model/ModelName). `templ` stands in for the built-in template (nullopt: missing).
bool LoadSettings(OperationLog& log, StartupSettings& out,
                  const std::optional<QByteArray>& templ = SettingsTemplate());

}  // namespace mendora
