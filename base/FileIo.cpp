#include "base/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace mendora {

FileCause FileCauseFromErrno(int err) {
    switch (err) {
        case 0:
            return FileCause::None;
        case ENOENT:
            return FileCause::FileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return FileCause::BadPath;
        case EMFILE:
        case ENFILE:
            return FileCause::TooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return FileCause::AccessDenied;
        case EBUSY:
            return FileCause::SharingViolation;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:  // the file may not grow further on this system: as full as a full disk
            return FileCause::DiskFull;
        case ESPIPE:
            return FileCause::BadSeek;
        case EIO:
            return FileCause::HardIO;
        default:
            return FileCause::Generic;
    }
}

FileResult FileResultFromErrno(int err) {
    return {FileCauseFromErrno(err), err};
}

namespace {

// The engineer reads these in the interface language (res/i18n).
class FileProblemText {
    Q_DECLARE_TR_FUNCTIONS(mendora::FileProblem)
};

QString BoxTextOf(const FileResult& result, FileAction action, const QString& path) {
    return action == FileAction::Read
               ? FileProblemText::tr("%1, %2 could not be read").arg(result.Number()).arg(path)
               : FileProblemText::tr("%1, %2 could not be written").arg(result.Number()).arg(path);
}

QString CauseWordsOf(const FileResult& result, FileAction action) {
    switch (result.error) {
        case ENOENT:
            return action == FileAction::Read ? FileProblemText::tr("the file does not exist")
                                              : FileProblemText::tr("the folder does not exist");
        case ENOTDIR:
            return FileProblemText::tr("a part of the path is not a folder");
        case ENAMETOOLONG:
            return FileProblemText::tr("the name is too long");
        case ELOOP:
            return FileProblemText::tr("the path has too many symbolic links");
        case EROFS:
            return FileProblemText::tr("the disk is read-only");
        case EISDIR:
            return FileProblemText::tr("it is a folder");
        case ENOSPC:
            return FileProblemText::tr("the disk is full");
        case EDQUOT:
            return FileProblemText::tr("the disk quota is used up");
        case EFBIG:
            return FileProblemText::tr("the file is larger than this system allows");
        default:
            break;
    }
    switch (result.cause) {
        case FileCause::None:
            return {};
        case FileCause::FileNotFound:
            return action == FileAction::Read ? FileProblemText::tr("the file does not exist")
                                              : FileProblemText::tr("the folder does not exist");
        case FileCause::BadPath:
            return FileProblemText::tr("the folder does not exist");
        case FileCause::AccessDenied:
            return FileProblemText::tr("permission denied");
        case FileCause::DiskFull:
            return FileProblemText::tr("the disk is full");
        case FileCause::HardIO:
            return FileProblemText::tr("input/output error");
        case FileCause::InvalidFile:
            return FileProblemText::tr("not a regular file");
        case FileCause::TooManyOpenFiles:
            return FileProblemText::tr("too many open files");
        case FileCause::SharingViolation:
            return FileProblemText::tr("the file is in use");
        default:
            return result.error ? QString::fromLocal8Bit(std::strerror(result.error))
                                : FileProblemText::tr("file error %1").arg(result.Number());
    }
}

QString WordsOf(const FileResult& result, FileAction action, const QString& path) {
    return (action == FileAction::Read ? FileProblemText::tr("cannot read %1: %2")
                                       : FileProblemText::tr("cannot write %1: %2"))
        .arg(path, CauseWordsOf(result, action));
}

}  // namespace

QString FileProblem::BoxText() const {
    return BoxTextOf(result, action, path);
}

QString FileProblem::CauseWords() const {
    return CauseWordsOf(result, action);
}

QString FileProblem::Words() const {
    return WordsOf(result, action, path);
}

namespace {

FileResult FromErrno() {
    return FileResultFromErrno(errno);
}

bool WriteAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

qint64 MtimeNs(const struct stat& st) {
    return static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

FileStamp StampFromStat(const QString& path, const struct stat& st) {
    FileStamp s;
    s.path = path;
    s.size = st.st_size;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.mtimeNs = MtimeNs(st);
    return s;
}

}  // namespace

ReadResult ReadWholeFile(const QString& path, qint64 limit) {
    ReadResult r;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so a FIFO without a writer cannot stop us here; no effect on a file.
    int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.result = FromErrno();
        return r;
    }
    r.opened = true;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.result = FromErrno();
        ::close(fd);
        return r;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        r.opened = false;
        r.result = {FileCause::AccessDenied};
        return r;
    }
    const auto refuse = [&] {
        ::close(fd);
        r.refused = true;
        r.bytes.clear();
        r.result = {FileCause::InvalidFile};
        return r;
    };
    // A device or FIFO may never end (a link to /dev/zero) or never deliver.
    if (!S_ISREG(st.st_mode) || st.st_size > limit) return refuse();
    if (st.st_size > 0) r.bytes.reserve(static_cast<qsizetype>(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.result = FromErrno();
            break;
        }
        if (n == 0) break;
        if (r.bytes.size() + n > limit) return refuse();  // it grew while we read
        r.bytes.append(chunk, n);
    }
    ::close(fd);
    return r;
}

namespace {

// The file a path finally names: symbolic links are followed (relative targets from the
// link's folder), so that a save writes the target and the link stays a link.
QByteArray FinalTarget(QByteArray name) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        QByteArray target(st.st_size > 0 ? st.st_size + 1 : PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n >= target.size()) return name;
        target.truncate(n);
        if (!target.startsWith('/')) {
            const qsizetype slash = name.lastIndexOf('/');
            if (slash >= 0) target.prepend(name.left(slash + 1));
        }
        name = target;
    }
    return name;  // a loop: the stat below reports it
}

// The mode a new file gets from the process's umask, as open(2) would give it.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A device, FIFO or socket is written into, never replaced by a regular file.
template <typename Fill>
FileResult WriteIntoSpecialFile(const QByteArray& name, Fill fill) {
    // Non-blocking open: a FIFO without a reader fails at once instead of waiting for one.
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FromErrno();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FileResult r;
    if (!fill(fd)) r = FromErrno();
    if (::close(fd) != 0 && r.Ok()) r = FromErrno();
    return r;
}

constexpr char kTemporaryInfix[] = ".mendora-";

// Replaces `path` by a temporary file that `fill` writes (returning false with errno set).
// A link is followed to the file it names and stays a link; a device, FIFO or socket is
// written into, never replaced; a new file gets the umask's mode, an existing one keeps its.
template <typename Fill>
FileResult ReplaceAtomically(const QString& path, Fill fill) {
    const QByteArray name = FinalTarget(QFile::encodeName(path));
    struct stat st {};
    mode_t mode = 0;
    if (::stat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {FileCause::AccessDenied};
        if (!S_ISREG(st.st_mode)) return WriteIntoSpecialFile(name, fill);
        // A file made read-only stays as it is, also for a user whom permissions do not stop.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return {FileCause::AccessDenied};
        if (::access(name.constData(), W_OK) != 0) return FromErrno();
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return FromErrno();
    } else {
        mode = NewFileMode();
    }

    // The temporary's name tells our leftovers from anyone's files (RemoveLeftoverTemporaries).
    QByteArray tmp = name + kTemporaryInfix + "XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        // A missing folder is a bad path; a folder we may not write denies access.
        return {errno == ENOENT ? FileCause::BadPath : FileCauseFromErrno(errno), errno};
    }
    ::fchmod(fd, mode);
    if (!fill(fd)) {
        FileResult r = FromErrno();
        ::close(fd);
        ::unlink(tmp.constData());
        return r;
    }
    if (::close(fd) != 0 || ::rename(tmp.constData(), name.constData()) != 0) {
        FileResult r = FromErrno();
        ::unlink(tmp.constData());
        return r;
    }
    return {};
}

// Copies up to `bytes` from the start of `from` to `fd`; a missing or unreadable source
// gives nothing. Returns false on a write error.
bool CopyHead(const QString& from, qint64 bytes, int fd, qint64& copied) {
    copied = 0;
    if (bytes <= 0) return true;
    // Only a regular file gives a head: a FIFO or device is not waited on nor read.
    int src = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (src < 0) return true;
    struct stat st {};
    if (::fstat(src, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(src);
        return true;
    }
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    while (copied < bytes) {
        const ssize_t n =
            ::read(src, chunk.data(), size_t(std::min<qint64>(chunk.size(), bytes - copied)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (!WriteAll(fd, chunk.constData(), n)) {
            const int err = errno;
            ::close(src);
            errno = err;
            return false;
        }
        copied += n;
    }
    ::close(src);
    return true;
}

}  // namespace

FileResult WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    return ReplaceAtomically(path,
                             [&](int fd) { return WriteAll(fd, bytes.constData(), bytes.size()); });
}

FileResult WriteFileAtomically(const QString& path, const QString& headFrom, qint64 headBytes,
                               const QByteArray& tail, qint64& copied) {
    copied = 0;
    return ReplaceAtomically(path, [&](int fd) {
        return CopyHead(headFrom, headBytes, fd, copied) &&
               WriteAll(fd, tail.constData(), tail.size());
    });
}

namespace {

// Gives the temporary `tmp` the name `target` unless that name is taken (EEXIST then).
bool RenameNoReplace(const QByteArray& tmp, const QByteArray& target) {
    if (::renameat2(AT_FDCWD, tmp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the exclusive rename: a hard link fails on a taken name as well.
    if (::link(tmp.constData(), target.constData()) == 0) {
        ::unlink(tmp.constData());
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) return false;
    // Nor hard links (a FAT stick): look first; the instance lock keeps our own runs apart.
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(tmp.constData(), target.constData()) == 0;
}

}  // namespace

FileResult WriteNewFile(const QString& folder, const QString& stem, const QString& ending,
                        const QByteArray& bytes, QString& written) {
    written = folder + stem + ending;
    QByteArray tmp = QFile::encodeName(written) + kTemporaryInfix + "XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return {errno == ENOENT ? FileCause::BadPath : FileCauseFromErrno(errno), errno};
    ::fchmod(fd, NewFileMode());
    FileResult r;
    if (!WriteAll(fd, bytes.constData(), bytes.size())) r = FromErrno();
    if (::close(fd) != 0 && r.Ok()) r = FromErrno();
    if (!r.Ok()) {
        ::unlink(tmp.constData());
        return r;
    }
    constexpr int kMostNames = 9999;
    for (int n = 1; n <= kMostNames; ++n) {
        const QString path =
            n == 1 ? written : folder + stem + QStringLiteral("-%1").arg(n) + ending;
        if (RenameNoReplace(tmp, QFile::encodeName(path))) {
            written = path;
            return {};
        }
        if (errno != EEXIST) break;
    }
    r = errno == EEXIST ? FileResult{FileCause::AccessDenied, EEXIST} : FromErrno();
    ::unlink(tmp.constData());
    return r;
}

int RemoveLeftoverTemporaries(const QString& folder) {
    int removed = 0;
    const QDir dir(folder);
    const QString infix = QString::fromLatin1(kTemporaryInfix);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString file = info.fileName();
        const qsizetype at = file.lastIndexOf(infix);
        // "<file>.mendora-" and the six letters or digits mkstemp chose.
        if (at <= 0 || file.size() - at - infix.size() != 6 || info.isSymLink() || !info.isFile())
            continue;
        // Another user's run may be writing it right now; our own runs hold the instance lock.
        struct stat st {};
        if (::lstat(QFile::encodeName(info.filePath()).constData(), &st) != 0 ||
            st.st_uid != ::geteuid())
            continue;
        const QString tail = file.mid(at + infix.size());
        if (std::any_of(tail.begin(), tail.end(),
                        [](QChar c) { return !(c.isLetterOrNumber() && c.unicode() < 128); }))
            continue;
        if (QFile::remove(info.filePath())) ++removed;
    }
    return removed;
}

FileStamp StampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return StampFromStat(path, st);
}

FileStamp StampOfReadable(const QString& path) {
    // Non-blocking: opening a FIFO in the file's place must not wait for a writer.
    int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular ? StampFromStat(path, st) : FileStamp{};
}

FileResult AppendToStampedFile(FileStamp& stamp, const QByteArray& bytes, bool& matched) {
    matched = false;
    const QByteArray name = QFile::encodeName(stamp.path);
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? FileResult{} : FromErrno();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != stamp.size ||
        st.st_ino != stamp.inode || st.st_dev != stamp.device || MtimeNs(st) != stamp.mtimeNs) {
        ::close(fd);
        return {};
    }
    matched = true;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        ::close(fd);
        return {FileCause::AccessDenied};  // read-only, whoever we are
    }
    if (!WriteAll(fd, bytes.constData(), bytes.size())) {
        FileResult r = FromErrno();
        // Leave the file as it was rather than with half a line at its end.
        if (::ftruncate(fd, stamp.size) != 0) stamp = {};
        ::close(fd);
        if (stamp.Valid()) stamp = StampOf(stamp.path);
        return r;
    }
    ::fstat(fd, &st);
    ::close(fd);
    stamp = StampFromStat(stamp.path, st);
    return {};
}

}  // namespace mendora
