/*
 * Turns resource names into paths, and reads and writes whole files. Lookups go through a cache
 * that const methods also change and no lock guards, while readFile() and writeFileAtomically()
 * use no member state. Changing the root or the search paths empties the cache, since an old
 * answer may no longer be the first match.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

void FileUtils::setResourceRoot(const std::string& root) {
    root_ = root;
    cache_.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
    cache_.clear();
}

namespace {
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name[0] == '/') return isRegularFile(name) ? name : std::string();
    // An empty value is a remembered miss, so a file created later stays unseen until the cache is
    // emptied.
    for (const auto& [key, value] : cache_)
        if (key == name) return value;
    std::string found;
    const std::string base = root_.empty() ? std::string(".") : root_;
    std::vector<std::string> dirs{base};
    // With root /data, the path img becomes /data/img; an absolute path stays as it is.
    for (const std::string& p : searchPaths_) dirs.push_back(p.empty() || p[0] == '/' ? p : base + "/" + p);
    for (const std::string& dir : dirs) {
        const std::string candidate = dir + "/" + name;
        if (isRegularFile(candidate)) {
            found = candidate;
            break;
        }
    }
    if (cache_.size() > 4096) cache_.clear();
    cache_.emplace_back(name, found);
    return found;
}

std::optional<std::string> FileUtils::getContents(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readFile(path);
}

std::optional<std::string> FileUtils::readFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    struct stat st {};
    std::optional<std::string> out;
    // Opening a folder for reading can succeed, so the type is checked on the open file itself.
    if (::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes(size_t(st.st_size), '\0');
        if (std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size()) out = std::move(bytes);
    }
    std::fclose(f);
    return out;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A name of our own beside the target (never a file that is already there), so
    // a folder shared with others loses nothing.
    std::string temp = path + ".tmpXXXXXX";
    // On failure the temporary file goes and errno still tells why.
    auto fail = [&temp](int fd) {
        const int why = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        errno = why;
        return false;
    };
    // Fills in the X's inside temp itself, so fail(), which holds a reference to it, unlinks the
    // real name.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp() creates the file readable by its owner only.
    if (::fchmod(fd, 0644) != 0) return fail(fd);
    size_t written = 0;
    while (written < data.size()) {
        // A write over the file-size limit fails with EFBIG, like a full disk, once
        // SIGXFSZ is ignored (the hosts do); a signal may cut a write short.
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 sets no errno, so the caller gets one here.
            if (n == 0) errno = EIO;
            return fail(fd);
        }
        written += size_t(n);
    }
    // Flushed before the rename, or a crash could leave the final name on incomplete data.
    if (::fsync(fd) != 0) return fail(fd);
    // Passes -1 because the descriptor must not be closed twice.
    if (::close(fd) != 0) return fail(-1);
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail(-1);
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a failed folder flush is not reported.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
