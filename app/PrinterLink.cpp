#include "app/PrinterLink.h"

#include "pages/FirmwareUpgrade.h"
#include "pages/PageTable.h"
#include "pages/SystemPage.h"
#include "printer/ControllerLoader.h"
#include "printer/PrinterSelection.h"
#include "printer/Spooler.h"
#include "printer/SpoolerQueues.h"
#include "session/Session.h"

namespace mendora {

InstanceLock::InstanceLock() : lock_(InstanceLockPath()) {
    lock_.setStaleLockTime(0);  // stale only when its process is gone, however long we run
}

bool InstanceLock::TryLock() { return lock_.tryLock(0); }

PrinterLink::PrinterLink(Session& session, FirmwareProgress progress)
    : session_(session), progress_(std::move(progress)), library_(std::make_unique<ControllerLibrary>()) {
    selection_ = std::make_unique<PrinterSelection>(
        session_, LibrarySource(*library_), SpoolerQueueLister(session_),
        [this](Controller&, const QString& printerName) { InstallFirmware(printerName); });
}

PrinterLink::~PrinterLink() = default;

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
