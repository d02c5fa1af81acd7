// The button layer on the real game: where the gear, its buttons, Next and the
// more-apps button stand for a window and its safe area, which of them each scene
// shows, folding out and in (repeated taps restart from where the buttons are),
// what every button does, and Next leading to the map 2.5 s after the celebration.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/ADChaYeView.h"
#include "ads/KVAppZhuAnNiuView.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/QuibUiLayer.h"
#include "menus/CollectionView.h"
#include "menus/PrintScreenView.h"
#include "menus/StepEndView.h"
#include "support/Windows.h"
#include "tests/framework/GameFixture.h"

using engine::MenuItemImage;
using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

QuibButtonLayer* buttons() { return QuibButtonLayer::getInstance(); }

// Positions are compared in the node's own parent: the menu buttons count from the gear, so {h, 0}
// is one step to its right, while the gear, Next and the more-apps button are given in window
// coordinates. A null node records a failure and leaves this helper, but the calling test goes on,
// so a caller that dereferences the node itself needs its own ASSERT.
void expectAt(const Node* node, Vec2 at, float tolerance = 0.01f) {
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->getPositionX(), at.x, tolerance) << node->getName();
    EXPECT_NEAR(node->getPositionY(), at.y, tolerance) << node->getName();
}

// The tests start from bootOnStage(), mostly followed by foldOut(). Both end by clearing the
// recorded sounds and platform calls, so the counts in a test begin with its own first action.
class ButtonLayerTest : public fwtest::GameTest {
protected:
    // The safe area and the sound state sit in singletons that do not belong to the fixture. Both
    // are put back here, because a case with insets or one that turns the sound off would
    // otherwise change the geometry or the click counts of the next test. An empty rectangle
    // stands for the whole window.
    void TearDown() override {
        engine::Director::getInstance()->setSafeAreaRect(Rect());
        QuibSoundManager::getInstance()->resetToDefaults();
        GameTest::TearDown();
    }
    // Booted and, by way of the map, on the hand care stage, with the menu folded in
    // and settled, the stage's house interstitial closed and the banner showing again.
    void bootOnStage(testsupport::GameHarness::Options options = {}) {
        boot(options);
        // Chosen before the switches, so that scene 5 comes up as the hand care stage; its screen
        // name is Shou1View, which the Next test relies on.
        QuibData::getInstance()->setXuanZeType(1);
        switchTo(4);
        switchTo(5);
        game->step(0.2);  // the stage's house interstitial comes 0.3 s after it
        closeInterstitials();
        QuibSDKManager::showBanner();
        // Cleared last, after the switches, the closing of the interstitial and the banner call,
        // all of which may leave records behind.
        game->audio()->clear();
        platform->clearCalls();
    }
    // Folded out and settled, with the fold's click forgotten.
    void foldOut() {
        // Calls the handler directly instead of tapping the gear. Half a second is longer than the
        // 0.3 s after which the open gear appears, so the buttons are at their final places when
        // this returns.
        buttons()->onSetOn();
        game->step(0.5);
        game->audio()->clear();
        platform->clearCalls();
    }
    static void closeInterstitials() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // A copy of the list, because removeFromParent() changes the scene's own children while
        // the loop is running.
        std::vector<Node*> children = scene->getChildren();
        for (Node* child : children)
            if (dynamic_cast<ADChaYeView*>(child)) child->removeFromParent();
    }
    // Sends a touch to the item's place on the screen instead of calling its handler, so the touch
    // handling and the item's visibility are tested too. The two gears share one place, as do the
    // two music buttons, and there the visible one has to answer. The item's position is relative
    // to its parent, hence the conversion.
    void tapItem(MenuItemImage* item) {
        ASSERT_NE(item, nullptr);
        game->tapAt(item->getParent()->convertToWorldSpace(item->getPosition()));
    }
    // Matches part of the path, so the folder a sound lies in does not matter. Sounds played since
    // the last clear() are counted, and a muted click that never reaches playEffect counts as
    // none.
    size_t effects(const std::string& file) const {
        size_t n = 0;
        for (const auto& call : game->audio()->callsTo("playEffect")) n += call.file.find(file) != std::string::npos;
        return n;
    }
    // Finds balloons by the picture name and keeps the order of the layer's children. The
    // collection test depends on that order: the first four are the first wave.
    static std::vector<Node*> balloons() {
        std::vector<Node*> found;
        for (Node* child : buttons()->getChildren())
            if (child->getPictureFile().find("qiu") != std::string::npos) found.push_back(child);
        return found;
    }
};

// ---- geometry ---------------------------------------------------------------------

struct GeometryCase {
    const char* name;
    int width, height;
    Rect safe;     // empty: the whole window
    // x is 58 s and y is the top of the safe area less 48 B. For tallWithInsets that is 58 *
    // 1.40625 = 81.5625 and 30 + 1810 - 48 * 1.875 = 1750.
    Vec2 menu;     // the gear
    // In the gear's row, with its centre 80 s from the right edge of the window, not of the safe
    // area: 1080 - 80 * 1.40625 = 967.5.
    Vec2 next;
    // Distance between the centres of neighbouring buttons: 96 px of button and a 10 px gap, times
    // s. For s = 1.40625 this gives 106 * 1.40625 = 149.0625.
    float step;    // h
};

class Geometry : public ButtonLayerTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(Geometry, TheGearAndNextStandBelowTheTopInsetAndTheButtonsOneStepApart) {
    const GeometryCase& c = GetParam();
    // Set before booting, so the inset is already in place when the layer is laid out.
    engine::Director::getInstance()->setSafeAreaRect(c.safe);
    testsupport::GameHarness::Options options;
    options.width = c.width;
    options.height = c.height;
    bootOnStage(options);
    QuibButtonLayer* layer = buttons();
    const float h = c.step;
    expectAt(layer->getMainMenu(), c.menu);
    expectAt(layer->getNextItem(), c.next);
    EXPECT_FLOAT_EQ(layer->getStep(), h);

    // Folded in: collect beside the gear, map below it, the rest hidden under it.
    expectAt(layer->getCollectItem(), {h, 0});
    expectAt(layer->getMapItem(), {0, -h});
    for (MenuItemImage* item : {layer->getHomeItem(), layer->getMusicOffItem(), layer->getMusicOnItem(),
                                layer->getSaveItem(), layer->getCommonItem()}) {
        expectAt(item, {0, 0});
        EXPECT_FALSE(item->isVisible()) << item->getName();
    }
    // The more-apps button keeps one step and 20 px below the map button. Folded in, the map
    // button is one step under the gear, which makes 2 h + 20; in the design window that is 976 -
    // 232 = 744.
    expectAt(layer->getAppButton(), {c.menu.x, c.menu.y - (2 * h + 20)});

    layer->onSetOn();
    game->step(0.5);
    expectAt(layer->getHomeItem(), {h, 0});
    expectAt(layer->getCollectItem(), {2 * h, 0});
    // Both music buttons take the same slot, since one of them at a time is shown, depending on
    // the sound state.
    expectAt(layer->getMusicOffItem(), {0, -h});
    expectAt(layer->getMusicOnItem(), {0, -h});
    expectAt(layer->getSaveItem(), {0, -2 * h});
    expectAt(layer->getCommonItem(), {0, -3 * h});
    expectAt(layer->getMapItem(), {0, -4 * h});
    // Folded out, the map button has moved down to the fourth step and the more-apps button has
    // followed it: 5 h + 20, or 976 - 550 = 426 in the design window.
    expectAt(layer->getAppButton(), {c.menu.x, c.menu.y - (5 * h + 20)});
    // Whatever turning the fold does, the buttons must end upright, with a rotation of exactly 0.
    for (Node* item : layer->getMainMenu()->getChildren()) EXPECT_EQ(item->getRotation(), 0) << item->getName();
}

// Buttons are 96 px (Next 140) wide and 96 px high; s = min(W / 768, H / 1024),
// B = max(W / 768, H / 1024).
INSTANTIATE_TEST_SUITE_P(
    Windows, Geometry,
    ::testing::Values(
        // s = B = 1: gear at (48 + 10, 1024 - 48), Next at 768 - (70 + 10).
        GeometryCase{"design", 768, 1024, Rect(), {58, 976}, {688, 976}, 106},
        // A status bar of 80 px above a safe area that also leaves 30 px at the bottom;
        // s = 1.40625, B = 1.875: the row is 1920 - 80 - 48 B down.
        GeometryCase{"tallWithInsets", 1080, 1920, Rect(0, 30, 1080, 1810), {81.5625f, 1750}, {967.5f, 1750},
                     149.0625f},
        // Wide: s = 1 but B = 2; a side inset changes nothing, the 24 px on top does.
        GeometryCase{"wideWithInsets", 1536, 1024, Rect(40, 0, 1456, 1000), {58, 904}, {1456, 904}, 106}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

// The rotating more-apps button, folded in on a stage, through its entrance and a
// whole wobble: its button and carousel picture stay inside the window's left edge
// and below the map button, on a tablet, a wide and a tall window.
using testsupport::WindowCase;

class MoreAppsClear : public ButtonLayerTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(MoreAppsClear, TheMoreAppsButtonIsInsideTheWindowAndClearOfTheMapButton) {
    testsupport::GameHarness::Options options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    bootOnStage(options);
    QuibButtonLayer* layer = buttons();
    QuibBaseView* more = layer->getAppButton();
    ASSERT_NE(more, nullptr);
    Node* button = more->getUINode()->getChildByName("app_btn");
    Node* carousel = more->getUINode()->getChildByName("gundong");
    // Checked before the loop, because these pointers are dereferenced below without a further
    // test.
    ASSERT_TRUE(button && carousel && layer->getMapItem());
    ASSERT_TRUE(layer->getMapItem()->isVisible());
    game->step(1.8);  // the slide in from the left is over
    // Read once: the menu is folded in and at rest, so the map button does not move while the
    // button below it wobbles.
    const Rect map = layer->getMapItem()->getWorldBoundingBox();
    // 3.4 s at 60 frames a second are 204 frames. Sampling every fifth frame gives 41 checks, the
    // last one after 205 frames, just past the end of the wobble.
    for (int frame = 0; frame < 3.4 * 60; frame += 5) {
        game->stepFrames(5);
        // Collected anew for each sample, because the carousel changes which of its pictures is
        // visible.
        std::vector<Node*> parts{button};
        for (Node* picture : carousel->getChildren())
            if (picture->isVisible()) parts.push_back(picture);
        for (Node* part : parts) {
            const Rect box = part->getWorldBoundingBox();
            EXPECT_GE(box.getMinX(), 0) << part->getName() << " frame " << frame;
            EXPECT_GE(box.getMinY(), 0) << part->getName() << " frame " << frame;
            EXPECT_LE(box.getMaxY(), map.getMinY()) << part->getName() << " under the map button, frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MoreAppsClear,
                         ::testing::Values(WindowCase{"tablet", 768, 1024}, WindowCase{"wide", 1920, 1080},
                                           WindowCase{"tall", 1080, 1920}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// The map scene hides the map button, so the column is one button shorter both ways: h + 20
// instead of 2 h + 20 folded in, 4 h + 20 instead of 5 h + 20 folded out. With h = 106 that is 126
// px below the gear instead of 232, and 444 instead of 550. The layer comes from a stage here, so
// the button must also move back up on a switch.
TEST_F(ButtonLayerTest, WithoutTheMapButtonTheMoreAppsButtonSitsOneStepHigher) {
    bootOnStage();
    switchTo(4);
    game->step(0.3);  // the switch folds in as it builds the map
    QuibButtonLayer* layer = buttons();
    const Vec2 menu = layer->getMainMenu()->getPosition();
    const float h = layer->getStep();
    expectAt(layer->getAppButton(), {menu.x, menu.y - (h + 20)});
    layer->onSetOn();
    game->step(0.5);
    expectAt(layer->getAppButton(), {menu.x, menu.y - (4 * h + 20)});
}

// ---- the scene table ----------------------------------------------------------------

enum class NextRule { Shown, Hidden, Kept };

struct SceneCase {
    int scene;
    bool layerVisible;
    // Kept means that the switch leaves Next as it was, which can be told apart from Shown and
    // Hidden by trying both starting states.
    NextRule next;
    // The map button's own flag, which is independent of the layer's: in scenes 1 and 2 the layer
    // is hidden while this flag stays true.
    bool map;
};

class SceneTable : public ButtonLayerTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneTable, ShowsTheLayerNextAndMapByScene) {
    const SceneCase& c = GetParam();
    bootOnStage();
    QuibButtonLayer* layer = buttons();
    // The second round switches to the scene that is already current, so the table has to hold for
    // a repeated switch as well.
    for (bool nextBefore : {true, false}) {
        SCOPED_TRACE(nextBefore ? "Next shown before" : "Next hidden before");
        // Set on the item itself, because onNextVisible(true) would also play the chime and burst
        // the stars.
        layer->getNextItem()->setVisible(nextBefore);
        layer->onSetOn();
        game->step(0.5);
        switcher()->changeScene(c.scene, false);
        // The visibilities are read right after the call with no frame in between: they must
        // change with the switch itself, while the folding in needs the half second stepped
        // further down.
        EXPECT_EQ(layer->isVisible(), c.layerVisible);
        const bool next = c.next == NextRule::Shown || (c.next == NextRule::Kept && nextBefore);
        EXPECT_EQ(layer->getNextItem()->isVisible(), next);
        EXPECT_EQ(layer->getMapItem()->isVisible(), c.map);
        game->step(0.5);
        EXPECT_FALSE(layer->getIsOpen()) << "every switch folds the menu in";
        EXPECT_TRUE(layer->getSetOnItem()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryScene, SceneTable,
    ::testing::Values(SceneCase{1, false, NextRule::Kept, true}, SceneCase{2, false, NextRule::Kept, true},
                      SceneCase{3, true, NextRule::Hidden, false}, SceneCase{4, true, NextRule::Hidden, false},
                      SceneCase{5, true, NextRule::Kept, true}, SceneCase{6, true, NextRule::Kept, true},
                      SceneCase{7, true, NextRule::Hidden, true}, SceneCase{8, true, NextRule::Kept, true},
                      SceneCase{9, true, NextRule::Kept, true}, SceneCase{11, true, NextRule::Shown, true},
                      SceneCase{12, true, NextRule::Shown, true}, SceneCase{13, true, NextRule::Hidden, true},
                      SceneCase{14, true, NextRule::Hidden, true}, SceneCase{16, true, NextRule::Shown, true},
                      SceneCase{17, true, NextRule::Kept, true}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return "scene" + std::to_string(info.param.scene); });

// ---- folding --------------------------------------------------------------------------

TEST_F(ButtonLayerTest, TheGearFoldsOutWithAClickAndTheMusicButtonOfTheSoundState) {
    bootOnStage();
    QuibButtonLayer* layer = buttons();
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        // In the second round the sound is off, so the opening tap must work without a recorded
        // click.
        if (!soundOn) QuibSoundManager::getInstance()->onStopSound();
        game->audio()->clear();
        tapItem(layer->getSetOnItem());
        EXPECT_EQ(effects("click_btn.mp3"), soundOn ? 1u : 0u);
        EXPECT_FALSE(layer->getIsOpen()) << "the open gear comes after 0.3 s";
        game->step(0.5);
        EXPECT_TRUE(layer->getIsOpen());
        EXPECT_FALSE(layer->getSetOnItem()->isVisible());
        // The item named MusicOff turns the sound off, so it is the one on show while the sound is
        // on.
        EXPECT_EQ(layer->getMusicOffItem()->isVisible(), soundOn);
        EXPECT_EQ(layer->getMusicOnItem()->isVisible(), !soundOn);
        for (MenuItemImage* item : {layer->getHomeItem(), layer->getCollectItem(), layer->getSaveItem(),
                                    layer->getCommonItem(), layer->getMapItem()})
            EXPECT_TRUE(item->isVisible()) << item->getName();

        // Turned on again before closing, so that the click of the open gear can be heard in both
        // rounds. The sound state no longer matters for the buttons then, as folding in hides both
        // music buttons.
        QuibSoundManager::getInstance()->onPlaySound();
        game->audio()->clear();
        tapItem(layer->getSetOffItem());
        EXPECT_EQ(effects("click_btn.mp3"), 1u) << "a tap on the open gear clicks";
        game->step(0.5);
        EXPECT_FALSE(layer->getIsOpen());
        EXPECT_TRUE(layer->getSetOnItem()->isVisible());
        EXPECT_TRUE(layer->getCollectItem()->isVisible());
        EXPECT_TRUE(layer->getMapItem()->isVisible());
        for (MenuItemImage* item : {layer->getHomeItem(), layer->getMusicOffItem(), layer->getMusicOnItem(),
                                    layer->getSaveItem(), layer->getCommonItem()})
            EXPECT_FALSE(item->isVisible()) << item->getName();
    }
}

TEST_F(ButtonLayerTest, ARepeatedTapRestartsEveryButtonFromWhereItIs) {
    bootOnStage();
    QuibButtonLayer* layer = buttons();
    const float h = layer->getStep();
    MenuItemImage* save = layer->getSaveItem();
    tapItem(layer->getSetOnItem());
    game->stepFrames(3);  // part of the way down the column
    const Vec2 midway = save->getPosition();
    // Makes sure that the save button is really under way, neither still at the gear nor nearly at
    // its goal of -2 h. With h = 106 it has to be between -21.2 and -201.4; otherwise the checks
    // below would prove nothing.
    ASSERT_LT(midway.y, -0.2f * h);
    ASSERT_GT(midway.y, -1.9f * h);

    tapItem(layer->getSetOnItem());  // the closed gear still shows
    game->stepFrames(1);
    // y falls on the way down. A fold that started over from the gear would put the button above
    // its midway place, so one frame later it may be level or lower, but by less than 0.3 h.
    EXPECT_LE(save->getPositionY(), midway.y) << "it went back to the gear";
    EXPECT_GT(save->getPositionY(), midway.y - 0.3f * h);
    // The second fold must stop the first one: two movements running together would both set the
    // position.
    EXPECT_EQ(save->getNumberOfRunningActions(), 1u) << "the first fold still runs";
    game->step(0.45);
    expectAt(save, {0, -2 * h});
    EXPECT_EQ(save->getRotation(), 0);

    // Folding in half way out, as a switch may do: back from the current place, and hidden.
    layer->onSetOff();
    game->stepFrames(9);
    // Nine frames are 0.15 s, less than a fold takes, so both this call and the next onSetOff()
    // interrupt a movement.
    layer->onSetOn();
    game->stepFrames(9);
    const Vec2 again = save->getPosition();
    layer->onSetOff();
    game->stepFrames(1);
    // One frame may move the button by less than a tenth of a step, 10.6 px at h = 106. A jump to
    // either end of the column before moving would be larger.
    EXPECT_LT(std::fabs(save->getPositionY() - again.y), 0.1f * h);
    game->step(0.45);
    expectAt(save, {0, 0});
    EXPECT_FALSE(save->isVisible());
    expectAt(layer->getCollectItem(), {h, 0});
    expectAt(layer->getMapItem(), {0, -h});
    EXPECT_FALSE(layer->getIsOpen());
}

// Counts the touches that get through to the screen below the menu.
class ScreenProbe : public Node {
public:
    static ScreenProbe* create() { return engine::createObject<ScreenProbe>(); }
    void onEnter() override {
        Node::onEnter();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // The probe claims and swallows its touches as a real screen would, so its count tells
        // whether the menu above it let a touch pass.
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touches;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    int touches = 0;
};

TEST_F(ButtonLayerTest, ATapBesideTheOpenMenuFoldsItInQuietlyAndGoesNoFurther) {
    bootOnStage();
    QuibButtonLayer* layer = buttons();
    ScreenProbe* screen = ScreenProbe::create();
    QuibMainLayer::getInstance()->addChild(screen);
    // Clear of the open menu: in the 768 x 1024 window its button centres reach from x = 58 to 270
    // along the top and from y = 976 down to 552 on the left.
    const Vec2 beside(500, 400);

    game->tapAt(beside);
    EXPECT_EQ(screen->touches, 1) << "folded in, the layer takes nothing";

    foldOut();
    game->tapAt(beside);
    // Still 1, because the open menu used up the touch for folding in. Once it is folded, the next
    // tap reaches the screen again and the count becomes 2.
    EXPECT_EQ(screen->touches, 1);
    EXPECT_EQ(effects("click_btn.mp3"), 0u);
    game->step(0.5);
    EXPECT_FALSE(layer->getIsOpen());
    game->tapAt(beside);
    EXPECT_EQ(screen->touches, 2);
}

// ---- the buttons -------------------------------------------------------------------------

TEST_F(ButtonLayerTest, TheMusicButtonsTurnSoundOffAndOn) {
    bootOnStage();
    QuibButtonLayer* layer = buttons();
    foldOut();
    tapItem(layer->getMusicOffItem());
    EXPECT_FALSE(QuibSoundManager::getInstance()->getIsSoundOn());
    EXPECT_FALSE(layer->getMusicOffItem()->isVisible());
    EXPECT_TRUE(layer->getMusicOnItem()->isVisible());
    // With the sound already off the click would not be recorded, so one recorded click proves the
    // order of the two steps.
    EXPECT_EQ(effects("click_btn.mp3"), 1u) << "the click comes before the sound goes";
    tapItem(layer->getMusicOnItem());
    EXPECT_TRUE(QuibSoundManager::getInstance()->getIsSoundOn());
    EXPECT_TRUE(layer->getMusicOffItem()->isVisible());
    EXPECT_FALSE(layer->getMusicOnItem()->isVisible());
    EXPECT_TRUE(layer->getIsOpen());
}

TEST_F(ButtonLayerTest, HomeAndMapSwitchBehindTheCurtain) {
    struct Case {
        // A pointer to the getter, since the item itself exists only after the boot inside the
        // loop.
        MenuItemImage* (QuibButtonLayer::*item)() const;
        int scene;
        const char* screen;
    };
    for (const Case& c : {Case{&QuibButtonLayer::getHomeItem, 2, "HomeView"},
                          Case{&QuibButtonLayer::getMapItem, 4, "MapView"}}) {
        SCOPED_TRACE(c.screen);
        bootOnStage();
        QuibButtonLayer* layer = buttons();
        foldOut();
        tapItem((layer->*c.item)());
        // The current scene changes with the tap, but the new screen is built behind the curtain,
        // so its name is checked 2.2 s later.
        EXPECT_EQ(switcher()->getCurrentScene(), c.scene);
        EXPECT_EQ(effects("click_btn.mp3"), 1u);
        game->step(2.2);
        EXPECT_EQ(screenName(), c.screen);
        EXPECT_FALSE(layer->getIsOpen());
        // Ends this game so that the next round boots a fresh one; the layer is therefore fetched
        // again inside the loop and not carried over.
        game.reset();
    }
}

TEST_F(ButtonLayerTest, CollectOpensTheCollectionAndEightBalloonsRiseInTwoWaves) {
    bootOnStage();
    QuibButtonLayer* layer = buttons();
    foldOut();
    tapItem(layer->getCollectItem());
    size_t popups = 0;
    for (Node* child : QuibUiLayer::getInstance()->getChildren()) popups += dynamic_cast<CollectionView*>(child) != nullptr;
    EXPECT_EQ(popups, 1u);
    EXPECT_EQ(effects("click_btn.mp3"), 1u);
    EXPECT_EQ(effects("hecai.mp3"), 1u);
    EXPECT_TRUE(layer->getIsOpen()) << "the menu stays folded out";

    std::vector<Node*> rising = balloons();
    ASSERT_EQ(rising.size(), 8u);
    std::vector<float> startY;
    for (size_t i = 0; i < rising.size(); ++i) {
        // Two of each picture, in the columns W / 5 * n, just below the bottom edge.
        const int n = int(i % 4) + 1;
        EXPECT_NE(rising[i]->getPictureFile().find("qiu" + std::to_string(n) + ".png"), std::string::npos);
        // Columns at 153.6, 307.2, 460.8 and 614.4. Balloon 5, for example, has n = 5 % 4 + 1 = 2
        // and stands at 307.2, the same column as balloon 1.
        EXPECT_FLOAT_EQ(rising[i]->getPositionX(), 768.0f / 5 * float(n));
        EXPECT_FLOAT_EQ(rising[i]->getScaleX(), 2.0f);
        EXPECT_LT(rising[i]->getPositionY(), 0);
        startY.push_back(rising[i]->getPositionY());
    }
    // Short of the 0.8 s that the second wave waits, so balloons 0 to 3 have risen and 4 to 7 have
    // not moved at all.
    game->step(0.7);
    for (size_t i = 0; i < 8; ++i) {
        if (i < 4)
            EXPECT_GT(rising[i]->getPositionY(), startY[i]) << i;
        else
            EXPECT_EQ(rising[i]->getPositionY(), startY[i]) << i << " waits 0.8 s";
    }
    // At most 0.8 + 2.9 s, and each removes itself at the top edge.
    game->step(3.1);
    EXPECT_TRUE(balloons().empty());
}

TEST_F(ButtonLayerTest, SaveOpensThePhotoPopupWithoutTheBannerAndPulses) {
    bootOnStage();
    QuibButtonLayer* layer = buttons();
    ASSERT_TRUE(QuibData::getInstance()->getBannerVisible()) << "stages show the banner";
    foldOut();
    tapItem(layer->getSaveItem());
    Node* popup = QuibUiLayer::getInstance()->getChildByName("PrintScreenView");
    ASSERT_NE(popup, nullptr);
    // The UI layer has to remember that the banner was showing before the popup hid it; the
    // current state in QuibData is already false.
    EXPECT_TRUE(QuibUiLayer::getInstance()->getBannerWasVisible());
    EXPECT_FALSE(QuibData::getInstance()->getBannerVisible());
    EXPECT_EQ(effects("click_btn.mp3"), 1u);
    // Twelve frames are 0.2 s, the peak of the pulse at 1.2 times the size; 0.3 s later the button
    // is back to 1.
    game->stepFrames(12);
    EXPECT_NEAR(layer->getSaveItem()->getScaleX(), 1.2f, 1e-3f);
    game->step(0.3);
    EXPECT_FLOAT_EQ(layer->getSaveItem()->getScaleX(), 1.0f);
}

TEST_F(ButtonLayerTest, CommonCallsThePlatformAndPulsesFromTheButtonsOwnScale) {
    bootOnStage();
    QuibButtonLayer* layer = buttons();
    foldOut();
    tapItem(layer->getCommonItem());
    game->stepFrames(6);
    tapItem(layer->getCommonItem());  // mid-pulse: starts again from the button's scale
    game->step(0.5);
    // A second pulse that took the enlarged size as its base would leave the button bigger after
    // each quick tap.
    EXPECT_FLOAT_EQ(layer->getCommonItem()->getScaleX(), 1.0f);
    const std::vector<std::string> made = calls();
    // The running pulse does not block the button: two taps make two platform calls and two
    // clicks.
    EXPECT_EQ(std::count(made.begin(), made.end(), "showCommon"), 2);
    EXPECT_EQ(effects("click_btn.mp3"), 2u);
}

// ---- Next ---------------------------------------------------------------------------------

TEST_F(ButtonLayerTest, ShowingNextBurstsStarsOnItWithAChimeEveryTime) {
    bootOnStage();
    QuibButtonLayer* layer = buttons();
    QuibEffectLayer* effectLayer = QuibEffectLayer::getInstance();
    // Searches the effect layer again on each call, so the size shows how many bursts have been
    // added by then.
    auto particles = [&] {
        std::vector<Node*> found;
        for (Node* child : effectLayer->getChildren())
            if (child->getPictureFile().find("xiaoxing.plist") != std::string::npos) found.push_back(child);
        return found;
    };
    ASSERT_FALSE(layer->getNextItem()->isVisible()) << "stages start without Next";
    layer->onNextVisible(true);
    EXPECT_TRUE(layer->getNextItem()->isVisible());
    ASSERT_EQ(particles().size(), 1u);
    MenuItemImage* next = layer->getNextItem();
    // Next and the stars hang in different layers, so the item's position is converted to the
    // world before the two are compared.
    const Vec2 at = next->getParent()->convertToWorldSpace(next->getPosition());
    expectAt(particles()[0], at);
    EXPECT_EQ(effects("lingling.mp3"), 1u);

    // Next is already visible here, yet the call adds another burst and chime. No frame is stepped
    // in between, so the first burst still counts.
    layer->onNextVisible(true);
    EXPECT_EQ(particles().size(), 2u);
    EXPECT_EQ(effects("lingling.mp3"), 2u);

    layer->onNextVisible(false);
    EXPECT_FALSE(layer->getNextItem()->isVisible());
    EXPECT_EQ(particles().size(), 2u);
    EXPECT_EQ(effects("lingling.mp3"), 2u);
}

TEST_F(ButtonLayerTest, NextShowsTheCelebrationAndGoesToTheMapTwoAndAHalfSecondsLater) {
    bootOnStage();
    QuibButtonLayer* layer = buttons();
    layer->onNextVisible(true);
    // Comes after onNextVisible(true) because it clears the recorded sounds, the chime among them.
    // It also leaves the menu open, so the test can see that Next folds it in.
    foldOut();

    tapItem(layer->getNextItem());
    EXPECT_FALSE(layer->getNextItem()->isVisible());
    size_t celebrations = 0;
    for (Node* child : QuibMainLayer::getInstance()->getChildren())
        celebrations += dynamic_cast<StepEndView*>(child) != nullptr;
    EXPECT_EQ(celebrations, 1u);
    EXPECT_EQ(effects("click_btn.mp3"), 1u);
    EXPECT_GE(effects("hecai.mp3"), 1u);

    // This wait and the next one enclose the 2.5 s delay: at 2.45 s the stage is still current, at
    // 2.55 s the map is.
    game->step(2.45);
    EXPECT_EQ(switcher()->getCurrentScene(), 5);
    EXPECT_EQ(screenName(), "Shou1View");
    EXPECT_FALSE(layer->getIsOpen());
    game->step(0.1);
    EXPECT_EQ(switcher()->getCurrentScene(), 4);
    ASSERT_NE(QuibEffectLayer::getInstance()->getChildByName("LoadingView"), nullptr) << "with the curtain";
    game->step(2.2);
    EXPECT_EQ(screenName(), "MapView");
    for (Node* child : QuibMainLayer::getInstance()->getChildren())
        EXPECT_EQ(dynamic_cast<StepEndView*>(child), nullptr) << "the switch takes the celebration away";
    EXPECT_FALSE(layer->getNextItem()->isVisible());
    // Waits longer than the 2.5 s delay once more, with the map still the current scene at the
    // end.
    game->step(3.0);
    EXPECT_EQ(switcher()->getCurrentScene(), 4) << "one switch only";
}

}  // namespace
