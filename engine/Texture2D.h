#pragma once
// A picture for the renderer. Made from an Image, from encoded bytes, or as a
// render target. Straight alpha, like Image.
//
// The texture keeps its RGBA pixels (rows top-down) and uploads them to the SDL
// renderer that first draws it, so textures can be made before any renderer
// exists (loaders, tests without drawing) and survive a change of renderer.
// A render target's pixels come back (un-premultiplied) from what was drawn into
// it, so getPixels() always holds what it shows; only the box drawn into is
// converted, and only when the pixels are asked for.
//
// Two copies serve the two ways of drawing. The SDL copy (on the renderer that
// draws it) is one pixel wider and higher than the picture, repeating the last
// column and row: SDL's software renderer maps texture coordinates of rotated
// quads over [0, size - 1] texels instead of [0, size], so drawing maps the
// picture onto texels [0, size] of the padded copy (Renderer::drawTexture). The
// compositor's copy (SoftPicture) is premultiplied, or the pixels themselves
// when the picture is opaque.
//
// Every change of the pixels gets a new generation; the box it touched is kept
// for the last few, so that drawing redraws only what changed.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/PixelBox.h"
#include "engine/Ref.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Image;
class SoftPicture;

class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(const Image* image);
    // The same, taking the image's pixels instead of copying them (the image is
    // empty after): a decoded picture is not held twice until its frame ends.
    static Texture2D* createTakingPixels(Image* image);
    // Encoded bytes (downloads). Null when too large or undecodable.
    static Texture2D* createWithData(const unsigned char* data, size_t size);
    // A transparent render target of the given size (no pixels are made until
    // something asks for them).
    static Texture2D* createTarget(int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // The SDL texture on the renderer that drew it last (null before the first draw).
    SDL_Texture* sdl() const { return texture_; }
    bool isTarget() const { return target_; }
    // Replaces the pixels with those of an image (the size may change).
    bool updateWithImage(const Image* image);
    // Copies the box (picture pixels, rows top-down) from an image of the same size;
    // only that box counts as changed. False (nothing changed) on a size mismatch.
    bool updateRegion(const Image* image, const PixelBox& box);
    // RGBA, 4 bytes a pixel, rows top-down, straight alpha.
    const std::vector<uint8_t>& getPixels() const;
    // A new (autoreleased) image holding a copy of the pixels.
    Image* newImage() const;
    // Fills every pixel with one straight-alpha colour.
    void fill(Color4B color);
    // A render target put away: every pixel transparent, and no memory held for
    // them (nor a device or compositor copy) until it is drawn into or read again.
    void releasePixels();
    // Bytes held for the pixels: the straight ones and the compositor's copy.
    size_t heldBytes() const;

    // Never the same for two textures of one run.
    uint64_t getSerial() const { return serial_; }
    // Changes with every change of the pixels.
    uint64_t getGeneration() const { return generation_; }
    // The box of the picture changed since `generation`; the whole picture when
    // that is no longer known; empty when nothing changed.
    PixelBox changedSince(uint64_t generation) const;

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
    // Only `drawn` (picture pixels) is read back.
    void endDrawingInto(SDL_Renderer* renderer, const PixelBox& drawn);
    // Device pixels the last upload to an SDL renderer wrote (tests).
    size_t lastUploadPixels() const { return lastUpload_; }
    // Drops every SDL texture made on `renderer` (called before it goes away).
    static void detachRenderer(SDL_Renderer* renderer);
    // Straight <-> premultiplied, rounded to the nearest level.
    static Color4B premultiplied(Color4B straight);
    static void unpremultiplyRow(uint8_t* rgba, size_t pixels);

    // The compositor's copy (made on first use; it may be dropped again to keep
    // memory bounded, see SoftPicture).
    SoftPicture* softPicture();
    void dropSoftPicture();

    Texture2D();

protected:
    ~Texture2D() override;

private:
    bool initWithImage(const Image* image);
    bool fits(const Image* image) const;
    bool initTarget(int width, int height);
    void dropDevice();
    // The SDL copy on `renderer` exists (made, not uploaded, when it did not).
    bool makeDevice(SDL_Renderer* renderer);
    bool upload(bool premultiplied);
    // Uploads only `box` (picture pixels) of the straight pixels, with the padding
    // column and row where the box reaches them.
    bool uploadBox(const PixelBox& box);
    // Makes pixels_ hold what the texture shows (a pending fill, the compositor's drawing).
    void syncPixels() const;
    void changed(const PixelBox& box);

    struct Change {
        uint64_t generation = 0;
        PixelBox box;
    };
    static constexpr size_t kChangesKept = 8;

    mutable std::vector<uint8_t> pixels_;
    // No pixels made yet: every one is uniform_ (a new or cleared target), unless
    // the compositor drew into its copy since (see SoftPicture).
    mutable bool uniformPending_ = false;
    Color4B uniform_{0, 0, 0, 0};
    std::unique_ptr<SoftPicture> soft_;
    uint64_t serial_;
    uint64_t generation_ = 1;
    std::array<Change, kChangesKept> changes_{};
    size_t changeCount_ = 0;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    bool dirty_ = true;
    uint64_t uploaded_ = 0;  // generation of the straight pixels on the device (0: none)
    size_t lastUpload_ = 0;
    int width_ = 0, height_ = 0;
    bool target_ = false;
    bool placeholder_ = false;
    std::string file_;
    friend class SoftPicture;
};

}  // namespace engine
