// The stand-in library when the daemon is gone, never answers, or answers nonsense: every
// call returns failure, nothing is written past a buffer, nothing hangs.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <QFileInfo>

#include "sim/wire/Wire.h"
#include "tests/sim/SimHarness.h"

namespace vx41sim::test {
namespace {

// Every kind of call the library makes fails cleanly.
void ExpectEverythingFails(mendora::Controller& c) {
    EXPECT_EQ(c.GetStatus(), -1);
    EXPECT_FALSE(c.Open());
    EXPECT_FALSE(c.GetSerialNumber().ok);
    EXPECT_FALSE(c.GetCartridgeStatus());
    int feed = 7, scan = 8;
    EXPECT_FALSE(c.GetPosition(feed, scan));
    EXPECT_EQ(feed, 7) << "outputs untouched";
    std::vector<char> sys(mendora::Controller::kSysStatusSize);
    EXPECT_LT(c.GetSysStatus(sys), 1);
    EXPECT_FALSE(c.MoveCarriage({0, 100}, 50));
    EXPECT_EQ(c.GetInkMode(), -1);
}

// A Unix socket server run on a thread: for every request it receives, it answers with
// `reply` (raw bytes) and then closes, or never answers when `reply` is empty.
class FakeDaemon {
public:
    FakeDaemon(const std::string& path, std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(::listen(fd_, 16), 0);
        thread_ = std::thread([this] {
            for (;;) {
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0 || stop_) {
                    if (c >= 0) ::close(c);
                    return;
                }
                char buf[4096];
                if (::recv(c, buf, sizeof buf, 0) > 0 && !reply_.empty())
                    ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
                if (reply_.empty())
                    held_.push_back(c);  // silent: keep it open
                else
                    ::close(c);
            }
        });
    }
    ~FakeDaemon() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
        for (int c : held_) ::close(c);
    }

private:
    int fd_ = -1;
    std::string reply_;
    std::atomic<bool> stop_{false};
    std::vector<int> held_;
    std::thread thread_;
};

struct SimFault : ::testing::Test {
    QTemporaryDir dir;
    std::string socket = dir.filePath("fake.sock").toStdString();
    void SetUp() override {
        qputenv("VX41SIM_SOCKET", QByteArray::fromStdString(socket));
        qputenv("VX41SIM_TIMEOUT_MS", "200");
    }
    void TearDown() override { qunsetenv("VX41SIM_TIMEOUT_MS"); }
};

TEST_F(SimFault, DaemonKilledBetweenCalls) {
    Simulator sim;
    auto c = sim.Connect();
    ASSERT_TRUE(c->Open());
    ASSERT_GE(c->GetStatus(), 0);
    sim.Kill();
    ExpectEverythingFails(*c);
    c->Release();
}

TEST_F(SimFault, NoDaemonAtAll) {
    auto c = LoadStandIn();
    ExpectEverythingFails(*c);
}

TEST_F(SimFault, SocketThatNeverAnswers) {
    FakeDaemon silent(socket, {});
    auto c = LoadStandIn();
    ExpectEverythingFails(*c);
}

std::string Frame(const std::string& payload) {
    std::string f;
    wire::PutU32(f, uint32_t(payload.size()));
    return f + payload;
}

TEST_F(SimFault, MalformedReplies) {
    wire::Reply good{1, {}, std::string(8, 'A')};
    const std::string valid = wire::EncodeReply(good);
    std::string reserved = valid;
    reserved[4 + 6] = 1;  // the zero after the int count
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"huge length", Frame(std::string(8, '\0')).replace(0, 4, "\xff\xff\xff\x7f")},
        {"shorter than a header", Frame("abc")},
        {"counts disagree with the length", Frame(valid.substr(4) + "xx")},
        {"reserved field set", reserved},
        {"too many ints", Frame(std::string("\1\0\0\0\xff\xff\0\0\0\0\0\0", 12))},
        {"more data than the buffer", wire::EncodeReply({1, {}, std::string(5000, 'B')})},
        {"cut off mid-frame", valid.substr(0, valid.size() - 3)},
        {"length alone", valid.substr(0, 4)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        FakeDaemon bad(socket, r.bytes);
        auto c = LoadStandIn();
        EXPECT_EQ(c->GetStatus(), -1);
        std::vector<char> sys(16 + 8, '#');  // a small buffer with a guard behind it
        EXPECT_LT(c->GetSysStatus(std::span(sys).first(16)), 1);
        EXPECT_EQ(std::string(sys.data() + 16, 8), std::string(8, '#'));
        EXPECT_FALSE(c->GetCartridgeStatus());
        ::unlink(socket.c_str());
    }
}

// Another local user listens where the daemon would and answers like it: the library refuses
// it (SO_PEERCRED) and says why, instead of taking its answers as the printer's.
TEST_F(SimFault, AnotherUsersDaemonIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a listener as another user";
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0777), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const std::string reply = wire::EncodeReply({2, {}, {}});  // "READY", well formed
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    struct Reap {
        pid_t pid;
        ~Reap() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reap{child};
    if (child == 0) {
        // The impostor: user "nobody", a socket at the daemon's path, valid replies.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, socket.c_str(), sizeof a.sun_path - 1);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0)
            ::_exit(2);
        (void)!::write(ready[1], "r", 1);
        for (;;) {
            const int c = ::accept(fd, nullptr, nullptr);
            if (c < 0) continue;
            char buf[4096];
            if (::recv(c, buf, sizeof buf, 0) > 0)
                ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the impostor did not start";
    ::close(ready[0]);

    ::testing::internal::CaptureStderr();
    auto c = LoadStandIn();
    EXPECT_EQ(c->GetStatus(), -1);
    EXPECT_EQ(c->GetStatus(), -1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("refusing the simulator on " + socket + ": it runs as user 65534"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("refusing", said.find("refusing") + 1), std::string::npos) << "said once";
}

// Without a runtime folder the socket lives in a private folder under the temporary folder;
// the daemon makes it 0700 and refuses one that is open to others or not its user's.
TEST_F(SimFault, FallbackSocketFolderMustBePrivate) {
    struct Case {
        const char* name;
        int mode;        // -1: the folder does not exist yet
        bool otherUser;  // owned by another user (needs root)
        bool listens;
    } cases[] = {
        {"made by the daemon", -1, false, true},
        {"already private", 0700, false, true},
        {"open to others", 0777, false, false},
        {"another user's", 0700, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherUser && ::geteuid() != 0) continue;
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QString("vx41sim-%1").arg(::getuid()));
        if (c.mode >= 0) {
            ASSERT_TRUE(QDir().mkdir(folder));
            ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), mode_t(c.mode)), 0);
            if (c.otherUser) {
                ASSERT_EQ(::chown(folder.toLocal8Bit().constData(), 65534, 65534), 0);
            }
        }
        QProcess d;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_RUNTIME_DIR");
        env.remove("VX41SIM_SOCKET");
        env.insert("TMPDIR", tmp.path());
        d.setProcessEnvironment(env);
        d.start(BinDir() + "/vx41sim", {"--port", "0", "--no-state"});
        ASSERT_TRUE(d.waitForStarted(10000));
        if (c.listens) {
            while (!d.canReadLine()) ASSERT_TRUE(d.waitForReadyRead(10000)) << "not ready";
            EXPECT_TRUE(d.readLine().startsWith("vx41sim: ready"));
            struct stat st {};
            ASSERT_EQ(::lstat(folder.toLocal8Bit().constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            EXPECT_TRUE(QFileInfo::exists(folder + "/vx41sim.sock"));
            d.kill();
            d.waitForFinished(10000);
        } else {
            ASSERT_TRUE(d.waitForFinished(10000));
            EXPECT_EQ(d.exitCode(), 1);
            EXPECT_TRUE(d.readAllStandardError().contains("is not a private folder of this user"));
            EXPECT_FALSE(QFileInfo::exists(folder + "/vx41sim.sock"));
        }
    }
}

TEST_F(SimFault, ReplyCountingMoreThanItDelivers) {
    // Well formed, but claims 900 bytes while carrying 8: the count is cut to what arrived.
    FakeDaemon liar(socket, wire::EncodeReply({900, {}, std::string(8, 'A')}));
    auto c = LoadStandIn();
    std::vector<char> sys(1000);
    EXPECT_EQ(c->GetSysStatus(sys), 8);
}

}  // namespace
}  // namespace vx41sim::test
