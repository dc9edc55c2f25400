#pragma once
// The client side of the simulator's wire protocol (sim/wire/Wire.h): one Unix domain
// socket connection to the daemon, kept open between calls. Every call has one deadline for
// connecting, sending and receiving, so nothing waits longer than the time-out, whether the
// daemon is gone, never answers or answers nonsense. Plain POSIX: the stand-in library
// loads into the program without any other dependency.

#include <optional>
#include <string>

#include "sim/wire/Wire.h"

namespace vx41sim {

class Connection {
public:
    /// `timeoutMs` bounds each Call as a whole.
    Connection(std::string socketPath, int timeoutMs);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// One request and its reply; nullopt on any failure (the connection is then closed
    /// and opened afresh by the next call). A reply whose data exceeds the request's output
    /// capacity counts as malformed.
    std::optional<wire::Reply> Call(const wire::Request& r);

    /// The time-out from $VX41SIM_TIMEOUT_MS, else 2000 ms.
    static int DefaultTimeoutMs();

    /// Why the last connection was refused although something answered: a daemon of
    /// another user on the socket (empty when none was). Said once on stderr as well.
    const std::string& Refusal() const { return refusal_; }

private:
    enum class Outcome { Ok, Fail, StaleConnection };
    Outcome Attempt(const std::string& frame, long long deadline, wire::Reply* out, uint32_t cap);
    bool ConnectBy(long long deadline);
    bool PeerIsOurs();
    void Close();

    std::string path_;
    int timeoutMs_;
    int fd_ = -1;
    std::string refusal_;
};

}  // namespace vx41sim
