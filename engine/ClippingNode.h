#pragma once
// Shows its children only where its stencil is: a content pixel is kept where
// the stencil, drawn under its own transform (as if it were a child of this
// node), has an alpha above the threshold (0 by default); inverted keeps the
// rest instead. The stencil itself is never drawn, and hit tests know nothing
// of the mask.
//
// SDL's renderers have no stencil buffer, so the children are drawn into a
// target texture the size of the stencil's box on screen, the stencil into a
// second one, and the content's alpha is cut on the CPU by the stencil's. That
// happens again only when what the children or the stencil draw changed (their
// draws are recorded and compared each frame). Keep stencils small (they are:
// popup pictures and icons).
//
// Without a stencil the children are drawn unclipped. The node holds a
// reference to its stencil, which enters and leaves the scene with it.

#include "engine/DrawList.h"
#include "engine/Node.h"

namespace engine {

class Image;
class Texture2D;

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override { return true; }
    bool init(Node* stencil);
    const char* getKind() const override { return "ClippingNode"; }

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    // 0..1: content shows where stencil alpha > threshold * 255.
    float getAlphaThreshold() const { return threshold_; }
    void setAlphaThreshold(float threshold) { threshold_ = clampf(threshold, 0, 1); }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    ClippingNode();

protected:
    ~ClippingNode() override;

private:
    bool ensureTargets(int width, int height);
    // Draws the recorded lists into the targets and cuts the content by the mask.
    bool cut(Renderer& renderer, DrawList& content, DrawList& mask, int width, int height);

    RefPtr<Node> stencil_;
    float threshold_ = 0;
    bool inverted_ = false;
    RefPtr<Texture2D> content_, mask_, cutTexture_;
    RefPtr<Texture2D> result_;  // cutTexture_ once a cut was made
    RefPtr<Image> scratch_;
    DrawList lastContent_, lastMask_;
    float cutThreshold_ = -1;
    bool cutInverted_ = false;
};

}  // namespace engine
