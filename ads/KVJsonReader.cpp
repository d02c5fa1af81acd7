#include "ads/KVJsonReader.h"

namespace {
std::string textOf(const rapidjson::Value& v) {
    if (!v.IsString() || v.GetStringLength() > KVJsonReader::kMaxStringBytes) return {};
    return std::string(v.GetString(), v.GetStringLength());
}
}  // namespace

KVJsonReader::KVJsonReader(const std::string& body) {
    // The parser reads a NUL byte as the end of its input, so text after one would
    // go unseen; JSON has no raw NUL anywhere, so such a body is not JSON.
    if (body.size() > kMaxBodyBytes || body.find('\0') != std::string::npos || nestsTooDeep(body)) return;
    document_.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    if (document_.HasParseError() || !document_.IsObject()) return;
    const rapidjson::Value* data = member(&document_, "data");
    if (data && data->IsObject()) data_ = data;
}

bool KVJsonReader::nestsTooDeep(const std::string& body) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : body) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

const rapidjson::Value* KVJsonReader::member(const rapidjson::Value* object, const char* name) {
    if (!object || !object->IsObject()) return nullptr;
    // FindMember walks in document order, so a repeated name gives its first member.
    auto it = object->FindMember(name);
    return it == object->MemberEnd() ? nullptr : &it->value;
}

int KVJsonReader::getInt(const rapidjson::Value* object, const char* name) {
    const rapidjson::Value* v = member(object, name);
    return v && v->IsInt() ? v->GetInt() : 0;
}

std::string KVJsonReader::getString(const rapidjson::Value* object, const char* name) {
    const rapidjson::Value* v = member(object, name);
    return v ? textOf(*v) : std::string();
}

std::vector<std::string> KVJsonReader::getStringArray(const rapidjson::Value* object, const char* name) {
    std::vector<std::string> out;
    const rapidjson::Value* v = member(object, name);
    if (!v || !v->IsArray()) return out;
    for (const rapidjson::Value& e : v->GetArray()) {
        if (out.size() == kMaxArrayElements) break;
        out.push_back(textOf(e));
    }
    return out;
}
