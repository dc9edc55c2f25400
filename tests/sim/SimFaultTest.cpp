// The stand-in library when the daemon is gone, never answers, or answers nonsense: every
// call returns failure, nothing is written past a buffer, nothing hangs.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <thread>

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
                if (reply_.empty()) held_.push_back(c);  // silent: keep it open
                else ::close(c);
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

TEST_F(SimFault, ReplyCountingMoreThanItDelivers) {
    // Well formed, but claims 900 bytes while carrying 8: the count is cut to what arrived.
    FakeDaemon liar(socket, wire::EncodeReply({900, {}, std::string(8, 'A')}));
    auto c = LoadStandIn();
    std::vector<char> sys(1000);
    EXPECT_EQ(c->GetSysStatus(sys), 8);
}

}  // namespace
}  // namespace vx41sim::test
