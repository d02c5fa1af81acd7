// The skeletal animation view and its placement by QuibDragonBonesManager.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SkeletonNode.h"
#include "engine/Sprite.h"
#include "framework/DragonBonesView.h"
#include "framework/QuibDragonBonesManager.h"
#include "support/PictureFolder.h"

using namespace engine;

namespace {

// Both paths are relative to the resource root, which is the temporary folder while a test runs,
// so SetUp has to write the data under this same name.
const char* const kBird = "dragonbones/xiaoniao/xiaoniao_ske.json";
const char* const kBirdAtlas = "dragonbones/xiaoniao";

// A bird of three bones flapping its wing ("fei", 0.6 s), its folder being the atlas.
const char* const kBirdData = R"({"skeletons": [{
  "name": "xiaoniao",
  "bones": [{"name": "body"}, {"name": "beak", "parent": "body", "x": 44, "y": 4},
            {"name": "wing", "parent": "body", "x": -6, "y": 4}],
  "attachments": [{"bone": "body", "picture": "body.png"}, {"bone": "beak", "picture": "beak.png", "z": -1},
                  {"bone": "wing", "picture": "wing.png", "x": -10, "z": 1}],
  "animations": [
    {"name": "fei", "duration": 0.6, "bones": {
      "wing": {"rotation": [{"time": 0, "value": 0}, {"time": 0.3, "value": -50}, {"time": 0.6, "value": 0}]},
      "body": {"position": [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 0, "y": 8}, {"time": 0.6, "x": 0, "y": 0}]}}},
    {"name": "zhan", "duration": 1.0}]
}]})";

// Each test gets its own folder of data and pictures and a running scene, so that frames can be
// stepped by hand. Nothing moves unless a test calls seconds() or mainLoop(), and the animation
// checks first add the view or its display to the scene.
class DragonBonesViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pictures.writeText(kBird, kBirdData);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may take the three
        // pictures as present and read a placeholder as a lookup that failed.
        ASSERT_TRUE(pictures.write("dragonbones/xiaoniao/body.png", 80, 64, Color4B(240, 170, 190, 255)));
        ASSERT_TRUE(pictures.write("dragonbones/xiaoniao/beak.png", 18, 12, Color4B(250, 200, 90, 255)));
        ASSERT_TRUE(pictures.write("dragonbones/xiaoniao/wing.png", 44, 26, Color4B(200, 120, 160, 255)));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        // The window size is put back as well because the manager tests change it, and a later
        // test would otherwise start in a window of another size.
        Director::getInstance()->setWinSize(Size(768, 1024));
    }
    static void seconds(float s) {
        // Time is turned into whole frames by rounding, since a float product just below a whole
        // number would lose a frame if truncated. For example 0.3 s gives 18 frames and 6.1 s
        // gives 366.
        for (int i = 0, n = int(std::lround(s * 60)); i < n; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    }
    // A data file by its absolute path.
    std::string fixture(const std::string& json) const { return pictures.writeText("bad_ske.json", json); }

    testsupport::PictureFolder pictures;  // the resource root while the test runs
    Scene* scene = nullptr;
};

// Looks only at the direct children and passes over those that are not sprites. Returns null when
// there is none, so callers check the result before they ask about placeholders.
Sprite* firstSprite(Node* bone) {
    for (Node* child : bone->getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child)) return sprite;
    return nullptr;
}

// The clip lasts 0.6 s, so two plays end at 1.2 s. The checks fall at 0.3 s (the wing's middle
// key), at 0.9 s (halfway through the second play) and at 1.3 s (past the end).
TEST_F(DragonBonesViewTest, PlaysTheFirstAnimationOfTheFirstSkeletonTheGivenTimes) {
    DragonBonesView* view = DragonBonesView::create();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getChildrenCount(), 0u);
    view->addDragonBonesAnimate(kBird, kBirdAtlas, 2);
    ASSERT_EQ(view->getChildrenCount(), 1u);
    SkeletonNode* display = view->getDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getParent(), view);
    EXPECT_EQ(display->getPosition(), Vec2(0, 0));
    EXPECT_EQ(display->getSkeleton().name, "xiaoniao");
    // The call passes no animation name. "fei" is chosen because it stands before "zhan" in the
    // data.
    EXPECT_EQ(display->getAnimationName(), "fei");
    // The pictures come from the atlas folder.
    Sprite* body = firstSprite(display->getBone("body"));
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isPlaceholder());

    scene->addChild(view);
    seconds(0.3f);
    // Between its keys the wing covers 50 degrees in 18 frames, about 2.8 a frame at an even pace.
    // A tolerance of 4 therefore forgives one frame of offset but not two.
    EXPECT_NEAR(display->getBone("wing")->getRotation(), -50, 4);  // within a frame of the key
    seconds(0.6f);
    EXPECT_TRUE(display->isPlaying());
    seconds(0.4f);
    EXPECT_FALSE(display->isPlaying());
    // The count stays at the number of plays asked for, although the clock has run 0.1 s past the
    // end.
    EXPECT_EQ(display->getCompletedLoops(), 2);
}

// Here 0 means endless, not "do not play".
TEST_F(DragonBonesViewTest, ZeroTimesPlaysForEver) {
    DragonBonesView* view = DragonBonesView::create();
    view->addDragonBonesAnimate(kBird, kBirdAtlas, 0);
    scene->addChild(view);
    // Ten plays end at 6.0 s. The extra 0.1 s keeps the check off the loop's edge, where a small
    // rounding error in the summed frame times could give 9 instead of 10.
    seconds(6.1f);
    ASSERT_NE(view->getDisplay(), nullptr);
    EXPECT_TRUE(view->getDisplay()->isPlaying());
    EXPECT_EQ(view->getDisplay()->getCompletedLoops(), 10);
}

// The skeleton comes from the data file alone and the atlas argument only decides where pictures
// are looked for. A wrong atlas therefore costs the pictures but not the display. A file name or a
// trailing slash must lead to the same folder as the plain path.
TEST_F(DragonBonesViewTest, TheAtlasMayBeNamedByAFileInItOrBeMissing) {
    struct Case {
        const char* atlas;
        bool pictures;
    };
    const Case cases[] = {
        {"dragonbones/xiaoniao/body.png", true},
        {"dragonbones/xiaoniao/", true},
        {"dragonbones/nowhere", false},
        {"", false},
    };
    for (const Case& c : cases) {
        DragonBonesView* view = DragonBonesView::create();
        view->addDragonBonesAnimate(kBird, c.atlas, 1);
        // Without its pictures the skeleton still shows, as placeholders.
        ASSERT_NE(view->getDisplay(), nullptr) << c.atlas;
        Sprite* wing = firstSprite(view->getDisplay()->getBone("wing"));
        ASSERT_NE(wing, nullptr) << c.atlas;
        // The two flags are opposites: a sprite that found its picture is not a placeholder, hence
        // the negation.
        EXPECT_EQ(!wing->isPlaceholder(), c.pictures) << c.atlas;
    }
}

TEST_F(DragonBonesViewTest, DataThatShowsNothingLeavesTheViewEmpty) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing file", "dragonbones/none/none_ske.json"},
        {"empty name", ""},
        {"broken JSON", fixture(R"({"skeletons": [{"name": "x", )")},
        {"no skeleton", fixture(R"({"skeletons": []})")},
        {"skeleton without an animation", fixture(R"({"skeletons": [{"name": "x", "bones": [{"name": "b"}]}]})")},
    };
    for (const auto& [what, file] : cases) {
        DragonBonesView* view = DragonBonesView::create();
        view->addDragonBonesAnimate(file, kBirdAtlas, 1);
        EXPECT_EQ(view->getChildrenCount(), 0u) << what;
        EXPECT_EQ(view->getDisplay(), nullptr) << what;
    }
    // A later good call still works on the same view.
    DragonBonesView* view = DragonBonesView::create();
    // The failed call must leave no child behind. If it did, the good call after it would bring
    // the count to 2.
    view->addDragonBonesAnimate(fixture(R"({"skeletons": []})"), kBirdAtlas, 1);
    view->addDragonBonesAnimate(kBird, kBirdAtlas, 1);
    EXPECT_EQ(view->getChildrenCount(), 1u);
}

// The display must not depend on the view that made it: once detached, it has to go on playing
// with its pictures in another parent.
TEST_F(DragonBonesViewTest, TheDisplayOutlivesAViewThatLetsItGo) {
    RefPtr<SkeletonNode> display;
    {
        RefPtr<DragonBonesView> view(DragonBonesView::create());
        view->addDragonBonesAnimate(kBird, kBirdAtlas, 0);
        // The reference is taken before the display is removed from its parent. In the other order
        // the view's hold on it could be the last one, and the display would be gone before the
        // test could keep it.
        display = view->getDisplay();
        display->removeFromParent();
    }
    Director::getInstance()->mainLoop(1.0f / 60);  // the view and its factory are gone
    scene->addChild(display.get());
    seconds(0.2f);
    EXPECT_TRUE(display->isPlaying());
    EXPECT_EQ(firstSprite(display->getBone("body"))->isPlaceholder(), false);
}

// The scale comes from the window over a 768x1024 design. For 1080x1920 the ratios are 1080/768 =
// 1.40625 and 1920/1024 = 1.875. SMALL takes the lesser for both axes, BIG the greater, FULL one
// ratio for each axis, FULL_WIDTH and FULL_HEIGHT the named one for both, and NONE or an unknown
// value leaves 1.
TEST_F(DragonBonesViewTest, TheManagerScalesLikeALayoutAndPlacesByItsOwnRule) {
    struct Case {
        Size win;
        int align, scale;
        float sx, sy;
        Vec2 position;
    };
    // Only the three centred alignments move the node, with x at half the width. CENTER puts y at
    // half the height, BOTTOM_CENTER at 512 times the y scale, and TOP_CENTER at that same
    // distance below the top. With 1.40625 the distance is 720, giving y = 720 at the bottom and
    // 1200 at the top; with 1.875 it is 960, the middle of a 1920 window, so both meet there.
    const Case cases[] = {
        {{768, 1024}, ALIGN_BOTTOM_CENTER, SCALE_BIG, 1, 1, {384, 512}},
        {{768, 1024}, ALIGN_CENTER, SCALE_SMALL, 1, 1, {384, 512}},
        {{768, 1024}, ALIGN_TOP_CENTER, SCALE_SMALL, 1, 1, {384, 512}},
        // Left-bottom is not placed at all, unlike a layout.
        {{1080, 1920}, ALIGN_LEFT_BOTTOM, SCALE_SMALL, 1.40625f, 1.40625f, {0, 0}},
        {{1080, 1920}, ALIGN_CENTER, SCALE_SMALL, 1.40625f, 1.40625f, {540, 960}},
        {{1080, 1920}, ALIGN_TOP_CENTER, SCALE_SMALL, 1.40625f, 1.40625f, {540, 1920 - 1.40625f * 512}},
        {{1080, 1920}, ALIGN_BOTTOM_CENTER, SCALE_SMALL, 1.40625f, 1.40625f, {540, 1.40625f * 512}},
        {{1080, 1920}, ALIGN_BOTTOM_CENTER, SCALE_BIG, 1.875f, 1.875f, {540, 960}},
        {{1080, 1920}, ALIGN_TOP_CENTER, SCALE_FULL, 1.40625f, 1.875f, {540, 960}},
        {{1080, 1920}, ALIGN_RIGHT_TOP, SCALE_FULL_WIDTH, 1.40625f, 1.40625f, {0, 0}},
        {{1080, 1920}, ALIGN_NONE, SCALE_FULL_HEIGHT, 1.875f, 1.875f, {0, 0}},
        {{1080, 1920}, 0, SCALE_NONE, 1, 1, {0, 0}},
        {{1080, 1920}, 42, 42, 1, 1, {0, 0}},
        {{2048, 1024}, ALIGN_TOP_CENTER, SCALE_SMALL, 1, 1, {1024, 512}},
    };
    for (const Case& c : cases) {
        // The size has to be set before the node is made, since the expected scale and position
        // are those of the window at the time of the call.
        Director::getInstance()->setWinSize(c.win);
        Node* node = QuibDragonBonesManager::getActionNodeFromDragonBones(kBird, kBirdAtlas, c.align, c.scale, 1);
        const std::string where = std::to_string(int(c.win.width)) + "x" + std::to_string(int(c.win.height)) +
                                  " align " + std::to_string(c.align) + " scale " + std::to_string(c.scale);
        ASSERT_NE(node, nullptr) << where;
        // The node comes back without a parent, so adding it to a scene is left to the caller.
        EXPECT_EQ(node->getParent(), nullptr) << where;
        EXPECT_FLOAT_EQ(node->getScaleX(), c.sx) << where;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.sy) << where;
        EXPECT_NEAR(node->getPositionX(), c.position.x, 1e-3) << where;
        EXPECT_NEAR(node->getPositionY(), c.position.y, 1e-3) << where;
        EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0)) << where;  // the anchor is left alone
        // This check stops the test on a node of another type, which is what makes the static_cast
        // below valid.
        ASSERT_NE(dynamic_cast<DragonBonesView*>(node), nullptr) << where;
        EXPECT_NE(static_cast<DragonBonesView*>(node)->getDisplay(), nullptr) << where;
    }
}

// Scale and position depend on the window and the arguments, not on the content. Data that cannot
// be read still gives a placed node rather than null, so a caller has to look for children or a
// display to notice the failure.
TEST_F(DragonBonesViewTest, TheManagerPlacesAnEmptyViewWhenTheDataShowsNothing) {
    Director::getInstance()->setWinSize(Size(1080, 1920));
    Node* node = QuibDragonBonesManager::getActionNodeFromDragonBones("dragonbones/none.json", kBirdAtlas,
                                                                      ALIGN_CENTER, SCALE_SMALL, 1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(540, 960));
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.40625f);
}

}  // namespace
