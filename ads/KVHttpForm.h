#pragma once
// How every promotion client talks to the server: one POST per request to the
// base address plus a path under "/v1/api/", with a form body of key=value pairs
// in a fixed order, a tag for bookkeeping and a reply handler. Keys are literals;
// every value is percent-encoded (letters, digits and "-._~" stay as they are),
// so a value can never split the body or add a field of its own. Sent at once and
// forgotten; the HTTP client keeps the request until its reply has been
// delivered on the main thread.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/AsyncImageDecoder.h"
#include "engine/HttpRequest.h"

namespace engine {
class HttpResponse;
}

class KVHttpForm {
public:
    // One form field: a literal key and its value as it stands (encoded on the wire).
    using Field = std::pair<const char*, std::string>;

    // Scheme and host of the promotion server, without a trailing slash; "" while
    // no server is set. Then every request goes out with no address, the HTTP
    // client refuses it before touching the network and the sender sees a failed
    // reply a frame later, as when offline.
    static const std::string& getBaseAddress();
    // Whether a server is set. Without one no house ad can ever fill, so none is
    // put on the screen: no banner, interstitial, side panel or more-apps panel,
    // and the exit dialog and the rewarded popup show the game's own pictures.
    static bool hasServer();
    // Sets the address as it stands (tests point it at their own server).
    static void setBaseAddress(std::string address);
    // The run-time setting: "" turns the server off; otherwise "http://HOST[:PORT]"
    // or "https://HOST[:PORT]" (one trailing "/" allowed; an IPv6 HOST in brackets).
    // Plain http is taken only for 127.0.0.1, localhost and [::1] unless `allowInsecureHttp`. Returns why an address
    // is refused ("" when it was set); a refused address leaves the setting as it was.
    static std::string configureBaseAddress(const std::string& address, bool allowInsecureHttp);
    // The build's default (cmake -DVARNELLE_PROMO_SERVER=...), "" when none.
    static const char* const kDefaultBaseAddress;

    // POST base address + path with the fields as its body, in the order given.
    static void sendPost(const std::string& path, const std::vector<Field>& fields, const std::string& tag,
                         engine::HttpRequest::Callback handler);
    // GET of a picture URL, percent-encoded where it holds bytes a URL may not
    // (HttpRequest::encodeUrl); one with a control byte is refused by the client.
    static void sendGet(const std::string& url, const std::string& tag, engine::HttpRequest::Callback handler);

    // Decodes a downloaded picture without holding up a frame (engine's
    // AsyncImageDecoder): `done` gets it, empty when it does not decode or has more
    // pixels than kMaxPictureWindows window areas, at once or on a later frame.
    static void decodePicture(std::string body, engine::AsyncImageDecoder::Done done);
    static constexpr int kMaxPictureWindows = 4;
    // The pixel cap of a server's picture in the current window.
    static int64_t maxPicturePixels();

    // A reply counts only when one arrived, it succeeded and its status is exactly 200.
    static bool isUsable(const engine::HttpResponse* response);
};
