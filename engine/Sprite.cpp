/*
 * Keeps a node's picture, source rectangle and content size in step and hands them to the
 * renderer. The create functions run an init method first, so a failed load releases the
 * half-built sprite and returns null. A new texture or rectangle resets the content size, except
 * when a placeholder arrives at a sprite that already has one; draw then stretches the rectangle
 * over the size it finds.
 */
#include "engine/Sprite.h"

#include <cmath>

#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite* Sprite::create() { return createObject<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    auto* s = new (std::nothrow) Sprite();
    if (!s) return nullptr;
    if (!s->initWithFile(file)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWithTexture(texture, texture ? Rect({0, 0}, texture->getContentSize()) : Rect());
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* s = new (std::nothrow) Sprite();
    if (!s) return nullptr;
    if (!s->initWithTexture(texture, rect)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    initWithTexture(texture, Rect({0, 0}, texture->getContentSize()));
    // Set after initWithTexture, which puts the texture's own file name here; the sprite keeps the
    // name it was asked for.
    file_ = file;
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    texture_.reset(texture);
    file_ = texture ? texture->getFile() : std::string();
    rect_ = rect;
    setContentSize(rect.size);
    return true;
}

bool Sprite::isPlaceholder() const { return texture_ && texture_->isPlaceholder(); }

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // A failed load leaves the old picture, rectangle and name in place.
    if (!texture) return;
    setTexture(texture);
    file_ = file;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_.reset(texture);
    file_ = texture ? texture->getFile() : std::string();
    rect_ = texture ? Rect({0, 0}, texture->getContentSize()) : Rect();
    // A 100 x 40 sprite given a placeholder stays 100 x 40, while rect_ still covers the whole
    // placeholder. With either side at 0 it takes the picture's size instead.
    const bool keepSize = texture && texture->isPlaceholder() && contentSize_.width > 0 && contentSize_.height > 0;
    if (!keepSize) setContentSize(rect_.size);
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, float alpha) {
    if (!texture_ || rect_.empty()) return;
    // Rounds to the nearest step: 0.001 becomes 0 and skips the draw, 0.002 becomes 1.
    const int a = int(std::lround(clampf(alpha, 0, 1) * 255));
    if (a == 0) return;
    renderer.drawTexture(texture_.get(), rect_, contentSize_, transform, Color4B(color_, uint8_t(a)), blend_, flipX_,
                         flipY_);
}

}  // namespace engine
