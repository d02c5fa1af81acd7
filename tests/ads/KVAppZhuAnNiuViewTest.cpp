/*
 * Checks the button that opens the more-apps panel: its picture per language, its slide-in and
 * wobble, its turning carousel and its taps. The fixture hangs the view under a holder layer on
 * the scene, so a test can hide a parent and leave the view itself alone. Taps go through the
 * engine's dispatcher at world positions and so meet the view's own listeners. Time moves by the
 * seconds a test steps, which is why the expected positions and pictures can be worked out as
 * sums.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/ADChaYeView.h"
#include "ads/KVAppZhuAnNiuView.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/CrossPromoFixture.h"

using adstest::AdsTest;
using adstest::shownCarouselPicture;

namespace {

class KVAppZhuAnNiuViewTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        KVHttpForm::setBaseAddress(testsupport::kSilentPromoServer);
    }
    KVAppZhuAnNiuView* makeButton() {
        KVAppZhuAnNiuView* view = KVAppZhuAnNiuView::create();
        // EXPECT rather than ASSERT: a gtest ASSERT needs a function returning void. A missing
        // layout is therefore reported here and the test goes on.
        EXPECT_NE(view->getUINode()->getChildByName("app_btn"), nullptr) << "layout not found";
        holder = engine::Layer::create();
        scene->addChild(holder);
        holder->addChild(view);
        return view;
    }
    engine::Node* appButton(KVAppZhuAnNiuView* view) { return view->getUINode()->getChildByName("app_btn"); }
    engine::Vec2 centreOf(engine::Node* node) {
        // A node's position is in its parent's space, so the parent converts it, not the node.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    void tap(engine::Vec2 p) {
        engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
        d->touchBegan(1, p);
        d->touchEnded(1, p);
    }
    engine::Layer* holder = nullptr;
};

TEST_F(KVAppZhuAnNiuViewTest, TheArtIsChineseExactlyForTheZhCnTag) {
    struct Case {
        const char* language;
        const char* picture;
    };
    const Case cases[] = {
        {"zh-Hans-CN", KVAppZhuAnNiuView::kPictureChinese},
        {"zh-Hant-TW", KVAppZhuAnNiuView::kPictureOther},
        {"en-GB", KVAppZhuAnNiuView::kPictureOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The manager is a singleton and would carry the last round's language over, so it is
        // reset before the platform gets its new answer and the view is built.
        KVAppManager::getInstance()->resetToDefaults();
        platform->setAnswer("getLanguage", c.language);
        KVAppZhuAnNiuView* view = KVAppZhuAnNiuView::create();
        ASSERT_NE(appButton(view), nullptr);
        EXPECT_EQ(appButton(view)->getPictureFile(), c.picture);
    }
    // After the player picks Chinese, the switch sets the tag and asks again.
    KVAppZhuAnNiuView* view = KVAppZhuAnNiuView::create();
    KVAppManager::getInstance()->setCountry("zh-CN");
    view->changeLanguage();
    EXPECT_EQ(appButton(view)->getPictureFile(), KVAppZhuAnNiuView::kPictureChinese);
}

TEST_F(KVAppZhuAnNiuViewTest, EverySwitchRestartsTheEntranceFromTheLeft) {
    KVAppZhuAnNiuView* view = makeButton();
    engine::Node* ui = view->getUINode();
    const float width = appButton(view)->getContentSize().width;
    ASSERT_GT(width, 0);
    EXPECT_FLOAT_EQ(ui->getScale(), 0.8f);  // 768 x 1024 fits 680 x 1024 at 1

    view->changeScene();
    EXPECT_FLOAT_EQ(ui->getPositionX(), -2 * width);
    // Still waiting at 0.95 s, arrived by 1.85 s, turning at 2.15 s: one check in each phase of
    // the entrance.
    step(0.95);
    EXPECT_FLOAT_EQ(ui->getPositionX(), -2 * width);
    step(0.9);
    EXPECT_FLOAT_EQ(ui->getPositionX(), 0);
    step(0.3);
    EXPECT_NE(ui->getRotation(), 0);

    // Switched again in the middle of a wobble, and again at once: back to the start,
    // one action on the layout.
    view->changeScene();
    view->changeScene();
    EXPECT_FLOAT_EQ(ui->getRotation(), 0);
    EXPECT_FLOAT_EQ(ui->getPositionX(), -2 * width);
    EXPECT_EQ(ui->getNumberOfRunningActions(), 1u);
    step(10);
    EXPECT_EQ(ui->getNumberOfRunningActions(), 1u);
}

TEST_F(KVAppZhuAnNiuViewTest, TheCarouselShowsOnePictureAtATimeStartingWithTheSecond) {
    KVAppZhuAnNiuView* view = makeButton();
    EXPECT_EQ(shownCarouselPicture(view), 1);
    int expected[] = {2, 3, 0, 1, 2};
    for (int e : expected) {
        step(0.5);
        EXPECT_EQ(shownCarouselPicture(view), e);
    }
    // A scene switch leaves the carousel turning.
    view->changeScene();
    // The loop ended on 2, so the next is 3. A carousel restarted by the switch would go from 1 to
    // 2.
    step(0.5);
    EXPECT_EQ(shownCarouselPicture(view), 3);
}

TEST_F(KVAppZhuAnNiuViewTest, ATapOnTheButtonOpensTheMoreAppsPanelUncounted) {
    KVAppZhuAnNiuView* view = makeButton();
    frame();
    tap(centreOf(appButton(view)));
    ADChaYeView* panel = findOnScene<ADChaYeView>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->getIsMoreApp());
    EXPECT_EQ(panel->getLocalZOrder(), 100);
    EXPECT_EQ(KVSDKManager::getInstance()->getShownCount(), 0);
    EXPECT_EQ(audio->callsTo("playEffect").size(), 1u);
}

TEST_F(KVAppZhuAnNiuViewTest, TouchesElsewhereOrOnAHiddenLayerGoThrough) {
    KVAppZhuAnNiuView* view = makeButton();
    frame();
    tap({700, 50});
    EXPECT_EQ(countOnScene<ADChaYeView>(), 0);

    holder->setVisible(false);  // the button layer on the logo and home screens
    // Only the holder is hidden; the view is still visible by its own flag, so the touch check has
    // to take its parents into account.
    tap(centreOf(appButton(view)));
    EXPECT_EQ(countOnScene<ADChaYeView>(), 0);
    EXPECT_TRUE(audio->callsTo("playEffect").empty());
}

TEST_F(KVAppZhuAnNiuViewTest, WithoutItsLayoutTheButtonDoesNothingAndBreaksNothing) {
    KVAppZhuAnNiuView* view = makeButton();
    view->getUINode()->removeAllChildren();  // as if the layout were missing
    view->changeScene();
    view->changeLanguage();
    view->addGunDongAction();
    // Three seconds run past the 1.85 s entrance, so actions left by the calls above get their
    // turn without the button as well.
    step(3);
    tap({60, 600});
    EXPECT_EQ(countOnScene<ADChaYeView>(), 0);
}

}  // namespace
