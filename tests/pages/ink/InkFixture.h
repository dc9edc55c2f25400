#pragma once
// What the ink page and procedure tests share: a session on the fake clock with scripted
// dialogs and a fake printer, and the calls the printer saw written as "Name(arg,...)".

#include <gtest/gtest.h>

#include "FakeClock.h"
#include "FakeController.h"
#include "LoggedTexts.h"
#include "PageFixture.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/MessageTable.h"
#include "session/Session.h"

namespace mendora::test {

/// "DrivePump(1,1954,5000,0)"; cartridge calls without their "CartridgeStatus::" prefix.
inline QString Written(const FakeCall& call) {
    QStringList args;
    for (qint64 a : call.args) args << QString::number(a);
    QString name = call.name;
    name.remove(QStringLiteral("CartridgeStatus::"));
    return QStringLiteral("%1(%2)").arg(name, args.join(','));
}

class InkFixture : public test::PageFixture {
protected:
    InkFixture() : PageFixture(VX41_STATUS_POWER_ON) {}

    /// The pane's lines since the last ForgetLog.
    QStringList Logged() const { return LoggedTexts(session.log()).mid(logMark_); }
    /// Also writes a pane-only marker, so the next line is never dropped as a repeat of the
    /// one before it (the log drops a text equal to the last one).
    void ForgetLog() {
        session.log().LogText(OperationLog::PaneOnly, QStringLiteral("-- %1 --").arg(++marks_));
        logMark_ = LoggedTexts(session.log()).size();
    }
    QString DailyText() const { return QString::fromUtf8(session.log().DailyBuffer()); }
    QStringList Trace() const {
        QStringList out;
        for (const FakeCall& c : fake.Calls()) out << Written(c);
        return out;
    }
    /// The calls, then forgets them.
    QStringList TakeTrace() {
        const QStringList t = Trace();
        fake.ClearCalls();
        return t;
    }

    qsizetype logMark_ = 0;
    int marks_ = 0;
};

}  // namespace mendora::test
