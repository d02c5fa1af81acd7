#pragma once
// A picture for the renderer. Made from an Image, from encoded bytes, or as a
// render target. Straight alpha, like Image.
//
// The texture keeps its RGBA pixels (rows top-down) and uploads them to the SDL
// renderer that first draws it, so textures can be made before any renderer
// exists (loaders, tests without drawing) and survive a change of renderer.
// A render target's pixels are read back (and un-premultiplied) each time
// drawing into it ends, so getPixels() always holds what it shows.
//
// The device copy is one pixel wider and higher than the picture, repeating the
// last column and row: SDL's software renderer maps texture coordinates of
// rotated quads over [0, size - 1] texels instead of [0, size], so drawing maps
// the picture onto texels [0, size] of the padded copy (Renderer::drawTexture).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

struct SDL_Renderer;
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
    // The SDL texture on the renderer that drew it last (null before the first draw).
    SDL_Texture* sdl() const { return texture_; }
    bool isTarget() const { return target_; }
    // Replaces the pixels with those of an image (the size may change).
    bool updateWithImage(const Image* image);
    // RGBA, 4 bytes a pixel, rows top-down, straight alpha.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    // A new (autoreleased) image holding a copy of the pixels.
    Image* newImage() const;
    // Fills every pixel with one straight-alpha colour.
    void fill(Color4B color);

    // The file the texture was loaded from: the texture cache's name for it, or the
    // file of the image it was made from ("" for pixels made in memory).
    const std::string& getFile() const { return file_; }
    void setFile(const std::string& f) { file_ = f; }
    // True for the stand-in made for a missing picture.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool p) { placeholder_ = p; }

    // --- for the renderer ------------------------------------------------
    // The SDL texture for `renderer`, created and uploaded on demand; null on failure.
    SDL_Texture* prepare(SDL_Renderer* renderer);
    // Makes the device copy ready to be drawn into (premultiplied, as SDL's blending
    // into a target produces), or reads it back into the pixels (straight again).
    bool beginDrawingInto(SDL_Renderer* renderer);
    void endDrawingInto(SDL_Renderer* renderer);
    // Drops every SDL texture made on `renderer` (called before it goes away).
    static void detachRenderer(SDL_Renderer* renderer);

    Texture2D();

protected:
    ~Texture2D() override;

private:
    bool initWithImage(const Image* image);
    bool initTarget(int width, int height);
    void dropDevice();
    bool upload(bool premultiplied);

    std::vector<uint8_t> pixels_;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    bool dirty_ = true;
    int width_ = 0, height_ = 0;
    bool target_ = false;
    bool placeholder_ = false;
    std::string file_;
};

}  // namespace engine
