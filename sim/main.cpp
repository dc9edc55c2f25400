// vx41sim: the simulated VX-41 printer.
//
//   vx41sim [--daemon] [--scenario FILE] [--socket PATH] [--port N] [--state FILE|--no-state]
//           [--speed F]
//   vx41sim ctl [--socket PATH] COMMAND [ARGS...]      (vx41sim ctl help lists the commands)
//   vx41sim --help | --version
//
// Without --daemon the simulator runs in the foreground (tests use that) and prints one line
// "vx41sim: ready socket=PATH port=N" once it listens.

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <cerrno>

#include "sim/controller/Transport.h"
#include "sim/daemon/Daemon.h"
#include "sim/model/Scenario.h"
#include "sim/wire/Ops.h"

namespace {

using namespace vx41sim;

const char* const kUsage =
    "usage: vx41sim [--daemon] [--scenario FILE] [--socket PATH] [--port N]\n"
    "               [--state FILE | --no-state] [--fresh] [--speed FACTOR]\n"
    "       vx41sim ctl [--socket PATH] COMMAND [ARGS...]   (vx41sim ctl help)\n"
    "       vx41sim --help | --version\n"
    "environment: VX41SIM_SOCKET, VX41SIM_PORT, VX41SIM_STATE, VX41SIM_TIMEOUT_MS\n";

// End 1 is written by the signal handler, end 0 is watched by the event loop.
int signalPipe[2] = {-1, -1};

// Only write is used here, because it may be called from a signal handler and Qt's functions may
// not.
void OnSignal(int) {
    const char c = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &c, 1);
}

// A variable that is set but empty counts as unset.
std::string Env(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// VX41SIM_STATE names the file itself and wins; XDG_STATE_HOME only moves the folder that holds
// vx41sim/state.json.
QString DefaultStatePath() {
    const QString home = qEnvironmentVariable("XDG_STATE_HOME", QDir::homePath() + "/.local/state");
    return QString::fromStdString(
        Env("VX41SIM_STATE", (home + "/vx41sim/state.json").toStdString()));
}

// Any decoded reply counts, whatever its result. The 500 ms limit keeps start-up short when the
// socket exists but nobody replies.
bool DaemonAnswers(const std::string& socket) {
    Connection c(socket, 500);
    wire::Request r;
    r.op = uint16_t(Op::Control);
    r.data = std::string("status") + '\0';
    r.outCapacity = wire::kMaxPayload;
    return c.Call(r).has_value();
}

// Joins the command line into one control request and prints the reply. Exit codes are 0 for
// success, 1 when the command failed or nobody answered, 2 for a missing command.
int RunCtl(int argc, char** argv) {
    std::string socket = DefaultSocketPath();
    int i = 2;
    // Recognised only in front of the command; later words all belong to the command.
    if (i + 1 < argc && std::strcmp(argv[i], "--socket") == 0) {
        socket = argv[i + 1];
        i += 2;
    }
    if (i >= argc) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The command list needs no daemon.
    if (i + 1 == argc && (std::strcmp(argv[i], "help") == 0 ||
                          std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)) {
        std::fputs(ControlHelp(), stdout);
        return 0;
    }
    wire::Request r;
    r.op = uint16_t(Op::Control);
    r.outCapacity = wire::kMaxPayload;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        // The daemon writes saved files itself; it needs the path from here.
        if (i > 0 && std::strcmp(argv[i - 1], "--save") == 0)
            a = QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath().toStdString();
        // Each argument gets its own NUL, so empty arguments and arguments with spaces reach the
        // daemon intact.
        r.data += a + '\0';
    }
    Connection c(socket, Connection::DefaultTimeoutMs());
    const auto reply = c.Call(r);
    if (!reply) {
        std::fprintf(stderr, "vx41sim ctl: no simulator answers on %s\n", socket.c_str());
        return 1;
    }
    // A failed command's text goes to stderr, which leaves stdout holding only successful output
    // for scripts.
    std::fwrite(reply->data.data(), 1, reply->data.size(), reply->result ? stderr : stdout);
    return reply->result ? 1 : 0;
}

// Detaches: the parent returns only once the child listens (0) or has failed (1).
int Detach() {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid > 0) {
        ::close(ready[1]);
        // The parent has closed its own write end, so if the child exits without writing, read
        // returns 0 instead of blocking and the parent reports failure.
        char c = 0;
        const bool ok = ::read(ready[0], &c, 1) == 1 && c == 'y';
        // _Exit skips exit handlers and stdio flushing, which are the child's to run after the
        // fork.
        std::_Exit(ok ? 0 : 1);
    }
    ::close(ready[0]);
    ::setsid();
    // The child keeps the write end; main sends 'y' on it once both servers listen.
    return ready[1];
}

}  // namespace

// The fallback socket folder in /tmp is made private; one that another user made first, or
// that is open to others, is refused, so nobody else can stand in for the daemon there.
static bool PrivateFolderReady(const std::string& socket) {
    const std::string folder = PrivateSocketFolder();
    // A socket anywhere else is the caller's choice and is not checked.
    if (socket.rfind(folder + "/", 0) != 0) return true;
    // An existing folder is no error yet; the checks below decide whether it will do.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "vx41sim: cannot make %s: %s\n", folder.c_str(), std::strerror(errno));
        return false;
    }
    struct stat st {};
    // lstat does not follow a symbolic link, so a link in the folder's place fails the directory
    // test. For the mode, 0700 & 077 is 0 and passes, while 0755 & 077 is 055 and is refused.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        std::fprintf(stderr,
                     "vx41sim: %s is not a private folder of this user (mode 0700, owned by "
                     "user %u); refusing to listen there\n",
                     folder.c_str(), unsigned(::geteuid()));
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "ctl") == 0) return RunCtl(argc, argv);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vx41sim %s\n", VX41SIM_VERSION);
        return 0;
    }

    bool daemon = false, noState = false, fresh = false;
    QString scenario, statePath = DefaultStatePath();
    std::string socket = DefaultSocketPath();
    // The environment gives the starting value and --port overrides it; the range check after the
    // loop covers both.
    int port = std::atoi(Env("VX41SIM_PORT", std::to_string(kDefaultRawPort)).c_str());
    double speed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last matches no branch and ends in the usage
        // text.
        const bool hasValue = i + 1 < argc;
        if (a == "--daemon")
            daemon = true;
        else if (a == "--no-state")
            noState = true;
        else if (a == "--fresh")
            fresh = true;  // start from the scenario or defaults, not the state file
        else if (a == "--scenario" && hasValue)
            scenario = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--socket" && hasValue)
            socket = argv[++i];
        else if (a == "--port" && hasValue)
            port = std::atoi(argv[++i]);
        else if (a == "--state" && hasValue)
            statePath = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--speed" && hasValue)
            speed = std::atof(argv[++i]);
        else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (port < 0 || port > 65535) {
        std::fputs("vx41sim: --port must be 0 to 65535\n", stderr);
        return 2;
    }
    // The last test catches NaN, which atof accepts and which passes both comparisons. A speed of
    // 0 stands for not given and leaves the seed's speed alone.
    if (speed < 0 || speed > kMaxSpeed || speed != speed) {
        std::fprintf(stderr, "vx41sim: --speed must be above 0 and at most %g\n", kMaxSpeed);
        return 2;
    }
    // An empty path turns off both loading and saving.
    if (noState) statePath.clear();

    // This has to come before removeServer below, which would otherwise delete the socket of a
    // running daemon. With --daemon a running one is what the caller wanted, so that counts as
    // success.
    if (DaemonAnswers(socket)) {
        std::fprintf(stderr, "vx41sim: already running on %s\n", socket.c_str());
        return daemon ? 0 : 1;
    }

    // The seed: the scenario, else the state of the last run, else the defaults.
    QString error;
    std::optional<PrinterState> state;
    if (!scenario.isEmpty())
        state = LoadScenario(scenario, &error);
    else if (!fresh && !statePath.isEmpty() && QFileInfo::exists(statePath))
        state = LoadScenario(statePath, &error);
    else
        state = PrinterState{};
    if (!state) {
        std::fprintf(stderr, "vx41sim: %s\n", qPrintable(error));
        return 1;
    }
    if (speed > 0) state->speed = speed;

    // The fork happens before QCoreApplication and the sockets exist, so they belong to the child
    // alone. The seed is already loaded, so a bad scenario is reported without forking.
    const int readyFd = daemon ? Detach() : -1;
    if (daemon && readyFd < 0) {
        std::perror("vx41sim: cannot detach");
        return 1;
    }

    // Checked before the old socket is removed and a new one made, so neither happens in a folder
    // that fails the test. In the detached child, returning here makes the waiting parent exit
    // with 1.
    if (!PrivateFolderReady(socket)) return 1;

    QCoreApplication app(argc, argv);
    PrinterModel model(std::move(*state));
    Daemon d(model, statePath);
    QLocalServer::removeServer(QString::fromStdString(socket));  // a stale one: nobody answered
    if (!d.Listen(QString::fromStdString(socket), quint16(port), &error)) {
        std::fprintf(stderr, "vx41sim: %s\n", qPrintable(error));
        return 1;
    }
    QObject::connect(&d, &Daemon::quitRequested, &app, &QCoreApplication::quit);

    // The pair must exist before the handlers are installed, because OnSignal writes to it without
    // checking. If it cannot be made, the signals keep their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        std::signal(SIGTERM, OnSignal);
        std::signal(SIGINT, OnSignal);
        auto* n = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        // The byte is left unread, since the first activation already ends the loop.
        QObject::connect(n, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }

    // Prints the port in use, not the one asked for, as that may have been 0. The flush matters
    // when stdout is a pipe, where the line would otherwise sit in the buffer while a test waits
    // for it.
    std::printf("vx41sim: ready socket=%s port=%d\n", socket.c_str(), d.RawPort());
    std::fflush(stdout);
    if (readyFd >= 0) {
        // Releases the parent, which is blocked in Detach.
        [[maybe_unused]] ssize_t n = ::write(readyFd, "y", 1);
        ::close(readyFd);
        // Detached: nothing of ours is on a terminal any more.
        std::freopen("/dev/null", "r", stdin);
        std::freopen("/dev/null", "w", stdout);
    }
    const int rc = app.exec();
    // Writes changes whose save timer had not yet fired when the loop ended, for instance after
    // SIGTERM.
    d.SaveNow();
    QLocalServer::removeServer(QString::fromStdString(socket));
    return rc;
}
