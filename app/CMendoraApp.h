#pragma once
// The process frame: one copy of the program at a time, then the main window for the run.

#include <QString>

#include "session/Session.h"

namespace mendora {

/// In Japanese, Qt's own dialogs (file choosers, message-box buttons) speak Japanese too, and
/// the interface uses a CJK font whose Latin letters are proportional and show underscores.
void UseLanguageOfTheInterface();

class CMendoraApp {
public:
    /// The start-up sequence. Returns false, as the run is over when the window closes.
    bool InitInstance();
    /// The process's exit status: 0, or 5 when the runtime folder could not take the lock.
    int ExitCode() const { return exitCode_; }

private:
    int exitCode_ = 0;
};

}  // namespace mendora
