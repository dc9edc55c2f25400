#pragma once
// A session over the fake controller for the print and heater page tests: English messages,
// its own data folders, the fake clock, scripted questions, and a printer that answers
// "media set up" unless a test says otherwise.

#include <gtest/gtest.h>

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
    PageFixture() {
        MessageTable::SetLanguage(Language::English);
        session.Start("/opt/mendora/mendora");
        fake.SetDefault(1);
        fake.On("GetStatus").Return(kMediaSet);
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

    TempHome home;
    FakeClock clock;
    ScriptedDialogs dialogs;
    FakeController fake;
    Session session{clock, dialogs};
    qsizetype mark_ = 0;
};

}  // namespace mendora::test
