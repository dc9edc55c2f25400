#pragma once
// The status monitor: once a second it reads the printer's status word, sensors,
// temperatures, positions, identity, error code and new machine events, keeps what the page
// shows, and logs changes. It also keeps the printer in service mode.
//
// A tick never holds the window: its calls are handed to the controller thread in one piece
// (printer/CallGate.h) and what they answered is shown and logged when they are done; a tick
// that comes while the previous one is still out skips itself. The calls go on while a page
// operation runs (slotted between the operation's calls), but the monitor's own writes
// (SetSystemMode, StopBuzzer, WakeUp) wait until no operation runs, or while the operation
// waits on the engineer, so it never acts on the printer under a running sequence.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "pages/frame/SupplyLevels.h"
#include "printer/Controller.h"
#include "session/StatusReading.h"

namespace mendora {

class Controller;
class Session;

/// The status word's text ("OFF-LINE", "UPDATEMODE, WRITING", "PRINTING", …).
QString StatusWordText(int status);
/// The message id of an error code's text (MsgId::ErrorFrontCoverOpen to
/// MsgId::ErrorMarkNotFound), or 0 for a code without text.
int ErrorMessageId(int code);
/// "305" -> "30.5"; a text of two characters or fewer gets the "." at its end.
QString PrintHeaterText(int value);
/// Whole millimetres of a position in 1/5760 inch, truncated toward zero.
QString PositionMmText(int value);

struct SensorField {
    int byte;
    int mask;
    int controlId;
    const char* label;
    const char* whenSet;
    const char* whenClear;
};
extern const std::array<SensorField, 10> kSensorFields;

/// What the page shows.
struct StatusView {
    QString model, version, serial, status;
    std::array<QString, 10> sensors;
    QString headTemperature, printHeaterTemperature, scanPosition, feedPosition;
    QString errorText;  ///< the printer's current error (as the log gets it), empty when none
    DrainState drain = DrainState::Unknown;  ///< from this tick's sensors and error code
    bool live =
        false;  ///< the values come from this tick's reads (false: not connected or off-line)
};

/// What the status word means at a glance.
enum class StatusClass { NotConnected, Ready, Busy, Error };
/// The class of a status text of StatusWordText ("READY" ready; "ERROR", "OFF-LINE" and the
/// update mode's error phases error; every other state busy), or NotConnected.
StatusClass ClassOfStatus(const QString& statusText, bool connected);

/// What one tick's calls answered, gathered where the calls ran.
struct TickReads {
    int status = 0;
    bool offlineAccepted = true;
    bool sensorsRead = false;
    SensorBytes sensors{};
    int printHeater = 0, head = 0;
    bool positionRead = false;
    int feed = 0, scan = 0;
    bool identityRead = false;
    QByteArray serial, firmware;
    int errorCode = 0;
    enum class Events { NotAsked, Baseline, Kept, Read } events = Events::NotAsked;
    quint32 newest = 0;      ///< Baseline and Read: the newest event number
    quint32 first = 0;       ///< Read: the first event described
    quint32 skipped = 0;     ///< Read: older new events left out of the log
    QStringList eventLines;  ///< Read: the descriptions, oldest first
};

class StatusMonitor {
public:
    /// Describes the events numbered first .. end - 1 for the log ("*" and its message, one
    /// line each, oldest first) from one fetch; by default the machine event log does.
    using EventDescriber = std::function<QStringList(Controller&, quint32 first, quint32 end)>;
    /// A tick logs at most this many new events, the newest; one line says how many older
    /// ones it skipped (a printer swapped for one with a long history would otherwise block
    /// the window for many seconds).
    static constexpr quint32 kMaxEventsPerTick = 100;

    explicit StatusMonitor(Session& session, EventDescriber describe = {});
    StatusMonitor(const StatusMonitor&) = delete;
    StatusMonitor& operator=(const StatusMonitor&) = delete;

    /// Start values (status "OFF-LINE", no error, no events seen) and the identity.
    void OnInitDialog();
    /// One tick: hands its calls over and returns; `shown` is told once their answers are
    /// applied (at once when the calls run on the caller's thread). Without a completed
    /// connection it reads nothing; while the previous tick is out it skips itself.
    void OnTimer(std::function<void()> shown = {});
    /// The previous tick's calls have not come back yet.
    bool TickInFlight() const { return inFlight_; }

    void RefreshStatusWord();
    bool RefreshSensors();
    bool RefreshIdentity();
    QString RefreshErrorText();
    void LogNewEvents();

    const StatusView& view() const { return view_; }
    quint32 LastEventNumber() const { return lastEvent_; }
    /// The last tick's raw values (also reported to the session's status listener).
    const StatusReading& reading() const { return reading_; }

private:
    struct Plan {
        bool firstTick;
        quint32 lastEvent;
        bool writes;  ///< the monitor's own writes may be made on this tick
        EventDescriber describe;
    };
    static void ReadStatusWord(Controller& c, bool writes, TickReads& r);
    static void ReadSensors(Controller& c, TickReads& r);
    static void ReadIdentity(Controller& c, TickReads& r);
    static void ReadNewEvents(Controller& c, const Plan& plan, TickReads& r);
    static void ReadTick(Controller& c, const Plan& plan, TickReads& r);
    void ApplyStatusWord(const TickReads& r);
    bool ApplySensors(const TickReads& r);
    bool ApplyIdentity(const TickReads& r);
    QString ApplyErrorText(const TickReads& r);
    void ApplyNewEvents(const TickReads& r);
    void ApplyTick(const TickReads& r);
    Plan PlanOf(bool writes) const { return {firstTick_, lastEvent_, writes, describe_}; }

    Session& session_;
    EventDescriber describe_;
    bool inFlight_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  ///< answers find the monitor gone
    StatusView view_;
    StatusReading reading_;
    quint32 lastEvent_ = 0;
    bool firstTick_ = true;
    int lastError_ = 0;
    int currentError_ = 0;  ///< this tick's code (the last error above keeps the last with text)
    bool drainSensorOn_ = false;
};

}  // namespace mendora
