// The ink system page's handlers: each runs through the guarded runner, waits through the
// bounded waits, and keeps the order of calls and lines described in InkSystemPage.h.
#include "pages/ink/InkSystemPage.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "log/MessageTable.h"
#include "log/OperationLog.h"
#include "pages/frame/PageRunner.h"
#include "pages/frame/Wait.h"
#include "printer/Controller.h"
#include "session/Session.h"

namespace mendora {

namespace {

constexpr int kMotionIntervalMs = 1000;
// Pigment ink settles with a slower, longer drive.
constexpr int kPigmentInkMode = 0x103;

// Carriage positions (feed, scan) out to the cap pump and back.
constexpr FeedScan kCapPosition{0, 5000};
constexpr FeedScan kHomePosition{0, 0};
constexpr int kCarriageSpeed = 50;

template <size_t N>
bool Selected(const std::array<const char*, N>& items, int index) {
    return index >= 0 && size_t(index) < items.size();
}

}  // namespace

int InkTypeIndexOf(int code) {
    for (size_t i = 0; i < kInkModeCodes.size(); ++i)
        if (kInkModeCodes[i] == code) return int(i);
    return -1;
}

bool InkSystemPage::Finished(WaitEnd end, const QString& step) {
    if (PrinterAnswered(end)) return true;
    session_.log().LogText(OperationLog::FileOnly,
                           QStringLiteral("%1: %2").arg(step, WaitEndText(end)));
    return false;
}

bool InkSystemPage::WaitForMotion(Controller& c, const QString& step) {
    return Finished(WaitWhileBusy(session_, c, kMotionIntervalMs, kLongestWaitMs, step), step);
}

void InkSystemPage::WaitForWiper(Controller& c) {
    // Ends early once the wiper is idle; the handler goes on the same way either way.
    WaitFor(session_, {QStringLiteral("Wiper Unit"), kWiperPolls, 100, 0, true},
            [&] { return c.IsWiperBusy() ? Poll::NotYet : Poll::Done; });
}

void InkSystemPage::WaitForPumps(Controller& c, int polls, const QString& step) {
    WaitFor(session_, {step, polls, 100, 0, true}, [&] {
        const bool cap = c.IsCapPumpRunning();
        const bool circulation = c.IsCirculationPumpRunning();
        return cap || circulation ? Poll::NotYet : Poll::Done;
    });
}

void InkSystemPage::SettleDrive(Controller& c, int pump, bool waitWhenRefused) {
    const bool accepted = c.GetInkMode() == kPigmentInkMode ? c.DrivePump(pump, 489, 5500, 1)
                                                            : c.DrivePump(pump, 2768, 1000, 1);
    if (accepted || waitWhenRefused) WaitForPumps(c, kPumpPolls, QStringLiteral("Settle drive"));
}

void InkSystemPage::CheckWiper() {
    Operation op{
        QStringLiteral("Checking Wiper Unit"), MsgId::CheckingWiperMotion, {}, Guard::Online()};
    op.refusalFails = true;
    RunOperation(session_, op, [&](Controller& c) {
        if (!c.StartWiperCheck()) return Ending::Failed;
        WaitForWiper(c);
        return c.GetWiperCheckResult() ? Ending::Succeeded : Ending::Failed;
    });
}

void InkSystemPage::MoveWiper(int position) {
    if (!Selected(kWiperPositions, position)) {
        session_.dialogs().MessageBox(Msg(MsgId::RequiredItemNotSelected));
        return;
    }
    Operation op{QStringLiteral("Moving Wiper Unit"),
                 MsgId::WiperMovingTo,
                 {QString::fromLatin1(kWiperPositions[size_t(position)])},
                 Guard::Online()};
    op.refusalFails = true;
    RunOperation(session_, op, [&](Controller& c) {
        if (!c.MoveWiper(position)) return Ending::Failed;
        WaitForWiper(c);
        return Ending::Succeeded;
    });
}

void InkSystemPage::RunPump(int pump, int direction) {
    if (!Selected(kPumps, pump)) {
        session_.dialogs().MessageBox(Msg(MsgId::RequiredItemNotSelected));
        session_.log().LogMessage(OperationLog::Both, MsgId::Failed);
        return;
    }
    Operation op{QStringLiteral("Driving Pump"),
                 MsgId::PumpMovingBy,
                 {QString::fromLatin1(kPumps[size_t(pump)]),
                  direction == 0 ? QStringLiteral("Suction") : QStringLiteral("Release")},
                 Guard::ConnectedAnd(Readiness::PowerOnNoMedia)};
    op.refusalFails = true;
    RunOperation(session_, op, [&](Controller& c) {
        return PumpSteps(c, pump == 0 ? kCapPump : kCirculationPump, direction) ? Ending::Succeeded
                                                                                : Ending::Failed;
    });
}

bool InkSystemPage::PumpSteps(Controller& c, int pump, int direction) {
    const bool cap = pump == kCapPump;
    const QString carriage = QStringLiteral("Carriage");
    if (cap) {
        // The carriage moves out over the cap first.
        if (!c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_LOCKED)) return false;
        c.SetMotionMode(1);
        if (c.MoveCarriage(kCapPosition, kCarriageSpeed)) {
            if (!WaitForMotion(c, carriage)) return false;
            c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_NORMAL);
        }
        if (!WaitForMotion(c, carriage)) return false;
    }
    if (!c.DrivePump(pump, 1954, 5000, direction)) return false;
    WaitForPumps(c, kPumpPolls, QStringLiteral("Pump"));
    if (direction == 0) SettleDrive(c, pump, false);
    if (cap && c.MoveCarriage(kHomePosition, kCarriageSpeed)) {
        if (!WaitForMotion(c, carriage)) return false;
        c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_NORMAL);
        c.SetMotionMode(0);
    }
    return true;
}

void InkSystemPage::Circulate(int mode) {
    if (!Selected(kCirculationModes, mode)) {
        session_.dialogs().MessageBox(Msg(MsgId::RequiredItemNotSelected));
        return;
    }
    const Operation op{QStringLiteral("Circulating Ink"),
                       MsgId::CirculatingInkBy,
                       {QString::fromLatin1(kCirculationModes[size_t(mode)])},
                       Guard::ConnectedAnd(Readiness::PowerOn)};
    RunOperation(session_, op, [&](Controller& c) {
        OperationLog& log = session_.log();
        if (!c.DrivePump(kCirculationPump, 2931, 20000, 0))
            log.LogMessage(OperationLog::Both, MsgId::Failed);
        WaitFor(session_, {QStringLiteral("Circulation pump"), kCirculationPolls, 100, 0, true},
                [&] { return c.IsCirculationPumpRunning() ? Poll::NotYet : Poll::Done; });
        SettleDrive(c, kBothPumps, true);  // its answer is not looked at
        if (mode == 1) {
            const QString carriage = QStringLiteral("Carriage");
            if (!c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_LOCKED)) return Ending::Logged;
            c.SetMotionMode(1);
            if (c.MoveCarriage(kCapPosition, kCarriageSpeed) && !WaitForMotion(c, carriage))
                return Ending::Failed;
            // The cap pump may still run from the settle drive.
            const QString capPump = QStringLiteral("Cap pump");
            if (!Finished(WaitFor(session_, {capPump, 0, 1000, kLongestWaitMs, true},
                                  [&] { return c.IsCapPumpRunning() ? Poll::NotYet : Poll::Done; }),
                          capPump))
                return Ending::Failed;
            if (!c.DrivePump(kCapPump, 1954, 3000, 0))
                log.LogMessage(OperationLog::Both, MsgId::Failed);
            WaitFor(session_, {QStringLiteral("Discharge"), kDischargePolls, 100, 0, true},
                    [&] { return c.IsCapPumpRunning() ? Poll::NotYet : Poll::Done; });
            if (c.MoveCarriage(kHomePosition, kCarriageSpeed) && !WaitForMotion(c, carriage))
                return Ending::Failed;
            c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_NORMAL);
            c.SetMotionMode(0);
        }
        SettleDrive(c, kBothPumps, true);  // its answer is not looked at
        return Ending::Succeeded;
    });
}

void InkSystemPage::ReadInkType() {
    const Operation op{
        QStringLiteral("Getting Ink Type"), MsgId::GettingInkType, {}, Guard::Online()};
    RunOperation(session_, op, [&](Controller& c) {
        const int code = c.GetInkMode();
        const int index = code == 0 ? -1 : InkTypeIndexOf(code);
        if (code != 0 && index < 0) return Ending::Failed;
        const QString text = code == 0 ? QStringLiteral("UnKnown Type\n\rSet InkMode")
                                       : QString::fromLatin1(kInkTypes[size_t(index)]);
        session_.log().LogMessage(OperationLog::Both, MsgId::SucceededWith, text);
        return Ending::Logged;
    });
}

void InkSystemPage::SetInkType(int inkType) {
    if (!session_.dialogs().AskOkCancel(Msg(MsgId::AskChangeInkType))) return;
    OperationLog& log = session_.log();
    if (!Selected(kInkTypes, inkType)) {
        log.LogMessage(OperationLog::Both, MsgId::SettingInkType);
        log.LogMessage(OperationLog::Both, MsgId::Failed);
        return;
    }
    const Operation op{
        QStringLiteral("Setting Ink Type"), MsgId::SettingInkType, {}, Guard::Online()};
    RunOperation(session_, op, [&](Controller& c) {
        if (!c.SetInkMode(kInkModeCodes[size_t(inkType)]) || !c.SetInkStatus(3))
            return Ending::Failed;
        log.LogMessage(OperationLog::Both, MsgId::SucceededWith,
                       QString::fromLatin1(kInkTypes[size_t(inkType)]));
        return Ending::Logged;
    });
}

void InkSystemPage::StartProcedure(InkProcedureMode mode,
                                   const std::function<bool(InkProcedureMode)>& runDialog) {
    static const char* const kNames[] = {"Filling Ink", "Pumping Up Ink", "Washing Head"};
    Operation op{QString::fromLatin1(kNames[int(mode)]),
                 std::nullopt,
                 {},
                 Guard::ConnectedAnd(Readiness::PowerOnNoMedia)};
    op.refusalFails = true;
    RunOperation(session_, op, [&](Controller& c) {
        Dialogs& dialogs = session_.dialogs();
        const int code = c.GetInkMode();
        if (code == 0 || code == -1) {
            dialogs.MessageBox(QStringLiteral("Set an Inkmode."));
            return Ending::Logged;
        }
        if (mode == InkProcedureMode::InkFill && !dialogs.AskOkCancel(Msg(MsgId::AskPumpUpInk)))
            return Ending::Failed;
        if (mode == InkProcedureMode::PumpUp &&
            !dialogs.AskOkCancel(
                QStringLiteral("start pump up. Check if the drain cartridge is enough space.")))
            return Ending::Failed;
        if (mode == InkProcedureMode::HeadWash)
            session_.log().LogText(OperationLog::Both, QStringLiteral("Start Headwash"));
        else
            session_.log().LogMessage(OperationLog::Both, MsgId::FillingInk);
        return runDialog && runDialog(mode) ? Ending::Succeeded : Ending::Failed;
    });
}

void InkSystemPage::ClearPumpHistory(int history) {
    if (!Selected(kPumpHistories, history)) {
        session_.log().LogMessage(OperationLog::Both, MsgId::RequiredItemNotSelected);
        return;
    }
    const Operation op{QStringLiteral("Clearing Pump History"), std::nullopt, {}, Guard::Online()};
    RunOperation(session_, op, [&](Controller& c) {
        if (!session_.dialogs().AskYesNo(
                QStringLiteral("Do you really want to clear Pump Rotation History?")))
            return Ending::Failed;
        const bool cleared =
            history == 0 ? c.ClearCapPumpHistory(0) : c.ClearCirculationPumpHistory(0);
        return cleared ? Ending::Succeeded : Ending::Failed;
    });
}

void InkSystemPage::ClearDrainCount() {
    const Operation op{
        QStringLiteral("Clearing Drain Ink Count"), std::nullopt, {}, Guard::Online()};
    RunOperation(session_, op, [&](Controller& c) {
        OperationLog& log = session_.log();
        log.LogText(OperationLog::Both, QStringLiteral("Start to clear Drain Ink count"));
        if (!session_.dialogs().AskYesNo(
                QStringLiteral("Do you really want to clear Drain Ink count?")))
            return Ending::Failed;
        c.PrepareDrainInkCountClear();
        if (!c.ClearDrainInkCount()) return Ending::Failed;
        log.LogMessage(OperationLog::Both, MsgId::Succeeded);
        c.ResetPrinter();
        return Ending::Logged;
    });
}

void InkSystemPage::SetFillStatus(int status, const char* line) {
    const Operation op{QStringLiteral("Setting Ink Status"), std::nullopt, {}, Guard::Online()};
    RunOperation(session_, op, [&](Controller& c) {
        if (c.SetInkStatus(status))
            session_.log().LogText(OperationLog::Both, QString::fromLatin1(line));
        return Ending::Logged;
    });
}

}  // namespace mendora
