// The photo popup as the save button opens it on the real game: its picture is the
// background, main and UI layers as they were (not the menu or the effect layer),
// it holds every touch at -1001 with the effect layer hidden, and "close" takes it
// away and brings the banner back. A layout without "close" cannot trap the player.

#include <gtest/gtest.h>

#include <vector>

#include "ads/ADChaYeView.h"
#include "ads/QuibSDKManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibUiLayer.h"
#include "menus/PrintScreenView.h"
#include "tests/framework/GameFixture.h"

using engine::Node;
using engine::Vec2;

namespace {

// A 100 x 100 block of one colour.
engine::Sprite* block(Node* parent, Vec2 at, engine::Color4B colour) {
    std::vector<unsigned char> rgba(100 * 100 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = colour.r;
        rgba[i + 1] = colour.g;
        rgba[i + 2] = colour.b;
        rgba[i + 3] = colour.a;
    }
    engine::Image* image = engine::Image::create();
    image->initWithRawData(rgba.data(), 100, 100);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(image));
    sprite->setPosition(at);
    parent->addChild(sprite, 50);
    return sprite;
}

class PhotoPopup : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        boot();
        QuibData::getInstance()->setXuanZeType(1);
        switchTo(4);
        switchTo(5);
        game->step(0.2);
        std::vector<Node*> children = engine::Director::getInstance()->getRunningScene()->getChildren();
        for (Node* child : children)
            if (dynamic_cast<ADChaYeView*>(child)) child->removeFromParent();
        QuibSDKManager::showBanner();
        game->step(0.1);
    }
    static PrintScreenView* popup() {
        return dynamic_cast<PrintScreenView*>(QuibUiLayer::getInstance()->getChildByName("PrintScreenView"));
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
};

TEST_F(PhotoPopup, ItsPictureIsTheScreenWithoutTheMenuAndTheEffects) {
    // Red on the screen, blue on the menu layer and green on the effect layer.
    const Node* red = block(QuibMainLayer::getInstance(), {200, 300}, {230, 20, 20, 255});
    const Node* blue = block(QuibButtonLayer::getInstance(), {400, 300}, {20, 20, 230, 255});
    const Node* green = block(QuibEffectLayer::getInstance(), {600, 300}, {20, 230, 20, 255});
    // Where each block stands in the window as the picture is taken (the banner
    // lifts the main layer until the popup hides it).
    auto world = [](const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); };
    const Vec2 redAt = world(red), blueAt = world(blue), greenAt = world(green);
    QuibButtonLayer::getInstance()->onSave();
    ASSERT_NE(popup(), nullptr);
    engine::RenderTexture* picture = popup()->getPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixelsWide(), 768);
    EXPECT_EQ(picture->getPixelsHigh(), 1024);
    engine::RefPtr<engine::Image> pixels(picture->readPixels());
    ASSERT_TRUE(pixels);
    // The picture's rows run from the top.
    auto at = [&](Vec2 p) { return pixels->getPixel(int(p.x), 1024 - int(p.y)); };
    EXPECT_GT(at(redAt).r, 200);
    EXPECT_LT(at(redAt).b, 60);
    EXPECT_LT(at(blueAt).b, 200) << "the menu layer is not in the picture";
    EXPECT_LT(at(greenAt).g, 200) << "the effect layer is not in the picture";
    // It sits inside the layout's frame.
    EXPECT_NE(picture->getParent(), static_cast<Node*>(popup()));
    EXPECT_EQ(picture->getParent()->getName(), "png");
}

TEST_F(PhotoPopup, HoldsEveryTouchAndHidesTheEffectLayerWhileOpen) {
    QuibButtonLayer::getInstance()->onSave();
    PrintScreenView* view = popup();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTouchPriority(), -1001);
    EXPECT_FALSE(QuibEffectLayer::getInstance()->isVisible());
    EXPECT_FALSE(QuibData::getInstance()->getBannerVisible());

    int reachedBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++reachedBelow;
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(below, -1000);  // the drag guard's place
    game->tapAt({100, 500});
    EXPECT_EQ(reachedBelow, 0);
    EXPECT_NE(popup(), nullptr) << "a tap beside the buttons closes nothing";

    ASSERT_TRUE(game->tap("PrintScreenView/close"));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(QuibEffectLayer::getInstance()->isVisible());
    EXPECT_TRUE(QuibData::getInstance()->getBannerVisible()) << "the banner comes back";
    game->tapAt({100, 500});
    EXPECT_EQ(reachedBelow, 1);
    dispatcher()->removeEventListener(below);
}

TEST_F(PhotoPopup, WithoutACloseButtonAnyTapCloses) {
    QuibButtonLayer::getInstance()->onSave();
    ASSERT_NE(popup(), nullptr);
    popup()->getUINode()->removeChildByName("close");
    game->tapAt({100, 500});
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(QuibEffectLayer::getInstance()->isVisible());
}

}  // namespace
