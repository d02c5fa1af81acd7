/*
 * Hands out one shared texture per file and decides how long unused ones live. A request looks in
 * the live map, then among kept textures, then at pictures decoding ahead, and decodes the file
 * itself only if all of these fail. Textures that only the cache still refers to leave the live
 * map in removeUnusedTextures() or, after two idle checks, in endFrame(). Unaltered file pictures
 * then move to the kept map, which trimKept() holds within a byte budget. File stamps and texture
 * generations tell whether a stored picture still matches its file.
 */
#include "engine/TextureCache.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// FNV-1a over the bytes of the name, with 32-bit wraparound as part of the method. Reading them as
// unsigned char keeps bytes above 127 from being sign-extended, so a name hashes alike on every
// platform.
uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    // Final mix, so that names differing in a letter land far apart in hue.
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

// Takes hue in degrees, s and v from 0 to 1. Hue 120 with s 0.5 and v 0.85 gives c 0.425 and hp 2,
// so green gets c, the rest 0, and adding m 0.425 yields (108, 217, 108).
Color3B hsv(float hue, float s, float v) {
    const float c = v * s;
    const float hp = std::fmod(hue / 60.0f, 6.0f);
    const float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; }
    else if (hp < 2) { r = x; g = c; }
    else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; }
    else if (hp < 5) { r = x; b = c; }
    else { r = c; b = x; }
    const float m = v - c;
    auto byte = [](float f) { return uint8_t(std::lround(clampf(f, 0, 1) * 255)); };
    return Color3B(byte(r + m), byte(g + m), byte(b + m));
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = [] {
        auto* c = new TextureCache();
        // Registered inside the static initializer, so the hook is added once. The cache is not
        // deleted, which keeps the captured pointer valid.
        Director::getInstance()->addPurgeHook([c] { c->removeUnusedTextures(); });
        return c;
    }();
    return cache;
}

TextureCache::TextureCache() = default;

// The colour depends on the name alone, so a missing picture looks the same in every run.
// Saturation takes other bits of the hash than the lowest twelve and runs from 0.45 to 0.74.
Color3B TextureCache::placeholderColor(const std::string& file) {
    const uint32_t h = fnv1a(file);
    const float hue = float(h % 360);
    const float sat = 0.45f + float((h >> 12) % 30) / 100.0f;
    return hsv(hue, sat, 0.85f);
}

Texture2D* TextureCache::createPlaceholder(const std::string& file) {
    constexpr int n = kPlaceholderSize;
    constexpr float radius = 12, border = 3;
    const Color3B fill = placeholderColor(file);
    const Color3B edge(uint8_t(fill.r * 0.6f), uint8_t(fill.g * 0.6f), uint8_t(fill.b * 0.6f));
    std::vector<unsigned char> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Signed distance from the pixel centre to the rounded box (negative inside).
            const float cx = x + 0.5f, cy = y + 0.5f;
            const float qx = std::fabs(cx - n * 0.5f) - (n * 0.5f - radius);
            const float qy = std::fabs(cy - n * 0.5f) - (n * 0.5f - radius);
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            const float dist = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            // Fades the outline over one pixel: a centre right on the edge gets half coverage, one
            // half a pixel inside gets all of it. Along a straight side the first three columns
            // lie at -0.5, -1.5 and -2.5 and take the edge colour; the fourth, at -3.5, takes the
            // fill.
            const float coverage = clampf(0.5f - dist, 0, 1);
            const Color3B& c = dist > -border ? edge : fill;
            unsigned char* p = px.data() + (size_t(y) * n + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = uint8_t(std::lround(coverage * 255));
        }
    }
    RefPtr<Image> image(Image::create());
    if (!image || !image->initWithRawData(px.data(), n, n)) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(image.get());
    if (texture) {
        texture->setPlaceholder(true);
        // An image made from raw bytes brings no file name, so the requested one is set by hand.
        texture->setFile(file);
    }
    return texture;
}

// The full path is the key, so different names that resolve to one file share a texture. The
// "missing:" prefix marks names without a file, and addImage() and prefetch() test for it.
std::string TextureCache::keyFor(const std::string& file) const {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    return full.empty() ? "missing:" + file : full;
}

TextureCache::FileStamp TextureCache::stampOf(const std::string& path) {
    struct stat st {};
    FileStamp stamp;
    // When stat fails the stamp goes back as it was constructed; callers treat a negative size as
    // no usable file.
    if (::stat(path.c_str(), &st) != 0) return stamp;
    // A file written again through a rename is another inode, however soon.
    stamp.size = (long long)st.st_size;
    stamp.time = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    stamp.inode = (unsigned long long)st.st_ino;
    return stamp;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    const std::string key = keyFor(file);
    auto it = textures_.find(key);
    // A live texture is returned without looking at the file, so a file rewritten meanwhile is not
    // noticed until the texture has left this map.
    if (it != textures_.end()) return it->second.get();
    RefPtr<Texture2D> texture;
    if (key.rfind("missing:", 0) != 0) {
        const FileStamp stamp = stampOf(key);
        // Counted only when the live map had nothing, so it tells how often a picture came back
        // into use, not how often it was requested. trimKept() ranks by it.
        ++asked_[key];
        if (auto k = kept_.find(key); k != kept_.end()) {
            // This reference keeps the texture alive when its kept entry is erased. The entry goes
            // in either case: back to the live map if the file is unchanged, otherwise dropped,
            // and the file is decoded anew.
            RefPtr<Texture2D> again = k->second.texture;
            const bool same = k->second.stamp == stamp && stamp.size >= 0;
            keptBytes_ -= again->getPixels().size();
            kept_.erase(k);
            if (same) {
                textures_[key] = again;
                read_[key] = {stamp, again->getGeneration()};
                return again.get();
            }
        }
        ++decodes_;
        RefPtr<Image> image;
        std::thread::id decodedOn = std::this_thread::get_id();
        if (auto a = ahead_.find(key); a != ahead_.end()) {
            // Waited for, so that the result never hangs on the threads' speed.
            const bool same = a->second.stamp == stamp;
            RefPtr<Image> ahead = a->second.job->take(&decodedOn);
            ahead_.erase(a);
            // A picture decoded ahead counts only if the file still has the stamp it had at
            // prefetch. If not, or if that decoding failed, this thread reads the file below and
            // is recorded as the decoder.
            if (same && ahead) image = ahead;
            else decodedOn = std::this_thread::get_id();
        }
        if (!image) {
            image = Image::create();
            if (image && !image->initWithImageFile(key)) image.reset();
        }
        if (image) {
            texture = Texture2D::createTakingPixels(image.get());
            // The generation noted here is that of the untouched picture; any later painting
            // raises the texture's own, and the two no longer match.
            if (texture) read_[key] = {stamp, texture->getGeneration()};
        }
        decodedOn_[key] = decodedOn;
        // A file that is there but cannot be shown (the loader has said why, once)
        // gets the placeholder as a missing one does.
        if (texture) texture->setFile(file);
    }
    if (!texture) {
        if (key.rfind("missing:", 0) == 0) Log::reportMissing("picture", file);
        texture = createPlaceholder(file);
    }
    if (!texture) return nullptr;
    // Placeholders are stored too, so further requests for the same key neither read the disk nor
    // log again while it stays here.
    textures_[key] = texture;
    return texture.get();
}

void TextureCache::prefetch(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const std::string key = keyFor(file);
        // Nothing is started for a picture that is already live, kept or under way. A kept one
        // whose file has changed is left for addImage() to decode.
        if (key.rfind("missing:", 0) == 0 || textures_.count(key) || kept_.count(key) || ahead_.count(key)) continue;
        const FileStamp stamp = stampOf(key);
        if (stamp.size < 0) continue;
        ahead_[key] = {PictureAhead::start(key), stamp, Director::getInstance()->getTotalTime()};
    }
}

void TextureCache::dropAhead(bool all) {
    const double now = Director::getInstance()->getTotalTime();
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (all || now - it->second.askedAt >= kAheadSeconds) {
            // The job is cancelled before its entry goes, since nothing will take its result any
            // more.
            it->second.job->cancel();
            it = ahead_.erase(it);
        } else {
            ++it;
        }
    }
}

std::thread::id TextureCache::decodeThread(const std::string& file) const {
    auto it = decodedOn_.find(keyFor(file));
    return it == decodedOn_.end() ? std::thread::id() : it->second;
}

// An existing entry wins and the image passed in is then ignored. No read_ entry is made, so
// endFrame() leaves such a texture alone and dropUnused() lets it go without keeping it.
Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    RefPtr<Texture2D> texture(Texture2D::createWithImage(image));
    if (!texture) return nullptr;
    texture->setFile(key);
    textures_[key] = texture;
    return texture.get();
}

// Tries the text as a literal key first, then as a file name resolved to its path. It does not
// load anything.
Texture2D* TextureCache::getTextureForKey(const std::string& fileOrKey) const {
    auto it = textures_.find(fileOrKey);
    if (it == textures_.end()) it = textures_.find(keyFor(fileOrKey));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture) {
            read_.erase(it->first);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& fileOrKey) {
    const std::string key = textures_.count(fileOrKey) ? fileOrKey : keyFor(fileOrKey);
    textures_.erase(key);
    read_.erase(key);
    // The kept copy goes as well, or the next addImage() could bring the removed texture back. Its
    // bytes leave the total before the entry that tells their number is erased.
    if (auto k = kept_.find(key); k != kept_.end()) {
        keptBytes_ -= k->second.texture->getPixels().size();
        kept_.erase(k);
    }
}

size_t TextureCache::keptBudget() const {
    if (keptBudget_) return keptBudget_;
    const Size win = Director::getInstance()->getWinSize();
    // One and a half windows: the last screen's background and most of what else it
    // showed, without holding two screens' worth beside the one on show.
    return size_t(std::max(0.0f, win.width)) * size_t(std::max(0.0f, win.height)) * 4 * 3 / 2;
}

std::unordered_map<std::string, RefPtr<Texture2D>>::iterator TextureCache::dropUnused(
    std::unordered_map<std::string, RefPtr<Texture2D>>::iterator it, size_t budget) {
    Texture2D* t = it->second.get();
    // A picture as it was decoded (not drawn or painted into since), and within
    // the budget on its own, may be kept.
    auto read = read_.find(it->first);
    if (read != read_.end() && read->second.generation == t->getGeneration() && !t->isTarget() &&
        t->getPixels().size() <= budget) {
        // A kept texture is not being drawn, so the compositor's copy would only add memory that
        // keptBytes_ does not count.
        t->dropSoftPicture();
        keptBytes_ += t->getPixels().size();
        // The kept entry takes its reference and stamp before the two erasures below; without it
        // the erase from textures_ would free the texture. The rising order number records who
        // fell out of use first.
        kept_[it->first] = {it->second, read->second.stamp, ++keptOrder_};
    }
    if (read != read_.end()) read_.erase(read);
    return textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
    idle_.clear();
    dropAhead(true);
    const size_t budget = keptBudget();
    // Only the cache's own reference left: nobody draws or keeps it.
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second->getReferenceCount() == 1 ? dropUnused(it, budget) : std::next(it);
    trimKept();
}

void TextureCache::endFrame() {
    // The sweep runs once in kIdleFrames frames. A texture must be unreferenced at two sweeps in a
    // row, so it leaves between one and two such periods after its last use. Only the moment of
    // the sweep counts; use in between goes unseen.
    if (++frames_ % kIdleFrames) return;
    dropAhead(false);
    std::unordered_set<std::string> idle;
    const size_t budget = keptBudget();
    bool dropped = false;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Only a file's picture as it was read: one cached under a key of its own,
        // or painted into since, has nowhere to come back from until the screen ends.
        auto read = read_.find(it->first);
        if (it->second->getReferenceCount() != 1 || read == read_.end() ||
            read->second.generation != it->second->getGeneration()) {
            ++it;
        } else if (idle_.count(it->first)) {
            it = dropUnused(it, budget);
            dropped = true;
        } else {
            idle.insert(it->first);
            ++it;
        }
    }
    // The set is built anew at each sweep, so a texture found in use drops out and has to start
    // its wait again.
    idle_.swap(idle);
    if (dropped) trimKept();
}

void TextureCache::trimKept() {
    const size_t budget = keptBudget();
    auto asked = [this](const std::string& key) {
        auto a = asked_.find(key);
        return a == asked_.end() ? 0u : a->second;
    };
    // With request counts 1, 1 and 5 and order numbers 7, 3 and 1, the texture with order 3 goes
    // first, then 7, and the one asked for five times last, despite being the oldest.
    while (keptBytes_ > budget && !kept_.empty()) {
        // The picture asked for least often goes first, of those the one out of
        // use longest: the curtain, the popups' frames and the map, shown again
        // and again, outstay a stage's own pictures.
        auto victim = kept_.begin();
        unsigned victimAsked = asked(victim->first);
        for (auto k = std::next(kept_.begin()); k != kept_.end(); ++k) {
            const unsigned n = asked(k->first);
            if (n < victimAsked || (n == victimAsked && k->second.order < victim->second.order)) {
                victim = k;
                victimAsked = n;
            }
        }
        keptBytes_ -= victim->second.texture->getPixels().size();
        kept_.erase(victim);
    }
}

// Forgets request counts and kept pictures as well, so later requests start from the files.
// Textures that others still hold stay alive, but a new request for the same file makes a second
// one.
void TextureCache::removeAllTextures() {
    idle_.clear();
    textures_.clear();
    read_.clear();
    kept_.clear();
    asked_.clear();
    dropAhead(true);
    decodedOn_.clear();
    // Must go to 0 together with kept_, whose sizes it sums; a leftover would make trimKept()
    // evict pictures that fit.
    keptBytes_ = 0;
}

}  // namespace engine
