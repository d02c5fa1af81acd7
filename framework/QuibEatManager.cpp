/*
 * Erases a picture in memory by setting alpha bytes to zero, then builds a texture from it for the
 * sprite. onClick and onChangeRGB write to the same image, so a pixel cleared by onChangeRGB shows
 * at the next onClick that succeeds. The image is owned here but the sprite is held weakly, so
 * ready() turns false once the sprite is destroyed.
 */
#include "framework/QuibEatManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "framework/QuibDrawImageManager.h"

QuibEatManager* QuibEatManager::getInstance() {
    static QuibEatManager* instance = new QuibEatManager();
    return instance;
}

void QuibEatManager::addEatImage(engine::Sprite* sprite, const std::string& file) {
    image_.reset(engine::Image::create());
    if (image_) image_->initWithImageFile(file);
    sprite_ = sprite;
}

bool QuibEatManager::ready() const { return image_ && !image_->empty() && sprite_.get(); }

void QuibEatManager::onClick(const engine::Touch* touch, int radius) {
    if (!touch || !ready() || radius < 1) return;
    engine::Sprite* sprite = sprite_.get();
    const engine::Vec2 p = sprite->convertToNodeSpace(touch->getLocation());
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const float r = float(radius);
    const float r2 = r * r;
    // Only the columns and rows the picture has (0..W-1, 1..H) can change.
    const float w = float(image_->getWidth()), h = float(image_->getHeight());
    // Clamping is done in floats, before the int casts below, so a touch far outside the picture
    // cannot overflow them. With p.x = 10.4, r = 3 and w = 100, fx runs from 7 to 13; 7 is then
    // skipped, as 3.4 squared exceeds 9.
    const float xFrom = std::max(std::trunc(p.x - r), -1.0f), xTo = std::min(p.x + r, w);
    const float yFrom = std::max(std::trunc(p.y - r), -1.0f), yTo = std::min(p.y + r, h + 1);
    for (float fx = xFrom; fx <= xTo; ++fx) {
        for (float fy = yFrom; fy <= yTo; ++fy) {
            const float dx = fx - p.x, dy = fy - p.y;
            if (dx * dx + dy * dy >= r2) continue;
            size_t o = 0;
            if (QuibDrawImageManager::getPixelOffset(image_.get(), int(fx), int(fy), &o)) image_->getData()[o + 3] = 0;
        }
    }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image_.get());
    if (!texture) return;
    // Read before the texture changes and put back afterwards, so the sprite keeps its size
    // whatever setTexture does to it.
    const engine::Size size = sprite->getContentSize();
    sprite->setTexture(texture);
    if (size.width > 0 && size.height > 0) sprite->setContentSize(size);
}

void QuibEatManager::onChangeRGB(int x, int y) {
    if (!ready()) return;
    size_t o = 0;
    if (QuibDrawImageManager::getPixelOffset(image_.get(), x, y, &o)) image_->getData()[o + 3] = 0;
}

void QuibEatManager::resetToDefaults() {
    image_.reset();
    sprite_.reset();
}
