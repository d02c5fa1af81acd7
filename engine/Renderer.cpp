/*
 * Turns textured quads, solid quads and fills into pixels, either at once through an SDL renderer
 * or by recording a frame and redrawing the parts that differ from the last one. A draw becomes a
 * DrawCommand, takes the current clip in submit, and is then recorded or drawn by drawNow. Targets
 * and recordings share one stack of levels whose top decides where a draw goes, so pushes and pops
 * must nest. With the compositor, beginFrame empties the command list, flush compares and draws
 * it, and endFrame shows the result. Changing the output unwinds the levels first, because popping
 * depends on the mode.
 */
#include "engine/Renderer.h"

#include <SDL.h>
#include <pixman.h>

#include <cmath>
#include <utility>

#include "engine/PixmanFormats.h"
#include "engine/SoftPicture.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {
// Two triangles, 0-1-2 and 0-2-3, that share the diagonal between corners 0 and 2; the corners
// must therefore be given in order around the quad.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Above this many pixels a texel, a clipped SDL copy would still ask for much more
// than the window: such texels are drawn one by one as filled rectangles.
constexpr float kLargestCopiedTexel = 8;

SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

PixelBox grown(const PixelBox& b, int by) { return PixelBox(b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by); }
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, int width, int height) : sdl_(sdl), width_(width), height_(height) {
    software_ = isSoftware(sdl);
}

bool Renderer::isSoftware(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    return sdl && SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Levels go first: popTarget still needs sdl_ and compositing_ as they were at the push, and
// releaseFrame sets compositing_ to false.
Renderer::~Renderer() {
    unwindLevels();
    releaseFrame();
    if (sdl_) Texture2D::detachRenderer(sdl_);
}

// Drops the compositor's output and leaves that mode; it may be called when there is none. The
// pixman image points into ownFrame_, so it is released before the vector is emptied. last_ is
// forgotten too, so a later frame is not compared with pixels that are gone.
void Renderer::releaseFrame() {
    if (frameImage_) pixman_image_unref(frameImage_);
    frameImage_ = nullptr;
    if (windowTexture_) SDL_DestroyTexture(windowTexture_);
    windowTexture_ = nullptr;
    window_ = nullptr;
    ownFrame_.clear();
    ownFrame_.shrink_to_fit();
    frame_.clear();
    last_ = DrawnFrame();
    compositing_ = false;
    fullRedraw_ = true;
}

void Renderer::unwindLevels() {
    while (!levels_.empty()) {
        if (levels_.back().kind == Level::Recording)
            endRecording();
        else
            popTarget();
    }
}

// The order matters: targets are popped while the old renderer and mode are still in place, and
// only then are the fields replaced. Rebinding the same SDL renderer keeps the textures attached.
// The clip is marked unknown so that the next SDL draw sets it again.
void Renderer::rebind(SDL_Renderer* sdl, int width, int height) {
    unwindLevels();
    if (sdl_ && sdl_ != sdl) Texture2D::detachRenderer(sdl_);
    releaseFrame();
    sdl_ = sdl;
    software_ = isSoftware(sdl);
    width_ = width;
    height_ = height;
    sdlClipKnown_ = false;
}

// On null pixels, an empty size or a failed image the renderer stays unbound: sdl_ is null and
// compositing_ false, so draws outside a recording are dropped. window_ stays null here, so
// endFrame presents nothing and the finished frame is just in the caller's pixels.
void Renderer::useCompositor(uint32_t* pixels, int width, int height, int stride) {
    rebind(nullptr, width, height);
    if (!pixels || width <= 0 || height <= 0) return;
    frameImage_ = pixman_image_create_bits(kPixmanPremultiplied, width, height, pixels, stride);
    compositing_ = frameImage_ != nullptr;
    fullRedraw_ = true;
}

// The window's renderer must outlive this use, because releaseFrame destroys a texture that
// belongs to it. It is kept in window_ and not in sdl_, so no draw reaches it directly; only
// present() touches it.
void Renderer::useCompositorFor(SDL_Renderer* window, int width, int height) {
    rebind(nullptr, width, height);
    if (!window || width <= 0 || height <= 0) return;
    // 0xff000000 is opaque black. The vector must not be resized while frameImage_ exists, since
    // the image uses its storage.
    ownFrame_.assign(size_t(width) * size_t(height), 0xff000000u);
    frameImage_ = pixman_image_create_bits(kPixmanPremultiplied, width, height, ownFrame_.data(), width * 4);
    windowTexture_ = SDL_CreateTexture(window, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!frameImage_ || !windowTexture_) {
        releaseFrame();
        return;
    }
    // One plain copy to the window: no blending, scaled by the renderer's logical size.
    SDL_SetTextureBlendMode(windowTexture_, SDL_BLENDMODE_NONE);
    window_ = window;
    compositing_ = true;
    fullRedraw_ = true;
}

void Renderer::setOutputSize(int width, int height) {
    if (compositing_) return;  // the compositor's output has the size of its pixels
    width_ = width;
    height_ = height;
}

// --- frames ----------------------------------------------------------------------------

void Renderer::beginFrame(Color4B color) {
    // Nothing is drawn yet: the list is emptied and flush does the work. The clear colour is not a
    // command and is not passed to markDamage, so a new colour has to force a full redraw here.
    if (compositing_) {
        frame_.clear();
        flushed_ = 0;
        if (!(color == frameClear_)) fullRedraw_ = true;
        frameClear_ = color;
        frameDiffed_ = false;
        return;
    }
    if (!sdl_) return;
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdl_);
}

// With the compositor, the first call of a frame compares the list with last_ and redraws the
// damaged areas. Later calls in the same frame draw just the commands added since, from index
// flushed_ on. With 10 commands flushed and 2 more recorded, commands 10 and 11 are drawn over the
// rest; with none added it returns early.
void Renderer::flush() {
    if (!compositing_) {
        if (sdl_) SDL_RenderFlush(sdl_);
        return;
    }
    if (!frameImage_) return;
    const Compositor::Target target{frameImage_, width_, height_};
    if (!frameDiffed_) {
        damage_.reset(width_, height_);
        compositor_.resetCounters();
        if (fullRedraw_) {
            damage_.markAll();
            // boxes_[i] is the device box of frame_[i]. Both branches refill boxes_, and the
            // later-draws loop below appends to it in step with the list; drawBoxes and last_ rely
            // on the two matching.
            deviceBoxes(frame_, width_, height_, boxes_);
        } else {
            markDamage(last_, frame_, width_, height_, damage_, boxes_);
        }
        const std::vector<PixelBox> areas = damage_.boxes();
        compositor_.drawBoxes(target, frame_, boxes_, areas, frameClear_);
        // Collects what changed over all flushes until endFrame presents it, so a flush in the
        // middle of a frame does not lose its area.
        for (const PixelBox& a : areas) pendingPresent_ = pendingPresent_.unite(a);
        stats_ = FrameStats();
        stats_.drawn = !areas.empty();
        stats_.dirtyTiles = damage_.dirtyTiles();
        stats_.tiles = damage_.tiles();
        fullRedraw_ = false;
        frameDiffed_ = true;
    } else if (flushed_ < frame_.size()) {
        // Drawn after the frame was shown: on top of everything, where it lies.
        for (size_t i = flushed_; i < frame_.size(); ++i) {
            const PixelBox box = frame_[i].deviceBox(width_, height_);
            boxes_.push_back(box);
            compositor_.draw(target, frame_[i], box);
            pendingPresent_ = pendingPresent_.unite(box);
            stats_.drawn = stats_.drawn || !box.empty();
        }
    } else {
        return;
    }
    flushed_ = frame_.size();
    stats_.commands = frame_.size();
    stats_.composites = compositor_.counters().composites;
    stats_.pixels = compositor_.counters().pixels;
    stats_.skippedClears = compositor_.counters().skippedClears;
    stats_.threads = compositor_.counters().threads;
    stats_.solidPictures = compositor_.counters().solidPictures;
    if (!stats_.drawn && last_.commands.size() == frame_.size()) return;  // the same frame as before
    // Keeps the frame for the next comparison but lets go of the textures, so last_ does not keep
    // them alive. The serial and generation stored in drawTexture still tell which picture was
    // drawn.
    last_.commands.resize(frame_.size());
    for (size_t i = 0; i < frame_.size(); ++i) {
        last_.commands[i] = frame_[i];
        last_.commands[i].texture.reset();
    }
    last_.boxes = boxes_;
}

// Uploads only the changed rectangle but clears and copies the whole window, because SDL does not
// promise that the back buffer survives a present. An empty rectangle presents nothing, so an
// unchanged frame leaves the window as it is.
void Renderer::present(const PixelBox& changed) {
    if (!window_ || !windowTexture_ || changed.empty()) return;
    const SDL_Rect r{changed.x0, changed.y0, changed.width(), changed.height()};
    // First changed pixel; the pitch below stays that of a full row, as the rectangle is cut out
    // of the whole frame. With width_ 100 and a corner at (5, 2) this is pixel 205.
    const uint32_t* first = ownFrame_.data() + size_t(changed.y0) * size_t(width_) + size_t(changed.x0);
    SDL_UpdateTexture(windowTexture_, &r, first, width_ * 4);
    SDL_SetRenderDrawColor(window_, 0, 0, 0, 255);
    SDL_RenderClear(window_);
    SDL_RenderCopy(window_, windowTexture_, nullptr, nullptr);
    SDL_RenderPresent(window_);
}

void Renderer::endFrame() {
    if (compositing_) {
        flush();
        present(pendingPresent_);
        pendingPresent_ = PixelBox();
        // A target still being drawn into keeps its copy.
        for (const Level& l : levels_)
            if (l.kind == Level::Target) l.texture->softPicture()->touch();
        SoftPicture::endFrame();
        return;
    }
    if (sdl_) SDL_RenderPresent(sdl_);
}

// Marks the whole output both to be drawn and to be presented, since the comparison with last_
// cannot see pixels that changed outside the renderer.
void Renderer::invalidate() {
    fullRedraw_ = true;
    pendingPresent_ = PixelBox::sized(width_, height_);
}

// --- levels ----------------------------------------------------------------------------

int Renderer::getTargetWidth() const { return levels_.empty() ? width_ : levels_.back().width; }
int Renderer::getTargetHeight() const { return levels_.empty() ? height_ : levels_.back().height; }

Texture2D* Renderer::getCurrentTarget() const {
    if (levels_.empty() || levels_.back().kind != Level::Target) return nullptr;
    return levels_.back().texture;
}

// Every level has its own stack, so a newly pushed target starts unclipped and the outer clips
// apply again after the pop. A clip must be popped on the level it was pushed on.
std::vector<PixelBox>& Renderer::clips() { return levels_.empty() ? outputClips_ : levels_.back().clips; }

bool Renderer::pushClip(const Rect& box) {
    PixelBox c(int(std::lround(box.getMinX())), int(std::lround(box.getMinY())), int(std::lround(box.getMaxX())),
               int(std::lround(box.getMaxY())));
    std::vector<PixelBox>& stack = clips();
    if (!stack.empty()) c = c.intersect(stack.back());
    if (c.empty()) return false;
    stack.push_back(c);
    return true;
}

void Renderer::popClip() {
    std::vector<PixelBox>& stack = clips();
    if (!stack.empty()) stack.pop_back();
}

bool Renderer::pushTarget(Texture2D* target) {
    if (!target || !target->isTarget()) return false;
    if (!compositing_ && !sdl_) return false;
    // The whole stack is searched, not just its top: a target further down is still being drawn
    // into as well.
    for (const Level& l : levels_)
        if (l.kind == Level::Target && l.texture == target) return false;  // already being drawn into
    Level level;
    level.kind = Level::Target;
    level.texture = target;
    level.width = target->getPixelsWide();
    level.height = target->getPixelsHigh();
    if (compositing_) {
        SoftPicture* soft = target->softPicture();
        if (!soft->prepareTarget()) return false;
        level.image = soft->image();
    } else {
        level.previous = SDL_GetRenderTarget(sdl_);
        if (!target->beginDrawingInto(sdl_)) return false;
        // If SDL refuses the target, endDrawingInto with no renderer and an empty box closes what
        // beginDrawingInto opened, and no level is pushed.
        if (SDL_SetRenderTarget(sdl_, target->sdl()) != 0) {
            target->endDrawingInto(nullptr, PixelBox());
            return false;
        }
        sdlClipKnown_ = false;
    }
    // The level holds a plain pointer, so the texture is retained until popTarget releases it;
    // otherwise it could be destroyed while being drawn into.
    target->retain();
    levels_.push_back(std::move(level));
    return true;
}

// Does nothing when a recording is on top, so it cannot end one by mistake. In SDL mode
// endDrawingInto runs while the texture is still SDL's render target, and only then is the
// previous target set again.
void Renderer::popTarget() {
    if (levels_.empty() || levels_.back().kind != Level::Target) return;
    Level top = std::move(levels_.back());
    levels_.pop_back();
    if (compositing_) {
        if (!top.drawn.empty()) top.texture->softPicture()->drawn(top.drawn);
    } else {
        top.texture->endDrawingInto(sdl_, top.drawn);
        SDL_SetRenderTarget(sdl_, top.previous);
        sdlClipKnown_ = false;
    }
    top.texture->release();
}

// A null list is allowed: the level is still pushed, so endRecording stays balanced, and the draws
// are dropped. An existing list is emptied first.
void Renderer::beginRecording(DrawList* list, int width, int height) {
    Level level;
    level.kind = Level::Recording;
    level.list = list;
    level.width = width;
    level.height = height;
    if (list) list->clear();
    levels_.push_back(std::move(level));
}

void Renderer::endRecording() {
    if (recording()) levels_.pop_back();
}

// --- drawing ---------------------------------------------------------------------------

void Renderer::record(DrawCommand&& command) {
    if (recording()) {
        if (levels_.back().list) levels_.back().list->commands.push_back(std::move(command));
        return;
    }
    if (compositing_ && command.texture) command.texture->softPicture()->touch();
    frame_.push_back(std::move(command));
}

// Three ways out: onto a list (a recording, or the compositor's own frame), into a target's image
// through the compositor, or straight to SDL. The last two widen the level's drawn box, which
// tells popTarget what changed.
void Renderer::drawNow(DrawCommand&& command) {
    if (recording() || (compositing_ && levels_.empty())) {
        record(std::move(command));
        return;
    }
    Level* level = levels_.empty() ? nullptr : &levels_.back();
    const int w = getTargetWidth(), h = getTargetHeight();
    if (compositing_) {
        const PixelBox box = command.deviceBox(w, h);
        compositor_.draw(Compositor::Target{level->image, w, h}, command, box);
        level->drawn = level->drawn.unite(box);
        return;
    }
    if (!sdl_) return;
    drawSdl(command);
    // SDL's rasteriser may reach a pixel past the box at an edge.
    if (level) level->drawn = level->drawn.unite(grown(command.deviceBox(w, h), 1).intersect(PixelBox::sized(w, h)));
}

void Renderer::drawTexture(Texture2D* texture, const Rect& source, const Size& quad, const AffineTransform& t,
                           Color4B modulate, BlendMode blend, bool flipX, bool flipY) {
    if (!texture || modulate.a == 0 || quad.width == 0 || quad.height == 0) return;
    if (texture == getCurrentTarget()) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Picture;
    c.blend = blend;
    c.flipX = flipX;
    c.flipY = flipY;
    c.color = modulate;
    c.source = source;
    c.quad = quad;
    c.transform = t;
    // Together these identify the picture and its contents without the pointer, which last_ does
    // not keep.
    c.serial = texture->getSerial();
    c.generation = texture->getGeneration();
    c.texture = texture;
    submit(c);
}

// Takes the clip at the time of the call, so later pushes and pops do not affect a recorded
// command. Drawing needs an output or a recording; without either the quad is not counted.
void Renderer::submit(DrawCommand& c) {
    if (!sdl_ && !compositing_ && !recording()) return;
    const std::vector<PixelBox>& stack = clips();
    c.clipped = !stack.empty();
    if (c.clipped) c.clip = stack.back();
    ++draws_;
    drawNow(std::move(c));
}

void Renderer::drawRect(const Size& quad, const AffineTransform& t, Color4B color) {
    if (color.a == 0 || quad.width == 0 || quad.height == 0) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Solid;
    c.color = color;
    c.quad = quad;
    c.transform = t;
    submit(c);
}

// Covers the whole target and ignores the clip. A fill that has to respect a clip goes through
// submit or drawNow as a Fill command instead.
void Renderer::clear(Color4B color) {
    if (recording() || (compositing_ && levels_.empty())) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Fill;
        c.color = color;
        record(std::move(c));
        return;
    }
    if (compositing_) {
        Level& level = levels_.back();
        SoftPicture* soft = level.texture->softPicture();
        soft->clearTo(color);
        // The level keeps its own image pointer, so it is fetched again after the clear. The drawn
        // box starts over and gathers only what is drawn from here on.
        level.image = soft->image();
        level.drawn = PixelBox();
        return;
    }
    if (!sdl_) return;
    // Targets hold premultiplied colour while they are drawn into.
    const Color4B c = levels_.empty() ? color : Texture2D::premultiplied(color);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
    if (!levels_.empty()) levels_.back().drawn = PixelBox::sized(getTargetWidth(), getTargetHeight());
}

// Draws the list under the clip now in force. It calls drawNow rather than submit, as the clips
// are merged here, so replayed commands do not add to the draw count, and a command that the
// merged clip leaves empty is skipped.
void Renderer::replay(const DrawList& list) {
    const std::vector<PixelBox>& stack = clips();
    const bool outerClip = !stack.empty();
    const PixelBox outer = outerClip ? stack.back() : PixelBox();
    for (const DrawCommand& recorded : list.commands) {
        if (recorded.texture && recorded.texture.get() == getCurrentTarget()) continue;
        DrawCommand c = recorded;
        // The texture may have changed since the recording; the command must carry the generation
        // of the pixels it draws now.
        if (c.texture) c.generation = c.texture->getGeneration();
        if (outerClip) {
            c.clip = c.clipped ? c.clip.intersect(outer) : outer;
            c.clipped = true;
            if (c.clip.empty()) continue;
        }
        // Only an unclipped fill may become a clear, because clear() would paint past the clip.
        if (c.kind == DrawCommand::Kind::Fill && !c.clipped) {
            clear(c.color);
            continue;
        }
        drawNow(std::move(c));
    }
}

void Renderer::replayWithin(const DrawList& list, const std::vector<PixelBox>& boxes,
                            const std::vector<PixelBox>& areas) {
    // Needs a target on top and exactly one box for each command; otherwise nothing is drawn.
    if (levels_.empty() || levels_.back().kind != Level::Target || boxes.size() != list.commands.size()) return;
    Level& level = levels_.back();
    const int w = level.width, h = level.height;
    // drawBoxes is given no clip, so this path is taken only when the level has none. Otherwise
    // each area becomes a clip and the list is replayed inside it.
    if (compositing_ && level.clips.empty()) {
        // As the frame redraws its damage: the commands keep their own boxes, so
        // every picture is sampled as when the whole list is drawn.
        compositor_.drawBoxes(Compositor::Target{level.image, w, h}, list.commands, boxes, areas, Color4B(0, 0, 0, 0));
        for (const PixelBox& a : areas) level.drawn = level.drawn.unite(a.intersect(PixelBox::sized(w, h)));
        return;
    }
    for (const PixelBox& a : areas) {
        // Areas count rows from the top while pushClip wants y up. On a target 100 high, rows 10
        // to 30 become y 70 with height 20, which applySdlClip turns back into rows 70 to 90 of y,
        // that is 10 to 30 from the top.
        if (!pushClip(Rect(float(a.x0), float(h - a.y1), float(a.width()), float(a.height())))) continue;
        DrawCommand transparent;
        transparent.kind = DrawCommand::Kind::Fill;
        transparent.color = Color4B(0, 0, 0, 0);
        submit(transparent);
        replay(list);
        popClip();
    }
}

// --- SDL ----------------------------------------------------------------------------------

void Renderer::applySdlClip(const DrawCommand& c) {
    const int h = getTargetHeight();
    const PixelBox want = c.clipped ? PixelBox(c.clip.x0, h - c.clip.y1, c.clip.x1, h - c.clip.y0) : PixelBox();
    if (sdlClipKnown_ && sdlClipOn_ == c.clipped && (!c.clipped || want == sdlClip_)) return;
    if (c.clipped) {
        const SDL_Rect r{want.x0, want.y0, want.width(), want.height()};
        SDL_RenderSetClipRect(sdl_, &r);
    } else {
        SDL_RenderSetClipRect(sdl_, nullptr);
    }
    sdlClipKnown_ = true;
    sdlClipOn_ = c.clipped;
    sdlClip_ = want;
}

void Renderer::drawSdl(const DrawCommand& cmd) {
    applySdlClip(cmd);
    const float h = float(getTargetHeight());
    const AffineTransform& t = cmd.transform;
    const Color4B modulate = cmd.color;
    // SDL_RenderFillRect obeys the clip, which SDL_RenderClear does not. Blending is off so that
    // the colour replaces what is there, even when it is transparent.
    if (cmd.kind == DrawCommand::Kind::Fill) {
        const Color4B c = levels_.empty() ? modulate : Texture2D::premultiplied(modulate);
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(sdl_, nullptr);
        return;
    }
    if (cmd.kind == DrawCommand::Kind::Solid) {
        const Size& quad = cmd.quad;
        const Vec2 corners[4] = {t.apply({0, 0}), t.apply({quad.width, 0}), t.apply({quad.width, quad.height}),
                                 t.apply({0, quad.height})};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i].position = {corners[i].x, h - corners[i].y};
            v[i].color = {modulate.r, modulate.g, modulate.b, modulate.a};
            v[i].tex_coord = {0, 0};
        }
        // Geometry without a texture is blended by the renderer's draw blend mode, so that is set
        // rather than a texture's.
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl_, nullptr, v, 4, kQuadIndices, 6);
        return;
    }

    Texture2D* texture = cmd.texture.get();
    const Rect& source = cmd.source;
    const Size& quad = cmd.quad;
    const bool flipX = cmd.flipX, flipY = cmd.flipY;
    SDL_Texture* tex = texture ? texture->prepare(sdl_) : nullptr;
    if (!tex) return;
    // Top-left, top-right, bottom-right, bottom-left of the picture, in SDL space.
    const Vec2 local[4] = {{0, quad.height}, {quad.width, quad.height}, {quad.width, 0}, {0, 0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = t.apply(local[i]);
        v[i].position = {p.x, h - p.y};
        v[i].color = {modulate.r, modulate.g, modulate.b, modulate.a};
    }
    auto same = [](float p, float q) { return std::fabs(p - q) < 1e-3f; };
    // Upright means that the edges follow the axes and the top edge is still horizontal. Mirrored
    // quads and half turns count too, as only equality is tested; they come out below as mirrorX
    // and mirrorY.
    const bool upright = same(v[0].position.y, v[1].position.y) && same(v[3].position.y, v[2].position.y) &&
                         same(v[0].position.x, v[3].position.x) && same(v[1].position.x, v[2].position.x);
    const bool quarterTurn = !upright && same(v[0].position.x, v[1].position.x) &&
                             same(v[3].position.x, v[2].position.x) && same(v[0].position.y, v[3].position.y) &&
                             same(v[1].position.y, v[2].position.y);

    // Texel coordinates on the device copy, which has one padding texel (Texture2D.h).
    // SDL's software renderer truncates them per vertex (hence a hundredth of a texel
    // inwards) and, for triangles that are not plain copies, spreads the picture over
    // one texel less than the coordinates span (hence one more at the far side).
    const float tw = float(texture->getPixelsWide() + 1), th = float(texture->getPixelsHigh() + 1);
    const bool widen = software_ && !upright;
    constexpr float kNudge = 0.01f;
    const float far = widen ? 1.0f : 0.0f;
    // For a 64 texel wide texture tw is 65. A source from 0 to 32 ends at 32.01 / 65 when upright
    // and at 33.01 / 65 when widened; a source up to 64 would widen to 65.01 / 65 and is capped at
    // 1.
    float u0 = (source.getMinX() + kNudge) / tw, u1 = std::min(1.0f, (source.getMaxX() + far + kNudge) / tw);
    // Texture rows run top-down: the quad's top edge (local y = height) takes the source's first row.
    float vTop = (source.getMinY() + kNudge) / th, vBottom = std::min(1.0f, (source.getMaxY() + far + kNudge) / th);
    // Other renderers get the exact source edges, with neither nudge nor widening.
    if (!software_) {
        u0 = source.getMinX() / tw;
        u1 = source.getMaxX() / tw;
        vTop = source.getMinY() / th;
        vBottom = source.getMaxY() / th;
    }
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    const SDL_FPoint uv[4] = {{u0, vTop}, {u1, vTop}, {u1, vBottom}, {u0, vBottom}};
    for (int i = 0; i < 4; ++i) v[i].tex_coord = uv[i];

    if (software_ && upright) {
        // SDL's software renderer would turn this quad into a plain copy but reads the
        // mirroring wrong: make the copy ourselves, mirrored by flags.
        const bool mirrorX = (v[0].position.x > v[1].position.x) != flipX;
        // Corner 0 is the picture's top-left and corner 3 its bottom-left, so y normally grows
        // from 0 to 3. A mirroring transform and a flip flag cancel each other: both true gives
        // false, a plain copy.
        const bool mirrorY = (v[0].position.y > v[3].position.y) != flipY;
        const float x0 = std::min(v[0].position.x, v[1].position.x), x1 = std::max(v[0].position.x, v[1].position.x);
        const float y0 = std::min(v[0].position.y, v[3].position.y), y1 = std::max(v[0].position.y, v[3].position.y);
        // Whole pixels: the copy covers the pixels whose centres lie inside the quad.
        const double rx0 = std::round(double(x0)), ry0 = std::round(double(y0));
        const double rx1 = std::round(double(x1)), ry1 = std::round(double(y1));
        const int sx = int(std::lround(source.getMinX())), sy = int(std::lround(source.getMinY()));
        const int sw = int(std::lround(source.size.width)), sh = int(std::lround(source.size.height));
        if (sw <= 0 || sh <= 0 || rx1 <= rx0 || ry1 <= ry0) return;
        // Clip before scaling: SDL's software copy makes a scaled picture as large as
        // its destination. Only the whole texels that reach the target (and its clip)
        // are asked for.
        PixelBox visible = PixelBox::sized(getTargetWidth(), getTargetHeight());
        // sdlClip_ is used and not cmd.clip, because it is already in SDL's top-down rows;
        // applySdlClip set it at the start of this call.
        if (cmd.clipped) visible = visible.intersect(sdlClip_);
        const double kx = (rx1 - rx0) / sw, ky = (ry1 - ry0) / sh;  // pixels a texel
        // Texel column of destination x (counted from the picture's left in source order).
        auto texelX = [&](double x) { return mirrorX ? (rx1 - x) / kx : (x - rx0) / kx; };
        auto texelY = [&](double y) { return mirrorY ? (ry1 - y) / ky : (y - ry0) / ky; };
        const double vx0 = std::max(rx0, double(visible.x0)), vx1 = std::min(rx1, double(visible.x1));
        const double vy0 = std::max(ry0, double(visible.y0)), vy1 = std::min(ry1, double(visible.y1));
        if (vx1 <= vx0 || vy1 <= vy0) return;
        // Example: 16 texels drawn from x 10 to 42 give kx 2. If 15 to 40 is visible, the texel
        // positions are 2.5 and 15, so columns 2 to 15 are copied to x 14 to 40. Mirrored, they
        // are 13.5 and 1, so columns 1 to 14 land on the same 14 to 40. Min and max are needed
        // because mirroring reverses the order.
        int t0 = int(std::floor(std::min(texelX(vx0), texelX(vx1)))), t1 = int(std::ceil(std::max(texelX(vx0), texelX(vx1))));
        int r0 = int(std::floor(std::min(texelY(vy0), texelY(vy1)))), r1 = int(std::ceil(std::max(texelY(vy0), texelY(vy1))));
        // Rounding errors in the division can push floor or ceil one texel past the picture, so
        // the range is held within the source.
        t0 = std::max(0, t0);
        r0 = std::max(0, r0);
        t1 = std::min(sw, t1);
        r1 = std::min(sh, r1);
        if (t1 <= t0 || r1 <= r0) return;
        // The destination of texel columns [a, b) and rows [c, d).
        auto place = [&](int a, int b, int c, int d) {
            const double xa = mirrorX ? rx1 - b * kx : rx0 + a * kx, xb = mirrorX ? rx1 - a * kx : rx0 + b * kx;
            const double ya = mirrorY ? ry1 - d * ky : ry0 + c * ky, yb = mirrorY ? ry1 - c * ky : ry0 + d * ky;
            return SDL_FRect{float(xa), float(ya), float(xb - xa), float(yb - ya)};
        };
        if (kx > kLargestCopiedTexel || ky > kLargestCopiedTexel) {
            // Texels larger than this are flat rectangles: fill each one.
            const std::vector<uint8_t>& px = texture->getPixels();
            const int pw = texture->getPixelsWide();
            SDL_SetRenderDrawBlendMode(sdl_, toSdl(cmd.blend));
            for (int row = r0; row < r1; ++row)
                for (int col = t0; col < t1; ++col) {
                    const uint8_t* p = px.data() + (size_t(sy + row) * size_t(pw) + size_t(sx + col)) * 4;
                    // Multiplies two values of 0 to 255 and rounds: 200 with 128 gives 25727 / 255
                    // = 100, and a factor of 255 leaves the value unchanged.
                    const uint8_t a = uint8_t((p[3] * modulate.a + 127) / 255);
                    if (a == 0) continue;
                    SDL_SetRenderDrawColor(sdl_, uint8_t((p[0] * modulate.r + 127) / 255),
                                           uint8_t((p[1] * modulate.g + 127) / 255),
                                           uint8_t((p[2] * modulate.b + 127) / 255), a);
                    const SDL_FRect r = place(col, col + 1, row, row + 1);
                    // The edges are rounded, not the size, so neighbouring texels meet without gap
                    // or overlap. At 8.5 pixels a texel, starting at 0, the first covers 0 to 9
                    // and the second 9 to 17.
                    const double ex0 = std::round(double(r.x)), ey0 = std::round(double(r.y));
                    const double ex1 = std::round(double(r.x) + r.w), ey1 = std::round(double(r.y) + r.h);
                    const SDL_FRect whole{float(ex0), float(ey0), float(ex1 - ex0), float(ey1 - ey0)};
                    SDL_RenderFillRectF(sdl_, &whole);
                }
            return;
        }
        const SDL_Rect src{sx + t0, sy + r0, t1 - t0, r1 - r0};
        const SDL_FRect dst = place(t0, t1, r0, r1);
        int flip = SDL_FLIP_NONE;
        if (mirrorX) flip |= SDL_FLIP_HORIZONTAL;
        if (mirrorY) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(tex, modulate.r, modulate.g, modulate.b);
        SDL_SetTextureAlphaMod(tex, modulate.a);
        SDL_SetTextureBlendMode(tex, toSdl(cmd.blend));
        SDL_RenderCopyExF(sdl_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        // The colour and alpha factors stay on the SDL texture until changed, so they go back to
        // neutral for its next use.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return;
    }
    if (software_ && quarterTurn) {
        // A quarter turn would be taken for a plain copy and lose its rotation; a
        // thousandth of a pixel off square keeps it a pair of triangles.
        v[0].position.x += 2e-3f;
    }
    SDL_SetTextureBlendMode(tex, toSdl(cmd.blend));
    SDL_RenderGeometry(sdl_, tex, v, 4, kQuadIndices, 6);
}

}  // namespace engine
