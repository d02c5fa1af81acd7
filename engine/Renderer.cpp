#include "engine/Renderer.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "engine/Texture2D.h"

namespace engine {

namespace {
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, int width, int height) : sdl_(sdl), width_(width), height_(height) {
    software_ = isSoftware(sdl);
}

bool Renderer::isSoftware(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    return sdl && SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
    while (!targets_.empty()) popTarget();
    if (sdl_) Texture2D::detachRenderer(sdl_);
}

void Renderer::rebind(SDL_Renderer* sdl, int width, int height) {
    while (!targets_.empty()) popTarget();
    if (sdl_ && sdl_ != sdl) Texture2D::detachRenderer(sdl_);
    sdl_ = sdl;
    software_ = isSoftware(sdl);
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
    const float h = float(getTargetHeight());
    // Top-left, top-right, bottom-right, bottom-left of the picture, in SDL space.
    const Vec2 local[4] = {{0, quad.height}, {quad.width, quad.height}, {quad.width, 0}, {0, 0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = t.apply(local[i]);
        v[i].position = {p.x, h - p.y};
        v[i].color = {modulate.r, modulate.g, modulate.b, modulate.a};
    }
    auto same = [](float p, float q) { return std::fabs(p - q) < 1e-3f; };
    const bool upright = same(v[0].position.y, v[1].position.y) && same(v[3].position.y, v[2].position.y) &&
                         same(v[0].position.x, v[3].position.x) && same(v[1].position.x, v[2].position.x);
    const bool quarterTurn = !upright && same(v[0].position.x, v[1].position.x) &&
                             same(v[3].position.x, v[2].position.x) && same(v[0].position.y, v[3].position.y) &&
                             same(v[1].position.y, v[2].position.y);

    // Texel coordinates on the device copy, which has one padding texel (Texture2D.h).
    // SDL's software renderer truncates them per vertex (hence a hundredth of a texel
    // inwards) and, for triangles that are not plain copies, spreads the picture over
    // one texel less than the coordinates span (hence one more at the far side).
    const float tw = float(texture->getPixelsWide() + 1), th = float(texture->getPixelsHigh() + 1);
    const bool widen = software_ && !upright;
    constexpr float kNudge = 0.01f;
    const float far = widen ? 1.0f : 0.0f;
    float u0 = (source.getMinX() + kNudge) / tw, u1 = std::min(1.0f, (source.getMaxX() + far + kNudge) / tw);
    // Texture rows run top-down: the quad's top edge (local y = height) takes the source's first row.
    float vTop = (source.getMinY() + kNudge) / th, vBottom = std::min(1.0f, (source.getMaxY() + far + kNudge) / th);
    if (!software_) {
        u0 = source.getMinX() / tw;
        u1 = source.getMaxX() / tw;
        vTop = source.getMinY() / th;
        vBottom = source.getMaxY() / th;
    }
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    const SDL_FPoint uv[4] = {{u0, vTop}, {u1, vTop}, {u1, vBottom}, {u0, vBottom}};
    for (int i = 0; i < 4; ++i) v[i].tex_coord = uv[i];

    if (software_ && upright) {
        // SDL's software renderer would turn this quad into a plain copy but reads the
        // mirroring wrong: make the copy ourselves, mirrored by flags.
        int flip = SDL_FLIP_NONE;
        if ((v[0].position.x > v[1].position.x) != flipX) flip |= SDL_FLIP_HORIZONTAL;
        if ((v[0].position.y > v[3].position.y) != flipY) flip |= SDL_FLIP_VERTICAL;
        const float x0 = std::min(v[0].position.x, v[1].position.x), x1 = std::max(v[0].position.x, v[1].position.x);
        const float y0 = std::min(v[0].position.y, v[3].position.y), y1 = std::max(v[0].position.y, v[3].position.y);
        // Whole pixels: the copy covers the pixels whose centres lie inside the quad.
        const float rx0 = std::round(x0), ry0 = std::round(y0);
        const SDL_FRect dst{rx0, ry0, std::round(x1) - rx0, std::round(y1) - ry0};
        const SDL_Rect src{int(std::lround(source.getMinX())), int(std::lround(source.getMinY())),
                           int(std::lround(source.size.width)), int(std::lround(source.size.height))};
        SDL_SetTextureColorMod(tex, modulate.r, modulate.g, modulate.b);
        SDL_SetTextureAlphaMod(tex, modulate.a);
        SDL_SetTextureBlendMode(tex, toSdl(blend));
        SDL_RenderCopyExF(sdl_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        ++draws_;
        return;
    }
    if (software_ && quarterTurn) {
        // A quarter turn would be taken for a plain copy and lose its rotation; a
        // thousandth of a pixel off square keeps it a pair of triangles.
        v[0].position.x += 2e-3f;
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
