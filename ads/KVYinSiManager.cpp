#include "ads/KVYinSiManager.h"

#include "ads/KVAppManager.h"
#include "ads/KVHttpForm.h"
#include "ads/KVJsonReader.h"
#include "engine/HttpResponse.h"

KVYinSiManager* KVYinSiManager::getInstance() {
    static KVYinSiManager* instance = new KVYinSiManager();
    return instance;
}

std::string KVYinSiManager::getYinSiInfo() {
    if (!ready) return {};
    if (!text.empty()) return text;
    onLoadYinSiHttp();
    return {};
}

void KVYinSiManager::onLoadYinSiHttp() {
    ready = false;
    const int generation = generation_;
    KVHttpForm::sendPost("/v1/api/protocolWistrand", {{"country", KVAppManager::getInstance()->getCountry()}},
                         "http_loadYinSi",
                         [this, generation](engine::HttpClient* client, engine::HttpResponse* response) {
                             if (generation == generation_) onResponseCallback_Load(client, response);
                         });
}

void KVYinSiManager::onResponseCallback_Load(engine::HttpClient*, engine::HttpResponse* response) {
    ready = true;
    if (!KVHttpForm::isUsable(response)) return;
    KVJsonReader reader(response->getBody());
    // Read here rather than by the reader's string rule: a privacy text may be
    // longer than an ad's fields.
    const rapidjson::Value* content = KVJsonReader::member(reader.getData(), "content");
    if (!content || !content->IsString() || content->GetStringLength() > kMaxContentBytes) return;
    decodeNeiRong(std::string(content->GetString(), content->GetStringLength()));
}

void KVYinSiManager::decodeNeiRong(const std::string& html) {
    std::string out;
    out.reserve(html.size());
    for (const std::string& paragraph : decodeNeiRongQie(html, "</p>"))
        for (const std::string& line : decodeNeiRongQie(paragraph, "<br/>")) {
            out += decodeNeiRongQu(line);
            out += '\n';
        }
    text = std::move(out);
}

std::vector<std::string> KVYinSiManager::decodeNeiRongQie(const std::string& source, const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) return {source};
    size_t position = 0;
    for (size_t found = source.find(separator); found != std::string::npos;
         found = source.find(separator, position)) {
        pieces.push_back(source.substr(position, found - position));
        position = found + separator.size();
    }
    if (position < source.size()) pieces.push_back(source.substr(position));
    if (pieces.empty()) pieces.emplace_back();
    return pieces;
}

// Both passes repeat "find the first opener and the first closer in the whole
// text". Whatever lies before an opener whose closer follows it has neither, so it
// is final: each pass can keep it and go on after the closer, in one sweep.
std::string KVYinSiManager::decodeNeiRongQu(const std::string& line) {
    std::string untagged;
    untagged.reserve(line.size());
    for (size_t at = 0;;) {
        const size_t open = line.find('<', at);
        const size_t close = line.find('>', at);
        if (open == std::string::npos || close == std::string::npos) {
            untagged.append(line, at, std::string::npos);
            break;
        }
        untagged.append(line, at, open - at);
        if (close < open) break;  // a ">" before the "<": the rest of the line goes
        at = close + 1;
    }

    std::string out;
    out.reserve(untagged.size());
    for (size_t at = 0;;) {
        const size_t amp = untagged.find('&', at);
        const size_t semi = untagged.find(';', at);
        if (amp == std::string::npos || semi == std::string::npos) {
            out.append(untagged, at, std::string::npos);
            break;
        }
        out.append(untagged, at, amp - at);
        if (semi > amp) {
            out += ' ';
            at = semi + 1;
            continue;
        }
        // A ";" right before the "&" removes nothing at first and leaves a space;
        // the next round then cuts from the "&" on and leaves another.
        out += semi + 1 == amp ? "  " : " ";
        break;
    }
    return out;
}

void KVYinSiManager::resetToDefaults() {
    ++generation_;
    ready = true;
    text.clear();
}
