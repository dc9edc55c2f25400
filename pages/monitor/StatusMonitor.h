#pragma once
// The status monitor: once a second it reads the printer's status word, sensors,
// temperatures, positions, identity, error code and new machine events, keeps what the page
// shows, and logs changes. It also keeps the printer in service mode.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "pages/frame/SupplyLevels.h"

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

    /// Start values (status "OFF-LINE", no error, no events seen) and the identity.
    void OnInitDialog();
    /// One tick. Without a completed connection, or while a page operation runs, it reads
    /// nothing (the page only redraws).
    void OnTimer();

    void RefreshStatusWord();
    bool RefreshSensors();
    bool RefreshIdentity();
    QString RefreshErrorText();
    void LogNewEvents();

    const StatusView& view() const { return view_; }
    quint32 LastEventNumber() const { return lastEvent_; }

private:
    Session& session_;
    EventDescriber describe_;
    StatusView view_;
    quint32 lastEvent_ = 0;
    bool firstTick_ = true;
    int lastError_ = 0;
    int currentError_ = 0;  ///< this tick's code (the last error above keeps the last with text)
    bool drainSensorOn_ = false;
};

}  // namespace mendora
