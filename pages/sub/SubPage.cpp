#include "pages/sub/SubPage.h"

#include <QStringList>

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "pages/frame/PageRunner.h"
#include "printer/Controller.h"
#include "session/Labels.h"
#include "session/Session.h"

namespace mendora {

namespace {
constexpr int kChipReadGapMs = 100;

Ending Result(bool ok) {
    return ok ? Ending::Succeeded : Ending::Failed;
}
}  // namespace

QString SubPage::FanPowerPrompt() {
    return Label("Please enter an integer between 0 and 100.");
}

bool SubPage::CheckCartridgeChips() {
    const Operation op{
        QStringLiteral("Checking Cartridge IC"), MsgId::CheckingCartridgeIc, {}, Guard::Online()};
    return RunOperation(session_, op, [&](Controller& c) {
        QStringList texts;
        for (int slot = 0; slot < kChipSlots; ++slot) {
            session_.clock().Sleep(kChipReadGapMs);
            session_.ReportProgress(QStringLiteral("Reading the chips"), slot + 1, kChipSlots);
            CartridgeView cartridges = c.GetCartridgeStatus();
            if (!cartridges) return Ending::Failed;
            texts << (cartridges.IsChipDetected(slot) ? QStringLiteral("ON") : QStringLiteral("-"));
        }
        session_.log().LogMessage(OperationLog::Both, MsgId::CartridgeSlots, texts[0], texts[1],
                                  texts[2], texts[3], texts[4]);
        return Ending::Logged;
    });
}

bool SubPage::StartFan(const QString& fieldText) {
    bool taken = false;
    const Operation op{QStringLiteral("Starting Fan"), std::nullopt, {}, Guard::Online()};
    RunOperation(session_, op, [&](Controller& c) {
        bool number = false;
        const int power = fieldText.trimmed().toInt(&number, 10);
        if (!number || power < kFanMinimum || power > kFanMaximum) {
            // The field's own validation: the prompt, nothing sent, nothing logged.
            session_.dialogs().MessageBox(FanPowerPrompt(), MessageKind::Warning);
            return Ending::Logged;
        }
        fanPower_ = power;
        if (!c.SetVacuumFan(power)) return Ending::Failed;
        taken = true;
        session_.log().LogMessage(OperationLog::Both, MsgId::SucceededWith,
                                  QString::number(power) + QLatin1Char('%'));
        return Ending::Logged;
    });
    return taken;
}

bool SubPage::StopFan() {
    const Operation op{QStringLiteral("Stopping Fan"), MsgId::StoppingFan, {}, Guard::Online()};
    return RunOperation(session_, op, [&](Controller& c) {
        fanPower_ = 0;
        Changed();
        return Result(c.SetVacuumFan(0));
    });
}

bool SubPage::CheckSensors(const std::function<void()>& showWindow) {
    // The window's own timer reads the printer; the status monitor goes on meanwhile.
    Operation op{QStringLiteral("Sensor Check"), MsgId::StartSensorCheck, {}, Guard::Online()};
    op.monitorRuns = true;
    return RunOperation(session_, op, [&](Controller&) {
        if (showWindow) showWindow();
        session_.log().LogMessage(OperationLog::Both, MsgId::Completed);
        return Ending::Logged;
    });
}

bool SubPage::StartBeep() {
    const Operation op{QStringLiteral("Beep Check"), MsgId::StartBeepCheck, {}, Guard::Online()};
    return RunOperation(session_, op, [](Controller& c) { return Result(c.StartBuzzer(1, 1000)); });
}

bool SubPage::StopBeep() {
    const Operation op{QStringLiteral("Stopping Beep"), MsgId::StopBeepCheck, {}, Guard::Online()};
    return RunOperation(session_, op, [](Controller& c) { return Result(c.StopBuzzer(0)); });
}

}  // namespace mendora
