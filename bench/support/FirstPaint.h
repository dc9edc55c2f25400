#pragma once
// Runs a Qt Widgets program as a fresh process until its first painted frame: the process is
// started with the first-paint hook preloaded (bench/startup/FirstPaintHook.cpp), which writes
// one line at that frame and ends it. The time runs from just before the process is spawned
// to the hook's line, so it covers loading the program and its libraries.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace mendora::bench {

struct FirstFrame {
    bool ok = false;
    std::string error;
    std::string window;  // the class of the window that painted first
    double ms = 0;       // process start to its first painted frame
    double peakMiB = 0;  // the process's peak resident memory by then
    int libraries = 0;   // shared libraries mapped by then
};

/// Spawns `program` with `args`, the current environment changed by `env` (NAME -> value),
/// and the hook at `hook`; waits at most `timeoutMs` for its first frame.
inline FirstFrame RunToFirstPaint(const std::string& program, const std::vector<std::string>& args,
                                  std::map<std::string, std::string> env, const std::string& hook,
                                  int timeoutMs = 30000) {
    FirstFrame r;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        r.error = "pipe failed";
        return r;
    }
    constexpr int kHookFd = 3;
    env["LD_PRELOAD"] = hook;
    env["MENDORA_FIRST_PAINT_FD"] = std::to_string(kHookFd);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!env.count(entry.substr(0, entry.find('=')))) envText.push_back(entry);
    }
    for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
    std::vector<char*> envp, argv{const_cast<char*>(program.c_str())};
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kHookFd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        r.error = program + ": " + std::strerror(spawned);
        return r;
    }
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos) {
        const int left = timeoutMs - int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start)
                                             .count());
        if (left <= 0 || ::poll(&p, 1, left) <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, size_t(n));
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    ::close(fds[0]);
    if (line.find('\n') == std::string::npos) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    char window[128] = {};
    long hwmKiB = 0;
    if (std::sscanf(line.c_str(), "painted %127s hwm_kib=%ld libs=%d", window, &hwmKiB,
                    &r.libraries) != 3) {
        r.error = program + " ended without painting a frame";
        return r;
    }
    r.ok = true;
    r.window = window;
    r.ms = spent.count();
    r.peakMiB = double(hwmKiB) / 1024;
    return r;
}

/// The median of some samples (the middle one, or the mean of the middle two).
inline double MedianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace mendora::bench
