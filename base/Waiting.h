#pragma once
// The window waits on the printer inside local event loops (a controller call, a sleep of an
// operation) that take input like the main loop does: tabs switch, menus open, the log
// scrolls while the printer works. What must not happen meanwhile is a second operation
// starting under the first, so each such wait is counted here, and the window refuses the
// clicks and keys that would start one while Waiting() says a wait is under way.

namespace mendora {

/// The dynamic property of a push button whose handler never calls the printer (a dialog's
/// Cancel that only closes it): it answers at once even while a wait is under way.
inline constexpr char kAnswersAtOnce[] = "answersAtOnce";

/// A wait on the printer is under way on the application's thread.
bool Waiting();

/// Counts as a wait for its lifetime. Only on the application's thread (elsewhere it does
/// nothing).
class WaitingScope {
public:
    WaitingScope();
    ~WaitingScope();
    WaitingScope(const WaitingScope&) = delete;
    WaitingScope& operator=(const WaitingScope&) = delete;

private:
    bool counted_;
};

}  // namespace mendora
