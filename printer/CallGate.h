#pragma once
// Where the controller library's calls run. By default a call runs on the caller's thread
// (the command-line tool, tests). The window turns on the controller thread: every call is
// then handed to that one thread, strictly one at a time and in the order made, while the
// caller waits in an event loop that keeps painting but takes no user input, so a printer
// that answers slowly (or not at all, until the library's deadline) never freezes the window.
//
// While the window waits on a call, timers go on firing; a timer-driven tick that would call
// the controller skips itself when InCall() says a call is under way, so no tick falls
// between the calls of another.

#include <functional>
#include <optional>

#include "base/HeldInput.h"

namespace mendora {

class CallGate {
public:
    /// Runs one library call as described above; returns when it has run.
    static void Run(const std::function<void()>& call);
    /// A call is under way (on this thread's behalf).
    static bool InCall();
    /// Starts the controller thread (true) or stops it after its last call (false). Only
    /// from the thread of the application object.
    static void UseControllerThread(bool on);
};

/// Skips a timer tick while a controller call is under way; otherwise marks the tick as
/// running, so a tick that fires again while this one waits skips itself too. The clicks and
/// keys given while the tick's reads wait arrive after the tick (see KeepHeldInput).
class TickGuard {
public:
    explicit TickGuard(bool& running) : running_(running), skip_(running || CallGate::InCall()) {
        if (!skip_) {
            running_ = true;
            keep_.emplace();
        }
    }
    ~TickGuard() {
        if (!skip_) running_ = false;
    }
    bool Skip() const { return skip_; }
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;

private:
    bool& running_;
    bool skip_;
    std::optional<KeepHeldInput> keep_;
};

}  // namespace mendora
