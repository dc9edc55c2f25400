#pragma once
// The operation log: every operation reports here. A line goes to the pane, to the day's
// log file, or to both, by its level; a text equal to the previous one is dropped. The same
// object holds the program and data folders and the settings file's text, because every
// file path of the program is built from it.
//
// The daily log is appended to line by line: the file holds everything before the new line,
// so memory keeps only this run's lines of it, and neither a load nor a line reads the file.
// A day's file holds that day's lines: the first line after midnight starts the new day's file.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>

#include "base/FileIo.h"
#include "res/MessageIds.h"

namespace mendora {

class Clock;
class Dialogs;

class OperationLog {
public:
    enum Level { PaneOnly = 0, FileOnly = 1, Both = 3 };
    enum Kind { DailyLog = 1, Settings = 2 };

    /// The first log constructed becomes the current one (see Current()).
    OperationLog(Clock& clock, Dialogs& dialogs);
    ~OperationLog();
    OperationLog(const OperationLog&) = delete;
    OperationLog& operator=(const OperationLog&) = delete;

    /// The process-wide log every part of the program writes to.
    static OperationLog* Current();

    /// Message `id` of the current table with %p1…%p5 filled in, then LogText.
    bool LogMessage(int level, MsgId id, const QString& p1 = {}, const QString& p2 = {},
                    const QString& p3 = {}, const QString& p4 = {}, const QString& p5 = {}) {
        return LogMessage(level, int(id), p1, p2, p3, p4, p5);
    }
    /// The same for an id held as a number (an id computed from printer data).
    bool LogMessage(int level, int id, const QString& p1 = {}, const QString& p2 = {},
                    const QString& p3 = {}, const QString& p4 = {}, const QString& p5 = {});
    /// False when `text` repeats the last accepted message (nothing happens then).
    bool LogText(int level, const QString& text);

    /// Kind 1: the daily log continues the day's file under the current names (what it holds
    /// stays on disk, unread); when there is none yet, the next line starts it with the log's
    /// content: the earlier file's first whole lines up to 1 MiB (what a load reads) and this
    /// run's lines. Kind 2: the settings file into the settings buffer. A file that
    /// cannot be opened leaves the log or the buffer as it was. A file in its place that is no
    /// regular file, or a settings file over 16 MiB, is refused with its "%d, %s" box;
    /// `refused` then says so.
    bool LoadTextFile(int kind, bool* refused = nullptr);
    /// Kind 1: brings the day's file up to date (appending what it lacks; rewriting it only
    /// when it was changed behind our back or belongs to other names). Kind 2: rewrites the
    /// settings file. A failure shows its message box.
    bool SaveTextFile(int kind);

    void SetProgramFolder(const QString& folder) { programFolder_ = folder; }
    void SetDataFolder(const QString& folder) { dataFolder_ = folder; }
    QString ProgramFolder() const { return programFolder_; }
    QString GetDataFolder() const { return dataFolder_; }

    /// The main window's current model name and serial, which name the daily log file.
    void SetLogNames(const QString& modelName, const QString& serial);
    QString DailyLogPath() const;
    QString SettingsPath() const { return dataFolder_ + QStringLiteral("env/Mendo.ini"); }

    QByteArray GetSettingsText() const { return settings_; }
    void SetSettingsText(const QByteArray& text) { settings_ = text; }
    /// The daily log lines this run holds for the current file: what follows the part the
    /// file held when it was loaded.
    const QByteArray& HeldLines() const { return held_; }
    /// The same under its earlier name (it held the whole day's file when that was read).
    const QByteArray& DailyBuffer() const { return held_; }
    const QString& PaneText() const { return pane_; }
    QString LastMessage() const { return last_; }

    /// Called with each line the pane receives (the view appends it and scrolls to the end).
    void SetPaneSink(std::function<void(const QString& line)> sink) { paneSink_ = std::move(sink); }

    Clock& clock() const { return clock_; }
    Dialogs& dialogs() const { return dialogs_; }

private:
    QString DailyLogPath(const QDate& day) const;
    bool SaveDailyLog(bool quiet = false);
    void StartDay(const QDate& day);

    Clock& clock_;
    Dialogs& dialogs_;
    QString programFolder_;
    QString dataFolder_;
    QByteArray settings_;
    QString pane_;
    QString last_;
    QString modelName_;
    QString serial_;
    std::function<void(const QString&)> paneSink_;

    // The daily log as it should be on disk: the first `headBytes_` of the file `headFile_`
    // (not held in memory), then `held_`. `stamp_` is the daily file as we last left it, which
    // then held all of that up to `synced_` bytes of `held_`. `day_` is the day of the lines.
    QDate day_;
    QString headFile_;
    qint64 headBytes_ = 0;
    QByteArray held_;
    qsizetype synced_ = 0;
    FileStamp stamp_;
};

}  // namespace mendora
