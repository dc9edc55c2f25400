#pragma once
// Loading the controller library and making controller objects.
//
// The library is found by its bare name "VX41Controller" (libVX41Controller.so) in the
// system's library search order, then in the program's own folders, where the build and the
// installation put the stand-in library. The system's search runs only where it could find
// the file (LD_LIBRARY_PATH, the loader's cache, the default folders), and our folders are
// tried by full file name where the file is, so the usual start makes no failed lookup. Once loaded
// it stays loaded until the process ends: objects it made may still be alive, and its code must not
// vanish under them.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLibrary;

namespace mendora {

class Controller;

/// The library handle: empty until the first successful load, then kept for the whole run.
class ControllerLibrary {
public:
    static constexpr const char* kDefaultName = "VX41Controller";

    /// `name`: bare library name; `folders`: tried in order after the system's search order
    /// (default: the program's own folder). Tests point both at their own libraries.
    explicit ControllerLibrary(QString name = QString::fromLatin1(kDefaultName));
    ControllerLibrary(QString name, QStringList folders);
    ~ControllerLibrary();  // leaves the library loaded (QLibrary unloads only on request)
    ControllerLibrary(const ControllerLibrary&) = delete;
    ControllerLibrary& operator=(const ControllerLibrary&) = delete;

    bool IsLoaded() const { return library_ != nullptr; }
    /// The file that was loaded (empty before).
    QString FilePath() const { return filePath_; }
    /// The loaded library is our stand-in for the simulated printer, not the maker's.
    bool IsStandIn() const { return standIn_; }
    /// Why the last LoadController gave no object: what was expected, what came, which file.
    QString LastRefusal() const { return lastRefusal_; }

private:
    friend std::shared_ptr<Controller> LoadController(ControllerLibrary&,
                                                      std::shared_ptr<Controller>&);
    bool Load();
    void* Resolve(const char* symbol);

    QString name_;
    QStringList folders_;
    std::unique_ptr<QLibrary> library_;  // deleting a QLibrary does not unload it
    QString filePath_;
    QString lastRefusal_;
    bool standIn_ = false;
};

/// The controller library this process loaded: its file, and whether it is the stand-in.
struct LoadedLibrary {
    QString path;
    bool standIn = false;
};
/// Nothing until a library has given its first controller object (it then stays loaded).
std::optional<LoadedLibrary> LoadedControllerLibrary();

/// Loads the library unless `handle` holds it, checks its version text ("V141" with its zero)
/// and asks its factory for a new object. On success the object becomes `lastObject` and is
/// returned; any refusal returns null, leaves `lastObject` as it was and says why in
/// handle.LastRefusal(). Never throws, never unloads the library.
std::shared_ptr<Controller> LoadController(ControllerLibrary& handle,
                                           std::shared_ptr<Controller>& lastObject);

}  // namespace mendora
