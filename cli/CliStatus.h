#pragma once
// `mendora-cli status`: one printer's reading (from the printer, or the window's published
// one) and every outcome as text, as one JSON document with stable keys, or as metrics in
// the Prometheus text format.

#include <QJsonObject>
#include <QString>
#include <iosfwd>
#include <optional>
#include <vector>

#include "app/StatusSnapshot.h"
#include "session/StatusReading.h"

namespace mendora {

class Clock;
class Controller;

/// The printer's state, one vocabulary for every command: "ready", "not-ready", "error",
/// "offline", "update" from a reading; "no-access" when the controller library cannot be
/// used; "unknown" when nothing could be read (no such printer, held elsewhere, ...).
QString StateOfReading(const StatusReading& reading);
/// A printer selection row's probe state in the same words ("ready", "offline", "no-access").
QString ProbeState(const QString& rowStatus);

/// Reads only: no mode, no clock, no buzzer, no wake-up.
StatusReading ReadStatus(Controller& c, const Clock& clock);

/// One printer's outcome of `status`.
struct StatusOutcome {
    QString printer, driver, port, model;
    std::optional<StatusReading> reading;  ///< nothing when no reading could be made
    std::vector<InkLevel> inks;            ///< known cartridge levels
    QString state;                         ///< StateOfReading's words
    int exitCode = 0;
    QString cause;    ///< empty when ready; else a word: "offline", "running", "not-ready", ...
    QString message;  ///< the error line's text (empty when ready)
    QString source = QStringLiteral("printer");  ///< "printer", or "window" (its snapshot)
    QString sourcePath;                          ///< the snapshot file, for "window"
};

/// The exit code of a reading: 0 ready, 1 error, 3 off-line, 6 not ready, 7 update mode.
int ExitOfReading(const StatusReading& reading);

/// The JSON document: the same keys for every outcome (values null when not read).
QJsonObject StatusJson(const StatusOutcome& outcome);
/// The text lines (the window's status labels); nothing when there is no reading.
void PrintStatusText(const StatusOutcome& outcome, std::ostream& out, bool terminal);
/// The metrics of `outcomes` in the Prometheus text format (valid OpenMetrics too).
QString OpenMetricsText(const std::vector<StatusOutcome>& outcomes);

}  // namespace mendora
