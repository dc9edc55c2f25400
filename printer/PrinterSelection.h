#pragma once
// Choosing and connecting the printer: the installed queues of the supported model (and a
// configured printer on another port) are listed and probed through the controller library;
// Connect opens the chosen one, reads its serial number and judges its firmware.
// Probing never leaves a printer connected, and every controller object obtained is
// released exactly once when it is dropped.
//
// The probes do not hold the dialog: each row is listed at once as "checking", its probe is
// handed to the controller thread (printer/CallGate.h), and the row's status is filled in
// when the answer comes (with three stopped printers the list is there at once and each row
// fills in after the library's deadline). A Refresh drops the answers still due for the rows
// it replaces.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mendora {

class Controller;
class ControllerLibrary;
class Session;

struct PrinterRow {
    QString name, status, port, model;
};

/// A local printer queue and its driver name, as the spooler lists them.
struct PrinterQueue {
    QString name;
    QString driver;
    QString port = {};  ///< where its jobs go; empty: "USB"
};
/// The installed queues; nothing when the spooler could not be asked.
using QueueLister = std::function<std::optional<std::vector<PrinterQueue>>()>;
/// Loads the controller library (once) and returns a fresh controller object, or null.
using ControllerSource = std::function<std::shared_ptr<Controller>()>;
/// The source over the controller library: LoadController with the library handle.
ControllerSource LibrarySource(ControllerLibrary& library);
/// The firmware installation, run on the connected controller when the engineer agrees.
using FirmwareInstaller = std::function<void(Controller&, const QString& printerName)>;

class PrinterSelection {
public:
    PrinterSelection(Session& session, ControllerSource load, QueueLister queues,
                     FirmwareInstaller installFirmware = {});
    ~PrinterSelection();

    enum class Outcome {
        None,            ///< nothing happened that closes the dialog
        Connected,       ///< connected; OK keeps the connection
        CloseCancelled,  ///< the dialog closes without a printer (firmware branch)
    };

    /// Ends a connection still held, reads the configured printer and builds the rows.
    void OnInitDialog();
    int RebuildPrinterRows();
    void ProbeConfiguredPrinter();
    /// Adds a row for every queue whose driver is `model` (without regard to case).
    /// -1 when the spooler could not be asked.
    int EnumeratePrinters(const QString& model);
    void OnRefresh() { RebuildPrinterRows(); }
    /// `listener` is told each time a probe's answer fills in a row's status.
    void SetRowsChanged(std::function<void()> listener) { rowsChanged_ = std::move(listener); }
    /// Probes whose answers have not come yet.
    int ProbesOut() const { return probesOut_; }

    /// Connects the printer of the list item `item` (display order); nothing = no selection.
    Outcome OnConnect(std::optional<int> item);
    bool IsFirmwareCompatible();
    /// True when the dialog may close with OK (a printer is connected).
    bool OnOK();
    void OnCancel();

    /// The rows in the list's order: sorted by printer name.
    std::vector<PrinterRow> DisplayRows() const;
    const std::vector<PrinterRow>& Rows() const { return rows_; }

    QString SelectedModel() const { return selectedModel_; }
    QString Serial() const { return serial_; }
    /// The spooler queue of the connected printer (firmware travels to it).
    QString PrinterName() const { return printerName_; }
    QString ModelBox() const { return modelBox_; }
    QString SerialBox() const { return serialBox_; }
    QString StatusBox() const { return statusBox_; }
    QStringList SupportedModels() const { return supported_; }

private:
    void Probe(size_t row);
    void Drop(bool release);

    Session& session_;
    ControllerSource load_;
    QueueLister queues_;
    FirmwareInstaller installFirmware_;

    QString selectedModel_, serial_, printerName_;
    QString configuredModel_, configuredNickName_, configuredPort_;
    bool configuredSupported_ = false;
    QStringList supported_;
    std::vector<PrinterRow> rows_;
    QString modelBox_, serialBox_, statusBox_;
    std::function<void()> rowsChanged_;
    int probesOut_ = 0;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);  ///< rows of one rebuild
};

/// The firmware text's release number ("1.31;…" -> 131) is 131 or more.
bool IsFirmwareTextCompatible(const QByteArray& firmwareText);

}  // namespace mendora
