#pragma once
#include <QIcon>

namespace mendora {

/// The program's icon, drawn once: the main window's large and small icon and the version
/// dialog's picture.
QIcon ProgramIcon();

}  // namespace mendora
