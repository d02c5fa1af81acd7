#pragma once
// The compositor's copy of a texture: premultiplied pixels as pixman images.
//
// An opaque picture is not copied: its image wraps the texture's own pixels (as
// a format without alpha, so pixman copies instead of blending). Any other is
// premultiplied into a buffer of its own; a picture that is white wherever it is
// not transparent (text) is marked so, and a tint then needs no copy of it; one
// whose pixels are all one colour is marked so too, and is drawn as a fill. The
// box outside which every pixel is transparent is kept, so that drawing skips
// transparent margins.
//
// A render target drawn by the compositor is drawn into this copy, which then
// holds the newer pixels in its stale box until the texture asks for them back
// (writeBack). Outside the content box a buffer of its own is always zero.
//
// Memory: every copy made on demand (premultiplied buffers, tinted variants)
// counts against one budget of about 32 MB. After each frame, copies whose
// texture was not drawn for a few frames are dropped, and beyond the budget the
// least recently drawn go too (never one drawn in the current frame).
//
// Owned by its Texture2D (Texture2D::softPicture()); never outlives it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/PixelBox.h"

typedef union pixman_image pixman_image_t;

namespace engine {

class Texture2D;

class SoftPicture {
public:
    explicit SoftPicture(Texture2D& owner);
    ~SoftPicture();
    SoftPicture(const SoftPicture&) = delete;
    SoftPicture& operator=(const SoftPicture&) = delete;

    // Brings the copy up to the texture's pixels, to draw from it. False when no
    // memory could be had (nothing is drawn then).
    bool prepareSource();
    // The same, in a buffer of its own, to draw into it.
    bool prepareTarget();

    // Premultiplied pixels, rows top-down: `bits` is texel (box.x0, box.y0) and
    // `stride` counts bytes; outside `box` there is nothing.
    struct Plane {
        uint32_t* bits = nullptr;
        int stride = 0;
        PixelBox box;
        bool opaque = false;  // no alpha: every pixel is opaque
    };
    // The whole picture (after prepare*).
    Plane plane() const;
    // The picture times a colour, over the content box (cached; after prepareSource).
    // An empty plane when no memory could be had.
    Plane tinted(Color3B tint);
    // Up to date with the texture (prepareSource has nothing to do).
    bool isReady() const;
    // tinted() when that copy is made and up to date, else an empty plane; changes
    // nothing, so threads may call it together.
    Plane tintedIfMade(Color3B tint) const;
    // The whole picture as a pixman image (after prepareTarget: the target to draw into).
    pixman_image_t* image() const { return image_; }
    // Marks the copy as used in this frame.
    void touch() { lastUse_ = currentFrame(); }

    bool isOpaque() const { return opaque_; }
    bool isWhite() const { return white_; }
    // Every pixel of the picture is one colour (premultiplied, bytes r, g, b, a in
    // memory order), not wholly transparent: it is drawn as a solid fill.
    bool isUniform() const { return uniform_; }
    uint32_t uniformColour() const { return uniformColour_; }
    // Outside this box every pixel is transparent.
    const PixelBox& content() const { return content_; }

    // --- drawing into it (after prepareTarget) ---------------------------------
    // Every pixel to one straight colour.
    void clearTo(Color4B straight);
    // The compositor drew into `box`: the texture's pixels there are now older.
    void drawn(const PixelBox& box);
    // Un-premultiplies what was drawn since the last call into the texture's pixels.
    void writeBack(std::vector<uint8_t>& pixels);
    // The texture's pixels were replaced wholly: nothing drawn is kept.
    void forgetDrawing() { stale_ = PixelBox(); }

    // Bytes of memory made for this copy (0 when it wraps the texture's pixels).
    size_t bytes() const;

    // --- memory ------------------------------------------------------------------
    // The frame counter the compositor draws in; Texture2D notes the last frame it was drawn.
    static uint64_t currentFrame();
    // Ends a frame: ages and trims the copies (see above).
    static void endFrame();
    static size_t totalBytes();
    static size_t count();
    static void setBudget(size_t bytes);
    static size_t budget();
    // Frames a copy is kept after its texture was last drawn.
    static constexpr uint64_t kKeepFrames = 30;

private:
    struct Variant {
        Color3B tint;
        uint64_t generation = 0;
        PixelBox box;
        uint32_t* bits = nullptr;
        uint64_t lastUse = 0;
    };
    // Every pixel the texture's pending uniform colour, in a buffer of its own.
    bool fromUniform();
    // In step with the texture when `ok`; otherwise no copy at all.
    bool settle(bool ok);
    bool rebuild(bool forTarget);
    bool ownBuffer(bool zeroed);
    void premultiplyBox(const PixelBox& box);
    void releaseImage();
    void dropVariants();

    Texture2D& owner_;
    uint64_t generation_ = 0;  // of the texture this copy shows (0: none yet)
    uint32_t* bits_ = nullptr;  // own buffer (premultiplied), or null when wrapping
    int bitsWidth_ = 0, bitsHeight_ = 0;
    const uint8_t* wrappedData_ = nullptr;
    pixman_image_t* image_ = nullptr;
    bool wrapped_ = false;
    bool opaque_ = false, white_ = false;
    bool uniform_ = false;
    uint32_t uniformColour_ = 0;
    PixelBox content_;
    PixelBox stale_;
    std::vector<Variant> variants_;
    size_t index_ = 0;  // in the list of live copies
    uint64_t lastUse_ = 0;
    friend class Texture2D;
};

}  // namespace engine
