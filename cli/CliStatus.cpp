/*
 * Reads a printer's status and renders it in three forms: text lines, a JSON object and Prometheus
 * metrics. ReadStatus fills a StatusReading from the controller, StateOfReading reduces it to one
 * word, and ExitOfReading maps that word to the exit code. The renderers work on StatusOutcome,
 * which wraps a reading that may be absent, and take state and exit code from it as given. Values
 * that could not be read stay empty optionals up to the output, where JSON shows null, the text
 * shows a blank or dashes, and the metrics leave the sample out.
 */
#include "cli/CliStatus.h"

#include <QJsonArray>
#include <ostream>

#include "base/Clock.h"
#include "cli/Cli.h"
#include "log/MessageTable.h"
#include "pages/monitor/StatusMonitor.h"
#include "printer/Controller.h"

namespace mendora {

namespace {

// The sensors under the names a script reads; each true when its bit is set.
constexpr const char* kSensorKeys[] = {
    "carriage_lock",      "paper_front",         "paper_rear", "pinch_position",  "pinch_down",
    "front_cover_closed", "mainte_cover_closed", "crop_mark",  "drain_cartridge", "wiper_limit"};
// Keys and fields are paired by index in StatusJson. This catches a different count but not a
// different order: swapping two entries in one table alone would put a sensor's state under
// another's name.
static_assert(std::size(kSensorKeys) == kSensorFields.size());

// Every state a printer can be in, as the metrics list them.
constexpr const char* kStates[] = {"ready",  "not-ready", "error",  "offline",
                                   "update", "no-access", "unknown"};

// A default QJsonValue is JSON null, so the key stays in the document when the value is missing.
QJsonValue OrNull(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue();
}

std::optional<double> Mm(const std::optional<int>& v) {
    if (!v) return std::nullopt;
    // 57600 position units are 254 mm. The division is between integers, so the result is whole
    // millimetres cut toward zero: 1000 gives 254000 / 57600 = 4. Widening to 64 bits first keeps
    // the product from overflowing an int.
    return double(qint64(*v) * 254 / 57600);
}

std::optional<double> Tenths(const std::optional<int>& v) {
    if (!v) return std::nullopt;
    // The raw value counts tenths: 375 becomes 37.5.
    return *v / 10.0;
}

QString ErrorTextOf(const StatusReading& r) {
    // Message id 0 stands for a code without a text; the result is then empty and PrintStatusText
    // drops its "Error:" line.
    const int id = ErrorMessageId(r.errorCode);
    return id ? Msg(id) : QString();
}

// A label value in the text format: backslash, double quote and line feed escaped.
QString LabelValue(const QString& v) {
    QString out = v;
    // Backslashes go first. Done later, this step would double the backslashes that the other two
    // replacements insert.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

}  // namespace

QString StateOfReading(const StatusReading& r) {
    // Tested ahead of the sign, so an unreachable printer is never reported as "update", which is
    // what other negative status words mean.
    if (r.statusWord == StatusReading::kUnreachable) return QStringLiteral("offline");
    if (r.statusWord < 0) return QStringLiteral("update");
    switch (ClassOfStatus(StatusWordText(r.statusWord), true)) {
        case StatusClass::Ready:
            return QStringLiteral("ready");
        case StatusClass::Error:
            return QStringLiteral("error");
        // Each class other than Ready and Error ends here, so a newly added class counts as
        // "not-ready" until it gets its own case.
        default:
            return QStringLiteral("not-ready");
    }
}

QString ProbeState(const QString& rowStatus) {
    // replace changes the string in place, hence the copy; "no access" becomes "no-access".
    QString s = rowStatus;
    return s.replace(QLatin1Char(' '), QLatin1Char('-'));
}

// Goes through the state word instead of the status word, so that the exit code and the printed
// state cannot disagree. A word not tested here gives kExitNotReady.
int ExitOfReading(const StatusReading& r) {
    const QString state = StateOfReading(r);
    if (state == QLatin1String("ready")) return kExitOk;
    if (state == QLatin1String("error")) return kExitFailed;
    if (state == QLatin1String("offline")) return kExitNoPrinter;
    if (state == QLatin1String("update")) return kExitUpdateMode;
    return kExitNotReady;
}

StatusReading ReadStatus(Controller& c, const Clock& clock) {
    StatusReading s;
    // Taken before the first call to the printer, so the time is the start of the reading and is
    // set even when the printer does not answer.
    s.readAt = clock.Now();
    s.statusWord = c.GetStatus();
    // Nothing more is asked of an unreachable printer: the reading then holds just the time and
    // the status word. The calls below fail one by one instead, each leaving its own field unset.
    if (s.statusWord == VX41_STATUS_UNREACHABLE) return s;
    if (const TextResult serial = c.GetSerialNumber(); serial.ok)
        s.serial = QString::fromLatin1(serial.text).trimmed();
    const TextResult firmware = c.GetFirmwareVersion();
    // The version is the part before the first semicolon: "A;B" gives "A". An answer without one
    // leaves the version empty.
    if (firmware.text.contains(';'))
        s.version = QString::fromLatin1(firmware.text.left(firmware.text.indexOf(';')));
    s.errorCode = c.GetErrorCode();
    SensorBytes bytes{};
    // Temperatures and position are asked for only after the sensor read has succeeded; if it
    // fails, they stay empty together with the sensors.
    if (c.GetSensorState(bytes)) {
        s.sensors = bytes;
        s.printHeater = c.GetPrintHeaterTemperature();
        s.head = c.GetHeadTemperature();
        FeedScan p;
        // Read into a local pair and copied on success, so a failed call leaves both positions
        // empty and not zero.
        if (c.GetPosition(p.feed, p.scan)) {
            s.feed = p.feed;
            s.scan = p.scan;
        }
    }
    quint32 newest = 0;
    if (c.GetEventCount(newest)) s.lastEvent = newest;
    return s;
}

QJsonObject StatusJson(const StatusOutcome& o) {
    // Without a reading a default one stands in, so the code below needs no second path. Its
    // status word and error code would look like real values, which is why those keys are guarded
    // by read.
    const StatusReading r = o.reading.value_or(StatusReading{});
    const bool read = o.reading.has_value();
    QJsonObject sensors;
    for (size_t i = 0; i < kSensorFields.size(); ++i)
        sensors[QLatin1String(kSensorKeys[i])] =
            r.sensors ? QJsonValue(bool((*r.sensors)[size_t(kSensorFields[i].byte)] &
                                        kSensorFields[i].mask))
                      : QJsonValue();
    QJsonArray inks;
    for (const InkLevel& ink : o.inks)
        inks.append(
            QJsonObject{{"slot", ink.slot}, {"ink", ink.ink}, {"remaining", ink.remaining}});
    QJsonObject source{
        {"from", o.source},
        {"read_at", r.readAt.isValid() ? QJsonValue(r.readAt.toUTC().toString(Qt::ISODateWithMs))
                                       : QJsonValue()}};
    if (!o.sourcePath.isEmpty()) source["path"] = o.sourcePath;
    return {
        {"printer", QJsonObject{{"name", o.printer}, {"driver", o.driver}, {"port", o.port}}},
        {"model", o.model},
        {"firmware", r.version},
        {"serial", r.serial},
        {"status_word", read ? QJsonValue(double(r.statusWord)) : QJsonValue()},
        {"status", read ? QJsonValue(StatusWordText(r.statusWord)) : QJsonValue()},
        {"state", o.state},
        {"exit_code", o.exitCode},
        {"error", o.cause.isEmpty() ? QJsonValue()
                                    : QJsonObject{{"cause", o.cause}, {"message", o.message}}},
        {"error_code", read ? QJsonValue(r.errorCode) : QJsonValue()},
        {"error_text", ErrorTextOf(r)},
        {"sensors", sensors},
        {"head_temperature_c", OrNull(r.head ? std::optional<double>(*r.head) : std::nullopt)},
        {"print_heater_temperature_c", OrNull(Tenths(r.printHeater))},
        {"scan_position_mm", OrNull(Mm(r.scan))},
        {"feed_position_mm", OrNull(Mm(r.feed))},
        {"last_event_number", r.lastEvent ? QJsonValue(double(*r.lastEvent)) : QJsonValue()},
        {"inks", inks},
        {"source", source},
    };
}

void PrintStatusText(const StatusOutcome& o, std::ostream& out, bool terminal) {
    // Writes nothing at all without a reading, so the caller has to report the outcome's message
    // itself.
    if (!o.reading) return;
    const StatusReading& s = *o.reading;
    auto line = [&](const char* label, const QString& value) {
        out << label << ' ' << TerminalSafe(value, terminal).toStdString() << '\n';
    };
    line("Model:", o.model);
    line("Version:", s.version);
    line("Serial:", s.serial);
    line("Status:", StatusWordText(s.statusWord));
    for (size_t i = 0; i < kSensorFields.size(); ++i) {
        const SensorField& f = kSensorFields[i];
        // The label is printed even when the sensors were not read, with an empty value, so the
        // set of sensor lines stays the same.
        line(f.label, !s.sensors
                          ? QString()
                          : QLatin1String(((*s.sensors)[size_t(f.byte)] & f.mask) ? f.whenSet
                                                                                  : f.whenClear));
    }
    line("Head:", (s.head ? QString::number(*s.head) : QString()) + QStringLiteral(" C"));
    line("Print Heater:",
         (s.printHeater ? PrintHeaterText(*s.printHeater) : QString()) + QStringLiteral(" C"));
    line("Scan:",
         (s.scan ? PositionMmText(*s.scan) : QStringLiteral("---")) + QStringLiteral(" mm"));
    line("Feed:",
         (s.feed ? PositionMmText(*s.feed) : QStringLiteral("---")) + QStringLiteral(" mm"));
    const QString error = ErrorTextOf(s);
    if (!error.isEmpty()) line("Error:", error);
    // A window's snapshot may be older than this call, so its reading time is shown, in UTC.
    if (o.source == QLatin1String("window"))
        line("Source:", QStringLiteral("the Mendora window, read at %1")
                            .arg(s.readAt.toUTC().toString(Qt::ISODate)));
}

QString OpenMetricsText(const std::vector<StatusOutcome>& outcomes) {
    QString text;
    const auto family = [&](const char* name, const char* help) {
        text += QStringLiteral("# HELP %1 %2\n# TYPE %1 gauge\n")
                    .arg(QLatin1String(name), QLatin1String(help));
    };
    const auto sample = [&](const char* name, const QStringList& labels, double value) {
        // Twelve significant digits hold each 32-bit event number exactly. A present-day timestamp
        // has ten digits before the point, so two decimals remain: 1700000000.123 is written as
        // 1700000000.12.
        text += QLatin1String(name) + QLatin1Char('{') + labels.join(QLatin1Char(',')) +
                QStringLiteral("} ") + QString::number(value, 'g', 12) + QLatin1Char('\n');
    };
    const auto printer = [](const StatusOutcome& o) {
        return QStringLiteral("printer=") + LabelValue(o.printer);
    };
    // Each family with the samples of every printer that has a value for it.
    family("mendora_printer_up", "1 when the printer answered this reading, else 0.");
    // The format wants all samples of a family together under one header, so each family runs over
    // all printers, not each printer over all families.
    for (const StatusOutcome& o : outcomes)
        sample("mendora_printer_up", {printer(o)},
               o.reading && o.reading->statusWord != StatusReading::kUnreachable ? 1 : 0);
    family("mendora_printer_state", "1 for the printer's current state, 0 for the others.");
    for (const StatusOutcome& o : outcomes)
        for (const char* state : kStates)
            sample("mendora_printer_state",
                   {printer(o), QStringLiteral("state=") + LabelValue(QLatin1String(state))},
                   o.state == QLatin1String(state) ? 1 : 0);
    family("mendora_printer_identity",
           "Always 1; the labels name the printer's model, serial, firmware and the reading's "
           "source.");
    for (const StatusOutcome& o : outcomes) {
        // Written without a reading too; serial and firmware are then empty labels.
        const StatusReading r = o.reading.value_or(StatusReading{});
        sample("mendora_printer_identity",
               {printer(o), QStringLiteral("model=") + LabelValue(o.model),
                QStringLiteral("serial=") + LabelValue(r.serial),
                QStringLiteral("firmware=") + LabelValue(r.version),
                QStringLiteral("source=") + LabelValue(o.source)},
               1);
    }
    // Writes one family of values taken from readings. The header waits for the first sample, so a
    // family without any value is left out entirely. Unreachable printers are skipped, because the
    // error code of their reading was never fetched and would look like a real 0.
    const auto readValue = [&](const char* name, const char* help, auto value) {
        bool any = false;
        for (const StatusOutcome& o : outcomes) {
            if (!o.reading || o.reading->statusWord == StatusReading::kUnreachable) continue;
            const std::optional<double> v = value(*o.reading);
            if (!v) continue;
            if (!any) family(name, help);
            any = true;
            sample(name, {printer(o)}, *v);
        }
    };
    readValue("mendora_printer_error_code", "The printer's error code; 0 when it reports none.",
              [](const StatusReading& r) { return std::optional<double>(r.errorCode); });
    readValue("mendora_printer_head_temperature_celsius", "The print head's temperature.",
              [](const StatusReading& r) {
                  return r.head ? std::optional<double>(*r.head) : std::nullopt;
              });
    readValue("mendora_printer_print_heater_temperature_celsius", "The print heater's temperature.",
              [](const StatusReading& r) { return Tenths(r.printHeater); });
    readValue("mendora_printer_last_event_number",
              "The number of the printer's newest machine event (it counts the events).",
              [](const StatusReading& r) {
                  return r.lastEvent ? std::optional<double>(*r.lastEvent) : std::nullopt;
              });
    readValue(
        "mendora_printer_reading_timestamp_seconds",
        "When the reading was made, in seconds since 1970 (UTC).", [](const StatusReading& r) {
            return r.readAt.isValid() ? std::optional<double>(r.readAt.toMSecsSinceEpoch() / 1000.0)
                                      : std::nullopt;
        });
    // Same late header as in readValue, but the levels come from the outcome and not from the
    // reading, so a printer that is off-line can still have ink samples.
    bool inks = false;
    for (const StatusOutcome& o : outcomes)
        for (const InkLevel& ink : o.inks) {
            if (!inks)
                family("mendora_printer_ink_remaining_ratio",
                       "Share of the cartridge's ink left, 0 to 1, from the printer's last "
                       "system report.");
            inks = true;
            sample("mendora_printer_ink_remaining_ratio",
                   {printer(o), QStringLiteral("slot=") + LabelValue(QString::number(ink.slot)),
                    QStringLiteral("ink=") + LabelValue(ink.ink)},
                   ink.remaining);
        }
    // OpenMetrics requires this as the last line; to the older Prometheus text format it is a
    // comment.
    return text + QStringLiteral("# EOF\n");
}

}  // namespace mendora
