#pragma once
// File access for the program's own files (settings, daily logs, reports): whole-file reads,
// atomic replacement, and causes reported as the numbers the engineer's messages show.

#include <QByteArray>
#include <QString>

namespace mendora {

/// The file-error causes shown in "%d, %s" messages.
enum class FileCause : int {
    None = 0,
    Generic = 1,
    FileNotFound = 2,
    BadPath = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidFile = 6,
    RemoveCurrentDir = 7,
    DirectoryFull = 8,
    BadSeek = 9,
    HardIO = 10,
    SharingViolation = 11,
    LockViolation = 12,
    DiskFull = 13,
    EndOfFile = 14,
};

FileCause FileCauseFromErrno(int err);

struct FileResult {
    FileCause cause = FileCause::None;
    int error = 0;  ///< the system's error number behind the cause, when there was one
    bool Ok() const { return cause == FileCause::None; }
    int Number() const { return static_cast<int>(cause); }
};

/// The result for the system's error number `err` (0 is success).
FileResult FileResultFromErrno(int err);

/// Whether a failed file operation was reading or writing.
enum class FileAction { Read, Write };

/// A file that could not be read or written, and why.
struct FileProblem {
    QString path;
    FileResult result;
    FileAction action = FileAction::Write;

    /// The window's box: "13, PATH could not be written" (or "could not be read").
    QString BoxText() const;
    /// The cause in words: "the disk is full", "the folder does not exist", ...
    QString CauseWords() const;
    /// One line in words: "cannot write PATH: the disk is full".
    QString Words() const;
};

/// Reads the whole file. `opened` tells a missing or unreadable file from a read error.
struct ReadResult {
    bool opened = false;
    /// Opened but refused: not a regular file (a FIFO, a device), or larger than the limit.
    /// The cause is then InvalidFile and no bytes are kept.
    bool refused = false;
    FileResult result;
    QByteArray bytes;
};
/// What a whole-file read accepts by default; a settings file has its own, lower bound.
inline constexpr qint64 kReadLimitBytes = qint64(64) << 20;
inline constexpr qint64 kSettingsLimitBytes = qint64(16) << 20;
/// Only regular files are read (opening never waits on a FIFO), and at most `limit` bytes.
ReadResult ReadWholeFile(const QString& path, qint64 limit = kReadLimitBytes);

/// Replaces the file's content with `bytes`: a reader sees the old or the new content, never a
/// torn one. An existing file that may not be written (read-only) is refused, not replaced;
/// an existing file keeps its mode, a new one gets the umask's. A symbolic link stays a link
/// (its target is written); a device, FIFO or socket is written into, never replaced.
FileResult WriteFileAtomically(const QString& path, const QByteArray& bytes);

/// The same, with the new content made of the first `headBytes` of the file `headFrom` (which
/// may be `path` itself) followed by `tail`. A shorter or missing `headFrom` gives what it
/// has; `copied` tells how many bytes came from it. The head is streamed, never held whole.
FileResult WriteFileAtomically(const QString& path, const QString& headFrom, qint64 headBytes,
                               const QByteArray& tail, qint64& copied);

/// Writes `bytes` into a new file of `folder` (ending in '/') and never replaces one: the name
/// is `stem + ending`, or, when that is taken, `stem-2 + ending`, `stem-3 + ending`, and so
/// on. The file appears whole or not at all, with the umask's mode. `written` gets its path
/// (on failure the first name, for the message).
FileResult WriteNewFile(const QString& folder, const QString& stem, const QString& ending,
                        const QByteArray& bytes, QString& written);

/// Removes the temporaries a killed WriteFileAtomically or WriteNewFile left in `folder`
/// (their names carry its own marker, so no one else's file matches, and only files of this
/// user are touched). Returns how many it removed.
int RemoveLeftoverTemporaries(const QString& folder);

/// What is known about a file after we last wrote it, so a later write can append to it
/// instead of rewriting it whole when nobody else has touched it meanwhile.
struct FileStamp {
    QString path;
    qint64 size = -1;
    quint64 device = 0, inode = 0;
    qint64 mtimeNs = 0;
    bool Valid() const { return size >= 0; }
};

/// The stamp of the file as it is now (invalid when it does not exist or is no regular file).
FileStamp StampOf(const QString& path);

/// The stamp of a regular file that can be opened for reading, taken from the open file
/// (invalid otherwise); nothing of the content is read.
FileStamp StampOfReadable(const QString& path);

/// Appends `bytes` in one write when the file still matches `stamp`; on a short or failed write
/// the file is cut back to its previous length. Returns the new stamp in `stamp`.
/// `matched` is false when the file no longer matches (the caller rewrites it whole instead).
FileResult AppendToStampedFile(FileStamp& stamp, const QByteArray& bytes, bool& matched);

}  // namespace mendora
