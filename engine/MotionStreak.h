#pragma once
// A fading trail behind a moving node: the owner moves the streak (usually to
// follow a dragged sprite) and the streak leaves points behind it, at least
// `minSeg` apart, each living `fade` seconds. Drawn as a ribbon `stroke` wide
// through the points and the current position, fading out towards the oldest.
// The points live in the parent's space. A missing texture draws a plain ribbon
// in the streak's colour.

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Texture2D;

class MotionStreak : public Node {
public:
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    bool init() override { return init(1, 1, 10, Color3B::WHITE, nullptr); }
    bool init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    const char* getKind() const override { return "MotionStreak"; }
    std::string getPictureFile() const override { return file_; }

    float getFadeTime() const { return fade_; }
    float getMinSeg() const { return minSeg_; }
    float getStroke() const { return stroke_; }
    void setStroke(float stroke) { stroke_ = stroke; }
    Texture2D* getTexture() const { return texture_.get(); }
    // Points left behind and still alive.
    size_t getPointCount() const { return points_.size(); }
    // Forgets the trail.
    void reset() { points_.clear(); }

    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha) override;
    void onEnter() override;

    MotionStreak() = default;

private:
    struct Point {
        Vec2 position;
        float age = 0;
    };
    void drawSegment(Renderer& renderer, const AffineTransform& parent, Vec2 a, Vec2 b, float alpha);

    float fade_ = 1, minSeg_ = 1, stroke_ = 10;
    RefPtr<Texture2D> texture_;
    std::string file_;
    std::vector<Point> points_;  // oldest first
};

}  // namespace engine
