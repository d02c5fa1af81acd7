#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of the HTTP client. It listens on
// an ephemeral port and answers from scripted routes on threads of its own: a
// status, headers and body, optionally delayed, trickled, sent chunked, never sent,
// cut by a reset part way, sent as endless chunks, raw bytes instead of HTTP, or
// the connection closed without a word. It is bounded in connections and in time,
// and stops by itself in its destructor (or earlier, by stop()).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class LocalHttpServer {
public:
    struct Route {
        enum class Mode {
            Answer,
            NeverAnswer,
            CloseWithoutAnswer,
            Raw,           // `body` as it stands, no status line or headers, then close
            EndlessChunks  // status and headers, then chunks of `body` until the client goes
        };
        Mode mode = Mode::Answer;
        int status = 200;
        // Extra header lines; a "Content-Length" here replaces the real one.
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        bool chunked = false;        // Transfer-Encoding: chunked, no length
        int delayMs = 0;             // before the status line
        size_t trickleBytes = 0;     // when set, the body goes out this many bytes ...
        int trickleEveryMs = 0;      // ... every this many milliseconds
        // When set, the connection is reset (RST) after this many body bytes.
        size_t resetAfterBytes = 0;

        static Route text(std::string body, int status = 200, std::string type = "application/json");
        static Route redirect(std::string location, int status = 302);
        static Route never();
        static Route hangUp();
        static Route raw(std::string bytes);
        static Route endless(std::string chunk, std::string type = "application/json");
    };

    struct Received {
        std::string method;
        std::string target;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // Value of the first header of that name (any case), "" when absent.
        std::string header(const std::string& name) const;
    };

    struct Options {
        int maxConnections = 64;
        std::chrono::milliseconds lifetime{30'000};   // stops accepting after this
        std::chrono::milliseconds maxHold{15'000};    // longest a connection is kept
    };

    LocalHttpServer() : LocalHttpServer(Options{}) {}
    explicit LocalHttpServer(Options options);
    ~LocalHttpServer();
    // Stops accepting and ends every connection; later requests are refused.
    void stop();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool isListening() const { return listenFd_ >= 0; }
    uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;

    // Routes match the whole request target first, then its path without the query.
    // Anything else gets a 404.
    void route(const std::string& path, Route route);
    std::vector<Received> received() const;
    int connectionCount() const { return connections_.load(); }

    // A loopback port where nobody listens (connections are refused).
    static uint16_t closedPort();

private:
    void acceptLoop();
    void serve(int fd);
    Route findRoute(const std::string& target) const;
    bool sendAll(int fd, const std::string& data, std::chrono::steady_clock::time_point deadline) const;
    // Sleeps in small steps; false when the server is stopping.
    bool pause(std::chrono::milliseconds duration) const;

    Options options_;
    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<Received> received_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace testsupport
