/*
 * Turns what the printer answers into the texts, log lines and readings that the status page and
 * the session use. A tick runs in two halves: static Read functions make the controller calls and
 * fill a TickReads, touching no monitor state, then Apply functions move those answers into the
 * view, the reading and the log. The Refresh functions and LogNewEvents run one such pair directly
 * on the caller's thread. The members the halves share, such as the last event number, go to the
 * reading half as a copied Plan and change only in the applying half.
 */
#include "pages/monitor/StatusMonitor.h"

#include "base/Clock.h"
#include "log/MessageTable.h"
#include "printer/CallGate.h"
#include "printer/Controller.h"
#include "report/MachineEventLog.h"
#include "res/ControlIds.h"
#include "session/Labels.h"
#include "session/Session.h"

#include <cstdint>

namespace mendora {

namespace {
// One sensor word bit as the byte and mask it sits in.
constexpr SensorField Field(uint16_t bit, int controlId, const char* label, const char* whenSet,
                            const char* whenClear) {
    // A bit in the high half of the word goes to byte 1 with its mask shifted down: 0x0200 becomes
    // byte 1, mask 0x02, while 0x0020 stays byte 0, mask 0x20.
    const int byte = bit > 0xFF ? 1 : 0;
    return {byte, bit >> (8 * byte), controlId, label, whenSet, whenClear};
}
}  // namespace

// The position in this table is also the index into StatusView::sensors, so both must keep the
// same length and order. The two cover bits are set while closed, which is why their texts are
// swapped: "ON" appears when the bit is clear.
const std::array<SensorField, 10> kSensorFields{{
    Field(VX41_SENSOR_CARRIAGE_LOCK, ctl::kCarriageLockSensor, "Carriage Lock:", "ON", "--"),
    Field(VX41_SENSOR_PAPER_FRONT, ctl::kPaperFrontSensor, "Paper Front:", "ON", "--"),
    Field(VX41_SENSOR_PAPER_REAR, ctl::kPaperRearSensor, "Paper Rear:", "ON", "--"),
    Field(VX41_SENSOR_PINCH_POSITION, ctl::kPinchPositionSensor, "Pinch Pos:", "ON", "--"),
    Field(VX41_SENSOR_PINCH_DOWN, ctl::kPinchUpDownSensor, "Pinch Up/Down:", "Down", "Up"),
    Field(VX41_SENSOR_FRONT_COVER_CLOSED, ctl::kFrontCoverSensor, "Front Cover:", "--", "ON"),
    Field(VX41_SENSOR_MAINTE_COVER_CLOSED, ctl::kMaintenanceCoverSensor, "Mainte Cover:", "--",
          "ON"),
    Field(VX41_SENSOR_CROP_MARK, ctl::kCropMarkSensor, "CropMark:", "ON", "--"),
    Field(VX41_SENSOR_DRAIN_INSERTED, ctl::kDrainCartridgeSensor, "Drain Cartridge:", "ON", "--"),
    Field(VX41_SENSOR_WIPER_ORIGIN, ctl::kWiperLimitSensor, "Wiper Limit:", "ON", "--"),
}};

// Several bits can be set at once and the first match wins, so the order of the tests is the
// priority: an error hides printing, and "READY" appears only when nothing above it applies.
QString StatusWordText(int v) {
    if (v == VX41_STATUS_UNREACHABLE) return QStringLiteral("OFF-LINE");
    // A negative word means update mode; its phase sits in a bit field of its own, and the
    // ordinary status bits below are not consulted.
    if (v < 0) {
        switch ((v >> VX41_STATUS_PHASE_SHIFT) & VX41_STATUS_PHASE_MASK) {
            case VX41_UPDATE_PHASE_NONE:
            case VX41_UPDATE_PHASE_WAITING:
            case VX41_UPDATE_PHASE_ENDED:
                return QStringLiteral("UPDATEMODE, WAITING");
            case VX41_UPDATE_PHASE_RECEIVING:
                return QStringLiteral("UPDATEMODE, RECEIVING");
            case VX41_UPDATE_PHASE_DELETING:
                return QStringLiteral("UPDATEMODE, DELETING");
            case VX41_UPDATE_PHASE_WRITING:
                return QStringLiteral("UPDATEMODE, WRITING");
            case VX41_UPDATE_PHASE_VERIFYING:
                return QStringLiteral("UPDATEMODE, VERIFYING");
            case VX41_UPDATE_PHASE_COMPLETE:
                return QStringLiteral("UPDATEMODE, COMPLETE");
            case VX41_UPDATE_PHASE_DATA_ERROR:
            case VX41_UPDATE_PHASE_DATA_ERROR_LAST:
                return QStringLiteral("UPDATEMODE, DATA ERROR");
            default:
                return QStringLiteral("UPDATEMODE, DEVICE ERROR");
        }
    }
    if (v & VX41_STATUS_ERRORS) return QStringLiteral("ERROR");
    // All the power bits must be set together, hence the comparison with the whole mask; a word
    // with only some of them falls through to the later tests.
    if ((v & VX41_STATUS_POWER_BITS) == VX41_STATUS_POWER_BITS) return QStringLiteral("PRINTING");
    if (v & VX41_STATUS_SLEEPING) return QStringLiteral("SLEEPING");
    if (v & VX41_STATUS_PAUSE) return QStringLiteral("PAUSE");
    if (v & VX41_STATUS_MOTOR) return QStringLiteral("MOTOR MOVING");
    if (v & VX41_STATUS_CANCELING) return QStringLiteral("JOB CANCELING");
    if (v & VX41_STATUS_COMMAND) return QStringLiteral("COMMAND PROCESSING");
    if (v & VX41_STATUS_MEDIA_SET) return QStringLiteral("READY");
    if (v & VX41_STATUS_POWER_ON) return QStringLiteral("MEDIA UNSETUP");
    return QStringLiteral("STAND BY");
}

// The leading space in " ERROR" catches the update mode texts "UPDATEMODE, DATA ERROR" and
// "UPDATEMODE, DEVICE ERROR". The match is on the exact words of StatusWordText, so a change of
// wording there must be made here too.
StatusClass ClassOfStatus(const QString& text, bool connected) {
    if (!connected) return StatusClass::NotConnected;
    if (text == QLatin1String("READY")) return StatusClass::Ready;
    if (text == QLatin1String("ERROR") || text == QLatin1String("OFF-LINE") ||
        text.endsWith(QLatin1String(" ERROR")))
        return StatusClass::Error;
    return StatusClass::Busy;
}

int ErrorMessageId(int code) {
    // Codes 168 to 195 map in order onto the texts from "Error High temparture" on.
    static_assert(int(MsgId::ErrorMarkNotFound) - int(MsgId::ErrorHighTemperature) == 195 - 168);
    if (code == 134) return int(MsgId::ErrorFrontCoverOpen);
    if (code == 166) return int(MsgId::ErrorMaintenanceCoverOpen);
    if (code >= 168 && code <= 195) return int(MsgId::ErrorHighTemperature) + (code - 168);
    return 0;
}

// The point is placed by character count, not by division, so 45 becomes "45." with nothing after
// it.
QString PrintHeaterText(int value) {
    QString text = QString::number(value);
    text.insert(text.size() <= 2 ? text.size() : 2, QLatin1Char('.'));
    return text;
}

// The factor is 25.4 mm per 5760 steps, scaled by ten to stay in integers: 5760 * 254 / 57600
// gives 25.
QString PositionMmText(int value) {
    // 64-bit: a roll printer feeds past the 37 m where value * 254 leaves 32 bits.
    return QString::number(static_cast<qint64>(value) * 254 / 57600);
}

StatusMonitor::StatusMonitor(Session& session, EventDescriber describe)
    : session_(session), describe_(std::move(describe)) {}

// Setting firstTick_ makes the next full tick take the printer's newest event as its baseline
// instead of logging the events before it.
void StatusMonitor::OnInitDialog() {
    view_.status = QStringLiteral("OFF-LINE");
    lastError_ = 0;
    lastEvent_ = 0;
    firstTick_ = true;
    RefreshIdentity();
}

void StatusMonitor::OnTimer(std::function<void()> shown) {
    if (inFlight_) return;
    // The shared pointer keeps this controller alive until the posted calls have finished, even if
    // the session drops it meanwhile.
    std::shared_ptr<Controller> c = session_.controller().Shared();
    if (!session_.ConnectionComplete() || !c) {
        // With a controller present but the connection flow unfinished, the view keeps its earlier
        // live flag and values.
        if (!c) view_.live = false;
        if (shown) shown();
        return;
    }
    // Between operations, or while one waits on the engineer, the tick runs whole; under an
    // operation's own steps it only reads.
    const Plan plan = PlanOf(!session_.OperationRunning() || session_.WaitingOnEngineer());
    auto reads = std::make_shared<TickReads>();
    // Set before posting, because the calls may run on this thread and the answer then arrives
    // inside Post.
    inFlight_ = true;
    std::weak_ptr<int> alive = alive_;
    CallGate::Post([c, plan, reads] { ReadTick(*c, plan, *reads); },
                   [this, alive, c, reads, shown = std::move(shown)] {
                       // The token expires with the monitor, so this test must come before any use
                       // of a member.
                       if (alive.expired()) return;
                       inFlight_ = false;
                       // Answers of a printer the program no longer works on are dropped.
                       if (session_.controller().Get() == c.get()) ApplyTick(*reads);
                       if (shown) shown();
                   });
}

void StatusMonitor::ReadTick(Controller& c, const Plan& plan, TickReads& r) {
    ReadStatusWord(c, plan.writes, r);
    // An unreachable printer answers nothing else either: each read would only wait for the
    // library's deadline and change nothing on the page.
    if (r.status == VX41_STATUS_UNREACHABLE) return;
    ReadSensors(c, r);
    ReadIdentity(c, r);
    r.errorCode = c.GetErrorCode();
    if (plan.firstTick) {
        // The printer's newest event becomes the baseline; nothing is logged. Only a read that
        // succeeded sets it: a failed one would make the next tick log the whole history.
        quint32 newest = plan.lastEvent;
        if (c.GetEventCount(newest)) {
            r.events = TickReads::Events::Baseline;
            r.newest = newest;
        }
    } else {
        ReadNewEvents(c, plan, r);
    }
    // Only normal mode is switched to service mode; a printer in another mode is left there.
    if (plan.writes && c.GetSystemMode() == VX41_SYSTEM_MODE_NORMAL)
        c.SetSystemMode(VX41_SYSTEM_MODE_SERVICE);
}

// The reading starts empty on each tick, so a value that was not read keeps its default rather
// than the previous tick's. Both exits report it to the session, the off-line one with only the
// time and status word filled.
void StatusMonitor::ApplyTick(const TickReads& r) {
    reading_ = StatusReading{};
    reading_.readAt = session_.clock().Now();
    ApplyStatusWord(r);
    view_.live = view_.status != QLatin1String("OFF-LINE");
    if (!view_.live) {
        session_.ReportStatus(reading_);
        return;
    }
    const bool sensorsRead = ApplySensors(r);
    ApplyIdentity(r);
    view_.errorText = ApplyErrorText(r);
    reading_.version = view_.version;
    reading_.serial = view_.serial;
    // Must follow ApplySensors and ApplyErrorText, which set drainSensorOn_ and currentError_ for
    // this tick.
    view_.drain = DrainStateOf(sensorsRead, drainSensorOn_, currentError_);
    if (r.events == TickReads::Events::Baseline) {
        lastEvent_ = r.newest;
        firstTick_ = false;
    } else {
        ApplyNewEvents(r);
    }
    // Until a baseline exists, lastEvent_ is only a start value and is not reported.
    if (!firstTick_) reading_.lastEvent = lastEvent_;
    session_.ReportStatus(reading_);
}

void StatusMonitor::ReadStatusWord(Controller& c, bool writes, TickReads& r) {
    r.status = c.GetStatus();
    const QString text = StatusWordText(r.status);
    if (r.status == VX41_STATUS_UNREACHABLE)
        r.offlineAccepted = c.IsOfflineAccepted();
    else if (writes && text == QLatin1String("ERROR"))
        c.StopBuzzer(0);
    else if (writes && text == QLatin1String("SLEEPING"))
        c.WakeUp();
}

void StatusMonitor::ApplyStatusWord(const TickReads& r) {
    view_.status = StatusWordText(r.status);
    reading_.statusWord = r.status;
    if (r.status == VX41_STATUS_UNREACHABLE && !r.offlineAccepted)
        session_.log().LogMessage(OperationLog::Both, MsgId::RetryPrinterSetting);
}

void StatusMonitor::RefreshStatusWord() {
    Controller* c = session_.controller().Get();
    if (!c) return;
    TickReads r;
    ReadStatusWord(*c, true, r);
    ApplyStatusWord(r);
}

// The sensor read decides for the whole group: when it fails, temperatures and positions are not
// asked for, and ApplySensors leaves the shown values as they are.
void StatusMonitor::ReadSensors(Controller& c, TickReads& r) {
    r.sensorsRead = c.GetSensorState(r.sensors);
    if (!r.sensorsRead) return;
    r.printHeater = c.GetPrintHeaterTemperature();
    r.head = c.GetHeadTemperature();
    r.positionRead = c.GetPosition(r.feed, r.scan);
}

bool StatusMonitor::ApplySensors(const TickReads& r) {
    if (!r.sensorsRead) return false;
    const SensorBytes& bytes = r.sensors;
    // Byte 0 is the low half of the word and byte 1 the high half, the same layout Field uses.
    drainSensorOn_ = (bytes[0] | bytes[1] << 8) & VX41_SENSOR_DRAIN_INSERTED;
    reading_.sensors = bytes;
    for (size_t i = 0; i < kSensorFields.size(); ++i) {
        const SensorField& f = kSensorFields[i];
        view_.sensors[i] =
            QString::fromLatin1((bytes[size_t(f.byte)] & f.mask) ? f.whenSet : f.whenClear);
    }
    view_.printHeaterTemperature = PrintHeaterText(r.printHeater);
    view_.headTemperature = QString::number(r.head);
    reading_.printHeater = r.printHeater;
    reading_.head = r.head;
    session_.ReportTemperatures(r.printHeater, r.head);
    if (r.positionRead) {
        reading_.feed = r.feed;
        reading_.scan = r.scan;
        view_.scanPosition = PositionMmText(r.scan);
        view_.feedPosition = PositionMmText(r.feed);
    } else {
        view_.scanPosition = view_.feedPosition = QStringLiteral("---");
    }
    return true;
}

bool StatusMonitor::RefreshSensors() {
    Controller* c = session_.controller().Get();
    if (!c) return false;
    TickReads r;
    ReadSensors(*c, r);
    return ApplySensors(r);
}

void StatusMonitor::ReadIdentity(Controller& c, TickReads& r) {
    const TextResult serial = c.GetSerialNumber();
    r.identityRead = serial.ok;
    if (!serial.ok) return;
    r.serial = serial.text;
    r.firmware = c.GetFirmwareVersion().text;
}

// The model comes from the session and is set even when the serial number could not be read. The
// version is the firmware text before the first semicolon, so "1.2;x" gives "1.2" and a text
// without one gives an empty version.
bool StatusMonitor::ApplyIdentity(const TickReads& r) {
    view_.model = session_.ModelName();
    if (!r.identityRead) return false;
    view_.serial = QString::fromLatin1(r.serial).trimmed();
    const qsizetype semicolon = r.firmware.indexOf(';');
    view_.version = semicolon < 0 ? QString() : QString::fromLatin1(r.firmware.left(semicolon));
    return true;
}

bool StatusMonitor::RefreshIdentity() {
    Controller* c = session_.controller().Get();
    if (!c) return false;
    TickReads r;
    ReadIdentity(*c, r);
    return ApplyIdentity(r);
}

QString StatusMonitor::ApplyErrorText(const TickReads& r) {
    const int code = r.errorCode;
    currentError_ = code;
    reading_.errorCode = code;
    const int id = ErrorMessageId(code);
    if (!id) return {};
    const QString text = Msg(id);
    // lastError_ changes only for codes with a text, so 134, 0, 134 is logged once, while 134,
    // 166, 134 is logged three times.
    if (code != lastError_) session_.log().LogText(OperationLog::Both, text);
    lastError_ = code;
    return text;
}

QString StatusMonitor::RefreshErrorText() {
    Controller* c = session_.controller().Get();
    if (!c) return {};
    TickReads r;
    r.errorCode = c->GetErrorCode();
    return ApplyErrorText(r);
}

void StatusMonitor::ReadNewEvents(Controller& c, const Plan& plan, TickReads& r) {
    // Asked again because LogNewEvents comes here without a status read, and in a tick the printer
    // may have stopped answering since the first one.
    if (c.GetStatus() == VX41_STATUS_UNREACHABLE) return;
    quint32 newest = 0;
    // A failed read keeps the remembered number: resetting it would pour the printer's whole
    // history into the log on the next tick, one fetch per event.
    if (!c.GetEventCount(newest)) return;
    r.events = TickReads::Events::Kept;
    r.newest = newest;
    // A newest number at or below the remembered one logs nothing, but ApplyNewEvents still adopts
    // it, so counting goes on from a lower number.
    if (!(plan.lastEvent < newest)) return;
    r.events = TickReads::Events::Read;
    // The newest event number 4,294,967,295 cannot be the end of a range; it is left out.
    const quint32 end = newest == UINT32_MAX ? newest : newest + 1;
    r.first = plan.lastEvent + 1;
    // The range is first to end - 1. With 50 remembered and 400 newest, first is 51 and end 401;
    // 350 exceeds 100, so 250 are skipped and 301 to 400 are described.
    if (end - r.first > kMaxEventsPerTick) {
        r.skipped = end - kMaxEventsPerTick - r.first;
        r.first = end - kMaxEventsPerTick;
    }
    // One fetch for the whole burst, its texts in the user-interface language.
    if (plan.describe) {
        r.eventLines = plan.describe(c, r.first, end);
    } else {
        MachineEventLog events(&c, [](int id) { return Msg(id); });
        r.eventLines = events.DescribeEvents(r.first, end);
    }
}

void StatusMonitor::ApplyNewEvents(const TickReads& r) {
    // Without an event count the remembered number must stay, since r.newest is then still 0.
    if (r.events == TickReads::Events::NotAsked) return;
    if (r.events == TickReads::Events::Read) {
        if (r.skipped > 0)
            session_.log().LogText(
                OperationLog::Both,
                Label("Skipped %1 events (Event#%2 to Event#%3); the newest %4 follow.")
                    .arg(r.skipped)
                    .arg(r.first - r.skipped)
                    .arg(r.first - 1)
                    .arg(kMaxEventsPerTick));
        for (const QString& line : r.eventLines) session_.log().LogText(OperationLog::Both, line);
    }
    lastEvent_ = r.newest;
}

// Ignores firstTick_: before a baseline is taken it counts from event 0 and logs up to the newest
// 100.
void StatusMonitor::LogNewEvents() {
    Controller* c = session_.controller().Get();
    if (!c) return;
    TickReads r;
    ReadNewEvents(*c, PlanOf(true), r);
    ApplyNewEvents(r);
}

}  // namespace mendora
