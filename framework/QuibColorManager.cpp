/*
 * Recolours one region of an in-memory picture and gives the sprite a new texture made from the
 * result. A tap goes through fillFrom, which picks the colour under the point and spreads from
 * there through decodeDrawImage and drawImage; showImage then builds the texture and drawImageEnd
 * clears the fill marks. addColorImage has to come first, since the tap methods do nothing without
 * a picture and a living sprite.
 */
#include "framework/QuibColorManager.h"

#include <cmath>

#include "engine/Texture2D.h"
#include "framework/QuibDrawImageManager.h"

using engine::Color3B;
using engine::Vec2;

namespace {

bool pixelOffset(const engine::Image* image, int x, int y, size_t* o) {
    return QuibDrawImageManager::getPixelOffset(image, x, y, o);
}

// Pixel coordinates of a node-space point; false for points no picture holds.
bool toPixel(const Vec2& p, int* x, int* y) {
    // The limit keeps the casts below within int's range, as converting a larger or non-finite
    // float is undefined. 12.7 becomes 12; the picture's own bounds are left to pixelOffset.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e8f || std::fabs(p.y) > 1e8f) return false;
    *x = int(p.x);
    *y = int(p.y);
    return true;
}

}  // namespace

QuibColorManager* QuibColorManager::getInstance() {
    static QuibColorManager* instance = new QuibColorManager();
    return instance;
}

void QuibColorManager::addColorImage(engine::Sprite* sprite, const std::string& file) {
    image_.reset(engine::Image::create());
    if (image_) image_->initWithImageFile(file);
    sprite_ = sprite;
}

bool QuibColorManager::onClickColor(int x, int y) {
    size_t o = 0;
    if (!pixelOffset(image_.get(), x, y, &o)) return false;
    const unsigned char* p = image_->getData() + o;
    // On a refusal picked_ keeps its earlier colour. Only pure black counts as outline: (1, 0, 0)
    // can be picked.
    if (p[0] == 0 && p[1] == 0 && p[2] == 0) return false;
    picked_ = Color3B(p[0], p[1], p[2]);
    return true;
}

bool QuibColorManager::drawImage(int x, int y, Color3B color) {
    size_t o = 0;
    if (!pixelOffset(image_.get(), x, y, &o)) return false;
    unsigned char* p = image_->getData() + o;
    // Alpha must be exactly 255, so a marked pixel is refused even when the new colour equals the
    // picked one; without that such a fill would never end. Partly transparent pixels stop a fill
    // too.
    if (p[0] != picked_.r || p[1] != picked_.g || p[2] != picked_.b || p[3] != 255) return false;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = 254;
    return true;
}

void QuibColorManager::decodeDrawImage(const Vec2& p, Color3B color) {
    if (!image_ || image_->empty()) return;
    int px = 0, py = 0;
    if (!toPixel(p, &px, &py)) return;
    std::vector<DRAWCOLOR> generation, next;
    auto addNeighbours = [this](std::vector<DRAWCOLOR>& list, int x, int y) {
        const DRAWCOLOR around[4] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const DRAWCOLOR& n : around)
            if (pixelOffset(image_.get(), n.x, n.y, nullptr)) list.push_back(n);
    };
    // The start pixel is not in this list; it is filled in the next generation, as a neighbour of
    // a neighbour that took the colour.
    addNeighbours(generation, px, py);
    while (!generation.empty()) {
        next.clear();
        for (const DRAWCOLOR& c : generation)
            if (drawImage(c.x, c.y, color)) addNeighbours(next, c.x, c.y);
        generation.swap(next);
    }
}

void QuibColorManager::drawImageEnd() {
    if (!image_) return;
    unsigned char* data = image_->getData();
    for (size_t i = 3; i < image_->getDataLen(); i += 4)
        if (data[i] >= 254) data[i] = 255;
}

bool QuibColorManager::fillFrom(const Vec2& p, Color3B color) {
    int x = 0, y = 0;
    if (!toPixel(p, &x, &y) || !onClickColor(x, y)) return false;
    decodeDrawImage(p, color);
    return true;
}

void QuibColorManager::showImage() {
    engine::Sprite* sprite = sprite_.get();
    if (!sprite || !image_ || image_->empty()) return;
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image_.get());
    if (!texture) return;
    // Put back after the texture change, so the node space that taps are converted to stays the
    // same.
    const engine::Size size = sprite->getContentSize();
    sprite->setTexture(texture);
    if (size.width > 0 && size.height > 0) sprite->setContentSize(size);
}

void QuibColorManager::drawColor(const Vec2& point, Color3B color) {
    engine::Sprite* sprite = sprite_.get();
    if (!sprite || !image_ || image_->empty()) return;
    if (!fillFrom(sprite->convertToNodeSpace(point), color)) return;
    showImage();
    drawImageEnd();
}

void QuibColorManager::drawCircleColor(const Vec2& point, Color3B color) {
    engine::Sprite* sprite = sprite_.get();
    if (!sprite || !image_ || image_->empty()) return;
    const Vec2 p = sprite->convertToNodeSpace(point);
    const Vec2 probes[5] = {p, {p.x - 10, p.y}, {p.x, p.y + 10}, {p.x + 10, p.y}, {p.x, p.y - 10}};
    bool any = false;
    // fillFrom stands before the || so that each probe runs even after one has succeeded. The
    // marks stay set between probes, so a probe landing in a region just filled picks the new
    // colour but does not fill that region again.
    for (const Vec2& probe : probes) any = fillFrom(probe, color) || any;
    if (!any) return;
    showImage();
    drawImageEnd();
}

void QuibColorManager::resetToDefaults() {
    image_.reset();
    sprite_.reset();
    picked_ = Color3B(0, 0, 0);
}
