#pragma once
// A node that owns an off-screen RGBA texture (transparent at first) and shows it
// through an image sprite of its own (getSprite(), not a child: it is drawn at the
// node's origin, between the children below and above, so its anchor decides which
// point of the picture sits at the node's position; (0, 0) at first, so a render
// texture at (0, 0) shows a capture where it was taken).
//
// A render texture ignores its own anchor point (it stays (0, 0)): its content
// size can be set (for the caller's scaling maths) without moving what it draws.
//
// Capturing: begin(), visitNode() for every subtree, end(); or capture(node).
// A node is drawn with its on-screen world transform (its parent chain's, in or
// out of the running scene), so it lands in the texture where it stands in the
// window. Capture between frames, not while the frame is drawn; end() restores the
// previous render target. Pixels are kept in the same straight-alpha RGBA as
// decoded pictures, and readPixels() returns them top row first.

#include <functional>
#include <optional>
#include <string>

#include "engine/Image.h"
#include "engine/Node.h"

namespace engine {

class Renderer;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);
    const char* getKind() const override { return "RenderTexture"; }

    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }
    int getPixelsWide() const;
    int getPixelsHigh() const;

    // Starts drawing into the texture on the director's renderer (or the one given).
    // False when there is no renderer; visitNode and end then do nothing.
    bool begin(Renderer* renderer = nullptr);
    // Draws the subtree of `node` (its own visibility counts, its ancestors' do not).
    void visitNode(Node* node);
    // The same, the texture's texel (0, 0) at `origin` of the window.
    void visitNode(Node* node, Vec2 origin);
    void end();
    bool isCapturing() const { return active_ != nullptr; }
    // begin + visitNode + end.
    bool capture(Node* node, Renderer* renderer = nullptr);

    // The box of a width x height target (whole pixels, y up, origin bottom-left)
    // that capturing `node` there would draw into: the union of its draws' boxes,
    // empty when it draws nothing. Nothing is drawn to find it.
    static Rect drawnArea(Node* node, int width, int height, Renderer* renderer = nullptr);
    // capture() with texel (0, 0) (bottom-left) at `origin` of the window (whole
    // pixels): a texture the size of the drawn area holds the capture of it.
    bool captureAt(Node* node, Vec2 origin, Renderer* renderer = nullptr);
    // Where texel (0, 0) lay in the window at the last capture.
    Vec2 getCaptureOrigin() const { return captureOrigin_; }
    // Sets every pixel to a straight-alpha colour (works with or without begin()).
    void clear(Color4B color);
    // Clears to transparent and lets the pixels' memory go until the next capture
    // (for a picture that nothing shows for a while); not while capturing.
    void releasePixels();
    // The contents, top row first, RGBA straight alpha (a new autoreleased image).
    Image* readPixels() const;
    // The contents as a PNG at exactly `path` (temporary file beside it, then rename).
    bool saveToFile(const std::string& path) const;
    // Queues the writing of the contents as they are now to exactly `path`, for the
    // start of the next frame, and answers true at once. The path's ending picks the
    // encoding (".png": PNG, with alpha when `withAlpha`, else opaque; ".jpg": JPEG;
    // either case); `format` is not consulted. Any other ending writes nothing. The
    // write goes through a temporary file beside the target and a rename. `done`,
    // when given, learns after the attempt whether the file was written.
    bool printSaveToFile(const std::string& path, Image::Encoding format, bool withAlpha,
                         std::function<void(bool written)> done = nullptr);
    // The encoding a path's ending asks for; nothing for other endings.
    static std::optional<Image::Encoding> encodingForPath(const std::string& path);

    void setAnchorPoint(const Vec2&) override {}
    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha) override;

    RenderTexture();

protected:
    ~RenderTexture() override;

private:
    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    Renderer* active_ = nullptr;
    Vec2 captureOrigin_;
};

}  // namespace engine
