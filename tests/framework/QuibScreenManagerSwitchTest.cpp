// The scene switch on the real game: which screen each id builds, which platform
// calls happen in which order, the curtain's timed steps, a second switch during
// the curtain, the run-once review and music, the trophy gate and the snapshots
// of the stages being left.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/KVAppManager.h"
#include "ads/KVSDKManager.h"
#include "ads/KVYinSiManager.h"
#include "engine/Director.h"
#include "engine/RecordingAudio.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "framework/LanguageManager.h"
#include "framework/QuibBgLayer.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibUiLayer.h"
#include "framework/SUIManager.h"
#include "framework/TrophyManager.h"
#include "stages/hand/Shou3View.h"
#include "tests/framework/GameFixture.h"

namespace {

using fwtest::kFrame;
using Strings = std::vector<std::string>;

class SceneSwitch : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // With a promotion server, so that the house banner is offered as well.
        testsupport::GameHarness::Options options;
        options.promoServer = testsupport::kSilentPromoServer;
        boot(options);
        platform->clearCalls();
    }
    static size_t childCount(engine::Node* layer) { return layer->getChildrenCount(); }
    static engine::Node* curtain() { return QuibEffectLayer::getInstance()->getChildByName("LoadingView"); }
};

struct SwitchCase {
    int scene;
    int mode;  // XuanZeType
    const char* screen;
    Strings calls;  // platform calls from the switch to the built screen and 0.3 s beyond
};

class SwitchTable : public SceneSwitch, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTable, BuildsTheScreenAfterItsAdCalls) {
    const SwitchCase& c = GetParam();
    QuibData::getInstance()->setXuanZeType(c.mode);
    switcher()->changeScene(c.scene, true);
    // The house interstitial of some scenes is asked for 0.3 s after the screen.
    game->step(2.5);
    EXPECT_EQ(switcher()->getCurrentScene(), c.scene);
    EXPECT_EQ(screenName(), c.screen);
    EXPECT_EQ(calls(), c.calls);
    // Only the logo and home screens go without the menu.
    EXPECT_EQ(QuibButtonLayer::getInstance()->isVisible(), c.scene != 1 && c.scene != 2);
}

// The banner comes back with the house banner, which asks the height to lift the
// screen; a house interstitial 0.3 s later hides it again.
const Strings kBanner{"hideBanner", "getBannerHeight", "showBanner"};
const Strings kPlain{"hideBanner", "getBannerHeight", "showBanner", "hideBanner"};
const Strings kPreloaded{"addAdmobInterstitial", "hideBanner", "getBannerHeight", "showBanner", "hideBanner"};

INSTANTIATE_TEST_SUITE_P(
    EveryScene, SwitchTable,
    ::testing::Values(SwitchCase{1, 0, "LogoView", {"hideBanner", "hideBanner"}},  // the logo hides it again itself
                      SwitchCase{2, 0, "HomeView", {"hideBanner"}},
                      SwitchCase{3, 0, "XuanZeView", kPlain},
                      SwitchCase{4, 1, "MapView", {"hideBanner", "getBannerHeight", "showBanner", "showReview"}},
                      SwitchCase{5, 1, "Shou1View", kPlain}, SwitchCase{5, 2, "Jiao1View", kPlain},
                      SwitchCase{5, 0, "", kPlain},
                      SwitchCase{6, 1, "Shou3View", kPlain}, SwitchCase{6, 2, "Jiao3View", kPlain},
                      SwitchCase{7, 1, "Shou2View", kPreloaded}, SwitchCase{7, 2, "Jiao2View", kPreloaded},
                      SwitchCase{7, 3, "", kPreloaded},
                      SwitchCase{8, 1, "DaMoZhuanShiView", kPreloaded}, SwitchCase{8, 2, "DaMoZhuanShiView", kPreloaded},
                      SwitchCase{9, 1, "ShouLianView", kPreloaded}, SwitchCase{9, 2, "JiaoLianView", kPreloaded},
                      SwitchCase{16, 1, "ShowView", kPlain}, SwitchCase{16, 2, "ShowJiaoView", kPlain},
                      SwitchCase{17, 1, "TrophyView", kBanner},
                      SwitchCase{12, 1, "", {"hideBanner"}}, SwitchCase{0, 1, "", {"hideBanner"}}));

// The table above runs before any house interstitial was shown, so scenes 3, 5, 6
// and 16 preload nothing there; once ten have been shown, they preload first.
TEST_F(SceneSwitch, ScenesWithHouseInterstitialsPreloadOnlyOnceTheyAreUsedUp) {
    KVSDKManager* house = KVSDKManager::getInstance();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (int i = 0; i < 10; ++i) {
        house->showInterstitial(true);
        // The house popups go on the scene at z 100; take them away again.
        const std::vector<engine::Node*> children = scene->getChildren();
        for (engine::Node* child : children)
            if (child->getLocalZOrder() == 100) child->removeFromParent();
        game->step(10.1);
    }
    ASSERT_TRUE(house->getInterstitialMax());
    QuibData::getInstance()->setXuanZeType(1);
    for (int next : {3, 5, 6, 16}) {
        SCOPED_TRACE(next);
        platform->clearCalls();
        switcher()->changeScene(next, true);
        const Strings made = calls();
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.front(), "addAdmobInterstitial");
        game->step(2.5);
        EXPECT_EQ(platform->countCalls("addAdmobInterstitial"), 1u);
        EXPECT_EQ(switcher()->getCurrentScene(), next);
    }
}

TEST_F(SceneSwitch, ALoadedInterstitialIsShownOnTheGemStageAndUsedUp) {
    // The preload is answered at once, long before the screen is built.
    platform->react("addAdmobInterstitial", platform::Callback::InterstialSuccess);
    switchTo(8);
    EXPECT_EQ(calls(), Strings({"addAdmobInterstitial", "hideBanner", "getBannerHeight", "showBanner",
                                "showAdmobInterstitial"}));
    EXPECT_FALSE(QuibData::getInstance()->getInterstialSuccess());
}

TEST_F(SceneSwitch, TheReviewIsAskedForOnTheFirstMapOfARunOnly) {
    switchTo(4);
    switchTo(2);
    switchTo(4);
    EXPECT_EQ(platform->countCalls("showReview"), 1u);
    EXPECT_TRUE(QuibData::getInstance()->getIsReview());
}

TEST_F(SceneSwitch, TheMusicStartsOnTheFirstHomeOfARunAndStarsShineOnlyThere) {
    switchTo(2);
    switchTo(2);
    EXPECT_EQ(game->audio()->callsTo("playMusic").size(), 1u);
    EXPECT_EQ(game->audio()->currentMusic(), "sound/bg.mp3");
    EXPECT_TRUE(QuibEffectLayer::getInstance()->getIsScreenStar());
    switcher()->changeScene(3, true);
    EXPECT_FALSE(QuibEffectLayer::getInstance()->getIsScreenStar());
}

TEST_F(SceneSwitch, OnlyHomeToChoiceMarksTheFirstMapVisit) {
    switchTo(2);
    switchTo(3);
    EXPECT_TRUE(QuibData::getInstance()->getIsFirstDiTu());
    switchTo(4);
    EXPECT_FALSE(QuibData::getInstance()->getIsFirstDiTu());
    switchTo(3);
    EXPECT_FALSE(QuibData::getInstance()->getIsFirstDiTu());
}

TEST_F(SceneSwitch, CurtainStepsRunAtTheirTimes) {
    static int purges = 0;
    static bool hookAdded = false;
    if (!hookAdded) engine::Director::getInstance()->addPurgeHook([] { ++purges; });
    hookAdded = true;
    purges = 0;

    QuibUiLayer::getInstance()->addChild(engine::Node::create());
    QuibBgLayer::getInstance()->addChild(engine::Node::create());
    switcher()->changeScene(2, true);
    ASSERT_NE(curtain(), nullptr);
    EXPECT_EQ(curtain()->getLocalZOrder(), 200);

    game->step(0.3 - kFrame);
    EXPECT_EQ(screenName(), "LogoView");  // the old screen stays under the curtain
    EXPECT_EQ(childCount(QuibUiLayer::getInstance()), 1u);
    game->step(2 * kFrame);
    EXPECT_EQ(childCount(QuibMainLayer::getInstance()), 0u);
    EXPECT_EQ(childCount(QuibBgLayer::getInstance()), 0u);
    EXPECT_EQ(childCount(QuibUiLayer::getInstance()), 0u);
    EXPECT_EQ(purges, 0);

    game->step(1.5 - 0.3 - 2 * kFrame);
    EXPECT_EQ(purges, 0);
    game->step(2 * kFrame);
    EXPECT_EQ(purges, 1);

    game->step(2.0 - 1.5 - 2 * kFrame);
    EXPECT_EQ(screenName(), "");
    game->step(2 * kFrame);
    EXPECT_EQ(screenName(), "HomeView");
    EXPECT_NE(curtain(), nullptr);  // over the new screen for its first 0.1 s

    game->step(0.1);
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_EQ(screenName(), "HomeView");
}

TEST_F(SceneSwitch, TheDirectSwitchLeavesPopupsAndTheCurtainedOneClearsThem) {
    engine::Node* popup = engine::Node::create();
    QuibUiLayer::getInstance()->addChild(popup);
    switcher()->changeScene(2, false);
    EXPECT_EQ(screenName(), "HomeView");
    EXPECT_EQ(popup->getParent(), QuibUiLayer::getInstance());

    switchTo(3);
    EXPECT_EQ(childCount(QuibUiLayer::getInstance()), 0u);
}

TEST_F(SceneSwitch, ASecondSwitchDuringTheCurtainReplacesTheFirst) {
    switcher()->changeScene(3, true);
    game->step(1.0);
    switcher()->changeScene(4, true);
    game->step(1.5);  // the first curtain would have built its screen by now
    EXPECT_EQ(screenName(), "");
    EXPECT_EQ(platform->countCalls("showBanner"), 0u);
    game->step(0.7);
    EXPECT_EQ(screenName(), "MapView");
    EXPECT_EQ(childCount(QuibMainLayer::getInstance()), 1u);
    EXPECT_EQ(platform->countCalls("showBanner"), 1u);
    EXPECT_EQ(curtain(), nullptr);
}

TEST_F(SceneSwitch, WithoutACurtainTheSameStepsRunOnTheEffectLayer) {
    switcher()->setCurtainMaker([]() -> engine::Node* { return nullptr; });
    switcher()->changeScene(2, true);
    EXPECT_EQ(childCount(QuibEffectLayer::getInstance()), 0u);
    game->step(0.3 + kFrame);
    EXPECT_EQ(childCount(QuibMainLayer::getInstance()), 0u);
    game->step(1.7);
    EXPECT_EQ(screenName(), "HomeView");

    // And a second switch still ends the first one's steps.
    switcher()->changeScene(3, true);
    game->step(1.0);
    switcher()->changeScene(4, true);
    game->step(2.2);
    EXPECT_EQ(screenName(), "MapView");
    EXPECT_EQ(childCount(QuibMainLayer::getInstance()), 1u);
    EXPECT_EQ(platform->countCalls("showReview"), 1u);
}

TEST_F(SceneSwitch, TheStoredStateIsReadAgainAtEverySwitch) {
    QuibData* data = QuibData::getInstance();
    engine::UserDefault::getInstance()->setIntegerForKey("map", 3);
    data->setMap(5);
    data->setMapRoleX(12.5f);
    switcher()->changeScene(4, false);
    EXPECT_EQ(data->getMap(), 3);
    EXPECT_EQ(data->getMapRoleX(), 0.0f);
}

TEST_F(SceneSwitch, AWaitingTrophyKeepsTheSceneAndShowsItsPopupInstead) {
    switchTo(4);
    platform->clearCalls();
    SUIManager::getInstance()->setSUIView_index(3);
    TrophyManager::getInstance()->setNewOpenTrophy(2);

    switcher()->changeScene(5, true);
    EXPECT_EQ(switcher()->getCurrentScene(), 4);
    EXPECT_EQ(screenName(), "MapView");
    EXPECT_EQ(SUIManager::getInstance()->getSUIView_index(), 0);  // before the gate
    EXPECT_EQ(calls(), Strings());
    EXPECT_NE(QuibEffectLayer::getInstance()->getChildByName("TrophyOpenView"), nullptr);
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 0);

    // The popup opens the shelf 4 s later, through the curtain.
    game->step(4.0 + 2.2);
    EXPECT_EQ(switcher()->getCurrentScene(), 17);
    EXPECT_EQ(screenName(), "TrophyView");
}

TEST_F(SceneSwitch, TheTrophyShelfItselfPassesTheGate) {
    TrophyManager::getInstance()->setNewOpenTrophy(1);
    switchTo(17);
    EXPECT_EQ(screenName(), "TrophyView");
    EXPECT_EQ(QuibEffectLayer::getInstance()->getChildByName("TrophyOpenView"), nullptr);
}

TEST_F(SceneSwitch, APendingLanguageChangeIsAppliedBehindTheCurtain) {
    LanguageManager* language = LanguageManager::getInstance();
    KVAppManager::getInstance()->setCountry("en-US");
    KVYinSiManager::getInstance()->setText("old words");
    language->setCurrentLanguage(1);
    language->setIsXiuGai(true);

    switcher()->changeScene(2, false);  // the direct switch does not look
    EXPECT_TRUE(language->getIsXiuGai());

    switcher()->changeScene(2, true);
    game->step(0.3 + kFrame);
    EXPECT_FALSE(language->getIsXiuGai());
    EXPECT_EQ(KVAppManager::getInstance()->getCountry(), "zh-CN");
    EXPECT_EQ(KVYinSiManager::getInstance()->getText(), "");
    // The more-apps button takes the art of the new language at once.
    ASSERT_NE(game->find("QuibButtonLayer/app_btn"), nullptr);
    EXPECT_EQ(game->find("QuibButtonLayer/app_btn")->getPictureFile(), "kvad/kvad_shuping/app_home1_z.png");

    language->setCurrentLanguage(5);
    language->setIsXiuGai(true);
    switchTo(2);
    EXPECT_EQ(KVAppManager::getInstance()->getCountry(), "en-US");
    EXPECT_EQ(game->find("QuibButtonLayer/app_btn")->getPictureFile(), "kvad/kvad_shuping/app_home1.png");
}

TEST_F(SceneSwitch, EffectsStopAndHintsGoButTheMusicPlaysOn) {
    switchTo(2);
    QuibEffectLayer* effects = QuibEffectLayer::getInstance();
    for (const char* head : {"click_head", "move_head", "circle_head", "circle_head"}) {
        engine::Node* node = engine::Node::create();
        node->setName(head);
        effects->addChild(node);
    }
    game->audio()->clear();
    switcher()->changeScene(3, true);
    EXPECT_EQ(game->audio()->callsTo("stopAllEffects").size(), 1u);
    EXPECT_TRUE(game->audio()->callsTo("stopMusic").empty());
    EXPECT_EQ(effects->getChildByName("circle_head"), nullptr);
    EXPECT_NE(curtain(), nullptr);
}

// --- snapshots of the stages being left -------------------------------------------------

TEST_F(SceneSwitch, LeavingNailArtTakesTheHandsOnlyWhenBothAreReady) {
    QuibData* data = QuibData::getInstance();
    data->setXuanZeType(1);
    switchTo(6);
    dynamic_cast<Shou3View*>(screen())->setHandsReady(false);
    switchTo(4);
    EXPECT_TRUE(data->getisLevel3());
    EXPECT_EQ(data->getSaveShouLeft(), nullptr);
    EXPECT_EQ(data->getSaveShouRight(), nullptr);

    // A stage left as it opened has its hands ready.
    switchTo(6);
    auto* nailArt = dynamic_cast<Shou3View*>(screen());
    ASSERT_NE(nailArt, nullptr);
    EXPECT_TRUE(nailArt->getHandsReady());
    switcher()->changeScene(4, true);
    engine::RenderTexture* left = data->getSaveShouLeft();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(data->getSaveShouRight(), nullptr);
    // The hand's pixels, not the window's: at most its box on the screen.
    const engine::Rect shown = nailArt->getUINode()->getChildByName("shou_left")->getBoundingBox();
    EXPECT_LE(left->getPixelsWide(), shown.size.width + 1);
    EXPECT_LE(left->getPixelsHigh(), shown.size.height + 1);
    EXPECT_GT(left->getPixelsWide(), shown.size.width / 2);
    EXPECT_GT(left->getPixelsHigh(), shown.size.height / 2);
    // The hand's shadow and sleeve are left out of the picture.
    engine::Node* hand = nailArt->getUINode()->getChildByName("shou_left");
    EXPECT_FALSE(hand->getChildByName("pn_yz1_31_40")->isVisible());

    // The snapshot outlives its screen and the purge behind the curtain: QuibData holds it.
    game->step(2.2);
    EXPECT_EQ(data->getSaveShouLeft(), left);
    EXPECT_GE(left->getReferenceCount(), 1);
    EXPECT_GT(left->getPixelsWide(), 0);
}

TEST_F(SceneSwitch, LeavingTheJewelleryStageTakesTheSnapshotsOfTheMode) {
    QuibData* data = QuibData::getInstance();
    data->setXuanZeType(2);
    switchTo(9);
    switchTo(4);
    EXPECT_TRUE(data->getisLevel5());
    EXPECT_NE(data->getSaveShowLeftJiao(), nullptr);
    EXPECT_NE(data->getSaveShowRightJiao(), nullptr);
    EXPECT_EQ(data->getSaveShowLeftShou(), nullptr);

    data->setXuanZeType(1);
    switchTo(9);
    switchTo(16);
    EXPECT_NE(data->getSaveShowLeftShou(), nullptr);
    EXPECT_NE(data->getSaveShowRightShou(), nullptr);
    EXPECT_TRUE(data->getisLevel6());  // the showcase after the rings
}

TEST_F(SceneSwitch, ASwitchDuringTheCurtainDoesNotReadTheScreenThatLeft) {
    QuibData* data = QuibData::getInstance();
    data->setXuanZeType(1);
    switchTo(6);
    dynamic_cast<Shou3View*>(screen())->setHandsReady(true);
    switcher()->changeScene(5, true);
    ASSERT_NE(data->getSaveShouLeft(), nullptr);
    engine::RenderTexture* first = data->getSaveShouLeft();
    game->step(0.3 + kFrame);
    // The nail-art screen has left the main layer: it is no longer the current screen.
    EXPECT_EQ(screen(), nullptr);
    switcher()->changeScene(4, true);
    game->step(2.2);
    EXPECT_EQ(data->getSaveShouLeft(), first);
    EXPECT_EQ(screenName(), "MapView");
}

TEST_F(SceneSwitch, ASnapshotTakenAgainReplacesTheOldOne) {
    QuibData* data = QuibData::getInstance();
    data->setXuanZeType(2);
    switchTo(9);
    switchTo(9);
    engine::RenderTexture* first = data->getSaveShowLeftJiao();
    ASSERT_NE(first, nullptr);
    engine::RefPtr<engine::RenderTexture> keep(first);
    const int held = first->getReferenceCount();
    switchTo(4);
    EXPECT_NE(data->getSaveShowLeftJiao(), first);
    // QuibData's reference to the first one is gone; the screen holding it went too.
    EXPECT_LT(first->getReferenceCount(), held);
}

}  // namespace
