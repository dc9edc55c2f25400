/*
 * Chooses a queue, puts the pattern values into a copy of the printer's device mode and hands both
 * to the spooler. Failures up to that point show the message box; a failure of PrintPage is
 * reported through the error argument alone.
 */
#include "printer/PrintTestPattern.h"

#include "base/Dialogs.h"
#include "printer/CRegPrinter.h"

namespace mendora {

namespace {

inline constexpr char kModel[] = "Orvane VX-41";

}  // namespace

bool PrintTestPattern(Spooler& spooler, Dialogs& dialogs, const QString& documentName, int pattern,
                      int parameter, SpoolerError* error) {
    auto fail = [&](const SpoolerError& e, bool openFailed) {
        if (openFailed) dialogs.MessageBox(QLatin1String(kFailOpenPrinter), MessageKind::Warning);
        if (error) *error = e;
        return false;
    };

    CRegPrinter printer(spooler);
    const QStringList models{QLatin1String(kModel)};
    // Registration is tried only when loading the stored printer fails.
    const bool registered =
        LoadPrintDevice(spooler, printer) || RegisterPrintDevice(spooler, models, printer);

    // The job goes to the registered queue; only without one does the queue named after the
    // model take it.
    QString queue = registered ? printer.deviceNames->device : QLatin1String(kModel);
    // A registered queue isn't opened again here; the fallback name has not been checked yet, so
    // it is.
    if (!registered && !spooler.OpenQueue(queue)) return fail(spooler.LastError(), true);
    if (!printer.deviceMode)
        return fail(
            {SpoolerFailure::NoSuchQueue,
             QStringLiteral("no device mode: no printer registered and no default printer")},
            true);

    DeviceMode mode = *printer.deviceMode;
    // The casts wrap negative values: -40 becomes 4294967256.
    if (!mode.SetPrivateValues({quint32(pattern), quint32(parameter)}))
        return fail({SpoolerFailure::Refused,
                     QStringLiteral("the device mode has no room for the pattern values")},
                    true);
    if (!spooler.PrintPage(queue, documentName, mode)) return fail(spooler.LastError(), false);
    // Clears an error left in the caller's variable by an earlier call.
    if (error) *error = {};
    return true;
}

}  // namespace mendora
