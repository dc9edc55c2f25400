#pragma once
// A private runtime folder (XDG_RUNTIME_DIR) for the programs a benchmark starts, on a tmpfs
// as a desktop session's /run/user/UID is: the instance lock is synced to its disk, which on
// a disk-backed temporary folder alone costs several milliseconds a start.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace mendora::bench {

class RuntimeFolder {
public:
    RuntimeFolder()
        : dir_(QDir(QStringLiteral("/dev/shm")).exists()
                   ? QStringLiteral("/dev/shm/mendora-bench-XXXXXX")
                   : QDir::tempPath() + QStringLiteral("/mendora-bench-run-XXXXXX")) {
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

}  // namespace mendora::bench
