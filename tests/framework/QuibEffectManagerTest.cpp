// The shared pulses and reward bursts on the real game: the pulse returns to the
// scale it started from, its callback comes 0.4 s later and only while the node is
// still there, and the bursts pick their particle files and chime (silently with
// sound off).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Director.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibEffectManager.h"
#include "framework/QuibSoundManager.h"
#include "tests/framework/GameFixture.h"

using engine::Node;

namespace {

// Each test starts on a booted game with a bare node in the running scene. The audio log is
// emptied last, so chimes() counts only what the test itself causes.
class EffectManagerTest : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        boot();
        node = Node::create();
        node->setPosition(120, 340);
        engine::Director::getInstance()->getRunningScene()->addChild(node);
        game->audio()->clear();
    }
    // One test below switches the sound off on the shared sound manager. The reset keeps that
    // setting from reaching the next test.
    void TearDown() override {
        QuibSoundManager::getInstance()->resetToDefaults();
        GameTest::TearDown();
    }
    static QuibEffectManager* effects() { return QuibEffectManager::getInstance(); }
    // Matches by substring, so a folder in front of the file name does not matter; each comparison
    // adds 0 or 1.
    size_t chimes() const {
        size_t n = 0;
        for (const auto& call : game->audio()->callsTo("playEffect")) n += call.file.find("lingling.mp3") != std::string::npos;
        return n;
    }
    Node* node = nullptr;
};

TEST_F(EffectManagerTest, ThePulsePeaksAtOnePointTwoAndReturnsExactly) {
    node->setScale(0.5f);
    effects()->playBigToSmall(node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // no callback, no second action
    // Twelve frames are half of the pulse's 24, so the scale stands at its peak: 0.5 x 1.2 = 0.6.
    game->stepFrames(12);
    EXPECT_NEAR(node->getScaleX(), 0.6f, 1e-4f);
    game->stepFrames(6);
    EXPECT_LT(node->getScaleX(), 0.6f);  // on its way back (the ease overshoots a little below 0.5)
    game->stepFrames(6);
    // Compared exactly, unlike the peak: a small error left after each pulse would add up on a
    // node that is pulsed often.
    EXPECT_EQ(node->getScaleX(), 0.5f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EffectManagerTest, EachAxisKeepsItsOwnScaleSoAMirroredNodeStaysMirrored) {
    node->setScale(-1.0f, 0.8f);
    effects()->playBigToSmall(node);
    game->stepFrames(12);
    // Both axes are multiplied by 1.2: -1.0 gives -1.2 and 0.8 gives 0.96. One scale shared by
    // both axes would lose the mirroring.
    EXPECT_NEAR(node->getScaleX(), -1.2f, 1e-4f);
    EXPECT_NEAR(node->getScaleY(), 0.96f, 1e-4f);
    game->stepFrames(12);
    EXPECT_EQ(node->getScaleX(), -1.0f);
    EXPECT_EQ(node->getScaleY(), 0.8f);
}

TEST_F(EffectManagerTest, ASecondPulseReturnsToTheScaleItFound) {
    node->setScale(1.0f);
    effects()->playBigToSmall(node);
    game->stepFrames(12);
    effects()->playBigToSmall(node);  // reads 1.2
    // Thirty frames outlast the 24 of the second pulse. It took 1.2 as its resting scale, so the
    // node ends there and not at 1.0.
    game->stepFrames(30);
    EXPECT_NEAR(node->getScaleX(), 1.2f, 1e-4f);
}

TEST_F(EffectManagerTest, TheCallbackComesAfterTheWholePulse) {
    int done = 0;
    effects()->playBigToSmall(node, [&] { ++done; });
    // One frame short of the 24; the two frames that follow pass the end with one to spare.
    game->stepFrames(23);
    EXPECT_EQ(done, 0);
    game->stepFrames(2);
    EXPECT_EQ(done, 1);
    // Another second shows that the callback does not repeat.
    game->step(1.0);
    EXPECT_EQ(done, 1);
}

TEST_F(EffectManagerTest, TheCallbackIsDroppedWhenTheNodeLeavesFirst) {
    int done = 0;
    effects()->playBigToSmall(node, [&] { ++done; });
    // The node leaves halfway through the 0.4 s, and the next step runs well past the moment the
    // callback was due.
    game->step(0.2);
    node->removeFromParent();
    game->step(1.0);
    EXPECT_EQ(done, 0);
}

TEST_F(EffectManagerTest, FineToWideNarrowsTheWidthOnly) {
    node->setScale(0.5f);
    effects()->playFineToWide(node);
    game->stepFrames(12);
    // Width at the middle of the effect: 0.5 x 0.8 = 0.4, while the height stays at 0.5.
    EXPECT_NEAR(node->getScaleX(), 0.4f, 1e-4f);
    EXPECT_NEAR(node->getScaleY(), 0.5f, 1e-4f);
    game->stepFrames(12);
    EXPECT_EQ(node->getScaleX(), 0.5f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
}

TEST_F(EffectManagerTest, NullNodesAreIgnored) {
    effects()->playBigToSmall(nullptr, [] { FAIL() << "no node, no callback"; });
    effects()->playFineToWide(nullptr);
    effects()->addFinishedPar(nullptr);
    // Gives a callback started in spite of the null node time to fire and fail the test.
    game->step(1.0);
}

// One row per kind of burst: the method to call and the complete set of particle files it may pick
// from.
struct BurstCase {
    const char* name;
    void (QuibEffectManager::*burst)(Node*);
    std::set<std::string> files;
};

class Bursts : public EffectManagerTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(Bursts, PickEveryFileOfTheirKindAtTheNodeWithAChime) {
    const BurstCase& c = GetParam();
    QuibEffectLayer* layer = QuibEffectLayer::getInstance();
    std::set<std::string> seen;
    // Every file must turn up at least once in 40 bursts. With even, independent picks, one of
    // four files would be missing about 4 times in 100,000 runs.
    for (int i = 0; i < 40; ++i) {
        (effects()->*c.burst)(node);
        // The burst is taken to be the layer's newest child, so nothing else may be added between
        // the call and this line.
        Node* burst = layer->getChildren().back();
        EXPECT_EQ(burst->getPosition(), node->getPosition());
        std::string file = burst->getPictureFile();
        // Keeps the name after the last slash. Without a slash, npos + 1 wraps to 0 and the whole
        // name stays.
        seen.insert(file.substr(file.find_last_of('/') + 1));
        layer->removeChild(burst);
    }
    EXPECT_EQ(seen, c.files);
    EXPECT_EQ(chimes(), 40u);
}

TEST_P(Bursts, ShowWithoutAChimeWhileSoundIsOff) {
    const BurstCase& c = GetParam();
    QuibSoundManager::getInstance()->onStopSound();
    // Cleared after the switch, so a sound played by switching off would not count.
    game->audio()->clear();
    const size_t before = QuibEffectLayer::getInstance()->getChildrenCount();
    (effects()->*c.burst)(node);
    EXPECT_EQ(QuibEffectLayer::getInstance()->getChildrenCount(), before + 1);
    EXPECT_EQ(chimes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    BothKinds, Bursts,
    ::testing::Values(BurstCase{"finished", &QuibEffectManager::addFinishedPar,
                                {"wancheng1.plist", "wancheng2.plist", "wancheng3.plist", "wancheng4.plist"}},
                      BurstCase{"dressUp", &QuibEffectManager::addDressUpPar,
                                {"sanhua1.plist", "sanhua2.plist", "sanhua3.plist"}}),
    [](const ::testing::TestParamInfo<BurstCase>& info) { return std::string(info.param.name); });

}  // namespace
