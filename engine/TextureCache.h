#pragma once
// Textures of picture files, shared by every sprite that shows the same file.
// Entries are keyed by the file's full path (found through the search paths). A
// file that is missing or cannot be decoded gets a placeholder instead: a 64 x 64
// rounded box in a colour derived from the name, flagged isPlaceholder(), cached
// under the name so that it stays the same texture.
//
// The cache holds one reference to each texture; removeUnusedTextures() (run by
// Director::purgeCachedData) frees those that nothing else holds.

#include <string>
#include <unordered_map>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();

    // Never null (short of memory): the file's texture or its placeholder.
    Texture2D* addImage(const std::string& file);
    // Caches a texture made from an image under a key of the caller's choice.
    Texture2D* addImage(const Image* image, const std::string& key);
    // The cached texture of a file or key, or null.
    Texture2D* getTextureForKey(const std::string& fileOrKey) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& fileOrKey);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

    // The placeholder's colour for a file name (the same name always gives the same colour).
    static Color3B placeholderColor(const std::string& file);
    static constexpr int kPlaceholderSize = 64;
    // A new (autoreleased) placeholder texture for a name.
    static Texture2D* createPlaceholder(const std::string& file);

private:
    TextureCache();
    std::string keyFor(const std::string& file) const;

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
