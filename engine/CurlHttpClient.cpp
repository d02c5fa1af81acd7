/*
 * Moves requests through two lists: send() either starts a transfer and puts it in transfers_, or
 * queues a ready-made failure in ready_. While poll() drives curl, the callbacks in Transfer
 * collect the body and enforce the size cap; finish() then turns an ended transfer into a
 * response. Replies reach handlers only from poll(), so send() never calls back into its caller.
 * After shutdown() nothing more is sent or delivered.
 */
#include "engine/CurlHttpClient.h"

#include "engine/CurlLibrary.h"


#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace engine {

namespace {

// The prefix must be given in lower case, since only the text is lowered: "Content-Length: 5"
// matches "content-length:", but no text would match a prefix with capitals.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Only called once a transfer exists, so the library is loaded.
const CurlLibrary& curl() { return *CurlLibrary::get(); }

}  // namespace

// Held by unique_ptr because curl keeps raw pointers to the object and its buffers; its address
// must not change while transfers_ grows or shrinks.
struct CurlHttpClient::Transfer {
    RefPtr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // Curl reads the POST body from here without copying it, so it must stay unchanged until the
    // transfer ends.
    std::string postData;
    std::string received;
    size_t maxBytes = 0;
    long currentStatus = 0;  // of the response whose headers are coming in
    std::string abortReason;  // set when we cut the transfer ourselves
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle must already be out of the multi handle. The header list goes last, because
    // the easy handle refers to it until its cleanup.
    ~Transfer() {
        if (easy) curl().easy_cleanup(easy);
        if (headers) curl().slist_free_all(headers);
    }

    // Called by curl with one header line at a time, not null-terminated. Any return other than n
    // makes curl fail the transfer.
    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            // A new response begins (after a redirect or an interim 1xx).
            t->received.clear();
            // Zero keeps a status line that can't be parsed from inheriting the previous
            // response's code, which might be a redirect's.
            t->currentStatus = 0;
            auto space = line.find(' ');
            if (space != std::string_view::npos) {
                // "HTTP/1.1 404 Not Found" has its first space at 8, so the rest is "404 Not
                // Found" and the code "404". Without a reason phrase, trim drops the line ending.
                auto code = trim(line.substr(space + 1)).substr(0, 3);
                std::from_chars(code.data(), code.data() + code.size(), t->currentStatus);
            }
            return n;
        }
        // A redirect's body is skipped when it is followed, so only other replies count.
        bool redirect = t->currentStatus >= 300 && t->currentStatus < 400;
        if (!redirect && startsWithNoCase(line, "content-length:")) {
            // 15 is the length of "content-length:". A value that doesn't parse, or overflows, is
            // passed over here; onWrite still counts the bytes that really arrive.
            auto value = trim(line.substr(15));
            unsigned long long length = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (ec == std::errc() && length > t->maxBytes) {
                t->abortReason = "declared body of " + std::to_string(length) + " bytes is over the cap of " +
                                 std::to_string(t->maxBytes);
                return 0;
            }
        }
        return n;
    }

    static size_t onWrite(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        // received never grows past maxBytes, so the subtraction can't wrap. With a cap of 10 and
        // 8 bytes held, a chunk of 2 fits and one of 3 aborts.
        if (n > t->maxBytes - t->received.size()) {
            t->abortReason = "body is over the cap of " + std::to_string(t->maxBytes) + " bytes";
            return 0;  // short write: curl aborts the transfer
        }
        t->received.append(data, n);
        return n;
    }
};

CurlHttpClient::CurlHttpClient() {
    hook_ = Director::getInstance()->addFrameHook([this] { poll(); });
}

CurlHttpClient::~CurlHttpClient() {
    // Transfers must leave the multi handle before it is cleaned up. multi_ is still null if no
    // transfer was ever attempted, and curl() must not be used then.
    shutdown();
    if (multi_) curl().multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::failLater(HttpRequest* request, std::string error) {
    RefPtr<HttpResponse> response(HttpResponse::create(request));
    if (!response) return;
    response->setError(std::move(error));
    ready_.push_back(response);
}

void CurlHttpClient::send(HttpRequest* request) {
    // A null request, or one sent after shutdown, is dropped without any reply.
    if (!request || shutDown_) return;
    const std::string& url = request->getUrl();
    if (std::string why = HttpRequest::whyNotFetchable(url); !why.empty()) {
        failLater(request, "refused " + why);
        return;
    }
    // The library is loaded with the first transfer.
    if (!multi_ && CurlLibrary::get()) multi_ = curl().multi_init();
    if (!multi_) {
        failLater(request, "the HTTP client could not start");
        return;
    }
    CURL* easy = curl().easy_init();
    if (!easy) {
        failLater(request, "could not create a transfer");
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->request.reset(request);
    t->easy = easy;
    t->maxBytes = limits_.maxBytesFor(request->getKind());

    curl().easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl().easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The redirect list is set as well, so that a server can't lead the transfer to another
    // scheme.
    curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.timeoutMsFor(request->getKind()));
    curl().easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
    curl().easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
    curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Loopback never goes through a proxy from the environment.
    curl().easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl().easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
    curl().easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    if (request->getRequestType() == HttpRequest::Type::POST) {
        t->postData = request->getBody();
        // No "Expect: 100-continue" round trip for larger bodies.
        t->headers = curl().slist_append(nullptr, "Expect:");
        curl().easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
        curl().easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets a body with zero bytes inside go out whole; otherwise curl would
        // measure it with strlen.
        curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postData.size()));
        curl().easy_setopt(easy, CURLOPT_POSTFIELDS, t->postData.c_str());
    } else {
        curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    if (curl().multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        failLater(request, "could not start the transfer");
        return;  // t cleans the handle up
    }
    transfers_.push_back(std::move(t));
}

// Uses up the received body, so it can run only once per transfer. The code is a plain int because
// the header names no curl types.
RefPtr<HttpResponse> CurlHttpClient::finish(Transfer& t, int code) {
    auto result = static_cast<CURLcode>(code);
    RefPtr<HttpResponse> response(HttpResponse::create(t.request.get()));
    if (!response) return response;
    // Stays 0 when no response came, for instance after a failed connection.
    long status = 0;
    curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    response->setStatusCode(status);
    if (result == CURLE_OK) {
        // Curl reports OK for a 404 too, so success also needs a 2xx status. The body is handed
        // over either way.
        response->setSucceeded(status >= 200 && status < 300);
        response->setBody(std::move(t.received));
    } else if (!t.abortReason.empty()) {
        // Our own reason comes first, as curl would report only a general write error for a
        // callback that cut the transfer.
        response->setError(t.abortReason);
    } else {
        std::string error = curl().easy_strerror(result);
        if (t.errorBuffer[0]) error += std::string(": ") + t.errorBuffer;
        response->setError(std::move(error));
    }
    return response;
}

void CurlHttpClient::poll() {
    if (shutDown_) return;
    std::vector<RefPtr<HttpResponse>> batch;
    // Taking the list first means failures queued by handlers during delivery wait for the next
    // poll, and shutdown() can clear ready_ without disturbing the loop below.
    batch.swap(ready_);
    if (!transfers_.empty()) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl().multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl().multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The message is no longer valid once the handle is removed, so both values are copied
            // out first.
            CURL* easy = msg->easy_handle;
            CURLcode result = msg->data.result;
            curl().multi_remove_handle(multi, easy);
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [easy](const auto& t) { return t->easy == easy; });
            if (it == transfers_.end()) continue;
            // Keeps the transfer alive past the erase for finish(); it is then freed at the end of
            // this pass, with its handle already removed.
            std::unique_ptr<Transfer> done = std::move(*it);
            transfers_.erase(it);
            if (auto response = finish(*done, result)) batch.push_back(response);
        }
    }
    // A handler may shut the client down; the rest of the batch then stays undelivered.
    for (auto& response : batch) {
        if (shutDown_) break;
        deliver(response.get());
    }
}

void CurlHttpClient::shutdown() {
    // May run more than once, as the destructor calls it again: the hook is then 0 and the lists
    // are empty. The hook must go, since its lambda holds a raw this.
    if (hook_) {
        Director::getInstance()->removeFrameHook(hook_);
        hook_ = 0;
    }
    shutDown_ = true;
    for (auto& t : transfers_) curl().multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    ready_.clear();
}

}  // namespace engine
