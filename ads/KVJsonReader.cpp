#include "ads/KVJsonReader.h"

KVJsonReader::KVJsonReader(const std::string& body) {
    // Iteratively: a reply nested a million deep must not run the stack out.
    document_.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    if (document_.HasParseError() || !document_.IsObject()) return;
    data_ = member(&document_, "data");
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
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}

std::vector<std::string> KVJsonReader::getStringArray(const rapidjson::Value* object, const char* name) {
    std::vector<std::string> out;
    const rapidjson::Value* v = member(object, name);
    if (!v || !v->IsArray()) return out;
    for (const rapidjson::Value& e : v->GetArray())
        out.push_back(e.IsString() ? std::string(e.GetString(), e.GetStringLength()) : std::string());
    return out;
}
