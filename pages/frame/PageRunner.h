#pragma once
// The one shape of every page handler: log the start message, run the connection guard the
// handler names, hold the operation scope (what would start another operation is held and
// the status monitor reads on but defers its own writes meanwhile), run
// the handler's steps, log "Succeeded" (2001) or "Failed" (2002). A failing guard ends the
// handler before any step, with the guard's own message. Steps that log their own ending
// ("%p1 changed to %p2", "Completed", ...) say so with Ending::Logged.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "res/MessageIds.h"

namespace mendora {

class Controller;
class Session;

/// The power and media state an operation needs (after the off-line check).
enum class Readiness {
    Any,
    PowerOnNoMedia,  ///< status bit 0, otherwise "Turn on the secondary power without setting
                     ///< media"
    MediaSetUp,      ///< status bit 1, otherwise "Turn the secondary power on and set up media"
    PowerOn,         ///< bit 0 or bit 1, otherwise "Turn the secondary power on. If it is on, …"
};

/// Which checks run before the steps, in their fixed order: the controller pointer, then
/// off-line, then readiness.
struct Guard {
    bool reportNotConnected = true;  ///< false: without a printer the handler ends silently
    bool offline = true;             ///< refuse an off-line printer ("Retry Printer Setting")
    Readiness readiness = Readiness::Any;

    /// A printer must be connected ("Printer Setting has not completed yet" and the "Retry
    /// Printer Setting" box otherwise); nothing else.
    static Guard Connected() { return {true, false, Readiness::Any}; }
    /// Connected and in the given state, without the off-line check.
    static Guard ConnectedAnd(Readiness r) { return {true, false, r}; }
    /// Connected and not off-line, in the given state.
    static Guard Online(Readiness r = Readiness::Any) { return {true, true, r}; }
    /// Without a printer the handler ends after its start message, saying nothing more.
    static Guard Quiet() { return {false, false, Readiness::Any}; }
};

/// How the steps ended.
enum class Ending {
    Succeeded,  ///< the runner logs "Succeeded"
    Failed,     ///< the runner logs "Failed"
    Logged,     ///< the steps logged their own ending; the runner adds nothing
};

struct Operation {
    QString name;                       ///< shown while the operation runs
    std::optional<MsgId> startMessage;  ///< logged first, at level 3
    QStringList startArgs;              ///< its %p1..%p5
    Guard guard = Guard::Online();
    /// No operation scope: the operation is a dialog whose own timer drives it, and the
    /// status monitor ticks whole meanwhile (normally it defers its own writes).
    bool monitorRuns = false;
    /// A refused guard is logged as "Failed" as well, after the guard's own lines.
    bool refusalFails = false;
};

/// Runs `steps` as `op` says, then tells the session's listeners how it ended (with the cause
/// the steps noted, or the failing call's). True when the guard passed and the steps did not fail.
bool RunOperation(Session& session, const Operation& op,
                  const std::function<Ending(Controller&)>& steps);

/// A failing step and its cause as the line under the pages shows it ("lowering the tool: the
/// printer did not answer"); both in the interface language.
QString CauseInWords(const QString& step, const QString& cause);

/// Only the guard, for handlers that check before asking a question: true when it passed.
bool PassGuard(Session& session, const Guard& guard);

struct FileProblem;
/// A backup file that could not be written: its path and cause go into the log (pane and
/// the day's file), then the file error box (the command-line tool says it in words).
void ReportBackupNotWritten(Session& session, const FileProblem& problem);

}  // namespace mendora
