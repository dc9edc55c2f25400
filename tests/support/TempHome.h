#pragma once
// Points the XDG data and runtime folders at a fresh temporary folder for one test, so the
// program's data tree, settings file, logs and lock never touch the real user's.

#include <QStandardPaths>
#include <QTemporaryDir>

namespace mendora::test {

class TempHome {
public:
    TempHome() {
        old_data_ = qgetenv("XDG_DATA_HOME");
        old_runtime_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_DATA_HOME", (dir_.path() + "/data").toUtf8());
        QDir().mkpath(dir_.path() + "/data");
        QDir().mkpath(dir_.path() + "/run");
        QFile::setPermissions(dir_.path() + "/run",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", (dir_.path() + "/run").toUtf8());
    }
    ~TempHome() {
        qputenv("XDG_DATA_HOME", old_data_);
        qputenv("XDG_RUNTIME_DIR", old_runtime_);
    }
    QString Path() const { return dir_.path(); }
    QString DataHome() const { return dir_.path() + "/data"; }

private:
    QTemporaryDir dir_;
    QByteArray old_data_, old_runtime_;
};

}  // namespace mendora::test
