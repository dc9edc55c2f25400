// The single-instance lock against odd lock files and folders: a holder that cannot be read
// is stale once no process holds the file, a live holder keeps it, and a folder that cannot
// take the lock is said as such instead of "already running".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "FileSizeLimit.h"
#include "app/PrinterLink.h"

namespace mendora {
namespace {

QString Made(const QString& path, const QByteArray& bytes, qint64 ageMs) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.flush();  // the write's own time stamp first, then the age
    f.setFileTime(QDateTime::currentDateTime().addMSecs(-ageMs), QFileDevice::FileModificationTime);
    return path;
}

constexpr qint64 kTwoDays = qint64(2) * 24 * 3600 * 1000;

TEST(InstanceLock, LockFilesWhoseHolderCannotBeRead) {
    struct Case {
        const char* name;
        QByteArray content;
        qint64 ageMs;
        bool heldByAProcess;
        bool taken;
    } cases[] = {
        {"empty, two days old", "", kTwoDays, false, true},
        {"garbage, two days old", "not a lock\n\x01\x02", kTwoDays, false, true},
        {"empty, a minute old", "", 60000, false, true},
        {"a dead process's", "999999999\nMendora\n" + QByteArray(), kTwoDays, false, true},
        {"empty, just being made", "", 0, false, false},
        {"garbage, held by a live process", "garbage", kTwoDays, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = Made(dir.filePath("Mendora.lock"), c.content, c.ageMs);
        int held = -1;
        if (c.heldByAProcess) {
            held = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        }
        InstanceLock lock(path);
        EXPECT_EQ(lock.TryLock(), c.taken);
        EXPECT_TRUE(lock.FolderProblem().isEmpty()) << lock.FolderProblem().toStdString();
        if (!c.taken)
            EXPECT_TRUE(lock.Holder().startsWith("an unknown process"))
                << lock.Holder().toStdString();
        else
            EXPECT_FALSE(InstanceLock(path).TryLock()) << "taken over, so held now";
        if (held >= 0) ::close(held);
    }
}

TEST(InstanceLock, FolderThatCannotTakeTheLockIsItsOwnError) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString folder;
        std::function<void()> prepare;
        const char* cause;
        bool needsNonRoot = false;
    } cases[] = {
        {"missing folder", dir.filePath("gone"), [] {}, "the folder does not exist"},
        {"read-only folder", dir.filePath("ro"),
         [&] {
             QDir().mkpath(dir.filePath("ro"));
             QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
         },
         "permission denied", true},
        {"full folder", dir.filePath("full"), [&] { QDir().mkpath(dir.filePath("full")); },
         "the file is larger than this system allows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // permissions do not stop root
        c.prepare();
        InstanceLock lock(c.folder + "/Mendora.lock");
        bool taken = true;
        {
            // A file may hold no more than a few bytes: the disk is as good as full.
            std::optional<test::FileSizeLimit> full;
            if (QString(c.name) == "full folder") full.emplace(8);
            taken = lock.TryLock();
        }
        EXPECT_FALSE(taken);
        EXPECT_EQ(lock.FolderProblem(),
                  "cannot create the lock in " + c.folder + ": " + QString(c.cause));
        EXPECT_TRUE(QDir(c.folder).entryList(QDir::Files | QDir::Hidden).isEmpty())
            << "nothing is left in the folder";
    }
}

}  // namespace
}  // namespace mendora
