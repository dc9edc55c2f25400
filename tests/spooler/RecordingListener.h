#pragma once
// A printer's raw port for tests: a TCP listener on 127.0.0.1 (a free port) that records
// every connection's bytes and how it ended. It runs on a thread of its own, so the code
// under test can block on writes while it reads, and a CUPS backend can deliver to it.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>

namespace mendora::test {

class RecordingListener {
public:
    enum class End { Orderly, ResetBySender, DroppedByUs };
    struct Connection {
        QByteArray bytes;
        End end = End::Orderly;
    };

    /// With `dropAfter` >= 0 the listener resets each connection once it has read that many
    /// bytes, the way a printer that fails in the middle of a job would. `port` 0 takes a
    /// free port.
    explicit RecordingListener(qsizetype dropAfter = -1, quint16 port = 0);
    ~RecordingListener();
    RecordingListener(const RecordingListener&) = delete;
    RecordingListener& operator=(const RecordingListener&) = delete;

    quint16 Port() const { return port_; }
    /// Waits until `count` connections have ended, up to `boundMs` of real time (the sender
    /// may be another process). False when they did not.
    bool WaitForConnections(size_t count, int boundMs = 20000);
    std::vector<Connection> Connections();

private:
    void Run();
    void Serve(int fd);

    qsizetype dropAfter_;
    int listenFd_ = -1;
    int wake_[2] = {-1, -1};
    quint16 port_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Connection> ended_;
    std::thread thread_;
};

}  // namespace mendora::test
