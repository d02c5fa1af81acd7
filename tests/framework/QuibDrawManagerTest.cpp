#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibDrawManager.h"
#include "support/PictureFolder.h"
#include "support/PixelProbe.h"

using namespace engine;
using testsupport::PictureFolder;

namespace {

const Color4B kClear(0, 0, 0, 0);
const Color4B kRed(255, 0, 0, 255);

// Pixel (x, y) of a picture with rows counted upward, as the painter reads it
// (picture row H - y; y = 0 has no row).
Color4B at(const Image* image, int x, int y) { return image->getPixel(x, image->getHeight() - y); }

// The same pixel of what a texture shows.
Color4B shown(const Texture2D* texture, int x, int y) {
    const int row = texture->getPixelsHigh() - y;
    const size_t o = (size_t(row) * size_t(texture->getPixelsWide()) + size_t(x)) * 4;
    const auto& p = texture->getPixels();
    return Color4B(p[o], p[o + 1], p[o + 2], p[o + 3]);
}

class QuibDrawManagerTest : public ::testing::Test {
protected:
    void SetUp() override { painter()->resetToDefaults(); }
    void TearDown() override {
        painter()->resetToDefaults();
        AutoreleasePool::instance().drain();
    }
    static QuibDrawManager* painter() { return QuibDrawManager::getInstance(); }

    // A layer sprite showing `file`, lower-left corner at `origin` of the world.
    RefPtr<Sprite> layer(const std::string& file, Vec2 origin = {0, 0}) {
        RefPtr<Sprite> s(Sprite::create(file));
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(origin);
        return s;
    }

    // A clear working picture and a red source of w x h under "w0.png" / "w.png".
    RefPtr<Sprite> redLayer(int w, int h, Vec2 origin = {0, 0}) {
        EXPECT_TRUE(pictures.write("w0.png", w, h, kClear));
        EXPECT_TRUE(pictures.write("w.png", w, h, kRed));
        return layer("w0.png", origin);
    }

    // Every pixel (rows counted upward, y = 1..H) is red exactly where `want` says.
    static void expectPainted(const Image* image, const std::function<bool(int x, int y)>& want) {
        int wrong = 0;
        for (int y = 1; y <= image->getHeight(); ++y)
            for (int x = 0; x < image->getWidth(); ++x) {
                const bool red = at(image, x, y) == kRed;
                if (red != want(x, y) && ++wrong <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") red=" << red;
            }
        EXPECT_EQ(wrong, 0);
    }

    PictureFolder pictures;
};

// --- path walk ---------------------------------------------------------------

struct WalkCase {
    const char* name;
    Vec2 from, to;
    DRAWTYPE type;
    bool isAuto;
    size_t strips;
    bool alongY;        // strips stand across a move along y
    Vec2 first, second, last;  // truncated centres of strips 0, 1 and the last
};

TEST_F(QuibDrawManagerTest, PathWalkQueuesDiscThenOneStripPerPixelOfTheLongerAxis) {
    RefPtr<Image> canvas(Image::create());
    std::vector<unsigned char> px(300 * 300 * 4, 0);
    ASSERT_TRUE(canvas->initWithRawData(px.data(), 300, 300));
    const WalkCase cases[] = {
        {"right 20", {50, 100}, {70, 100}, DRAWTYPE_COPY, true, 21, false, {50, 100}, {51, 100}, {70, 100}},
        {"left 20", {70, 100}, {50, 100}, DRAWTYPE_COPY, true, 21, false, {70, 100}, {69, 100}, {50, 100}},
        {"up 20 keeps x", {50.7f, 100}, {50.7f, 120}, DRAWTYPE_COPY, true, 21, true, {50, 100}, {50, 101}, {50, 120}},
        {"down 19.5", {50, 120}, {50, 100.5f}, DRAWTYPE_COPY, true, 20, true, {50, 120}, {50, 119}, {50, 101}},
        {"shorter than a pixel", {50.2f, 100.2f}, {50.6f, 100.5f}, DRAWTYPE_COPY, true, 1, true, {50, 100}, {50, 100},
         {50, 100}},
        {"no move", {50, 100}, {50, 100}, DRAWTYPE_COPY, true, 1, true, {50, 100}, {50, 100}, {50, 100}},
        {"diagonal counts as y", {10, 10}, {40, 40}, DRAWTYPE_COPY, true, 31, true, {10, 10}, {11, 11}, {40, 40}},
        {"slope along x", {50, 50}, {82, 58}, DRAWTYPE_COPY, true, 33, false, {50, 50}, {51, 50}, {82, 58}},
        {"slope along y", {50, 50}, {58, 82}, DRAWTYPE_COPY, true, 33, true, {50, 50}, {50, 51}, {58, 82}},
        {"slope along -y", {58, 82}, {50, 50}, DRAWTYPE_COPY, true, 33, true, {58, 82}, {57, 81}, {50, 50}},
        {"cover strips", {50, 100}, {70, 100}, DRAWTYPE_COVER, true, 21, false, {50, 100}, {51, 100}, {70, 100}},
        {"clear strips", {50, 100}, {50, 120}, DRAWTYPE_CLEAR, true, 21, true, {50, 100}, {50, 101}, {50, 120}},
        {"no automatic stroke", {50, 100}, {70, 100}, DRAWTYPE_COPY, false, 0, false, {}, {}, {}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        painter()->resetToDefaults();
        painter()->setInitImage(canvas.get());
        painter()->setRadius(30);
        painter()->setDrawType(c.type);
        painter()->setIsAuto(c.isAuto);
        painter()->onDecodeDrawImage(c.from, c.to);
        const std::vector<DrawRect>& q = painter()->getQueue();
        ASSERT_EQ(q.size(), c.strips + 1);

        // The disc at the tip comes first.
        const DrawRect& disc = q[0];
        EXPECT_TRUE(disc.circle);
        EXPECT_EQ(disc.centerX, int(c.to.x));
        EXPECT_EQ(disc.centerY, int(c.to.y));
        EXPECT_EQ(disc.left, int(c.to.x - 30));
        EXPECT_EQ(disc.right, int(c.to.x + 30));
        EXPECT_EQ(disc.bottom, int(c.to.y - 30));
        EXPECT_EQ(disc.top, int(c.to.y + 30));
        if (c.strips == 0) continue;

        // Strips: 11 pixels thick in copy mode, 1 otherwise, 61 long.
        const int across = c.type == DRAWTYPE_COPY ? 10 : 0;
        for (size_t i = 1; i < q.size(); ++i) {
            const DrawRect& s = q[i];
            EXPECT_FALSE(s.circle);
            EXPECT_EQ(s.right - s.left, c.alongY ? 60 : across) << "strip " << i;
            EXPECT_EQ(s.top - s.bottom, c.alongY ? across : 60) << "strip " << i;
        }
        EXPECT_EQ(Vec2(float(q[1].centerX), float(q[1].centerY)), c.first);
        if (c.strips > 1) {
            EXPECT_EQ(Vec2(float(q[2].centerX), float(q[2].centerY)), c.second);
        }
        EXPECT_EQ(Vec2(float(q.back().centerX), float(q.back().centerY)), c.last);
    }
}

TEST_F(QuibDrawManagerTest, StepAtTheLastPointPaintsTheDiscAndA61By11Bar) {
    RefPtr<Sprite> s = redLayer(100, 100);
    Texture2D* before = s->getTexture();
    painter()->onDrawBegan(Vec2(50, 50));
    painter()->onDrawImage(s.get(), Vec2(50, 50), "w0.png", "w.png", DRAWTYPE_COPY, 30, true);

    Image* working = painter()->getInitImageIcon("w0.png");
    expectPainted(working, [](int x, int y) {
        const bool disc = (x - 50) * (x - 50) + (y - 50) * (y - 50) < 900;
        const bool bar = x >= 20 && x <= 80 && y >= 45 && y <= 55;
        return disc || bar;
    });
    // The sprite shows a new texture made from the whole working picture.
    ASSERT_NE(s->getTexture(), before);
    EXPECT_EQ(s->getTexture()->getPixels(), std::vector<uint8_t>(working->getData(), working->getData() + working->getDataLen()));
    EXPECT_EQ(s->getTexture()->getFile(), "w0.png");
    EXPECT_EQ(painter()->getLastPoint(), Vec2(50, 50));
    EXPECT_TRUE(painter()->getQueue().empty());
}

TEST_F(QuibDrawManagerTest, LaterStepsCopyOnlyThePaintedBoxIntoTheLayersOwnTexture) {
    RefPtr<Sprite> s = redLayer(200, 100);
    painter()->onDrawBegan(Vec2(40, 50));
    painter()->onDrawImage(s.get(), Vec2(40, 50), "w0.png", "w.png", DRAWTYPE_COPY, 10, false);
    RefPtr<Texture2D> own(s->getTexture());
    const uint64_t before = own->getGeneration();
    // A disc of radius 10 at (150, 60) is queued as columns 140..160, rows 50..70 upward:
    // picture rows 100 - 70 .. 100 - 50.
    painter()->onDrawImage(s.get(), Vec2(150, 60), "w0.png", "w.png", DRAWTYPE_COPY, 10, false);
    EXPECT_EQ(s->getTexture(), own.get());
    EXPECT_EQ(own->changedSince(before), PixelBox(140, 30, 161, 51));
    Image* working = painter()->getInitImageIcon("w0.png");
    EXPECT_EQ(own->getPixels(), std::vector<uint8_t>(working->getData(), working->getData() + working->getDataLen()));
    // A step that paints nothing changes nothing.
    const uint64_t painted = own->getGeneration();
    painter()->onDrawImage(s.get(), Vec2(150, -40), "w0.png", "w.png", DRAWTYPE_COPY, 10, false);
    EXPECT_EQ(own->getGeneration(), painted);
}

TEST_F(QuibDrawManagerTest, HorizontalMovePaintsDiscAndBarsAlongThePath) {
    RefPtr<Sprite> s = redLayer(160, 120);
    painter()->onDrawBegan(Vec2(50, 60));
    painter()->onDrawImage(s.get(), Vec2(70, 60), "w0.png", "w.png", DRAWTYPE_COPY, 30, true);
    // 21 bars 11 wide and 61 tall at x = 50 .. 70 make one block 45 .. 75 by 30 .. 90.
    expectPainted(painter()->getInitImageIcon("w0.png"), [](int x, int y) {
        const bool disc = (x - 70) * (x - 70) + (y - 60) * (y - 60) < 900;
        const bool bars = x >= 45 && x <= 75 && y >= 30 && y <= 90;
        return disc || bars;
    });
}

TEST_F(QuibDrawManagerTest, FirstStepWithoutBeganStartsTheStrokeAtTheWorldOrigin) {
    // The layer's lower-left corner stands at (100, 100): the world origin is
    // (-100, -100) of the layer, so the stroke crosses it diagonally.
    RefPtr<Sprite> s = redLayer(100, 100, {100, 100});
    painter()->onDrawImage(s.get(), Vec2(150, 150), "w0.png", "w.png", DRAWTYPE_COPY, 30, true);
    const Image* working = painter()->getInitImageIcon("w0.png");
    EXPECT_EQ(at(working, 5, 5), kRed);      // on the diagonal, far from the disc
    EXPECT_EQ(at(working, 5, 95), kClear);   // off it
    EXPECT_EQ(at(working, 95, 5), kClear);
    EXPECT_EQ(painter()->getLastPoint(), Vec2(150, 150));
}

// --- edges of the picture ------------------------------------------------------

TEST_F(QuibDrawManagerTest, RowZeroIsNeverPaintedAndRowHIsTheTopRow) {
    RefPtr<Sprite> s = redLayer(40, 40);
    Texture2D* before = s->getTexture();
    // A disc that reaches only y = 0 paints nothing, and the texture stays.
    painter()->onDrawBegan(Vec2(20, -4));
    painter()->onDrawImage(s.get(), Vec2(20, -4), "w0.png", "w.png", DRAWTYPE_COPY, 5, false);
    expectPainted(painter()->getInitImageIcon("w0.png"), [](int, int) { return false; });
    EXPECT_EQ(s->getTexture(), before);

    // y = H = 40 paints the picture's top row; y = 41 .. is beyond it.
    painter()->onDrawImage(s.get(), Vec2(20, 44), "w0.png", "w.png", DRAWTYPE_COPY, 5, false);
    const Image* working = painter()->getInitImageIcon("w0.png");
    for (int x = 0; x < 40; ++x) EXPECT_EQ(working->getPixel(x, 0) == kRed, x >= 18 && x <= 22) << "column " << x;
    expectPainted(working, [](int x, int y) { return y == 40 && x >= 18 && x <= 22; });
    EXPECT_NE(s->getTexture(), before);
}

TEST_F(QuibDrawManagerTest, PixelsBeyondTheSidesAreSkippedNotWrapped) {
    RefPtr<Sprite> s = redLayer(40, 40);
    // Discs hanging over the right and the left edge; column 40 would land in
    // column 0 of the next row and column -1 in column 39 of the row before.
    painter()->onDrawImage(s.get(), Vec2(42, 20), "w0.png", "w.png", DRAWTYPE_COPY, 5, false);
    painter()->onDrawImage(s.get(), Vec2(-3, 10), "w0.png", "w.png", DRAWTYPE_COPY, 5, false);
    expectPainted(painter()->getInitImageIcon("w0.png"), [](int x, int y) {
        return (x - 42) * (x - 42) + (y - 20) * (y - 20) < 25 || (x + 3) * (x + 3) + (y - 10) * (y - 10) < 25;
    });
}

TEST_F(QuibDrawManagerTest, ASmallerSourcePaintsOnlyWhereItsBytesReach) {
    // Working 40 x 40, source 20 x 20 (1600 bytes): offset o of (x, y) is
    // 4 (x + 40 (40 - y)), so only rows with 40 - y < 10 have source bytes, and
    // they take the source byte at the same offset, not the same pixel.
    ASSERT_TRUE(pictures.write("w0.png", 40, 40, kClear));
    ASSERT_TRUE(pictures.write("small.png", 20, 20, [](int x, int row) {
        const int index = row * 20 + x;
        return Color4B(uint8_t(index % 256), uint8_t(index / 256), 7, 255);
    }));
    RefPtr<Sprite> s = layer("w0.png");
    painter()->onDrawImage(s.get(), Vec2(20, 30), "w0.png", "small.png", DRAWTYPE_COPY, 8, false);
    const Image* working = painter()->getInitImageIcon("w0.png");
    EXPECT_EQ(at(working, 20, 35), Color4B(220 % 256, 0, 7, 255));  // offset 4 x 220
    EXPECT_EQ(at(working, 20, 31), Color4B(380 % 256, 1, 7, 255));  // offset 4 x 380
    EXPECT_EQ(at(working, 20, 30), kClear);                          // offset 4 x 420, past the source
    EXPECT_EQ(at(working, 20, 25), kClear);
}

TEST_F(QuibDrawManagerTest, PicturesWithoutAlphaArePaintedAsFourBytesAPixel) {
    // Both pictures saved as 24-bit RGB: painted at 3 bytes a pixel, the offsets
    // would drift off the rows and run past the data.
    auto writeRgb = [&](const std::string& name, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        if (!surface) return false;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, r, g, b));
        const bool ok = IMG_SavePNG(surface, (pictures.path() + "/" + name).c_str()) == 0;
        SDL_FreeSurface(surface);
        // The file really is 3 channels: colour type 2 in its header.
        const std::optional<std::string> bytes = FileUtils::getInstance()->getContents(name);
        return ok && bytes && bytes->size() > 25 && (*bytes)[25] == 2;
    };
    ASSERT_TRUE(writeRgb("rgb0.png", 50, 40, 255, 255, 255));
    ASSERT_TRUE(writeRgb("rgb.png", 50, 40, 0, 200, 0));
    RefPtr<Sprite> s = layer("rgb0.png");
    painter()->onDrawImage(s.get(), Vec2(25, 20), "rgb0.png", "rgb.png", DRAWTYPE_COPY, 6, false);
    const Image* working = painter()->getInitImageIcon("rgb0.png");
    ASSERT_EQ(working->getDataLen(), size_t(50 * 40 * 4));
    ASSERT_EQ(painter()->getDrawImageIcon("rgb.png")->getDataLen(), size_t(50 * 40 * 4));
    const Color4B green(0, 200, 0, 255), white(255, 255, 255, 255);
    int wrong = 0;
    for (int y = 1; y <= 40; ++y)
        for (int x = 0; x < 50; ++x) {
            const bool inside = (x - 25) * (x - 25) + (y - 20) * (y - 20) < 36;
            if (!(at(working, x, y) == (inside ? green : white)) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(shown(s->getTexture(), 25, 20), green);
}

TEST_F(QuibDrawManagerTest, FarStrokesOnATinyLayerStayBounded) {
    // A layer almost scaled away (as while it grows in from 0) turns a short move
    // into tens of millions of node-space pixels; only the strips that can reach
    // the picture are visited.
    RefPtr<Sprite> s = redLayer(40, 40);
    s->setScale(1e-4f);
    painter()->onDrawBegan(Vec2(-5000, -5000));
    painter()->onDrawImage(s.get(), Vec2(0.002f, 0.002f), "w0.png", "w.png", DRAWTYPE_COPY, 5, true);
    const Image* working = painter()->getInitImageIcon("w0.png");
    EXPECT_EQ(at(working, 20, 20), kRed);
    EXPECT_EQ(at(working, 10, 10), kRed);  // the path's end inside the picture
    // A layer scaled to zero has no node space: nothing is painted, the stroke moves on.
    s->setScale(0);
    painter()->onClearDrawImage("w0.png");
    painter()->onDrawImage(s.get(), Vec2(1, 1), "w0.png", "w.png", DRAWTYPE_COPY, 5, true);
    expectPainted(painter()->getInitImageIcon("w0.png"), [](int, int) { return false; });
    EXPECT_EQ(painter()->getLastPoint(), Vec2(1, 1));
}

// --- modes ---------------------------------------------------------------------

TEST_F(QuibDrawManagerTest, CoverWeightFallsFromTheCentreToTheRim) {
    ASSERT_TRUE(pictures.write("c0.png", 100, 100, Color4B(0, 0, 0, 0)));
    ASSERT_TRUE(pictures.write("c.png", 100, 100, Color4B(240, 240, 240, 240)));
    RefPtr<Sprite> s = layer("c0.png");
    painter()->onDrawImage(s.get(), Vec2(50, 50), "c0.png", "c.png", DRAWTYPE_COVER, 30, false);
    const Image* working = painter()->getInitImageIcon("c0.png");
    struct Case {
        int dx, dy;
        int value;  // 240 x (30 - d) / 30, truncated
    };
    const Case cases[] = {
        {0, 0, 240},    // centre: the source pixel
        {29, 0, 8},     // d = r - 1: weight 1/30
        {0, -29, 8},
        {3, 4, 200},    // d = 5
        {20, 21, 8},    // d = 29 exactly
        {21, 21, 8},    // d = trunc(29.7) = 29
        {-15, 0, 120},  // half way
        {30, 0, 0},     // on the rim: outside the circle, untouched
    };
    for (const Case& c : cases) {
        const Color4B p = at(working, 50 + c.dx, 50 + c.dy);
        EXPECT_EQ(int(p.r), c.value) << c.dx << ", " << c.dy;
        EXPECT_EQ(int(p.a), c.value) << c.dx << ", " << c.dy;
    }
}

TEST_F(QuibDrawManagerTest, ClearFadesBy0Point6EachPassAndEachQueuedArea) {
    ASSERT_TRUE(pictures.write("k0.png", 60, 60, Color4B(200, 200, 200, 200)));
    ASSERT_TRUE(pictures.write("k.png", 60, 60, Color4B(0, 0, 0, 0)));
    RefPtr<Sprite> s = layer("k0.png");
    const Image* working = painter()->getInitImageIcon("k0.png");
    for (int value : {120, 72, 43}) {
        painter()->onDrawImage(s.get(), Vec2(30, 30), "k0.png", "k.png", DRAWTYPE_CLEAR, 5, false);
        EXPECT_EQ(at(working, 30, 30), Color4B(value, value, value, value));
    }
    // With the automatic stroke the strip at the same point blends the centre row again.
    painter()->onClearDrawImage("k0.png");
    painter()->onDrawBegan(Vec2(30, 30));
    painter()->onDrawImage(s.get(), Vec2(30, 30), "k0.png", "k.png", DRAWTYPE_CLEAR, 5, true);
    EXPECT_EQ(at(working, 30, 30).r, 72);  // disc and strip
    EXPECT_EQ(at(working, 30, 31).r, 120);  // disc only
    EXPECT_EQ(at(working, 35, 30).r, 120);  // strip only (the rim is outside the disc)
}

TEST_F(QuibDrawManagerTest, NullTargetAndZeroRadiusPaintNothing) {
    RefPtr<Sprite> s = redLayer(40, 40);
    Texture2D* before = s->getTexture();
    painter()->onDrawBegan(Vec2(5, 5));
    painter()->onDrawImage(nullptr, Vec2(20, 20), "w0.png", "w.png", DRAWTYPE_COPY, 30, true);
    EXPECT_EQ(painter()->getLastPoint(), Vec2(5, 5));
    EXPECT_EQ(painter()->getInitCacheSize(), 0u);

    for (int radius : {0, -3}) {
        painter()->onDrawImage(s.get(), Vec2(20, 20), "w0.png", "w.png", DRAWTYPE_COPY, radius, true);
        painter()->onDrawImage(s.get(), Vec2(20, 22), "w0.png", "w.png", DRAWTYPE_COVER, radius, true);
    }
    expectPainted(painter()->getInitImageIcon("w0.png"), [](int, int) { return false; });
    EXPECT_EQ(s->getTexture(), before);
    EXPECT_EQ(painter()->getLastPoint(), Vec2(20, 22));
}

TEST_F(QuibDrawManagerTest, MissingPicturesPaintNothingAndAreDecodedOnce) {
    RefPtr<Sprite> s = redLayer(40, 40);
    Texture2D* before = s->getTexture();
    painter()->onDrawImage(s.get(), Vec2(20, 20), "nothing0.png", "w.png", DRAWTYPE_COPY, 10, true);
    painter()->onDrawImage(s.get(), Vec2(20, 20), "w0.png", "nothing.png", DRAWTYPE_COPY, 10, true);
    painter()->onDrawImage(s.get(), Vec2(20, 20), "nothing0.png", "w.png", DRAWTYPE_COPY, 10, true);
    EXPECT_EQ(s->getTexture(), before);
    EXPECT_TRUE(painter()->getInitImageIcon("nothing0.png")->empty());
    EXPECT_EQ(painter()->getInitCacheSize(), 2u);
    EXPECT_EQ(painter()->getDrawCacheSize(), 2u);
}

// --- caches ----------------------------------------------------------------------

TEST_F(QuibDrawManagerTest, OneWorkingPathIsOneImageForEverySprite) {
    ASSERT_TRUE(pictures.write("w0.png", 40, 40, kClear));
    ASSERT_TRUE(pictures.write("w.png", 40, 40, kRed));
    RefPtr<Sprite> a = layer("w0.png", {0, 0});
    RefPtr<Sprite> b = layer("w0.png", {100, 0});
    painter()->onDrawBegan(Vec2(10, 10));
    painter()->onDrawImage(a.get(), Vec2(10, 10), "w0.png", "w.png", DRAWTYPE_COPY, 3, false);
    painter()->onDrawImage(b.get(), Vec2(130, 30), "w0.png", "w.png", DRAWTYPE_COPY, 3, false);
    EXPECT_EQ(painter()->getInitCacheSize(), 1u);
    // b shows a's stroke as well as its own; a shows both after its next step.
    EXPECT_EQ(shown(b->getTexture(), 10, 10), kRed);
    EXPECT_EQ(shown(b->getTexture(), 30, 30), kRed);
    EXPECT_EQ(shown(a->getTexture(), 30, 30), kClear);
    painter()->onDrawImage(a.get(), Vec2(20, 20), "w0.png", "w.png", DRAWTYPE_COPY, 3, false);
    EXPECT_EQ(shown(a->getTexture(), 30, 30), kRed);
    EXPECT_EQ(shown(a->getTexture(), 20, 20), kRed);
    // The same path in the source cache is an image of its own.
    EXPECT_NE(painter()->getDrawImageIcon("w0.png"), painter()->getInitImageIcon("w0.png"));
}

TEST_F(QuibDrawManagerTest, ClearDrawImageRestoresTheFilesPixelsInPlace) {
    RefPtr<Sprite> s = redLayer(40, 40);
    s->setContentSize(Size(80, 80));  // a layout-sized layer keeps its size
    painter()->onDrawImage(s.get(), Vec2(10, 10), "w0.png", "w.png", DRAWTYPE_COPY, 5, false);
    Image* working = painter()->getInitImageIcon("w0.png");
    Image* source = painter()->getDrawImageIcon("w.png");
    ASSERT_EQ(at(working, 10, 10), kRed);
    EXPECT_EQ(s->getContentSize(), Size(80, 80));

    painter()->onClearDrawImage("never-painted0.png");  // ignored
    painter()->onClearDrawImage("w0.png");
    EXPECT_EQ(painter()->getInitCacheSize(), 1u);
    EXPECT_EQ(painter()->getInitImageIcon("w0.png"), working);
    EXPECT_EQ(painter()->getDrawImageIcon("w.png"), source);
    expectPainted(working, [](int, int) { return false; });
    // The sprite is not touched until the next step, which shows the clean picture
    // plus the new stroke only.
    EXPECT_EQ(shown(s->getTexture(), 10, 10), kRed);
    painter()->onDrawImage(s.get(), Vec2(30, 30), "w0.png", "w.png", DRAWTYPE_COPY, 5, false);
    EXPECT_EQ(shown(s->getTexture(), 10, 10), kClear);
    EXPECT_EQ(shown(s->getTexture(), 30, 30), kRed);
}

TEST_F(QuibDrawManagerTest, DrawImageAllLoadsAnotherFileUnderTheWorkingKey) {
    RefPtr<Sprite> s = redLayer(40, 40);
    ASSERT_TRUE(pictures.write("blue.png", 40, 40, Color4B(0, 0, 255, 255)));
    painter()->onDrawImage(s.get(), Vec2(10, 10), "w0.png", "w.png", DRAWTYPE_COPY, 5, false);
    Image* working = painter()->getInitImageIcon("w0.png");
    painter()->onDrawImageAll("w0.png", "blue.png");
    EXPECT_EQ(painter()->getInitImageIcon("w0.png"), working);
    EXPECT_EQ(at(working, 10, 10), Color4B(0, 0, 255, 255));
    // A key not painted yet starts from the other file too.
    painter()->onDrawImageAll("fresh0.png", "blue.png");
    EXPECT_EQ(at(painter()->getInitImageIcon("fresh0.png"), 5, 5), Color4B(0, 0, 255, 255));
    EXPECT_EQ(painter()->getInitCacheSize(), 2u);
}

}  // namespace
