#pragma once
// Starting one of the printer's built-in test patterns: an empty one-page job whose device
// mode carries the pattern number and its parameter (see DeviceMode.h and PjlHeader.h for
// how they reach the printer).

#include <QString>

#include "printer/Spooler.h"

namespace mendora {

class Dialogs;

/// The message box shown when no queue can take the job.
inline constexpr char kFailOpenPrinter[] = "Fail Open Printer";

/// Sends the test-pattern job `documentName` with `pattern` and `parameter` (negative values
/// travel as two's complement) to the queue named by the profile value "PrintDevice". When
/// that value is missing, malformed or names a queue that is gone, the first queue whose
/// driver is "Orvane VX-41" is registered in its place; without one, the queue named
/// "Orvane VX-41" takes the job with the default printer's device mode.
///
/// False with the box "Fail Open Printer" when no queue can be opened; false without a box
/// when the spooler does not take the job (nothing of it is left queued). `error`, when
/// given, receives the cause for the log.
bool PrintTestPattern(Spooler& spooler, Dialogs& dialogs, const QString& documentName, int pattern,
                      int parameter, SpoolerError* error = nullptr);

}  // namespace mendora
