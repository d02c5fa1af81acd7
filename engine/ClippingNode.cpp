#include "engine/ClippingNode.h"

#include <cmath>

#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {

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
    if (!stencil_) {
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
    if (w <= 0 || h <= 0) return;
    const AffineTransform local = AffineTransform::translation(float(-x0), float(-y0)) * world;

    // What the content (with the cascaded opacity) and the stencil (at full opacity:
    // only its alpha matters) would draw; the cut is made again only when that changed.
    DrawList content, mask;
    renderer.beginRecording(&content, w, h);
    for (Node* child : getChildren()) child->visit(renderer, local, alpha);
    renderer.endRecording();
    renderer.beginRecording(&mask, w, h);
    stencil_->visit(renderer, local, 1.0f);
    renderer.endRecording();
    const bool same = result_ && result_->getPixelsWide() == w && result_->getPixelsHigh() == h &&
                      cutThreshold_ == threshold_ && cutInverted_ == inverted_ && content.sameAs(lastContent_) &&
                      mask.sameAs(lastMask_);
    if (!same && !cut(renderer, content, mask, w, h)) return;
    renderer.drawTexture(result_.get(), Rect(0, 0, float(w), float(h)), Size(float(w), float(h)),
                         AffineTransform::translation(float(x0), float(y0)), Color4B(255, 255, 255, 255),
                         BlendMode::Normal);
}

bool ClippingNode::cut(Renderer& renderer, DrawList& content, DrawList& mask, int w, int h) {
    result_.reset();
    if (!ensureTargets(w, h)) return false;
    if (!renderer.pushTarget(content_.get())) return false;
    renderer.clear(Color4B(0, 0, 0, 0));
    renderer.replay(content);
    renderer.popTarget();
    if (!renderer.pushTarget(mask_.get())) return false;
    renderer.clear(Color4B(0, 0, 0, 0));
    renderer.replay(mask);
    renderer.popTarget();

    if (!scratch_->initWithRawData(content_->getPixels().data(), w, h)) return false;
    unsigned char* out = scratch_->getData();
    const std::vector<uint8_t>& stencil = mask_->getPixels();
    const float limit = threshold_ * 255.0f;
    const size_t n = size_t(w) * size_t(h);
    for (size_t i = 0; i < n; ++i) {
        const bool inside = float(stencil[i * 4 + 3]) > limit;
        if (inside == inverted_) out[i * 4 + 3] = 0;
    }
    if (!cutTexture_ || !cutTexture_->updateWithImage(scratch_.get()))
        cutTexture_.reset(Texture2D::createWithImage(scratch_.get()));
    if (!cutTexture_) return false;
    result_ = cutTexture_;
    // Kept to compare the next frame with; they need not keep their pictures alive.
    for (DrawCommand& c : content.commands) c.texture.reset();
    for (DrawCommand& c : mask.commands) c.texture.reset();
    lastContent_ = std::move(content);
    lastMask_ = std::move(mask);
    cutThreshold_ = threshold_;
    cutInverted_ = inverted_;
    return true;
}

}  // namespace engine
