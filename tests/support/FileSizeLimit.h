#pragma once
// A disk that fills: for its lifetime no file of this process may grow beyond `bytes`
// (RLIMIT_FSIZE). A write past it fails with EFBIG, as a write to a full disk fails with
// ENOSPC; SIGXFSZ is ignored meanwhile so the write fails instead of ending the test.

#include <sys/resource.h>

#include <csignal>

namespace mendora::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace mendora::test
