/*
 * Turns a node's movement into a ribbon of fading segments. Each update ages the stored points,
 * drops expired ones and records the current position once it is far enough from the last; visit
 * then joins each point to the next and the newest to the node itself. Points are appended with
 * age zero, so the oldest are at the front and expiry need only look there.
 */
#include "engine/MotionStreak.h"

#include <cmath>

#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
// A point is kept at most this many: enough for a second of fast dragging.
constexpr size_t kMaxPoints = 256;
}  // namespace

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    Texture2D* texture = textureFile.empty() ? nullptr : TextureCache::getInstance()->addImage(textureFile);
    // A placeholder is treated like no texture at all, which makes drawSegment use plain coloured
    // rectangles.
    if (texture && texture->isPlaceholder()) texture = nullptr;
    MotionStreak* streak = create(fade, minSeg, stroke, color, texture);
    if (streak) streak->file_ = textureFile;
    return streak;
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    return createObject<MotionStreak>(fade, minSeg, stroke, color, texture);
}

bool MotionStreak::init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    // visit divides by fade_, so it must stay above zero.
    fade_ = fade > 0 ? fade : 0.001f;
    minSeg_ = std::max(0.0f, minSeg);
    stroke_ = std::max(0.0f, stroke);
    color_ = color;
    texture_.reset(texture);
    return true;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::update(float dt) {
    for (Point& p : points_) p.age += dt;
    size_t dead = 0;
    while (dead < points_.size() && points_[dead].age >= fade_) ++dead;
    points_.erase(points_.begin(), points_.begin() + long(dead));
    // The 1e-3 floor matters when minSeg_ is 0: a resting node has distance 0, and 0 >= 0 would
    // add a point every frame.
    if (points_.empty() || points_.back().position.distance(position_) >= std::max(minSeg_, 1e-3f))
        points_.push_back({position_, 0});
    if (points_.size() > kMaxPoints) points_.erase(points_.begin(), points_.begin() + long(points_.size() - kMaxPoints));
}

void MotionStreak::drawSegment(Renderer& renderer, const AffineTransform& parent, Vec2 a, Vec2 b, float alpha) {
    const Vec2 d = b - a;
    const float length = d.length();
    if (length <= 0 || stroke_ <= 0) return;
    const float degrees = std::atan2(d.y, d.x) * 180 / kPi;
    // Read from right to left: centre the ribbon on its line, turn it, move it to a. The angle is
    // negated because atan2 counts counter-clockwise and rotationDegrees clockwise.
    const AffineTransform t = parent * AffineTransform::translation(a.x, a.y) *
                              AffineTransform::rotationDegrees(-degrees) *
                              AffineTransform::translation(0, -stroke_ / 2);
    // Clamped before narrowing, as a value outside 0 to 255 would wrap in the byte. Alpha 0.5
    // gives 127.5, rounded to 128.
    const Color4B c(color_, uint8_t(std::lround(clampf(alpha, 0, 1) * 255)));
    if (c.a == 0) return;
    if (texture_) {
        const Rect source(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh()));
        renderer.drawTexture(texture_.get(), source, Size(length, stroke_), t, c, BlendMode::Normal);
    } else {
        renderer.drawRect(Size(length, stroke_), t, c);
    }
}

void MotionStreak::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha) {
    if (!visible_) return;
    const float alpha = parentAlpha * (opacity_ / 255.0f);
    for (size_t i = 0; i < points_.size(); ++i) {
        const Vec2 next = i + 1 < points_.size() ? points_[i + 1].position : position_;
        drawSegment(renderer, parentTransform, points_[i].position, next, alpha * (1 - points_[i].age / fade_));
    }
    // Takes parentAlpha, not alpha, because Node::visit multiplies by opacity_ itself. Coming
    // last, it puts the children above the trail.
    Node::visit(renderer, parentTransform, parentAlpha);
}

}  // namespace engine
