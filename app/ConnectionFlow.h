#pragma once
// What follows every printer selection, and what the end of the run does to the printer.
// The window and the command-line tool run the same steps.

#include <QDateTime>
#include <functional>

namespace mendora {

class Session;
class Controller;

/// Seconds since 2000-01-01 00:00:00 local time (daylight saving as the system decides), as
/// the printer's clock counts them; the signed 32-bit value the printer takes.
int PrinterClockSeconds(const QDateTime& localTime);

/// Sets the printer clock to the PC's when the printer is behind (never when it is ahead or
/// equal); logs "Succeeded Reset Machine Clock" on success.
void AlignMachineClock(Session& session, Controller& controller);

struct ConnectionSteps {
    /// Runs the printer selection; on a connection it has set the controller pointer and
    /// returns the selected model name and serial.
    std::function<void(QString& modelName, QString& serial)> selectPrinter;
    /// Rebuilds the pages and the status monitor for the (new) model name.
    std::function<void()> buildPages;
    /// The automatic backup: report and system parameters into the backup folder.
    std::function<void(const QString& backupFolder)> backup;
    /// Last, once the printer is connected and every step has run.
    std::function<void()> afterConnect;
};

/// Selection, then log file switch, pages, clock alignment, automatic backup, service mode,
/// automatic heater-off, and the connection-complete flag. Returns true when connected.
bool RunConnectionFlow(Session& session, const ConnectionSteps& steps);

/// End of the run: a connected printer goes back to normal system and heater modes and the
/// controller is released; without a connection the engineer is asked to power-cycle.
void ShutdownPrinter(Session& session);

}  // namespace mendora
