#include "framework/QuibDrawManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using engine::Vec2;

namespace {

// Node-space points beyond this (a layer scaled to almost nothing, or a broken
// transform) are not painted from: their strips could never reach a picture.
constexpr float kMaxCoordinate = 1.0e8f;

bool usable(const Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxCoordinate &&
           std::fabs(p.y) <= kMaxCoordinate;
}

// Conversion toward zero, held inside int's range (a huge radius would not fit).
int truncToInt(float v) { return int(std::clamp(v, -2.0e9f, 2.0e9f)); }

}  // namespace

QuibDrawManager* QuibDrawManager::getInstance() {
    static QuibDrawManager* instance = new QuibDrawManager();
    return instance;
}

void QuibDrawManager::onDrawBegan(const Vec2& point) { lastPoint_ = point; }

void QuibDrawManager::onDrawImage(engine::Sprite* target, const Vec2& tip, const std::string& workingPath,
                                  const std::string& sourcePath, DRAWTYPE type, int radius, bool isAuto) {
    if (!target) return;
    setIsAuto(isAuto);
    setRadius(radius);
    setDrawType(type);
    setInitImage(getInitImageIcon(workingPath));
    setDrawImage(getDrawImageIcon(sourcePath));
    queue_.clear();
    // A layer scaled to nothing has no node space to paint in (the inverse of its
    // transform would send every point to its corner). A zero radius would still
    // lay copy strips and divide the cover weight by zero.
    const engine::AffineTransform toWorld = target->getNodeToWorldTransform();
    if (toWorld.determinant() != 0 && radius_ >= 1) {
        const engine::AffineTransform toNode = toWorld.inverse();
        onDecodeDrawImage(toNode.apply(lastPoint_), toNode.apply(tip));
    }
    lastPoint_ = tip;
    changed_ = false;
    const engine::PixelBox box = queuedBox();
    switch (drawType_) {
        case DRAWTYPE_COPY:
            drawCopyData();
            break;
        case DRAWTYPE_COVER:
            drawCoverData();
            break;
        case DRAWTYPE_CLEAR:
            drawClearData();
            break;
    }
    queue_.clear();
    if (!changed_) return;
    showWorkingPicture(target, box);
}

engine::PixelBox QuibDrawManager::queuedBox() const {
    if (!initImage_ || initImage_->empty()) return {};
    // Areas count rows upward and include both bounds; row y is picture row H - y.
    const int w = initImage_->getWidth(), h = initImage_->getHeight();
    engine::PixelBox box;
    for (const DrawRect& a : queue_) {
        const engine::PixelBox part(std::max(a.left, 0), std::max(h - std::min(a.top, h), 0), std::min(a.right, w - 1) + 1,
                                    std::min(h - std::max(a.bottom, 0), h - 1) + 1);
        box = box.unite(part.intersect(engine::PixelBox::sized(w, h)));
    }
    return box;
}

void QuibDrawManager::showWorkingPicture(engine::Sprite* target, const engine::PixelBox& painted) {
    oweToTextures(initImage_, painted);
    // The layer's own texture from an earlier step takes only what changed since.
    engine::Texture2D* shown = target->getTexture();
    for (PaintedTexture& p : painted_) {
        if (!shown || p.texture.get() != shown || p.working.get() != initImage_) continue;
        if (shown->getPixelsWide() != initImage_->getWidth() || shown->getPixelsHigh() != initImage_->getHeight())
            break;
        shown->updateRegion(initImage_, p.owed);
        p.owed = engine::PixelBox();
        return;
    }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(initImage_);
    if (!texture) return;
    // The layer keeps the size its layout gave it; only its pixels change.
    const engine::Size size = target->getContentSize();
    target->setTexture(texture);
    if (size.width > 0 && size.height > 0) target->setContentSize(size);
    painted_.push_back({texture, initImage_, engine::PixelBox()});
}

void QuibDrawManager::onDecodeDrawImage(const Vec2& from, const Vec2& to) {
    if (!usable(to)) return;
    decodePointVector(to);
    if (!isAuto_ || !usable(from)) return;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const long long nx = std::llabs((long long)dx), ny = std::llabs((long long)dy);
    // Mostly along x: one strip across the move per column. Otherwise (a move
    // shorter than a pixel too) one strip per row.
    if (nx > ny)
        decodeAxis(from, dx, dy, nx, false);
    else
        decodeAxis(from, dx, dy, ny, true);
}

void QuibDrawManager::decodeAxis(const Vec2& from, float dx, float dy, long long n, bool alongY) {
    if (!initImage_ || initImage_->empty()) return;
    const float lead = alongY ? dy : dx;
    const int sign = lead > 0 ? 1 : -1;
    const int h = drawType_ == DRAWTYPE_COPY ? 5 : 0;
    // Steps whose strip lies wholly outside the picture paint nothing; keep only
    // those whose leading coordinate falls within the picture plus the strip's
    // half-width and a pixel of margin on each side.
    const double start = alongY ? from.y : from.x;
    const double extent = alongY ? initImage_->getHeight() : initImage_->getWidth();
    const double lo = -h - 2 - start, hi = extent + h + 2 - start;  // range of t
    double sLo = sign > 0 ? std::ceil(lo) : std::ceil(-hi);
    double sHi = sign > 0 ? std::floor(hi) : std::floor(-lo);
    sLo = std::max(sLo, 0.0);
    sHi = std::min(sHi, double(n));
    for (long long s = (long long)sLo; s <= (long long)sHi; ++s) {
        const float t = float(sign * s);
        Vec2 p = from;
        if (alongY) {
            // No division by the slope: a vertical move keeps x, and t = 0 is `from`.
            if (s != 0) p = Vec2(from.x + t * dx / dy, from.y + t);
        } else {
            p = Vec2(from.x + t, from.y + dy / dx * t);
        }
        decodeLineVector(p, alongY);
    }
}

void QuibDrawManager::decodePointVector(const Vec2& p) {
    const float r = float(radius_);
    DrawRect area;
    area.left = truncToInt(p.x - r);
    area.right = truncToInt(p.x + r);
    area.bottom = truncToInt(p.y - r);
    area.top = truncToInt(p.y + r);
    area.centerX = truncToInt(p.x);
    area.centerY = truncToInt(p.y);
    area.circle = true;
    queue_.push_back(area);
}

void QuibDrawManager::decodeLineVector(const Vec2& p, bool alongY) {
    const float r = float(radius_);
    // Copy strips are 11 pixels thick so that a fast move leaves no gaps.
    const float h = drawType_ == DRAWTYPE_COPY ? 5.0f : 0.0f;
    DrawRect area;
    if (alongY) {
        area.left = truncToInt(p.x - r);
        area.right = truncToInt(p.x + r);
        area.bottom = truncToInt(p.y - h);
        area.top = truncToInt(p.y + h);
    } else {
        area.left = truncToInt(p.x - h);
        area.right = truncToInt(p.x + h);
        area.bottom = truncToInt(p.y - r);
        area.top = truncToInt(p.y + r);
    }
    area.centerX = truncToInt(p.x);
    area.centerY = truncToInt(p.y);
    area.circle = false;
    queue_.push_back(area);
}
