#include "engine/ClippingNode.h"

#include <SDL.h>

#include <cmath>

#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// SDL forgets the clip rectangle when the render target changes; a clipping
// node inside a clipped list puts it back.
struct ClipState {
    SDL_Renderer* sdl;
    bool enabled;
    SDL_Rect rect{0, 0, 0, 0};
    explicit ClipState(SDL_Renderer* r) : sdl(r), enabled(SDL_RenderIsClipEnabled(r) == SDL_TRUE) {
        if (enabled) SDL_RenderGetClipRect(sdl, &rect);
    }
    void restore() const { SDL_RenderSetClipRect(sdl, enabled ? &rect : nullptr); }
};

}  // namespace

ClippingNode::ClippingNode() = default;
ClippingNode::~ClippingNode() = default;

ClippingNode* ClippingNode::create() { return createObject<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createObject<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) return;
    RefPtr<Node> old = stencil_;
    stencil_.reset(stencil);
    if (old && old->isRunning()) old->onExit();
    if (stencil_ && running_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    RefPtr<Node> keep(this);
    Node::cleanup();
    if (stencil_) stencil_->cleanup();
}

bool ClippingNode::ensureTargets(int width, int height) {
    auto fits = [&](const RefPtr<Texture2D>& t) {
        return t && t->getPixelsWide() == width && t->getPixelsHigh() == height;
    };
    if (!fits(content_)) content_.reset(Texture2D::createTarget(width, height));
    if (!fits(mask_)) mask_.reset(Texture2D::createTarget(width, height));
    if (!scratch_) scratch_.reset(Image::create());
    return content_ && mask_ && scratch_;
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha) {
    if (!visible_) return;
    SDL_Renderer* sdl = renderer.sdl();
    if (!stencil_ || !sdl) {
        Node::visit(renderer, parentTransform, parentAlpha);
        return;
    }
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    const float alpha = parentAlpha * (opacity_ / 255.0f);

    // The area to work on: the stencil's box on the target (all of the target when inverted).
    const int targetW = renderer.getTargetWidth(), targetH = renderer.getTargetHeight();
    Rect box(0, 0, float(targetW), float(targetH));
    if (!inverted_) {
        const AffineTransform stencilWorld = world * stencil_->getNodeToParentTransform();
        box = stencilWorld.applyRect(Rect({0, 0}, stencil_->getContentSize()));
    }
    const int x0 = std::max(0, int(std::floor(box.getMinX())));
    const int y0 = std::max(0, int(std::floor(box.getMinY())));
    const int x1 = std::min(targetW, int(std::ceil(box.getMaxX())));
    const int y1 = std::min(targetH, int(std::ceil(box.getMaxY())));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || !ensureTargets(w, h)) return;
    const AffineTransform shift = AffineTransform::translation(float(-x0), float(-y0));
    const ClipState clip(sdl);

    // Content, with the cascaded opacity applied as it is drawn.
    if (!renderer.pushTarget(content_.get())) return;
    SDL_RenderSetClipRect(sdl, nullptr);  // an outer clip is in the outer target's pixels
    renderer.clear(Color4B(0, 0, 0, 0));
    const AffineTransform local = shift * world;
    for (Node* child : getChildren()) child->visit(renderer, local, alpha);
    renderer.popTarget();

    // The stencil, at full opacity: only its alpha matters.
    if (!renderer.pushTarget(mask_.get())) {
        clip.restore();
        return;
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    renderer.clear(Color4B(0, 0, 0, 0));
    stencil_->visit(renderer, local, 1.0f);
    renderer.popTarget();
    clip.restore();

    if (!scratch_->initWithRawData(content_->getPixels().data(), w, h)) return;
    unsigned char* out = scratch_->getData();
    const std::vector<uint8_t>& mask = mask_->getPixels();
    const float limit = threshold_ * 255.0f;
    const size_t n = size_t(w) * size_t(h);
    for (size_t i = 0; i < n; ++i) {
        const bool inside = float(mask[i * 4 + 3]) > limit;
        if (inside == inverted_) out[i * 4 + 3] = 0;
    }
    if (!result_ || !result_->updateWithImage(scratch_.get())) result_.reset(Texture2D::createWithImage(scratch_.get()));
    if (!result_) return;
    renderer.drawTexture(result_.get(), Rect(0, 0, float(w), float(h)), Size(float(w), float(h)),
                         AffineTransform::translation(float(x0), float(y0)), Color4B(255, 255, 255, 255),
                         BlendMode::Normal);
}

}  // namespace engine
