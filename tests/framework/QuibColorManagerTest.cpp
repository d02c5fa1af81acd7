#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibColorManager.h"
#include "support/PictureFolder.h"
#include "support/PixelProbe.h"

using namespace engine;
using testsupport::PictureFolder;

namespace {

const Color3B kA(200, 50, 50);
const Color3B kB(50, 50, 200);
const Color3B kGreen(10, 220, 10);

// 'A' and 'B' two colours, '#' black outline, 'a' colour A half transparent,
// 'x' colour A already at the fill marker alpha 254.
Color4B fromChar(char c) {
    switch (c) {
        case 'A': return Color4B(kA, 255);
        case 'B': return Color4B(kB, 255);
        case 'a': return Color4B(kA, 128);
        case 'x': return Color4B(kA, 254);
        default: return Color4B(0, 0, 0, 255);
    }
}

// Rows top first; pixel (x, y) below counts rows upward (y = H is the top row).
const std::vector<std::string> kRegions = {
    "AAA#AAA",  // y = 5
    "AaA#AxA",  // y = 4
    "AAA#AAA",  // y = 3
    "#######",  // y = 2
    "#A#BBBB",  // y = 1
};

Color4B at(const Image* image, int x, int y) { return image->getPixel(x, image->getHeight() - y); }

Color4B shown(const Texture2D* texture, int x, int y) {
    const size_t o = (size_t(texture->getPixelsHigh() - y) * size_t(texture->getPixelsWide()) + size_t(x)) * 4;
    const auto& p = texture->getPixels();
    return Color4B(p[o], p[o + 1], p[o + 2], p[o + 3]);
}

class QuibColorManagerTest : public ::testing::Test {
protected:
    void SetUp() override { colors()->resetToDefaults(); }
    void TearDown() override {
        colors()->resetToDefaults();
        AutoreleasePool::instance().drain();
    }
    static QuibColorManager* colors() { return QuibColorManager::getInstance(); }

    // Writes the map as "map.png" and shows it on a sprite whose lower-left corner is at `origin`.
    RefPtr<Sprite> load(const std::vector<std::string>& rows, Vec2 origin = {0, 0}) {
        EXPECT_TRUE(pictures.write("map.png", int(rows[0].size()), int(rows.size()),
                                   [&rows](int x, int row) { return fromChar(rows[size_t(row)][size_t(x)]); }));
        RefPtr<Sprite> s(Sprite::create("map.png"));
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(origin);
        colors()->addColorImage(s.get(), "map.png");
        return s;
    }

    PictureFolder pictures;
};

TEST_F(QuibColorManagerTest, ClickPicksOnlyColouredPixelsInsideThePicture) {
    RefPtr<Sprite> s = load(kRegions);
    struct Case {
        int x, y;
        bool picks;
        Color3B picked;  // black when nothing is picked
    };
    const Case cases[] = {
        {0, 5, true, kA},                 // top-left A
        {3, 5, false, Color3B(0, 0, 0)},  // black outline
        {4, 1, true, kB},
        {1, 4, true, kA},                 // half transparent still picks
        {0, 0, false, Color3B(0, 0, 0)},  // row 0 has no picture row
        {7, 3, false, Color3B(0, 0, 0)},  // column W
        {-1, 3, false, Color3B(0, 0, 0)},
        {2, 6, false, Color3B(0, 0, 0)},  // above the top row
    };
    for (const Case& c : cases) {
        colors()->resetToDefaults();
        colors()->addColorImage(s.get(), "map.png");
        EXPECT_EQ(colors()->onClickColor(c.x, c.y), c.picks) << c.x << ", " << c.y;
        EXPECT_EQ(colors()->getPickedColor(), c.picked) << c.x << ", " << c.y;
    }
}

TEST_F(QuibColorManagerTest, FillSpreadsByGenerationsWithinTheOutline) {
    load(kRegions);
    Image* image = colors()->getImage();
    ASSERT_TRUE(colors()->onClickColor(1, 5));
    colors()->decodeDrawImage(Vec2(1, 5), kGreen);

    // The left region is filled and marked 254, except the half-transparent pixel;
    // the right region of the same colour lies behind the outline.
    for (int y = 3; y <= 5; ++y)
        for (int x = 0; x <= 2; ++x) {
            if (x == 1 && y == 4)
                EXPECT_EQ(at(image, x, y), Color4B(kA, 128));
            else
                EXPECT_EQ(at(image, x, y), Color4B(kGreen, 254)) << x << ", " << y;
        }
    EXPECT_EQ(at(image, 4, 5), Color4B(kA, 255));
    EXPECT_EQ(at(image, 5, 4), Color4B(kA, 254));
    EXPECT_EQ(at(image, 3, 4), Color4B(0, 0, 0, 255));

    // The reset turns every marker back to opaque, also one the picture came with.
    colors()->drawImageEnd();
    EXPECT_EQ(at(image, 0, 3), Color4B(kGreen, 255));
    EXPECT_EQ(at(image, 1, 5), Color4B(kGreen, 255));
    EXPECT_EQ(at(image, 5, 4), Color4B(kA, 255));
    EXPECT_EQ(at(image, 1, 4), Color4B(kA, 128));

    // The fill starts at the point's neighbours: a pixel walled in on all four
    // sides (and by the missing row 0) keeps its colour.
    ASSERT_TRUE(colors()->onClickColor(1, 1));
    colors()->decodeDrawImage(Vec2(1, 1), kGreen);
    EXPECT_EQ(at(image, 1, 1), Color4B(kA, 255));
}

TEST_F(QuibColorManagerTest, DrawColorFillsAtAWorldPointAndShowsThePicture) {
    RefPtr<Sprite> s = load(kRegions, {100, 50});
    Texture2D* before = s->getTexture();
    colors()->drawColor(Vec2(103.5f, 52.5f), kGreen);  // the outline: nothing
    EXPECT_EQ(s->getTexture(), before);

    colors()->drawColor(Vec2(104.5f, 51.2f), kGreen);  // pixel (4, 1): the B strip
    ASSERT_NE(s->getTexture(), before);
    for (int x = 3; x <= 6; ++x) {
        EXPECT_EQ(Color3B(shown(s->getTexture(), x, 1).r, shown(s->getTexture(), x, 1).g, shown(s->getTexture(), x, 1).b),
                  kGreen);
        EXPECT_EQ(at(colors()->getImage(), x, 1), Color4B(kGreen, 255));  // marker reset after the upload
    }
    EXPECT_EQ(shown(s->getTexture(), 0, 5), Color4B(kA, 255));
}

TEST_F(QuibColorManagerTest, CircleColorFillsFromEachProbeWithItsOwnColour) {
    // Two halves split by a black column at x = 12; a tap on the column reaches
    // both halves through the probes 10 to its left and 10 to its right.
    std::vector<std::string> rows(5, std::string(12, 'A') + "#" + std::string(12, 'B'));
    RefPtr<Sprite> s = load(rows);
    colors()->drawCircleColor(Vec2(12.5f, 3.5f), kGreen);
    const Image* image = colors()->getImage();
    for (int y = 1; y <= 5; ++y) {
        EXPECT_EQ(at(image, 0, y), Color4B(kGreen, 255));
        EXPECT_EQ(at(image, 24, y), Color4B(kGreen, 255));
        EXPECT_EQ(at(image, 12, y), Color4B(0, 0, 0, 255));
    }
    EXPECT_EQ(shown(s->getTexture(), 20, 2).g, kGreen.g);
}

TEST_F(QuibColorManagerTest, NothingHappensWithoutAPictureOrAfterTheSpriteIsGone) {
    colors()->drawColor(Vec2(1, 1), kGreen);
    colors()->drawCircleColor(Vec2(1, 1), kGreen);
    EXPECT_FALSE(colors()->onClickColor(1, 1));
    EXPECT_FALSE(colors()->drawImage(1, 1, kGreen));

    RefPtr<Sprite> s = load(kRegions);
    s.reset();
    AutoreleasePool::instance().drain();
    ASSERT_EQ(colors()->getSprite(), nullptr);
    colors()->drawColor(Vec2(0.5f, 5.5f), kGreen);
    EXPECT_EQ(at(colors()->getImage(), 0, 5), Color4B(kA, 255));

    // A missing file leaves an empty picture that nothing can be picked from.
    RefPtr<Sprite> other(Sprite::create());
    colors()->addColorImage(other.get(), "missing.png");
    EXPECT_FALSE(colors()->onClickColor(0, 1));
    colors()->drawColor(Vec2(0, 1), kGreen);
}

}  // namespace
