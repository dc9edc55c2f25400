/*
 * Runs a small TCP server on one background thread: Run accepts a connection, Serve reads it to
 * its end and appends the result to ended_, and only then is the next one accepted, so results
 * stand in the order of acceptance. The test's thread reaches them through mutex_ and changed_.
 * Both poll calls also watch a pipe, which lets the destructor stop the thread from either loop.
 */
#include "RecordingListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace mendora::test {

RecordingListener::RecordingListener(qsizetype dropAfter, quint16 port) : dropAfter_(dropAfter) {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        listen(listenFd_, 8) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        pipe2(wake_, O_CLOEXEC) != 0)
        throw std::runtime_error("test listener could not be set up");
    // With port 0 the kernel picks the port in bind, and getsockname has written it into addr.
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
}

RecordingListener::~RecordingListener() {
    // The byte is never read, so the pipe stays readable: Serve leaves its loop on it, and the
    // next poll in Run sees it too. The descriptors stay open until the join because the thread
    // still polls them.
    const char stop = 1;
    (void)!write(wake_[1], &stop, 1);
    thread_.join();
    close(listenFd_);
    close(wake_[0]);
    close(wake_[1]);
}

bool RecordingListener::WaitForConnections(size_t count, int boundMs) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(boundMs),
                             [&] { return ended_.size() >= count; });
}

std::vector<RecordingListener::Connection> RecordingListener::Connections() {
    std::lock_guard lock(mutex_);
    return ended_;
}

void RecordingListener::Run() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) Serve(fd);
    }
}

void RecordingListener::Serve(int fd) {
    Connection c;
    char buf[16384];
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        if (fds[1].revents) break;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n > 0) {
            c.bytes.append(buf, n);
            if (dropAfter_ >= 0 && c.bytes.size() >= dropAfter_) {
                // Linger with a zero timeout makes close send a reset instead of an orderly end.
                // One recv takes up to 16384 bytes, so more than dropAfter_ may be recorded.
                linger l{1, 0};
                setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                c.end = End::DroppedByUs;
                break;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        c.end = n == 0 ? End::Orderly : End::ResetBySender;
        break;
    }
    // Recorded before the close, so a sender that waits for the close finds it recorded.
    {
        std::lock_guard lock(mutex_);
        ended_.push_back(std::move(c));
        changed_.notify_all();
    }
    close(fd);
}

}  // namespace mendora::test
