/*
 * Sends one request at a time over a Unix socket and collects its reply, using a non-blocking
 * descriptor and poll against one absolute deadline. Call encodes the request, connects when fd_
 * is not open, and hands the frame to Attempt, which sends it and reads a length-prefixed answer.
 * A new connection must pass PeerIsOurs before a byte is sent. The socket stays in fd_ for the
 * next call and is closed on failure. Nothing locks fd_ or refusal_, so one Connection serves one
 * thread at a time.
 */
#include "sim/controller/Transport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vx41sim {

namespace {

// The steady clock keeps deadlines in place when the system time is set.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Waits until fd is ready for `events` or the deadline passes.
bool WaitFor(int fd, short events, long long deadline) {
    for (;;) {
        // The rest is worked out anew on each turn, so a poll cut short by a signal does not
        // extend the deadline.
        const long long left = deadline - NowMs();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, int(left));
        // An error or hang-up on fd also counts as ready; the socket call that follows reports it.
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
}

}  // namespace

Connection::Connection(std::string socketPath, int timeoutMs)
    : path_(std::move(socketPath)), timeoutMs_(timeoutMs) {}

Connection::~Connection() {
    Close();
}

int Connection::DefaultTimeoutMs() {
    if (const char* t = std::getenv("VX41SIM_TIMEOUT_MS"); t && *t) {
        const long v = std::strtol(t, nullptr, 10);
        // Zero, negative, non-numeric and over-long values (above ten minutes) fall through to the
        // default.
        if (v > 0 && v <= 600000) return int(v);
    }
    return 2000;
}

void Connection::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool Connection::ConnectBy(long long deadline) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path must leave room for its terminating NUL, which the copy below includes.
    if (path_.empty() || path_.size() >= sizeof(addr.sun_path)) return false;
    std::memcpy(addr.sun_path, path_.c_str(), path_.size() + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) return false;
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return PeerIsOurs();
    if (errno != EINPROGRESS && errno != EAGAIN) {
        Close();
        return false;
    }
    int err = 0;
    socklen_t len = sizeof err;
    // Being writable only means that the connect has finished; SO_ERROR tells whether it
    // succeeded.
    if (!WaitFor(fd_, POLLOUT, deadline) ||
        ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
        Close();
        return false;
    }
    return PeerIsOurs();
}

// Another local user could listen where our daemon would (a socket in a shared folder):
// only a daemon running as the same user is spoken to.
bool Connection::PeerIsOurs() {
    ucred peer{};
    socklen_t len = sizeof peer;
    const bool known = ::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0;
    if (known && peer.uid == ::geteuid()) {
        refusal_.clear();
        return true;
    }
    const std::string who = known
                                ? "it runs as user " + std::to_string(peer.uid) + ", not as user " +
                                      std::to_string(::geteuid()) + " (another user's daemon)"
                                : "its user cannot be checked";
    const std::string why = "libVX41Controller: refusing the simulator on " + path_ + ": " + who;
    // A repeated identical refusal stays silent. An accepted peer clears refusal_, so a later
    // refusal is printed again.
    if (why != refusal_) std::fprintf(stderr, "%s\n", why.c_str());
    refusal_ = why;
    Close();
    return false;
}

std::optional<wire::Reply> Connection::Call(const wire::Request& r) {
    // Both attempts share this deadline, so a retry gets only the time that is left.
    const long long deadline = NowMs() + timeoutMs_;
    const std::string frame = wire::EncodeRequest(r);
    wire::Reply reply;
    // A connection kept from an earlier call may belong to a daemon that has since gone;
    // when it fails before the daemon could have read anything, try once on a fresh one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Close resets fd_ to -1, so the second turn connects afresh, sees reused as false and
        // cannot retry again.
        const bool reused = fd_ >= 0;
        if (!reused && !ConnectBy(deadline)) return std::nullopt;
        const Outcome o = Attempt(frame, deadline, &reply, r.outCapacity);
        if (o == Outcome::Ok) return reply;
        Close();
        if (o == Outcome::Fail || !reused) return std::nullopt;
    }
    return std::nullopt;
}

Connection::Outcome Connection::Attempt(const std::string& frame, long long deadline,
                                        wire::Reply* out, uint32_t cap) {
    size_t sent = 0;
    while (sent < frame.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the host program.
        const ssize_t n = ::send(fd_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!WaitFor(fd_, POLLOUT, deadline)) return Outcome::Fail;
        } else {
            return sent == 0 ? Outcome::StaleConnection : Outcome::Fail;
        }
    }
    std::string in;
    // First only the 4-byte length is wanted, then the whole frame: a length of 100 raises want to
    // 104. Each recv asks for no more than what is missing, so the length is complete exactly when
    // in holds 4 bytes.
    size_t want = 4;
    bool haveLength = false;
    char buf[65536];
    while (in.size() < want) {
        const ssize_t n = ::recv(fd_, buf, std::min(sizeof buf, want - in.size()), 0);
        if (n > 0) {
            in.append(buf, size_t(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!WaitFor(fd_, POLLIN, deadline)) return Outcome::Fail;
            continue;
        } else {
            return in.empty() ? Outcome::StaleConnection : Outcome::Fail;
        }
        if (!haveLength && in.size() == 4) {
            const uint32_t len = wire::GetU32(reinterpret_cast<const unsigned char*>(in.data()));
            if (len < wire::kReplyHeader || len > wire::kMaxPayload) return Outcome::Fail;
            want = 4 + len;
            haveLength = true;
        }
    }
    auto reply =
        wire::DecodeReply(reinterpret_cast<const unsigned char*>(in.data()) + 4, in.size() - 4);
    if (!reply || reply->data.size() > cap) return Outcome::Fail;
    *out = std::move(*reply);
    return Outcome::Ok;
}

}  // namespace vx41sim
