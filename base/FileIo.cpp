#include "base/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace mendora {

FileCause FileCauseFromErrno(int err) {
    switch (err) {
        case 0: return FileCause::None;
        case ENOENT: return FileCause::FileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return FileCause::BadPath;
        case EMFILE:
        case ENFILE: return FileCause::TooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return FileCause::AccessDenied;
        case EBUSY: return FileCause::SharingViolation;
        case ENOSPC:
        case EDQUOT: return FileCause::DiskFull;
        case ESPIPE: return FileCause::BadSeek;
        case EIO: return FileCause::HardIO;
        default: return FileCause::Generic;
    }
}

namespace {

FileResult FromErrno() { return {FileCauseFromErrno(errno)}; }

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

ReadResult ReadWholeFile(const QString& path) {
    ReadResult r;
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.result = FromErrno();
        return r;
    }
    r.opened = true;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        r.opened = false;
        r.result = {FileCause::AccessDenied};
        return r;
    }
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
        r.bytes.append(chunk, n);
    }
    ::close(fd);
    return r;
}

namespace {

// Replaces `path` by a temporary file that `fill` writes (returning false with errno set).
template <typename Fill>
FileResult ReplaceAtomically(const QString& path, Fill fill) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    mode_t mode = 0644;
    if (::stat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {FileCause::AccessDenied};
        // A file made read-only stays as it is, also for a user whom permissions do not stop.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return {FileCause::AccessDenied};
        if (::access(name.constData(), W_OK) != 0) return FromErrno();
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return FromErrno();
    }

    QByteArray tmp = name + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        // A missing folder is a bad path; a folder we may not write denies access.
        return {errno == ENOENT ? FileCause::BadPath : FileCauseFromErrno(errno)};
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
    int src = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (src < 0) return true;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    while (copied < bytes) {
        const ssize_t n = ::read(src, chunk.data(), size_t(std::min<qint64>(chunk.size(), bytes - copied)));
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
    return ReplaceAtomically(path, [&](int fd) { return WriteAll(fd, bytes.constData(), bytes.size()); });
}

FileResult WriteFileAtomically(const QString& path, const QString& headFrom, qint64 headBytes,
                               const QByteArray& tail, qint64& copied) {
    copied = 0;
    return ReplaceAtomically(path, [&](int fd) {
        return CopyHead(headFrom, headBytes, fd, copied) &&
               WriteAll(fd, tail.constData(), tail.size());
    });
}

FileStamp StampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return StampFromStat(path, st);
}

FileStamp StampOfReadable(const QString& path) {
    int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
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
