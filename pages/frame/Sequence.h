#pragma once
// One operation's calls step by step, for any page: each step is shown to the window before
// it runs, and a failing step leaves its cause in the day's log file ("<operation>: <step>:
// <cause>"; the pane shows only the runner's "Failed"), so the engineer learns which step
// failed.

#include <QString>
#include <functional>

namespace mendora {

class Controller;
class Session;

class Sequence {
public:
    Sequence(Session& session, Controller& controller, QString operation);

    Controller& c() { return c_; }

    /// Shows `step` (an English label, shown in the interface language), runs `call`; false
    /// and its cause logged when the call fails.
    bool Do(const char* step, const std::function<bool(Controller&)>& call);
    /// Up to `polls` looks; only a finished motion lets the sequence go on.
    bool Wait(const char* step, int polls);

private:
    void Cause(const QString& step, const QString& why);

    Session& session_;
    Controller& c_;
    QString operation_;
};

}  // namespace mendora
