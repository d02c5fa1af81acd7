#pragma once
// A progress bar: a picture shown from its left edge (or its right) up to a
// percentage of its width. Default anchor (0.5, 0.5); the content size is the
// picture's (a missing picture shows the placeholder, as sprites do).

#include <string>

#include "engine/Node.h"

namespace engine {

class Texture2D;

class LoadingBar : public Node {
public:
    enum class Direction { Left, Right };  // the side the bar grows from

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureFile, float percent = 0);
    bool init() override { return true; }
    bool init(const std::string& textureFile, float percent);
    const char* getKind() const override { return "LoadingBar"; }
    std::string getPictureFile() const override { return file_; }

    void loadTexture(const std::string& textureFile);
    Texture2D* getTexture() const { return texture_.get(); }
    bool isPlaceholder() const override;
    // Clamped to 0..100 (anything that is not a number reads as 0).
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    void draw(Renderer& renderer, const AffineTransform& transform, float alpha) override;

    LoadingBar();

private:
    RefPtr<Texture2D> texture_;
    std::string file_;
    float percent_ = 0;
    Direction direction_ = Direction::Left;
};

}  // namespace engine
