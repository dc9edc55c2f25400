#pragma once
#include <QString>

namespace mendora {

/// Makes printer-supplied text (model name, serial) safe as part of a file name: path
/// separators, "..", control characters and characters invalid in file names become "_",
/// so printer data never chooses a folder. Plain names pass unchanged.
QString SafeFileNamePart(const QString& text);

}  // namespace mendora
