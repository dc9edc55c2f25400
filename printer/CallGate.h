#pragma once
// Where the controller library's calls run. By default a call runs on the caller's thread
// (the command-line tool, tests). The window turns on the controller thread: every call is
// then handed to that one thread, strictly one at a time and in the order handed over, so
// calls never overlap and each caller's calls keep their order.
//
// Two ways to hand calls over:
// - Run: the caller waits for its call in a local event loop that takes input like the main
//   loop (base/Waiting.h counts it, so the window refuses what would start a second
//   operation meanwhile). The operations of the pages call this way, through the wrapper.
// - Post: the caller hands over a piece of work (the reads of a timer tick) and returns at
//   once; what the work found is applied on the caller's thread when it has run. The work
//   runs between the calls of whatever else uses the gate, never inside one.

#include <functional>

namespace mendora {

class CallGate {
public:
    /// Runs one library call as described above; returns when it has run.
    static void Run(const std::function<void()>& call);
    /// Queues `work` for the controller thread and returns; `done` then runs on the
    /// application's thread. Without the controller thread both run at once, in order.
    /// `work` must not touch what the application's thread owns (the log, the pages): it
    /// makes controller calls and keeps what they answer for `done`.
    static void Post(std::function<void()> work, std::function<void()> done);
    /// A call the application thread handed over with Run is under way.
    static bool InCall();
    /// This is the controller thread (work handed over with Post runs here).
    static bool OnControllerThread();
    /// The calls run on the controller thread (the window), not on their caller.
    static bool Threaded();
    /// Starts the controller thread (true) or stops it after the work queued so far (false).
    /// Only from the thread of the application object.
    static void UseControllerThread(bool on);
};

}  // namespace mendora
