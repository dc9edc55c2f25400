#pragma once
// libcups, loaded when the spooler is first asked rather than at start: it brings some twenty
// libraries of its own (TLS, Kerberos, service discovery) that a run without a CUPS server, or
// one that never prints, does not need. The types come from the headers; the functions are
// looked up once, all or none.

#include <cups/cups.h>

#include <QString>

namespace mendora {

#define MENDORA_CUPS_FUNCTIONS(X) \
    X(cupsServer)                 \
    X(ippPort)                    \
    X(cupsEncryption)             \
    X(httpConnect2)               \
    X(httpSetTimeout)             \
    X(httpClose)                  \
    X(httpAssembleURIf)           \
    X(cupsLastError)              \
    X(cupsLastErrorString)        \
    X(cupsDoRequest)              \
    X(ippNewRequest)              \
    X(ippAddString)               \
    X(ippDelete)                  \
    X(cupsEnumDests)              \
    X(cupsGetOption)              \
    X(cupsCreateJob)              \
    X(cupsStartDocument)          \
    X(cupsWriteRequestData)       \
    X(cupsFinishDocument)         \
    X(cupsCancelJob2)

/// The functions of libcups this program calls, under their own names.
struct CupsApi {
#define MENDORA_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    MENDORA_CUPS_FUNCTIONS(MENDORA_CUPS_POINTER)
#undef MENDORA_CUPS_POINTER
};

/// The loaded library's functions, or null when libcups cannot be loaded here (then
/// CupsLoadFailure() says why). Loaded on the first call; later calls only look.
const CupsApi* Cups();
QString CupsLoadFailure();

}  // namespace mendora
