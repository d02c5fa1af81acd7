/*
 * Works out where drawing commands land on the device and which parts of the screen must be
 * redrawn between two frames. markDamage() compares the new command list with the last drawn one,
 * pairs equal commands through key() and sameAs(), and marks the boxes of whatever appeared,
 * vanished, changed order or got new texture pixels in a DamageGrid. The grid then joins its dirty
 * tiles into boxes. Commands and clips count y upwards from the bottom, while device boxes count
 * rows downwards from the top, hence the repeated subtraction from the height.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

// The result depends on the order of the calls, so values swapped between two fields normally give
// different hashes.
uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t bitsOf(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    return u;
}

// Compares bits, in step with the hash in key(). A NaN equals itself, and 0.0 differs from -0.0,
// which costs at most a needless redraw.
bool sameFloat(float a, float b) { return bitsOf(a) == bitsOf(b); }

// Device coordinates beyond this are cut before they become ints.
constexpr double kFar = 1.0e8;

// Converting a double outside int's range is undefined, so it is clamped first. NaN would pass
// through the clamp; deviceBox() rejects it beforehand.
int floorClamped(double v) { return int(std::floor(std::clamp(v, -kFar, kFar))); }
int ceilClamped(double v) { return int(std::ceil(std::clamp(v, -kFar, kFar))); }

}  // namespace

// Leaves the texture generation out on purpose: markDamage() can then pair a command whose texture
// was repainted and mark only the changed texels. The clip counts only when it is in use.
bool DrawCommand::sameAs(const DrawCommand& o) const {
    return kind == o.kind && blend == o.blend && flipX == o.flipX && flipY == o.flipY && clipped == o.clipped &&
           color == o.color && serial == o.serial && sameFloat(source.origin.x, o.source.origin.x) &&
           sameFloat(source.origin.y, o.source.origin.y) && sameFloat(source.size.width, o.source.size.width) &&
           sameFloat(source.size.height, o.source.size.height) && sameFloat(quad.width, o.quad.width) &&
           sameFloat(quad.height, o.quad.height) && sameFloat(transform.a, o.transform.a) &&
           sameFloat(transform.b, o.transform.b) && sameFloat(transform.c, o.transform.c) &&
           sameFloat(transform.d, o.transform.d) && sameFloat(transform.tx, o.transform.tx) &&
           sameFloat(transform.ty, o.transform.ty) && (!clipped || clip == o.clip);
}

// Must hash nothing that sameAs() ignores, or equal commands would get different keys and never be
// paired. That is why the clip goes in only when clipped is set.
uint64_t DrawCommand::key() const {
    uint64_t h = uint64_t(kind) | uint64_t(blend) << 8 | uint64_t(flipX) << 16 | uint64_t(flipY) << 17 |
                 uint64_t(clipped) << 18;
    h = mix(h, uint64_t(color.r) | uint64_t(color.g) << 8 | uint64_t(color.b) << 16 | uint64_t(color.a) << 24);
    h = mix(h, serial);
    for (float f : {source.origin.x, source.origin.y, source.size.width, source.size.height, quad.width, quad.height,
                    transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty})
        h = mix(h, bitsOf(f));
    // Going through uint32_t keeps a negative coordinate from spreading its sign bits over the
    // other half.
    if (clipped) h = mix(h, uint64_t(uint32_t(clip.x0)) << 32 | uint32_t(clip.y0));
    if (clipped) h = mix(h, uint64_t(uint32_t(clip.x1)) << 32 | uint32_t(clip.y1));
    return h;
}

// Flips the clip to top-down rows, which swaps its y edges: with h 1024, a clip from y 100 to 300
// becomes rows 724 to 924.
static PixelBox clipToDevice(const DrawCommand& c, int w, int h) {
    PixelBox box = PixelBox::sized(w, h);
    if (c.clipped) box = box.intersect(PixelBox(c.clip.x0, h - c.clip.y1, c.clip.x1, h - c.clip.y0));
    return box;
}

// Bounds the four transformed corners, so a turned picture gets the upright box around it. A fill
// ignores quad and transform and takes the whole clip. Zero-sized quads and non-finite corners
// give an empty box.
PixelBox DrawCommand::deviceBox(int w, int h) const {
    const PixelBox limit = clipToDevice(*this, w, h);
    if (kind == Kind::Fill) return limit;
    if (!(quad.width != 0 && quad.height != 0)) return {};
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const Vec2 corners[4] = {{0, 0}, {quad.width, 0}, {0, quad.height}, {quad.width, quad.height}};
    for (int i = 0; i < 4; ++i) {
        const double x = double(transform.a) * corners[i].x + double(transform.c) * corners[i].y + transform.tx;
        const double y = double(h) - (double(transform.b) * corners[i].x + double(transform.d) * corners[i].y +
                                      transform.ty);
        if (!std::isfinite(x) || !std::isfinite(y)) return {};
        if (i == 0) {
            minX = maxX = x;
            minY = maxY = y;
        } else {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // Rounds outwards so that partly covered pixels are included: 10.2 to 20.7 becomes 10 to 21.
    return PixelBox(floorClamped(minX), floorClamped(minY), ceilClamped(maxX), ceilClamped(maxY)).intersect(limit);
}

// Writes to out a command that draws only the given texels in the place they already occupy.
// Returns false when they miss the source. Fills and commands with an empty source are copied
// whole and return true.
bool DrawCommand::restrictTo(const PixelBox& texels, DrawCommand* out) const {
    // Everything but the texture: threads drawing at once must not touch its count.
    out->kind = kind;
    out->blend = blend;
    out->flipX = flipX;
    out->flipY = flipY;
    out->clipped = clipped;
    out->color = color;
    out->source = source;
    out->quad = quad;
    out->transform = transform;
    out->clip = clip;
    out->serial = serial;
    out->generation = generation;
    if (kind != Kind::Picture || source.size.width <= 0 || source.size.height <= 0) return true;
    const double sx0 = std::max(double(texels.x0), double(source.getMinX()));
    const double sx1 = std::min(double(texels.x1), double(source.getMaxX()));
    const double sy0 = std::max(double(texels.y0), double(source.getMinY()));
    const double sy1 = std::min(double(texels.y1), double(source.getMaxY()));
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    // Texels to local: x along the quad's width, rows from its top edge down.
    auto localX = [&](double u) {
        // Take a source starting at x 100, 50 wide, on a quad 200 wide: texels 110 to 120 are
        // fractions 0.2 to 0.4, so local x runs from 40 to 80. Flipped, the same texels run from
        // 160 down to 120, which is why the ends are sorted below.
        const double f = (u - source.getMinX()) / source.size.width;
        return (flipX ? 1 - f : f) * quad.width;
    };
    auto localY = [&](double v) {
        const double f = (v - source.getMinY()) / source.size.height;
        // Texel rows run down while local y runs up, so the unflipped case is the one that is
        // inverted.
        return (flipY ? f : 1 - f) * quad.height;
    };
    const double lx0 = std::min(localX(sx0), localX(sx1)), lx1 = std::max(localX(sx0), localX(sx1));
    const double ly0 = std::min(localY(sy0), localY(sy1)), ly1 = std::max(localY(sy0), localY(sy1));
    // A quad starts at its local origin, so the offset of the part has to move into the transform.
    out->transform = transform * AffineTransform::translation(float(lx0), float(ly0));
    out->quad = Size(float(lx1 - lx0), float(ly1 - ly0));
    out->source = Rect(float(sx0), float(sy0), float(sx1 - sx0), float(sy1 - sy0));
    return true;
}

// The result stays within the command's own box, even with the margin added.
PixelBox DrawCommand::deviceBoxOfTexels(const PixelBox& texels, int w, int h) const {
    DrawCommand part;
    if (!restrictTo(texels, &part)) return {};
    const PixelBox box = part.deviceBox(w, h);
    // A pixel of margin: nearest sampling may take a neighbouring texel at an edge.
    return PixelBox(box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1).intersect(deviceBox(w, h));
}

// Fills m so that x = m[0] X + m[1] Y + m[2] and y = m[3] X + m[4] Y + m[5] for device point (X,
// Y). With scale 2, tx 10, ty 0 and h 100, device (30, 80) gives local (10, 10). On false, m must
// not be used.
bool DrawCommand::deviceToLocal(int h, double m[6]) const {
    // Local to device: X = a x + c y + tx; Y = h - (b x + d y + ty).
    const double a = transform.a, b = -double(transform.b), c = transform.c, d = -double(transform.d);
    const double tx = transform.tx, ty = double(h) - transform.ty;
    const double det = a * d - b * c;
    // A near-zero determinant means the quad is squashed to a line or point, and no inverse
    // exists.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
    const double id = 1 / det;
    m[0] = d * id;
    m[1] = -c * id;
    m[2] = (c * ty - d * tx) * id;
    m[3] = -b * id;
    m[4] = a * id;
    m[5] = (b * tx - a * ty) * id;
    return std::isfinite(m[2]) && std::isfinite(m[5]);
}

// Order matters, and so do generations: a list whose texture was repainted counts as different
// even if every command matches.
bool sameCommands(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].generation != b[i].generation || !a[i].sameAs(b[i])) return false;
    return true;
}

void deviceBoxes(const std::vector<DrawCommand>& commands, int w, int h, std::vector<PixelBox>& boxes) {
    boxes.resize(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) boxes[i] = commands[i].deviceBox(w, h);
}

bool DrawList::sameAs(const DrawList& o) const { return sameCommands(commands, o.commands); }

// --- damage ------------------------------------------------------------------------

void DamageGrid::reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Rounds up, so a strip narrower than a tile at the right or bottom edge still gets a tile of
    // its own.
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    tiles_.assign(size_t(columns_) * size_t(rows_), 0);
    dirtyTiles_ = 0;
}

void DamageGrid::markAll() {
    std::fill(tiles_.begin(), tiles_.end(), 1);
    dirtyTiles_ = tiles_.size();
}

// Clipping to the screen first keeps every tile index in range and the divisions free of negative
// values.
void DamageGrid::mark(const PixelBox& area) {
    const PixelBox box = area.intersect(PixelBox::sized(width_, height_));
    if (box.empty()) return;
    // x1 and y1 are exclusive, hence the minus one: a box ending exactly on a tile border does not
    // touch the next tile.
    const int c0 = box.x0 / kTile, c1 = (box.x1 - 1) / kTile, r0 = box.y0 / kTile, r1 = (box.y1 - 1) / kTile;
    for (int r = r0; r <= r1; ++r) {
        uint8_t* row = tiles_.data() + size_t(r) * size_t(columns_);
        for (int c = c0; c <= c1; ++c) {
            // Counts a tile only when it was clean, so overlapping marks do not inflate the total.
            dirtyTiles_ += row[c] == 0;
            row[c] = 1;
        }
    }
}

// Returns boxes that do not overlap and together cover exactly the dirty tiles, cut to the screen
// at the right and bottom edges.
std::vector<PixelBox> DamageGrid::boxes() const {
    std::vector<PixelBox> out;
    if (!any()) return out;
    // Runs of dirty tiles in each row; a run equal to one in the row above extends it.
    std::vector<size_t> open;  // indices into out of the runs ending at the previous row
    for (int r = 0; r < rows_; ++r) {
        std::vector<size_t> now;
        const uint8_t* row = tiles_.data() + size_t(r) * size_t(columns_);
        for (int c = 0; c < columns_;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            int e = c;
            while (e < columns_ && row[e]) ++e;
            const int x0 = c * kTile, x1 = std::min(width_, e * kTile);
            const int y0 = r * kTile, y1 = std::min(height_, (r + 1) * kTile);
            bool merged = false;
            for (size_t i : open) {
                // Only a run with the same left and right edges continues the box above; a wider
                // or narrower one starts a new box.
                if (out[i].x0 == x0 && out[i].x1 == x1 && out[i].y1 == y0) {
                    out[i].y1 = y1;
                    now.push_back(i);
                    merged = true;
                    break;
                }
            }
            if (!merged) {
                now.push_back(out.size());
                out.push_back(PixelBox(x0, y0, x1, y1));
            }
            c = e;
        }
        // Only this row's runs may be extended by the next one, so a clean row closes every box.
        open.swap(now);
    }
    return out;
}

// Adds to whatever the grid already holds and fills boxes for the new list. The last frame's boxes
// must have been made for the same w and h, since they are reused and marked as they stand.
void markDamage(const DrawnFrame& last, const std::vector<DrawCommand>& next, int w, int h, DamageGrid& grid,
                std::vector<PixelBox>& boxes) {
    // Most frames of a still screen draw the very same list: nothing to pair.
    if (sameCommands(next, last.commands)) {
        boxes = last.boxes;
        return;
    }
    deviceBoxes(next, w, h, boxes);

    // Pair each new command with the first unpaired old one that is the same.
    std::unordered_multimap<uint64_t, size_t> byKey;
    byKey.reserve(last.commands.size());
    for (size_t i = 0; i < last.commands.size(); ++i) byKey.emplace(last.commands[i].key(), i);
    std::vector<uint8_t> used(last.commands.size(), 0);
    std::vector<long> pair(next.size(), -1);
    for (size_t j = 0; j < next.size(); ++j) {
        auto range = byKey.equal_range(next[j].key());
        long best = -1;
        for (auto it = range.first; it != range.second; ++it) {
            const size_t i = it->second;
            // Different commands can share a key, so a match is confirmed field by field. Each old
            // command is used once, which lets duplicates pair one to one.
            if (used[i] || !last.commands[i].sameAs(next[j])) continue;
            // The multimap promises no index order within a key, so the lowest index is searched
            // for.
            if (best < 0 || long(i) < best) best = long(i);
        }
        if (best >= 0) {
            used[size_t(best)] = 1;
            pair[j] = best;
        }
    }

    // Pairs that keep their order among themselves (a longest increasing run of old
    // indices) leave their pixels alone; every other pair moved past some command.
    std::vector<size_t> tailIndex;  // index into `pair` of the smallest tail of each length
    std::vector<long> previous(next.size(), -1);
    for (size_t j = 0; j < next.size(); ++j) {
        if (pair[j] < 0) continue;
        // Suppose the pairs are 2, 0, 1. Old index 2 starts a run, 0 replaces it as the smaller
        // tail, and 1 extends that to a run of two. The second and third commands are kept, and
        // the first counts as moved.
        auto it = std::lower_bound(tailIndex.begin(), tailIndex.end(), pair[j],
                                   [&](size_t k, long v) { return pair[k] < v; });
        const size_t len = size_t(it - tailIndex.begin());
        // Links to the run's previous member, so the chosen run can be walked back from its end.
        previous[j] = len > 0 ? long(tailIndex[len - 1]) : -1;
        if (it == tailIndex.end())
            tailIndex.push_back(j);
        else
            *it = j;
    }
    std::vector<uint8_t> kept(next.size(), 0);
    for (long j = tailIndex.empty() ? -1 : long(tailIndex.back()); j >= 0; j = previous[size_t(j)]) kept[size_t(j)] = 1;

    // An old command left unpaired is gone, so the area it covered must be repainted.
    for (size_t i = 0; i < last.commands.size(); ++i)
        if (!used[i]) grid.mark(last.boxes[i]);
    for (size_t j = 0; j < next.size(); ++j) {
        // A new or reordered command dirties its own box. A reordered one also dirties its old
        // box, as its stacking against others has changed.
        if (pair[j] < 0 || !kept[j]) {
            grid.mark(boxes[j]);
            if (pair[j] >= 0) grid.mark(last.boxes[size_t(pair[j])]);
            continue;
        }
        const DrawCommand& now = next[j];
        const uint64_t before = last.commands[size_t(pair[j])].generation;
        if (now.generation == before) continue;
        // Without a texture to ask, a huge texel box stands for everything, and restrictTo() cuts
        // it down to the source.
        const PixelBox texels = now.texture ? now.texture->changedSince(before) : PixelBox(0, 0, 1 << 30, 1 << 30);
        if (!texels.empty()) grid.mark(now.deviceBoxOfTexels(texels, w, h));
    }
}

}  // namespace engine
