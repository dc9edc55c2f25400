#include "app/PrinterLink.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "base/FileIo.h"
#include "pages/PageTable.h"
#include "pages/system/FirmwareUpgrade.h"
#include "pages/system/SystemPage.h"
#include "printer/ControllerLoader.h"
#include "printer/PrinterSelection.h"
#include "printer/Spooler.h"
#include "printer/SpoolerQueues.h"
#include "session/Session.h"

namespace mendora {

namespace {

// Why a file cannot be made in `folder`: the cause of making one there and writing a lock's
// worth of bytes into it.
QString WhyFolderRefuses(const QString& folder) {
    QString probe;
    const FileResult r = WriteNewFile(folder + QLatin1Char('/'), QStringLiteral(".Mendora.probe"),
                                      QString(), QByteArray(64, '\n'), probe);
    if (r.Ok()) {
        QFile::remove(probe);
        return QCoreApplication::translate("mendora::InstanceLock",
                                           "the lock file could not be made");
    }
    return FileProblem{folder, r}.CauseWords();
}

// No process holds the lock file: every holder keeps an exclusive flock on it while it lives.
bool NobodyHolds(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);  // also lets go of the flock we took
    return free;
}

}  // namespace

InstanceLock::InstanceLock(const QString& path)
    : lock_(path.isEmpty() ? InstanceLockPath() : path) {
    lock_.setStaleLockTime(0);  // stale only when its process is gone, however long we run
}

bool InstanceLock::TryLock() {
    folderProblem_.clear();
    if (lock_.tryLock(0)) return true;
    if (lock_.error() != QLockFile::LockFailedError) {
        const QString folder = QFileInfo(lock_.fileName()).absolutePath();
        folderProblem_ =
            QCoreApplication::translate("mendora::InstanceLock", "cannot create the lock in %1: %2")
                .arg(folder, WhyFolderRefuses(folder));
        return false;
    }
    // A holder that cannot be read (an empty or garbage file) is only its maker's while the
    // maker has just made it; otherwise it is stale unless a process holds the file.
    qint64 pid = 0;
    QString host, app;
    if (lock_.getLockInfo(&pid, &host, &app)) return false;
    const QFileInfo info(lock_.fileName());
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    if (qAbs(age) < kBeingMadeMs || !NobodyHolds(lock_.fileName())) return false;
    lock_.removeStaleLockFile();
    return lock_.tryLock(0);
}

qint64 InstanceLock::HolderPid() const {
    qint64 pid = 0;
    QString host, app;
    return lock_.getLockInfo(&pid, &host, &app) ? pid : 0;
}

QString InstanceLock::Holder() const {
    qint64 pid = 0;
    QString host, app;
    if (!lock_.getLockInfo(&pid, &host, &app))
        return QCoreApplication::translate("mendora::InstanceLock",
                                           "an unknown process (lock file %1)")
            .arg(lock_.fileName());
    // The window and the command-line tool share one application name; the program file
    // tells them apart.
    const QString program =
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    QString command;
    if (cmdline.open(QIODevice::ReadOnly)) {
        QList<QByteArray> parts = cmdline.readAll().split('\0');
        while (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
        if (!parts.isEmpty())
            parts.first() =
                QFileInfo(QString::fromLocal8Bit(parts.first())).fileName().toLocal8Bit();
        command = QString::fromLocal8Bit(parts.join(' '));
    }
    if (program == QLatin1String("mendora"))
        return QCoreApplication::translate("mendora::InstanceLock",
                                           "the Mendora window (process %1)")
            .arg(pid);
    if (program == QLatin1String("mendora-cli"))
        return QCoreApplication::translate("mendora::InstanceLock",
                                           "another mendora-cli run (process %1: %2)")
            .arg(pid)
            .arg(command);
    return QCoreApplication::translate("mendora::InstanceLock", "process %1 (%2)")
        .arg(pid)
        .arg(command.isEmpty() ? app : command);
}

QString LibraryLogLine(const ControllerLibrary& library) {
    return library.IsStandIn()
               ? QStringLiteral(
                     "Controller library %1 loaded: the stand-in for the simulated "
                     "printer vx41sim, not the maker's library")
                     .arg(library.FilePath())
               : QStringLiteral("Controller library %1 loaded").arg(library.FilePath());
}

PrinterLink::PrinterLink(Session& session, FirmwareProgress progress)
    : session_(session),
      progress_(std::move(progress)),
      library_(std::make_unique<ControllerLibrary>()) {
    selection_ = std::make_unique<PrinterSelection>(
        session_,
        // The first controller object says which library this run drives, into the log.
        [this, load = LibrarySource(*library_)] {
            std::shared_ptr<Controller> c = load();
            if (c && !libraryLogged_) {
                libraryLogged_ = true;
                session_.log().LogText(OperationLog::FileOnly, LibraryLogLine(*library_));
            }
            return c;
        },
        SpoolerQueueLister(session_),
        [this](Controller&, const QString& printerName) { InstallFirmware(printerName); });
}

PrinterLink::~PrinterLink() = default;

QString PrinterLink::LibraryRefusal() const {
    return library_->LastRefusal();
}

// The printer name comes from the selection because the session learns it only after the choice
// returns. Each call of the callback picks its own spooler, which lives until progress_ is done.
void PrinterLink::InstallFirmware(const QString& printerName) {
    mendora::InstallFirmware(session_, [&](const QString& path) {
        std::unique_ptr<Spooler> spooler = PickSpoolerFor(session_, printerName);
        return progress_ && progress_(*spooler, path, printerName);
    });
}

// The callbacks hold this and pages as plain pointers, so both must outlive the returned steps.
// buildPages is left for the caller to fill in.
ConnectionSteps PrinterLink::Steps(std::function<void(PrinterSelection&)> choose, PageSet* pages) {
    ConnectionSteps steps;
    steps.selectPrinter = [this, choose = std::move(choose)](QString& model, QString& serial) {
        if (choose) choose(*selection_);
        model = selection_->SelectedModel();
        serial = selection_->Serial();
        session_.SetPrinterName(selection_->PrinterName());
    };
    if (pages) {
        // The system page's firmware button runs the same progress on the connected printer.
        if (auto* system = pages->As<SystemPage>(PageId::System))
            system->SetFirmwareDialog([this](const QString& path) {
                std::unique_ptr<Spooler> spooler = PickSpoolerFor(session_);
                return progress_ && progress_(*spooler, path, session_.PrinterName());
            });
        // Without pages, backup and afterConnect stay empty and RunConnectionFlow skips them.
        steps.backup = [pages](const QString& folder) { pages->Backup(folder); };
        steps.afterConnect = [pages] { pages->AfterConnect(); };
    }
    return steps;
}

}  // namespace mendora
