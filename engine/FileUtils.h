#pragma once
// Finds resources through search paths. The resource root is tried first, then
// every appended path (relative to the root) in order; the first hit wins.

#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return root_; }
    // Appended at the end of the search list, after any path already there.
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void clearSearchPaths() { searchPaths_.clear(); cache_.clear(); }

    // Absolute path of the first match, or "" when no search path has the file.
    // An absolute name is returned as it is when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // Whole file, or nothing when it is missing or unreadable.
    std::optional<std::string> getContents(const std::string& name) const;
    // The whole file at an exact path, read in one go into a buffer of its size, or
    // nothing when it cannot be read. Touches no search path: any thread may call it.
    static std::optional<std::string> readFile(const std::string& path);

    // The folder where the game may write (settings, screenshots); ends without '/'.
    void setWritablePath(const std::string& path) { writable_ = path; }
    const std::string& getWritablePath() const { return writable_; }

    // Writes a whole file atomically: a new temporary file beside it ("<path>.tmp" and
    // six characters), flush, rename, flush the folder. On failure nothing is left.
    static bool writeFileAtomically(const std::string& path, const std::string& data);

private:
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
    mutable std::vector<std::pair<std::string, std::string>> cache_;
};

}  // namespace engine
