/*
 * Starts the run's shared state and keeps the log's names in step with the model and serial.
 * Dialogs asked through the session, the log's own included, pass a wrapper that counts a wait
 * while the engineer is asked; temperature readings go out to the registered listeners.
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

// log_ is handed asking_, so asking_ must stay declared before it: members are built in
// declaration order.
Session::Session(Clock& clock, Dialogs& dialogs)
    : clock_(clock), asking_(*this, dialogs), log_(clock, asking_) {}

EngineerWaitScope::EngineerWaitScope(Session& session) : session_(session) {
    // A count, not a flag, since waits nest: a question inside a waiting dialog goes 1, 2, 1 and
    // the wait still stands.
    ++session_.engineerWaits_;
}
EngineerWaitScope::~EngineerWaitScope() {
    --session_.engineerWaits_;
}

void Session::AskingDialogs::MessageBox(const QString& text, MessageKind kind) {
    const EngineerWaitScope asking(session_);
    dialogs_.MessageBox(text, kind);
}
void Session::AskingDialogs::FileError(const FileProblem& problem) {
    const EngineerWaitScope asking(session_);
    dialogs_.FileError(problem);
}
bool Session::AskingDialogs::AskYesNo(const QString& text) {
    const EngineerWaitScope asking(session_);
    // The scope ends only after the answer is in, so the wait covers the whole question.
    return dialogs_.AskYesNo(text);
}
bool Session::AskingDialogs::AskOkCancel(const QString& text) {
    const EngineerWaitScope asking(session_);
    return dialogs_.AskOkCancel(text);
}
std::optional<QString> Session::AskingDialogs::ChooseOpenFile(const FileChoice& choice) {
    const EngineerWaitScope asking(session_);
    return dialogs_.ChooseOpenFile(choice);
}
std::optional<QString> Session::AskingDialogs::ChooseSaveFile(const FileChoice& choice) {
    const EngineerWaitScope asking(session_);
    return dialogs_.ChooseSaveFile(choice);
}
std::optional<int> Session::AskingDialogs::AskNumber(const NumberPrompt& prompt) {
    const EngineerWaitScope asking(session_);
    return dialogs_.AskNumber(prompt);
}

void Session::Start(const QString& exePath) {
    // The order matters: file paths need the folders, and the day's log is loaded under the names
    // set just before.
    CreateDataFolders(log_, exePath);
    LoadSettings(log_, settings_);
    SetModelName(settings_.modelName);
    SetSerial(QString::fromLatin1(kNoSerial));
    log_.LoadTextFile(OperationLog::DailyLog);
}

void Session::ReportTemperatures(int printHeater, int head) {
    // Stamped once, so every listener gets the same time.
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
