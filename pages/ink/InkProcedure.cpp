// The three guided ink procedures as step machines, one step per timer tick (InkProcedure.h).
#include "pages/ink/InkProcedure.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "log/MessageTable.h"
#include "log/OperationLog.h"
#include "pages/frame/SupplyLevels.h"
#include "printer/CallGate.h"
#include "printer/Controller.h"
#include "session/Labels.h"
#include "session/Session.h"

#include <utility>

namespace mendora {

namespace {

constexpr int kInkFill = int(InkProcedureMode::InkFill);
constexpr int kPumpUp = int(InkProcedureMode::PumpUp);
constexpr int kHeadWash = int(InkProcedureMode::HeadWash);

constexpr int kWashMotion = 4;  // GetHeadStatus while the wash motion runs
constexpr int kAllSlots = 31;   // StartHeadWash: slots 1 to 5

const QString kFinished =
    QStringLiteral("Check the drain cartridge, then Click \"Finished\" button.");

}  // namespace

InkProcedure::InkProcedure(Session& session, int mode) : session_(session), mode_(mode) {}

int InkProcedure::Total() const {
    switch (mode_) {
        case kInkFill:
            return 2;
        case kPumpUp:
            return 5;
        case kHeadWash:
            return 11;
    }
    return 0;
}

void InkProcedure::Open() {
    switch (mode_) {
        case kInkFill:
            message_ = QStringLiteral(
                "It takes about 3 minutes.\r\nInsert Ink Cartridges into from 1st to 5th Cartride "
                "slots.");
            caption_ = QStringLiteral("Filling ink...");
            break;
        case kPumpUp:
            message_ = QStringLiteral(
                "It takes about 12 minutes.\r\nPull Ink Cartridges out from 1st to 5th Cartride "
                "slots.");
            caption_ = QStringLiteral("Pump up ink...");
            break;
        case kHeadWash:
            message_ = Msg(MsgId::HeadWashStartPullOutAll);
            caption_ = QStringLiteral("Washing head...");
            break;
    }
    UpdateStepText();
    timerId_ = 1;
}

void InkProcedure::UpdateStepText() {
    const int total = Total();
    const int shown = total > 0 && step_ > total ? total : step_;
    stepText_ = Label("Step %1/%2").arg(shown).arg(total);
}

bool InkProcedure::MatchCartridges(const SlotPattern& pattern) {
    Controller* c = session_.controller().Get();
    if (!c) return false;
    for (int slot = 0; slot < 5; ++slot) {
        CartridgeView status = c->GetCartridgeStatus();
        if (!status || status.IsInserted(slot) != (pattern[size_t(slot)] != 0)) return false;
    }
    return true;
}

bool InkProcedure::IsDrainCartridgeInserted() {
    Controller* c = session_.controller().Get();
    SensorBytes sensors{};
    return c && c->GetSensorState(sensors) && (sensors[1] & 0x01) != 0;
}

bool InkProcedure::PrinterAtWork() const {
    if (ended_ != End::None) return false;
    switch (mode_) {
        case kInkFill:
            return step_ == 2;
        case kPumpUp:
            return step_ >= 2 && step_ <= 5;
        case kHeadWash:
            return step_ >= 3 && step_ <= 10;
    }
    return false;
}

AwaitedSlots InkProcedure::Awaited() const {
    if (ended_ != End::None || okEnabled_) return {};
    switch (mode_) {
        case kInkFill:
            if (step_ == 1) return {true, kAllInserted, true};
            break;
        case kPumpUp:
            if (step_ == 1) return {true, kAllEmpty, true};
            if (step_ == 2) return {true, kFirstEmpty, false};
            if (step_ == 4) return {true, kAllEmpty, false};
            break;
        case kHeadWash:
            if (step_ == 1) return {true, kAllEmpty, true};
            if (step_ >= 2 && step_ <= 7)
                return {true, step_ % 2 == 0 ? kAllInserted : kAllEmpty, false};
            if (step_ == 9) return {true, kFirstEmpty, false};
            if (step_ == 10) return {true, kAllEmpty, false};
            break;
    }
    return {};
}

void InkProcedure::Tick() {
    // The pointer is read at each use; without a printer the tick only redraws.
    Controller* c = session_.controller().Get();
    if (!c || ended_ != End::None) return;
    TickCalls(*c);
    ApplyTick();
}

void InkProcedure::StartTick(std::function<void()> done) {
    if (inFlight_) return;
    std::shared_ptr<Controller> c = session_.controller().Shared();
    // The last step of the head wash shows its notice before its calls: it runs here.
    if (!c || ended_ != End::None || (mode_ == kHeadWash && step_ == 11)) {
        Tick();
        done();
        return;
    }
    // The calls run on a copy of the procedure, so that the dialog reads this one meanwhile;
    // what the copy came to is taken over when it is back.
    auto copy = std::make_shared<InkProcedure>(*this);
    copy->alive_.reset();
    inFlight_ = true;
    std::weak_ptr<int> alive = alive_;
    CallGate::Post([copy, c] { copy->TickCalls(*c); },
                   [this, alive, copy, done = std::move(done)] {
                       if (alive.expired()) return;
                       inFlight_ = false;
                       TakeStateOf(*copy);
                       ApplyTick();
                       done();
                   });
}

void InkProcedure::TakeStateOf(const InkProcedure& other) {
    step_ = other.step_;
    elapsed_ = other.elapsed_;
    timerId_ = other.timerId_;
    message_ = other.message_;
    okEnabled_ = other.okEnabled_;
    ended_ = other.ended_;
    slots_ = other.slots_;
    drain_ = other.drain_;
    looked_ = other.looked_;
    pendingBox_ = other.pendingBox_;
}

void InkProcedure::TickCalls(Controller& c) {
    looked_ = false;
    c.StopBuzzer(0);
    switch (mode_) {
        case kInkFill:
            InkFillStep(c);
            break;
        case kPumpUp:
            PumpUpStep(c);
            break;
        case kHeadWash:
            HeadWashStep(c);
            break;
    }
    if (ended_ == End::None) Look(c);
}

void InkProcedure::ApplyTick() {
    UpdateStepText();
    const bool timed = mode_ == kHeadWash && step_ >= 8 && step_ <= 10;
    const int limit = step_ == 8 ? 60000 : step_ == 9 ? 120000 : 40000;
    // A timed step says how many seconds are left (its ticks are half seconds).
    if (timed) {
        const int left = std::max(0, (limit - elapsed_ + 999) / 1000);
        session_.ReportProgress(stepText_ + QStringLiteral(", ") + Label("%1 s left").arg(left));
    } else {
        session_.ReportProgress(stepText_);
    }
    if (looked_) {
        SupplyLevels& supplies = CurrentSupplies(session_);
        for (int slot = 0; slot < 5; ++slot)
            TakeSlotState(slot, slots_[size_t(slot)] == SlotState::Inserted, supplies);
    }
    if (!pendingBox_.isEmpty()) {
        const QString text = std::exchange(pendingBox_, QString());
        session_.dialogs().MessageBox(text);
    }
}

void InkProcedure::Look(Controller& c) {
    slots_.fill(SlotState::Unknown);
    drain_ = SlotState::Unknown;
    // A printer that gives no cartridge state is not asked further: a printer that does not
    // answer costs each call the library's whole time-out.
    CartridgeView status = c.GetCartridgeStatus();
    if (!status) return;
    looked_ = true;
    for (int slot = 0; slot < 5; ++slot)
        slots_[size_t(slot)] = status.IsInserted(slot) ? SlotState::Inserted : SlotState::Empty;
    SensorBytes sensors{};
    if (c.GetSensorState(sensors))
        drain_ = (sensors[1] & 0x01) ? SlotState::Inserted : SlotState::Empty;
}

void InkProcedure::Finish(Controller& c, int inkStatus) {
    c.SetInkStatus(inkStatus);  // the procedure's end stands whatever the answer
    message_ = kFinished;
    okEnabled_ = true;
    StopTimer();
    ++step_;
}

void InkProcedure::InkFillStep(Controller& c) {
    if (step_ == 1) {
        if (!MatchCartridges(kAllInserted) || !IsDrainCartridgeInserted()) return;
        message_ = QStringLiteral("Filling ink..\r\nWait for 2-3 minutes.");
        if (c.StartInkFill()) step_ = 2;
    } else if (step_ == 2) {
        // A cartridge state that cannot be read says nothing about the fill: wait on.
        CartridgeView status = c.GetCartridgeStatus();
        const int fill = status ? status.GetFillState() : -1;
        if (fill == 1 || fill == -1) return;
        Finish(c, 3);
    }
}

void InkProcedure::PumpUpStep(Controller& c) {
    switch (step_) {
        case 1:
            if (!MatchCartridges(kAllEmpty) || !IsDrainCartridgeInserted()) return;
            if (!c.CheckDrainSpace()) {
                StopTimer();
                // Shown once the tick's calls are done (the timer already stopped).
                pendingBox_ =
                    QStringLiteral("Replace the drain cartridge with new one and start it again.");
                ended_ = End::Cancel;
                return;
            }
            session_.clock().Sleep(2000);
            if (c.StartPumpUp(1)) {
                message_ = QStringLiteral("Pumping up ink..\r\nWait for about 2 minutes.");
                step_ = 2;
            }
            return;
        case 2:
            if (c.IsPumpUpRunning()) return;
            message_ = QStringLiteral("Insert dammy cartridges into from 2nd to 5th slots.");
            if (MatchCartridges(kFirstEmpty) && c.StartPumpUp(2)) {
                message_ = QStringLiteral("Pumping up ink..\r\nWait for about 10 minutes.");
                step_ = 3;
            }
            return;
        case 3:
            if (!c.IsPumpUpRunning() && c.StartPumpUp(2)) step_ = 4;
            return;
        case 4:
            if (c.IsPumpUpRunning()) return;
            message_ = QStringLiteral("Pull Ink Cartridges out from 2nd to 5th slots.");
            if (MatchCartridges(kAllEmpty) && c.StartPumpUp(3)) {
                message_ = QStringLiteral("Pumping up ink..\r\nWait for about 1 minute.");
                step_ = 5;
            }
            return;
        case 5:
            if (!c.IsPumpUpRunning()) Finish(c, 2);
            return;
    }
}

void InkProcedure::Timed(MsgId messageId, int limitMs) {
    message_ = Msg(messageId);
    elapsed_ += kTickMs;
    if (elapsed_ < limitMs) return;
    elapsed_ = 0;
    ++step_;
}

void InkProcedure::HeadWashStep(Controller& c) {
    switch (step_) {
        case 1:
            if (MatchCartridges(kAllEmpty) && IsDrainCartridgeInserted()) {
                message_ = Msg(MsgId::HeadWashInsertCleaning);
                step_ = 2;
            }
            return;
        case 2:
            if (MatchCartridges(kAllInserted)) {
                c.StartHeadWash(kAllSlots);  // answers of the start and the status are not used
                c.SetInkStatus(3);
                step_ = 3;
            }
            return;
        case 3:
        case 4:
        case 5:
        case 6:
        case 7: {
            const bool pull = step_ % 2 == 1;
            message_ = Msg(pull ? MsgId::HeadWashingPullOutAll : MsgId::HeadWashingInsertCleaning);
            // The wash motion runs while the head status is 4; a status that cannot be read
            // (-1) holds the step as well, so no cartridge is changed during a motion.
            const int head = c.GetHeadStatus(0);
            if (head == kWashMotion || head == -1) return;
            if (MatchCartridges(pull ? kAllEmpty : kAllInserted)) ++step_;
            return;
        }
        case 8:
            Timed(MsgId::HeadWashingPrepareDummies, 60000);
            return;
        case 9:
            Timed(MsgId::HeadWashingInsertDummies, 120000);
            return;
        case 10:
            Timed(MsgId::HeadWashingPullOutDummies, 40000);
            return;
        case 11: {
            StopTimer();
            Dialogs& dialogs = session_.dialogs();
            dialogs.MessageBox(Msg(MsgId::AdjustFlushingPositionNotice), MessageKind::Information);
            session_.clock().Sleep(1000);
            OperationLog& log = session_.log();
            if (c.SetInkStatus(0))
                log.LogText(OperationLog::Both, Label("Fill Status -> no-filled"));
            if (c.SetInkMode(0)) log.LogText(OperationLog::Both, Label("Ink Mode -> unknown"));
            session_.clock().Sleep(1000);
            c.ResetPrinter();
            ended_ = End::Ok;
            return;
        }
    }
}

}  // namespace mendora
