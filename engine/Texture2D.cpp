/*
 * Holds a picture's straight-alpha pixels as the master copy and brings them to an SDL renderer
 * only when it draws them. Later edits end in changed(), which numbers them and marks the device
 * copy stale, and prepare() uploads just the box that differs. A fill stays a single colour until
 * syncPixels() turns it into bytes and lets the compositor's drawing go on top, so code must call
 * syncPixels() before it reads pixels_. Drawing into a target runs beginDrawingInto(), the
 * drawing, then endDrawingInto() while that target is still set.
 */
#include "engine/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/Image.h"
#include "engine/SoftPicture.h"

namespace engine {

namespace {

// Every live texture, so a renderer going away can take its SDL textures with it.
std::unordered_set<Texture2D*>& liveTextures() {
    // Allocated once and not deleted, so a texture released while statics are being torn down can
    // still erase itself from the set.
    static auto* set = new std::unordered_set<Texture2D*>();
    return *set;
}

// Largest width or height of a picture. The device copy is one pixel larger each way, so it
// reaches at most 16384 by 16384.
constexpr int kMaxTextureSide = 16383;

// Counts up from 1, so 0 is not the serial of any texture.
uint64_t nextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

}  // namespace

Texture2D::Texture2D() : serial_(nextSerial()) { liveTextures().insert(this); }

Texture2D::~Texture2D() {
    // The compositor's copy was made from *this, so it goes first, while the pixels and the other
    // members still exist.
    soft_.reset();
    dropDevice();
    liveTextures().erase(this);
}

Texture2D* Texture2D::createWithImage(const Image* image) {
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    if (!t->initWithImage(image)) {
        // The new object still holds its first reference here, and release() gives it up. On
        // success autorelease() hands it over instead, and a caller that wants to keep the texture
        // must retain it.
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createTakingPixels(Image* image) {
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    if (!t->fits(image)) {
        t->release();
        return nullptr;
    }
    // Size and path are read before takePixels(), which leaves the image empty.
    t->width_ = image->getWidth();
    t->height_ = image->getHeight();
    t->file_ = image->getFilePath();
    t->pixels_ = image->takePixels();
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithData(const unsigned char* data, size_t size) {
    RefPtr<Image> image(Image::create());
    if (!image || !image->initWithImageData(data, size)) return nullptr;
    return createTakingPixels(image.get());
}

Texture2D* Texture2D::createTarget(int width, int height) {
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    if (!t->initTarget(width, height)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

// A null or empty image and one with a side over the limit are all refused here, so callers need
// no null check of their own.
bool Texture2D::fits(const Image* image) const {
    return image && !image->empty() && image->getWidth() <= kMaxTextureSide && image->getHeight() <= kMaxTextureSide;
}

bool Texture2D::initWithImage(const Image* image) {
    if (!fits(image)) return false;
    pixels_.assign(image->getData(), image->getData() + image->getDataLen());
    width_ = image->getWidth();
    height_ = image->getHeight();
    file_ = image->getFilePath();
    dirty_ = true;
    return true;
}

bool Texture2D::initTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) return false;
    width_ = width;
    height_ = height;
    target_ = true;
    // No bytes are allocated: the target is transparent by its uniform colour until syncPixels()
    // has to write that out.
    uniformPending_ = true;
    uniform_ = Color4B(0, 0, 0, 0);
    dirty_ = true;
    return true;
}

void Texture2D::changed(const PixelBox& box) {
    ++generation_;
    // The last eight changes stay in a ring: with changeCount_ at 8 the ninth goes to slot 0, over
    // the oldest. The generation is raised first, so the stored number is the one the picture has
    // after the change.
    changes_[changeCount_ % kChangesKept] = {generation_, box.intersect(PixelBox::sized(width_, height_))};
    ++changeCount_;
    dirty_ = true;
}

// Unites the boxes of all changes after the given generation. With generation_ 5 after four
// changes, asking since 3 reads slots 2 and 3 for generations 4 and 5. Asking since 0 reaches back
// further than the changes counted, so it gives the whole picture.
PixelBox Texture2D::changedSince(uint64_t generation) const {
    if (generation >= generation_) return {};
    const uint64_t missing = generation_ - generation;
    if (missing > std::min<uint64_t>(changeCount_, kChangesKept)) return PixelBox::sized(width_, height_);
    PixelBox box;
    for (uint64_t g = generation + 1; g <= generation_; ++g) {
        const Change& c = changes_[(changeCount_ - 1 - (generation_ - g)) % kChangesKept];
        // A slot that holds another generation cannot vouch for this change, so the whole picture
        // is the answer.
        if (c.generation != g) return PixelBox::sized(width_, height_);
        box = box.unite(c.box);
    }
    return box;
}

bool Texture2D::updateWithImage(const Image* image) {
    if (!image || image->empty()) return false;
    if (image->getWidth() > kMaxTextureSide || image->getHeight() > kMaxTextureSide) return false;
    // The SDL texture has the old size and cannot take the new pixels, so prepare() must make
    // another. With an unchanged size it is kept and only refilled.
    if (image->getWidth() != width_ || image->getHeight() != height_) dropDevice();
    // Every pixel is replaced: what the compositor drew no longer counts.
    if (soft_) soft_->forgetDrawing();
    uniformPending_ = false;
    pixels_.assign(image->getData(), image->getData() + image->getDataLen());
    width_ = image->getWidth();
    height_ = image->getHeight();
    changed(PixelBox::sized(width_, height_));
    return true;
}

bool Texture2D::updateRegion(const Image* image, const PixelBox& area) {
    if (!image || image->getWidth() != width_ || image->getHeight() != height_) return false;
    const PixelBox box = area.intersect(PixelBox::sized(width_, height_));
    // An area wholly outside the picture counts as success, and no generation is used up.
    if (box.empty()) return true;
    // Pixels outside the box have to survive, so a pending fill or drawing is written into pixels_
    // before the new rows are copied over it.
    syncPixels();
    const size_t row = size_t(width_) * 4;
    for (int y = box.y0; y < box.y1; ++y) {
        const size_t at = size_t(y) * row + size_t(box.x0) * 4;
        std::memcpy(pixels_.data() + at, image->getData() + at, size_t(box.width()) * 4);
    }
    changed(box);
    return true;
}

const std::vector<uint8_t>& Texture2D::getPixels() const {
    syncPixels();
    return pixels_;
}

// Const because getPixels() and newImage() need it; the members it alters are mutable. The order
// matters: the fill is the ground and the compositor's drawing lies on it, so the other way round
// the fill would wipe the drawing out.
void Texture2D::syncPixels() const {
    if (uniformPending_) {
        const size_t n = size_t(width_) * size_t(height_);
        if (uniform_ == Color4B(0, 0, 0, 0)) {
            pixels_.assign(n * 4, 0);
        } else {
            pixels_.resize(n * 4);
            for (size_t i = 0; i < n; ++i) std::memcpy(pixels_.data() + i * 4, &uniform_, 4);
        }
        uniformPending_ = false;
    }
    if (soft_) soft_->writeBack(pixels_);
}

Image* Texture2D::newImage() const {
    Image* image = Image::create();
    if (!image) return nullptr;
    syncPixels();
    if (!pixels_.empty()) image->initWithRawData(pixels_.data(), width_, height_);
    return image;
}

void Texture2D::fill(Color4B c) {
    // An earlier drawing would otherwise be written back over the new colour at the next
    // syncPixels(). The old bytes may stay in pixels_, since the pending flag makes them count for
    // nothing.
    if (soft_) soft_->forgetDrawing();
    uniformPending_ = true;
    uniform_ = c;
    changed(PixelBox::sized(width_, height_));
}

void Texture2D::releasePixels() {
    if (!target_) return;
    soft_.reset();
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity
    // that heldBytes() counts.
    std::vector<uint8_t>().swap(pixels_);
    uniformPending_ = true;
    uniform_ = Color4B(0, 0, 0, 0);
    dropDevice();
    changed(PixelBox::sized(width_, height_));
}

size_t Texture2D::heldBytes() const { return pixels_.capacity() + (soft_ ? soft_->bytes() : 0); }

SoftPicture* Texture2D::softPicture() {
    if (!soft_) soft_ = std::make_unique<SoftPicture>(*this);
    return soft_.get();
}

void Texture2D::dropSoftPicture() {
    if (!soft_) return;
    // Drawing that exists only in the compositor's copy is saved into pixels_ before the copy
    // goes.
    syncPixels();
    soft_.reset();
}

// Adding 127 before dividing by 255 rounds to the nearest level: 200 at alpha 128 is 25600 / 255,
// stored as 100.
Color4B Texture2D::premultiplied(Color4B c) {
    return Color4B(uint8_t((c.r * c.a + 127) / 255), uint8_t((c.g * c.a + 127) / 255),
                   uint8_t((c.b * c.a + 127) / 255), c.a);
}

void Texture2D::unpremultiplyRow(uint8_t* p, size_t pixels) {
    // v * 255 / a rounded, for every alpha and value: one look-up a channel.
    static const std::vector<uint8_t>* table = [] {
        // Row a, column v holds the straight value: at alpha 128 a stored 64 gives (16320 + 64) /
        // 128 = 128. A value above its alpha would pass 255 and is held there. Row 0 stays zero,
        // which spares a division by zero.
        auto* t = new std::vector<uint8_t>(256 * 256, 0);
        for (unsigned a = 1; a < 256; ++a)
            for (unsigned v = 0; v < 256; ++v) (*t)[a * 256 + v] = uint8_t(std::min(255u, (v * 255u + a / 2) / a));
        return t;
    }();
    const uint8_t* lut = table->data();
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;
        if (a == 0) {
            p[0] = p[1] = p[2] = 0;
            continue;
        }
        const uint8_t* row = lut + a * 256;
        p[0] = row[p[0]];
        p[1] = row[p[1]];
        p[2] = row[p[2]];
    }
}

// Only the device copy goes; the pixels stay. Setting uploaded_ to 0 makes the next prepare() send
// the whole picture.
void Texture2D::dropDevice() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
    dirty_ = true;
    uploaded_ = 0;
}

void Texture2D::detachRenderer(SDL_Renderer* renderer) {
    for (Texture2D* t : liveTextures())
        if (t->owner_ == renderer) t->dropDevice();
}

// Sends the whole picture with its padding: a 2 by 2 picture becomes 3 by 3, with a pitch of 12
// bytes. The last row is copied after its extra column is set, which fills the corner too.
// Premultiplying comes last so that it covers the padding.
bool Texture2D::upload(bool premultiply) {
    syncPixels();
    if (!texture_ || pixels_.empty()) return false;
    // The device copy has one more column and row, repeating the last ones (see the header).
    const size_t w = size_t(width_), h = size_t(height_), pitch = (w + 1) * 4;
    std::vector<uint8_t> padded(pitch * (h + 1));
    for (size_t y = 0; y < h; ++y) {
        uint8_t* row = padded.data() + y * pitch;
        std::memcpy(row, pixels_.data() + y * w * 4, w * 4);
        std::memcpy(row + w * 4, row + (w - 1) * 4, 4);
    }
    std::memcpy(padded.data() + h * pitch, padded.data() + (h - 1) * pitch, pitch);
    if (premultiply) {
        for (size_t i = 0; i + 3 < padded.size(); i += 4) {
            const unsigned a = padded[i + 3];
            if (a == 255) continue;
            padded[i] = uint8_t((padded[i] * a + 127) / 255);
            padded[i + 1] = uint8_t((padded[i + 1] * a + 127) / 255);
            padded[i + 2] = uint8_t((padded[i + 2] * a + 127) / 255);
        }
    }
    lastUpload_ = padded.size() / 4;
    // A premultiplied upload is not the straight pixels: the next one is whole.
    uploaded_ = 0;
    return SDL_UpdateTexture(texture_, nullptr, padded.data(), int(pitch)) == 0;
}

bool Texture2D::uploadBox(const PixelBox& area) {
    syncPixels();
    const PixelBox box = area.intersect(PixelBox::sized(width_, height_));
    if (!texture_ || box.empty() || pixels_.empty()) return false;
    // A box that touches the right or bottom edge grows by one to refresh the padding there. In a
    // picture 100 wide, x 90 to 100 becomes 90 to 101, so bw is 11 and inside is 10.
    const int x1 = box.x1 == width_ ? width_ + 1 : box.x1, y1 = box.y1 == height_ ? height_ + 1 : box.y1;
    const size_t bw = size_t(x1 - box.x0), bh = size_t(y1 - box.y0), inside = size_t(box.width());
    std::vector<uint8_t> part(bw * bh * 4);
    for (size_t y = 0; y < bh; ++y) {
        // The padding row has no source row of its own, so the clamp makes it repeat the last one.
        const int sy = std::min(box.y0 + int(y), height_ - 1);
        const uint8_t* from = pixels_.data() + (size_t(sy) * size_t(width_) + size_t(box.x0)) * 4;
        uint8_t* to = part.data() + y * bw * 4;
        std::memcpy(to, from, inside * 4);
        if (bw > inside) std::memcpy(to + inside * 4, from + (inside - 1) * 4, 4);  // the padding column
    }
    lastUpload_ = bw * bh;
    const SDL_Rect rect{box.x0, box.y0, int(bw), int(bh)};
    return SDL_UpdateTexture(texture_, &rect, part.data(), int(bw * 4)) == 0;
}

bool Texture2D::makeDevice(SDL_Renderer* renderer) {
    if (owner_ != renderer) dropDevice();
    if (texture_) return true;
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is how pixels_
    // stores them. SDL accepts a texture as a render target only if it was created with target
    // access.
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                 target_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width_ + 1, height_ + 1);
    if (!texture_) return false;
    owner_ = renderer;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    dirty_ = true;
    return true;
}

SDL_Texture* Texture2D::prepare(SDL_Renderer* renderer) {
    if (!renderer || width_ <= 0 || height_ <= 0) return nullptr;
    if (!makeDevice(renderer)) return nullptr;
    if (dirty_) {
        // What changed since the last upload of these pixels goes up, not the whole.
        const PixelBox box = uploaded_ ? changedSince(uploaded_) : PixelBox::sized(width_, height_);
        if (!box.empty() && !(box == PixelBox::sized(width_, height_) ? upload(false) : uploadBox(box))) return nullptr;
        // Set after the upload because upload() resets it to 0. A failed upload returns before
        // this, leaving dirty_ set, so the next draw tries again.
        uploaded_ = generation_;
        dirty_ = false;
    }
    return texture_;
}

bool Texture2D::beginDrawingInto(SDL_Renderer* renderer) {
    if (!target_) return false;
    if (uniformPending_) {
        // Nothing to upload: clear the device copy to the colour instead.
        if (!makeDevice(renderer)) return false;
        // The caller's render target is put back after the clear; this method prepares the copy
        // but does not leave it selected.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        if (SDL_SetRenderTarget(renderer, texture_) != 0) return false;
        const Color4B p = premultiplied(uniform_);
        SDL_SetRenderDrawColor(renderer, p.r, p.g, p.b, p.a);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, previous);
    } else {
        if (!prepare(renderer)) return false;
        // SDL blends into a target as premultiplied colour; start from that convention.
        if (!upload(true)) return false;
    }
    dirty_ = true;  // the device copy is premultiplied until endDrawingInto
    return true;
}

void Texture2D::endDrawingInto(SDL_Renderer* renderer, const PixelBox& drawn) {
    if (!texture_ || owner_ != renderer) return;
    const PixelBox box = drawn.intersect(PixelBox::sized(width_, height_));
    if (box.empty()) return;
    // The target is still the current one: read the drawn box back, top row first.
    syncPixels();
    const SDL_Rect content{box.x0, box.y0, box.width(), box.height()};
    const size_t row = size_t(width_) * 4;
    uint8_t* first = pixels_.data() + size_t(box.y0) * row + size_t(box.x0) * 4;
    if (SDL_RenderReadPixels(renderer, &content, SDL_PIXELFORMAT_RGBA32, first, int(row)) != 0) return;
    for (int y = box.y0; y < box.y1; ++y)
        unpremultiplyRow(pixels_.data() + size_t(y) * row + size_t(box.x0) * 4, size_t(box.width()));
    changed(box);  // upload the straight pixels before the texture is drawn
}

}  // namespace engine
