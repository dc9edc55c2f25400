/*
 * Sets up the state shared over a run, keeps the log's names in step with the current model and
 * serial, and hands temperature readings to their listeners.
 */
#include "session/Session.h"

#include "base/Clock.h"
#include "session/DataFolders.h"

#include <QStandardPaths>

namespace mendora {

QString InstanceLockPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/Mendora.lock");
}

Session::Session(Clock& clock, Dialogs& dialogs)
    : clock_(clock), dialogs_(dialogs), log_(clock, dialogs) {}

void Session::Start(const QString& exePath) {
    // Order matters: the folders give the log its paths, the settings give the model name, and
    // both names must be set before the day's log is loaded.
    CreateDataFolders(log_, exePath);
    LoadSettings(log_, settings_);
    SetModelName(settings_.modelName);
    SetSerial(QString::fromLatin1(kNoSerial));
    log_.LoadTextFile(OperationLog::DailyLog);
}

void Session::ReportTemperatures(int printHeater, int head) {
    const TemperatureReading r{clock_.SteadyMs(), printHeater, head};
    for (size_t i = 0; i < temperatureListeners_.size(); ++i) temperatureListeners_[i].second(r);
}

void Session::SetModelName(const QString& name) {
    modelName_ = name;
    log_.SetLogNames(modelName_, serial_);
}

void Session::SetSerial(const QString& serial) {
    serial_ = serial;
    log_.SetLogNames(modelName_, serial_);
}

}  // namespace mendora
