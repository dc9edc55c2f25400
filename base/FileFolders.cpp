#include "base/FileFolders.h"

#include <QFileInfo>

namespace mendora {

QString FileFolders::KindOf(const FileChoice& choice) {
    // Choices that name no kind are told apart by what they list.
    return choice.kind.isEmpty() ? choice.filters.join(QLatin1Char('\n')) : choice.kind;
}

QString FileFolders::StartFolder(const FileChoice& choice) const {
    if (!choice.folder.isEmpty()) return choice.folder;
    const auto last = last_.constFind(KindOf(choice));
    if (last != last_.constEnd()) return *last;
    return first_ ? first_() : QString();
}

void FileFolders::Chosen(const FileChoice& choice, const QString& path) {
    if (path.isEmpty()) return;
    last_.insert(KindOf(choice), QFileInfo(path).absolutePath());
}

}  // namespace mendora
