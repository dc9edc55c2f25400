#pragma once
// What the cutting page's tests stand on: a started session with a fake controller whose
// printer is on without media (status bit 0) and idle, pressures Low 150 and High 250, and the
// page under test. Calls() lists the controller calls as "Name(arg,arg)".

#include <gtest/gtest.h>

#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "PageFixture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "pages/cutting/CuttingPage.h"
#include "session/Session.h"

namespace mendora::test {

inline constexpr int kPowerOnNoMedia = VX41_STATUS_POWER_ON;
inline constexpr int kMediaSetUp = VX41_STATUS_MEDIA_SET;
inline constexpr int kToolMoving = VX41_STATUS_POWER_ON | VX41_STATUS_BUSY;  // no media, moving

inline QStringList CallTexts(const FakeController& fake) {
    QStringList out;
    for (const FakeCall& c : fake.Calls()) {
        QStringList args;
        for (qint64 a : c.args) args << QString::number(a);
        out << (args.isEmpty() ? c.name : c.name + '(' + args.join(',') + ')');
    }
    return out;
}

class CuttingFixture : public test::PageFixture {
protected:
    CuttingFixture() : PageFixture(kPowerOnNoMedia) {
        fake.On("GetToolPressure").Out({150, 250});
        Mark();
    }
    QStringList Calls() const { return CallTexts(fake); }
    QStringList Logged() const { return LoggedTexts(session.log()).mid(mark); }
    /// Forgets the calls and lines so far.
    void Mark() {
        fake.ClearCalls();
        // The log drops a line equal to the one before it; a line of its own between two
        // runs lets each run's lines all be seen.
        session.log().LogText(OperationLog::PaneOnly, QStringLiteral("-- run %1 --").arg(++runs));
        mark = LoggedTexts(session.log()).size();
    }

    CuttingPage page{session};
    qsizetype mark = 0;
    int runs = 0;
};

}  // namespace mendora::test
