/*
 * Draws a picture cut to a percentage of its width. loadTexture() sets the texture and usually the
 * content size, setPercent() the fraction, and draw() combines them on each call, so changes need
 * no further update.
 */
#include "engine/LoadingBar.h"

#include <cmath>

#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

LoadingBar::LoadingBar() { anchor_ = Vec2(0.5f, 0.5f); }

LoadingBar* LoadingBar::create() { return createObject<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& textureFile, float percent) {
    return createObject<LoadingBar>(textureFile, percent);
}

bool LoadingBar::init(const std::string& textureFile, float percent) {
    loadTexture(textureFile);
    setPercent(percent);
    return true;
}

bool LoadingBar::isPlaceholder() const { return texture_ && texture_->isPlaceholder(); }

void LoadingBar::loadTexture(const std::string& textureFile) {
    file_ = textureFile;
    // An empty name clears the texture, which also sets the size to zero below.
    texture_.reset(textureFile.empty() ? nullptr : TextureCache::getInstance()->addImage(textureFile));
    // A placeholder keeps a size given earlier (a layout's), like a sprite.
    const bool keep = texture_ && texture_->isPlaceholder() && contentSize_.width > 0 && contentSize_.height > 0;
    if (!keep) setContentSize(texture_ ? texture_->getContentSize() : Size());
}

// NaN is caught before the clamp, since comparisons with it are false.
void LoadingBar::setPercent(float percent) { percent_ = std::isnan(percent) ? 0 : clampf(percent, 0, 100); }

void LoadingBar::draw(Renderer& renderer, const AffineTransform& transform, float alpha) {
    if (!texture_ || percent_ <= 0) return;
    const int a = int(std::lround(clampf(alpha, 0, 1) * 255));
    if (a == 0) return;
    const float f = percent_ / 100;
    const float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    // The source is cut in texture pixels and the target in content size, so a resized bar scales
    // its picture.
    const Size shown(contentSize_.width * f, contentSize_.height);
    Rect source(0, 0, tw * f, th);
    AffineTransform t = transform;
    // Keeps the right end: at 25 percent of a 200-pixel picture the source starts at 150, and the
    // drawing moves right by 75 percent of the content width.
    if (direction_ == Direction::Right) {
        source.origin.x = tw - source.size.width;
        t = transform * AffineTransform::translation(contentSize_.width - shown.width, 0);
    }
    renderer.drawTexture(texture_.get(), source, shown, t, Color4B(color_, uint8_t(a)), BlendMode::Normal);
}

}  // namespace engine
