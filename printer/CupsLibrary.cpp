/*
 * Opens libcups with dlopen and fills a table of function pointers by symbol name. Cups() and
 * CupsLoadFailure() read the same static result, so whichever is called first does the loading. A
 * failed load is kept too and is not tried again during the run.
 */
#include "printer/CupsLibrary.h"

#include <dlfcn.h>

#include <QStringList>

namespace mendora {

namespace {

constexpr const char* kCupsLibrary = "libcups.so.2";

struct Loaded {
    CupsApi api;
    bool ok = false;
    QString failure;
};

Loaded Load() {
    Loaded l;
    // Kept for the rest of the run: libcups keeps threads and per-thread state.
    void* handle = ::dlopen(kCupsLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        l.failure = QStringLiteral("%1 could not be loaded: %2")
                        .arg(QLatin1String(kCupsLibrary), QString::fromLocal8Bit(::dlerror()));
        return l;
    }
    QStringList missing;
// The one name gives both the struct member and the dlsym string, so an entry added to
// MENDORA_CUPS_FUNCTIONS is resolved here as well.
#define MENDORA_CUPS_RESOLVE(name)                                               \
    l.api.name = reinterpret_cast<decltype(l.api.name)>(::dlsym(handle, #name)); \
    if (!l.api.name) missing << QStringLiteral(#name);
    MENDORA_CUPS_FUNCTIONS(MENDORA_CUPS_RESOLVE)
#undef MENDORA_CUPS_RESOLVE
    if (!missing.isEmpty()) {
        l.failure = QStringLiteral("%1 lacks %2")
                        .arg(QLatin1String(kCupsLibrary), missing.join(QStringLiteral(", ")));
        // Drops the pointers that did resolve, so no half-filled table is left.
        l.api = {};
        return l;
    }
    l.ok = true;
    return l;
}

const Loaded& TheLibrary() {
    static const Loaded loaded = Load();  // once, also when threads ask at the same time
    return loaded;
}

}  // namespace

const CupsApi* Cups() {
    const Loaded& l = TheLibrary();
    return l.ok ? &l.api : nullptr;
}

QString CupsLoadFailure() {
    return TheLibrary().failure;
}

}  // namespace mendora
