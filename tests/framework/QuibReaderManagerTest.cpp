/*
 * Checks how QuibReaderManager turns a layout file into a node scaled and placed for the window,
 * and how its timelines play. Layouts are written as JSON into a temp folder and asked for by
 * their .csb name. The tests that follow an animation add the node to the fixture's running scene
 * and step the Director by hand, so time passes only through frames(). The window size and
 * QuibData live in singletons, so the fixture restores them after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/LayoutTimeline.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/QuibData.h"
#include "framework/QuibReaderManager.h"
#include "support/TempFolder.h"

using namespace engine;
using testsupport::TempFolder;

namespace {

// One timeline frame per mainLoop call: a 30-frame layout ends on the 30th step, after 0.5 s.
constexpr float kFrame = 1.0f / 60;

// A design-sized root anchored at its lower-left corner, with one child whose
// opacity the timeline animates over `frames` frames.
std::string layout(int frames, Vec2 anchor = {0, 0}) {
    // The root's position (11, 22) matches no position the tests expect, so a loader that left it
    // in place would fail. The track reaches the child through the shared name "dot".
    return R"({"version": 1, "root": {"kind": "Node", "name": "root", "size": [768, 1024],
              "position": [11, 22], "anchor": [)" +
           std::to_string(anchor.x) + "," + std::to_string(anchor.y) + R"(],
              "children": [{"kind": "Node", "name": "dot", "size": [10, 10], "opacity": 0}]},
             "timeline": {"duration": )" +
           std::to_string(frames) + R"(, "tracks": [{"name": "dot", "frames": [
              {"frame": 0, "opacity": 0}, {"frame": )" +
           std::to_string(frames) + R"(, "opacity": 240}]}]}})";
}

class QuibReaderManagerTest : public ::testing::Test {
protected:
    // The window starts at the design size the tests pass in, so factors are 1 until a test
    // resizes it.
    void SetUp() override {
        Director::getInstance()->setWinSize(Size(768, 1024));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    // The singletons outlive the fixture; a window size left at 1080 x 1920 would otherwise carry
    // over into the next test.
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setWinSize(Size(768, 1024));
        QuibData::getInstance()->resetToDefaults();
    }
    // Absolute layout name in the temp folder ("xxx.csb" as the game names them).
    std::string write(const std::string& stem, const std::string& json) {
        // The file on disk is .json while the returned name ends in .csb, so loading works only if
        // the reader maps one to the other.
        folder.write(stem + ".json", json);
        return folder.file(stem + ".csb");
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(kFrame);
    }

    TempFolder folder;
    Scene* scene = nullptr;
};

// align and scale are plain ints so that rows can also hold values outside the tables, such as 11
// and 7.
struct FitCase {
    float winW, winH;
    int align, scale;
    float scaleX, scaleY;
    Vec2 position;
    Vec2 anchor;  // (0, 0) is the layout's own
};

// SMALL and BIG take the smaller and larger of the width and height ratios, FULL takes one per
// axis, and FULL_WIDTH or FULL_HEIGHT uses its own ratio on both. Right and top placements put the
// root at window minus scaled size: at 1.875 the layout is 1440 wide, so x is 1080 - 1440 = -360.
// Only ALIGN_CENTER and ALIGN_BOTTOM_CENTER replace the anchor.
TEST_F(QuibReaderManagerTest, ScaleAndAlignTables) {
    const std::string file = write("fit", layout(10));
    const float small = 1080.0f / 768, big = 1920.0f / 1024;  // 1.40625 and 1.875
    const FitCase cases[] = {
        // On the design size every rule is 1 and every placement covers the window.
        {768, 1024, ALIGN_NONE, SCALE_NONE, 1, 1, {0, 0}, {0, 0}},
        {768, 1024, ALIGN_CENTER, SCALE_BIG, 1, 1, {384, 512}, {0.5f, 0.5f}},
        {768, 1024, ALIGN_LEFT_TOP, SCALE_SMALL, 1, 1, {0, 0}, {0, 0}},
        {768, 1024, ALIGN_RIGHT_TOP, SCALE_FULL, 1, 1, {0, 0}, {0, 0}},
        {768, 1024, ALIGN_RIGHT_MIDDLE, SCALE_FULL_WIDTH, 1, 1, {0, 0}, {0, 0}},
        {768, 1024, ALIGN_TOP_CENTER, SCALE_FULL_HEIGHT, 1, 1, {0, 0}, {0, 0}},
        {768, 1024, ALIGN_BOTTOM_CENTER, SCALE_NONE, 1, 1, {384, 0}, {0.5f, 0}},
        // 1080 x 1920: small 1.40625, big 1.875.
        {1080, 1920, ALIGN_NONE, SCALE_SMALL, small, small, {0, 0}, {0, 0}},
        {1080, 1920, ALIGN_CENTER, SCALE_SMALL, small, small, {540, 960}, {0.5f, 0.5f}},
        {1080, 1920, ALIGN_CENTER, SCALE_BIG, big, big, {540, 960}, {0.5f, 0.5f}},
        {1080, 1920, ALIGN_LEFT_BOTTOM, SCALE_FULL, small, big, {0, 0}, {0, 0}},
        {1080, 1920, ALIGN_LEFT_TOP, SCALE_SMALL, small, small, {0, 1920 - 1024 * small}, {0, 0}},
        {1080, 1920, ALIGN_LEFT_MIDDLE, SCALE_SMALL, small, small, {0, (1920 - 1024 * small) / 2}, {0, 0}},
        {1080, 1920, ALIGN_TOP_CENTER, SCALE_FULL_WIDTH, small, small, {0, 1920 - 1024 * small}, {0, 0}},
        {1080, 1920, ALIGN_TOP_CENTER, SCALE_FULL_HEIGHT, big, big, {(1080 - 768 * big) / 2, 0}, {0, 0}},
        {1080, 1920, ALIGN_RIGHT_BOTTOM, SCALE_FULL_HEIGHT, big, big, {1080 - 768 * big, 0}, {0, 0}},
        {1080, 1920, ALIGN_RIGHT_TOP, SCALE_SMALL, small, small, {0, 1920 - 1024 * small}, {0, 0}},
        {1080, 1920, ALIGN_RIGHT_MIDDLE, SCALE_BIG, big, big, {1080 - 768 * big, 0}, {0, 0}},
        {1080, 1920, ALIGN_BOTTOM_CENTER, SCALE_SMALL, small, small, {540, 0}, {0.5f, 0}},
        // Values outside the tables: unscaled at (0, 0).
        {1080, 1920, 0, 0, 1, 1, {0, 0}, {0, 0}},
        {1080, 1920, 11, 7, 1, 1, {0, 0}, {0, 0}},
    };
    for (const FitCase& c : cases) {
        // The window has to be set before the node is built, because scale and position are worked
        // out from it during the call.
        Director::getInstance()->setWinSize(Size(c.winW, c.winH));
        Node* root = QuibReaderManager::getNodeFromStudio(file, c.align, c.scale, 768, 1024);
        ASSERT_NE(root, nullptr);
        const std::string what =
            std::to_string(int(c.winW)) + " align " + std::to_string(c.align) + " scale " + std::to_string(c.scale);
        EXPECT_FLOAT_EQ(root->getScaleX(), c.scaleX) << what;
        EXPECT_FLOAT_EQ(root->getScaleY(), c.scaleY) << what;
        // Positions come from products and differences of floats, so they get an absolute
        // tolerance.
        EXPECT_NEAR(root->getPositionX(), c.position.x, 1e-3) << what;
        EXPECT_NEAR(root->getPositionY(), c.position.y, 1e-3) << what;
        EXPECT_EQ(root->getAnchorPoint(), c.anchor) << what;
        EXPECT_EQ(root->getParent(), nullptr) << what;
    }
}

TEST_F(QuibReaderManagerTest, PlacementsLieFlushWithTheWindowEdges) {
    Director::getInstance()->setWinSize(Size(1080, 1920));
    const std::string file = write("fit", layout(10));
    // Centre + small leaves equal bands above and below.
    Node* centred = QuibReaderManager::getNodeFromStudio(file, ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    scene->addChild(centred);
    // The world box takes in scale, position and anchor together. Here it is 1080 x 1440, which
    // leaves 240 below and 240 above.
    const Rect c = centred->getWorldBoundingBox();
    EXPECT_NEAR(c.getMinX(), 0, 1e-3);
    EXPECT_NEAR(c.getMaxX(), 1080, 1e-3);
    EXPECT_NEAR(c.getMinY(), 1920 - c.getMaxY(), 1e-3);
    // Without this, a layout that filled the height exactly would also pass the equal-bands check.
    EXPECT_GT(c.getMinY(), 0);
    // Right-bottom + full height: the right edge on the window's right edge.
    Node* right = QuibReaderManager::getNodeFromStudio(file, ALIGN_RIGHT_BOTTOM, SCALE_FULL_HEIGHT, 768, 1024);
    scene->addChild(right);
    const Rect r = right->getWorldBoundingBox();
    EXPECT_NEAR(r.getMaxX(), 1080, 1e-3);
    EXPECT_NEAR(r.getMinY(), 0, 1e-3);
    EXPECT_NEAR(r.getMaxY(), 1920, 1e-3);
}

// The placement does not allow for the layout's anchor: x is 1080 - 768 * 1.40625 = 0 whatever the
// anchor, and that is where the anchor point lands, not the left edge.
TEST_F(QuibReaderManagerTest, UnchangedPlacementsKeepTheLayoutsAnchor) {
    Director::getInstance()->setWinSize(Size(1080, 1920));
    const std::string file = write("anchored", layout(10, {1, 1}));
    Node* root = QuibReaderManager::getNodeFromStudio(file, ALIGN_RIGHT_TOP, SCALE_SMALL, 768, 1024);
    EXPECT_EQ(root->getAnchorPoint(), Vec2(1, 1));
    EXPECT_NEAR(root->getPositionX(), 0, 1e-3);  // W - sw: the anchor point's place
}

// An absent file and unparsable JSON both give a usable node instead of null. Placement uses the
// 768 x 1024 passed by the caller, so it works without a layout size: the broken file still lands
// at x = -360.
TEST_F(QuibReaderManagerTest, MissingLayoutIsAnEmptyNodePlacedAndScaledAsUsual) {
    Director::getInstance()->setWinSize(Size(1080, 1920));
    Node* root =
        QuibReaderManager::getNodeFromStudio(folder.file("nothing/here.csb"), ALIGN_CENTER, SCALE_SMALL, 768, 1024);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(root->getScale(), 1080.0f / 768);
    EXPECT_EQ(root->getPosition(), Vec2(540, 960));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0.5f, 0.5f));

    folder.write("broken.json", "{ not json");
    Node* broken = QuibReaderManager::getNodeFromStudio(folder.file("broken.csb"), ALIGN_RIGHT_BOTTOM,
                                                        SCALE_FULL_HEIGHT, 768, 1024);
    ASSERT_NE(broken, nullptr);
    EXPECT_NEAR(broken->getPositionX(), 1080 - 768 * 1.875f, 1e-3);
}

TEST_F(QuibReaderManagerTest, OneShotAnimationRemovesItsNodeAfterDurationOverSixty) {
    const std::string file = write("once", layout(30));  // 0.5 s
    // The test's own reference keeps root, and dot below it, alive after the animation takes root
    // off the scene; both are read after that.
    RefPtr<Node> root(QuibReaderManager::getActionNodeFromStudio(file, ALIGN_NONE, SCALE_NONE, false, 768, 1024));
    scene->addChild(root.get());
    Node* dot = root->getChildByName("dot");
    ASSERT_NE(dot, nullptr);
    frames(15);
    EXPECT_GT(dot->getOpacity(), 0);  // it plays
    // 15 + 14 = 29 steps, one short of the duration, so the node must still be on the scene.
    frames(14);
    EXPECT_EQ(root->getParent(), scene);
    frames(1);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(dot->getOpacity(), 240);  // ended on its last frame
}

TEST_F(QuibReaderManagerTest, LoopingAnimationStaysAndRepeats) {
    const std::string file = write("loop", layout(30));
    Node* root = QuibReaderManager::getActionNodeFromStudio(file, ALIGN_CENTER, SCALE_SMALL, true, 768, 1024);
    scene->addChild(root);
    Node* dot = root->getChildByName("dot");
    frames(15);
    const uint8_t halfway = dot->getOpacity();
    EXPECT_GT(halfway, 0);
    // 120 steps are four whole loops of 30, which brings the timeline back to frame 15. The
    // tolerance of 2 absorbs rounding in the summed frame times.
    frames(120);  // four more loops
    EXPECT_EQ(root->getParent(), scene);
    EXPECT_NEAR(dot->getOpacity(), halfway, 2);
}

// With no timeline to wait for, the node is gone within two steps instead of staying on the scene
// forever.
TEST_F(QuibReaderManagerTest, OneShotOfAMissingLayoutGoesAtOnce) {
    Node* root = QuibReaderManager::getActionNodeFromStudio(folder.file("gone.csb"), ALIGN_NONE, SCALE_NONE, false,
                                                            768, 1024);
    scene->addChild(root);
    frames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The duration is counted in frames, not seconds. The timeline already reports playing, yet its
// target is null, so a caller still has to run it on a node before it animates anything.
TEST_F(QuibReaderManagerTest, TimelineAloneIsStartedButRunsOnNoNode) {
    const std::string file = write("tl", layout(45));
    LayoutTimeline* once = QuibReaderManager::getActionFromStudio(file, false);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->getDuration(), 45);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FALSE(once->isLooping());
    EXPECT_EQ(once->getTarget(), nullptr);
    EXPECT_TRUE(QuibReaderManager::getActionFromStudio(file, true)->isLooping());
}

}  // namespace
