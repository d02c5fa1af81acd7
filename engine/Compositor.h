#pragma once
// Draws commands into premultiplied RGBA pixels: every picture is sampled at the
// centre of each destination pixel (nearest texel, as SDL's software renderer
// does), with its transform, flips, tint, opacity and blend mode, and nothing
// outside the box it is asked to draw is touched. Upright pictures go through
// pixman, whose plain and scaled copies are fast; opaque ones are copied, not
// blended (pixman sees their format has no alpha). Scaled and plain upright
// pictures (neither tinted as a colour nor added) and turned ones go through
// loops of our own, faster than pixman's paths for them, with pixman's sampling.
//
// Holds no pixels of its own; pictures come from their SoftPicture copies.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/DrawList.h"
#include "engine/PixelBox.h"
#include "engine/SoftPicture.h"

typedef union pixman_image pixman_image_t;

namespace engine {

class Compositor {
public:
    // A destination: premultiplied RGBA (bytes r, g, b, a), rows top-down.
    struct Target {
        pixman_image_t* image = nullptr;
        int width = 0, height = 0;
    };

    // Draws the part of `command` inside `box` (device pixels, already inside the
    // command's own box and clip).
    void draw(const Target& target, const DrawCommand& command, const PixelBox& box);
    // Blends one premultiplied colour (packed bytes r, g, b, a) over every pixel of the box.
    void fillOver(const Target& target, const PixelBox& box, uint32_t premul);
    // Sets every pixel of the box to a straight colour.
    void fill(const Target& target, const PixelBox& box, Color4B straight);
    // True when the command alone decides every pixel of `box` (opaque, and covering it).
    bool covers(const Target& target, const DrawCommand& command, const PixelBox& box);

    // Draws `commands` over the boxes: each box is cleared to `clear` unless a command
    // covers it, and only the commands from the last that covers it on are drawn.
    // `boxes[i]` is the device box of `commands[i]`. Large, slow areas are split
    // into bands drawn by several threads at once (WorkerPool).
    void drawBoxes(const Target& target, const std::vector<DrawCommand>& commands,
                   const std::vector<PixelBox>& boxes, const std::vector<PixelBox>& areas, Color4B clear);
    // Below this many pixels to draw (128 K by default), one thread does it all.
    static void setPixelsForThreads(long long pixels);
    static long long pixelsForThreads();
    // Threads also wait until one thread would take this long (8 ms by default, half
    // a 60 Hz frame), judged by the time one pixel took in the draws
    // before: handing out bands costs CPU, and below that they save no frame.
    // 0: by area alone.
    static void setThreadsFromMs(double ms);
    static double threadsFromMs();
    // The measured cost of drawing, milliseconds a million pixels on one thread.
    static double msPerMegapixel();
    // Upright pictures and translucent fills through our own loops, and turned
    // pictures eight pixels at a time (the default; with AVX2 for all but the
    // upright pictures), or through pixman and one pixel at a time: the same
    // pixels either way, which tests compare.
    static void setOwnLoops(bool on);
    static bool ownLoops();

    // What the last calls did, for tests and benchmarks.
    struct Counters {
        size_t composites = 0;
        long long pixels = 0;  // destination pixels drawn or filled
        size_t skippedClears = 0;
        size_t solidPictures = 0;  // one-colour pictures drawn as fills
        int threads = 1;  // that drew at once (the most in any call)
    };
    const Counters& counters() const { return counters_; }
    void resetCounters() { counters_ = {}; }

private:
    // Brings every picture and tinted copy of the commands up to date, so that
    // threads drawing at once only read them.
    void prepare(const std::vector<DrawCommand>& commands);
    void drawAreas(const Target& target, const std::vector<DrawCommand>& commands,
                   const std::vector<PixelBox>& boxes, const std::vector<PixelBox>& areas, Color4B clear);
    SoftPicture* source(const DrawCommand& command);
    // The parts of draw: a one-colour quad; a picture, which ends in one of the two
    // ways of sampling it (true when something was drawn). `local` maps device
    // pixels to the quad, `m` device pixels to the part's texels.
    void drawSolid(const Target& target, const DrawCommand& c, const double local[6], bool upright,
                   const PixelBox& box, const PixelBox& origin);
    void drawPicture(const Target& target, const DrawCommand& c, const double local[6], bool upright, PixelBox box,
                     const PixelBox& origin);
    static bool drawTurnedPart(const Target& target, const DrawCommand& c, const SoftPicture::Plane& plane,
                               const PixelBox& part, const PixelBox& box, const PixelBox& origin, const double m[6],
                               bool tintAsSource);
    static bool compositeUpright(const Target& target, const DrawCommand& c, const SoftPicture::Plane& plane,
                                 const PixelBox& part, const PixelBox& box, const PixelBox& origin, const double m[6],
                                 bool tintAsSource);

    Counters counters_;
    bool readOnly_ = false;  // drawing in a band: pictures are prepared already
};

}  // namespace engine
