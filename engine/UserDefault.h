#pragma once
// Key-value settings kept in one file, "settings.json", in the data folder.
// Values are typed in memory; every setter rewrites the whole file atomically
// (temporary file, fsync, rename, fsync of the folder), so a crash at any moment
// leaves either the old file or the new one. A missing or corrupt file reads as
// defaults: a key never written reads 0, 0.0f, false or "". A corrupt file is
// moved aside to "settings.json.corrupt" (or ".corrupt.2", ... when that name is
// taken) so it is not lost silently. A file that is there but cannot be read (or
// moved aside) is never written over in that run: the setters keep their values
// in memory and answer false. Something other than a file at the temporary name
// is moved out of the way. Each of these, and a save that fails, prints one line
// on stderr.
// Floats are stored as their bit pattern and come back bit for bit.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class UserDefault {
public:
    static constexpr const char* kFileName = "settings.json";

    static UserDefault* getInstance();
    // Points the settings at a folder (created when missing) and loads its file,
    // dropping whatever was in memory. Stale temporary files there are swept.
    // With no folder ever set, the writable path of FileUtils is used; when that is
    // empty too, the settings live in memory only.
    static void setDataFolder(const std::string& dir);
    const std::string& getDataFolder() const { return folder_; }
    // Full path of the settings file, "" when memory only.
    std::string getFilePath() const;

    int getIntegerForKey(const std::string& key) const;
    int getIntegerForKey(const std::string& key, int defaultValue) const;
    float getFloatForKey(const std::string& key) const;
    float getFloatForKey(const std::string& key, float defaultValue) const;
    bool getBoolForKey(const std::string& key) const;
    bool getBoolForKey(const std::string& key, bool defaultValue) const;
    std::string getStringForKey(const std::string& key) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;

    // Each setter stores the value and rewrites the file; false when the file could
    // not be written (the value is still kept in memory).
    bool setIntegerForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool setBoolForKey(const std::string& key, bool value);
    bool setStringForKey(const std::string& key, const std::string& value);
    bool deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // Every write is already on disk; kept for callers that ask for it.
    void flush() {}
    // Groups many setters into one file write: inside a batch the setters only
    // change memory, and the outermost endBatch() writes the file once (false when
    // that write failed). A crash inside a batch leaves the file as it was before.
    void beginBatch() { ++batchDepth_; }
    bool endBatch();

    // The stored value as text (decimal int, shortest exact float, "true"/"false",
    // the string itself); nothing for a key never written. The script runner prints it.
    std::optional<std::string> getValueText(const std::string& key) const;

private:
    UserDefault() = default;
    static UserDefault* raw();
    void load();
    bool save() const;

    using Value = std::variant<int, float, bool, std::string>;
    std::map<std::string, Value> values_;
    std::string folder_;
    bool folderSet_ = false;
    int batchDepth_ = 0;
    mutable bool batchDirty_ = false;
    // The file there was not read: saving would throw its contents away.
    bool keepFile_ = false;
    mutable bool saveWarned_ = false;
    bool reportSaveFailure(const std::string& why) const;
};

}  // namespace engine
