#pragma once
// The two automatic actions of the connection flow, switched from the environment dialog.

namespace mendora {

class OperationLog;
struct StartupSettings;

/// Takes the new flags (they hold for the rest of the run whatever happens), writes them into
/// the settings text and the file. On failure logs "Setting is failed. Please try it again."
/// and returns false (the dialog stays open).
bool ApplyEnvironment(OperationLog& log, StartupSettings& flags, bool autoBackup,
                      bool autoHeaterOff);

}  // namespace mendora
