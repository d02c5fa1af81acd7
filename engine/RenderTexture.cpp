/*
 * Draws node subtrees into an off-screen texture through a Renderer, then shows, reads back or
 * saves the result. A capture runs from begin(), which pushes the texture as render target and
 * remembers the renderer in active_, through visitNode() to end(), which clears active_; the other
 * methods test active_ to know whether a capture is open. Saving reads the pixels into an Image
 * first, and printSaveToFile() leaves encoding and writing to a task posted to the Director.
 */
#include "engine/RenderTexture.h"

#include <algorithm>
#include <cctype>

#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace engine {

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() {
    // Runs before texture_ is released, so a capture still open does not leave the renderer
    // drawing into a texture this node has let go.
    if (active_) end();
}

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new (std::nothrow) RenderTexture();
    if (!rt) return nullptr;
    if (!rt->initWithSize(width, height)) {
        rt->release();
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithSize(int width, int height) {
    texture_.reset(Texture2D::createTarget(width, height));
    if (!texture_) return false;
    sprite_.reset(Sprite::createWithTexture(texture_.get()));
    if (!sprite_) return false;
    sprite_->setAnchorPoint(Vec2(0, 0));
    setContentSize(texture_->getContentSize());
    return true;
}

int RenderTexture::getPixelsWide() const { return texture_ ? texture_->getPixelsWide() : 0; }
int RenderTexture::getPixelsHigh() const { return texture_ ? texture_->getPixelsHigh() : 0; }

bool RenderTexture::begin(Renderer* renderer) {
    // Captures on one render texture do not nest. active_ is set only once the push has succeeded,
    // so end() has nothing to undo after a failed begin().
    if (active_ || !texture_) return false;
    if (!renderer) renderer = Director::getInstance()->getRenderer();
    if (!renderer || !renderer->pushTarget(texture_.get())) return false;
    active_ = renderer;
    return true;
}

void RenderTexture::visitNode(Node* node) { visitNode(node, Vec2()); }

void RenderTexture::visitNode(Node* node, Vec2 origin) {
    if (!active_ || !node) return;
    // Holds the node through the visit, even if drawing it drops the last other reference.
    RefPtr<Node> keep(node);
    captureOrigin_ = origin;
    const Node* parent = node->getParent();
    const AffineTransform parentWorld = parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
    // The parent's transform applies first, then the shift: with origin (100, 50), a point at
    // (130, 70) in the window lands at (30, 20). The alpha of 1 leaves the ancestors' opacity out.
    node->visit(*active_, AffineTransform::translation(-origin.x, -origin.y) * parentWorld, 1.0f);
}

void RenderTexture::end() {
    if (!active_) return;
    Renderer* r = active_;
    active_ = nullptr;
    // Pops only when this texture is the current target, so a target someone else pushed on top is
    // not removed by mistake.
    if (r->getCurrentTarget() == texture_.get()) r->popTarget();
}

bool RenderTexture::capture(Node* node, Renderer* renderer) {
    if (!begin(renderer)) return false;
    visitNode(node);
    end();
    return true;
}

void RenderTexture::clear(Color4B color) {
    if (!texture_) return;
    if (active_ && active_->getCurrentTarget() == texture_.get())
        active_->clear(color);
    else
        texture_->fill(color);
}

void RenderTexture::releasePixels() {
    if (texture_ && !active_) texture_->releasePixels();
}

Rect RenderTexture::drawnArea(Node* node, int width, int height, Renderer* renderer) {
    if (!renderer) renderer = Director::getInstance()->getRenderer();
    if (!node || !renderer || width <= 0 || height <= 0) return Rect();
    RefPtr<Node> keep(node);
    DrawList list;
    renderer->beginRecording(&list, width, height);
    const Node* parent = node->getParent();
    node->visit(*renderer, parent ? parent->getNodeToWorldTransform() : AffineTransform::identity(), 1.0f);
    renderer->endRecording();
    PixelBox drawn;
    for (const DrawCommand& c : list.commands) drawn = drawn.unite(c.deviceBox(width, height));
    // Draws may reach past the target, so the union is cut to it before the empty test; a node
    // wholly outside gives an empty Rect.
    drawn = drawn.intersect(PixelBox::sized(width, height));
    if (drawn.empty()) return Rect();
    // Device rows run top-down; the area is y up.
    return Rect(float(drawn.x0), float(height - drawn.y1), float(drawn.width()), float(drawn.height()));
}

bool RenderTexture::captureAt(Node* node, Vec2 origin, Renderer* renderer) {
    if (!begin(renderer)) return false;
    visitNode(node, origin);
    end();
    return true;
}

Image* RenderTexture::readPixels() const {
    return texture_ ? texture_->newImage() : Image::create();
}

bool RenderTexture::saveToFile(const std::string& path) const {
    RefPtr<Image> image(readPixels());
    return image && image->saveToFile(path);
}

std::optional<Image::Encoding> RenderTexture::encodingForPath(const std::string& path) {
    // Only the last four characters count: "shot.PNG" gives PNG, while "shot.jpeg" ends in "jpeg"
    // and gives nothing.
    if (path.size() < 4) return std::nullopt;
    std::string ending = path.substr(path.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ending == ".png") return Image::Encoding::Png;
    if (ending == ".jpg") return Image::Encoding::Jpeg;
    return std::nullopt;
}

bool RenderTexture::printSaveToFile(const std::string& path, Image::Encoding, bool withAlpha,
                                    std::function<void(bool written)> done) {
    const std::optional<Image::Encoding> encoding = encodingForPath(path);
    // The pixels of now: drawing into the texture before the write cannot change the file.
    RefPtr<Image> image(encoding ? readPixels() : nullptr);
    // Everything is captured by value, so the task does not need this render texture to be alive.
    // An unknown ending is posted too, with a null image, so `done` still hears false.
    Director::getInstance()->post([path, encoding, image, withAlpha, done = std::move(done)] {
        bool written = false;
        if (encoding && image && !image->empty()) {
            if (!withAlpha && *encoding == Image::Encoding::Png) {
                unsigned char* rgba = image->getData();
                // Alpha is every fourth byte, from index 3: 3, 7, 11 and so on.
                for (size_t i = 3; i < image->getDataLen(); i += 4) rgba[i] = 255;
            }
            std::string bytes;
            written = image->encode(*encoding, &bytes) && FileUtils::writeFileAtomically(path, bytes);
        }
        if (done) done(written);
    });
    return true;
}

void RenderTexture::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha) {
    if (!visible_) return;
    // anchor_ stays (0, 0), so the node's transform adds no anchor offset.
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    const float alpha = parentAlpha * (opacity_ / 255.0f);
    const std::vector<Node*>& kids = getChildren();
    size_t i = 0;
    // Relies on the children being sorted by z order: with -2, -1, 0, 3 the loop stops at 0, the
    // sprite is drawn, and the last loop goes on from the same index.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) kids[i]->visit(renderer, world, alpha);
    if (sprite_) sprite_->visit(renderer, world, alpha);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world, alpha);
}

}  // namespace engine
