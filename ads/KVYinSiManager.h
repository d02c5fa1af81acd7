#pragma once
// The privacy text of the promotion server, fetched on demand and kept for the
// run as plain lines: the HTML's paragraphs ("</p>") and line breaks ("<br/>")
// become lines, every other tag goes and every entity becomes one space. One
// request at a time; the scene switch empties the text after a language change,
// so that it is fetched again in the new language.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class KVYinSiManager {
public:
    static KVYinSiManager* getInstance();

    // The text, or "" while it is not there: then a request goes out unless one
    // is already out. Callers ask again later.
    std::string getYinSiInfo();
    // POST "/v1/api/protocolWistrand" with the language tag of KVAppManager.
    void onLoadYinSiHttp();
    // Ready again whatever arrives; a usable reply's "data"/"content" string (at
    // most kMaxContentBytes) replaces the text, anything else leaves it.
    void onResponseCallback_Load(engine::HttpClient* client, engine::HttpResponse* response);

    // The HTML as lines, each ending in a line feed, into the text.
    void decodeNeiRong(const std::string& html);
    // `source` cut at every `separator`: empty pieces between separators stay, a
    // trailing separator leaves none, an empty source gives one empty piece.
    static std::vector<std::string> decodeNeiRongQie(const std::string& source, const std::string& separator);
    // The line without its tags ("<" to the next ">"; a ">" before the first "<"
    // cuts the line at that "<") and with each entity ("&" to the next ";") as one
    // space. A lone "<" or "&" stays. Linear in the line's length.
    static std::string decodeNeiRongQu(const std::string& line);

    const std::string& getText() const { return text; }
    void setText(std::string value) { text = std::move(value); }
    // False while a privacy request is out.
    bool getIsReady() const { return ready; }

    // Ready, no text; a reply still out is ignored (tests start each run fresh).
    void resetToDefaults();

    static constexpr size_t kMaxContentBytes = size_t(256) << 10;

private:
    KVYinSiManager() = default;

    bool ready = true;
    std::string text;
    int generation_ = 0;
};
