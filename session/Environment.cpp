/*
 * Switches the two automatic actions for the running program first, then rewrites their tags in
 * the settings text and saves the file, logging one message if either part fails.
 */
#include "session/Environment.h"

#include "log/OperationLog.h"
#include "session/Settings.h"
#include "session/SettingsCodec.h"

namespace mendora {

bool ApplyEnvironment(OperationLog& log, StartupSettings& flags, bool autoBackup,
                      bool autoHeaterOff) {
    flags.autoBackup = autoBackup;
    flags.autoHeaterOff = autoHeaterOff;
    QByteArray text = log.GetSettingsText();
    // Both edits go into a local copy, so a missing second tag leaves the log's text untouched.
    bool ok = WriteTagValue(text, "Environment", "AutoBackup", autoBackup ? "1" : "0") &&
              WriteTagValue(text, "Environment", "AutoHeaterOff", autoHeaterOff ? "1" : "0");
    if (ok) {
        log.SetSettingsText(text);
        ok = log.SaveTextFile(OperationLog::Settings);
    }
    if (!ok)
        log.LogText(OperationLog::Both, QStringLiteral("Setting is failed. Please try it again."));
    return ok;
}

}  // namespace mendora
