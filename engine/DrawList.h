#pragma once
// What is drawn, as data: the renderer records a frame (or a clipping node's
// content) as a list of commands and compares it with the last one drawn, so
// that only what changed is drawn again.
//
// Commands live in the target's engine space (y up); boxes are in the target's
// device pixels (rows top-down), computed for a given target height.

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/PixelBox.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

struct DrawCommand {
    enum class Kind : uint8_t {
        Picture,  // a texture's source rectangle stretched over the quad
        Solid,    // an untextured quad
        Fill,     // every pixel of the target (or its clip) set to the colour
    };
    Kind kind = Kind::Picture;
    BlendMode blend = BlendMode::Normal;
    bool flipX = false, flipY = false;
    bool clipped = false;
    Color4B color;  // modulation (Picture) or colour (Solid, Fill), straight
    Rect source;    // texels, rows top-down
    Size quad;      // local (0, 0)-(quad) is drawn
    AffineTransform transform;  // local to the target's engine space
    PixelBox clip;              // engine space, y up (when clipped)
    uint64_t serial = 0;        // of the texture
    uint64_t generation = 0;    // of the texture's pixels
    RefPtr<Texture2D> texture;  // null once the list only remembers a frame

    // Everything but the generation and the texture reference.
    bool sameAs(const DrawCommand& o) const;
    uint64_t key() const;
    // Every pixel of the box it may change on a target of that size (clip included).
    PixelBox deviceBox(int targetWidth, int targetHeight) const;
    // The same command drawing only the part of the quad that shows `texels`
    // (picture pixels), without the texture reference; false when none of them
    // is in the source rectangle.
    bool restrictTo(const PixelBox& texels, DrawCommand* part) const;
    // The device box of the part of the quad that shows `texels` (picture pixels).
    PixelBox deviceBoxOfTexels(const PixelBox& texels, int targetWidth, int targetHeight) const;
    // The transform from device pixels (x right, y down) to local space.
    bool deviceToLocal(int targetHeight, double m[6]) const;
};

// The same commands with the same pixels (generations included), in the same order.
bool sameCommands(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b);
// The device box of each command on a target of that size.
void deviceBoxes(const std::vector<DrawCommand>& commands, int targetWidth, int targetHeight,
                 std::vector<PixelBox>& boxes);

struct DrawList {
    std::vector<DrawCommand> commands;
    void clear() { commands.clear(); }
    bool empty() const { return commands.empty(); }
    // The same commands with the same pixels: drawing either gives the same picture.
    bool sameAs(const DrawList& o) const;
};

// Which 32 x 32 tiles of a target must be drawn again.
class DamageGrid {
public:
    static constexpr int kTile = 32;
    void reset(int width, int height);
    void markAll();
    void mark(const PixelBox& deviceBox);
    bool any() const { return dirtyTiles_ > 0; }
    size_t dirtyTiles() const { return dirtyTiles_; }
    size_t tiles() const { return tiles_.size(); }
    // The dirty tiles as few boxes (runs along rows, merged downwards), clipped to the target.
    std::vector<PixelBox> boxes() const;

private:
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<uint8_t> tiles_;
    size_t dirtyTiles_ = 0;
};

// What was drawn last, to compare the next frame with.
struct DrawnFrame {
    std::vector<DrawCommand> commands;  // without texture references
    std::vector<PixelBox> boxes;
};

// Marks in `grid` every tile whose pixels may differ between the last frame and
// `next`: commands added, removed, changed or moved past others (their old and
// new boxes), and the changed parts of pictures whose pixels changed. `boxes`
// gets the device box of each command of `next`.
void markDamage(const DrawnFrame& last, const std::vector<DrawCommand>& next, int targetWidth, int targetHeight,
                DamageGrid& grid, std::vector<PixelBox>& boxes);

}  // namespace engine
