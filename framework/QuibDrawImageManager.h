#pragma once
// The bottom of the painter: the picture caches, the brush settings and the walk
// over the queued areas that every brush mode shares. Only QuibDrawManager, at the
// top of the chain, is ever made.
//
// Pictures are engine images: RGBA, 4 bytes a pixel, rows from the top down. A
// point of the layer sprite's node space is read as a pixel: column x, row y
// counted upward, stored in picture row H - y. So y = 0 falls past the data and is
// never painted, and y = H is the picture's top row.
//
// Each cache owns its images for the whole run; a path is decoded once.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/PixelBox.h"
#include "engine/Ref.h"

namespace engine {
class Texture2D;
}

// How a brush writes a working pixel from the source pixel under it.
enum DRAWTYPE : int {
    DRAWTYPE_COPY = 0,   // takes the source pixel
    DRAWTYPE_COVER = 1,  // blends toward it: fully at the brush centre, not at all at the rim
    DRAWTYPE_CLEAR = 2   // 0.6 x itself + 0.4 x the source
};

// One queued area of pixels, bounds inclusive, rows counted upward.
struct DrawRect {
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
    int centerX = 0;
    int centerY = 0;
    // Only pixels strictly inside the brush circle about the centre count.
    bool circle = false;
};

// One cache entry: the path exactly as asked for and the image made from it.
struct DrawImageIcon {
    std::string path;
    engine::RefPtr<engine::Image> image;
};

class QuibDrawImageManager {
public:
    virtual engine::Image* getInitImage() { return initImage_; }
    virtual void setInitImage(engine::Image* image) { initImage_ = image; }
    virtual engine::Image* getDrawImage() { return drawImage_; }
    virtual void setDrawImage(engine::Image* image) { drawImage_ = image; }
    virtual bool getIsAuto() { return isAuto_; }
    virtual void setIsAuto(bool isAuto) { isAuto_ = isAuto; }
    virtual int getRadius() { return radius_; }
    virtual void setRadius(int radius) { radius_ = radius; }
    virtual DRAWTYPE getDrawType() { return drawType_; }
    virtual void setDrawType(DRAWTYPE type) { drawType_ = type; }

    // The cached working / source image of `path`, loaded through the search paths
    // on first use. A picture that cannot be read is cached empty (it paints nothing).
    engine::Image* getInitImageIcon(const std::string& path);
    engine::Image* getDrawImageIcon(const std::string& path);

    // Puts the file's pixels back into the cached working image of `workingPath`
    // (the same image object). Sprites are left alone: the caller shows the blank
    // picture itself. A path never painted is ignored.
    void onClearDrawImage(const std::string& workingPath);
    // Loads the file `otherPath` into the working image kept under `workingPath`,
    // so that the next stroke on that key starts from the other picture.
    void onDrawImageAll(const std::string& workingPath, const std::string& otherPath);

    // Byte offset of pixel (x, y) with rows counted upward (picture row H - y), or
    // false when the pixel is outside the image or its bytes outside the data.
    static bool getPixelOffset(const engine::Image* image, int x, int y, size_t* offset);

    const std::vector<DrawRect>& getQueue() const { return queue_; }
    const engine::Vec2& getLastPoint() const { return lastPoint_; }
    size_t getInitCacheSize() const { return initIcons_.size(); }
    size_t getDrawCacheSize() const { return drawIcons_.size(); }

protected:
    QuibDrawImageManager() = default;
    // The painter is a singleton that lives for the run; nothing deletes through the base.
    ~QuibDrawImageManager() = default;

    // Calls op(area, x, y) for every queued pixel that may be painted:
    // inside the working picture, inside the circle when the area has one, and
    // with its four bytes inside both pictures (they may differ in size). A pixel
    // under several areas is visited once per area.
    template <class Op>
    void forEachQueuedPixel(Op op);

    // Offset of a pixel that forEachQueuedPixel handed out (column x of row H - y
    // of the working picture).
    size_t workingOffset(int x, int y) const {
        return 4 * (size_t(x) + size_t(initImage_->getWidth()) * size_t(initImage_->getHeight() - y));
    }

    // Empties the caches and puts every field back to zero (tests start fresh).
    void resetImageState();

    // Textures made from a working picture, each with the box of the picture that
    // changed since the texture last took its pixels (so that a brush step copies
    // only that box into the texture the layer shows).
    struct PaintedTexture {
        engine::WeakPtr<engine::Texture2D> texture;
        engine::WeakPtr<engine::Image> working;
        engine::PixelBox owed;
    };
    // Every texture made from `working` owes it `box` (picture pixels, rows top-down).
    void oweToTextures(const engine::Image* working, const engine::PixelBox& box);
    std::vector<PaintedTexture> painted_;

    std::vector<DrawRect> queue_;
    std::vector<DrawImageIcon> initIcons_;
    std::vector<DrawImageIcon> drawIcons_;
    bool changed_ = false;
    engine::Image* initImage_ = nullptr;
    engine::Image* drawImage_ = nullptr;
    bool isAuto_ = false;
    int radius_ = 0;
    DRAWTYPE drawType_ = DRAWTYPE_COPY;
    engine::Vec2 lastPoint_;
};

template <class Op>
void QuibDrawImageManager::forEachQueuedPixel(Op op) {
    if (!initImage_ || !drawImage_ || initImage_->empty() || drawImage_->empty()) return;
    const long long w = initImage_->getWidth();
    const long long h = initImage_->getHeight();
    const size_t initLen = initImage_->getDataLen();
    const size_t drawLen = drawImage_->getDataLen();
    const long long r2 = (long long)radius_ * radius_;
    for (const DrawRect& area : queue_) {
        // Clip to the columns 0..W-1 and rows 0..H first: the same pixels the
        // per-pixel test keeps, without visiting the rest of a far-off strip.
        const long long x0 = std::max<long long>(area.left, 0);
        const long long x1 = std::min<long long>(area.right, w - 1);
        const long long y0 = std::max<long long>(area.bottom, 0);
        const long long y1 = std::min<long long>(area.top, h);
        for (long long x = x0; x <= x1; ++x) {
            for (long long y = y0; y <= y1; ++y) {
                if (area.circle) {
                    const long long cx = x - area.centerX, cy = y - area.centerY;
                    if (cx * cx + cy * cy >= r2) continue;
                }
                const long long o = 4 * (x + w * (h - y));
                if (o < 0 || size_t(o) + 3 >= initLen || size_t(o) + 3 >= drawLen) continue;
                op(area, int(x), int(y));
            }
        }
    }
}
