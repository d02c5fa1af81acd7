// The background, main and UI layers: the back key, the remembered screen and the
// popups that hide the banner.

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "framework/QuibBgLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibUiLayer.h"
#include "tests/framework/GameFixture.h"

namespace {

class Layers : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        boot();
        // Screen 4 is the map, which has a banner. The platform log is cleared once it has opened,
        // so the counts in the tests start from zero.
        switcher()->changeScene(4, false);
        game->step(0.5);
        platform->clearCalls();
    }
    // Looks only at the scene's direct children, so a popup placed deeper in the tree would not be
    // counted.
    static int exitPopups() {
        int count = 0;
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (child->getName() == "tuichu") ++count;
        return count;
    }
};

TEST_F(Layers, TheBackKeyOpensTheExitPopupOnce) {
    game->keyBack();
    game->step(0.1);
    EXPECT_EQ(exitPopups(), 1);
    // Pressed again while the popup is up: a count of 2 would mean a second popup, 0 that the key
    // closed the first.
    game->keyBack();
    game->step(0.1);
    EXPECT_EQ(exitPopups(), 1);
}

TEST_F(Layers, OtherKeysAreIgnoredPressedOrReleased) {
    engine::EventDispatcher* keys = engine::Director::getInstance()->getEventDispatcher();
    for (int code : {1, 5, 7, 27, 59}) {
        keys->keyPressed(code);
        keys->keyReleased(code);
    }
    keys->keyPressed(engine::KEY_BACK);  // a press alone does nothing: the popup comes on release
    game->step(0.1);
    EXPECT_EQ(exitPopups(), 0);
}

TEST_F(Layers, TheMainLayerRemembersTheLastScreenWhileItIsItsChild) {
    QuibMainLayer* main = QuibMainLayer::getInstance();
    engine::Node* map = main->getUINode();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getName(), "MapView");

    // A null screen is ignored and does not clear the remembered one.
    main->addUINode(nullptr);
    EXPECT_EQ(main->getUINode(), map);

    engine::Node* overlay = engine::Node::create();
    main->addChild(overlay);  // a plain child is not the screen
    EXPECT_EQ(main->getUINode(), map);

    // Removed but still alive (held here): no longer the current screen.
    engine::RefPtr<engine::Node> keep(map);
    main->removeChild(map);
    // A weak reference alone would still find the living node, so this null has to come from the
    // node no longer being a child of the layer.
    EXPECT_EQ(main->getUINode(), nullptr);
}

TEST_F(Layers, APhotoPopupHidesAShownBannerAndBringsItBack) {
    QuibUiLayer* ui = QuibUiLayer::getInstance();
    ASSERT_TRUE(QuibData::getInstance()->getBannerVisible());  // the map shows one
    engine::Node* popup = engine::Node::create();
    // One call does both jobs: it makes the popup a child of the UI layer and hides the banner.
    // removeHideBannerUI undoes both.
    ui->addHideBannerUI(popup);
    EXPECT_EQ(popup->getParent(), ui);
    EXPECT_FALSE(QuibData::getInstance()->getBannerVisible());
    EXPECT_EQ(platform->countCalls("hideBanner"), 1u);

    ui->removeHideBannerUI(popup);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(QuibData::getInstance()->getBannerVisible());
    EXPECT_EQ(platform->countCalls("showBanner"), 1u);
}

TEST_F(Layers, WithoutABannerThePhotoPopupTouchesNoBanner) {
    QuibUiLayer* ui = QuibUiLayer::getInstance();
    switcher()->changeScene(2, false);  // home has no banner
    // Cleared after the screen change, which may call the platform itself; only the two popup
    // calls are measured.
    platform->clearCalls();
    engine::Node* popup = engine::Node::create();
    ui->addHideBannerUI(popup);
    ui->removeHideBannerUI(popup);
    // The whole log must be empty: a popup that hid nothing must not show a banner when it goes.
    EXPECT_EQ(calls(), std::vector<std::string>());
}

TEST_F(Layers, ASecondBannerHidingPopupLeavesTheBannerHiddenAfterBoth) {
    QuibUiLayer* ui = QuibUiLayer::getInstance();
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    ui->addHideBannerUI(first);
    // The banner is already hidden when the second popup arrives. After that, removing both
    // popups, last one first, sends no showBanner, so whoever stacks such popups must bring the
    // banner back by other means.
    ui->addHideBannerUI(second);
    ui->removeHideBannerUI(second);
    ui->removeHideBannerUI(first);
    EXPECT_FALSE(QuibData::getInstance()->getBannerVisible());
    EXPECT_EQ(platform->countCalls("showBanner"), 0u);
}

}  // namespace
