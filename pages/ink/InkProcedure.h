#pragma once
// The guided ink procedures without their dialog: ink fill (2 steps), pump-up (5 steps) and
// head wash (11 steps). A 500 ms timer calls Tick; each tick silences the buzzer, runs the
// current step (it acts once the cartridge slots and the printer are in the state the step
// waits for, otherwise it repeats at the next tick), then looks at the five slots and the
// drain cartridge so the dialog can show what the printer reports. The head wash's timed
// steps count ticks, not clock time.
//
// Contract with the dialog: Open once, then Tick while TimerRunning(); the dialog ends with
// OK or Cancel when Ended() says so, and with Cancel when the engineer gives up (nothing is
// sent to the printer then). Message boxes of the steps go through the session's dialogs;
// the timer is already stopped when they show.

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "pages/ink/InkSystemPage.h"
#include "res/MessageIds.h"

namespace mendora {

class Controller;
class Session;

/// What the last look found in a slot or the drain cartridge's place.
enum class SlotState { Unknown, Inserted, Empty };

/// Slot pattern: one byte per slot 1 to 5, 1 inserted, 0 empty.
using SlotPattern = std::array<unsigned char, 5>;
inline constexpr SlotPattern kAllInserted{1, 1, 1, 1, 1};
inline constexpr SlotPattern kAllEmpty{0, 0, 0, 0, 0};
inline constexpr SlotPattern kFirstEmpty{0, 1, 1, 1, 1};

/// The cartridges a step asks the engineer for.
struct AwaitedSlots {
    bool any = false;  ///< false: the step waits for the printer or for time only
    SlotPattern slots{};
    bool drain = false;  ///< the drain cartridge must be in as well
};

class InkProcedure {
public:
    static constexpr int kTickMs = 500;
    enum class End { None, Ok, Cancel };

    InkProcedure(Session& session, int mode);

    /// Message, caption and step text of the opening; the timer starts.
    void Open();
    /// One timer tick, its calls made here and now.
    void Tick();
    /// The same tick without waiting for it (the dialog's timer): its calls go to the
    /// controller thread (printer/CallGate.h) and `done` is told once what they came to is
    /// taken over and shown. While one is out, another skips itself (`done` is not told). The
    /// head wash's last step, whose notice comes before its calls, runs at once.
    void StartTick(std::function<void()> done);

    /// MatchCartridges: slot by slot, a fresh cartridge object each, IsInserted against the
    /// pattern; the first difference (or a missing object) gives false.
    bool MatchCartridges(const SlotPattern& pattern);
    /// GetSensorState succeeded and bit 0 of byte 1 is set.
    bool IsDrainCartridgeInserted();

    int Mode() const { return mode_; }
    int Step() const { return step_; }
    int Elapsed() const { return elapsed_; }
    /// 2, 5 or 11; 0 for an unknown mode.
    int Total() const;
    QString Caption() const { return caption_; }
    QString Message() const { return message_; }
    QString StepText() const { return stepText_; }
    bool OkEnabled() const { return okEnabled_; }
    bool TimerRunning() const { return timerId_ > 0; }
    End Ended() const { return ended_; }
    /// The printer works on a started phase of the procedure (ending now leaves it midway).
    bool PrinterAtWork() const;
    /// The last look at slots 1 to 5 and at the drain cartridge.
    const std::array<SlotState, 5>& Slots() const { return slots_; }
    SlotState Drain() const { return drain_; }
    /// What the current step asks for.
    AwaitedSlots Awaited() const;

private:
    void TickCalls(Controller& c);
    void ApplyTick();
    void TakeStateOf(const InkProcedure& other);
    void InkFillStep(Controller& c);
    void PumpUpStep(Controller& c);
    void HeadWashStep(Controller& c);
    void Timed(MsgId messageId, int limitMs);
    void Finish(Controller& c, int inkStatus);
    void StopTimer() { timerId_ = 0; }
    void UpdateStepText();
    void Look(Controller& c);

    Session& session_;
    const int mode_;
    int step_ = 1;
    int elapsed_ = 0;
    int timerId_ = 0;
    QString caption_, message_, stepText_;
    bool okEnabled_ = false;
    End ended_ = End::None;
    std::array<SlotState, 5> slots_{};
    SlotState drain_ = SlotState::Unknown;
    bool looked_ = false;  ///< this tick's look found the cartridge state
    QString pendingBox_;   ///< a box of the step, shown once the tick's calls are done
    bool inFlight_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  ///< answers find the procedure gone
};

}  // namespace mendora
