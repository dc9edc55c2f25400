// Whether a CUPS server can be there, told without libcups: only a server that surely is not
// there counts as absent; whatever cannot be told is left to libcups.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "printer/CupsServer.h"

namespace mendora {
namespace {

// Sets the variables for one case and puts back what was there.
class Environment {
public:
    // Saves the present value before changing it; with the order reversed, the destructor would
    // put the test's own value back.
    void Set(const char* name, const QByteArray& value) {
        Keep(name);
        qputenv(name, value);
    }
    void Unset(const char* name) {
        Keep(name);
        qunsetenv(name);
    }
    ~Environment() {
        // Runs at scope exit, also when an ASSERT returns early from the test, so one case's
        // variables do not leak into the next.
        for (const auto& [name, value] : kept_) {
            // An empty optional means the variable was not set before, so it is removed again
            // rather than left set to an empty string.
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }

private:
    void Keep(const char* name) {
        // The first saved value wins. The test unsets CUPS_SERVER and a case may then set it: the
        // second call finds the name here and returns, so the value from before the test is kept.
        for (const auto& k : kept_)
            if (k.first == name) return;
        // qgetenv gives an empty array for an unset variable too, so the separate check is what
        // tells "unset" from "set but empty".
        kept_.push_back({name, qEnvironmentVariableIsSet(name)
                                   ? std::optional<QByteArray>(qgetenv(name))
                                   : std::nullopt});
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> kept_;
};

// A listening Unix socket at `path`, for as long as it lives.
class Listening {
public:
    explicit Listening(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        // Copies at most one byte less than the array holds; the structure was zeroed above, so
        // the path stays NUL-terminated.
        std::memcpy(a.sun_path, p.constData(), std::min<size_t>(p.size(), sizeof a.sun_path - 1));
        // No accept is needed: once listen succeeds, the kernel completes a client's connect
        // through the backlog.
        ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 1) == 0;
    }
    ~Listening() { ::close(fd_); }
    bool ok() const { return ok_; }

private:
    int fd_;
    bool ok_ = false;
};

struct ServerCase {
    const char* name;
    // Prepares the case in `home` (a fresh HOME); may set variables through `env`.
    std::function<void(const QString& home, Environment& env)> make;
    bool listen;                    // a server listens at <home>/cups.sock
    // Without a value, CupsServerName() is expected to name no server at all.
    std::optional<QString> server;  // "<home>" stands for the fresh home
    bool absent;
};

class CupsServer : public ::testing::TestWithParam<ServerCase> {};

TEST_P(CupsServer, IsNamedAsLibcupsNamesItAndAbsentOnlyWhenSurely) {
    const ServerCase& c = GetParam();
    QTemporaryDir home;
    Environment env;
    env.Set("HOME", home.path().toUtf8());
    env.Unset("CUPS_SERVER");
    env.Unset("CUPS_SERVERROOT");
    // Declared after the folder and the environment, so it is destroyed first: the socket closes,
    // then the variables return, then the folder goes.
    std::optional<Listening> socket;
    // Must follow the defaults above, since a case overrides them, and precede the two calls
    // checked below.
    c.make(home.path(), env);
    if (c.listen) {
        socket.emplace(home.path() + "/cups.sock");
        ASSERT_TRUE(socket->ok());
    }
    // A copy, because the parameter is const and replace() edits in place; "<home>/plain" becomes
    // the fresh folder's path plus "/plain".
    std::optional<QString> expected = c.server;
    if (expected) expected->replace("<home>", home.path());
    EXPECT_EQ(CupsServerName(), expected);
    EXPECT_EQ(NoCupsServerHere(), c.absent);
}

// Returns void because ASSERT_TRUE needs it; a failure here ends only this helper. The file is
// flushed and closed when `f` goes out of scope, before the test asks for the server.
void WriteClientConf(const QString& home, const QByteArray& text) {
    QDir().mkpath(home + "/.cups");
    QFile f(home + "/.cups/client.conf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CupsServer,
    ::testing::Values(
        ServerCase{"SocketPathWithNoSocket",
                   [](const QString& h, Environment& e) {
                       e.Set("CUPS_SERVER", (h + "/no-cups.sock").toUtf8());
                   },
                   false, "<home>/no-cups.sock", true},
        ServerCase{"SocketPathListening",
                   [](const QString& h, Environment& e) {
                       e.Set("CUPS_SERVER", (h + "/cups.sock").toUtf8());
                   },
                   true, "<home>/cups.sock", false},
        ServerCase{"PathThatIsAFile",
                   [](const QString& h, Environment& e) {
                       // Opening for writing creates the file, so the path exists but is no
                       // socket, and the server still counts as absent.
                       QFile f(h + "/plain");
                       ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                       e.Set("CUPS_SERVER", (h + "/plain").toUtf8());
                   },
                   false, "<home>/plain", true},
        ServerCase{
            "RemoteHostIsLeftToLibcups",
            [](const QString&, Environment& e) { e.Set("CUPS_SERVER", "print.example:631"); },
            false, "print.example:631", false},
        ServerCase{"UsersClientConfNamesIt",
                   [](const QString& h, Environment&) {
                       // The comment and the unrelated directive come first, so the name is found
                       // only if both are passed over.
                       WriteClientConf(h, "# ours\nEncryption Never\nServerName " +
                                              QFile::encodeName(h) + "/no-cups.sock\n");
                   },
                   false, "<home>/no-cups.sock", true},
        ServerCase{"EnvironmentBeforeClientConf",
                   [](const QString& h, Environment& e) {
                       // The two sources disagree on purpose: if this file won, the name would be
                       // print.example instead of the socket path.
                       WriteClientConf(h, "ServerName print.example\n");
                       e.Set("CUPS_SERVER", (h + "/no-cups.sock").toUtf8());
                   },
                   false, "<home>/no-cups.sock", true},
        ServerCase{"OtherServerRootIsLeftToLibcups",
                   [](const QString& h, Environment& e) { e.Set("CUPS_SERVERROOT", h.toUtf8()); },
                   false, std::nullopt, false}),
    [](const ::testing::TestParamInfo<ServerCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace mendora
