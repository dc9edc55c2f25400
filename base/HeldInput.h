#pragma once
// Clicks and keys the engineer gives while the program waits on the printer are held back by
// the wait (it paints but takes no input). When the wait of an operation ends they are
// dropped rather than delivered late, so a click on another page during a long operation
// never starts a second operation after it. The reads of a timer tick (nothing the engineer
// started) keep them instead: they arrive once the tick is over, so a printer that stops
// answering, whose every read waits for the library's deadline, never swallows the
// engineer's clicks (a tab, Cancel, Printer Setting).

namespace mendora {

/// Delivers the input held back by the wait that just ended into nothing; inside a
/// KeepHeldInput scope it leaves it for later. Only on the application's thread; elsewhere it
/// does nothing.
void DropInputHeldDuringWait();

/// While one lives, waits keep the input they held back for the event loop after them.
class KeepHeldInput {
public:
    KeepHeldInput();
    ~KeepHeldInput();
    KeepHeldInput(const KeepHeldInput&) = delete;
    KeepHeldInput& operator=(const KeepHeldInput&) = delete;
};

}  // namespace mendora
