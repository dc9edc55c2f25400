/*
 * Carries one printer status from the process that holds the printer to another process, as a
 * compact JSON object in a file. PublishedFrom gathers a reading, the session's names and matching
 * ink levels into a PublishedStatus; PublishStatus writes it out, and ReadPublishedStatus rebuilds
 * the same structure or gives a reason for refusing. Writer and reader share nothing but the key
 * names and value forms, so a key changed in one must change in the other. WithdrawStatus deletes
 * the file, after which a read ends in the "no status" refusal.
 */
#include "app/StatusSnapshot.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include "session/Session.h"

namespace mendora {

namespace {

// The file is ours and small; anything larger is not it.
constexpr qint64 kMaxSnapshotBytes = 64 * 1024;

template <typename T>
QJsonValue Optional(const std::optional<T>& v) {
    // An empty optional becomes JSON null, which keeps "not known" apart from a real 0. A double
    // holds each int and quint32 value exactly.
    return v ? QJsonValue(double(*v)) : QJsonValue();
}

template <typename T>
std::optional<T> OptionalOf(const QJsonValue& v) {
    // Null, a missing key and a value of another type all come back as an empty optional.
    if (!v.isDouble()) return std::nullopt;
    return T(v.toDouble());
}

}  // namespace

QString StatusSnapshotPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/Mendora-status.json");
}

bool PublishStatus(const PublishedStatus& status, const QString& path) {
    const StatusReading& r = status.reading;
    QJsonArray sensors;
    if (r.sensors)
        for (const unsigned char b : *r.sensors) sensors.append(int(b));
    QJsonArray inks;
    for (const InkLevel& ink : status.inks)
        inks.append(
            QJsonObject{{"slot", ink.slot}, {"ink", ink.ink}, {"remaining", ink.remaining}});
    // The time goes out in UTC with milliseconds, so the reader gets the same instant whatever its
    // time zone.
    const QJsonObject doc{
        {"printer", status.printer},
        {"model", status.model},
        {"pid", double(status.pid)},
        {"read_at", r.readAt.toUTC().toString(Qt::ISODateWithMs)},
        {"status_word", r.statusWord},
        {"firmware", r.version},
        {"serial", r.serial},
        {"error_code", r.errorCode},
        {"sensor_bytes", r.sensors ? QJsonValue(sensors) : QJsonValue()},
        {"head", Optional(r.head)},
        {"print_heater", Optional(r.printHeater)},
        {"feed", Optional(r.feed)},
        {"scan", Optional(r.scan)},
        {"last_event", Optional(r.lastEvent)},
        {"inks", inks},
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Set before the content is written, so the data does not first sit in a file with wider
    // permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(doc).toJson(QJsonDocument::Compact));
    // QSaveFile remembers a failed write, so commit also reports that one and leaves the previous
    // file in place.
    return file.commit();
}

std::optional<PublishedStatus> ReadPublishedStatus(const QString& path, QString* problem) {
    const auto refuse = [problem](const QString& why) -> std::optional<PublishedStatus> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("the window has published no status (%1)").arg(path));
    // One byte past the limit is enough to tell: 65536 bytes pass, 65537 are refused, and a huge
    // file is never loaded whole.
    const QByteArray bytes = file.read(kMaxSnapshotBytes + 1);
    if (bytes.size() > kMaxSnapshotBytes)
        return refuse(QStringLiteral("%1 is too large to be the window's status").arg(path));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (!json.isObject())
        return refuse(
            QStringLiteral("%1 is no status document: %2").arg(path, error.errorString()));
    const QJsonObject o = json.object();
    PublishedStatus s;
    s.printer = o.value("printer").toString();
    s.model = o.value("model").toString();
    s.pid = qint64(o.value("pid").toDouble());
    StatusReading& r = s.reading;
    r.readAt = QDateTime::fromString(o.value("read_at").toString(), Qt::ISODateWithMs);
    // The time and the status word are the required fields; other missing ones fall back to empty,
    // 0 or no value.
    if (!r.readAt.isValid() || !o.value("status_word").isDouble())
        return refuse(QStringLiteral("%1 is no status document").arg(path));
    r.statusWord = o.value("status_word").toInt();
    r.version = o.value("firmware").toString();
    r.serial = o.value("serial").toString();
    r.errorCode = o.value("error_code").toInt();
    // A null or missing entry gives an empty array, so the sensors stay unset unless exactly eight
    // values are there.
    if (const QJsonArray bytesRead = o.value("sensor_bytes").toArray(); bytesRead.size() == 8) {
        std::array<unsigned char, 8> b{};
        for (qsizetype i = 0; i < 8; ++i) b[size_t(i)] = (unsigned char)(bytesRead[i].toInt());
        r.sensors = b;
    }
    r.head = OptionalOf<int>(o.value("head"));
    r.printHeater = OptionalOf<int>(o.value("print_heater"));
    r.feed = OptionalOf<int>(o.value("feed"));
    r.scan = OptionalOf<int>(o.value("scan"));
    r.lastEvent = OptionalOf<quint32>(o.value("last_event"));
    for (const QJsonValue& v : o.value("inks").toArray()) {
        const QJsonObject ink = v.toObject();
        s.inks.push_back({ink.value("slot").toInt(), ink.value("ink").toString(),
                          ink.value("remaining").toDouble()});
    }
    return s;
}

PublishedStatus PublishedFrom(const Session& session, const StatusReading& reading) {
    PublishedStatus p;
    p.printer = session.PrinterName();
    p.model = session.ModelName();
    p.pid = QCoreApplication::applicationPid();
    p.reading = reading;
    // The levels of the last report, when it came from this printer.
    const SupplyLevels& supplies = session.supplies();
    // Without the empty check, a reading and a report that both lack a serial would count as the
    // same printer.
    if (!reading.serial.isEmpty() && supplies.serial == reading.serial)
        for (int i = 0; i < kCartridgeSlots; ++i) {
            const CartridgeSupply& c = supplies.cartridges[size_t(i)];
            // A negative level is left out, so the list may have gaps; the slot number is stored
            // for that reason, with index 0 as slot 1.
            if (c.Remaining() >= 0) p.inks.push_back({i + 1, c.ink, c.Remaining()});
        }
    return p;
}

void WithdrawStatus(const QString& path) {
    QFile::remove(path);
}

}  // namespace mendora
