#include "app/PrinterLink.h"

#include <QFile>
#include <QFileInfo>

#include "pages/PageTable.h"
#include "pages/system/FirmwareUpgrade.h"
#include "pages/system/SystemPage.h"
#include "printer/ControllerLoader.h"
#include "printer/PrinterSelection.h"
#include "printer/Spooler.h"
#include "printer/SpoolerQueues.h"
#include "session/Session.h"

namespace mendora {

InstanceLock::InstanceLock() : lock_(InstanceLockPath()) {
    lock_.setStaleLockTime(0);  // stale only when its process is gone, however long we run
}

bool InstanceLock::TryLock() {
    return lock_.tryLock(0);
}

QString InstanceLock::Holder() const {
    qint64 pid = 0;
    QString host, app;
    if (!lock_.getLockInfo(&pid, &host, &app))
        return QStringLiteral("an unknown process (lock file %1)").arg(lock_.fileName());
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
        return QStringLiteral("the Mendora window (process %1)").arg(pid);
    if (program == QLatin1String("mendora-cli"))
        return QStringLiteral("another mendora-cli run (process %1: %2)").arg(pid).arg(command);
    return QStringLiteral("process %1 (%2)").arg(pid).arg(command.isEmpty() ? app : command);
}

PrinterLink::PrinterLink(Session& session, FirmwareProgress progress)
    : session_(session),
      progress_(std::move(progress)),
      library_(std::make_unique<ControllerLibrary>()) {
    selection_ = std::make_unique<PrinterSelection>(
        session_, LibrarySource(*library_), SpoolerQueueLister(session_),
        [this](Controller&, const QString& printerName) { InstallFirmware(printerName); });
}

PrinterLink::~PrinterLink() = default;

QString PrinterLink::LibraryRefusal() const {
    return library_->LastRefusal();
}

void PrinterLink::InstallFirmware(const QString& printerName) {
    mendora::InstallFirmware(session_, [&](const QString& path) {
        std::unique_ptr<Spooler> spooler = PickSpoolerFor(session_, printerName);
        return progress_ && progress_(*spooler, path, printerName);
    });
}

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
        steps.backup = [pages](const QString& folder) { pages->Backup(folder); };
        steps.afterConnect = [pages] { pages->AfterConnect(); };
    }
    return steps;
}

}  // namespace mendora
