#pragma once
// Where a file chooser opens: in the folder the last file of the same kind was chosen in
// (a report beside the last report, a parameter block beside the last block), else in the
// first folder the program names (the data folder's backup/), never the working directory.

#include <QHash>
#include <QString>
#include <functional>

#include "base/Dialogs.h"

namespace mendora {

class FileFolders {
public:
    /// The folder for a kind not chosen yet this run (read when needed: the data folder is
    /// known only once the session has started).
    void SetFirstFolder(std::function<QString()> first) { first_ = std::move(first); }

    /// The folder `choice` opens in: its own folder when it names one.
    QString StartFolder(const FileChoice& choice) const;
    /// Remembers the folder of `path`, chosen for `choice`'s kind.
    void Chosen(const FileChoice& choice, const QString& path);

private:
    static QString KindOf(const FileChoice& choice);

    std::function<QString()> first_;
    QHash<QString, QString> last_;
};

}  // namespace mendora
