#pragma once
// A textured quad. Default anchor (0.5, 0.5).
//
// Size rule: the content size starts as the texture rectangle's size, and the
// rectangle is always drawn stretched over (0, 0)-(content size). So a content
// size set later (a layout's size) scales what is drawn, and the drawn area, the
// bounding box and the hit area are always the same rectangle.
//
// A sprite whose picture is missing (or undecodable) shows a placeholder (a
// rounded box in a colour derived from the file name, see TextureCache): 64 x 64
// when the sprite has no size yet, otherwise it keeps the size it has, so a
// layout-sized sprite or a frame animation of missing frames keeps its size.
// Swapping to a real picture sets the content size to the picture's.
//
// The sprite holds a reference to its texture.

#include <string>

#include "engine/Node.h"

namespace engine {

class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    // From a picture file found through the search paths (cached by the texture cache).
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    const char* getKind() const override { return "Sprite"; }
    std::string getPictureFile() const override { return file_; }

    // Swapping resets the rectangle to the whole new picture and the content size to it.
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    bool isPlaceholder() const override;

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode b) { blend_ = b; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform, float alpha) override;

    Sprite();

protected:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    std::string file_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
