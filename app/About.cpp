/*
 * Turns the build's version values and the loaded controller library into display text.
 * MakeAboutTexts works only from the record it is handed, which ReadVersionResource fills from
 * build constants. ControllerLibraryText asks the loader at each call, so its answer can change
 * during a run.
 */
#include "app/About.h"

#include "VersionInfo.h"
#include "printer/ControllerLoader.h"
#include "session/Labels.h"

namespace mendora {

VersionResource ReadVersionResource() {
    VersionResource r;
    r.present = true;
    r.fileVersion = QStringLiteral(MENDORA_FILE_VERSION);
    r.legalCopyright = QStringLiteral(MENDORA_LEGAL_COPYRIGHT);
    r.internalName = QStringLiteral(MENDORA_INTERNAL_NAME);
    return r;
}

QString ControllerLibraryText(bool standInOnly) {
    const std::optional<LoadedLibrary> loaded = LoadedControllerLibrary();
    if (!loaded) return standInOnly ? QString() : Label("Controller library: not loaded yet");
    if (loaded->standIn)
        return Label("Controller library: %1 (the stand-in for the simulated printer vx41sim)")
            .arg(loaded->path);
    return standInOnly ? QString() : Label("Controller library: %1").arg(loaded->path);
}

AboutTexts MakeAboutTexts(const VersionResource& resource) {
    AboutTexts t;
    // An absent record leaves all three texts empty, without even the fallback lines below.
    if (!resource.present) return t;
    QString internalName;
    bool complete = false;
    if (resource.fileVersion) {
        t.version = Label("Version %1").arg(*resource.fileVersion);
        if (resource.legalCopyright) {
            t.copyright = *resource.legalCopyright;
            complete = true;
        }
        // Read only beside a file version; a name on its own yields no caption.
        if (resource.internalName) internalName = *resource.internalName;
    }
    if (!complete) {
        t.version = Label("Version %1").arg(QStringLiteral("----"));
        t.copyright = QString::fromLatin1(kFixedCopyright);
    }
    if (!internalName.isEmpty()) t.caption = Label("About %1").arg(internalName);
    return t;
}

}  // namespace mendora
