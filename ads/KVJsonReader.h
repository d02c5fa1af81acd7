#pragma once
// Reads the promotion server's JSON replies by one set of typed rules, so every
// client agrees on them and no reply can surprise one:
//   - the body (at most kMaxBodyBytes, nested at most kMaxDepth deep) is parsed as
//     a length-delimited buffer by the iterative parser, so no reply can exhaust
//     the stack or hold up a frame for long;
//   - the root must be an object whose first member "data" is an object, else the
//     reply carries no data;
//   - a member is found by its exact name (the first of that name);
//   - an int member that is not a 32-bit int reads as 0, a string member that is
//     not a string (or is longer than kMaxStringBytes) as "", an array that is not
//     an array has no elements, and only its first kMaxArrayElements count.
// Nothing here throws.

#include <cstddef>
#include <string>
#include <vector>

#include <rapidjson/document.h>

class KVJsonReader {
public:
    // Parses a reply body.
    explicit KVJsonReader(const std::string& body);

    bool hasData() const { return data_ != nullptr; }
    // "data" itself, null without one.
    const rapidjson::Value* getData() const { return data_; }

    // The member of an object (null for a missing member or a non-object).
    static const rapidjson::Value* member(const rapidjson::Value* object, const char* name);
    static int getInt(const rapidjson::Value* object, const char* name);
    static std::string getString(const rapidjson::Value* object, const char* name);
    // Every element as a string, in order ("" for an element that is not one).
    static std::vector<std::string> getStringArray(const rapidjson::Value* object, const char* name);

    // The five fields that every ad record starts with, from a feed reply's "data".
    template <class Record>
    static void readAdvertFields(const rapidjson::Value* data, Record& ad) {
        ad.advert_id = getInt(data, "advert_id");
        ad.advert_code = getString(data, "advert_code");
        ad.advert_name = getString(data, "advert_name");
        ad.advert_bag = getString(data, "advert_bag");
        ad.ios_id = getString(data, "ios_id");
    }

    static constexpr size_t kMaxBodyBytes = size_t(1) << 20;
    // Arrays and objects inside each other; the server's replies need four.
    static constexpr int kMaxDepth = 32;
    static constexpr size_t kMaxStringBytes = size_t(64) << 10;
    static constexpr size_t kMaxArrayElements = 16;

    // Whether arrays and objects nest deeper than kMaxDepth (brackets inside
    // strings do not count).
    static bool nestsTooDeep(const std::string& body);

private:
    rapidjson::Document document_;
    const rapidjson::Value* data_ = nullptr;
};
