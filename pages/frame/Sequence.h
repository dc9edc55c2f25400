#pragma once
// One sequence of printer calls inside a page handler, and its hand-back. Each step is shown
// to the window before it runs; a refused step or a wait that ends without the motion being
// over leaves its cause in the day's log file (the pane shows "Failed") and, in words, on the
// line under the pages, with the hand-back's steps when the sequence stopped early. The
// hand-back is what a sequence gives back when it has taken the printer out of its rest (axes
// locked, motion mode on, carriage out, tool down): it runs when the sequence ends, also after
// a failed step or a wait that gave up, and a failing hand-back makes the whole sequence fail.
// A page names each sequence's hand-back in one function.

#include <QString>
#include <functional>

#include "pages/frame/PageRunner.h"

namespace mendora {

class Controller;
class Session;

class Sequence {
public:
    /// When the hand-back runs.
    enum class HandBackWhen {
        Always,     ///< a sequence that ends an operation: its hand-back is its own last steps
        OnFailure,  ///< a sequence that starts one and leaves the printer taken when it succeeds
    };
    using HandBack = std::function<bool(Sequence&)>;

    Sequence(Session& session, Controller& controller, QString operation);
    /// Runs a hand-back that End has not run (a return that went past End).
    ~Sequence();
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    Controller& c() { return c_; }
    /// While the hand-back runs: true when the sequence stopped early (a failed step or
    /// wait), so a motion it started may still be under way.
    bool Stopped() const { return stopped_; }

    /// One call; false when refused (its cause goes to the log file).
    bool Do(const char* step, const std::function<bool(Controller&)>& call);
    /// A call whose answer is not relied on: shown, then made.
    void Call(const char* step, const std::function<void(Controller&)>& call);
    /// Up to `polls` looks of 100 ms; only a finished motion lets the sequence go on.
    bool Wait(const char* step, int polls);

    /// The hand-back, set once the sequence has taken something from the printer's rest.
    void SetHandBack(HandBackWhen when, HandBack handBack);
    /// Ends the sequence: runs the hand-back as set (once), and gives the runner its ending:
    /// `body`, or Failed when the hand-back failed.
    Ending End(Ending body);

private:
    /// `why` for the day's file, `words` for the line under the pages.
    void Cause(const QString& step, const QString& why, const QString& words);
    /// Shows `step` to the window (and notes it as handed back when it is).
    void Shown(const QString& step);
    bool RunHandBack();

    Session& session_;
    Controller& c_;
    QString operation_;
    HandBackWhen when_ = HandBackWhen::Always;
    HandBack handBack_;
    bool stopped_ = true;
    bool handingBack_ = false;
};

}  // namespace mendora
