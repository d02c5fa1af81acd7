/*
 * Starts a child with fork and execve, keeps the parent's ends of three pipes, and collects both
 * outputs in strings. The reading methods go through pump, which polls the open outputs and closes
 * each at its end, so a descriptor of -1 means that stream is finished. readLine hands out lines
 * from the collected text, while wait drains both outputs before it reaps the child. A child that
 * reads its input to the end needs closeInput before wait, the order run keeps.
 */
#include "support/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as "wait for ever".
int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Setting -1 makes a second close harmless and tells the other methods that the stream is gone.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

Subprocess::Subprocess(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    if (argv.empty()) return;
    // Everything exec needs is built before fork.
    std::vector<std::string> environment;
    // Inherited entries that `env` names again are left out, so each of those names has just the
    // new value: with "LANG=C" in `env`, an inherited "LANG=de" is dropped.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& extra : env)
            if (extra.substr(0, extra.find('=')) == name) replaced = true;
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    // These arrays point into the strings of argv and `environment`, so neither may change from
    // here until execve.
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int inPipe[2], outPipe[2], errPipe[2];
    if (::pipe2(inPipe, O_CLOEXEC) != 0) return;
    if (::pipe2(outPipe, O_CLOEXEC) != 0) {
        ::close(inPipe[0]);
        ::close(inPipe[1]);
        return;
    }
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        // A failure part way closes the pipes already made; pid_ stays -1, so started() is false.
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1]}) ::close(fd);
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(inPipe[0], 0);
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(inPipe[0]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    in_ = inPipe[1];
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
    // No child was made: the child's ends are closed above, and the parent's go here.
    if (pid < 0) {
        closeFd(in_);
        closeFd(outFd_);
        closeFd(errFd_);
        return;
    }
    pid_ = pid;
    // A child that stops reading must not kill the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
}

Subprocess::~Subprocess() {
    closeFd(in_);
    // Killing alone would leave a zombie; waitpid collects it.
    if (pid_ > 0 && !exited_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
    closeFd(outFd_);
    closeFd(errFd_);
}

bool Subprocess::write(const std::string& text) {
    size_t done = 0;
    // A pipe may take just part of the text, so the loop goes on from the first unsent byte.
    while (in_ >= 0 && done < text.size()) {
        const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return in_ >= 0;
}

void Subprocess::closeInput() { closeFd(in_); }

bool Subprocess::pump(int timeoutMs) {
    pollfd fds[2];
    int count = 0;
    if (outFd_ >= 0) fds[count++] = {outFd_, POLLIN, 0};
    if (errFd_ >= 0) fds[count++] = {errFd_, POLLIN, 0};
    if (count == 0) return false;
    const int ready = ::poll(fds, nfds_t(count), timeoutMs);
    if (ready <= 0) return false;
    for (int i = 0; i < count; ++i) {
        // A hang-up counts as ready too, since the read that follows is what finds the end of the
        // stream.
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        const bool isOut = fds[i].fd == outFd_;
        if (n > 0) {
            (isOut ? out_ : err_).append(buffer, size_t(n));
        } else if (n == 0 || errno != EINTR) {
            // End of stream or a real error closes this output; an interrupted read leaves it open
            // for the next pump.
            closeFd(isOut ? outFd_ : errFd_);
        }
    }
    return true;
}

std::optional<std::string> Subprocess::readLine(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // Collected text is searched before the stream is checked, so lines already read still
        // come out after the child closes its output. With "a\nb\n" collected, lineStart_ goes 0,
        // 2, 4.
        const size_t newline = out_.find('\n', lineStart_);
        if (newline != std::string::npos) {
            std::string line = out_.substr(lineStart_, newline - lineStart_);
            lineStart_ = newline + 1;
            return line;
        }
        if (outFd_ < 0) return std::nullopt;
        const int left = remainingMs(deadline);
        if (left == 0 || !pump(left)) {
            // pump can also return false early, for instance when a signal interrupts poll, so
            // only the passed deadline ends the wait.
            if (remainingMs(deadline) == 0) return std::nullopt;
        }
    }
}

int Subprocess::wait(int timeoutMs) {
    if (pid_ <= 0) return -1;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while ((outFd_ >= 0 || errFd_ >= 0) && remainingMs(deadline) > 0) pump(remainingMs(deadline));
    // Once exited_ is set, a later call skips waitpid and answers from the stored status.
    while (!exited_) {
        const pid_t r = ::waitpid(pid_, &status_, WNOHANG);
        if (r == pid_) {
            exited_ = true;
            break;
        }
        if (remainingMs(deadline) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
            exited_ = true;
            return -1;
        }
        ::usleep(2000);
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

Subprocess::Result Subprocess::run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                   const std::string& input, int timeoutMs) {
    Subprocess p(argv, env);
    Result r;
    if (!p.started()) return r;
    p.write(input);
    p.closeInput();
    // wait has to come before the outputs are copied, as it is what reads them.
    r.code = p.wait(timeoutMs);
    r.out = p.output();
    r.err = p.errors();
    return r;
}

}  // namespace testsupport
