#pragma once
// All drawing goes through one SDL renderer: a window's in the desktop host, a
// software renderer on a surface in the headless one. Engine space is y-up with
// the origin at the bottom-left of the current target; SDL's is y-down.
//
// Ownership: the SDL renderer is not owned, but textures are uploaded to it
// lazily. Destroy (or rebind) this object before destroying its SDL renderer: that
// detaches every Texture2D from it (they keep their pixels and upload again to
// whatever renderer draws them next).

#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

class Renderer {
public:
    // width/height are the output size in pixels (the window, or the logical size).
    Renderer(SDL_Renderer* sdl, int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return sdl_; }
    // Switches to another SDL renderer (the old one may be destroyed afterwards).
    void rebind(SDL_Renderer* sdl, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    void setOutputSize(int width, int height) { width_ = width; height_ = height; }

    void beginFrame(Color4B clear);
    void endFrame();

    // Draws `source` (pixels of the texture, y-down as stored) onto the local quad
    // (0, 0)-(quad.width, quad.height); `transform` maps the quad to the target.
    // Flips mirror the picture inside the quad. Drawing a target into itself is skipped.
    void drawTexture(Texture2D* texture, const Rect& source, const Size& quad,
                     const AffineTransform& transform, Color4B modulate, BlendMode blend,
                     bool flipX = false, bool flipY = false);
    // Solid, untextured quad.
    void drawRect(const Size& quad, const AffineTransform& transform, Color4B color);

    // Redirects drawing into a target texture until popTarget, which reads the
    // drawn pixels back into the texture and restores the previous SDL target.
    // False (and nothing pushed) when the texture is not a target or cannot be made.
    bool pushTarget(Texture2D* target);
    void popTarget();
    Texture2D* getCurrentTarget() const { return targets_.empty() ? nullptr : targets_.back().texture; }
    // Clears the current target (or the output) to a straight-alpha colour.
    void clear(Color4B color);
    int getTargetHeight() const;
    int getTargetWidth() const;

    // Quads drawn since construction (the bench and tests read it).
    unsigned long getDrawCount() const { return draws_; }

private:
    struct Pushed {
        Texture2D* texture;
        SDL_Texture* previous;
    };
    static bool isSoftware(SDL_Renderer* sdl);
    SDL_Renderer* sdl_;
    bool software_ = false;
    int width_, height_;
    std::vector<Pushed> targets_;
    unsigned long draws_ = 0;
};

}  // namespace engine
