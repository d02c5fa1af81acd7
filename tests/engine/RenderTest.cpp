#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/CanvasSceneTest.h"
#include "support/PixelProbe.h"
#include "support/TempFolder.h"
#include "support/TestTextures.h"

using namespace engine;
using testsupport::describe;
using testsupport::near;
using testsupport::pixelAt;
using testsupport::solidTexture;
using testsupport::textureFromPixels;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);

// 2 x 2 picture: top-left red, top-right green, bottom-left blue, bottom-right white.
Texture2D* quadrantTexture() {
    const unsigned char px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return textureFromPixels(px, 2, 2);
}

class RenderTest : public testsupport::CanvasSceneTest {
protected:
    RenderTest() : CanvasSceneTest(100, 100) {}
};

TEST_F(RenderTest, SpriteIsDrawnAtItsPlaceInYUpWindowSpace) {
    // 20 x 10 centred at (30, 20): covers x 20..40, y 15..25, counted from the bottom.
    addSprite(solidTexture(20, 10, kRed), {30, 20});
    RefPtr<Image> shot = frame();
    EXPECT_EQ(pixelAt(*shot, 21, 16), kRed);
    EXPECT_EQ(pixelAt(*shot, 38, 23), kRed);
    EXPECT_EQ(pixelAt(*shot, 18, 20), kBlack);
    EXPECT_EQ(pixelAt(*shot, 42, 20), kBlack);
    EXPECT_EQ(pixelAt(*shot, 30, 13), kBlack);
    EXPECT_EQ(pixelAt(*shot, 30, 27), kBlack);
    // The top rows of the stored image are the top of the window: nothing there.
    EXPECT_EQ(shot->getPixel(30, 20), kBlack);
}

// Where each quadrant of the picture ends up under rotation, mirroring and flips.
struct Orientation {
    const char* name;
    float rotation, scaleX, scaleY;
    bool flipX, flipY;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

class OrientationTest : public RenderTest, public ::testing::WithParamInterface<Orientation> {};

TEST_P(OrientationTest, QuadrantsLandWhereExpected) {
    const Orientation& o = GetParam();
    Sprite* s = addSprite(quadrantTexture(), {50, 50});
    s->setScale(20 * o.scaleX, 20 * o.scaleY);  // 40 x 40 on screen
    s->setRotation(o.rotation);
    s->setFlippedX(o.flipX);
    s->setFlippedY(o.flipY);
    RefPtr<Image> shot = frame();
    EXPECT_EQ(pixelAt(*shot, 40, 60), o.topLeft) << o.name;
    EXPECT_EQ(pixelAt(*shot, 60, 60), o.topRight) << o.name;
    EXPECT_EQ(pixelAt(*shot, 40, 40), o.bottomLeft) << o.name;
    EXPECT_EQ(pixelAt(*shot, 60, 40), o.bottomRight) << o.name;
}

INSTANTIATE_TEST_SUITE_P(
    Render, OrientationTest,
    ::testing::Values(
        Orientation{"upright", 0, 1, 1, false, false, kRed, kGreen, kBlue, kWhite},
        // Clockwise: the top-left corner goes to the top-right.
        Orientation{"rotate90", 90, 1, 1, false, false, kBlue, kRed, kWhite, kGreen},
        Orientation{"rotateMinus90", -90, 1, 1, false, false, kGreen, kWhite, kRed, kBlue},
        Orientation{"rotate180", 180, 1, 1, false, false, kWhite, kBlue, kGreen, kRed},
        Orientation{"negativeScaleX", 0, -1, 1, false, false, kGreen, kRed, kWhite, kBlue},
        Orientation{"negativeScaleY", 0, 1, -1, false, false, kBlue, kWhite, kRed, kGreen},
        Orientation{"flipX", 0, 1, 1, true, false, kGreen, kRed, kWhite, kBlue},
        Orientation{"flipY", 0, 1, 1, false, true, kBlue, kWhite, kRed, kGreen},
        Orientation{"flipXMirroredBack", 0, -1, 1, true, false, kRed, kGreen, kBlue, kWhite}),
    [](const auto& info) { return std::string(info.param.name); });

// Every drawn pixel shows the texel that its centre maps back to, whatever the
// angle, mirroring or flip (pixels within a pixel of a texel edge are skipped).
struct Sampling {
    float rotation, scaleX, scaleY;
    bool flipX, flipY;
};

class SamplingTest : public RenderTest, public ::testing::WithParamInterface<Sampling> {};

TEST_P(SamplingTest, PixelsShowTheTexelUnderThem) {
    const Sampling& o = GetParam();
    constexpr int n = 4;
    std::vector<unsigned char> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            unsigned char* p = &px[size_t(y * n + x) * 4];
            p[0] = uint8_t(40 + 60 * x);
            p[1] = uint8_t(40 + 60 * y);
            p[2] = 128;
            p[3] = 255;
        }
    Sprite* s = addSprite(textureFromPixels(px.data(), n, n), {50, 50});
    s->setScale(12 * o.scaleX, 12 * o.scaleY);
    s->setRotation(o.rotation);
    s->setFlippedX(o.flipX);
    s->setFlippedY(o.flipY);
    RefPtr<Image> shot = frame();
    const AffineTransform toLocal = s->getWorldToNodeTransform();
    int checked = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Vec2 l = toLocal.apply(Vec2(x + 0.5f, y + 0.5f));
            // Local units are texels here; 1/12 of a texel is a pixel on screen.
            const float margin = 1.5f / 12;
            auto nearEdge = [&](float c) { return std::fabs(c - std::round(c)) < margin; };
            if (l.x < 0 || l.y < 0 || l.x > n || l.y > n || nearEdge(l.x) || nearEdge(l.y)) continue;
            int tx = int(l.x), ty = n - 1 - int(l.y);  // texel rows run top-down
            if (o.flipX) tx = n - 1 - tx;
            if (o.flipY) ty = n - 1 - ty;
            const Color4B want(uint8_t(40 + 60 * tx), uint8_t(40 + 60 * ty), 128, 255);
            const Color4B got = pixelAt(*shot, x, y);
            ASSERT_EQ(got, want) << "pixel " << x << "," << y << " local " << l.x << "," << l.y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

INSTANTIATE_TEST_SUITE_P(Render, SamplingTest,
                         ::testing::Values(Sampling{0, 1, 1, false, false}, Sampling{17, 1, 1, false, false},
                                           Sampling{45, 1, 1, true, false}, Sampling{90, 1, 1, false, false},
                                           Sampling{90, 1, 1, false, true}, Sampling{180, 1, 1, false, false},
                                           Sampling{270, -1, 1, false, false}, Sampling{-30, 1, -1, true, true},
                                           Sampling{0, -1, -1, false, false}, Sampling{0, 1, 1, true, true}));

TEST_F(RenderTest, SkewedWorldTransformDrawsExactlyTheHitArea) {
    // A rotated child under a non-uniformly scaled parent is a parallelogram on
    // screen; what is drawn and what is hit must agree everywhere but the edges.
    Node* parent = Node::create();
    parent->setPosition(50, 50);
    parent->setScale(2.0f, 0.8f);
    scene->addChild(parent);
    Sprite* child = addSprite(solidTexture(20, 20, kRed), {0, 0}, parent);
    child->setRotation(30);
    RefPtr<Image> shot = frame();
    int checked = 0, mismatches = 0;
    for (int y = 5; y < 95; y += 3) {
        for (int x = 5; x < 95; x += 3) {
            const Vec2 c(x + 0.5f, y + 0.5f);
            // Skip pixels within a pixel of the edge, where rasterisation may round either way.
            bool edge = false;
            for (Vec2 d : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)})
                edge |= child->hitTestWorld(c) != child->hitTestWorld(c + d * 1.5f);
            if (edge) continue;
            ++checked;
            const bool drawn = pixelAt(*shot, x, y) == kRed;
            if (drawn != child->hitTestWorld(c)) ++mismatches;
        }
    }
    EXPECT_GT(checked, 500);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(RenderTest, DrawOrderFollowsZThenArrival) {
    // Parent red 40 x 40 at the centre; its children overlap it in different places.
    Sprite* parent = addSprite(solidTexture(40, 40, kRed), {50, 50});
    // In the parent's space the parent spans (0, 0)-(40, 40).
    addSprite(solidTexture(10, 10, kGreen), {10, 10}, parent, -1);  // below the parent: hidden
    addSprite(solidTexture(10, 10, kBlue), {30, 30}, parent, 0);     // above it
    addSprite(solidTexture(10, 10, kGreen), {30, 10}, parent, 0);    // equal z: the later on top
    addSprite(solidTexture(10, 10, kBlue), {30, 10}, parent, 0);
    addSprite(solidTexture(10, 10, kWhite), {10, 30}, parent, 5);    // higher z first added, still on top
    addSprite(solidTexture(10, 10, kGreen), {10, 30}, parent, 1);
    RefPtr<Image> shot = frame();
    EXPECT_EQ(pixelAt(*shot, 40, 40), kRed);    // z -1 child under the parent
    EXPECT_EQ(pixelAt(*shot, 60, 60), kBlue);   // z 0 child over the parent
    EXPECT_EQ(pixelAt(*shot, 60, 40), kBlue);   // the later of two equal z
    EXPECT_EQ(pixelAt(*shot, 40, 60), kWhite);  // z 5 over z 1 whatever the order of adding
}

TEST_F(RenderTest, NegativeZChildShowsWhereTheParentDoesNotCover) {
    Sprite* parent = addSprite(solidTexture(20, 20, kRed), {50, 50});
    addSprite(solidTexture(40, 40, kGreen), {10, 10}, parent, -1);
    RefPtr<Image> shot = frame();
    EXPECT_EQ(pixelAt(*shot, 50, 50), kRed);
    EXPECT_EQ(pixelAt(*shot, 32, 32), kGreen);
}

TEST_F(RenderTest, OpacityCascadesButGettersKeepTheOwnValue) {
    Sprite* parent = addSprite(solidTexture(40, 40, kWhite), {30, 50});
    parent->setOpacity(128);
    // Child beside the parent, so only its own cascaded alpha shows.
    Sprite* child = addSprite(solidTexture(20, 20, kWhite), {70, 20}, parent);
    Sprite* grandChild = addSprite(solidTexture(10, 10, kWhite), {25, 25}, child);
    grandChild->setOpacity(128);
    RefPtr<Image> shot = frame();
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_TRUE(near(pixelAt(*shot, 30, 50), Color4B(128, 128, 128, 255))) << describe(pixelAt(*shot, 30, 50), {});
    EXPECT_TRUE(near(pixelAt(*shot, 85, 55), Color4B(128, 128, 128, 255))) << describe(pixelAt(*shot, 85, 55), {});
    // 128/255 twice over black.
    EXPECT_TRUE(near(pixelAt(*shot, 95, 65), Color4B(64, 64, 64, 255))) << describe(pixelAt(*shot, 95, 65), {});
}

TEST_F(RenderTest, ZeroOpacityOrHiddenDrawsNothingBelowIt) {
    Sprite* faded = addSprite(solidTexture(20, 20, kWhite), {25, 50});
    faded->setOpacity(0);
    addSprite(solidTexture(10, 10, kWhite), {10, 10}, faded)->setOpacity(255);
    Sprite* hidden = addSprite(solidTexture(20, 20, kWhite), {75, 50});
    hidden->setVisible(false);
    addSprite(solidTexture(10, 10, kWhite), {10, 10}, hidden);
    RefPtr<Image> shot = frame();
    EXPECT_EQ(pixelAt(*shot, 25, 50), kBlack);
    EXPECT_EQ(pixelAt(*shot, 75, 50), kBlack);
}

TEST_F(RenderTest, ColourModulatesTheNodeOnlyAndBlendModesCombine) {
    Sprite* tinted = addSprite(solidTexture(30, 30, kWhite), {25, 75});
    tinted->setColor(Color3B(255, 128, 0));
    // The child is not tinted: colour does not cascade.
    addSprite(solidTexture(10, 10, kWhite), {40, 15}, tinted);
    Sprite* below = addSprite(solidTexture(30, 30, kRed), {50, 25});
    Sprite* added = addSprite(solidTexture(30, 30, kGreen), {60, 25});
    added->setBlendMode(BlendMode::Additive);
    (void)below;
    RefPtr<Image> shot = frame();
    EXPECT_TRUE(near(pixelAt(*shot, 25, 75), Color4B(255, 128, 0, 255))) << describe(pixelAt(*shot, 25, 75), {});
    EXPECT_EQ(pixelAt(*shot, 50, 75), kWhite);
    EXPECT_EQ(pixelAt(*shot, 40, 25), kRed);
    EXPECT_EQ(pixelAt(*shot, 55, 25), Color4B(255, 255, 0, 255));  // red + green
    EXPECT_EQ(pixelAt(*shot, 72, 25), kGreen);
}

TEST_F(RenderTest, TextureRectDrawsOnlyThatPartOfThePicture) {
    Sprite* s = addSprite(quadrantTexture(), {50, 50});
    s->setTextureRect(Rect(1, 0, 1, 1));  // the top-right (green) pixel
    s->setScale(20);
    RefPtr<Image> shot = frame();
    EXPECT_EQ(s->getContentSize(), Size(1, 1));
    EXPECT_EQ(pixelAt(*shot, 45, 45), kGreen);
    EXPECT_EQ(pixelAt(*shot, 55, 55), kGreen);
    EXPECT_EQ(pixelAt(*shot, 62, 50), kBlack);
}

TEST_F(RenderTest, TexturesOutliveTheRendererThatFirstDrewThem) {
    RefPtr<Texture2D> texture(solidTexture(20, 20, kBlue));
    addSprite(texture.get(), {50, 50});
    EXPECT_EQ(pixelAt(*frame(), 50, 50), kBlue);
    {
        SoftwareCanvas other(60, 60);
        Director::getInstance()->setRenderer(&other.renderer());
        Director::getInstance()->mainLoop(1.0f / 60);
        RefPtr<Image> shot(other.readPixels());
        EXPECT_EQ(pixelAt(*shot, 50, 50), kBlue);
        Director::getInstance()->setRenderer(&canvas.renderer());
    }
    // Back on the first canvas, and after resizing it (a new SDL renderer underneath).
    EXPECT_EQ(pixelAt(*frame(), 50, 50), kBlue);
    ASSERT_TRUE(canvas.resize(80, 120));
    RefPtr<Image> shot = frame();
    EXPECT_EQ(shot->getWidth(), 80);
    EXPECT_EQ(shot->getHeight(), 120);
    EXPECT_EQ(pixelAt(*shot, 50, 50), kBlue);
    EXPECT_EQ(pixelAt(*shot, 50, 70), kBlack);
}

TEST_F(RenderTest, CanvasSavesTheWindowAsPng) {
    addSprite(solidTexture(100, 50, kGreen), {50, 75});
    RefPtr<Image> shot = frame();
    testsupport::TempFolder folder;
    const std::string path = folder.file("window.png");
    ASSERT_TRUE(canvas.savePng(path));
    RefPtr<Image> saved(Image::create());
    ASSERT_TRUE(saved->initWithImageFile(path));
    ASSERT_EQ(saved->getDataLen(), shot->getDataLen());
    EXPECT_EQ(std::vector<unsigned char>(saved->getData(), saved->getData() + saved->getDataLen()),
              std::vector<unsigned char>(shot->getData(), shot->getData() + shot->getDataLen()));
    EXPECT_EQ(saved->getPixel(10, 10), kGreen);  // top half green, top row first
    EXPECT_EQ(saved->getPixel(10, 90), kBlack);
}

}  // namespace
