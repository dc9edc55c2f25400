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
    bool Ok() const { return cause == FileCause::None; }
    int Number() const { return static_cast<int>(cause); }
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

/// Removes the temporaries a killed WriteFileAtomically left in `folder` (their names carry
/// its own marker, so no one else's file matches). Returns how many it removed.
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
