#pragma once
// A value read from an XML property list: null, bool, integer, real, string,
// array or dictionary. Dictionaries keep their keys in file order (a repeated key
// keeps the last value). Accessors never fail: a missing key or index reads as
// null, and the as...() conversions give 0, false or "" for what does not convert.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dictionary };

    PlistValue() = default;
    explicit PlistValue(bool b) : type_(Type::Bool), int_(b ? 1 : 0) {}
    explicit PlistValue(int64_t i) : type_(Type::Integer), int_(i) {}
    explicit PlistValue(int i) : PlistValue(int64_t(i)) {}
    explicit PlistValue(double d) : type_(Type::Real), real_(d) {}
    explicit PlistValue(std::string s) : type_(Type::String), string_(std::move(s)) {}
    explicit PlistValue(const char* s) : PlistValue(std::string(s)) {}
    static PlistValue makeArray() { PlistValue v; v.type_ = Type::Array; return v; }
    static PlistValue makeDictionary() { PlistValue v; v.type_ = Type::Dictionary; return v; }

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isInteger() const { return type_ == Type::Integer; }
    bool isReal() const { return type_ == Type::Real; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dictionary; }

    // Numbers, bools and numeric strings convert; anything else gives 0 / false.
    bool asBool() const;
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const { return float(asDouble()); }
    double asDouble() const;
    // Numbers and bools are written out; arrays, dictionaries and null give "".
    std::string asString() const;

    // Elements of an array or entries of a dictionary; 0 for anything else.
    size_t size() const { return (isArray() || isDictionary()) ? items_.size() : 0; }
    // Array element (or dictionary value in file order); null when out of range.
    const PlistValue& at(size_t index) const;
    const PlistValue& operator[](size_t index) const { return at(index); }
    // Dictionary lookup; null when missing or not a dictionary.
    const PlistValue& operator[](const std::string& key) const;
    const PlistValue* find(const std::string& key) const;
    bool hasKey(const std::string& key) const { return find(key) != nullptr; }
    // Keys of a dictionary in file order; empty for anything else.
    const std::vector<std::string>& keys() const { return keys_; }
    // The elements of an array (the values of a dictionary, in key order).
    const std::vector<PlistValue>& items() const { return items_; }

    // Building (the reader and tests use these). push on a non-array and set on a
    // non-dictionary do nothing.
    void push(PlistValue value);
    void set(const std::string& key, PlistValue value);

    bool operator==(const PlistValue& other) const;

private:
    Type type_ = Type::Null;
    int64_t int_ = 0;
    double real_ = 0;
    std::string string_;
    std::vector<std::string> keys_;   // dictionary keys, parallel to items_
    std::vector<PlistValue> items_;   // array elements or dictionary values
};

}  // namespace engine
