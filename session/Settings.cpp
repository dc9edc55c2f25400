#include "session/Settings.h"

#include <cstddef>

#include "base/Dialogs.h"
#include "log/OperationLog.h"
#include "session/SettingsCodec.h"

namespace mendora::res {
extern const unsigned char settings_template[];
extern const std::size_t settings_template_size;
}  // namespace mendora::res

namespace mendora {

QByteArray SettingsTemplate() {
    return QByteArray(reinterpret_cast<const char*>(res::settings_template),
                      qsizetype(res::settings_template_size));
}

bool LoadSettings(OperationLog& log, StartupSettings& out, const std::optional<QByteArray>& templ) {
    QByteArray text;
    bool refused = false;
    if (log.LoadTextFile(OperationLog::Settings, &refused)) {
        text = log.GetSettingsText();
    } else if (refused && templ && !templ->isEmpty()) {
        // A FIFO, a device or an oversized file was shown as refused: the template's values
        // apply, and the file, not being ours to replace, stays as it is.
        text = *templ;
        log.SetSettingsText(text);
    } else if (templ) {
        if (templ->isEmpty()) {
            log.dialogs().MessageBox(QStringLiteral("Failed to get res"), MessageKind::Error);
            return false;
        }
        text = *templ;
        log.SetSettingsText(text);
        log.SaveTextFile(OperationLog::Settings);  // a failure is shown; start-up goes on
    }
    out.autoBackup = ReadTagInt(text, "Environment", "AutoBackup") != 0;
    out.autoHeaterOff = ReadTagInt(text, "Environment", "AutoHeaterOff") != 0;
    out.modelName = QString::fromUtf8(ReadTagValue(text, "Model", "ModelName"));
    return true;
}

}  // namespace mendora
