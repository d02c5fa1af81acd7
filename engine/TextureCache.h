#pragma once
// Textures of picture files, shared by every sprite that shows the same file.
// Entries are keyed by the file's full path (found through the search paths). A
// file that is missing or cannot be decoded gets a placeholder instead: a 64 x 64
// rounded box in a colour derived from the name, flagged isPlaceholder(), cached
// under the name so that it stays the same texture.
//
// The cache holds one reference to each texture; removeUnusedTextures() (run by
// Director::purgeCachedData) lets go of those that nothing else holds. Decoded
// pictures that went so, unchanged since they were read, are kept a while within
// a budget of bytes (over budget, the one asked for least often goes first, of
// those the one out of use longest), so that a screen shown again does not decode
// its pictures again; a file changed on disk (size, time or inode)
// since is read anew. A file's picture that nothing but the cache has held for a while
// (endFrame) goes the same way between purges, so that a closed popup, the curtain or
// a background the player swapped away is not held until the screen ends.
//
// prefetch() reads and decodes files ahead on other threads (PictureAhead); the
// addImage that asks for one waits for its job and makes the texture from it as a
// decode here would. A file changed on disk since it was asked ahead, or that did
// not decode there, is read here as usual. Pictures asked ahead that nobody asked
// for go at the next purge, or at the first sweep kAheadSeconds after they were asked.

#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>
#include <unordered_set>

#include "engine/Math.h"
#include "engine/PictureAhead.h"
#include "engine/Ref.h"

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();

    // Never null (short of memory): the file's texture or its placeholder.
    Texture2D* addImage(const std::string& file);
    // Starts decoding, on other threads, each file that is neither cached, kept nor
    // already asked ahead; missing files are skipped.
    void prefetch(const std::vector<std::string>& files);
    // Files asked ahead and not asked for since.
    size_t aheadCount() const { return ahead_.size(); }
    // Game time a picture asked ahead waits for its build: a curtain builds the
    // screen half a second after asking, whatever the frame rate.
    static constexpr double kAheadSeconds = 1.0;
    // Caches a texture made from an image under a key of the caller's choice.
    Texture2D* addImage(const Image* image, const std::string& key);
    // The cached texture of a file or key, or null.
    Texture2D* getTextureForKey(const std::string& fileOrKey) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& fileOrKey);
    void removeUnusedTextures();
    // Ends a frame: every kIdleFrames frames, a file's picture, unchanged since it was
    // read, that nothing but the cache held at this sweep and the one before goes as
    // removeUnusedTextures lets it go (a painted one waits for the purge).
    void endFrame();
    static constexpr unsigned kIdleFrames = 30;
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

    // The placeholder's colour for a file name (the same name always gives the same colour).
    static Color3B placeholderColor(const std::string& file);
    static constexpr int kPlaceholderSize = 64;
    // A new (autoreleased) placeholder texture for a name.
    static Texture2D* createPlaceholder(const std::string& file);

    // Bytes of decoded pictures kept after they went out of use. By default one and
    // a half windows' pixels (the director's window size when the cache trims).
    void setKeptBudget(size_t bytes) { keptBudget_ = bytes; }
    size_t keptBudget() const;
    size_t keptBytes() const { return keptBytes_; }
    // Pictures read from a file and decoded, since the start (for tests and benchmarks).
    size_t decodeCount() const { return decodes_; }
    // The thread that decoded a file's picture last (empty id for none), for tests.
    std::thread::id decodeThread(const std::string& file) const;

private:
    TextureCache();
    std::string keyFor(const std::string& file) const;

    // What a file's picture was read from, to know whether a kept one still shows it.
    struct FileStamp {
        long long size = -1;
        long long time = 0;
        unsigned long long inode = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const std::string& path);
    struct Kept {
        RefPtr<Texture2D> texture;
        FileStamp stamp;
        uint64_t order = 0;  // when it went out of use
    };
    struct Read {
        FileStamp stamp;
        uint64_t generation = 0;  // of the texture as decoded
    };
    void trimKept();
    // Drops the entry (nothing but the cache holds its texture), keeping its picture
    // within the budget when it is a file's, unchanged since it was read. The next one.
    std::unordered_map<std::string, RefPtr<Texture2D>>::iterator dropUnused(
        std::unordered_map<std::string, RefPtr<Texture2D>>::iterator it, size_t budget);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_map<std::string, Read> read_;  // entries of textures_ decoded from files
    std::unordered_map<std::string, Kept> kept_;
    std::unordered_map<std::string, unsigned> asked_;  // times a file's picture was read or brought back
    size_t keptBytes_ = 0;
    size_t keptBudget_ = 0;  // 0: by the window
    uint64_t keptOrder_ = 0;
    size_t decodes_ = 0;
    unsigned frames_ = 0;
    std::unordered_set<std::string> idle_;  // held by nothing else at the last sweep
    struct Ahead {
        std::shared_ptr<PictureAhead::Job> job;
        FileStamp stamp;
        double askedAt = 0;  // the director's time
    };
    std::unordered_map<std::string, Ahead> ahead_;
    void dropAhead(bool all);
    std::unordered_map<std::string, std::thread::id> decodedOn_;
};

}  // namespace engine
