#pragma once
// All drawing goes through one renderer, which draws in one of two ways:
//
// - through an SDL renderer (a window's with a graphics card; SDL's own software
//   renderer is kept only as the reference the compositor is checked against);
// - with the compositor (Compositor, on pixman), without a graphics card: the
//   headless canvas and the desktop without an accelerated renderer. A frame is
//   recorded as a list of commands, compared with the last frame drawn, and only
//   the 32 x 32 tiles that changed are drawn again; a frame that changes nothing
//   draws nothing. SDL's software renderer is never asked to scale, turn, flip or
//   tint anything.
//
// Engine space is y-up with the origin at the bottom-left of the current target;
// SDL's and the pixels' rows run top-down.
//
// Ownership: the SDL renderer and the compositor's output pixels are not owned.
// SDL textures are uploaded to the SDL renderer lazily; destroy (or rebind) this
// object before destroying its SDL renderer: that detaches every Texture2D from
// it (they keep their pixels and upload again to whatever renderer draws them next).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Compositor.h"
#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/PixelBox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

class Renderer {
public:
    // Draws through `sdl` (may be null: nothing is drawn until rebind).
    // width/height are the output size in pixels (the window, or the logical size).
    Renderer(SDL_Renderer* sdl, int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return sdl_; }
    // Switches to drawing through another SDL renderer (the old one may be destroyed afterwards).
    void rebind(SDL_Renderer* sdl, int width, int height);

    // Switches to the compositor, drawing into `pixels` (RGBA32: bytes r, g, b, a;
    // `stride` bytes a row; kept opaque), which must outlive this use.
    void useCompositor(uint32_t* pixels, int width, int height, int stride);
    // Switches to the compositor with a frame of its own at width x height, shown
    // after each frame that changed by one unblended copy to `window` (an SDL renderer
    // whose logical size scales it to the window).
    void useCompositorFor(SDL_Renderer* window, int width, int height);
    bool isCompositing() const { return compositing_; }
    // The output's pixels were changed behind the renderer's back: the next frame draws all.
    void invalidate();

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    void setOutputSize(int width, int height);

    void beginFrame(Color4B clear);
    // Draws what the frame recorded (compositor), then shows the frame.
    void endFrame();
    // Draws what was recorded so far into the output pixels, without ending the frame.
    void flush();

    // Draws `source` (pixels of the texture, y-down as stored) onto the local quad
    // (0, 0)-(quad.width, quad.height); `transform` maps the quad to the target.
    // Flips mirror the picture inside the quad. Drawing a target into itself is skipped.
    void drawTexture(Texture2D* texture, const Rect& source, const Size& quad,
                     const AffineTransform& transform, Color4B modulate, BlendMode blend,
                     bool flipX = false, bool flipY = false);
    // Solid, untextured quad.
    void drawRect(const Size& quad, const AffineTransform& transform, Color4B color);

    // Redirects drawing into a target texture until popTarget, which brings the
    // drawn pixels back into the texture and restores the previous target.
    // False (and nothing pushed) when the texture is not a target or cannot be made.
    bool pushTarget(Texture2D* target);
    void popTarget();
    Texture2D* getCurrentTarget() const;
    // Clears the current target (or the output) to a straight-alpha colour.
    void clear(Color4B color);
    int getTargetHeight() const;
    int getTargetWidth() const;

    // Until endRecording, draws go into `list` instead (as if on a target of the
    // given size); replay() draws a list on the current target.
    void beginRecording(DrawList* list, int width, int height);
    void endRecording();
    void replay(const DrawList& list);
    // Draws `list` again on the current target, but only inside `areas` (device
    // pixels, rows top-down), each made transparent first: there the same pixels as
    // clearing the target and replaying the whole list. `boxes[i]` is the device box
    // of `list.commands[i]` on the target.
    void replayWithin(const DrawList& list, const std::vector<PixelBox>& boxes, const std::vector<PixelBox>& areas);

    // Limits drawing to the pixels whose centres lie in `box` (target space, y up;
    // edges rounded to whole pixels), within any limit already set. False, and
    // nothing pushed, when nothing would be left to draw.
    bool pushClip(const Rect& box);
    void popClip();

    // Quads drawn since construction (the bench and tests read it).
    unsigned long getDrawCount() const { return draws_; }

    // What the compositor did in the last frame it drew.
    struct FrameStats {
        bool drawn = false;        // anything was drawn at all
        size_t commands = 0;       // recorded
        size_t dirtyTiles = 0, tiles = 0;
        size_t composites = 0;     // pixman calls
        long long pixels = 0;      // destination pixels written
        size_t skippedClears = 0;  // boxes an opaque picture covered
        size_t solidPictures = 0;  // one-colour pictures drawn as fills
        int threads = 1;           // that drew at once
    };
    const FrameStats& getFrameStats() const { return stats_; }

private:
    struct Level {
        enum Kind { Target, Recording } kind = Target;
        Texture2D* texture = nullptr;  // Target
        DrawList* list = nullptr;      // Recording
        int width = 0, height = 0;
        SDL_Texture* previous = nullptr;  // SDL: the target before
        pixman_image_t* image = nullptr;  // compositor: drawn into
        PixelBox drawn;                   // device pixels changed
        std::vector<PixelBox> clips;      // engine space, y up
    };
    static bool isSoftware(SDL_Renderer* sdl);
    // Draws go into a list (beginRecording) rather than onto a target.
    bool recording() const { return !levels_.empty() && levels_.back().kind == Level::Recording; }
    // Ends every recording and pops every target still pushed.
    void unwindLevels();
    // Takes the current clip, counts the quad and draws (or records) it.
    void submit(DrawCommand& command);
    void record(DrawCommand&& command);
    void drawNow(DrawCommand&& command);
    void drawSdl(const DrawCommand& command);
    void applySdlClip(const DrawCommand& command);
    std::vector<PixelBox>& clips();
    void releaseFrame();
    void present(const PixelBox& changed);

    SDL_Renderer* sdl_ = nullptr;
    bool software_ = false;
    int width_, height_;
    std::vector<Level> levels_;
    std::vector<PixelBox> outputClips_;
    unsigned long draws_ = 0;

    // SDL clip state (SDL forgets it when the target changes).
    bool sdlClipKnown_ = false;
    bool sdlClipOn_ = false;
    PixelBox sdlClip_;

    // --- compositor ---
    bool compositing_ = false;
    Compositor compositor_;
    pixman_image_t* frameImage_ = nullptr;
    std::vector<uint32_t> ownFrame_;  // for a window
    SDL_Renderer* window_ = nullptr;  // presented to
    SDL_Texture* windowTexture_ = nullptr;
    std::vector<DrawCommand> frame_;
    size_t flushed_ = 0;
    bool frameDiffed_ = false;
    Color4B frameClear_{0, 0, 0, 255};
    bool fullRedraw_ = true;
    DrawnFrame last_;
    DamageGrid damage_;
    std::vector<PixelBox> boxes_;
    PixelBox pendingPresent_;
    FrameStats stats_;
};

}  // namespace engine
