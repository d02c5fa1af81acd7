#pragma once
// All drawing goes through one SDL renderer: a window's in the desktop host, a
// software renderer on a surface in the headless one. Engine space is y-up with
// the origin at the bottom-left of the current target; SDL's is y-down.

#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

class Renderer {
public:
    // The renderer is not owned. width/height are the output size in pixels.
    Renderer(SDL_Renderer* sdl, int width, int height);
    SDL_Renderer* sdl() const { return sdl_; }

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    void setOutputSize(int width, int height) { width_ = width; height_ = height; }

    void beginFrame(Color4B clear);
    void endFrame();

    // Draws `source` (pixels of the texture, y-down as stored) onto the local quad
    // (0, 0)-(quad.width, quad.height); `transform` maps the quad to the target.
    void drawTexture(Texture2D* texture, const Rect& source, const Size& quad,
                     const AffineTransform& transform, Color4B modulate, BlendMode blend,
                     bool flipX = false, bool flipY = false);
    // Solid, untextured quad.
    void drawRect(const Size& quad, const AffineTransform& transform, Color4B color);

    // Redirects drawing into a target texture until popTarget.
    void pushTarget(Texture2D* target);
    void popTarget();
    int getTargetHeight() const;
    int getTargetWidth() const;

private:
    SDL_Renderer* sdl_;
    int width_, height_;
    std::vector<Texture2D*> targets_;
};

}  // namespace engine
