// The director: running scene, window, virtual clock, stopping the loop, posted
// work and frame hooks, purging caches, ending, and the clock and random numbers
// that tests set.

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace {

using engine::Director;

// Sixty of these floats need not add up to exactly one second, so checks on summed time allow a
// small tolerance.
constexpr float kFrame = 1.0f / 60;

// The director is one shared object, so whatever a test changes would leak into the next. Each
// test starts from a reset director with a fresh empty scene, and TearDown puts back by hand the
// settings that tests here change.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: reset drops the running scene, so calling it second would leave the
        // test without one.
        director->reset();
        director->runWithScene(engine::Scene::create());
    }
    void TearDown() override {
        // Hooks belong to whoever added them; reset leaves them alone.
        for (Director::HookId id : hooks) director->removeFrameHook(id);
        director->reset();
        director->setWinSize(engine::Size(768, 1024));
        // An empty rectangle means no safe area of its own; getSafeAreaRect then answers with the
        // whole window again.
        director->setSafeAreaRect(engine::Rect());
        director->setAnimationInterval(kFrame);
    }
    // Drives the loop directly with a fixed step, so no real time has to pass: while animating,
    // frames(6) moves the clock on by 6/60 = 0.1 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->mainLoop(kFrame);
    }
    engine::Scene* scene() const { return director->getRunningScene(); }

    Director* director = Director::getInstance();
    // Tests put the ids of their hooks here so that TearDown can remove them. The hooks capture
    // test locals by reference, so one left behind would write to variables that no longer exist.
    std::vector<Director::HookId> hooks;
};

TEST_F(DirectorTest, RunningSceneTakesChildrenAtAZOrderAndFindsThemByName) {
    engine::Node* low = engine::Node::create();
    engine::Node* high = engine::Node::create();
    // The higher node goes in first, so a list kept in order of insertion would fail the check on
    // the first child below.
    scene()->addChild(high, 10, "popup");
    scene()->addChild(low, -5, "background");
    EXPECT_EQ(scene()->getChildByName("popup"), high);
    EXPECT_EQ(scene()->getChildByName("background"), low);
    ASSERT_EQ(scene()->getChildren().size(), 2u);
    EXPECT_EQ(scene()->getChildren()[0], low);  // draw order follows z
    EXPECT_TRUE(high->isRunning());
    frames(1);  // the scene, not the pool, holds them now
    EXPECT_EQ(scene()->getChildByName("popup"), high);
}

TEST_F(DirectorTest, WindowSizeIsReadAtEachCallAndTheSafeAreaIsTheWholeWindow) {
    // No safe area has been set yet, so this is the window size that TearDown restores after other
    // tests.
    EXPECT_EQ(director->getSafeAreaRect(), engine::Rect(0, 0, 768, 1024));
    director->setWinSize(engine::Size(1080, 1920));
    EXPECT_EQ(director->getWinSize(), engine::Size(1080, 1920));
    EXPECT_EQ(director->getVisibleSize(), engine::Size(1080, 1920));
    EXPECT_EQ(director->getSafeAreaRect(), engine::Rect(0, 0, 1080, 1920));
    // A layer created after the change takes the new window size.
    EXPECT_EQ(engine::Layer::create()->getContentSize(), engine::Size(1080, 1920));
    // From here an explicit rectangle replaces the whole-window answer; it need not cover the
    // window.
    director->setSafeAreaRect(engine::Rect(0, 40, 1080, 1800));
    EXPECT_EQ(director->getSafeAreaRect(), engine::Rect(0, 40, 1080, 1800));
    director->setAnimationInterval(1.0f / 30);
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 30);
}

TEST_F(DirectorTest, TheClockAdvancesOnlyByTheFramesGiven) {
    EXPECT_EQ(director->getTotalTime(), 0);
    frames(60);
    EXPECT_EQ(director->getFrameCount(), 60u);
    EXPECT_NEAR(director->getTotalTime(), 1.0, 1e-5);
    // One long frame counts in full and is not cut to the usual step: 1.0 + 0.25 = 1.25.
    director->mainLoop(0.25f);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.25f);
    EXPECT_NEAR(director->getTotalTime(), 1.25, 1e-5);
}

TEST_F(DirectorTest, WhileStoppedNothingTicksButPostedWorkAndHooksRun) {
    engine::Node* node = engine::Node::create();
    scene()->addChild(node);
    int ticks = 0, posted = 0;
    // An interval of 0 means a call on each frame that ticks, so six frames give six ticks.
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    node->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
    int hooked = 0;
    hooks.push_back(director->addFrameHook([&] { ++hooked; }));
    frames(6);
    ASSERT_EQ(ticks, 6);
    const float x = node->getPositionX();
    // The move covers 60 units in one second; six frames are 0.1 s, hence 6.
    EXPECT_NEAR(x, 6, 1e-3);

    director->stopAnimation();
    EXPECT_FALSE(director->isAnimating());
    director->post([&] { ++posted; });
    frames(30);
    EXPECT_EQ(ticks, 6);
    // Compared exactly, because a stopped action must not move the node at all.
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_NEAR(director->getTotalTime(), 0.1, 1e-5);
    EXPECT_EQ(posted, 1);
    // The hook ran in the 6 animated frames and also in the 30 stopped ones, while the posted work
    // ran once and was then gone.
    EXPECT_EQ(hooked, 36);

    director->startAnimation();
    // The 54 frames complete the 60 that the one-second move needs. Had the 30 stopped frames
    // counted, there would be more than 60 ticks.
    frames(54);
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(node->getPositionX(), 60);  // ends exactly on its target
}

TEST_F(DirectorTest, PostedWorkRunsAtTheNextFrameInOrderFromAnyThread) {
    std::vector<int> ran;
    std::thread worker([&] {
        // The index is captured by value, since the loop variable is gone when the work runs.
        // Posting does not run it, so the worker never touches the vector itself.
        for (int i = 0; i < 100; ++i) director->post([&ran, i] { ran.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    // The outer work adds nothing to the vector; it posts the inner one while a frame is running.
    // The first frame therefore leaves 100 entries and the second brings the 101st.
    director->post([&] { director->post([&] { ran.push_back(-1); }); });
    frames(1);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[size_t(i)], i);
    frames(1);  // posted during a frame: the next one
    ASSERT_EQ(ran.size(), 101u);
    EXPECT_EQ(ran.back(), -1);
}

TEST_F(DirectorTest, FrameHooksMayRemoveThemselvesAndAddOthers) {
    int a = 0, b = 0;
    // Declared before the hook is added because the lambda captures it by reference and reads it
    // later, once the id has been stored.
    Director::HookId first = 0;
    first = director->addFrameHook([&] {
        ++a;
        // The next statement still uses the lambda's captures, so this relies on the director
        // keeping a running hook alive until it returns.
        director->removeFrameHook(first);
        hooks.push_back(director->addFrameHook([&] { ++b; }));
    });
    frames(3);
    EXPECT_EQ(a, 1);
    // Three frames give 2 or 3 calls, depending on whether a hook added during a frame already
    // runs in that frame; the test leaves both open.
    EXPECT_GE(b, 2);
}

TEST_F(DirectorTest, PurgeFreesOnlyWhatNothingUses) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Sprite* shown = engine::Sprite::create("purge-test/used.png");
    scene()->addChild(shown);
    engine::Sprite::create("purge-test/unused.png");  // dropped with the pool
    frames(1);
    ASSERT_NE(cache->getTextureForKey("purge-test/used.png"), nullptr);
    // The sprite is gone by now, yet its texture remains: the cache holds it until a purge.
    ASSERT_NE(cache->getTextureForKey("purge-test/unused.png"), nullptr);
    director->purgeCachedData();
    EXPECT_NE(cache->getTextureForKey("purge-test/used.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("purge-test/unused.png"), nullptr);
    EXPECT_EQ(shown->getTexture(), cache->getTextureForKey("purge-test/used.png"));
}

TEST_F(DirectorTest, EndIsRequestedForTheHostToStopAfterTheFrame) {
    engine::Node* node = engine::Node::create();
    scene()->addChild(node);
    int after = 0;
    node->schedule([&](float) { director->end(); }, 0, "end");
    // Scheduled after the callback that calls end(), on the same node, to show that end() records
    // a request and does not break off the frame.
    node->schedule([&](float) { ++after; }, 0, "after");
    EXPECT_FALSE(director->isEndRequested());
    frames(1);
    EXPECT_TRUE(director->isEndRequested());
    EXPECT_EQ(after, 1);  // the current frame finishes
    director->reset();
    EXPECT_FALSE(director->isEndRequested());
}

TEST_F(DirectorTest, TimeOfDayAndRandomNumbersComeFromWhatTestsSet) {
    director->setClock([] { return int64_t(1700000000); });
    EXPECT_EQ(director->now(), 1700000000);
    director->reset();
    EXPECT_GT(director->now(), int64_t(1600000000));  // the real clock again

    director->seedRandom(7);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(director->random01());
    director->seedRandom(7);
    // Exact equality is right here: the same seed must repeat the same sequence bit for bit.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(director->random01(), first[size_t(i)]);

    std::set<int> seen;
    // With even odds, the chance that 200 draws miss one given value of the three is (2/3)^200,
    // far too small to matter.
    for (int i = 0; i < 200; ++i) {
        const int v = director->randomInt(3, 1);  // bounds in either order, both included
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3);
        seen.insert(v);
        const float f = director->random01();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DirectorTest, ResetDropsTheSceneAndRestoresTheStart) {
    engine::Node* node = engine::Node::create();
    scene()->addChild(node);
    // A weak pointer does not keep the node alive, so it can tell whether reset let go of the last
    // reference.
    engine::WeakPtr<engine::Node> weak(node);
    // Leaves the loop stopped on purpose, so that the check on isAnimating shows reset starting it
    // again.
    director->stopAnimation();
    frames(3);
    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(director->getFrameCount(), 0u);
    EXPECT_EQ(director->getTotalTime(), 0);
    frames(1);  // no scene: a frame still runs
    EXPECT_EQ(director->getFrameCount(), 1u);
}

}  // namespace
