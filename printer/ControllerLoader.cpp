#include "printer/ControllerLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#include <cstring>

#include "printer/Controller.h"
#include "printer/ControllerApi.h"

namespace mendora {

namespace {

// The program's own folder (the build tree), then where an installation keeps the library.
// Without an application object the executable's own folder, never the current one.
QStringList ProgramFolder() {
    const QString folder = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    QStringList folders{folder,
                        QDir::cleanPath(QDir(folder).filePath(QStringLiteral("../lib/mendora")))};
#ifdef MENDORA_CONTROLLER_DIR
    // The installation's private folder (a multiarch one on Debian).
    const QString installed =
        QDir::cleanPath(QDir(folder).filePath(QStringLiteral("../" MENDORA_CONTROLLER_DIR)));
    if (!folders.contains(installed)) folders << installed;
#endif
    return folders;
}

// The version text for a log line: at most 16 bytes, never past its zero, unprintable
// bytes as \xNN.
QString Shown(const char* text) {
    if (!text) return QStringLiteral("no text (null)");
    QString out = QStringLiteral("\"");
    for (int i = 0; i < 16 && text[i]; ++i) {
        // Where char is signed, a byte such as 0xE9 would be negative; the cast keeps it in 0 to
        // 255, so it prints as \xe9.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c >= 0x20 && c < 0x7F) ? QString(QChar(c))
                                       : QStringLiteral("\\x%1").arg(c, 2, 16, QChar('0'));
        // Reached only when the first 16 bytes are all nonzero, so text[16] is at worst the
        // terminating zero.
        if (i == 15 && text[16]) out += QStringLiteral("...");
    }
    return out + QStringLiteral("\"");
}

// The file a resolved symbol lives in (the loader may have found the library anywhere).
QString FileOf(void* symbol, const QString& fallback) {
    Dl_info info{};
    // dladdr returns 0 when it finds no match; then, as for a null symbol, the caller's path is
    // used, so a message can still name a file.
    if (symbol && dladdr(symbol, &info) && info.dli_fname)
        return QString::fromLocal8Bit(info.dli_fname);
    return fallback;
}

// The process's loaded library (one per process: it is never unloaded).
std::optional<LoadedLibrary>& LoadedLibraryRecord() {
    static std::optional<LoadedLibrary> record;
    return record;
}

// Whether the system's search order could find `file` (a maker's library installed
// system-wide): in a folder of LD_LIBRARY_PATH, in the loader's cache (every folder of
// ld.so.conf) or in a default folder. Only a "could": a yes lets the dynamic loader itself
// search; a no spares the lookups that would all fail. Relative entries count as a yes.
bool SystemMayHold(const QString& file) {
    const QStringList defaults{
#ifdef MENDORA_MULTIARCH
        QStringLiteral("/lib/" MENDORA_MULTIARCH), QStringLiteral("/usr/lib/" MENDORA_MULTIARCH),
#endif
        QStringLiteral("/lib"), QStringLiteral("/usr/lib")};
    QStringList folders =
        qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& folder : folders)
        if (!QDir::isAbsolutePath(folder)) return true;
    folders << defaults;
    for (const QString& folder : folders)
        if (QFileInfo::exists(QDir(folder).filePath(file))) return true;
    QFile cache(QStringLiteral("/etc/ld.so.cache"));
    if (!cache.open(QIODevice::ReadOnly)) return true;
    // The cache holds each library's file name as a zero-terminated text.
    const QByteArray entry = QByteArray(1, '\0') + QFile::encodeName(file) + '\0';
    return cache.readAll().contains(entry);
}

}  // namespace

std::optional<LoadedLibrary> LoadedControllerLibrary() {
    return LoadedLibraryRecord();
}

ControllerLibrary::ControllerLibrary(QString name)
    : ControllerLibrary(std::move(name), ProgramFolder()) {}

ControllerLibrary::ControllerLibrary(QString name, QStringList folders)
    : name_(std::move(name)), folders_(std::move(folders)) {}

// Defined here because unique_ptr needs the complete QLibrary type, which the header only
// forward-declares.
ControllerLibrary::~ControllerLibrary() = default;

bool ControllerLibrary::Load() {
    // The system's search order first, so that a maker's library installed system-wide wins
    // over our stand-in; then our own folders, each by its full file name (absolute folders
    // only: nothing is looked up relative to the current folder).
    const QString file = QStringLiteral("lib%1.so").arg(name_);
    QStringList tried;
    QStringList candidates;
    if (SystemMayHold(file)) candidates << name_;
    for (const QString& folder : folders_) {
        if (!QDir::isAbsolutePath(folder)) continue;
        const QString path = QDir(folder).filePath(file);
        if (QFileInfo::exists(path)) candidates << path;
    }
    for (const QString& candidate : candidates) {
        auto library = std::make_unique<QLibrary>(candidate);
        if (library->load()) {
            filePath_ = library->fileName();
            library_ = std::move(library);
            return true;
        }
        tried << library->errorString();
    }
    if (candidates.isEmpty()) tried << QStringLiteral("no file %1 in any of them").arg(file);
    lastRefusal_ =
        QStringLiteral(
            "Controller library %1 could not be loaded (system library "
            "path, then %2): %3")
            .arg(name_, folders_.join(QStringLiteral(", ")), tried.join(QStringLiteral("; ")));
    return false;
}

// Requires a held library: library_ is dereferenced unchecked, so Load must have succeeded first.
void* ControllerLibrary::Resolve(const char* symbol) {
    return reinterpret_cast<void*>(library_->resolve(symbol));
}

std::shared_ptr<Controller> LoadController(ControllerLibrary& handle,
                                           std::shared_ptr<Controller>& lastObject) {
    handle.lastRefusal_.clear();
    if (!handle.IsLoaded() && !handle.Load()) return nullptr;

    void* versionSymbol = handle.Resolve(VX41_EXPORT_GET_API_VERSION);
    const QString file = FileOf(versionSymbol, handle.filePath_);
    if (!versionSymbol) {
        handle.lastRefusal_ = QStringLiteral("Controller library %1 has no export %2")
                                  .arg(file, QLatin1String(VX41_EXPORT_GET_API_VERSION));
        return nullptr;
    }
    handle.filePath_ = file;

    // The version text must be "V141" and its zero: five bytes. strncmp stops at the first
    // difference, so a shorter text is never read past its own zero.
    const char* version = reinterpret_cast<GetAPIVersionFunc>(versionSymbol)();
    if (!version || std::strncmp(version, VX41_API_VERSION, sizeof(VX41_API_VERSION)) != 0) {
        handle.lastRefusal_ =
            QStringLiteral("Controller library %1 reports API version %2; expected \"%3\"")
                .arg(file, Shown(version), QLatin1String(VX41_API_VERSION));
        return nullptr;
    }

    void* factorySymbol = handle.Resolve(VX41_EXPORT_CONTROLLER_API);
    if (!factorySymbol) {
        handle.lastRefusal_ = QStringLiteral("Controller library %1 has no export %2")
                                  .arg(file, QLatin1String(VX41_EXPORT_CONTROLLER_API));
        return nullptr;
    }
    ControllerApi* api = reinterpret_cast<VX41ControllerAPIFunc>(factorySymbol)();
    if (!api) {
        handle.lastRefusal_ = QStringLiteral("Controller library %1: %2 returned no object")
                                  .arg(file, QLatin1String(VX41_EXPORT_CONTROLLER_API));
        return nullptr;
    }
    handle.standIn_ = handle.Resolve(MENDORA_EXPORT_STAND_IN) != nullptr;
    LoadedLibraryRecord() = LoadedLibrary{file, handle.standIn_};
    lastObject = std::make_shared<Controller>(api);
    return lastObject;
}

}  // namespace mendora
