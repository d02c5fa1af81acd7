#pragma once
// Runs a piece of a test in a forked child that must finish in time, so that an
// input that makes the code under test loop fails the test instead of hanging it.
// The child's stderr goes to a file, capped at 1 MiB (a flood stops there).

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace testsupport {

// True when `body` returned true in the child within `seconds`.
inline bool finishesInChild(const std::function<bool()>& body, int seconds, const std::string& errFile) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        if (!std::freopen(errFile.c_str(), "w", stderr)) ::_exit(3);
        std::setvbuf(stderr, nullptr, _IONBF, 0);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &cap);
        const bool ok = body();
        std::fflush(nullptr);
        ::_exit(ok ? 0 : 1);
    }
    for (int tick = 0; tick < seconds * 20; ++tick) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ::usleep(50 * 1000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return false;
}

}  // namespace testsupport
