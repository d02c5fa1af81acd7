#pragma once
// The one painter: creams, polish, glitter and patterns fill in wherever the
// brush passes. Each painted layer is a sprite with two pictures: the working
// picture it starts with (kept in memory under its path and painted into) and the
// source picture that the brush reveals. Every step queues a disc at the tip and,
// with the automatic stroke on, one strip per pixel of the path from the last
// point, runs the brush mode over the queue and, when a pixel changed, shows the
// working picture on the sprite: the first step gives it a texture of its own
// made from the whole picture; later steps copy into that texture only the box
// of the picture that changed since it last took its pixels.
//
// A working picture is shared by every sprite painted under the same path, and it
// keeps its painting for the run until onClearDrawImage reloads it.

#include <string>

#include "framework/QuibDrawCopyManager.h"

namespace engine {
class Sprite;
}

class QuibDrawManager : public QuibDrawCopyManager {
public:
    static QuibDrawManager* getInstance();

    // A tool was picked up at `point` (world coordinates): the stroke starts there.
    void onDrawBegan(const engine::Vec2& point);
    // One brush step on `target` at `tip` (world coordinates). A null target does
    // nothing at all; a radius below 1 paints nothing but still moves the last point.
    void onDrawImage(engine::Sprite* target, const engine::Vec2& tip, const std::string& workingPath,
                     const std::string& sourcePath, DRAWTYPE type, int radius, bool isAuto);
    void onDrawEnd() {}

    // The steps of onDrawImage, in node-space pixels. onDecodeDrawImage queues the
    // disc at `to` and, with the automatic stroke, the strips from `from` toward it.
    void onDecodeDrawImage(const engine::Vec2& from, const engine::Vec2& to);
    void decodePointVector(const engine::Vec2& p);
    void decodeLineVector(const engine::Vec2& p, bool alongY);

    // Empty caches, zero settings, last point (0, 0) (tests start each run fresh).
    void resetToDefaults() { resetImageState(); }

private:
    QuibDrawManager() = default;
    ~QuibDrawManager() = default;

    // The strips of a move along x or y: steps s = 0..n toward the tip, keeping
    // only those whose strip can reach the working picture.
    void decodeAxis(const engine::Vec2& from, float dx, float dy, long long n, bool alongY);
    // The box of the working picture the queued areas can reach (rows top-down).
    engine::PixelBox queuedBox() const;
    void showWorkingPicture(engine::Sprite* target, const engine::PixelBox& painted);
};
