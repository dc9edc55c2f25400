/*
 * Works out which CUPS server would be used and whether it can be ruled out cheaply.
 * CupsServerName() picks the name from the environment, the client.conf files and the local
 * socket. NoCupsServerHere() then tests it, a path with stat and localhost with a connect on both
 * loopback addresses. An undetermined name or another host gives false.
 */
#include "printer/CupsServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include <cerrno>

namespace mendora {

namespace {

constexpr char kLocalSocket[] = "/run/cups/cups.sock";

// The ServerName line of a client.conf, if it has one.
QString ServerNameIn(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString name;
    while (!f.atEnd()) {
        const QString line = QString::fromLocal8Bit(f.readLine()).trimmed();
        // "ServerName" fills indexes 0 to 9, so index 10 must be a space or tab: "ServerName host"
        // yields "host", while "ServerNames x" is passed over. A later match replaces an earlier
        // one.
        if (line.startsWith(QLatin1String("ServerName"), Qt::CaseInsensitive) && line.size() > 10 &&
            line[10].isSpace())
            name = line.mid(11).trimmed();
    }
    return name;
}

// True when a connection to the loopback `address` at `port` is refused at once.
bool Refused(int family, const char* address, int port) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (family == AF_INET) {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        a->sin_port = htons(uint16_t(port));
        ::inet_pton(AF_INET, address, &a->sin_addr);
        length = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(uint16_t(port));
        ::inet_pton(AF_INET6, address, &a->sin6_addr);
        length = sizeof *a;
    }
    bool refused = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
        // The last two codes cover a machine without an IPv6 loopback. If they did not count as
        // refused, the ::1 probe would keep such a machine from ever reporting an absent server.
        if (errno == ECONNREFUSED || errno == EADDRNOTAVAIL || errno == ENETUNREACH) {
            refused = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            // poll wakes for a failed connect as well as a finished one; SO_ERROR tells them
            // apart, 0 meaning connected.
            int error = 0;
            socklen_t size = sizeof error;
            // Loopback answers at once; a slow answer is not taken for an absent server.
            if (::poll(&p, 1, 50) == 1 &&
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0)
                refused = error == ECONNREFUSED;
        }
    }
    ::close(fd);
    return refused;
}

}  // namespace

std::optional<QString> CupsServerName() {
    // This variable moves the directory libcups reads its configuration from, so the fixed
    // /etc/cups path below may not apply.
    if (qEnvironmentVariableIsSet("CUPS_SERVERROOT")) return std::nullopt;
    const QString fromEnvironment = qEnvironmentVariable("CUPS_SERVER");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    QString name = ServerNameIn(QStringLiteral("/etc/cups/client.conf"));
    const QString own = ServerNameIn(QDir::homePath() + QStringLiteral("/.cups/client.conf"));
    if (!own.isEmpty()) name = own;
    if (!name.isEmpty()) return name;
    if (::access(kLocalSocket, R_OK) == 0) return QString::fromLatin1(kLocalSocket);
    return QStringLiteral("localhost");
}

bool NoCupsServerHere() {
    const std::optional<QString> name = CupsServerName();
    if (!name) return false;
    if (name->startsWith(QLatin1Char('/'))) {
        struct stat st {};
        // Only the file type is checked, so a socket file that nobody listens on still counts as a
        // server.
        return ::stat(QFile::encodeName(*name).constData(), &st) != 0 || !S_ISSOCK(st.st_mode);
    }
    if (*name != QLatin1String("localhost")) return false;
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("IPP_PORT", &ok);
    // An unset, non-numeric, zero or negative IPP_PORT falls back to 631, the standard IPP port.
    const int port = ok && fromEnvironment > 0 ? fromEnvironment : 631;
    // Both families must refuse, since a server may listen on only one of them.
    return Refused(AF_INET, "127.0.0.1", port) && Refused(AF_INET6, "::1", port);
}

}  // namespace mendora
