// Saving never replaces what is not ours: device nodes and FIFOs are written into, links stay
// links, modes follow the umask or the existing file, and a killed save's temporaries are
// removed by the next start.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "base/FileIo.h"
#include "log/OperationLog.h"
#include "session/DataFolders.h"

namespace mendora {
namespace {

// Tries the saving, reading and clean-up functions of the file layer on a real file system in a
// temporary folder. The helpers look at the disk on their own, without the functions under test:
// paths are encoded for the system calls, an entry is examined without following a link, and a
// changed umask is put back at the end of its scope. A test on disk first lays out awkward entries
// such as nodes, FIFOs, links or taken names, then calls the function, then checks both its result
// and what now lies in the folder. The FileProblem test only compares texts.
QByteArray Name(const QString& path) {
    return QFile::encodeName(path);
}

// lstat describes the entry itself; stat would follow a link and S_ISLNK could not hold. If the
// call fails, the failure is recorded and a zeroed struct comes back, so the caller's type checks
// fail too instead of reading garbage.
struct stat LStat(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(Name(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// A file that cannot be opened gives "<missing>", so it cannot be mistaken for an empty one, which
// gives "".
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// umask() sets the mask of the whole process and returns the former one. The destructor puts that
// back, also when a failed ASSERT leaves the scope early, so one test's mask does not reach the
// next.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

// The framework builds a new fixture object for each test, so each starts with an empty folder of
// its own that goes away with the object.
class FileIo : public ::testing::Test {
protected:
    QString P(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// A device node made for the test (the same device as /dev/null): a save as root used to
// rename a regular file over it.
TEST_F(FileIo, DeviceNodeIsWrittenIntoNotReplaced) {
    const QString node = P("null");
    if (::mknod(Name(node).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here (not root)";
    // A file system mounted nodev lets the node be made but refuses to open it. Probing here keeps
    // that from looking like a failed save below.
    const int probe = ::open(Name(node).constData(), O_WRONLY);
    if (probe < 0) GTEST_SKIP() << "device nodes do not open here (nodev)";
    ::close(probe);
    EXPECT_TRUE(WriteFileAtomically(node, "report").Ok());
    const struct stat st = LStat(node);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // The device number is compared as well as the type, since a node of another device would also
    // pass S_ISCHR.
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
    // Qt lists device nodes only with QDir::System, and dot-named leftovers only with
    // QDir::Hidden. With both, the single name "null" shows that the node is listed and nothing
    // lies beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
              QStringList{"null"})
        << "no temporary left";
}

TEST_F(FileIo, FifoIsWrittenIntoWhenReadAndRefusedAtOnceWithoutReader) {
    const QString fifo = P("fifo");
    ASSERT_EQ(::mkfifo(Name(fifo).constData(), 0600), 0);
    // Without a reader the save fails at once instead of waiting for one.
    EXPECT_FALSE(WriteFileAtomically(fifo, "x").Ok());
    EXPECT_TRUE(S_ISFIFO(LStat(fifo).st_mode));

    // O_NONBLOCK lets a reader open a FIFO that has no writer yet. A plain open would wait here
    // forever, as the writer is the save two lines further down in the same thread.
    const int reader = ::open(Name(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The 16 bytes fit into the pipe's buffer, so the save can end before anything is read.
    EXPECT_TRUE(WriteFileAtomically(fifo, "through the pipe").Ok());
    char buffer[64] = {};
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    // read() returns -1 on failure; raised to 0 it gives an empty array, and the comparison fails
    // cleanly.
    EXPECT_EQ(QByteArray(buffer, int(qMax<ssize_t>(n, 0))), "through the pipe");
    EXPECT_TRUE(S_ISFIFO(LStat(fifo).st_mode));
}

TEST_F(FileIo, LinksStayLinksAndTheirTargetsAreWritten) {
    struct Case {
        const char* name;
        // Null stands for the target's absolute path, which is known only once the temporary
        // folder exists.
        const char* target;  // as stored in the link
        const char* targetFile;
        bool targetExists;
    } cases[] = {
        {"absolute link to a file", nullptr, "a.txt", true},
        {"relative link to a file", "a.txt", "a.txt", true},
        {"relative link into a subfolder, target not yet there", "sub/new.txt", "sub/new.txt",
         false},
        {"link to a link", "chain", "a.txt", true},
    };
    // The folder for "sub/new.txt" has to exist; in that case only the file itself is not there
    // yet.
    ASSERT_TRUE(QDir(dir.path()).mkpath("sub"));
    // Made once for the whole loop. The link dangles while a round removes a.txt and leads to it
    // again once the file is rewritten.
    ASSERT_EQ(::symlink("a.txt", Name(P("chain")).constData()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = P(c.targetFile);
        // A file left from an earlier round would bring its contents and mode along, and "not yet
        // there" would not be true.
        QFile::remove(target);
        if (c.targetExists) {
            ASSERT_TRUE(WriteFileAtomically(target, "old").Ok());
            // 0640 differs from the 0644 a new file gets under the common umask 022, so a target
            // that was replaced instead of rewritten shows by its mode.
            ASSERT_EQ(::chmod(Name(target).constData(), 0640), 0);
        }
        const QString link = P("link");
        // Removing a link deletes the link and leaves its target.
        QFile::remove(link);
        const QByteArray stored = c.target ? QByteArray(c.target) : Name(target);
        // A relative text is resolved from the link's own folder, not from the working directory,
        // so "a.txt" means the file beside the link.
        ASSERT_EQ(::symlink(stored.constData(), Name(link).constData()), 0);

        ASSERT_TRUE(WriteFileAtomically(link, "new").Ok());
        EXPECT_TRUE(S_ISLNK(LStat(link).st_mode));
        EXPECT_EQ(Contents(target), "new");
        if (c.targetExists) {
            // 07777 keeps the permission, set-ID and sticky bits and drops the file type that
            // st_mode also holds.
            EXPECT_EQ(LStat(target).st_mode & 07777, 0640u);
        }
        // In the last case the save passes through link, then chain, then a.txt. Both links must
        // survive, not just the first.
        EXPECT_TRUE(S_ISLNK(LStat(P("chain")).st_mode));
    }
}

TEST_F(FileIo, NewFilesFollowTheUmaskExistingOnesKeepTheirMode) {
    // The expected mode is 0666 without the bits of the mask: 0666 with 027 taken away is 0640.
    struct Case {
        mode_t umask;
        mode_t expected;
    } cases[] = {{077, 0600}, {022, 0644}, {027, 0640}, {002, 0664}};
    for (const Case& c : cases) {
        // The trace prints the mask in decimal, so 027 appears as 23.
        SCOPED_TRACE(c.umask);
        const QString file = P("new.txt");
        // Without this the second round would find an existing file, which keeps its mode, and the
        // new mask would not show.
        QFile::remove(file);
        {
            Umask mask(c.umask);
            ASSERT_TRUE(WriteFileAtomically(file, "1").Ok());
        }
        EXPECT_EQ(LStat(file).st_mode & 07777, c.expected);
    }
    const QString kept = P("kept.txt");
    ASSERT_TRUE(WriteFileAtomically(kept, "1").Ok());
    // A new file under the mask 077 set below would get 0600, so 0604 afterwards can only be the
    // mode kept from here.
    ASSERT_EQ(::chmod(Name(kept).constData(), 0604), 0);
    Umask mask(077);
    ASSERT_TRUE(WriteFileAtomically(kept, "2").Ok());
    EXPECT_EQ(LStat(kept).st_mode & 07777, 0604u);
    EXPECT_EQ(Contents(kept), "2");
}

TEST_F(FileIo, ReadsAcceptRegularFilesUpToTheLimitOnly) {
    ASSERT_TRUE(WriteFileAtomically(P("ten"), "0123456789").Ok());
    ASSERT_EQ(::mkfifo(Name(P("fifo")).constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", Name(P("zero")).constData()), 0);
    ASSERT_EQ(::symlink("ten", Name(P("link")).constData()), 0);
    // The limit is inclusive: ten bytes pass with limit 10, and with limit 9 the file is refused
    // with no bytes at all, not cut to nine. A refused file still counts as opened; only the
    // missing one has both flags false. The FIFO has no writer and /dev/zero has no end, so
    // reading either to its end would hang the test.
    struct Case {
        const char* file;
        qint64 limit;
        bool opened, refused;
        const char* bytes;
    } cases[] = {
        {"ten", 10, true, false, "0123456789"},
        {"link", 10, true, false, "0123456789"},
        {"ten", 9, true, true, ""},
        {"fifo", 1 << 20, true, true, ""},
        {"zero", 1 << 20, true, true, ""},
        {"missing", 10, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " limit " + std::to_string(c.limit));
        const ReadResult r = ReadWholeFile(P(c.file), c.limit);
        EXPECT_EQ(r.opened, c.opened);
        EXPECT_EQ(r.refused, c.refused);
        if (c.refused) {
            // One cause covers both kinds of refusal, the file over the limit and the entry that
            // is not a regular file.
            EXPECT_EQ(r.result.cause, FileCause::InvalidFile);
        }
        EXPECT_EQ(r.bytes, c.bytes);
    }
}

TEST_F(FileIo, OnlyOurLeftoverTemporariesAreRemoved) {
    const QStringList ours = {"Mendo.ini.mendora-Ab12Cd", "day.log.mendora-ZZZZZZ"};
    // Near misses of the marker, in turn: the plain file, no marker word, five characters, seven
    // characters, a dash among the six, and nothing before the marker.
    const QStringList theirs = {"Mendo.ini",         "Mendo.ini.Ab12Cd", "x.mendora-Ab12C",
                                "x.mendora-Ab12Cde", "x.mendora-Ab-2Cd", ".mendora-Ab12Cd"};
    for (const QString& name : ours + theirs) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A link with our marker is not followed nor removed: its target is someone else's.
    ASSERT_EQ(::symlink("Mendo.ini", Name(P("link.mendora-Ab12Cd")).constData()), 0);
    // Another user's run may be writing its temporary right now (only root can make one here).
    QStringList others;
    // Only root may give a file away, so for other users this part is left out and `others` stays
    // empty.
    if (::geteuid() == 0) {
        const QString other = "other.mendora-Qw12Er";
        QFile f(dir.filePath(other));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(::chown(Name(dir.filePath(other)).constData(), 65534, 65534), 0);
        others << other;
    }
    // The count is that of files really removed: the two in `ours`.
    EXPECT_EQ(RemoveLeftoverTemporaries(dir.path()), 2);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QStringList expected = theirs + others + QStringList{"link.mendora-Ab12Cd"};
    // Qt's listing order is not the order in which the expected names were put together, so both
    // lists are sorted before they are compared.
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

// A new file never replaces one: a taken name (also by a link, which is not followed) moves
// the new file to "-2", "-3", ... before the ending; nothing else is left in the folder.
TEST_F(FileIo, NewFilesTakeTheNextFreeName) {
    struct Case {
        const char* name;
        // An entry "link:NAME" is made as a link called NAME; the others are made as ordinary
        // files.
        QStringList before;
        const char* stem;
        const char* ending;
        const char* written;
    } cases[] = {
        {"free", {}, "r", ".txt", "r.txt"},
        {"taken", {"r.txt"}, "r", ".txt", "r-2.txt"},
        {"taken twice", {"r.txt", "r-2.txt"}, "r", ".txt", "r-3.txt"},
        {"a gap is used", {"r.txt", "r-3.txt"}, "r", ".txt", "r-2.txt"},
        {"without an ending", {"p"}, "p", "", "p-2"},
        {"a link takes the name", {"link:r.txt"}, "r", ".txt", "r-2.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each row, as names taken in one row would shift the numbers of the next.
        QTemporaryDir folder;
        const QString f = folder.path() + "/";
        QStringList expected;
        for (const QString& name : c.before) {
            if (name.startsWith("link:")) {
                // The link's target does not exist. A test such as QFile::exists would therefore
                // call the name free, although an entry already holds it.
                ASSERT_EQ(::symlink("elsewhere", Name(f + name.mid(5)).constData()), 0);
                expected << name.mid(5);
            } else {
                ASSERT_TRUE(WriteFileAtomically(f + name, "earlier").Ok());
                expected << name;
            }
        }
        QString written;
        const Umask mask(022);
        ASSERT_TRUE(WriteNewFile(f, c.stem, c.ending, "new", written).Ok());
        EXPECT_EQ(written, f + c.written);
        EXPECT_EQ(Contents(written), "new");
        for (const QString& name : c.before) {
            if (!name.startsWith("link:")) {
                EXPECT_EQ(Contents(f + name), "earlier");
            }
        }
        EXPECT_FALSE(QFile::exists(f + "elsewhere")) << "the link was not followed";
        expected << c.written;
        expected.sort();
        // QDir::System is needed here because Qt leaves links to missing files out of a listing
        // without it.
        QStringList left = QDir(f).entryList(QDir::Files | QDir::Hidden | QDir::System);
        left.sort();
        EXPECT_EQ(left, expected);
        EXPECT_EQ(LStat(written).st_mode & 0777, 0644u) << "the umask's mode";
    }
    QString written;
    const FileResult missing = WriteNewFile(P("no/such/"), "r", ".txt", "x", written);
    EXPECT_EQ(missing.cause, FileCause::BadPath);
    EXPECT_EQ(written, P("no/such/r.txt")) << "the name it was meant to have, for the message";
}

// Causes in words, as the command-line tool says them, and the window's box text.
TEST(FileProblem, CausesInWords) {
    struct Case {
        const char* name;
        // Rows that leave the action out are expected to read as writing. The action changes the
        // words for the same errno: ENOENT means a missing folder for a write and a missing file
        // for a read.
        FileProblem problem;
        const char* words;
    } cases[] = {
        {"full disk", {"/b/x", FileResultFromErrno(ENOSPC)}, "cannot write /b/x: the disk is full"},
        {"missing folder",
         {"/n/x", FileResultFromErrno(ENOENT)},
         "cannot write /n/x: the folder does not exist"},
        {"missing folder as a bad path",
         {"/n/x", {FileCause::BadPath, ENOENT}},
         "cannot write /n/x: the folder does not exist"},
        {"missing file",
         {"/n/x", FileResultFromErrno(ENOENT), FileAction::Read},
         "cannot read /n/x: the file does not exist"},
        {"read-only disk",
         {"/r/x", FileResultFromErrno(EROFS)},
         "cannot write /r/x: the disk is read-only"},
        {"permission",
         {"/p/x", FileResultFromErrno(EACCES)},
         "cannot write /p/x: permission denied"},
        {"not a regular file",
         {"/dev/zero", {FileCause::InvalidFile}, FileAction::Read},
         "cannot read /dev/zero: not a regular file"},
        {"too large",
         {"/b/x", FileResultFromErrno(EFBIG)},
         "cannot write /b/x: the file is larger than this system allows"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.problem.Words(), c.words) << c.name;
    // The leading number is not the errno: ENOSPC is 28 on Linux, yet the text begins with 13.
    EXPECT_EQ(FileProblem({"/b/x", FileResultFromErrno(ENOSPC)}).BoxText(),
              "13, /b/x could not be written");
    EXPECT_EQ(FileProblem({"/n/x", FileResultFromErrno(ENOENT), FileAction::Read}).BoxText(),
              "2, /n/x could not be read");
}

TEST_F(FileIo, StartRemovesLeftoversInTheDataFolders) {
    test::TempHome home;
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    OperationLog log(clock, dialogs);
    // The first call makes the folders so that leftovers can be placed in them; the second call
    // below plays the next start.
    ASSERT_TRUE(CreateDataFolders(log, "/opt/mendora/mendora"));
    const QString env = log.GetDataFolder() + "env/Mendo.ini.mendora-q1w2e3";
    const QString daily = log.GetDataFolder() + "log/a.log.mendora-q1w2e3";
    for (const QString& path : {env, daily}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(CreateDataFolders(log, "/opt/mendora/mendora"));
    EXPECT_FALSE(QFile::exists(env));
    EXPECT_FALSE(QFile::exists(daily));
}

}  // namespace
}  // namespace mendora
