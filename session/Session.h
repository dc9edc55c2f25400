#pragma once
// What the main window holds for the life of the run, without any widget: the operation log,
// the start-up settings, the current model name and serial. The window and the command-line
// tool both start through it.

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "base/Dialogs.h"
#include "log/OperationLog.h"
#include "session/ControllerPointer.h"
#include "session/Settings.h"
#include "session/StatusReading.h"
#include "session/Supplies.h"

namespace mendora {

inline constexpr char kNoSerial[] = "NOSERIAL";
inline constexpr char kSupportedModel[] = "Orvane VX-41";

/// The lock that lets one copy of the program (window or command-line tool) run at a time,
/// named after "Mendora" in the user's runtime folder.
QString InstanceLockPath();

/// What the running operation is doing: its name, the step under way and, where the number
/// of polls is known, how far it is. An empty operation means none runs.
struct OperationProgress {
    QString operation;
    QString step;
    int done = 0;
    int total = 0;  ///< 0 when the step has no known length
    /// With no operation running: how the last one ended, with its cause when it failed (in
    /// the interface language), until the next one starts; empty when nothing is to be said.
    QString outcome;
    bool failed = false;  ///< the outcome is a failure
};

/// The two temperatures as the status monitor read them on one tick.
struct TemperatureReading {
    qint64 steadyMs = 0;  ///< the clock's steady time of the reading
    int printHeater = 0;  ///< GetPrintHeaterTemperature, in 0.1 C
    int head = 0;         ///< GetHeadTemperature, in C
};

class Session;

/// The engineer's answer is awaited for its lifetime (a question, a file chooser, a dialog of
/// an operation that waits on the engineer's actions).
class EngineerWaitScope {
public:
    explicit EngineerWaitScope(Session& session);
    ~EngineerWaitScope();
    EngineerWaitScope(const EngineerWaitScope&) = delete;
    EngineerWaitScope& operator=(const EngineerWaitScope&) = delete;

private:
    Session& session_;
};

class Session {
public:
    Session(Clock& clock, Dialogs& dialogs);

    /// Data folders, settings, serial "NOSERIAL", the day's log loaded for these names.
    /// `exePath` defaults to the running program.
    void Start(const QString& exePath = QString());

    OperationLog& log() { return log_; }
    const OperationLog& log() const { return log_; }
    Clock& clock() const { return clock_; }
    /// The dialogs seam; each question counts as a wait on the engineer while it is asked.
    Dialogs& dialogs() const { return asking_; }
    StartupSettings& settings() { return settings_; }
    /// The program's controller pointer: null means not connected.
    ControllerPointer& controller() { return controller_; }

    /// Set at the end of a successful connection flow; the status monitor polls only then.
    bool ConnectionComplete() const { return connectionComplete_; }
    void SetConnectionComplete(bool complete) { connectionComplete_ = complete; }
    /// The connection flow's AutoHeaterOff step was accepted: the heaters are off since.
    bool HeatersOffAtConnect() const { return heatersOffAtConnect_; }
    void SetHeatersOffAtConnect(bool off) { heatersOffAtConnect_ = off; }

    /// The page operation under way (empty when none). While one runs, the status monitor
    /// goes on reading (between the operation's calls) but makes none of its own writes,
    /// unless the operation waits on the engineer.
    QString RunningOperation() const { return operation_; }
    bool OperationRunning() const { return !operation_.isEmpty(); }
    /// A question or dialog waits for the engineer's answer (EngineerWaitScope).
    bool WaitingOnEngineer() const { return engineerWaits_ > 0; }
    /// `listener` is told whenever an operation starts, reports a step or poll, and ends,
    /// until it is removed with the returned key.
    int AddProgressListener(std::function<void(const OperationProgress&)> listener) {
        progressListeners_.push_back({++lastListenerKey_, std::move(listener)});
        return lastListenerKey_;
    }
    void RemoveProgressListener(int key) {
        std::erase_if(progressListeners_, [key](const auto& l) { return l.first == key; });
    }
    /// Reports the running operation's step and how far it is.
    void ReportProgress(const QString& step, int done = 0, int total = 0) {
        OperationProgress p;
        p.operation = operation_;
        p.step = step;
        p.done = done;
        p.total = total;
        for (size_t i = 0; i < progressListeners_.size(); ++i) progressListeners_[i].second(p);
    }

    /// Why the running operation fails (a step and its cause, in the interface language); the
    /// first cause noted counts, later ones come from steps after it (a hand-back).
    void NoteCause(const QString& cause) {
        if (cause_.isEmpty()) cause_ = cause;
    }
    /// The hand-back a sequence ran after it ended early (the tool raised, servos released).
    void NoteHandBack(const QString& handBack) { handBacks_.append(handBack); }
    QString Cause() const { return cause_; }
    QStringList HandBacks() const { return handBacks_; }
    /// Forgets the last operation's cause and hand-backs (as one starts).
    void ClearCause() {
        cause_.clear();
        handBacks_.clear();
    }
    /// Tells the listeners how the last operation ended (`outcome`, shown until the next).
    void ReportOutcome(const QString& outcome, bool failed) {
        OperationProgress p;
        p.outcome = outcome;
        p.failed = failed;
        for (size_t i = 0; i < progressListeners_.size(); ++i) progressListeners_[i].second(p);
    }

    /// `listener` is told each temperature reading the status monitor makes, until removed
    /// with the returned key (pages that follow the temperatures make no calls of their own).
    int AddTemperatureListener(std::function<void(const TemperatureReading&)> listener) {
        temperatureListeners_.push_back({++lastListenerKey_, std::move(listener)});
        return lastListenerKey_;
    }
    void RemoveTemperatureListener(int key) {
        std::erase_if(temperatureListeners_, [key](const auto& l) { return l.first == key; });
    }
    void ReportTemperatures(int printHeater, int head);

    /// `listener` is told every status reading the status monitor makes (the window
    /// publishes it for `mendora-cli status`); an empty function stops that.
    void SetStatusListener(std::function<void(const StatusReading&)> listener) {
        statusListener_ = std::move(listener);
    }
    void ReportStatus(const StatusReading& reading) {
        if (statusListener_) statusListener_(reading);
    }

    /// The cartridge levels and slot states last learnt (a new report or an ink procedure's
    /// look replaces them); they name the printer they came from.
    SupplyLevels& supplies() { return supplies_; }
    const SupplyLevels& supplies() const { return supplies_; }

    QString ModelName() const { return modelName_; }
    QString Serial() const { return serial_; }
    void SetModelName(const QString& name);
    void SetSerial(const QString& serial);
    /// The spooler queue of the connected printer.
    QString PrinterName() const { return printerName_; }
    void SetPrinterName(const QString& name) { printerName_ = name; }

private:
    friend class OperationScope;
    friend class EngineerWaitScope;
    /// Forwards every operation (each one, so that none falls to the interface's default)
    /// to the real dialogs inside an EngineerWaitScope.
    class AskingDialogs final : public Dialogs {
    public:
        AskingDialogs(Session& session, Dialogs& dialogs) : session_(session), dialogs_(dialogs) {}
        void MessageBox(const QString& text, MessageKind kind) override;
        void FileError(const FileProblem& problem) override;
        bool AskYesNo(const QString& text) override;
        bool AskOkCancel(const QString& text) override;
        std::optional<QString> ChooseOpenFile(const FileChoice& choice) override;
        std::optional<QString> ChooseSaveFile(const FileChoice& choice) override;
        std::optional<int> AskNumber(const NumberPrompt& prompt) override;

    private:
        Session& session_;
        Dialogs& dialogs_;
    };

    Clock& clock_;
    mutable AskingDialogs asking_;
    int engineerWaits_ = 0;
    OperationLog log_;
    StartupSettings settings_;
    ControllerPointer controller_;
    bool connectionComplete_ = false;
    bool heatersOffAtConnect_ = false;
    QString operation_;
    QString cause_;
    QStringList handBacks_;
    std::vector<std::pair<int, std::function<void(const OperationProgress&)>>> progressListeners_;
    std::vector<std::pair<int, std::function<void(const TemperatureReading&)>>>
        temperatureListeners_;
    int lastListenerKey_ = 0;
    std::function<void(const StatusReading&)> statusListener_;
    SupplyLevels supplies_;
    QString modelName_;
    QString serial_;
    QString printerName_;
};

/// Marks a page operation as running for its lifetime (nested scopes keep the outer name).
class OperationScope {
public:
    OperationScope(Session& session, const QString& name)
        : session_(session), outer_(session.operation_) {
        if (!outer_.isEmpty()) return;
        session_.operation_ = name.isEmpty() ? QStringLiteral("operation") : name;
        session_.ReportProgress(QString());
    }
    ~OperationScope() {
        session_.operation_ = outer_;
        if (outer_.isEmpty()) session_.ReportProgress(QString());
    }
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    Session& session_;
    QString outer_;
};

}  // namespace mendora
