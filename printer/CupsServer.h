#pragma once
// Whether a CUPS server can be there at all, told without loading libcups: the server is
// picked the way libcups picks it (CUPS_SERVER, then ServerName in the system's and then the
// user's client.conf, then its local socket when that exists, then localhost), and only a
// server that surely is not there (a socket path with no socket, localhost refusing the port)
// counts as absent. Anything else is left to libcups.

#include <QString>

#include <optional>

namespace mendora {

/// The server libcups would use, or nothing when that cannot be told without it.
std::optional<QString> CupsServerName();

/// True only when no CUPS server can answer here.
bool NoCupsServerHere();

}  // namespace mendora
