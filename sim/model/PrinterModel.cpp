/*
 * Keeps the simulated printer's time and everything that depends on it: the event history,
 * movements, busy periods, printing, head washes and the status word. Operations only note when a
 * procedure ends, in simulated milliseconds; Advance, which Call and ReceiveJob run first, then
 * completes what is due. Positions and heater temperature are computed from elapsed time when
 * needed. Changes to be saved set a flag that TakeDirty hands over.
 */
#include "sim/model/PrinterModel.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimeZone>
#include <cmath>

#include "sim/model/EventRecords.h"
#include "sim/model/ReportBlocks.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

namespace {

// Seconds from 1970 (UTC) to 2000-01-01 00:00:00 in the PC's local time.
qint64 LocalEpoch2000() {
    // In a zone one hour ahead of UTC this is 946681200 instead of 946684800, so the machine clock
    // reads 3600 seconds more.
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::systemTimeZone())
        .toSecsSinceEpoch();
}

}  // namespace

PrinterModel::Clock PrinterModel::SystemClock() {
    // Shared ownership keeps the timer alive inside the returned function and lets that function
    // be copied.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return {[timer] { return timer->elapsed(); },
            [] { return QDateTime::currentSecsSinceEpoch(); }};
}

PrinterModel::PrinterModel(PrinterState state, Clock clock)
    : s_(std::move(state)), clock_(std::move(clock)) {
    // Must precede the first AddEvent, whose stamp depends on Now().
    steadyBase_ = clock_.steadyMs();
    // The speed has to be positive, since AddEventAt divides by it.
    if (s_.speed <= 0) s_.speed = 1;
    // Starts at the target temperature, so the heater reads as settled; 400 means 40.0 C.
    heaterFrom_ = s_.heaterMode == VX41_HEATER_MODE_OFF ? s_.ambient : 400;
    flushPosition_ = s_.flushPosition;
    AddEvent(kEvMainPowerOn, S32(0));
    if (s_.powerOn) AddEvent(kEvSubPowerOn, S32(1));  // the tool works in service mode
}

// At speed 10, 500 real milliseconds advance this by 5000.
qint64 PrinterModel::Now() const {
    return simBase_ + qint64(double(clock_.steadyMs() - steadyBase_) * s_.speed);
}

void PrinterModel::SetSpeed(double f) {
    // Now() still needs the old base and speed, so it is taken first; simulated time then goes on
    // without a jump.
    simBase_ = Now();
    steadyBase_ = clock_.steadyMs();
    s_.speed = f;
}

// Follows the wall clock, so it runs at the real rate whatever the simulation speed.
uint32_t PrinterModel::MachineClock() const {
    return uint32_t(clock_.wallSecs() - LocalEpoch2000() + s_.clockOffset);
}

bool PrinterModel::TakeDirty() {
    const bool d = dirty_;
    dirty_ = false;
    return d;
}

void PrinterModel::AddEvent(uint16_t id, const QByteArray& params) {
    AddEventAt(Now(), id, params);
}

void PrinterModel::AddEventAt(qint64 simMs, uint16_t id, const QByteArray& params) {
    // A history numbered up to the last 32-bit number keeps it: numbers never start over
    // at 0, so a reader's "events after N" stays true; later events go unrecorded.
    if (EventCount() == UINT32_MAX) return;
    Event e;
    e.number = EventCount() + 1;
    // The stamp of something that ended a while ago (noticed only now) lies in the past.
    const qint64 agoMs = qint64(double(Now() - simMs) / s_.speed);
    // The stamp is in real seconds, so the simulated age is divided by the speed first: 20000 ms
    // ago at speed 10 puts it 2 seconds back.
    e.stamp = int32_t(MachineClock() - agoMs / 1000);
    e.id = id;
    e.params = params;
    s_.events.append(e);
    MarkDirty();
}

// Taken from the last number, not the list's length, so numbering goes on even if the list does
// not begin at 1.
uint32_t PrinterModel::EventCount() const {
    return s_.events.isEmpty() ? 0 : s_.events.last().number;
}

void PrinterModel::Busy(qint64 ms, uint32_t bits) {
    // A shorter procedure never cuts a longer one short. The bits gather until Advance clears them
    // together.
    busyUntil_ = std::max(busyUntil_, Now() + ms);
    busyBits_ |= bits;
}

bool PrinterModel::IsBusy() const {
    // Aging has no end time, so it counts as busy until its axes are cleared.
    return Now() < busyUntil_ || agingAxes_ != 0;
}

void PrinterModel::StartMove(int feed, int scan, int speed) {
    // Settles any movement under way, so the new one starts from the present position.
    UpdatePosition();
    // Speed 50 moves the carriage at 100 mm/s; distances are in 1/5760 inch.
    const double mm = std::max(std::abs(feed - s_.feed), std::abs(scan - s_.scan)) * 25.4 / 5760;
    const double mmPerSec = std::max(1, speed) * 2.0;
    // The longer distance sets the time for both axes. 5760 units (25.4 mm) at speed 50 take 254
    // ms plus the fixed 300.
    const qint64 ms = 300 + qint64(mm / mmPerSec * 1000);
    move_ = Move{s_.feed, s_.scan, feed, scan, Now(), Now() + ms};
    Busy(ms);
}

void PrinterModel::UpdatePosition() {
    // A carriage move takes precedence; the aging path applies only when none is pending.
    if (!move_ && agingAxes_ != 0) {
        // An aging run shuttles the carriage (scan) and the media (feed) until it is stopped.
        const qint64 t = Now() - agingStart_;
        if (agingAxes_ & 1)
            s_.scan = AgingPosition(agingFromScan_, kAgingScanTravel, kAgingScanPassMs, t);
        if (agingAxes_ & 2)
            s_.feed = AgingPosition(agingFromFeed_, kAgingFeedTravel, kAgingFeedPassMs, t);
        return;
    }
    if (!move_) return;
    const qint64 now = Now();
    if (now >= move_->end) {
        s_.feed = move_->toFeed;
        s_.scan = move_->toScan;
        move_.reset();
        MarkDirty();
        return;
    }
    // The divisor cannot be zero, because StartMove makes each move last at least 300 ms.
    const double f = double(now - move_->start) / double(move_->end - move_->start);
    s_.feed = move_->fromFeed + int((move_->toFeed - move_->fromFeed) * f);
    s_.scan = move_->fromScan + int((move_->toScan - move_->fromScan) * f);
}

void PrinterModel::Advance() {
    const qint64 now = Now();
    UpdatePosition();
    if (busyUntil_ && now >= busyUntil_) {
        busyUntil_ = 0;
        busyBits_ = 0;
    }
    if (agingAxes_ != 0) {
        // Motor hours count in units of 1/1080 hour.
        const qint64 units = (now - agingSince_) / 3333;
        if (units > 0) {
            // Advances by whole units only, so the remainder counts next time: 10000 ms give 3
            // units and carry 1 ms over.
            agingSince_ += units * 3333;
            for (const char* k : {"MotorScan_hour", "MotorScanTotal_hour"})
                if (agingAxes_ & 1) s_.counters[k] += units;
            for (const char* k : {"MotorFeed_hour", "MotorFeedTotal_hour"})
                if (agingAxes_ & 2) s_.counters[k] += units;
            MarkDirty();
        }
    }
    if (fillUntil_ && now >= fillUntil_) {
        fillUntil_ = 0;
        s_.inkStatus = kInkFilled;
        MarkDirty();
    }
    if (pumpUpUntil_ && now >= pumpUpUntil_) {
        pumpUpUntil_ = 0;
        // Only stage 3 changes the ink status, but the drain level rises after any stage.
        if (pumpUpStage_ == 3) s_.inkStatus = kInkPumpedUp;
        s_.drainLevel += 60;
        MarkDirty();
    }
    if (printUntil_ && now >= printUntil_) {
        // Stamped with the planned end, so the record is right even when nobody called for a
        // while.
        AddEventAt(printUntil_, kEvPrintDone);
        AddEventAt(printUntil_, 0x101B, pendingJobDone_);
        printUntil_ = 0;
        for (const char* k : {"PrintingPage_page", "TotalPrinting_page"}) s_.counters[k] += 1;
    }
    UpdateHeadWash();
}

void PrinterModel::UpdateHeadWash() {
    // -1 means no wash. While a wash motion runs, cartridge changes are not looked at.
    if (washChanges_ < 0 || Now() < washMotionUntil_) return;
    // The last motion is over and no changes are left, so the wash ends.
    if (washChanges_ == 0) {
        washChanges_ = -1;
        return;
    }
    // Each change of all cartridges (pulled, or all inserted again) starts the next wash.
    bool all = true, none = true;
    for (const Cartridge& c : s_.cartridges) {
        all = all && c.inserted;
        none = none && !c.inserted;
    }
    // washSlotsFull_ holds the last complete state. With only some cartridges pulled neither case
    // matches, and the wash waits.
    if ((washSlotsFull_ && none) || (!washSlotsFull_ && all)) {
        washSlotsFull_ = !washSlotsFull_;
        --washChanges_;
        washMotionUntil_ = Now() + 30000;
        Busy(30000);
        s_.drainLevel += 20;
        MarkDirty();
    }
}

int PrinterModel::PrintHeaterTenths() {
    const int target = s_.heaterMode == VX41_HEATER_MODE_OFF ? s_.ambient : 400;
    const double t = double(Now() - heaterChangedAt_) / 60000.0;
    // Approaches the target exponentially with a time constant of 60 seconds: from 250 towards
    // 400, it reads 345 after one minute.
    return target + int(std::lround((heaterFrom_ - target) * std::exp(-t)));
}

// Offline hides everything else, and update mode replaces the ordinary bits entirely.
int32_t PrinterModel::StatusWord() {
    if (s_.offline) return VX41_STATUS_UNREACHABLE;
    if (updatePhase_ >= 0) {
        int phase = updatePhase_, progress = 0;
        if (phase == VX41_UPDATE_PHASE_RECEIVING) {
            // Received image: receiving 20 s, deleting 5 s, writing 20 s, verifying 5 s.
            const qint64 t = Now() - updateStart_;
            // updatePhase_ itself stays at receiving; the later phases are derived from elapsed
            // time on each call.
            if (updateImage_.isEmpty()) {
                phase = VX41_UPDATE_PHASE_DATA_ERROR;
            } else if (t < 20000) {
                // In percent: 5000 ms give 25.
                progress = int(t * 100 / 20000);
            } else {
                phase = t < 25000   ? VX41_UPDATE_PHASE_DELETING
                        : t < 45000 ? VX41_UPDATE_PHASE_WRITING
                        : t < 50000 ? VX41_UPDATE_PHASE_VERIFYING
                                    : VX41_UPDATE_PHASE_COMPLETE;
            }
        }
        return int32_t(VX41_STATUS_UPDATE_MODE | uint32_t(phase) << VX41_STATUS_PHASE_SHIFT |
                       uint32_t(progress) << VX41_STATUS_PROGRESS_SHIFT);
    }
    uint32_t w = s_.extraStatus;
    if (s_.powerOn) w |= s_.media ? kMediaSet : kPowerOn;
    if (printUntil_) w |= kPowerOn | kMediaSet;
    if (s_.sleeping) w |= kSleeping;
    if (s_.errorCode != 0) w |= kError;
    // Compares the time itself, so an ended procedure no longer shows even before Advance clears
    // its bits.
    if (Now() < busyUntil_) w |= busyBits_;
    if (agingAxes_ != 0) w |= kBusy;
    return int32_t(w);
}

void PrinterModel::SetPower(bool on) {
    // Repeating the present state adds neither an event nor a count.
    if (on == s_.powerOn) return;
    s_.powerOn = on;
    if (on) {
        s_.counters["SubPowerOn_time"] += 1;
        AddEvent(kEvSubPowerOn, S32(1));
        // Media already loaded is set up again. powerOn must be set by now, or SetMedia would not
        // record it.
        if (s_.media) SetMedia(true);
    } else {
        agingAxes_ = 0;
        AddEvent(kEvSubPowerOff);
    }
    MarkDirty();
}

void PrinterModel::SetMedia(bool on) {
    s_.media = on;
    if (on) {
        // The sensors follow the media even without power; the count and the event need power.
        s_.sensors |= VX41_SENSOR_PAPER_FRONT | VX41_SENSOR_PAPER_REAR;
        if (s_.powerOn) {
            s_.counters["MediaSetup_time"] += 1;
            // The negative value travels as two's complement: -250 becomes 0xFF06.
            AddEvent(kEvSetUp, U16(1600) + U16(uint16_t(int16_t(-250))));
        }
    } else {
        s_.sensors &= ~(VX41_SENSOR_PAPER_FRONT | VX41_SENSOR_PAPER_REAR);
    }
    MarkDirty();
}

// Unknown modes give 0. Two modes share 0x0F, so the mode cannot be told from the bits.
int InkModeBitSet(int inkMode) {
    switch (inkMode) {
        case 0x202:
            return 0x0F;
        case 0x203:
            return 0x40F;
        case 0x206:
            return 0x10F;
        case 0x103:
            return 0x0F;
    }
    return 0;
}

int PrinterModel::InkModeBits() const {
    return InkModeBitSet(s_.inkMode);
}

// Call it after the slot's inserted flag has changed, since that flag picks the event.
void PrinterModel::ReportCartridgeChange(int slot) {
    const Cartridge& c = s_.cartridges[slot];
    if (c.inserted) {
        // Counted first; c refers to the same cartridge, so the record is built from the new
        // count.
        s_.cartridges[slot].inserts += 1;
        AddEvent(kEvChangeCartridge, CartridgeChangeParams(slot, c));
    } else {
        AddEvent(kEvPullCartridge, QByteArray(1, char(slot)));
    }
}

}  // namespace vx41sim
