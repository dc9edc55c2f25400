#include "sim/model/Scenario.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "sim/model/EventRecords.h"
#include "sim/model/ReportBlocks.h"
#include "sim/wire/Ops.h"

namespace vx41sim {

namespace {

// Reading with a first error kept: every getter checks the type, and unknown keys are
// refused so that a misspelt key does not pass unnoticed.
class Reader {
public:
    // The string doubles as the failure flag. It has to be empty at the start, which ParseScenario
    // sees to, and must outlive the Reader.
    explicit Reader(QString* error) : error_(error) {}
    bool Failed() const { return !error_->isEmpty(); }
    // Later errors are ignored, since they may be mere consequences of the first.
    void Fail(const QString& why) {
        if (error_->isEmpty()) *error_ = why;
    }
    // keys() is sorted, so of several unknown keys the alphabetically first is reported.
    void Keys(const QJsonObject& o, const QString& where, const QStringList& allowed) {
        for (const QString& k : o.keys())
            if (!allowed.contains(k)) Fail(QString("%1: unknown key \"%2\"").arg(where, k));
    }
    // A missing key or a refused value leaves `out` as it was. lo and hi must fit T, because the
    // final cast does not check. A NaN fails the negated range test, and 3.5 fails the comparison
    // with its truncated value.
    template <typename T>
    void Int(const QJsonObject& o, const char* key, T& out, qint64 lo, qint64 hi) {
        if (!o.contains(key)) return;
        const QJsonValue v = o[key];
        const double d = v.toDouble();
        // Range first: converting a double outside qint64 (or NaN) is undefined.
        if (!v.isDouble() || !(d >= double(lo) && d <= double(hi)) || d != std::trunc(d))
            return Fail(
                QString("\"%1\": a whole number from %2 to %3 expected").arg(key).arg(lo).arg(hi));
        out = T(qint64(d));
    }
    // Strict about the type: 0 and 1 are not taken for false and true.
    void Bool(const QJsonObject& o, const char* key, bool& out) {
        if (!o.contains(key)) return;
        if (!o[key].isBool()) return Fail(QString("\"%1\": true or false expected").arg(key));
        out = o[key].toBool();
    }
    // A text that is too long is refused rather than cut.
    void Text(const QJsonObject& o, const char* key, QString& out, int maxLength) {
        if (!o.contains(key)) return;
        if (!o[key].isString() || o[key].toString().size() > maxLength)
            return Fail(QString("\"%1\": a text of at most %2 characters expected")
                            .arg(key)
                            .arg(maxLength));
        out = o[key].toString();
    }
    // fromHex skips characters that are not hex digits and accepts an odd count, so the size
    // comparison is what catches both. "0a 1b" decodes to 2 bytes, and 2 * 2 differs from its 5
    // characters.
    void Hex(const QJsonObject& o, const char* key, QByteArray& out, int maxBytes) {
        if (!o.contains(key)) return;
        const QString t = o[key].toString();
        const QByteArray b = QByteArray::fromHex(t.toLatin1());
        if (!o[key].isString() || b.size() * 2 != t.size() || b.size() > maxBytes)
            return Fail(
                QString("\"%1\": at most %2 bytes in hexadecimal expected").arg(key).arg(maxBytes));
        out = b;
    }
    // The list must have exactly N entries. Those before a bad one are already stored when it
    // fails, which does not matter because the whole state is then dropped.
    template <size_t N>
    void Ints(const QJsonObject& o, const char* key, std::array<int, N>& out) {
        if (!o.contains(key)) return;
        const QJsonArray a = o[key].toArray();
        if (!o[key].isArray() || a.size() != qsizetype(N))
            return Fail(QString("\"%1\": a list of %2 numbers expected").arg(key).arg(N));
        for (size_t i = 0; i < N; ++i) {
            const QJsonValue v = a[qsizetype(i)];
            const double d = v.toDouble();
            if (!v.isDouble() || !(d >= INT32_MIN && d <= INT32_MAX) || d != std::trunc(d))
                return Fail(QString("\"%1\": whole numbers from %2 to %3 expected")
                                .arg(key)
                                .arg(INT32_MIN)
                                .arg(INT32_MAX));
            out[i] = int(d);
        }
    }
    // A missing or wrongly typed key yields an empty object, so the caller can go on reading from
    // it and every getter keeps its default.
    QJsonObject Object(const QJsonObject& o, const char* key) {
        if (o.contains(key) && !o[key].isObject())
            Fail(QString("\"%1\": an object expected").arg(key));
        return o[key].toObject();
    }

private:
    QString* error_;
};

// Relative paths count from baseDir, for a loaded file its own directory, so a scenario works from
// whatever directory the program is started in.
QString Resolve(const QString& baseDir, const QString& path) {
    return QFileInfo(path).isAbsolute() ? path : QDir(baseDir).absoluteFilePath(path);
}

// Midnight in the system's time zone, to match event times given without an offset, which Qt reads
// as local time.
QDateTime Epoch2000() {
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::systemTimeZone());
}

// The limits are those of the Cartridge fields and of the record in SV_STATUS, such as 8 serial
// bytes and 4 lot bytes. A key left out keeps what the slot already holds, so {} leaves the
// part-used default.
void ReadCartridge(Reader& rd, const QJsonObject& o, Cartridge& c, const QString& where) {
    rd.Keys(o, where,
            {"inserted", "empty", "chip", "ink", "serial", "capacity_cc", "lot", "consumption",
             "using_time_s", "inserts", "flag"});
    rd.Bool(o, "inserted", c.inserted);
    rd.Bool(o, "empty", c.empty);
    rd.Bool(o, "chip", c.chip);
    rd.Int(o, "ink", c.ink, 0, 255);
    rd.Hex(o, "serial", c.serial, 8);
    rd.Int(o, "capacity_cc", c.capacity, 0, 65535);
    rd.Hex(o, "lot", c.lot, 4);
    rd.Int(o, "consumption", c.consumption, 0, UINT32_MAX);
    rd.Int(o, "using_time_s", c.usingTime, 0, UINT32_MAX);
    rd.Int(o, "inserts", c.inserts, 0, 65535);
    rd.Int(o, "flag", c.flag, 0, 255);
}

}  // namespace

std::optional<PrinterState> LoadScenario(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QString("%1: %2").arg(path, f.errorString());
        return std::nullopt;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QString("%1: not a JSON object (%2 at offset %3)")
                     .arg(path, pe.errorString())
                     .arg(pe.offset);
        return std::nullopt;
    }
    // The file's own directory becomes the base for the raw data paths in it.
    auto s = ParseScenario(doc.object(), QFileInfo(path).absolutePath(), error);
    // ParseScenario does not know the file name, so it is put in front of the message here.
    if (!s) *error = path + ": " + *error;
    return s;
}

std::optional<PrinterState> ParseScenario(const QJsonObject& root, const QString& baseDir,
                                          QString* error) {
    error->clear();
    Reader rd(error);
    PrinterState s;
    rd.Keys(root, "scenario",
            {"identity", "status", "offline", "offline_accepted", "sensors", "error_code", "ink",
             "events", "fail", "speed", "counters", "settings", "temperatures", "position",
             "report_blocks", "event_buffer", "parameters", "parameters_data"});

    const QJsonObject id = rd.Object(root, "identity");
    rd.Keys(id, "identity", {"model", "serial", "firmware", "booter"});
    rd.Text(id, "model", s.model, 5);
    rd.Text(id, "serial", s.serial, 8);
    rd.Text(id, "firmware", s.firmware, 19);
    rd.Text(id, "booter", s.booter, 3);

    if (root.contains("status")) {
        int64_t w = 0;
        rd.Int(root, "status", w, INT32_MIN, UINT32_MAX);
        const uint32_t word = uint32_t(w);
        if (int32_t(word) == VX41_STATUS_UNREACHABLE) {
            s.offline = true;
        } else {
            s.powerOn = word & (kPowerOn | kMediaSet);
            s.media = word & kMediaSet;
            s.sleeping = word & kSleeping;
            s.extraStatus = word & ~(kPowerOn | kMediaSet | kSleeping | kError | kBusy);
        }
    }
    rd.Bool(root, "offline", s.offline);
    rd.Bool(root, "offline_accepted", s.offlineAccepted);
    if (root["sensors"].isArray()) {
        const QJsonArray a = root["sensors"].toArray();
        if (a.size() != 2 || a[0].toInt(-1) < 0 || a[0].toInt() > 255 || a[1].toInt(-1) < 0 ||
            a[1].toInt() > 255)
            rd.Fail("\"sensors\": two bytes [byte 0, byte 1] expected");
        else
            s.sensors = uint16_t(a[0].toInt() | a[1].toInt() << 8);
    } else if (root.contains("sensors")) {
        rd.Fail("\"sensors\": two bytes [byte 0, byte 1] expected");
    }
    rd.Int(root, "error_code", s.errorCode, 0, 65535);

    const QJsonObject ink = rd.Object(root, "ink");
    rd.Keys(ink, "ink", {"mode", "fill_status", "cartridges", "drain"});
    // Any value a parameter block put into the store (32 bits each) reads back.
    rd.Int(ink, "mode", s.inkMode, INT32_MIN, INT32_MAX);
    rd.Int(ink, "fill_status", s.inkStatus, INT32_MIN, INT32_MAX);
    if (ink.contains("cartridges")) {
        const QJsonArray a = ink["cartridges"].toArray();
        if (a.size() != 5) rd.Fail("\"cartridges\": five slots expected");
        for (int i = 0; i < 5 && i < a.size(); ++i)
            ReadCartridge(rd, a[i].toObject(), s.cartridges[i], QString("cartridge %1").arg(i + 1));
    }
    const QJsonObject drain = rd.Object(ink, "drain");
    rd.Keys(drain, "drain", {"inserted", "capacity_cc", "level_cc"});
    if (drain.contains("inserted")) {
        bool in = true;
        rd.Bool(drain, "inserted", in);
        s.sensors = in ? (s.sensors | VX41_SENSOR_DRAIN_INSERTED)
                       : (s.sensors & ~VX41_SENSOR_DRAIN_INSERTED);
    }
    rd.Int(drain, "capacity_cc", s.drainCapacity, 0, 100000);
    rd.Int(drain, "level_cc", s.drainLevel, 0, 100000);

    uint32_t number = 0;
    for (const QJsonValue& v : root["events"].toArray()) {
        const QJsonObject e = v.toObject();
        rd.Keys(e, "event", {"number", "id", "time", "stamp", "params"});
        Event ev;
        ev.number = number + 1;
        rd.Int(e, "number", ev.number, number + 1, UINT32_MAX);
        rd.Int(e, "id", ev.id, 0, 65535);
        rd.Int(e, "stamp", ev.stamp, INT32_MIN, INT32_MAX);
        if (e.contains("time")) {
            const QDateTime t = QDateTime::fromString(e["time"].toString(), Qt::ISODate);
            if (!t.isValid()) rd.Fail("event \"time\": YYYY-MM-DDTHH:MM:SS expected");
            ev.stamp = int32_t(Epoch2000().secsTo(t));
        }
        rd.Hex(e, "params", ev.params, kMaxEventParams);
        number = ev.number;
        s.events.append(ev);
    }
    if (root.contains("events") && !root["events"].isArray())
        rd.Fail("\"events\": a list expected");

    for (const QJsonValue& v : root["fail"].toArray()) {
        if (OpByName(v.toString().toStdString()) < 0)
            rd.Fail(QString("\"fail\": unknown operation \"%1\"").arg(v.toString()));
        s.failing.insert(v.toString());
    }
    if (root.contains("speed")) {
        s.speed = root["speed"].toDouble();
        if (!(s.speed > 0 && s.speed <= kMaxSpeed))
            rd.Fail(QString("\"speed\": a factor above 0 and at most %1 expected").arg(kMaxSpeed));
    }
    const QJsonObject counters = rd.Object(root, "counters");
    for (const QString& k : counters.keys()) {
        if (!IsCounter(k)) rd.Fail(QString("\"counters\": unknown counter \"%1\"").arg(k));
        // Whole numbers a double holds exactly.
        rd.Int(counters, k.toLatin1().constData(), s.counters[k], -(qint64(1) << 53),
               qint64(1) << 53);
    }

    const QJsonObject set = rd.Object(root, "settings");
    rd.Keys(set, "settings",
            {"system_mode", "heater_mode", "dip_switches", "sys_switches", "head_rank", "bidir",
             "feed_calibration", "crop_cut", "print_cut", "tool_pressure", "flush_position", "fan",
             "clock_offset_s", "scan_load"});
    rd.Int(set, "system_mode", s.systemMode, VX41_SYSTEM_MODE_NORMAL, VX41_SYSTEM_MODE_SERVICE);
    rd.Int(set, "heater_mode", s.heaterMode, VX41_HEATER_MODE_OFF, VX41_HEATER_MODE_NORMAL);
    rd.Int(set, "dip_switches", s.dipSwitches, 0, 3);
    rd.Hex(set, "sys_switches", s.sysSwitches, 4);
    rd.Text(set, "head_rank", s.headRank, 24);
    rd.Int(set, "bidir", s.biDir, INT32_MIN, INT32_MAX);  // as the parameter store holds it
    rd.Ints(set, "feed_calibration", s.feedCalibration);
    rd.Ints(set, "crop_cut", s.cropCut);
    rd.Ints(set, "print_cut", s.printCut);
    std::array<int, 2> tool{s.toolLow, s.toolHigh};
    rd.Ints(set, "tool_pressure", tool);
    s.toolLow = tool[0];
    s.toolHigh = tool[1];
    rd.Int(set, "flush_position", s.flushPosition, INT32_MIN, INT32_MAX);
    rd.Int(set, "fan", s.fanPower, 0, 100);
    std::array<int, 2> load{s.scanLoadPosition, s.scanLoadHeight};
    rd.Ints(set, "scan_load", load);
    s.scanLoadPosition = std::clamp(load[0], 0, 100);
    s.scanLoadHeight = std::clamp(load[1], -2000, 2000);
    rd.Int(set, "clock_offset_s", s.clockOffset, INT32_MIN, INT32_MAX);

    const QJsonObject temps = rd.Object(root, "temperatures");
    rd.Keys(temps, "temperatures", {"head", "ambient"});
    rd.Int(temps, "head", s.headTemperature, -128, 127);
    rd.Int(temps, "ambient", s.ambient, -500, 1000);
    std::array<int, 2> pos{s.feed, s.scan};
    rd.Ints(root, "position", pos);
    s.feed = pos[0];
    s.scan = pos[1];

    const QJsonObject blocks = rd.Object(root, "report_blocks");
    rd.Keys(blocks, "report_blocks",
            {"SYS_STATUS", "SV_STATUS", "RT_STATUS", "USER_SET", "SYS_SET"});
    for (const QString& k : blocks.keys())
        s.rawBlockFiles[k] = Resolve(baseDir, blocks[k].toString());
    if (root.contains("event_buffer"))
        s.rawEventFile = Resolve(baseDir, root["event_buffer"].toString());
    const QStringList rawFiles = QStringList(s.rawBlockFiles.values()) << s.rawEventFile;
    for (const QString& p : rawFiles)
        if (!p.isEmpty() && !QFileInfo(p).isFile())
            rd.Fail(QString("raw data file %1 not found").arg(p));
    if (root.contains("parameters")) {
        QFile f(Resolve(baseDir, root["parameters"].toString()));
        if (!f.open(QIODevice::ReadOnly)) rd.Fail("\"parameters\": " + f.errorString());
        s.parameters = f.readAll().left(131072);
    }
    if (root.contains("parameters_data"))
        s.parameters = QByteArray::fromBase64(root["parameters_data"].toString().toLatin1());

    if (rd.Failed()) return std::nullopt;
    return s;
}

QJsonObject StateToJson(const PrinterState& s) {
    QJsonObject root;
    root["identity"] = QJsonObject{
        {"model", s.model}, {"serial", s.serial}, {"firmware", s.firmware}, {"booter", s.booter}};
    root["status"] = qint64((s.powerOn ? (s.media ? kMediaSet : kPowerOn) : 0) |
                            (s.sleeping ? kSleeping : 0) | s.extraStatus);
    root["offline"] = s.offline;
    root["offline_accepted"] = s.offlineAccepted;
    root["sensors"] = QJsonArray{s.sensors & 0xFF, s.sensors >> 8};
    root["error_code"] = s.errorCode;
    QJsonArray carts;
    for (const Cartridge& c : s.cartridges)
        carts.append(QJsonObject{{"inserted", c.inserted},
                                 {"empty", c.empty},
                                 {"chip", c.chip},
                                 {"ink", c.ink},
                                 {"serial", QString(c.serial.toHex())},
                                 {"capacity_cc", c.capacity},
                                 {"lot", QString(c.lot.toHex())},
                                 {"consumption", qint64(c.consumption)},
                                 {"using_time_s", qint64(c.usingTime)},
                                 {"inserts", c.inserts},
                                 {"flag", c.flag}});
    root["ink"] = QJsonObject{
        {"mode", s.inkMode},
        {"fill_status", s.inkStatus},
        {"cartridges", carts},
        {"drain", QJsonObject{{"inserted", bool(s.sensors & VX41_SENSOR_DRAIN_INSERTED)},
                              {"capacity_cc", s.drainCapacity},
                              {"level_cc", s.drainLevel}}}};
    QJsonArray events;
    for (const Event& e : s.events)
        events.append(QJsonObject{{"number", qint64(e.number)},
                                  {"id", e.id},
                                  {"stamp", e.stamp},
                                  {"params", QString(e.params.toHex())}});
    root["events"] = events;
    QJsonArray failing;
    for (const QString& f : s.failing) failing.append(f);
    root["fail"] = failing;
    root["speed"] = s.speed;
    QJsonObject counters;
    for (auto it = s.counters.begin(); it != s.counters.end(); ++it)
        counters[it.key()] = it.value();
    root["counters"] = counters;
    root["settings"] =
        QJsonObject{{"system_mode", s.systemMode},
                    {"heater_mode", s.heaterMode},
                    {"dip_switches", s.dipSwitches},
                    {"sys_switches", QString(s.sysSwitches.toHex())},
                    {"head_rank", s.headRank},
                    {"bidir", s.biDir},
                    {"feed_calibration", QJsonArray{s.feedCalibration[0], s.feedCalibration[1]}},
                    {"crop_cut", QJsonArray{s.cropCut[0], s.cropCut[1]}},
                    {"print_cut", QJsonArray{s.printCut[0], s.printCut[1]}},
                    {"tool_pressure", QJsonArray{s.toolLow, s.toolHigh}},
                    {"flush_position", s.flushPosition},
                    {"fan", s.fanPower},
                    {"scan_load", QJsonArray{s.scanLoadPosition, s.scanLoadHeight}},
                    {"clock_offset_s", s.clockOffset}};
    root["temperatures"] = QJsonObject{{"head", s.headTemperature}, {"ambient", s.ambient}};
    root["position"] = QJsonArray{s.feed, s.scan};
    QJsonObject blocks;
    for (auto it = s.rawBlockFiles.begin(); it != s.rawBlockFiles.end(); ++it)
        blocks[it.key()] = it.value();
    if (!blocks.isEmpty()) root["report_blocks"] = blocks;
    if (!s.rawEventFile.isEmpty()) root["event_buffer"] = s.rawEventFile;
    if (!s.parameters.isEmpty()) root["parameters_data"] = QString(s.parameters.toBase64());
    return root;
}

bool SaveState(const PrinterState& s, const QString& path, QString* error) {
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    const QByteArray text = QJsonDocument(StateToJson(s)).toJson(QJsonDocument::Indented);
    // Written beside the state file, on disk, then renamed over it, and the rename itself on
    // disk: a state acknowledged is the state a killed daemon starts from.
    const QByteArray temp = QFile::encodeName(path + ".saving");
    const auto fail = [&](const char* what) {
        *error =
            QString("%1: %2: %3").arg(path, what, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot write");
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.constData());
            return fail("cannot write");
        }
        done += n;
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temp.constData());
        return fail("cannot write to disk");
    }
    ::close(fd);
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(temp.constData());
        return fail("cannot replace");
    }
    const int dir =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace vx41sim
