#pragma once
// Names that reach the window as strings from the floors that cannot call tr() on them where
// they are shown: operations, their steps and waits, the printer list's probe states. Each is
// written in English where it is defined, marked QT_TRANSLATE_NOOP("Label", ...) there so the
// catalogue (res/i18n) holds it, and shown through Label().

#include <QString>

namespace mendora {

/// `english` (a text marked in the "Label" context) in the interface language; a text without
/// an entry, such as one translated already, comes back as it is.
QString Label(const QString& english);

}  // namespace mendora
