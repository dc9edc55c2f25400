#pragma once
// What every spooler test stands on: a temporary data home (with its "env" folder for the
// socket spooler's queue list), a temporary per-user profile (so "PrintDevice" never touches
// the real user's), a fake clock for retry delays, and scripted dialogs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "printer/Spooler.h"

namespace mendora {

inline void PrintTo(SpoolerFailure f, std::ostream* os) {
    *os << int(f) << " (" << SpoolerSentence(f).toStdString() << ")";
}

}  // namespace mendora

namespace mendora::test {

/// Sets an environment variable for one scope.
class EnvGuard {
public:
    EnvGuard(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvGuard() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

class SpoolerFixture : public ::testing::Test {
protected:
    SpoolerFixture() : config_("XDG_CONFIG_HOME", (home_.Path() + "/config").toUtf8()) {
        QDir().mkpath(EnvFolder());
        // QSettings may have read XDG_CONFIG_HOME before this test: point it here directly too.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_.Path() + "/config");
    }

    QString EnvFolder() const { return home_.DataHome() + "/Orvane Corporation/Mendora/env"; }
    QString ProfileFile() const { return home_.Path() + "/config/Orvane Corporation/Mendora.conf"; }

    void WriteQueueList(const QByteArray& text) {
        QFile f(EnvFolder() + "/queues");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    /// One queue-list line for a listener.
    static QByteArray QueueLine(const QString& name, const QString& driver, quint16 port) {
        return (name + '\t' + driver + "\tsocket://127.0.0.1:" + QString::number(port) + '\n')
            .toUtf8();
    }

    TempHome home_;
    EnvGuard config_;
    FakeClock clock_;
    ScriptedDialogs dialogs_;
};

}  // namespace mendora::test
