/*
 * Turns a parsed property-list value into whatever type the caller asks for, and keeps array
 * elements and dictionary entries in plain vectors. Text goes through parseInteger and parseReal,
 * which accept a string only as a whole, so the conversions fall back to zero or false instead of
 * a partial number. Lookups go through find or at and end at one shared null value, which lets
 * calls be chained through missing keys.
 */
#include "engine/PlistValue.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// A static, so the reference that at() and operator[] hand out for a missing entry stays valid
// after the call.
const PlistValue& nullValue() {
    static const PlistValue value;
    return value;
}

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool parseInteger(std::string_view s, int64_t& out) {
    s = trimmed(s);
    // from_chars accepts a minus sign but no plus, so a leading plus is dropped first: "+5" reads
    // as 5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must use up the whole text: "12abc" stops at "a" and is refused.
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseReal(std::string_view s, double& out) {
    s = trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

int64_t realToInt(double d) {
    // Casting a double that does not fit is undefined in C++; 9.2e18 lies just below the int64_t
    // limit of about 9.22e18. The negated test also catches NaN, which fails both comparisons.
    if (!(d > -9.2e18 && d < 9.2e18)) return 0;  // NaN or out of range
    return int64_t(d);
}

}  // namespace

bool PlistValue::asBool() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return int_ != 0;
        case Type::Real: return real_ != 0;
        case Type::String: {
            const std::string_view s = trimmed(string_);
            // The words are case-sensitive. Other text counts as true only as a nonzero number, so
            // "0.5" is true while "0" and "True" are false.
            if (s == "true" || s == "YES" || s == "yes") return true;
            double d = 0;
            return parseReal(s, d) && d != 0;
        }
        default: return false;
    }
}

int64_t PlistValue::asInt64() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return int_;
        case Type::Real: return realToInt(real_);
        case Type::String: {
            int64_t i = 0;
            // Integers are tried first because a double cannot hold all large ones exactly. "3.7"
            // fails here at the point, then reads as a real and is cut to 3.
            if (parseInteger(string_, i)) return i;
            double d = 0;
            return parseReal(string_, d) ? realToInt(d) : 0;
        }
        default: return 0;
    }
}

int PlistValue::asInt() const {
    const int64_t i = asInt64();
    // Clamps instead of wrapping: 3000000000 becomes 2147483647.
    if (i > INT32_MAX) return INT32_MAX;
    if (i < INT32_MIN) return INT32_MIN;
    return int(i);
}

double PlistValue::asDouble() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return double(int_);
        case Type::Real: return real_;
        case Type::String: {
            double d = 0;
            return parseReal(string_, d) ? d : 0.0;
        }
        default: return 0;
    }
}

std::string PlistValue::asString() const {
    switch (type_) {
        case Type::Bool: return int_ ? "true" : "false";
        case Type::Integer: return std::to_string(int_);
        case Type::Real: {
            char text[64];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double, which fits easily in 64 characters.
            const auto result = std::to_chars(text, text + sizeof text, real_);
            return std::string(text, result.ptr);
        }
        case Type::String: return string_;
        default: return {};
    }
}

const PlistValue& PlistValue::at(size_t index) const {
    if ((isArray() || isDictionary()) && index < items_.size()) return items_[index];
    return nullValue();
}

// The pointer leads into items_, so adding an entry later can invalidate it.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (!isDictionary()) return nullptr;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    const PlistValue* v = find(key);
    return v ? *v : nullValue();
}

void PlistValue::push(PlistValue value) {
    if (isArray()) items_.push_back(std::move(value));
}

void PlistValue::set(const std::string& key, PlistValue value) {
    if (!isDictionary()) return;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            items_[i] = std::move(value);
            return;
        }
    }
    // Both vectors grow together, since find uses a key's index to reach its value.
    keys_.push_back(key);
    items_.push_back(std::move(value));
}

bool PlistValue::operator==(const PlistValue& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool:
        case Type::Integer: return int_ == other.int_;
        // NaN differs from itself, so two NaN values are matched explicitly.
        case Type::Real: return real_ == other.real_ || (std::isnan(real_) && std::isnan(other.real_));
        case Type::String: return string_ == other.string_;
        case Type::Array: return items_ == other.items_;
        // Order counts: the same entries added in another order compare unequal.
        case Type::Dictionary: return keys_ == other.keys_ && items_ == other.items_;
    }
    return false;
}

}  // namespace engine
