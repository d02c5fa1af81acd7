#pragma once
// Runs a program with pipes on its standard input, output and error, for tests
// that drive the real binary. Reads wait at most a given time, so a hung child
// fails the test instead of hanging it; a child still running at destruction is
// killed.

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class Subprocess {
public:
    // argv[0] is the program's path. `env` entries ("NAME=value") are added to
    // (or replace) this process's environment.
    explicit Subprocess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    bool started() const { return pid_ > 0; }
    bool write(const std::string& text);
    void closeInput();
    // The next line of standard output without its newline; nothing when the
    // output ends or nothing comes within the time.
    std::optional<std::string> readLine(int timeoutMs);
    // Waits for the exit, reading what is left of both outputs. The exit code, or
    // -1 when it had to be killed (timeout) or died of a signal.
    int wait(int timeoutMs);

    // Everything read so far, including what readLine returned.
    const std::string& output() const { return out_; }
    const std::string& errors() const { return err_; }

    struct Result {
        int code = -1;
        std::string out, err;
    };
    // Runs to the end with `input` on standard input.
    static Result run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                      const std::string& input = "", int timeoutMs = 60000);

private:
    // Reads what is available on either output, waiting at most timeoutMs; false
    // when both are closed or the time ran out without data.
    bool pump(int timeoutMs);

    int pid_ = -1;
    int in_ = -1, outFd_ = -1, errFd_ = -1;
    std::string out_, err_;
    size_t lineStart_ = 0;  // first byte of out_ not yet returned by readLine
    int status_ = -1;
    bool exited_ = false;
};

}  // namespace testsupport
