#include "engine/Renderer.h"

#include <SDL.h>

#include "engine/Texture2D.h"

namespace engine {

namespace {
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, int width, int height) : sdl_(sdl), width_(width), height_(height) {}

Renderer::~Renderer() {
    while (!targets_.empty()) popTarget();
    if (sdl_) Texture2D::detachRenderer(sdl_);
}

void Renderer::rebind(SDL_Renderer* sdl, int width, int height) {
    while (!targets_.empty()) popTarget();
    if (sdl_ && sdl_ != sdl) Texture2D::detachRenderer(sdl_);
    sdl_ = sdl;
    width_ = width;
    height_ = height;
}

void Renderer::beginFrame(Color4B color) {
    if (!sdl_) return;
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdl_);
}

void Renderer::endFrame() {
    if (sdl_) SDL_RenderPresent(sdl_);
}

int Renderer::getTargetWidth() const { return targets_.empty() ? width_ : targets_.back().texture->getPixelsWide(); }
int Renderer::getTargetHeight() const { return targets_.empty() ? height_ : targets_.back().texture->getPixelsHigh(); }

void Renderer::drawTexture(Texture2D* texture, const Rect& source, const Size& quad, const AffineTransform& t,
                           Color4B modulate, BlendMode blend, bool flipX, bool flipY) {
    if (!sdl_ || !texture || modulate.a == 0 || quad.width == 0 || quad.height == 0) return;
    if (texture == getCurrentTarget()) return;
    SDL_Texture* tex = texture->prepare(sdl_);
    if (!tex) return;
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    float u0 = source.getMinX() / tw, u1 = source.getMaxX() / tw;
    // Texture rows run top-down: the quad's top edge (local y = height) takes the source's first row.
    float vTop = source.getMinY() / th, vBottom = source.getMaxY() / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    const float h = float(getTargetHeight());
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({quad.width, 0}), t.apply({quad.width, quad.height}),
                             t.apply({0, quad.height})};
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {corners[i].x, h - corners[i].y};
        v[i].color = {modulate.r, modulate.g, modulate.b, modulate.a};
        v[i].tex_coord = uv[i];
    }
    SDL_SetTextureBlendMode(tex, toSdl(blend));
    SDL_RenderGeometry(sdl_, tex, v, 4, kQuadIndices, 6);
    ++draws_;
}

void Renderer::drawRect(const Size& quad, const AffineTransform& t, Color4B color) {
    if (!sdl_ || color.a == 0) return;
    const float h = float(getTargetHeight());
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({quad.width, 0}), t.apply({quad.width, quad.height}),
                             t.apply({0, quad.height})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {corners[i].x, h - corners[i].y};
        v[i].color = {color.r, color.g, color.b, color.a};
        v[i].tex_coord = {0, 0};
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl_, nullptr, v, 4, kQuadIndices, 6);
    ++draws_;
}

void Renderer::clear(Color4B c) {
    if (!sdl_) return;
    if (!targets_.empty()) {
        // Targets hold premultiplied colour while they are drawn into.
        c = Color4B(uint8_t((c.r * c.a + 127) / 255), uint8_t((c.g * c.a + 127) / 255),
                    uint8_t((c.b * c.a + 127) / 255), c.a);
    }
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
}

bool Renderer::pushTarget(Texture2D* target) {
    if (!sdl_ || !target || !target->isTarget()) return false;
    for (const Pushed& p : targets_)
        if (p.texture == target) return false;  // already being drawn into
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    if (!target->beginDrawingInto(sdl_)) return false;
    if (SDL_SetRenderTarget(sdl_, target->sdl()) != 0) {
        target->endDrawingInto(nullptr);
        return false;
    }
    target->retain();
    targets_.push_back({target, previous});
    return true;
}

void Renderer::popTarget() {
    if (targets_.empty()) return;
    const Pushed top = targets_.back();
    targets_.pop_back();
    top.texture->endDrawingInto(sdl_);
    SDL_SetRenderTarget(sdl_, top.previous);
    top.texture->release();
}

}  // namespace engine
