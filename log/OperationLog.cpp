#include "log/OperationLog.h"

#include <QFile>
#include <QFileInfo>

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/SafeName.h"
#include "base/TimeStamp.h"
#include "log/MessageTable.h"

namespace mendora {

namespace {
OperationLog* current = nullptr;

// How much of a day's file a load takes into a file of new names: what a load reads.
constexpr qint64 kLoadedPartBytes = 1'048'576;

// The length of the whole lines within the first `limit` bytes of `path` (all `limit` bytes
// when they hold no line end; what can be read when the file cannot).
qint64 WholeLinesWithin(const QString& path, qint64 limit) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return limit;
    const QByteArray part = f.read(limit);
    const qsizetype end = part.lastIndexOf('\n');
    return end < 0 ? part.size() : end + 1;
}
}  // namespace

OperationLog::OperationLog(Clock& clock, Dialogs& dialogs) : clock_(clock), dialogs_(dialogs) {
    if (!current) current = this;
}

OperationLog::~OperationLog() {
    if (current == this) current = nullptr;
}

OperationLog* OperationLog::Current() {
    return current;
}

bool OperationLog::LogMessage(int level, int id, const QString& p1, const QString& p2,
                              const QString& p3, const QString& p4, const QString& p5) {
    return LogText(level, FillPlaceholders(Msg(id), p1, p2, p3, p4, p5));
}

bool OperationLog::LogText(int level, const QString& text) {
    if (text == last_) return false;
    last_ = text;
    const QDateTime now = clock_.Now();
    if (!day_.isValid()) day_ = now.date();
    if (now.date() != day_) StartDay(now.date());
    const QString line =
        ReportTimeStamp(now) + QStringLiteral(" :  ") + text + QStringLiteral("\r\n");
    if (level == FileOnly || level == Both) held_ += line.toUtf8();
    if (level == PaneOnly || level == Both) {
        pane_ += line;
        if (paneSink_) paneSink_(line);
    }
    SaveTextFile(DailyLog);
    return true;
}

void OperationLog::SetLogNames(const QString& modelName, const QString& serial) {
    modelName_ = modelName;
    serial_ = serial;
}

QString OperationLog::DailyLogPath() const {
    return DailyLogPath(clock_.Now().date());
}

QString OperationLog::DailyLogPath(const QDate& day) const {
    const QString date = QString::number(day.year()) + TwoDigit(day.month()) + TwoDigit(day.day());
    return dataFolder_ + QStringLiteral("log/") + SafeFileNamePart(modelName_) + '_' +
           SafeFileNamePart(serial_) + '_' + date + QStringLiteral(".log");
}

bool OperationLog::LoadTextFile(int kind, bool* refused) {
    if (refused) *refused = false;
    if (kind == DailyLog) {
        // The file holds what earlier runs wrote; the next line is appended to it. Lines that
        // never reached the file left behind go into this one.
        const QDate today = clock_.Now().date();
        const QString path = DailyLogPath(today);
        const FileStamp stamp = StampOfReadable(path);
        if (!stamp.Valid()) {
            // A FIFO or a device in the log's place is refused and shown, never waited on.
            const QFileInfo info(path);
            if (info.exists() && !info.isFile()) {
                if (refused) *refused = true;
                dialogs_.MessageBox(
                    QStringLiteral("%1, %2").arg(int(FileCause::InvalidFile)).arg(path),
                    MessageKind::Error);
                return false;
            }
            // New names without a file yet (the first connection of the day): their file
            // will start with the log as a load holds it, the earlier file's first whole
            // lines up to what a load reads, then this run's lines. The earlier file stays
            // whole, so the copy costs the same however long that file has grown.
            if (!headFile_.isEmpty() && headFile_ != path && headBytes_ > kLoadedPartBytes)
                headBytes_ = WholeLinesWithin(headFile_, kLoadedPartBytes);
            return false;
        }
        day_ = today;
        headFile_ = path;
        headBytes_ = stamp.size;
        held_ = held_.mid(synced_);
        synced_ = 0;
        stamp_ = stamp;
        return true;
    }
    if (kind != Settings) return false;
    const QString path = SettingsPath();
    ReadResult r = ReadWholeFile(path, kSettingsLimitBytes);
    if (!r.opened) return false;
    if (r.refused) {
        if (refused) *refused = true;
        dialogs_.MessageBox(QStringLiteral("%1, %2").arg(r.result.Number()).arg(path),
                            MessageKind::Error);
        return false;
    }
    if (!r.result.Ok()) {
        dialogs_.MessageBox(QStringLiteral("%1, %2 %3")
                                .arg(r.result.Number())
                                .arg(path, QStringLiteral("failed to read file")),
                            MessageKind::Error);
        return false;
    }
    const qsizetype zero = r.bytes.indexOf('\0');
    settings_ = zero < 0 ? r.bytes : r.bytes.left(zero);
    return true;
}

// Midnight: the lines so far belong to the old day's file, which gets what it still lacks;
// only lines that cannot reach it are carried into the new day's file, so none is lost. The
// new day's file continues where it stands (empty or not there yet).
void OperationLog::StartDay(const QDate& day) {
    QByteArray carried;
    if (synced_ < held_.size() && !SaveDailyLog(true)) carried = held_.mid(synced_);
    day_ = day;
    const QString path = DailyLogPath(day);
    stamp_ = StampOf(path);
    headFile_ = path;
    headBytes_ = stamp_.Valid() ? stamp_.size : 0;
    held_ = carried;
    synced_ = 0;
}

bool OperationLog::SaveTextFile(int kind) {
    if (kind == DailyLog) return SaveDailyLog();
    if (kind != Settings) return false;
    const QString path = SettingsPath();
    const FileResult r = WriteFileAtomically(path, settings_);
    if (!r.Ok()) {
        dialogs_.MessageBox(QStringLiteral("%1, %2").arg(r.Number()).arg(path), MessageKind::Error);
        return false;
    }
    return true;
}

// The file normally grows by one line at a time: when it is still as we left it, the new
// bytes are appended, so a long day's log costs the same per line as an empty one. Otherwise
// (first write, other names, someone touched the file, a write failed) the file is replaced
// atomically by what it should hold: its earlier part, taken from the file it lives in, and
// the lines held here.
bool OperationLog::SaveDailyLog(bool quiet) {
    const QString path = DailyLogPath(day_.isValid() ? day_ : clock_.Now().date());
    FileResult r;
    bool appended = false;
    if (stamp_.Valid() && stamp_.path == path && synced_ <= held_.size()) {
        r = AppendToStampedFile(
            stamp_, QByteArray::fromRawData(held_.constData() + synced_, held_.size() - synced_),
            appended);
    }
    if (!appended) {
        qint64 copied = 0;
        r = WriteFileAtomically(path, headFile_, headBytes_, held_, copied);
        if (r.Ok()) {
            headFile_ = path;
            headBytes_ = copied;  // an earlier part cut or removed by someone stays so
            stamp_ = StampOf(path);
        } else {
            stamp_ = {};
        }
    }
    if (!r.Ok()) {
        if (!quiet)
            dialogs_.MessageBox(QStringLiteral("%1, %2 %3")
                                    .arg(r.Number())
                                    .arg(path, QStringLiteral("failed to open file")),
                                MessageKind::Error);
        return false;
    }
    synced_ = held_.size();
    return true;
}

}  // namespace mendora
