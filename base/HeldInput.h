#pragma once
// Clicks and keys the engineer gives while the program waits on the printer are held back by
// the wait (it paints but takes no input). When the wait ends they are dropped rather than
// delivered late, so a click on another page during a long operation never starts a second
// operation after it.

namespace mendora {

/// Delivers the input held back by the wait that just ended into nothing. Only on the
/// application's thread; elsewhere it does nothing.
void DropInputHeldDuringWait();

}  // namespace mendora
