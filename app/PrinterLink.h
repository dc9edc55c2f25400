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
    /// How long a lock file whose holder cannot be read counts as being made right now (its
    /// maker writes the holder just after creating it).
    static constexpr qint64 kBeingMadeMs = 2000;

    explicit InstanceLock(const QString& path = QString());
    /// False when another copy holds the lock, or when the folder cannot take it
    /// (FolderProblem says so then). A lock left by a dead process is taken over, and so is
    /// one whose holder cannot be read (empty, garbage) when no process holds it.
    bool TryLock();
    /// After a refused TryLock: who holds the lock, as a user would name it ("the Mendora
    /// window (process 4711)", "another mendora-cli run (process 4712: mendora-cli status)").
    QString Holder() const;
    /// After a refused TryLock: the holder's process number (0 when unknown).
    qint64 HolderPid() const;
    /// After a refused TryLock: why the folder could not take the lock ("cannot create the
    /// lock in FOLDER: the disk is full"); empty when another copy holds it.
    QString FolderProblem() const { return folderProblem_; }

private:
    QLockFile lock_;
    QString folderProblem_;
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
