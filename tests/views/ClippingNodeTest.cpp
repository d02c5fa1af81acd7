#include <gtest/gtest.h>

#include <vector>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/TestTextures.h"

using namespace engine;

namespace {

struct Box : Node {
    Color4B color;
    static Box* create(Size size, Color4B color) {
        Box* b = createObject<Box>();
        b->setContentSize(size);
        b->color = color;
        return b;
    }
    void draw(Renderer& r, const AffineTransform& t, float alpha) override {
        r.drawRect(getContentSize(), t, Color4B(color.r, color.g, color.b, uint8_t(color.a * alpha + 0.5f)));
    }
};

// 40 x 40 blue picture: opaque on its left half (x < 20), transparent on the right.
Sprite* halfStencil() {
    std::vector<unsigned char> px(40 * 40 * 4, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) {
            unsigned char* p = &px[size_t(y * 40 + x) * 4];
            p[2] = 255;
            p[3] = 255;
        }
    return Sprite::createWithTexture(testsupport::textureFromPixels(px.data(), 40, 40));
}

const Color4B kRed(255, 0, 0, 255), kBlack(0, 0, 0, 255);

class ClippingNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SoftwareCanvas::initVideo());
        canvas = std::make_unique<SoftwareCanvas>(200, 200);
        ASSERT_TRUE(canvas->ok());
        Director::getInstance()->setRenderer(&canvas->renderer());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        clip = ClippingNode::create(halfStencil());
        clip->setPosition(50, 50);
        clip->getStencil()->setPosition(20, 20);  // stencil box: window (50..90, 50..90)
        content = Box::create(Size(200, 200), kRed);
        content->setPosition(-50, -50);  // covers the whole window
        clip->addChild(content);
        scene->addChild(clip);
    }
    void TearDown() override {
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->reset();
        canvas.reset();
    }
    // Draws a frame and reads window pixel (x, y), y up.
    Color4B pixelAfterFrame(int x, int y) {
        Director::getInstance()->mainLoop(1.0f / 60);
        shot.reset(canvas->readPixels());
        return shot->getPixel(x, 199 - y);
    }
    Color4B pixel(int x, int y) const { return shot->getPixel(x, 199 - y); }

    std::unique_ptr<SoftwareCanvas> canvas;
    Scene* scene = nullptr;
    ClippingNode* clip = nullptr;
    Box* content = nullptr;
    RefPtr<Image> shot;
};

TEST_F(ClippingNodeTest, ContentShowsOnlyWhereTheStencilIsOpaque) {
    EXPECT_EQ(pixelAfterFrame(55, 70), kRed);  // opaque half: content, not the blue stencil
    EXPECT_EQ(pixel(69, 51), kRed);
    EXPECT_EQ(pixel(75, 70), kBlack);           // transparent half
    EXPECT_EQ(pixel(45, 70), kBlack);           // outside the stencil's box
    EXPECT_EQ(pixel(55, 95), kBlack);
    EXPECT_EQ(pixel(150, 150), kBlack);
}

TEST_F(ClippingNodeTest, FollowsTheStencilTransformAndMovingContentEveryFrame) {
    clip->getStencil()->setRotation(90);  // clockwise: the opaque left half turns to the top
    EXPECT_EQ(pixelAfterFrame(70, 85), kRed);
    EXPECT_EQ(pixel(70, 55), kBlack);

    // Content that slides: a thin bar moving right inside the mask.
    clip->getStencil()->setRotation(0);
    content->setContentSize(Size(4, 200));
    content->setPosition(2, -50);  // window x 52..56
    EXPECT_EQ(pixelAfterFrame(54, 70), kRed);
    EXPECT_EQ(pixel(62, 70), kBlack);
    content->setPosition(10, -50);  // window x 60..64
    EXPECT_EQ(pixelAfterFrame(54, 70), kBlack);
    EXPECT_EQ(pixel(62, 70), kRed);
    content->setPosition(30, -50);  // window x 80..84: under the transparent half
    EXPECT_EQ(pixelAfterFrame(82, 70), kBlack);
}

TEST_F(ClippingNodeTest, CutsAgainOnlyWhenContentOrStencilChange) {
    const Renderer& renderer = canvas->renderer();
    EXPECT_EQ(pixelAfterFrame(55, 70), kRed);
    // Nothing changed: the cut is kept, and the frame draws nothing at all.
    EXPECT_EQ(pixelAfterFrame(55, 70), kRed);
    EXPECT_FALSE(renderer.getFrameStats().drawn);
    // A change of the content's colour is a change of what the children draw.
    content->color = Color4B(0, 250, 0, 255);
    EXPECT_EQ(pixelAfterFrame(55, 70), Color4B(0, 250, 0, 255));
    EXPECT_TRUE(renderer.getFrameStats().drawn);
    EXPECT_EQ(pixel(75, 70), kBlack);
    // So is a change of the stencil's place.
    clip->getStencil()->setPosition(40, 20);  // opaque half: window 70..90
    EXPECT_EQ(pixelAfterFrame(75, 70), Color4B(0, 250, 0, 255));
    EXPECT_EQ(pixel(55, 70), kBlack);
    // A stencil twice the size: the cut is a larger picture now.
    clip->getStencil()->setScale(2);  // box: window 50..130 x 30..110, opaque left half
    EXPECT_EQ(pixelAfterFrame(60, 100), Color4B(0, 250, 0, 255));
    EXPECT_EQ(pixel(100, 70), kBlack);
    EXPECT_EQ(pixel(45, 70), kBlack);
}

TEST_F(ClippingNodeTest, InvertedKeepsTheRestAndOpacityCascades) {
    clip->setInverted(true);
    EXPECT_EQ(pixelAfterFrame(55, 70), kBlack);
    EXPECT_EQ(pixel(75, 70), kRed);
    EXPECT_EQ(pixel(150, 150), kRed);

    clip->setInverted(false);
    clip->setOpacity(128);
    const Color4B half = pixelAfterFrame(55, 70);
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_EQ(half.g, 0);
}

TEST_F(ClippingNodeTest, FaintStencilCutsWithoutFadingTheContent) {
    // A nearly invisible stencil: alpha 2 of 255 on the left half, 0 on the right.
    // With the default threshold of 0 that is inside, at the content's full colour.
    std::vector<unsigned char> px(40 * 40 * 4, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) px[size_t(y * 40 + x) * 4 + 3] = 2;
    Sprite* faint = Sprite::createWithTexture(testsupport::textureFromPixels(px.data(), 40, 40));
    faint->setPosition(20, 20);
    clip->setStencil(faint);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.0f);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_EQ(pixelAfterFrame(55, 70), kRed);
    EXPECT_EQ(pixel(75, 70), kBlack);
}

TEST_F(ClippingNodeTest, HitTestsIgnoreTheMask) {
    content->setContentSize(Size(100, 100));
    content->setPosition(0, 0);
    EXPECT_TRUE(content->hitTestWorld(Vec2(120, 120)));  // far outside the stencil
    EXPECT_TRUE(clip->getStencil()->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(clip->getStencil()->isRunning());
}

TEST_F(ClippingNodeTest, InsideAClippedListBothClipsApply) {
    // A list whose view ends at window y 80, through the middle of the stencil.
    ScrollView* list = ScrollView::create(Size(200, 80));
    list->setContentSize(Size(200, 80));
    scene->addChild(list);
    clip->retain();
    clip->removeFromParentAndCleanup(false);
    list->getContainer()->addChild(clip);
    clip->release();
    EXPECT_EQ(pixelAfterFrame(55, 60), kRed);
    EXPECT_EQ(pixel(55, 85), kBlack);  // the list's clip
    EXPECT_EQ(pixel(75, 60), kBlack);  // the stencil's
    // Something drawn after the clipping node is still clipped by the list.
    Box* after = Box::create(Size(200, 200), Color4B(0, 0, 255, 255));
    after->setPosition(0, 70);
    list->getContainer()->addChild(after);
    EXPECT_EQ(pixelAfterFrame(150, 75), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixel(150, 85), kBlack);

    // The same inside a capture: targets nest three deep.
    RefPtr<RenderTexture> capture(RenderTexture::create(200, 200));
    ASSERT_TRUE(capture->capture(list));
    RefPtr<Image> snap(capture->readPixels());
    auto at = [&](int x, int y) { return snap->getPixel(x, 199 - y); };
    EXPECT_EQ(at(55, 60), kRed);
    EXPECT_EQ(at(75, 60), Color4B(0, 0, 0, 0));
    EXPECT_EQ(at(150, 75), Color4B(0, 0, 255, 255));
    EXPECT_EQ(at(150, 85), Color4B(0, 0, 0, 0));
}

}  // namespace
