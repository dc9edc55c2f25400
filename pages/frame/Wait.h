#pragma once
// The one way a page waits for the printer. Every polling loop of the pages goes through
// WaitFor: "up to N polls, each a 100 ms sleep followed by a look", or "while busy, look,
// then sleep" with a bound the page names. Each wait sleeps through the session's clock,
// reports its step and how far it is, and ends as soon as the printer is gone (a status of
// -1 or a failed read) instead of looping on.

#include <QString>
#include <functional>

namespace mendora {

class Controller;
class Session;

/// One look at what a wait waits for.
enum class Poll {
    Done,         ///< the condition holds
    NotYet,       ///< keep waiting
    Failed,       ///< the read failed
    Unreachable,  ///< the status word was -1
};

/// How a wait ended.
enum class WaitEnd {
    Met,          ///< the condition held
    RanOut,       ///< the number of polls passed without it
    Unreachable,  ///< the printer answered -1
    ReadFailed,   ///< a read the wait depends on failed
    Bound,        ///< a wait without a poll count of its own reached the page's bound
};

struct WaitSpec {
    QString step;            ///< what is awaited, shown while waiting
    int polls = 0;           ///< > 0: at most this many polls; 0: until met, within boundMs
    int intervalMs = 100;    ///< the sleep between looks
    int boundMs = 0;         ///< with polls == 0: the longest wait (must be > 0)
    bool sleepFirst = true;  ///< true: sleep, then look; false: look, then sleep
};

/// Waits as `how` says; `probe` takes one look.
WaitEnd WaitFor(Session& session, const WaitSpec& how, const std::function<Poll()>& probe);

/// Neither 0x800 (motor moving) nor 0x100 (command processing) is set in the status word.
Poll MotionIdle(Controller& controller);

/// Up to `polls` times: sleep 100 ms, read the status; ends early when the motion is over.
WaitEnd WaitForMotion(Session& session, Controller& controller, int polls, const QString& step);

/// While the status word shows motion: sleep `intervalMs` and look again (looks first),
/// for at most `boundMs`.
WaitEnd WaitWhileBusy(Session& session, Controller& controller, int intervalMs, int boundMs,
                      const QString& step);

/// The printer answered every look: the condition held or the polls ran out.
inline bool PrinterAnswered(WaitEnd end) {
    return end == WaitEnd::Met || end == WaitEnd::RanOut;
}

/// A short English cause for the log ("printer unreachable", ...); empty for Met.
QString WaitEndText(WaitEnd end);
/// The same in words for the engineer, in the interface language.
QString WaitEndWords(WaitEnd end);

}  // namespace mendora
