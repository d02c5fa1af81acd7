#pragma once
// Reads the promotion server's JSON replies by one set of rules, so every client
// agrees on them: the root must be an object with a member "data"; a member is
// found by its exact name (the first of that name); a missing member, or one of
// another type, reads as 0, "" or no elements. Nothing here throws.

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

class KVJsonReader {
public:
    // Parses a reply body. An unreadable body, a root that is not an object or a
    // root without "data" leaves the reader without data.
    explicit KVJsonReader(const std::string& body);

    bool hasData() const { return data_ != nullptr; }
    // "data" itself, null without one.
    const rapidjson::Value* getData() const { return data_; }

    // The member of an object (null for a missing member or a non-object).
    static const rapidjson::Value* member(const rapidjson::Value* object, const char* name);
    // A 32-bit signed integer; 0 when missing or not one.
    static int getInt(const rapidjson::Value* object, const char* name);
    // A string's text; "" when missing or not a string.
    static std::string getString(const rapidjson::Value* object, const char* name);
    // Every element as a string, in order ("" for an element that is not one);
    // nothing when the array is missing or not an array.
    static std::vector<std::string> getStringArray(const rapidjson::Value* object, const char* name);

private:
    rapidjson::Document document_;
    const rapidjson::Value* data_ = nullptr;
};
