#pragma once
// What the window and the command-line tool share to reach a printer: the single-instance
// lock, the printer selection over the controller library and the spooler's queues (with the
// firmware installation it offers), and the connection flow's steps built from it, the
// automatic backup of the pages included.

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

#include "app/ConnectionFlow.h"

namespace mendora {

class ControllerLibrary;
class PageSet;
class PrinterSelection;
class Session;
class Spooler;

/// One copy of the program (window or command-line tool) at a time; held while it lives.
class InstanceLock {
public:
    InstanceLock();
    /// False when another copy holds the lock (a lock left by a dead process is taken over).
    bool TryLock();
    /// After a refused TryLock: who holds the lock, as a user would name it ("the Mendora
    /// window (process 4711)", "another mendora-cli run (process 4712: mendora-cli status)").
    QString Holder() const;
    /// After a refused TryLock: the holder's process number (0 when unknown).
    qint64 HolderPid() const;

private:
    QLockFile lock_;
};

/// Runs the firmware installation's progress for `path` on `printerName` with `spooler`;
/// true for its OK result.
using FirmwareProgress =
    std::function<bool(Spooler& spooler, const QString& path, const QString& printerName)>;

class PrinterLink {
public:
    PrinterLink(Session& session, FirmwareProgress progress);
    ~PrinterLink();

    PrinterSelection& selection() { return *selection_; }
    /// Why the controller library gave no controller object the last time (empty if it did).
    QString LibraryRefusal() const;

    /// The logged firmware installation (file choice, progress, outcome) on `printerName`.
    void InstallFirmware(const QString& printerName);

    /// The connection flow's steps: `choose` runs the selection (the dialog, or the
    /// command-line tool's pick), then its outcome is taken over; the backup runs the pages'
    /// backups of `pages`, and the system page of `pages` gets the firmware progress.
    ConnectionSteps Steps(std::function<void(PrinterSelection&)> choose, PageSet* pages);

private:
    Session& session_;
    FirmwareProgress progress_;
    std::unique_ptr<ControllerLibrary> library_;
    std::unique_ptr<PrinterSelection> selection_;
    bool libraryLogged_ = false;
};

/// The log line that names the loaded controller library's file and says when it is the
/// stand-in for the simulated printer.
QString LibraryLogLine(const ControllerLibrary& library);

}  // namespace mendora
