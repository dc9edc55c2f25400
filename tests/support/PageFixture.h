#pragma once
// The one fixture of the page tests: a session from the fake clock, scripted questions and
// the fake controller, with English messages and its own data folders, and a printer whose
// status word is `status` ("media set up" unless the fixture or a test says otherwise).

#include <gtest/gtest.h>

#include <QFile>

#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "printer/ControllerApi.h"
#include "session/Session.h"

namespace mendora::test {

// Status words the tests script.
inline constexpr int kMediaSet = VX41_STATUS_MEDIA_SET;
inline constexpr int kPowerOnly = VX41_STATUS_POWER_ON;
inline constexpr int kPowerOff = 0;
inline constexpr int kUnreachable = VX41_STATUS_UNREACHABLE;
inline constexpr int kMoving = VX41_STATUS_MEDIA_SET | VX41_STATUS_MOTOR;
inline constexpr int kCommand = VX41_STATUS_MEDIA_SET | VX41_STATUS_COMMAND;
inline constexpr int kBusy = VX41_STATUS_MEDIA_SET | VX41_STATUS_BUSY;

class PageFixture : public ::testing::Test {
protected:
    explicit PageFixture(int status = kMediaSet) {
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        fake.SetDefault(1);
        fake.On("GetStatus").Return(status);
        session.controller().Set(fake.MakeController());
    }
    /// The pane's lines since the last Mark (or the start), without time stamps.
    QStringList Logged() const { return LoggedTexts(session.log()).mid(mark_); }
    /// Later Logged() calls show only what follows.
    void Mark() { mark_ = LoggedTexts(session.log()).size(); }
    /// The calls made, without the guard's status reads and the release of a cleared pointer.
    QStringList Calls() const {
        QStringList names = fake.CallNames();
        names.removeAll("GetStatus");
        names.removeAll("Release");
        return names;
    }
    void Disconnect() { session.controller().Clear(); }
    /// A file's bytes, "<missing>" when it cannot be read.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    TempHome home;
    FakeClock clock;
    ScriptedDialogs dialogs;
    FakeController fake;
    Session session{clock, dialogs};
    qsizetype mark_ = 0;
};

}  // namespace mendora::test
