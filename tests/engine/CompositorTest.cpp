// The software path: what the compositor draws again from frame to frame, what it
// skips, its memory, and that it draws as SDL's own software renderer does.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/Compositor.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/MotionStreak.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/SoftPicture.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/WorkerPool.h"
#include "support/CanvasSceneTest.h"
#include "support/PixelProbe.h"
#include "support/TestTextures.h"

using namespace engine;
using testsupport::farApartShare;
using testsupport::pixelAt;
using testsupport::solidTexture;
using testsupport::textureFromPixels;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kMarker(1, 2, 3, 255);

// w x h, every texel its own colour; alpha < 255 when `translucent`.
Texture2D* patternTexture(int w, int h, bool translucent = false) {
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(40 + (x * 7) % 200);
            p[1] = uint8_t(40 + (y * 11) % 200);
            p[2] = uint8_t((x + y) % 2 ? 200 : 90);
            p[3] = translucent ? uint8_t(120 + (x + y) % 100) : 255;
        }
    return textureFromPixels(px.data(), w, h);
}

// w x h, smooth: neighbouring texels differ by 3 levels at most, so a pixel that
// takes its neighbour's texel stays within a few levels.
Texture2D* gradientTexture(int w, int h, uint8_t alpha = 255) {
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(40 + 3 * x % 200);
            p[1] = uint8_t(40 + 3 * y % 200);
            p[2] = 150;
            p[3] = alpha;
        }
    return textureFromPixels(px.data(), w, h);
}

// Tests without the director's frame loop let go of what they made themselves.
class OwnCanvasTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

class CompositorTest : public testsupport::CanvasSceneTest {
protected:
    CompositorTest() : CanvasSceneTest(kW, kH) {}
    static constexpr int kW = 256, kH = 192;

    Sprite* add(Texture2D* texture, Vec2 at, Node* parent = nullptr) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(at);
        (parent ? parent : scene.get())->addChild(s);
        return s;
    }
    const Renderer::FrameStats& stats() { return canvas.renderer().getFrameStats(); }
    // The window as a frame drawn from nothing would show it.
    RefPtr<Image> fullRedraw() {
        canvas.renderer().invalidate();
        Director::getInstance()->drawScene();
        return RefPtr<Image>(canvas.readPixels());
    }
    // Paints a marker behind the renderer's back (window pixels, y up).
    void mark(int x0, int y0, int x1, int y1) {
        auto* px = static_cast<uint8_t*>(canvas.surface()->pixels);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                std::memcpy(px + size_t(kH - 1 - y) * size_t(canvas.surface()->pitch) + size_t(x) * 4, &kMarker, 4);
    }
};

TEST_F(CompositorTest, AFrameThatChangesNothingDrawsNothing) {
    add(patternTexture(60, 40), {60, 60})->setRotation(20);
    add(patternTexture(50, 50, true), {150, 100})->setOpacity(150);
    RefPtr<Image> first = frame();
    EXPECT_TRUE(stats().drawn);
    EXPECT_EQ(stats().dirtyTiles, stats().tiles);
    mark(0, 0, kW, kH);  // anything drawn again would cover the marker
    RefPtr<Image> second = frame();
    EXPECT_FALSE(stats().drawn);
    EXPECT_EQ(stats().dirtyTiles, 0u);
    EXPECT_EQ(stats().composites, 0u);
    EXPECT_EQ(stats().commands, 2u);
    EXPECT_EQ(pixelAt(*second, 60, 60), kMarker);
}

// Each change redraws the tiles of the node's old and new boxes, and only those:
// the frame equals one drawn from nothing, and a marker in the far corner stays.
struct Change {
    const char* name;
    std::function<void(Sprite* a, Sprite* b, Texture2D* other)> apply;
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

class DamageTest : public CompositorTest, public ::testing::WithParamInterface<Change> {};

TEST_P(DamageTest, RedrawsTheOldAndNewBoxesOfWhatChanged) {
    RefPtr<Texture2D> other(patternTexture(30, 30, true));
    Sprite* a = add(patternTexture(40, 30), {50, 50});
    Sprite* b = add(patternTexture(40, 40, true), {70, 60});  // over a
    Sprite* child = add(solidTexture(10, 10, Color4B(200, 30, 30, 255)), {5, 5}, a);
    (void)child;
    add(solidTexture(30, 30, Color4B(30, 200, 30, 255)), {200, 150});  // far away, unchanged
    frame();
    mark(kW - 20, kH - 20, kW, kH);
    GetParam().apply(a, b, other.get());
    RefPtr<Image> incremental = frame();
    EXPECT_TRUE(stats().drawn) << GetParam().name;
    EXPECT_LT(stats().dirtyTiles, stats().tiles / 2) << GetParam().name;
    EXPECT_EQ(pixelAt(*incremental, kW - 5, kH - 5), kMarker) << GetParam().name;
    RefPtr<Image> full = fullRedraw();
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (x >= kW - 20 && y >= kH - 20) continue;
            wrong += pixelAt(*incremental, x, y) != pixelAt(*full, x, y);
        }
    EXPECT_EQ(wrong, 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Compositor, DamageTest,
    ::testing::Values(
        Change{"move", [](Sprite* a, Sprite*, Texture2D*) { a->setPosition(90, 40); }},
        Change{"turn", [](Sprite* a, Sprite*, Texture2D*) { a->setRotation(35); }},
        Change{"scale", [](Sprite* a, Sprite*, Texture2D*) { a->setScale(1.3f, -0.8f); }},
        Change{"opacity", [](Sprite* a, Sprite*, Texture2D*) { a->setOpacity(90); }},
        Change{"colour", [](Sprite* a, Sprite*, Texture2D*) { a->setColor(Color3B(255, 120, 40)); }},
        Change{"hide", [](Sprite* a, Sprite*, Texture2D*) { a->setVisible(false); }},
        Change{"flip", [](Sprite* a, Sprite*, Texture2D*) { a->setFlippedX(true); }},
        Change{"texture", [](Sprite* a, Sprite*, Texture2D* other) { a->setTexture(other); }},
        Change{"pixels",
               [](Sprite* a, Sprite*, Texture2D*) {
                   RefPtr<Image> image(a->getTexture()->newImage());
                   for (int y = 10; y < 14; ++y)
                       for (int x = 3; x < 9; ++x) std::memset(image->getData() + (y * 40 + x) * 4, 255, 4);
                   a->getTexture()->updateRegion(image.get(), PixelBox(3, 10, 9, 14));
               }},
        Change{"z order", [](Sprite* a, Sprite*, Texture2D*) { a->setLocalZOrder(5); }},
        Change{"child added",
               [](Sprite* a, Sprite*, Texture2D* other) { a->addChild(Sprite::createWithTexture(other)); }},
        Change{"child removed", [](Sprite* a, Sprite*, Texture2D*) { a->removeAllChildren(); }},
        Change{"removed", [](Sprite*, Sprite* b, Texture2D*) { b->removeFromParent(); }}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(CompositorTest, ChangedPixelsRedrawOnlyTheirPartOfALargePicture) {
    Sprite* big = add(patternTexture(256, 192), {128, 96});
    frame();
    RefPtr<Image> image(big->getTexture()->newImage());
    std::memset(image->getData() + (100 * 256 + 20) * 4, 255, 4);
    big->getTexture()->updateRegion(image.get(), PixelBox(20, 100, 21, 101));
    RefPtr<Image> shot = frame();
    EXPECT_EQ(stats().dirtyTiles, 1u);
    EXPECT_EQ(shot->getPixel(20, 100), Color4B(255, 255, 255, 255));
}

TEST_F(CompositorTest, AnOpaquePictureOverTheWindowSkipsTheClearAndWhatItHides) {
    add(solidTexture(20, 20, Color4B(250, 0, 0, 255)), {30, 30});  // hidden below
    Sprite* cover = add(patternTexture(kW, kH), {kW / 2.0f, kH / 2.0f});
    RefPtr<Image> shot = frame();
    EXPECT_EQ(stats().skippedClears, 1u);
    EXPECT_EQ(stats().composites, 1u);  // only the cover
    EXPECT_EQ(stats().pixels, kW * kH);
    EXPECT_EQ(pixelAt(*shot, 30, 30), pixelAt(*fullRedraw(), 30, 30));
    // A translucent cover hides nothing: the clear and the picture below are drawn.
    cover->setOpacity(254);
    shot = frame();
    EXPECT_EQ(stats().skippedClears, 0u);
    EXPECT_EQ(stats().composites, 3u);
}

// A picture of one colour stretched over the window (a popup's dimming page) is
// drawn as a fill, with the pixels the picture's own path gives: the same as a
// picture that differs in one texel, wherever that texel does not show.
struct OneColourCase {
    const char* name;
    Color4B colour;
    Color3B tint;
    uint8_t opacity;
};
void PrintTo(const OneColourCase& c, std::ostream* out) { *out << c.name; }

class OneColourPicture : public CompositorTest, public ::testing::WithParamInterface<OneColourCase> {};

TEST_P(OneColourPicture, IsAFillWithThePicturesOwnPixels) {
    const OneColourCase& k = GetParam();
    add(patternTexture(kW, kH), {kW / 2.0f, kH / 2.0f});
    std::vector<unsigned char> px = testsupport::solidPixels(16, 16, k.colour);
    RefPtr<Texture2D> uniform(textureFromPixels(px.data(), 16, 16));
    // Texel (0, 0), the top-left 16th of the window; a white picture stays white.
    const bool white = k.colour.r == 255 && k.colour.g == 255 && k.colour.b == 255;
    px[white ? 3 : 0] = uint8_t(px[white ? 3 : 0] ^ 0x55);
    RefPtr<Texture2D> almost(textureFromPixels(px.data(), 16, 16));
    Sprite* page = add(uniform.get(), {kW / 2.0f, kH / 2.0f});
    page->setScale(kW / 16.0f, kH / 16.0f);
    page->setColor(k.tint);
    page->setOpacity(k.opacity);
    RefPtr<Image> filled = fullRedraw();
    EXPECT_EQ(stats().solidPictures, 1u);
    page->setTexture(almost.get());
    RefPtr<Image> sampled = fullRedraw();
    EXPECT_EQ(stats().solidPictures, 0u);
    int differ = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (x < kW / 16 + 1 && y >= kH - kH / 16 - 1) continue;  // where texel (0, 0) shows (y up)
            if (!(pixelAt(*filled, x, y) == pixelAt(*sampled, x, y))) ++differ;
        }
    EXPECT_EQ(differ, 0);

    // A texel changed in place: no longer one colour, and the change shows.
    page->setTexture(uniform.get());
    RefPtr<Image> image(uniform->newImage());
    std::memcpy(image->getData() + (8 * 16 + 8) * 4, "\x10\x20\x30\xff", 4);
    uniform->updateRegion(image.get(), PixelBox(8, 8, 9, 9));
    RefPtr<Image> changed = frame();
    EXPECT_EQ(stats().solidPictures, 0u);
    EXPECT_FALSE(pixelAt(*changed, kW / 2 + 4, kH / 2 - 4) == pixelAt(*filled, kW / 2 + 4, kH / 2 - 4));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneColourPicture,
    ::testing::Values(OneColourCase{"TranslucentPage", Color4B(20, 10, 40, 150), Color3B(255, 255, 255), 255},
                      OneColourCase{"OpaqueTintedHalfSeen", Color4B(200, 180, 90, 255), Color3B(250, 120, 60), 128},
                      OneColourCase{"WhiteTinted", Color4B(255, 255, 255, 200), Color3B(90, 200, 250), 230},
                      OneColourCase{"Opaque", Color4B(30, 160, 90, 255), Color3B(255, 255, 255), 255}),
    [](const ::testing::TestParamInfo<OneColourCase>& info) { return std::string(info.param.name); });

// Through SDL's renderer a painted texture sends up only the box that changed
// (with the padding column and row where it reaches the edge), and shows what a
// texture uploaded whole shows.
TEST_F(CompositorTest, APaintedTextureUploadsOnlyItsChangedBoxToSdl) {
    canvas.useSdlRenderer(true);
    RefPtr<Texture2D> painted(patternTexture(60, 40, true));
    Sprite* s = add(painted.get(), {100, 90});
    s->setRotation(17);  // turned, so the edge texels and the padding are sampled
    frame();
    EXPECT_EQ(painted->lastUploadPixels(), size_t(61 * 41));
    RefPtr<Image> image(painted->newImage());
    for (const PixelBox& box : {PixelBox(10, 10, 12, 12), PixelBox(57, 37, 60, 40)}) {
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) std::memcpy(image->getData() + (y * 60 + x) * 4, "\xf0\x10\x20\xff", 4);
        painted->updateRegion(image.get(), box);
        RefPtr<Image> shown = frame();
        const bool edge = box.x1 == 60;
        EXPECT_EQ(painted->lastUploadPixels(), size_t((box.width() + edge) * (box.height() + edge)));
        RefPtr<Texture2D> whole(textureFromPixels(image->getData(), 60, 40));
        s->setTexture(whole.get());
        RefPtr<Image> reference = frame();
        s->setTexture(painted.get());
        EXPECT_EQ(farApartShare(*shown, *reference, 0), 0.0) << "box at " << box.x0;
    }
    canvas.useSdlRenderer(false);
}

TEST_F(CompositorTest, BandsDrawnOnSeveralThreadsMeetWithoutASeam) {
    // Pictures across every band edge: turned, tinted, translucent, additive.
    for (int i = 0; i < 12; ++i) {
        Sprite* s = add(patternTexture(70, 50, i % 2 == 0), {20.0f + 19 * i, 10.0f + 15 * i});
        s->setRotation(float(i * 29));
        s->setScale(1.0f + 0.1f * float(i % 3));
        if (i % 3 == 1) s->setColor(Color3B(250, 140, 60));
        if (i % 4 == 3) s->setBlendMode(BlendMode::Additive);
    }
    const long long saved = Compositor::pixelsForThreads();
    const double savedMs = Compositor::threadsFromMs();
    Compositor::setPixelsForThreads(1LL << 40);
    RefPtr<Image> alone = fullRedraw();
    const Renderer::FrameStats one = stats();
    EXPECT_EQ(one.threads, 1);
    Compositor::setPixelsForThreads(0);
    Compositor::setThreadsFromMs(0);
    RefPtr<Image> together = fullRedraw();
    const Renderer::FrameStats several = stats();
    // Large enough, but quicker on one thread than the time threads wait for.
    Compositor::setThreadsFromMs(1e9);
    fullRedraw();
    const int quick = stats().threads;
    Compositor::setPixelsForThreads(saved);
    Compositor::setThreadsFromMs(savedMs);
    EXPECT_EQ(farApartShare(*alone, *together, 0), 0.0);
    EXPECT_EQ(several.pixels, one.pixels);
    if (WorkerPool::instance().size() > 1) {
        EXPECT_GT(several.threads, 1);
    }
    EXPECT_EQ(quick, 1);
    EXPECT_GT(Compositor::msPerMegapixel(), 0);
}

// SDL 2.26's triangle path crashed on a large turned quad (sides about 0.9 of a
// 768 x 1024 window, a picture of 769 px or more). The compositor samples it as
// any other: each pixel shows the texel under its centre.
class TurnedWindowQuad : public OwnCanvasTest, public ::testing::WithParamInterface<float> {};

TEST_P(TurnedWindowQuad, DrawsEveryPixelFromTheTexelUnderIt) {
    SoftwareCanvas canvas(768, 1024);
    ASSERT_TRUE(canvas.ok());
    RefPtr<Texture2D> texture(patternTexture(800, 800));
    RefPtr<Sprite> s(Sprite::createWithTexture(texture.get()));
    s->setPosition(384, 512);
    s->setScale(691.0f / 800, 922.0f / 800);
    s->setRotation(GetParam());
    canvas.renderer().beginFrame(kBlack);
    s->visit(canvas.renderer(), AffineTransform::identity(), 1);
    canvas.renderer().endFrame();
    RefPtr<Image> shot(canvas.readPixels());
    const AffineTransform toLocal = s->getWorldToNodeTransform();
    const std::vector<uint8_t>& px = texture->getPixels();
    int checked = 0;
    for (int y = 3; y < 1024; y += 37)
        for (int x = 3; x < 768; x += 29) {
            const Vec2 l = toLocal.apply(Vec2(x + 0.5f, y + 0.5f));
            const float margin = 0.05f;
            if (l.x < margin || l.y < margin || l.x > 800 - margin || l.y > 800 - margin) continue;
            if (std::fabs(l.x - std::round(l.x)) < margin || std::fabs(l.y - std::round(l.y)) < margin) continue;
            const size_t o = (size_t(799 - int(l.y)) * 800 + size_t(int(l.x))) * 4;
            ASSERT_EQ(pixelAt(*shot, x, y), Color4B(px[o], px[o + 1], px[o + 2], 255)) << x << "," << y;
            ++checked;
        }
    EXPECT_GT(checked, 300);
}

INSTANTIATE_TEST_SUITE_P(Compositor, TurnedWindowQuad, ::testing::Values(3.0f, 17.0f, 45.0f, 90.0f, 200.0f));

// --- our own loops against pixman -------------------------------------------------

// Upright pictures scaled up (rows copied from the row above), down (texels of a
// group of eight in one load, in two, or each on its own; pixel centres on texel
// edges), mirrored, faded, tinted, at their size, narrower than a group, half off
// the window, a translucent one-colour picture (a fill), and turned pictures
// (eight pixels at a time against one), over a background that shows blending.
struct OwnLoopCase {
    const char* name;
    int w, h;
    float scaleX, scaleY;
    Vec2 at;
    uint8_t opacity = 255;
    bool translucent = true;
    Color3B tint = Color3B(255, 255, 255);
    bool oneColour = false;
    float rotation = 0;
};
std::ostream& operator<<(std::ostream& os, const OwnLoopCase& c) { return os << c.name; }

class OwnLoops : public OwnCanvasTest, public ::testing::WithParamInterface<OwnLoopCase> {
protected:
    void TearDown() override {
        Compositor::setOwnLoops(true);
        OwnCanvasTest::TearDown();
    }
};

TEST_P(OwnLoops, DrawThePixelsPixmanDraws) {
    const OwnLoopCase& p = GetParam();
    SoftwareCanvas canvas(256, 192);
    ASSERT_TRUE(canvas.ok());
    RefPtr<Node> root(Node::create());
    Sprite* back = Sprite::createWithTexture(gradientTexture(64, 48));
    back->setScale(4);
    back->setPosition(128, 96);
    root->addChild(back);
    Sprite* s = Sprite::createWithTexture(p.oneColour ? solidTexture(p.w, p.h, Color4B(60, 90, 200, 180))
                                                      : patternTexture(p.w, p.h, p.translucent));
    s->setScale(p.scaleX, p.scaleY);
    s->setPosition(p.at);
    s->setOpacity(p.opacity);
    s->setColor(p.tint);
    s->setRotation(p.rotation);
    root->addChild(s);
    auto draw = [&](bool own, bool withPicture) {
        Compositor::setOwnLoops(own);
        s->setVisible(withPicture);
        canvas.renderer().invalidate();
        canvas.renderer().beginFrame(kBlack);
        root->visit(canvas.renderer(), AffineTransform::identity(), 1);
        canvas.renderer().endFrame();
        return RefPtr<Image>(canvas.readPixels());
    };
    RefPtr<Image> ours = draw(true, true), theirs = draw(false, true), without = draw(true, false);
    // The picture shows over a good part of its box, and pixman draws the very same pixels.
    const double box = std::min(p.w * std::fabs(p.scaleX), 256.0f) * std::min(p.h * std::fabs(p.scaleY), 192.0f);
    EXPECT_GT(farApartShare(*ours, *without, 0) * 256 * 192, 0.2 * box);
    EXPECT_EQ(farApartShare(*ours, *theirs, 0), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Compositor, OwnLoops,
    ::testing::Values(OwnLoopCase{"upOpaque", 37, 23, 3.3f, 2.7f, {100.3f, 90.7f}, 255, false},
                      OwnLoopCase{"upTranslucent", 37, 23, 3.3f, 2.7f, {120.6f, 80.2f}},
                      OwnLoopCase{"downTwoLoads", 200, 150, 0.6f, 0.55f, {128, 96}},
                      // Every pixel centre on a texel edge: the lower texel.
                      OwnLoopCase{"centresOnTexelEdges", 96, 64, 0.5f, 0.5f, {100, 80}, 255, false},
                      OwnLoopCase{"downEachOnItsOwn", 300, 200, 0.3f, 0.4f, {90.5f, 100}},
                      OwnLoopCase{"mirrored", 60, 40, -1.4f, 1.1f, {128, 96}},
                      OwnLoopCase{"mirroredDown", 180, 100, -0.7f, -0.9f, {128, 96}},
                      OwnLoopCase{"fadedOpaque", 50, 40, 1.9f, 1.3f, {128, 96}, 140, false},
                      OwnLoopCase{"fadedTranslucent", 90, 70, 0.8f, 0.8f, {100, 90}, 90},
                      OwnLoopCase{"wholePixels", 13, 29, 1, 1, {64, 50}},
                      OwnLoopCase{"wholePixelsOpaque", 83, 61, 1, 1, {70.5f, 40.25f}, 255, false},
                      OwnLoopCase{"narrow", 5, 9, 2.2f, 3, {30, 30}},
                      OwnLoopCase{"halfOffTheWindow", 120, 90, 1.5f, 1.5f, {10, 10}},
                      OwnLoopCase{"tinted", 40, 30, 1.3f, 1.6f, {150, 100}, 255, true, Color3B(255, 160, 90)},
                      OwnLoopCase{"oneColour", 16, 16, 12.5f, 9.4f, {128, 96}, 255, true, Color3B(255, 255, 255), true},
                      OwnLoopCase{"turned", 70, 50, 1.7f, 1.2f, {128, 96}, 255, true, Color3B(255, 255, 255), false, 33},
                      OwnLoopCase{"turnedFaded", 90, 40, 0.8f, 1.4f, {110, 90}, 120, false, Color3B(255, 255, 255), false,
                                  -71}),
    [](const ::testing::TestParamInfo<OwnLoopCase>& info) { return std::string(info.param.name); });

// --- a picture scaled far beyond the window ---------------------------------------

// The largest single allocation SDL is asked for while installed.
struct SdlAllocations {
    static inline size_t largest = 0;
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    SdlAllocations() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, free_);
        largest = 0;
    }
    ~SdlAllocations() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    static void note(size_t n) { largest = std::max(largest, n); }
    static void* countedMalloc(size_t n) {
        note(n);
        return malloc_(n);
    }
    static void* countedCalloc(size_t n, size_t k) {
        note(n * k);
        return calloc_(n, k);
    }
    static void* countedRealloc(void* p, size_t n) {
        note(n);
        return realloc_(p, n);
    }
};

struct HugeCase {
    const char* name;
    bool sdl;
    float scale;
    bool mirrored;
};

void PrintTo(const HugeCase& c, std::ostream* out) { *out << c.name; }

class HugeScaleTest : public OwnCanvasTest, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(HugeScaleTest, AsksForNoMoreThanTheWindowsShare) {
    const HugeCase& c = GetParam();
    constexpr int w = 200, h = 150;
    SoftwareCanvas canvas(w, h);
    ASSERT_TRUE(canvas.ok());
    canvas.useSdlRenderer(c.sdl);
    // 64 x 64 texels of four colours in 2 x 2 blocks of 32.
    std::vector<unsigned char> px(64 * 64 * 4);
    auto colourAt = [](int tx, int ty) {
        return Color4B(tx < 32 ? 220 : 30, ty < 32 ? 200 : 40, (tx < 32) == (ty < 32) ? 60 : 210, 255);
    };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color4B c = colourAt(x, y);
            std::memcpy(&px[size_t(y * 64 + x) * 4], &c, 4);
        }
    RefPtr<Texture2D> texture(textureFromPixels(px.data(), 64, 64));
    RefPtr<Sprite> s(Sprite::createWithTexture(texture.get()));
    // Texel (32, 32)'s corner sits at the window's centre.
    s->setPosition(w / 2.0f, h / 2.0f);
    s->setScale(c.mirrored ? -c.scale : c.scale, c.scale);
    RefPtr<Image> shot;
    {
        SdlAllocations watch;
        canvas.renderer().beginFrame(kBlack);
        s->visit(canvas.renderer(), AffineTransform::identity(), 1);
        canvas.renderer().endFrame();
        shot.reset(canvas.readPixels());
        EXPECT_LE(SdlAllocations::largest, size_t(w) * h * 4 * 2) << c.name;
    }
    // The four blocks meet at the centre, whatever the scale.
    for (const auto& [x, y] : {std::pair{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}}) {
        const bool left = (x < w / 2) != c.mirrored, top = y >= h / 2;
        EXPECT_EQ(pixelAt(*shot, x, y), colourAt(left ? 0 : 63, top ? 0 : 63)) << c.name << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Compositor, HugeScaleTest,
                         ::testing::Values(HugeCase{"compositor_6", false, 6, false},
                                           HugeCase{"compositor_1000", false, 1000, false},
                                           HugeCase{"compositor_1000_mirrored", false, 1000, true},
                                           HugeCase{"sdl_6", true, 6, false}, HugeCase{"sdl_100", true, 100, false},
                                           HugeCase{"sdl_1000", true, 1000, false},
                                           HugeCase{"sdl_1000_mirrored", true, 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- memory -------------------------------------------------------------------------

TEST_F(CompositorTest, CopiesStayWithinTheBudgetAndGoWhenNotDrawn) {
    const size_t saved = SoftPicture::budget();
    SoftPicture::setBudget(600 * 1024);  // two of the 256 KB copies below
    std::vector<RefPtr<Texture2D>> pictures;
    Sprite* s = add(nullptr, {128, 96});
    for (int i = 0; i < 6; ++i) {
        pictures.emplace_back(patternTexture(256, 256, true));
        s->setTexture(pictures.back().get());
        frame();
        EXPECT_LE(SoftPicture::totalBytes(), SoftPicture::budget()) << "frame " << i;
    }
    EXPECT_GT(SoftPicture::totalBytes(), 0u);
    // Back to the first picture: its copy is made again and draws the same.
    s->setTexture(pictures.front().get());
    RefPtr<Image> again = frame();
    EXPECT_EQ(farApartShare(*again, *fullRedraw(), 0), 0.0);
    // Nothing translucent on screen for a while: every copy goes.
    s->setVisible(false);
    for (uint64_t i = 0; i <= SoftPicture::kKeepFrames + 1; ++i) frame();
    EXPECT_EQ(SoftPicture::totalBytes(), 0u);
    SoftPicture::setBudget(saved);
}

// --- the same picture as SDL's own renderer ---------------------------------------

TEST_F(CompositorTest, DrawsWhatSdlsOwnRendererDraws) {
    // Opacity cascades, tints, mirrors, skew, additive blending, a label, a clipping
    // node inside a scrolled list, particles, a motion streak and a render texture.
    Node* group = Node::create();
    group->setPosition(20, 20);
    group->setOpacity(200);
    scene->addChild(group);
    Sprite* tinted = add(gradientTexture(30, 20, 170), {40, 40}, group);
    tinted->setColor(Color3B(255, 160, 90));
    tinted->setScale(-1.5f, 1.2f);
    Node* skew = Node::create();
    skew->setScale(1.6f, 0.7f);
    skew->setPosition(120, 40);
    scene->addChild(skew);
    add(gradientTexture(24, 24), {0, 0}, skew)->setRotation(30);
    Sprite* glow = add(solidTexture(30, 30, Color4B(60, 90, 200, 180)), {100, 120});
    glow->setBlendMode(BlendMode::Additive);
    Label* label = Label::createWithTTF("Varnelle", "", 22);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(250, 230, 90, 255));
    label->setPosition(190, 170);
    scene->addChild(label);

    ScrollView* list = ScrollView::create(Size(90, 60));
    list->setPosition(150, 90);
    scene->addChild(list);
    ClippingNode* clip = ClippingNode::create(Sprite::createWithTexture(gradientTexture(40, 40, 200)));
    clip->getStencil()->setPosition(45, 30);
    clip->setAlphaThreshold(0.6f);
    list->getContainer()->addChild(clip);
    add(gradientTexture(60, 50), {45, 30}, clip)->setRotation(-12);

    ParticleSystem* sparks = ParticleSystem::createWithDictionary(Plist::parse(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>maxParticles</key><integer>30</integer><key>duration</key><real>-1</real>"
        "<key>particleLifespan</key><real>2</real><key>emissionRate</key><real>60</real>"
        "<key>angleVariance</key><real>180</real><key>speed</key><real>40</real>"
        "<key>startParticleSize</key><real>14</real><key>startColorRed</key><real>1</real>"
        "<key>startColorAlpha</key><real>1</real><key>rotationEnd</key><real>180</real></dict></plist>"));
    sparks->setPosition(60, 140);
    scene->addChild(sparks);
    MotionStreak* streak = MotionStreak::create(1, 2, 8, Color3B(90, 250, 160), gradientTexture(8, 8, 150));
    scene->addChild(streak);
    for (int i = 0; i < 20; ++i) {
        streak->setPosition(20.0f + 8 * i, 100 + 20 * std::sin(i * 0.5f));
        frame();
    }
    RefPtr<RenderTexture> snapshot(RenderTexture::create(kW, kH));
    ASSERT_TRUE(snapshot->capture(group));
    snapshot->setPosition(30, -10);
    scene->addChild(snapshot.get());

    RefPtr<Image> ours = frame();
    canvas.useSdlRenderer(true);
    Director::getInstance()->drawScene();
    RefPtr<Image> sdl(canvas.readPixels());
    canvas.useSdlRenderer(false);
    EXPECT_LE(farApartShare(*ours, *sdl, 8), 0.02);
    // The same again with both drawing from nothing.
    EXPECT_EQ(farApartShare(*ours, *fullRedraw(), 0), 0.0);
}

// A spinner turning inside a clipping node (a popup's picture): frames where only
// the content moved are cut again in pieces. Each must show exactly what a clipping
// node cutting everything afresh shows, with either way of drawing.
TEST_F(CompositorTest, AClippingNodeCutInPiecesShowsWhatAFreshCutShows) {
    // A stencil with soft edges and a hole: alpha falls off from its middle.
    std::vector<unsigned char> px(160 * 128 * 4, 0);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 160; ++x) {
            const int dx = x - 80, dy = y - 64, d = dx * dx + dy * dy;
            px[size_t(y * 160 + x) * 4 + 3] = d < 100 ? 0 : uint8_t(std::max(0, 255 - d / 30));
        }
    RefPtr<Texture2D> stencil(textureFromPixels(px.data(), 160, 128));
    RefPtr<Texture2D> backdrop(patternTexture(150, 110, true)), spinner(patternTexture(18, 12, true));
    RefPtr<Texture2D> badge(gradientTexture(30, 30, 170));
    // Over the window's tiles 1..5 x 1..4; the spinner near the stencil's edge, the badge over it.
    auto build = [&](float turn) {
        ClippingNode* clip = ClippingNode::create(Sprite::createWithTexture(stencil.get()));
        clip->getStencil()->setAnchorPoint(Vec2(0, 0));
        clip->setPosition(32, 32);
        clip->setAlphaThreshold(0.2f);
        add(backdrop.get(), {80, 60}, clip);
        add(spinner.get(), {14, 20}, clip)->setRotation(turn);
        add(badge.get(), {22, 30}, clip)->setOpacity(200);
        scene->addChild(clip);
        return clip;
    };
    for (bool sdl : {false, true}) {
        SCOPED_TRACE(sdl ? "SDL's renderer" : "compositor");
        canvas.useSdlRenderer(sdl);
        ClippingNode* live = build(0);
        Sprite* turning = static_cast<Sprite*>(live->getChildren()[1]);
        frame();
        for (int i = 1; i <= 40; ++i) {
            turning->setRotation(11.0f * float(i));
            if (i % 8 == 0) {
                // Now and then a few pixels of the backdrop beside the spinner change too.
                RefPtr<Image> image(backdrop->newImage());
                const int x0 = 16 + i / 4;
                for (int y = 88; y < 94; ++y)
                    for (int x = x0; x < x0 + 8; ++x) std::memset(image->getData() + (y * 150 + x) * 4, 250, 4);
                backdrop->updateRegion(image.get(), PixelBox(x0, 88, x0 + 8, 94));
            }
            RefPtr<Image> got = frame();
            // Only the spinner's (and the changed pixels') tiles of the cut are shown again.
            if (!sdl) {
                EXPECT_LE(stats().dirtyTiles, 6u) << "frame " << i;
            }
            live->setVisible(false);
            ClippingNode* fresh = build(11.0f * float(i));
            RefPtr<Image> want = fullRedraw();
            fresh->removeFromParent();
            live->setVisible(true);
            frame();  // shows the live node again, unchanged
            ASSERT_EQ(farApartShare(*got, *want, 0), 0.0) << "frame " << i;
        }
        live->removeFromParent();
    }
    canvas.useSdlRenderer(false);
}

}  // namespace

namespace {

// Without a graphics card the desktop draws at the design size with the compositor
// and SDL only copies each changed frame, scaled, to the window.
class CompositorWindow : public OwnCanvasTest {};

TEST_F(CompositorWindow, ShowsEachChangedFrameByOneScaledCopy) {
    ASSERT_TRUE(SoftwareCanvas::initVideo());
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 384, 512, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window);
    ASSERT_NE(sdl, nullptr);
    SDL_RenderSetLogicalSize(sdl, 768, 1024);
    {
        Renderer renderer(nullptr, 768, 1024);
        renderer.useCompositorFor(sdl, 768, 1024);
        ASSERT_TRUE(renderer.isCompositing());
        RefPtr<Sprite> s(Sprite::createWithTexture(solidTexture(200, 200, Color4B(240, 20, 20, 255))));
        s->setPosition(200, 300);  // design pixels 100..300 x 200..400, y up
        auto frameAndRead = [&](int x, int y) {
            renderer.beginFrame(kBlack);
            s->visit(renderer, AffineTransform::identity(), 1);
            renderer.endFrame();
            const auto* px = static_cast<const uint8_t*>(window->pixels);
            const uint8_t* p = px + size_t(511 - y) * size_t(window->pitch) + size_t(x) * 4;
            return Color4B(p[0], p[1], p[2], p[3]);
        };
        // Half the design size: design (200, 300) is window (100, 150).
        EXPECT_EQ(frameAndRead(100, 150), Color4B(240, 20, 20, 255));
        EXPECT_EQ(frameAndRead(20, 20), kBlack);
        // Nothing changed: nothing is copied (a mark on the window stays).
        std::memset(window->pixels, 7, size_t(window->pitch) * 512);
        EXPECT_EQ(frameAndRead(100, 150), Color4B(7, 7, 7, 7));
        EXPECT_FALSE(renderer.getFrameStats().drawn);
        // A change is shown, and so is everything after the window was uncovered.
        s->setPosition(220, 300);
        EXPECT_EQ(frameAndRead(100, 150), Color4B(240, 20, 20, 255));
        std::memset(window->pixels, 7, size_t(window->pitch) * 512);
        renderer.invalidate();
        EXPECT_EQ(frameAndRead(20, 20), kBlack);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(window);
}

}  // namespace
