#include "engine/Texture2D.h"

#include <SDL.h>

#include <cstring>
#include <unordered_set>

#include "engine/Image.h"

namespace engine {

namespace {

// Every live texture, so a renderer going away can take its SDL textures with it.
std::unordered_set<Texture2D*>& liveTextures() {
    static auto* set = new std::unordered_set<Texture2D*>();
    return *set;
}

constexpr int kMaxTextureSide = 16383;

}  // namespace

Texture2D::Texture2D() { liveTextures().insert(this); }

Texture2D::~Texture2D() {
    dropDevice();
    liveTextures().erase(this);
}

Texture2D* Texture2D::createWithImage(const Image* image) {
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    if (!t->initWithImage(image)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithData(const unsigned char* data, size_t size) {
    RefPtr<Image> image(Image::create());
    if (!image || !image->initWithImageData(data, size)) return nullptr;
    return createWithImage(image.get());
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

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->empty()) return false;
    if (image->getWidth() > kMaxTextureSide || image->getHeight() > kMaxTextureSide) return false;
    pixels_.assign(image->getData(), image->getData() + image->getDataLen());
    width_ = image->getWidth();
    height_ = image->getHeight();
    file_ = image->getFilePath();
    dirty_ = true;
    return true;
}

bool Texture2D::initTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) return false;
    pixels_.assign(size_t(width) * size_t(height) * 4, 0);
    width_ = width;
    height_ = height;
    target_ = true;
    dirty_ = true;
    return true;
}

bool Texture2D::updateWithImage(const Image* image) {
    if (!image || image->empty()) return false;
    if (image->getWidth() > kMaxTextureSide || image->getHeight() > kMaxTextureSide) return false;
    if (image->getWidth() != width_ || image->getHeight() != height_) dropDevice();
    pixels_.assign(image->getData(), image->getData() + image->getDataLen());
    width_ = image->getWidth();
    height_ = image->getHeight();
    dirty_ = true;
    return true;
}

Image* Texture2D::newImage() const {
    Image* image = Image::create();
    if (!image) return nullptr;
    if (!pixels_.empty()) image->initWithRawData(pixels_.data(), width_, height_);
    return image;
}

void Texture2D::fill(Color4B c) {
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
    dirty_ = true;
}

void Texture2D::dropDevice() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
    dirty_ = true;
}

void Texture2D::detachRenderer(SDL_Renderer* renderer) {
    for (Texture2D* t : liveTextures())
        if (t->owner_ == renderer) t->dropDevice();
}

bool Texture2D::upload(bool premultiplied) {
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
    if (premultiplied) {
        for (size_t i = 0; i + 3 < padded.size(); i += 4) {
            const unsigned a = padded[i + 3];
            if (a == 255) continue;
            padded[i] = uint8_t((padded[i] * a + 127) / 255);
            padded[i + 1] = uint8_t((padded[i + 1] * a + 127) / 255);
            padded[i + 2] = uint8_t((padded[i + 2] * a + 127) / 255);
        }
    }
    return SDL_UpdateTexture(texture_, nullptr, padded.data(), int(pitch)) == 0;
}

SDL_Texture* Texture2D::prepare(SDL_Renderer* renderer) {
    if (!renderer || pixels_.empty()) return nullptr;
    if (owner_ != renderer) dropDevice();
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                     target_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width_ + 1,
                                     height_ + 1);
        if (!texture_) return nullptr;
        owner_ = renderer;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        dirty_ = true;
    }
    if (dirty_) {
        if (!upload(false)) return nullptr;
        dirty_ = false;
    }
    return texture_;
}

bool Texture2D::beginDrawingInto(SDL_Renderer* renderer) {
    if (!target_ || !prepare(renderer)) return false;
    // SDL blends into a target as premultiplied colour; start from that convention.
    if (!upload(true)) return false;
    dirty_ = true;  // the device copy is premultiplied until endDrawingInto
    return true;
}

void Texture2D::endDrawingInto(SDL_Renderer* renderer) {
    if (!texture_ || owner_ != renderer) return;
    // The target is still the current one: read it back, top row first.
    const SDL_Rect content{0, 0, width_, height_};
    if (SDL_RenderReadPixels(renderer, &content, SDL_PIXELFORMAT_RGBA32, pixels_.data(), width_ * 4) != 0) return;
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        const unsigned a = pixels_[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            const unsigned v = (pixels_[i + k] * 255u + a / 2) / a;
            pixels_[i + k] = uint8_t(v > 255 ? 255 : v);
        }
    }
    dirty_ = true;  // upload the straight pixels before the texture is drawn
}

}  // namespace engine
