#pragma once
// Finding the printer queue a test-pattern job goes to, and its device settings.
//
// The queue is remembered in the per-user profile value "PrintDevice" (QSettings, organisation
// "Orvane Corporation", application "Mendora", section "Settings") in the form
// "winspool,<queue>, ": a driver part, the queue, and an output part, separated by commas.

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "printer/DeviceMode.h"
#include "printer/Spooler.h"

namespace mendora {

inline constexpr char kProfileOrganisation[] = "Orvane Corporation";
inline constexpr char kProfileApplication[] = "Mendora";
inline constexpr char kPrintDeviceKey[] = "Settings/PrintDevice";

/// The three names a "PrintDevice" value holds.
struct DeviceNames {
    QString driver;
    QString device;  ///< the queue
    QString output;
    bool operator==(const DeviceNames&) const = default;
};

/// "winspool,<queue>, ".
QString FormatPrintDevice(const QString& queue);
/// Splits at the first two commas: driver, device, and the rest as output. Nothing when the
/// second comma is missing. A queue name with a comma in it is cut there, so such a name
/// cannot be stored (FindPrinterForModel never picks one).
std::optional<DeviceNames> ParsePrintDevice(const QString& value);
/// The profile value; empty when it is not set.
QString ReadPrintDevice();
void WritePrintDevice(const QString& value);

/// The device settings of one job: the device mode and the names of the queue it belongs to.
/// Starts as the default printer's, when there is one. A local object of each job.
class CRegPrinter {
public:
    explicit CRegPrinter(Spooler& spooler);
    virtual ~CRegPrinter() = default;

    std::optional<DeviceMode> deviceMode;
    std::optional<DeviceNames> deviceNames;
};

/// Every local queue's name mapped to its driver name, read once at construction. The map
/// orders by queue name.
class CPrinterList {
public:
    explicit CPrinterList(Spooler& spooler);

    const QMap<QString, QString>& Map() const { return map_; }
    /// False when the queues could not be listed (the map is then empty); see Error().
    bool Complete() const { return error_.Ok(); }
    const SpoolerError& Error() const { return error_; }

private:
    QMap<QString, QString> map_;
    SpoolerError error_;
};

/// Fills `printer` from the profile value: the queue it names must open. False, `printer`
/// unchanged, when the value is empty or malformed or the queue cannot be opened.
bool LoadPrintDevice(Spooler& spooler, CRegPrinter& printer);

/// The first queue, in the list's order, whose driver name begins with the first model name
/// (exact, case-sensitive). Queues whose names contain a comma are passed over: the profile
/// value could not name them.
bool FindPrinterForModel(const QStringList& models, const CPrinterList& list, QString& queue);

/// Finds a queue for the model, stores it as the profile value and loads it. False when no
/// queue fits (the profile value is then left as it was) or the queue found cannot be loaded.
bool RegisterPrintDevice(Spooler& spooler, const QStringList& models, CRegPrinter& printer);

}  // namespace mendora
