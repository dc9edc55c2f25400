#include "log/OperationLog.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/SafeName.h"
#include "log/MessageTable.h"
#include "base/TimeStamp.h"

namespace mendora {

namespace {
OperationLog* current = nullptr;
}

OperationLog::OperationLog(Clock& clock, Dialogs& dialogs) : clock_(clock), dialogs_(dialogs) {
    if (!current) current = this;
}

OperationLog::~OperationLog() {
    if (current == this) current = nullptr;
}

OperationLog* OperationLog::Current() { return current; }

bool OperationLog::LogMessage(int level, int id, const QString& p1, const QString& p2,
                              const QString& p3, const QString& p4, const QString& p5) {
    return LogText(level, FillPlaceholders(Msg(id), p1, p2, p3, p4, p5));
}

bool OperationLog::LogText(int level, const QString& text) {
    if (text == last_) return false;
    last_ = text;
    const QString line = ReportTimeStamp(clock_.Now()) + QStringLiteral(" :  ") + text +
                         QStringLiteral("\r\n");
    if (level == FileOnly || level == Both) daily_ += line.toUtf8();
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
    const QDate today = clock_.Now().date();
    const QString date = QString::number(today.year()) + TwoDigit(today.month()) + TwoDigit(today.day());
    return dataFolder_ + QStringLiteral("log/") + SafeFileNamePart(modelName_) + '_' +
           SafeFileNamePart(serial_) + '_' + date + QStringLiteral(".log");
}

bool OperationLog::LoadTextFile(int kind, bool* refused) {
    if (refused) *refused = false;
    if (kind != DailyLog && kind != Settings) return false;
    const QString path = kind == DailyLog ? DailyLogPath() : SettingsPath();
    ReadResult r = ReadWholeFile(path, kind == Settings ? kSettingsLimitBytes : kReadLimitBytes);
    if (!r.opened) return false;
    if (r.refused) {
        if (refused) *refused = true;
        dialogs_.MessageBox(QStringLiteral("%1, %2").arg(r.result.Number()).arg(path), MessageKind::Error);
        return false;
    }
    if (!r.result.Ok()) {
        dialogs_.MessageBox(QStringLiteral("%1, %2 %3").arg(r.result.Number()).arg(path,
                            QStringLiteral("failed to read file")), MessageKind::Error);
        return false;
    }
    if (kind == Settings) {
        const qsizetype zero = r.bytes.indexOf('\0');
        settings_ = zero < 0 ? r.bytes : r.bytes.left(zero);
    } else {
        daily_ = r.bytes;
        stamp_ = {};  // the buffer was replaced: the next write rewrites the file whole
        synced_ = 0;
    }
    return true;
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

// The file normally grows by one line at a time: when it still holds exactly what we wrote
// last, the new bytes are appended, so a long day's log costs the same per line as an empty
// one. Otherwise (first write, day or printer changed, someone touched the file, a write
// failed) the whole buffer replaces the file atomically.
bool OperationLog::SaveDailyLog() {
    const QString path = DailyLogPath();
    FileResult r;
    bool appended = false;
    if (stamp_.Valid() && stamp_.path == path && synced_ <= daily_.size()) {
        r = AppendToStampedFile(stamp_, QByteArray::fromRawData(daily_.constData() + synced_,
                                                                daily_.size() - synced_),
                                appended);
    }
    if (!appended) {
        r = WriteFileAtomically(path, daily_);
        stamp_ = r.Ok() ? StampOf(path) : FileStamp{};
    }
    if (!r.Ok()) {
        dialogs_.MessageBox(QStringLiteral("%1, %2 %3").arg(r.Number()).arg(path,
                            QStringLiteral("failed to open file")), MessageKind::Error);
        return false;
    }
    synced_ = daily_.size();
    return true;
}

}  // namespace mendora
