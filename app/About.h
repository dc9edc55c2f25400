#pragma once
// The program's version and copyright line, from the version information the build embeds,
// so that the dialog never disagrees with the build.

#include <QString>
#include <optional>

namespace mendora {

/// The version information as built into the program (every value may be missing).
struct VersionResource {
    bool present = false;
    std::optional<QString> fileVersion, legalCopyright, internalName;
};

/// The running program's version information.
VersionResource ReadVersionResource();

struct AboutTexts {
    QString version;  ///< "Version 1.5.0.0"
    QString copyright;
    QString caption;  ///< "About Mendora"; empty keeps the dialog's own caption
};

/// The texts the version dialog shows; without a copyright value, "Version ----" and the
/// maker's fixed copyright line.
AboutTexts MakeAboutTexts(const VersionResource& resource);

/// Which controller library the run drives, for the version and environment dialogs:
/// "Controller library: PATH", with a note when it is the stand-in for the simulated
/// printer; `standInOnly`: empty unless it is the stand-in. Empty before a library is loaded
/// when `standInOnly`, else "Controller library: not loaded yet".
QString ControllerLibraryText(bool standInOnly);

inline constexpr char kFixedCopyright[] = "Copyright (C) Orvane Corporation";

}  // namespace mendora
