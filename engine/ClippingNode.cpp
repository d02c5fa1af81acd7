/*
 * Draws a node's children through a stencil by recording both as draw lists, rendering them to two
 * targets and zeroing content alpha on the CPU. Each visit compares the new lists with those kept
 * from the last cut and then reuses the cut texture, recuts the changed boxes, or cuts everything.
 * A null result_ means there is no usable cut and forces the full path. The stencil is not among
 * the children, so enter, exit and cleanup are passed on to it by hand.
 */
#include "engine/ClippingNode.h"

#include <cmath>
#include <cstring>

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

// Setting the same stencil again returns early, so it doesn't exit and re-enter. The local
// reference keeps the old stencil alive until its onExit has run.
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
    // Holds a reference to this node, since stencil_ is still read after Node::cleanup.
    RefPtr<Node> keep(this);
    Node::cleanup();
    if (stencil_) stencil_->cleanup();
}

// Targets are replaced only when the size changes; otherwise content_ keeps its pixels, which lets
// recut redraw just parts of it.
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
    // Rounded outwards and clamped to the target: a box from 10.3 to 20.1 gives x0 = 10, x1 = 21
    // and w = 11.
    const int x0 = std::max(0, int(std::floor(box.getMinX())));
    const int y0 = std::max(0, int(std::floor(box.getMinY())));
    const int x1 = std::min(targetW, int(std::ceil(box.getMaxX())));
    const int y1 = std::min(targetH, int(std::ceil(box.getMaxY())));
    const int w = x1 - x0, h = y1 - y0;
    // A stencil wholly off the target ends here, before the children are visited.
    if (w <= 0 || h <= 0) return;
    // Moves the box's corner to (0, 0) of the w by h targets.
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
    // x0 and y0 are not compared, so a cut can be reused at another position when the recorded
    // draws stay the same.
    const bool sameMask = result_ && result_->getPixelsWide() == w && result_->getPixelsHigh() == h &&
                          cutThreshold_ == threshold_ && cutInverted_ == inverted_ && mask.sameAs(lastMask_);
    bool drawn = false;
    if (sameMask) {
        damage_.reset(w, h);
        markDamage(lastContent_, content.commands, w, h, damage_, boxes_);
        // Past most of the area, one whole cut is cheaper than many pieces.
        if (!damage_.any())
            drawn = true;
        else if (damage_.dirtyTiles() * 4 <= damage_.tiles() * 3)
            drawn = recut(renderer, content, damage_.boxes());
    }
    if (!drawn && !cut(renderer, content, mask, w, h)) return;
    // Drawn in plain white because the recorded content already carries the opacity.
    renderer.drawTexture(result_.get(), Rect(0, 0, float(w), float(h)), Size(float(w), float(h)),
                         AffineTransform::translation(float(x0), float(y0)), Color4B(255, 255, 255, 255),
                         BlendMode::Normal);
}

// Empties the caller's list, so it must be the last use of it, and copies boxes_, which must
// already match these commands.
void ClippingNode::rememberContent(DrawList& content) {
    // Kept to compare the next frame with; they need not keep their pictures alive.
    lastContent_.commands = std::move(content.commands);
    for (DrawCommand& c : lastContent_.commands) c.texture.reset();
    lastContent_.boxes = boxes_;
}

void ClippingNode::cutBox(const PixelBox& box) {
    const int w = scratch_->getWidth();
    const uint8_t* in = content_->getPixels().data();
    const uint8_t* stencil = mask_->getPixels().data();
    unsigned char* out = scratch_->getData();
    // The comparison is strict: threshold 0 drops only alpha 0, 0.5 gives 127.5 and keeps 128 but
    // not 127, and 1 keeps nothing unless inverted.
    const float limit = threshold_ * 255.0f;
    for (int y = box.y0; y < box.y1; ++y) {
        const size_t first = (size_t(y) * size_t(w) + size_t(box.x0)) * 4;
        // Copying the whole row first restores alpha that an earlier cut had zeroed in scratch_.
        std::memcpy(out + first, in + first, size_t(box.width()) * 4);
        for (size_t i = first + 3; i < first + size_t(box.width()) * 4; i += 4) {
            const bool inside = float(stencil[i]) > limit;
            if (inside == inverted_) out[i] = 0;
        }
    }
}

// Relies on mask_ and scratch_ still holding the last cut at this size. On false, visit falls back
// to a full cut.
bool ClippingNode::recut(Renderer& renderer, DrawList& content, const std::vector<PixelBox>& areas) {
    if (!renderer.pushTarget(content_.get())) return false;
    renderer.replayWithin(content, boxes_, areas);
    renderer.popTarget();
    // A few boxes each count as changed; beyond what a texture remembers, their union.
    PixelBox all;
    for (const PixelBox& a : areas) {
        cutBox(a);
        all = all.unite(a);
    }
    if (areas.size() <= 4) {
        for (const PixelBox& a : areas)
            if (!cutTexture_->updateRegion(scratch_.get(), a)) return false;
    } else if (!cutTexture_->updateRegion(scratch_.get(), all)) {
        return false;
    }
    rememberContent(content);
    return true;
}

bool ClippingNode::cut(Renderer& renderer, DrawList& content, DrawList& mask, int w, int h) {
    // Cleared first, so a failure in any later step leaves no result and the next visit cuts
    // everything again.
    result_.reset();
    if (!ensureTargets(w, h)) return false;
    if (!renderer.pushTarget(content_.get())) return false;
    renderer.clear(Color4B(0, 0, 0, 0));
    renderer.replay(content);
    renderer.popTarget();
    if (!renderer.pushTarget(mask_.get())) return false;
    // Pixels the stencil never touches must have alpha 0 to count as outside.
    renderer.clear(Color4B(0, 0, 0, 0));
    renderer.replay(mask);
    renderer.popTarget();

    // cutBox fills every pixel of it.
    const bool sized = scratch_->getWidth() == w && scratch_->getHeight() == h;
    if (!sized && !scratch_->initWithRawData(content_->getPixels().data(), w, h)) return false;
    cutBox(PixelBox::sized(w, h));
    if (!cutTexture_ || !cutTexture_->updateWithImage(scratch_.get()))
        cutTexture_.reset(Texture2D::createWithImage(scratch_.get()));
    if (!cutTexture_) return false;
    result_ = cutTexture_;
    // Must come before rememberContent, which moves the commands away and copies boxes_.
    deviceBoxes(content.commands, w, h, boxes_);
    rememberContent(content);
    for (DrawCommand& c : mask.commands) c.texture.reset();
    lastMask_ = std::move(mask);
    // Recorded only after a successful cut, as part of what the next visit compares.
    cutThreshold_ = threshold_;
    cutInverted_ = inverted_;
    return true;
}

}  // namespace engine
