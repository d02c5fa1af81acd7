#include "engine/Renderer.h"

#include <SDL.h>

namespace engine {

Renderer::Renderer(SDL_Renderer* sdl, int width, int height) : sdl_(sdl), width_(width), height_(height) {}

void Renderer::beginFrame(Color4B clear) {
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl_);
}

void Renderer::endFrame() { SDL_RenderPresent(sdl_); }

int Renderer::getTargetWidth() const { return width_; }
int Renderer::getTargetHeight() const { return height_; }

void Renderer::drawTexture(Texture2D*, const Rect&, const Size&, const AffineTransform&, Color4B, BlendMode,
                           bool, bool) {}

void Renderer::drawRect(const Size& quad, const AffineTransform& t, Color4B color) {
    const float h = float(getTargetHeight());
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({quad.width, 0}), t.apply({quad.width, quad.height}),
                             t.apply({0, quad.height})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {corners[i].x, h - corners[i].y};
        v[i].color = {color.r, color.g, color.b, color.a};
        v[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl_, nullptr, v, 4, indices, 6);
}

void Renderer::pushTarget(Texture2D* target) { targets_.push_back(target); }
void Renderer::popTarget() {
    if (!targets_.empty()) targets_.pop_back();
}

}  // namespace engine
