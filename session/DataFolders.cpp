#include "session/DataFolders.h"

#include "base/FileIo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "log/OperationLog.h"

namespace mendora {

namespace {

// Everyone could write the Windows tool's folders; here only the owner writes, everyone reads.
constexpr QFile::Permissions kFolderPermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
    QFile::ReadOther | QFile::ExeOther;

bool EnsureFolder(const QString& path) {
    QFileInfo info(path);
    if (info.exists()) return info.isDir();
    return QDir().mkdir(path, kFolderPermissions);
}

QString ExeFolder(const QString& exePath) {
    const qsizetype slash = exePath.lastIndexOf('/');
    return slash < 0 ? QString() : exePath.left(slash);
}

}  // namespace

bool PrepareDataFolder(FolderRecord& record, const QString& name, QString& out) {
    record.name = name.left(259);
    if (record.dataHome.isEmpty()) {
        // No data location: everything lives beside the program, or beside its "Program" folder.
        QString dir = ExeFolder(record.exePath);
        const qsizetype slash = dir.lastIndexOf('/');
        if (slash >= 0 &&
            dir.mid(slash + 1).compare(QLatin1String("Program"), Qt::CaseInsensitive) == 0)
            dir = dir.left(slash);
        out = dir.isEmpty() ? QStringLiteral("/") : dir;
        return true;
    }
    const QString company = record.dataHome + '/' + QLatin1String(kCompanyFolder);
    QString path = company + '/' + record.name;
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    // Every run after the first finds the folder made: one look, not one for each level.
    if (QFileInfo(path).isDir()) {
        out = path;
        return true;
    }
    // A fresh account may not have its data home yet (it is the user's own, private folder).
    if (!QFileInfo(record.dataHome).isDir()) {
        if (!QDir().mkpath(record.dataHome)) return false;
        QFile::setPermissions(record.dataHome,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!EnsureFolder(company) || !EnsureFolder(path)) return false;
    out = path;
    return true;
}

bool CreateDataFolders(OperationLog& log, QString exePath) {
    if (exePath.isEmpty()) exePath = QCoreApplication::applicationFilePath();
    if (exePath.isEmpty()) return false;
    log.SetProgramFolder(ExeFolder(exePath) + '/');

    FolderRecord record;
    record.exePath = exePath;
    record.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QString folder;
    if (PrepareDataFolder(record, QStringLiteral("Mendora"), folder)) {
        log.SetDataFolder(folder.endsWith('/') ? folder : folder + '/');
    } else {
        // Nothing to fall back on: later file operations fail and report it themselves.
        log.SetDataFolder(record.dataHome + '/' + QLatin1String(kCompanyFolder) + "/Mendora/");
    }
    // Runs under the instance lock, so a temporary found now is a killed run's leftover.
    for (const char* sub : {"Mendora/log", "Mendora/backup", "Mendora/env"}) {
        if (PrepareDataFolder(record, QString::fromLatin1(sub), folder))
            RemoveLeftoverTemporaries(folder);
    }
    return true;
}

}  // namespace mendora
