#pragma once
// A picture on the renderer. Made from an Image, from encoded bytes, or as a
// render target. Straight alpha, like Image.

#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"

struct SDL_Texture;

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(const Image* image);
    // Encoded bytes (downloads). Null when too large or undecodable.
    static Texture2D* createWithData(const unsigned char* data, size_t size);
    // A transparent render target of the given size.
    static Texture2D* createTarget(int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    SDL_Texture* sdl() const { return texture_; }
    bool isTarget() const { return target_; }
    // Replaces the pixels with those of an image of the same size (or recreates).
    bool updateWithImage(const Image* image);

    // The file the texture was loaded from, when the texture cache made it.
    const std::string& getFile() const { return file_; }
    void setFile(const std::string& f) { file_ = f; }
    // True for the stand-in made for a missing picture.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool p) { placeholder_ = p; }

    Texture2D() = default;

protected:
    ~Texture2D() override;

private:
    bool initWithImage(const Image* image);
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool target_ = false;
    bool placeholder_ = false;
    std::string file_;
};

}  // namespace engine
