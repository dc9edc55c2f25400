#include "pages/monitor/StatusMonitor.h"

#include "log/MessageTable.h"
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
    const int byte = bit > 0xFF ? 1 : 0;
    return {byte, bit >> (8 * byte), controlId, label, whenSet, whenClear};
}
}  // namespace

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

QString StatusWordText(int v) {
    if (v == VX41_STATUS_UNREACHABLE) return QStringLiteral("OFF-LINE");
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

QString PrintHeaterText(int value) {
    QString text = QString::number(value);
    text.insert(text.size() <= 2 ? text.size() : 2, QLatin1Char('.'));
    return text;
}

QString PositionMmText(int value) {
    // 64-bit: a roll printer feeds past the 37 m where value * 254 leaves 32 bits.
    return QString::number(static_cast<qint64>(value) * 254 / 57600);
}

StatusMonitor::StatusMonitor(Session& session, EventDescriber describe)
    : session_(session), describe_(std::move(describe)) {}

void StatusMonitor::OnInitDialog() {
    view_.status = QStringLiteral("OFF-LINE");
    lastError_ = 0;
    lastEvent_ = 0;
    firstTick_ = true;
    RefreshIdentity();
}

void StatusMonitor::OnTimer() {
    if (!session_.ConnectionComplete() || session_.OperationRunning()) {
        if (!session_.controller().Get()) view_.live = false;
        return;
    }
    RefreshStatusWord();
    view_.live = session_.controller().Get() && view_.status != QLatin1String("OFF-LINE");
    // An unreachable printer answers nothing else either: each read would only wait for the
    // library's deadline and change nothing on the page.
    if (session_.controller().Get() && view_.status == QLatin1String("OFF-LINE")) return;
    const bool sensorsRead = RefreshSensors();
    RefreshIdentity();
    view_.errorText = RefreshErrorText();
    view_.drain = DrainStateOf(sensorsRead, drainSensorOn_, currentError_);
    Controller* c = session_.controller().Get();
    if (firstTick_) {
        // The printer's newest event becomes the baseline; nothing is logged. Only a read that
        // succeeded sets it: a failed one would make the next tick log the whole history.
        if (c && c->GetEventCount(lastEvent_)) firstTick_ = false;
    } else {
        LogNewEvents();
    }
    if ((c = session_.controller().Get()) && c->GetSystemMode() == VX41_SYSTEM_MODE_NORMAL)
        c->SetSystemMode(VX41_SYSTEM_MODE_SERVICE);
}

void StatusMonitor::RefreshStatusWord() {
    Controller* c = session_.controller().Get();
    if (!c) return;
    const int status = c->GetStatus();
    view_.status = StatusWordText(status);
    if (status == VX41_STATUS_UNREACHABLE) {
        if (!c->IsOfflineAccepted())
            session_.log().LogMessage(OperationLog::Both, MsgId::RetryPrinterSetting);
    } else if (view_.status == QLatin1String("ERROR")) {
        c->StopBuzzer(0);
    } else if (view_.status == QLatin1String("SLEEPING")) {
        c->WakeUp();
    }
}

bool StatusMonitor::RefreshSensors() {
    Controller* c = session_.controller().Get();
    SensorBytes bytes{};
    if (!c || !c->GetSensorState(bytes)) return false;
    drainSensorOn_ = (bytes[0] | bytes[1] << 8) & VX41_SENSOR_DRAIN_INSERTED;
    for (size_t i = 0; i < kSensorFields.size(); ++i) {
        const SensorField& f = kSensorFields[i];
        view_.sensors[i] =
            QString::fromLatin1((bytes[size_t(f.byte)] & f.mask) ? f.whenSet : f.whenClear);
    }
    const int printHeater = c->GetPrintHeaterTemperature();
    const int head = c->GetHeadTemperature();
    view_.printHeaterTemperature = PrintHeaterText(printHeater);
    view_.headTemperature = QString::number(head);
    session_.ReportTemperatures(printHeater, head);
    int feed = 0, scan = 0;
    if (c->GetPosition(feed, scan)) {
        view_.scanPosition = PositionMmText(scan);
        view_.feedPosition = PositionMmText(feed);
    } else {
        view_.scanPosition = view_.feedPosition = QStringLiteral("---");
    }
    return true;
}

bool StatusMonitor::RefreshIdentity() {
    Controller* c = session_.controller().Get();
    if (!c) return false;
    view_.model = session_.ModelName();
    const TextResult serial = c->GetSerialNumber();
    if (!serial.ok) return false;
    view_.serial = QString::fromLatin1(serial.text).trimmed();
    const TextResult firmware = c->GetFirmwareVersion();
    const qsizetype semicolon = firmware.text.indexOf(';');
    view_.version = semicolon < 0 ? QString() : QString::fromLatin1(firmware.text.left(semicolon));
    return true;
}

QString StatusMonitor::RefreshErrorText() {
    Controller* c = session_.controller().Get();
    if (!c) return {};
    const int code = c->GetErrorCode();
    currentError_ = code;
    const int id = ErrorMessageId(code);
    if (!id) return {};
    const QString text = Msg(id);
    if (code != lastError_) session_.log().LogText(OperationLog::Both, text);
    lastError_ = code;
    return text;
}

void StatusMonitor::LogNewEvents() {
    Controller* c = session_.controller().Get();
    if (!c || c->GetStatus() == VX41_STATUS_UNREACHABLE) return;
    quint32 newest = 0;
    // A failed read keeps the remembered number: resetting it would pour the printer's whole
    // history into the log on the next tick, one fetch per event.
    if (!c->GetEventCount(newest)) return;
    if (lastEvent_ < newest) {
        // The newest event number 4,294,967,295 cannot be the end of a range; it is left out.
        const quint32 end = newest == UINT32_MAX ? newest : newest + 1;
        quint32 first = lastEvent_ + 1;
        if (end - first > kMaxEventsPerTick) {
            const quint32 skipped = end - kMaxEventsPerTick - first;
            first = end - kMaxEventsPerTick;
            session_.log().LogText(
                OperationLog::Both,
                Label("Skipped %1 events (Event#%2 to Event#%3); the newest %4 follow.")
                    .arg(skipped)
                    .arg(lastEvent_ + 1)
                    .arg(first - 1)
                    .arg(kMaxEventsPerTick));
        }
        // One fetch for the whole burst, its texts in the user-interface language.
        QStringList lines;
        if (describe_) {
            lines = describe_(*c, first, end);
        } else {
            MachineEventLog events(c, [](int id) { return Msg(id); });
            lines = events.DescribeEvents(first, end);
        }
        for (const QString& line : lines) session_.log().LogText(OperationLog::Both, line);
    }
    lastEvent_ = newest;
}

}  // namespace mendora
