/*
 * Runs a scripted HTTP server on plain sockets. One acceptor thread polls the listening socket and
 * starts a worker thread for each connection it takes; the worker reads a single request, logs it,
 * looks up its route and plays that route's script before closing. The mutex guards the route
 * table and the request log, which the test's thread shares with the workers. Sockets are
 * non-blocking and waits are short, so the loops notice the stop flag quickly and stop() can join
 * the threads.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// The size check must come first: std::equal reads as many characters from b as a has. The casts
// matter because tolower is undefined for negative char values.
bool equalsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Blank input gives "", so a header line with nothing after its colon is kept with an empty value.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// Frames one piece for chunked transfer, with its length in hexadecimal: "hello" becomes
// "5\r\nhello\r\n", and a 16384-byte piece starts with "4000". An empty piece would give
// "0\r\n\r\n", which ends the body, so callers pass only non-empty ones.
std::string chunk(const std::string& piece) {
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    return size + piece + "\r\n";
}

}  // namespace

LocalHttpServer::Route LocalHttpServer::Route::text(std::string body, int status, std::string type) {
    Route r;
    r.status = status;
    r.body = std::move(body);
    r.headers.emplace_back("Content-Type", std::move(type));
    return r;
}

LocalHttpServer::Route LocalHttpServer::Route::redirect(std::string location, int status) {
    Route r;
    r.status = status;
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

LocalHttpServer::Route LocalHttpServer::Route::never() {
    Route r;
    r.mode = Mode::NeverAnswer;
    return r;
}

LocalHttpServer::Route LocalHttpServer::Route::hangUp() {
    Route r;
    r.mode = Mode::CloseWithoutAnswer;
    return r;
}

LocalHttpServer::Route LocalHttpServer::Route::raw(std::string bytes) {
    Route r;
    r.mode = Mode::Raw;
    r.body = std::move(bytes);
    return r;
}

// Setting chunked makes serve() announce chunked encoding instead of a Content-Length, which a
// body without an end could not have.
LocalHttpServer::Route LocalHttpServer::Route::endless(std::string chunk, std::string type) {
    Route r = text(std::move(chunk), 200, std::move(type));
    r.mode = Mode::EndlessChunks;
    r.chunked = true;
    return r;
}

std::string LocalHttpServer::Received::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (equalsNoCase(key, name)) return value;
    return "";
}

// On any failure the constructor returns with listenFd_ at -1 and no thread started, so
// isListening() tells whether the server is usable.
LocalHttpServer::LocalHttpServer(Options options) : options_(options) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 32) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return;
    }
    // The descriptor is stored before the thread starts, because acceptLoop() reads it without a
    // lock.
    listenFd_ = fd;
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() { stop(); }

// The order matters: the flag first, so the loops end, then the acceptor, then the workers, and
// the listening socket last, since the acceptor polls it until it ends. A second call finds
// nothing to join or close, so the destructor may follow an explicit stop().
void LocalHttpServer::stop() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    // The acceptor has ended, so nobody adds workers any more.
    for (auto& worker : workers_)
        if (worker.joinable()) worker.join();
    workers_.clear();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Replaces an earlier route for the same path. It may be called while the server runs; a request
// already past its lookup keeps the old answer.
void LocalHttpServer::route(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(route);
}

std::vector<LocalHttpServer::Received> LocalHttpServer::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

// Binds a socket without listening, so the kernel names a free port, then releases it. Port 1 is
// the fallback when a socket call fails.
uint16_t LocalHttpServer::closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    uint16_t port = 1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// Only the stop flag cuts the wait short, not the connection's deadline: a delay longer than
// maxHold runs to its end, and sendAll() then sends nothing.
bool LocalHttpServer::pause(std::chrono::milliseconds duration) const {
    auto end = Clock::now() + duration;
    while (Clock::now() < end) {
        if (stop_) return false;
        // The last nap is cut to the time left, so the wait doesn't run on by a full step.
        std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(5), end - Clock::now()));
    }
    return !stop_;
}

void LocalHttpServer::acceptLoop() {
    auto end = Clock::now() + options_.lifetime;
    while (!stop_ && Clock::now() < end) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 10 ms limit brings the loop back to check the stop flag and the lifetime even when
        // no client connects.
        if (::poll(&p, 1, 10) <= 0) continue;
        // A non-blocking connection makes recv and send return EAGAIN instead of hanging, which
        // lets the worker watch the stop flag and its deadline.
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) continue;
        // The count is never lowered, so maxConnections limits the connections served over the
        // server's whole life, not those open at once.
        if (connections_.load() >= options_.maxConnections) {
            ::close(fd);
            continue;
        }
        ++connections_;
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

// Returns a copy, so the worker can play the route after the lock is released. With a route for
// "/a" only, "/a?x=1" misses the first lookup and matches the second.
LocalHttpServer::Route LocalHttpServer::findRoute(const std::string& target) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = routes_.find(target);
    if (it == routes_.end()) it = routes_.find(target.substr(0, target.find('?')));
    if (it != routes_.end()) return it->second;
    return Route::text("no route", 404, "text/plain");
}

// Loops because send may take only part of the data. False means the bytes did not all go out:
// stop, deadline or a lost client.
bool LocalHttpServer::sendAll(int fd, const std::string& data, Clock::time_point deadline) const {
    size_t sent = 0;
    while (sent < data.size()) {
        if (stop_ || Clock::now() >= deadline) return false;
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the whole test process.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 10);
        } else {
            return false;  // the client went away
        }
    }
    return true;
}

void LocalHttpServer::serve(int fd) {
    // One deadline covers both reading the request and sending the answer.
    const auto deadline = Clock::now() + options_.maxHold;
    // Reads more bytes; false on close, error, stop or deadline.
    auto readMore = [&](std::string& into) {
        while (!stop_ && Clock::now() < deadline) {
            char buf[16384];
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0) {
                into.append(buf, static_cast<size_t>(n));
                return true;
            }
            if (n == 0) return false;
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 10);
        }
        return false;
    };

    std::string data;
    size_t headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        // The size is checked before each read, so a head that never ends is dropped once it has
        // passed 64 KiB.
        if (data.size() > 65536 || !readMore(data)) {
            ::close(fd);
            return;
        }
    }

    Received request;
    {
        std::string head = data.substr(0, headEnd);
        size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from
        // 4, "/a". A line without spaces becomes the method, with an empty target.
        size_t a = first.find(' ');
        size_t b = first.find(' ', a + 1);
        request.method = first.substr(0, a);
        if (a != std::string::npos) request.target = first.substr(a + 1, b == std::string::npos ? b : b - a - 1);
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            if (end == std::string::npos) end = head.size();
            std::string line = head.substr(pos, end - pos);
            size_t colon = line.find(':');
            if (colon != std::string::npos) request.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
            pos = end + 2;
        }
    }
    // Stays 0 when the header is absent or not a number; the body is then just what arrived along
    // with the head.
    size_t length = 0;
    if (auto value = request.header("Content-Length"); !value.empty())
        std::from_chars(value.data(), value.data() + value.size(), length);
    // A client that sent this header may hold its body back until it gets the interim answer.
    if (length > 0 && equalsNoCase(request.header("Expect"), "100-continue"))
        sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n", deadline);
    // The read that completed the head may already have brought part of the body.
    request.body = data.substr(headEnd + 4);
    while (request.body.size() < length && readMore(request.body)) {
    }
    {
        // Logged before any answer goes out, so a test that has its response finds the request in
        // received(). Requests that are never answered or hung up on are logged too.
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(request);
    }

    Route route = findRoute(request.target);
    if (route.mode == Route::Mode::CloseWithoutAnswer) {
        ::close(fd);
        return;
    }
    if (route.mode == Route::Mode::NeverAnswer) {
        // Hold the line until the client gives up (or the server stops).
        std::string ignored;
        while (readMore(ignored)) ignored.clear();
        ::close(fd);
        return;
    }
    if (route.delayMs > 0 && !pause(std::chrono::milliseconds(route.delayMs))) {
        ::close(fd);
        return;
    }
    if (route.mode == Route::Mode::Raw) {
        sendAll(fd, route.body, deadline);
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
        return;
    }

    // A scripted Content-Length suppresses the computed one, so a test can announce a length that
    // differs from the body.
    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + reason(route.status) + "\r\n";
    bool customLength = false;
    for (const auto& [key, value] : route.headers) {
        head += key + ": " + value + "\r\n";
        if (equalsNoCase(key, "Content-Length")) customLength = true;
    }
    if (route.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (!customLength)
        head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";

    bool ok = sendAll(fd, head, deadline);
    if (route.mode == Route::Mode::EndlessChunks) {
        // An empty body is replaced by "x", because an empty chunk would end the stream.
        const std::string piece = chunk(route.body.empty() ? std::string("x") : route.body);
        while (ok && !stop_) ok = sendAll(fd, piece, deadline);
        ::close(fd);
        return;
    }
    if (route.resetAfterBytes > 0) {
        // The head has announced the length of the whole body, so the client sees the reset part
        // way. A limit beyond the body's size sends all of it first.
        if (ok) sendAll(fd, route.body.substr(0, route.resetAfterBytes), deadline);
        // A zero linger turns the close into a reset.
        linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(fd);
        return;
    }
    // With trickleBytes 4, a 10-byte body goes out as 4, 4 and 2 bytes. An empty body gives a step
    // of 0 when neither trickled nor chunked, but then the loop below doesn't run.
    size_t piece = route.trickleBytes > 0 ? route.trickleBytes : (route.chunked ? 16384 : route.body.size());
    for (size_t pos = 0; ok && pos < route.body.size(); pos += piece) {
        // The first piece goes out at once; the pause comes before each later one.
        if (route.trickleBytes > 0 && pos > 0 && !pause(std::chrono::milliseconds(route.trickleEveryMs))) ok = false;
        std::string part = route.body.substr(pos, piece);
        if (ok) ok = sendAll(fd, route.chunked ? chunk(part) : part, deadline);
    }
    // The zero-length chunk marks a complete body, so it is left out when sending failed.
    if (ok && route.chunked) sendAll(fd, "0\r\n\r\n", deadline);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace testsupport
