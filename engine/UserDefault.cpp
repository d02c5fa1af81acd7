/*
 * Holds typed settings in memory and mirrors them to one JSON file. Choosing a folder clears the
 * map and loads that folder's file; after that the getters read memory alone, converting between
 * types where they can, while a setter changes memory and then calls save(), which writes the
 * whole map again. Batches share a depth counter and a dirty flag, so save() only takes a note
 * until the outermost endBatch(). load() sets keepFile_ when it meets a file it could neither read
 * nor move aside, and save() then refuses to write until a folder is set again.
 */
#include "engine/UserDefault.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Debug level: used for single entries that load() skips, which cost one key and not the whole
// file.
void logLine(const std::string& message) { log(LogLevel::Debug, "settings", message); }

// What a developer must hear of even in a release build: the player's progress is at stake.
void warnLine(const std::string& message) { log(LogLevel::Warning, "settings", message); }

// symlink_status looks at the link itself, so a link whose target is gone still counts as a name
// that is taken.
bool existsAtAll(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// The first of `base`, `base`.2, `base`.3, ... that names nothing yet.
std::string freeName(const std::string& base) {
    // With "settings.json.corrupt" and "settings.json.corrupt.2" both taken, the answer is
    // "settings.json.corrupt.3". After .999 it gives up with "", which moveAside passes on as a
    // failure.
    if (!existsAtAll(base)) return base;
    for (int n = 2; n < 1000; ++n) {
        const std::string candidate = base + "." + std::to_string(n);
        if (!existsAtAll(candidate)) return candidate;
    }
    return {};
}

// Moves `path` to a free name beginning with `base`; the new name, or "" when it could not.
std::string moveAside(const std::string& path, const std::string& base) {
    const std::string target = freeName(base);
    if (target.empty()) return {};
    std::error_code ec;
    // The error_code form does not throw, so a rename that fails comes back to the caller as "".
    fs::rename(path, target, ec);
    return ec ? std::string() : target;
}

// Eight lower-case hex digits, padded with zeros: 1.0f gives "3f800000" and 0.0f gives "00000000".
// The text array needs nine bytes with its end mark.
std::string floatBits(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", unsigned(std::bit_cast<uint32_t>(value)));
    return text;
}

// The inverse of floatBits. The length must be exactly 8 and each character a hex digit, so "3f80"
// or "3f80000g" gives nothing instead of a wrong number.
std::optional<float> floatFromBits(const char* text, size_t length) {
    if (length != 8) return std::nullopt;
    uint32_t bits = 0;
    const auto [end, ec] = std::from_chars(text, text + length, bits, 16);
    if (ec != std::errc() || end != text + length) return std::nullopt;
    return std::bit_cast<float>(bits);
}

std::string floatText(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The whole string must be a number: "42" gives 42, while "42px", "", "+5" and a value too large
// for int give 0.
int parseInt(const std::string& s) {
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return (ec == std::errc() && end == s.data() + s.size()) ? value : 0;
}

// strtof stops at the first character it cannot use, so comparing its end with the string's end
// turns "1.5x" into 0 and not 1.5.
float parseFloat(const std::string& s) {
    if (s.empty()) return 0;
    char* end = nullptr;
    const float value = std::strtof(s.c_str(), &end);
    return (end == s.c_str() + s.size()) ? value : 0.0f;
}

// Casting a float outside int's range is undefined, so the range is tested first. The test is
// written as a negation because NaN fails both comparisons. Inside the range the cast cuts towards
// zero: 3.9 gives 3, -2.7 gives -2.
int floatToInt(float f) {
    if (!(f > -2147483648.0f && f < 2147483648.0f)) return 0;  // NaN or out of range
    return int(f);
}

}  // namespace

// Made on first use and never deleted, so settings can still be read while other static objects
// are being destroyed.
UserDefault* UserDefault::raw() {
    static UserDefault* instance = new UserDefault();
    return instance;
}

UserDefault* UserDefault::getInstance() {
    UserDefault* ud = raw();
    // An empty writable path leaves folderSet_ false, so the next call asks again and settings can
    // still gain a file later.
    if (!ud->folderSet_) {
        const std::string& writable = FileUtils::getInstance()->getWritablePath();
        if (!writable.empty()) setDataFolder(writable);
    }
    return ud;
}

void UserDefault::setDataFolder(const std::string& dir) {
    // raw() and not getInstance(): with no folder set yet, getInstance() would call back into this
    // method without end.
    UserDefault* ud = raw();
    ud->folderSet_ = true;
    ud->folder_ = dir;
    while (ud->folder_.size() > 1 && ud->folder_.back() == '/') ud->folder_.pop_back();
    // What was learnt about the old folder's file does not hold for the new one. Both flags must
    // be reset before load(), which may set keepFile_ again.
    ud->values_.clear();
    ud->keepFile_ = false;
    ud->saveWarned_ = false;
    ud->load();
}

std::string UserDefault::getFilePath() const {
    if (folder_.empty()) return {};
    return folder_ + "/" + kFileName;
}

void UserDefault::load() {
    if (folder_.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);

    const std::string path = getFilePath();
    // A temporary file left by a crash before its rename holds nothing the real
    // file lacks: sweep it. Anything else at the temporary name (a folder) would
    // make every save fail, so it is moved out of the way.
    const std::string tempPrefix = std::string(kFileName) + ".tmp";
    const std::string tempName = path + ".tmp";
    // An unreadable folder sets ec and yields an empty range, so the sweep is skipped without an
    // exception. Folders whose name begins with the prefix, such as one moved to ".tmp.aside"
    // earlier, are left alone.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (name.rfind(tempPrefix, 0) == 0 && !entry.is_directory(typeError)) {
            std::error_code removeError;
            fs::remove(entry.path(), removeError);
        }
    }
    if (existsAtAll(tempName)) {
        const std::string aside = moveAside(tempName, tempName + ".aside");
        warnLine(aside.empty() ? tempName + " is in the way of every save and cannot be moved"
                               : "moved " + tempName + ", which was in the way of every save, to " + aside);
    }

    // No file yet, as on a first run: the map stays empty and keepFile_ stays false, so the first
    // setter may create the file.
    if (!existsAtAll(path)) return;
    // From here on a file is there that was not read: it is never written over in
    // this run unless it has been moved aside first.
    if (!fs::is_regular_file(path, ec)) {
        keepFile_ = true;
        warnLine(path + " is not a file; reading defaults, and nothing is saved this run");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    if (in) buffer << in.rdbuf();  // sets failbit on `buffer` for an empty file, which is fine
    if (!in || in.bad()) {
        // Unreadable is not corrupt: the progress may well be in there.
        keepFile_ = true;
        warnLine("cannot read " + path + "; reading defaults, and nothing is saved over it this run");
        return;
    }
    const std::string text = buffer.str();

    rapidjson::Document doc;
    // The iterative parser keeps its state on the heap, so a deeply nested file cannot exhaust the
    // call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // The order matters: HasMember needs an object, and doc["values"] needs the member to exist.
    const bool shaped = !doc.HasParseError() && doc.IsObject() && doc.HasMember("values") &&
                        doc["values"].IsObject();
    if (!shaped) {
        // Kept beside under a free name, so an older corrupt copy (or a folder of
        // that name) never costs this one.
        const std::string aside = moveAside(path, path + ".corrupt");
        if (aside.empty()) {
            keepFile_ = true;
            warnLine("corrupt file " + path + " cannot be moved aside; reading defaults, and nothing is saved this run");
        } else {
            warnLine("corrupt file " + path + " moved to " + aside + ", reading defaults");
        }
        return;
    }
    // Each value is an object with one member that names its type, as in "volume": {"float":
    // "3f000000"}, which reads as 0.5. Skipped entries never reach values_, so the next save
    // writes the file without them.
    for (const auto& member : doc["values"].GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        const rapidjson::Value& entry = member.value;
        if (!entry.IsObject() || entry.MemberCount() != 1) {
            logLine("skipping malformed entry " + key);
            continue;
        }
        const auto& typed = *entry.MemberBegin();
        const std::string type(typed.name.GetString(), typed.name.GetStringLength());
        const rapidjson::Value& v = typed.value;
        // IsInt is false for a number beyond 32 bits, such as 3000000000, so that entry is skipped
        // and not cut down.
        if (type == "int" && v.IsInt()) {
            values_[key] = v.GetInt();
        } else if (type == "bool" && v.IsBool()) {
            values_[key] = v.GetBool();
        } else if (type == "string" && v.IsString()) {
            values_[key] = std::string(v.GetString(), v.GetStringLength());
        } else if (type == "float" && v.IsString()) {
            if (auto f = floatFromBits(v.GetString(), v.GetStringLength())) values_[key] = *f;
            else logLine("skipping malformed float " + key);
        } else {
            logLine("skipping malformed entry " + key);
        }
    }
}

// Answers false every time so that save() can return it directly. saveWarned_ is mutable because
// save() is const.
bool UserDefault::reportSaveFailure(const std::string& why) const {
    // Once until a save succeeds again, so a run that can never save says so once.
    if (!saveWarned_) warnLine("cannot save " + getFilePath() + " (" + why + "); progress is kept in memory only");
    saveWarned_ = true;
    return false;
}

// Inner calls only count down: at depth 2 the first call leaves 1 and writes nothing, the second
// reaches 0 and saves if a setter ran. A call without a batch is harmless and answers true.
bool UserDefault::endBatch() {
    if (batchDepth_ == 0) return true;
    if (--batchDepth_ > 0 || !batchDirty_) return true;
    // Depth is already 0 here, so save() writes instead of marking the batch dirty again.
    batchDirty_ = false;
    return save();
}

bool UserDefault::save() const {
    const std::string path = getFilePath();
    if (path.empty()) return true;
    // Inside a batch a setter's true means only "kept in memory"; whether the write worked is
    // known from the outermost endBatch().
    if (batchDepth_ > 0) {
        batchDirty_ = true;
        return true;
    }
    if (keepFile_) return reportSaveFailure("the file there could not be read and is kept as it is");
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("version");
    w.Int(1);
    w.Key("values");
    w.StartObject();
    // The map is ordered by key, so the same settings give the same bytes. Keys and strings are
    // written with their length, so a zero byte inside one does not cut it short.
    for (const auto& [key, value] : values_) {
        w.Key(key.data(), rapidjson::SizeType(key.size()));
        w.StartObject();
        if (const int* i = std::get_if<int>(&value)) {
            w.Key("int");
            w.Int(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            w.Key("float");
            const std::string bits = floatBits(*f);
            w.String(bits.data(), rapidjson::SizeType(bits.size()));
        } else if (const bool* b = std::get_if<bool>(&value)) {
            w.Key("bool");
            w.Bool(*b);
        } else {
            const std::string& s = std::get<std::string>(value);
            w.Key("string");
            w.String(s.data(), rapidjson::SizeType(s.size()));
        }
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    text += '\n';
    // errno is read straight after the failed write; a call put in between could overwrite the
    // reason.
    if (!FileUtils::writeFileAtomically(path, text)) return reportSaveFailure(std::strerror(errno));
    // A success arms the warning again, so a later failure is reported anew.
    saveWarned_ = false;
    return true;
}

// --- getters -----------------------------------------------------------------

int UserDefault::getIntegerForKey(const std::string& key) const { return getIntegerForKey(key, 0); }

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    // The default answers only for a missing key. A value that cannot be converted gives 0: "abc"
    // read with default 5 is 0, not 5.
    if (it == values_.end()) return defaultValue;
    const Value& v = it->second;
    if (const int* i = std::get_if<int>(&v)) return *i;
    if (const float* f = std::get_if<float>(&v)) return floatToInt(*f);
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return parseInt(std::get<std::string>(v));
}

float UserDefault::getFloatForKey(const std::string& key) const { return getFloatForKey(key, 0.0f); }

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const Value& v = it->second;
    if (const float* f = std::get_if<float>(&v)) return *f;
    // Ints beyond 16777216 may be rounded, as a float holds 24 significant bits: 16777217 comes
    // back as 16777216.
    if (const int* i = std::get_if<int>(&v)) return float(*i);
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    return parseFloat(std::get<std::string>(v));
}

bool UserDefault::getBoolForKey(const std::string& key) const { return getBoolForKey(key, false); }

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const Value& v = it->second;
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const int* i = std::get_if<int>(&v)) return *i != 0;
    if (const float* f = std::get_if<float>(&v)) return *f != 0.0f;
    const std::string& s = std::get<std::string>(v);
    // Only these two spellings are true; "TRUE", "yes" and "2" read as false, although the int 2
    // reads as true.
    return s == "true" || s == "1";
}

std::string UserDefault::getStringForKey(const std::string& key) const { return getStringForKey(key, {}); }

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto text = getValueText(key);
    return text ? *text : defaultValue;
}

std::optional<std::string> UserDefault::getValueText(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    const Value& v = it->second;
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return floatText(*f);
    if (const bool* b = std::get_if<bool>(&v)) return std::string(*b ? "true" : "false");
    return std::get<std::string>(v);
}

// --- setters -----------------------------------------------------------------

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    // Assigning replaces the type as well as the value: a key that held a string is an int from
    // here on, and is saved as one.
    values_[key] = value;
    return save();
}

bool UserDefault::setFloatForKey(const std::string& key, float value) {
    values_[key] = value;
    return save();
}

bool UserDefault::setBoolForKey(const std::string& key, bool value) {
    values_[key] = value;
    return save();
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    values_[key] = value;
    return save();
}

bool UserDefault::deleteValueForKey(const std::string& key) {
    // Removing a key that is not there changes nothing, so the file is not written and the answer
    // is true.
    if (values_.erase(key) == 0) return true;
    return save();
}

}  // namespace engine
