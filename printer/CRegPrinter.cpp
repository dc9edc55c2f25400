/*
 * Chooses the print queue for a job and loads its device mode, remembering the queue in the user's
 * profile. LoadPrintDevice reads and parses the stored value and asks the spooler for the mode.
 * RegisterPrintDevice searches the queues by driver name, stores the match and then loads it the
 * same way. A CRegPrinter starts with the default printer's settings, which a successful load
 * replaces.
 */
#include "printer/CRegPrinter.h"

#include <QSettings>

namespace mendora {

namespace {

// The per-user profile the value lives in.
struct Profile : QSettings {
    Profile()
        : QSettings(QLatin1String(kProfileOrganisation), QLatin1String(kProfileApplication)) {}
};

}  // namespace

QString FormatPrintDevice(const QString& queue) {
    return QStringLiteral("winspool,%1, ").arg(queue);
}

// The output part keeps its blank: "winspool,Q1, " gives "winspool", "Q1" and " ". Commas after
// the second stay in the output part.
std::optional<DeviceNames> ParsePrintDevice(const QString& value) {
    const qsizetype first = value.indexOf(',');
    if (first < 0) return std::nullopt;
    const qsizetype second = value.indexOf(',', first + 1);
    if (second < 0) return std::nullopt;
    return DeviceNames{value.left(first), value.mid(first + 1, second - first - 1),
                       value.mid(second + 1)};
}

QString ReadPrintDevice() {
    Profile profile;
    const QVariant v = profile.value(QLatin1String(kPrintDeviceKey));
    // A hand-edited value without quotes reads back as a list split at its commas.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(',');
    return v.toString();
}

void WritePrintDevice(const QString& value) {
    Profile profile;
    profile.setValue(QLatin1String(kPrintDeviceKey), value);
    // Writes the value out now instead of leaving it to QSettings' own timing.
    profile.sync();
}

CRegPrinter::CRegPrinter(Spooler& spooler) {
    const auto queues = spooler.EnumerateQueues();
    if (!queues) return;
    for (const SpoolerQueue& q : *queues) {
        if (!q.isDefault) continue;
        deviceMode = spooler.GetDeviceMode(q.name);
        // The names are set only together with a mode, so a default queue that yields no mode
        // leaves both members empty.
        if (deviceMode) deviceNames = DeviceNames{QStringLiteral("winspool"), q.name, QString()};
        return;
    }
}

CPrinterList::CPrinterList(Spooler& spooler) {
    const auto queues = spooler.EnumerateQueues();
    if (!queues) {
        error_ = spooler.LastError();
        return;
    }
    for (const SpoolerQueue& q : *queues) map_.insert(q.name, q.driver);
}

bool LoadPrintDevice(Spooler& spooler, CRegPrinter& printer) {
    const QString value = ReadPrintDevice();
    if (value.isEmpty()) return false;
    const auto names = ParsePrintDevice(value);
    if (!names) return false;
    // Held in a local until it is known to exist; the printer's mode and names then change
    // together or not at all.
    auto mode = spooler.GetDeviceMode(names->device);
    if (!mode) return false;
    printer.deviceNames = *names;
    printer.deviceMode = std::move(mode);
    return true;
}

bool FindPrinterForModel(const QStringList& models, const CPrinterList& list, QString& queue) {
    if (models.isEmpty()) return false;
    // Only the first model name is compared; further entries in the list have no effect.
    const QString& model = models.first();
    for (auto it = list.Map().cbegin(); it != list.Map().cend(); ++it) {
        if (it.key().contains(',')) continue;
        if (it.value().startsWith(model, Qt::CaseSensitive)) {
            queue = it.key();
            return true;
        }
    }
    return false;
}

bool RegisterPrintDevice(Spooler& spooler, const QStringList& models, CRegPrinter& printer) {
    const CPrinterList list(spooler);
    QString queue;
    if (!FindPrinterForModel(models, list, queue)) return false;
    WritePrintDevice(FormatPrintDevice(queue));
    // Loading back through the profile puts the new value through the same parsing and opening as
    // a remembered one.
    return LoadPrintDevice(spooler, printer);
}

}  // namespace mendora
