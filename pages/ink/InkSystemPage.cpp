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
#include "session/Labels.h"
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

// A query of a printer that no longer answers reads 0, as a stopped pump does; the status
// word tells the two apart once the pumps read as stopped.
Poll Stopped(Controller& c, bool running) {
    if (running) return Poll::NotYet;
    return c.GetStatus() == VX41_STATUS_UNREACHABLE ? Poll::Unreachable : Poll::Done;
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
    session_.NoteCause(CauseInWords(Label(step), WaitEndWords(end)));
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

bool InkSystemPage::WaitForPumps(Controller& c, int polls, const QString& step) {
    return Finished(WaitFor(session_, {step, polls, 100, 0, true},
                            [&] {
                                const bool cap = c.IsCapPumpRunning();
                                const bool circulation = c.IsCirculationPumpRunning();
                                return Stopped(c, cap || circulation);
                            }),
                    step);
}

bool InkSystemPage::WaitForPump(Controller& c, bool (Controller::*running)(), int polls,
                                int intervalMs, int boundMs, const QString& step) {
    return Finished(WaitFor(session_, {step, polls, intervalMs, boundMs, true},
                            [&] { return Stopped(c, (c.*running)()); }),
                    step);
}

bool InkSystemPage::SettleDrive(Controller& c, int pump, bool waitWhenRefused) {
    const bool accepted = c.GetInkMode() == kPigmentInkMode ? c.DrivePump(pump, 489, 5500, 1)
                                                            : c.DrivePump(pump, 2768, 1000, 1);
    return !(accepted || waitWhenRefused) ||
           WaitForPumps(c, kPumpPolls, QStringLiteral("Settle drive"));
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

bool InkSystemPage::PumpHandBack(Controller& c) {
    if (!c.MoveCarriage(kHomePosition, kCarriageSpeed)) return true;  // nothing more then
    const bool stopped = WaitForMotion(c, QStringLiteral("Carriage"));
    c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_NORMAL);
    c.SetMotionMode(0);
    return stopped;
}

bool InkSystemPage::DischargeHandBack(Controller& c) {
    bool stopped = true;
    if (c.MoveCarriage(kHomePosition, kCarriageSpeed))
        stopped = WaitForMotion(c, QStringLiteral("Carriage"));
    c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_NORMAL);
    c.SetMotionMode(0);
    return stopped;
}

bool InkSystemPage::PumpSteps(Controller& c, int pump, int direction) {
    const bool cap = pump == kCapPump;
    const QString carriage = QStringLiteral("Carriage");
    if (cap) {
        // The carriage moves out over the cap first; a wait that gives up on the way still
        // brings it back.
        if (!c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_LOCKED)) return false;
        c.SetMotionMode(1);
        if (c.MoveCarriage(kCapPosition, kCarriageSpeed)) {
            if (!WaitForMotion(c, carriage)) {
                PumpHandBack(c);
                return false;
            }
            c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_NORMAL);
        }
        if (!WaitForMotion(c, carriage)) {
            PumpHandBack(c);
            return false;
        }
    }
    if (!c.DrivePump(pump, 1954, 5000, direction)) return false;  // no return move follows
    // A printer lost in a pump wait still gets the carriage back from the cap.
    if (!WaitForPumps(c, kPumpPolls, QStringLiteral("Pump")) ||
        (direction == 0 && !SettleDrive(c, pump, false))) {
        if (cap) PumpHandBack(c);
        return false;
    }
    return !cap || PumpHandBack(c);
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
        if (!WaitForPump(c, &Controller::IsCirculationPumpRunning, kCirculationPolls, 100, 0,
                         QStringLiteral("Circulation pump")))
            return Ending::Failed;
        // The drive's answer is not looked at; a printer lost in its wait ends the handler.
        if (!SettleDrive(c, kBothPumps, true)) return Ending::Failed;
        if (mode == 1) {
            if (!c.SetServoMode(VX41_AXIS_FEED, VX41_SERVO_LOCKED)) return Ending::Logged;
            // From here on the carriage is handed back however the discharge ends.
            c.SetMotionMode(1);
            if (c.MoveCarriage(kCapPosition, kCarriageSpeed) &&
                !WaitForMotion(c, QStringLiteral("Carriage"))) {
                DischargeHandBack(c);
                return Ending::Failed;
            }
            // The cap pump may still run from the settle drive.
            if (!WaitForPump(c, &Controller::IsCapPumpRunning, 0, 1000, kLongestWaitMs,
                             QStringLiteral("Cap pump"))) {
                DischargeHandBack(c);
                return Ending::Failed;
            }
            if (!c.DrivePump(kCapPump, 1954, 3000, 0))
                log.LogMessage(OperationLog::Both, MsgId::Failed);
            const bool discharged = WaitForPump(c, &Controller::IsCapPumpRunning, kDischargePolls,
                                                100, 0, QStringLiteral("Discharge"));
            // Back from the cap whether or not the printer answered the discharge's looks.
            if (!DischargeHandBack(c) || !discharged) return Ending::Failed;
        }
        // The drive's answer is not looked at; a printer lost in its wait ends the handler.
        if (!SettleDrive(c, kBothPumps, true)) return Ending::Failed;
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
            session_.log().LogText(OperationLog::Both, Label("Start Headwash"));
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
