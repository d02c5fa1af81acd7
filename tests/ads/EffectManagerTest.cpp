/*
 * Plays each effect on a node in a test scene, steps game time and samples scale, rotation,
 * position or opacity part-way and at the end. Some effects act on the fixture's bare sprite,
 * while others put pictures of their own on the shared effect layer, whose child count shows when
 * they are gone. The sample times pin down the durations, so changing an effect's timing means
 * changing the steps here too.
 */
#include <gtest/gtest.h>

#include "ads/EffectManager.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "framework/QuibEffectLayer.h"
#include "engine/LabelBMFont.h"
#include "tests/ads/AdsFixture.h"

using adstest::AdsTest;

namespace {

class EffectManagerTest : public AdsTest {
protected:
    // The effect layer is a singleton, so it is destroyed and made anew here; otherwise pictures
    // left by one test would count in the next one's onEffectLayer().
    void SetUp() override {
        AdsTest::SetUp();
        QuibEffectLayer::destroyInstance();
        scene->addChild(QuibEffectLayer::getInstance());
        node = engine::Sprite::create();
        scene->addChild(node);
    }
    void TearDown() override {
        // The base fixture comes down first, while the layer instance still exists, and only then
        // is the instance dropped.
        AdsTest::TearDown();
        QuibEffectLayer::destroyInstance();
    }
    size_t onEffectLayer() const { return QuibEffectLayer::getInstance()->getChildrenCount(); }

    EffectManager* effects = EffectManager::getInstance();
    engine::Node* node = nullptr;
};

TEST_F(EffectManagerTest, TheSpinnerTurnsOneWayAndStaysWithinATurn) {
    effects->addXuanZhuanLoading(node);
    float last = node->getRotation();
    float turned = 0;
    for (int i = 0; i < 60 * 5; ++i) {
        frame();
        const float now = node->getRotation();
        EXPECT_GE(now, 0);
        EXPECT_LE(now, 360);
        // Adds up the turn across the wrap: from 358 to 1 counts as 1 + 360 - 358 = 3. A step
        // backwards would count as nearly a whole turn, so the total also proves the direction.
        turned += now >= last ? now - last : now + 360 - last;
        last = now;
    }
    // 225 degrees a second.
    EXPECT_NEAR(turned, 5 * 225, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(EffectManagerTest, APressStopsAPulseAndEndsExactlyAtTheRestingScale) {
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 2.0f), engine::ScaleTo::create(0.5f, 0.5f))));
    // The pulse is part-way to 2.0 here, at about 1.6, so the press starts from a scale that is
    // not the resting one.
    step(0.3);
    effects->playToFlatToInit(node, 0.8f, 1.2f);
    step(0.1);
    // The squash multiplies the resting scale passed in, not the current one: 1.1 * 0.8 = 0.88
    // across and 0.7 * 1.2 = 0.84 down.
    EXPECT_NEAR(node->getScaleX(), 1.1f * 0.8f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 0.7f * 1.2f, 1e-4);
    step(0.15);
    EXPECT_GT(node->getNumberOfRunningActions(), 0u);  // not yet at rest
    // Pressed again mid-way: the squashes do not stack.
    effects->playToFlatToInit(node, 0.8f, 1.2f);
    // The second press replaces the first one's action instead of running beside it.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(0.3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.2f);
    // A pulse that had survived the press would have moved the scale again within this second.
    step(1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.8f);
}

TEST_F(EffectManagerTest, TheShakeRocksBetweenMinusAndPlusFifteen) {
    effects->playShake(node);
    // Samples half a second apart land on opposite ends of the swing, and the third shows that it
    // repeats.
    step(0.5);
    EXPECT_NEAR(node->getRotation(), -15, 0.5);
    step(0.5);
    EXPECT_NEAR(node->getRotation(), 15, 0.5);
    step(0.5);
    EXPECT_NEAR(node->getRotation(), -15, 0.5);
}

TEST_F(EffectManagerTest, AToolComesInFromTheNearerSideAndThenShakes) {
    struct Case {
        float x;
        float from;
    };
    // The two x values sit either side of the switch: 384 comes in from the right, starting at
    // 1152, and 383 from the left, starting at -385.
    for (const Case& c : {Case{384, 384 + 768}, Case{383, 383 - 768}}) {
        SCOPED_TRACE(c.x);
        // The node and the audio log are reused, so the first pass's shake, angle and sound must
        // go before the second.
        audio->clear();
        node->stopAllActions();
        node->setRotation(0);
        node->setVisible(false);
        node->setPosition(c.x, 200);
        effects->addToolEffect(node);
        EXPECT_TRUE(node->isVisible());
        EXPECT_FLOAT_EQ(node->getPositionX(), c.from);
        EXPECT_FLOAT_EQ(node->getPositionY(), 200);
        ASSERT_EQ(audio->callsTo("playEffect").size(), 1u);
        EXPECT_EQ(audio->callsTo("playEffect")[0].file, "daojuchuxian.mp3");
        step(1.0);
        EXPECT_NEAR(node->getPositionX(), c.x, 0.01);
        step(0.5);
        EXPECT_NEAR(node->getRotation(), -15, 1);
    }
}

TEST_F(EffectManagerTest, ScaleInAndOutEndOnTheirTargets) {
    effects->playBySmallToBig(node, 2, 3);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0);
    step(0.5);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    // Starts from the 1.5 passed in, not from the 2 by 3 the node was left at.
    effects->playByBigToSmall(node, 1.5f, 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.5f);
    step(0.5);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0);

    node->setScale(1.5f);
    effects->playToFineToWide(node);
    // Only the width moves: 1.5 * 0.8 = 1.2 at 0.2 s, then back.
    step(0.2);
    EXPECT_NEAR(node->getScaleX(), 1.2f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-4);
    step(0.2);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-4);
    effects->PlayToSmall(node);
    step(0.5);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0);
}

TEST_F(EffectManagerTest, AJumpComesBackToWhereTheNodeStood) {
    node->setPosition(100, 300);
    effects->playJump(node);
    step(0.25);
    EXPECT_GT(node->getPositionY(), 320);
    step(0.25);
    EXPECT_NEAR(node->getPositionY(), 300, 0.5);
    step(0.25);
    EXPECT_GT(node->getPositionY(), 320);
}

TEST_F(EffectManagerTest, PicturesOnTheEffectLayerGoWhenTheirRunEnds) {
    effects->addFlyLabel("+5", {10, 10}, {110, 210});
    ASSERT_EQ(onEffectLayer(), 1u);
    engine::Node* label = QuibEffectLayer::getInstance()->getChildren()[0];
    // The count is drawn with the game's own digits, both of them.
    auto* digits = dynamic_cast<engine::LabelBMFont*>(label);
    ASSERT_NE(digits, nullptr);
    EXPECT_TRUE(digits->isLoaded()) << digits->getFntFile();
    EXPECT_EQ(digits->getGlyphCount(), 2u);
    step(0.25);
    // Half of a 0.5 s flight: 10 + 100 / 2 = 60. The label is not touched after the next step,
    // which removes it.
    EXPECT_NEAR(label->getPositionX(), 60, 2);
    step(0.3);
    EXPECT_EQ(onEffectLayer(), 0u);

    effects->addPrintScreen();
    ASSERT_EQ(onEffectLayer(), 1u);
    engine::Node* flash = QuibEffectLayer::getInstance()->getChildren()[0];
    EXPECT_EQ(flash->getOpacity(), 100);
    EXPECT_EQ(flash->getLocalZOrder(), EffectManager::kEffectZOrder);
    EXPECT_TRUE(flash->getBoundingBox().containsPoint({1, 1}));
    EXPECT_TRUE(flash->getBoundingBox().containsPoint({767, 1023}));
    step(0.15);
    EXPECT_EQ(onEffectLayer(), 1u);
    step(0.1);
    EXPECT_EQ(onEffectLayer(), 0u);

    effects->addZhuanChang();
    ASSERT_EQ(onEffectLayer(), 1u);
    engine::Node* curtain = QuibEffectLayer::getInstance()->getChildren()[0];
    EXPECT_EQ(curtain->getOpacity(), 0);
    // Fully opaque after one second, still there at 1.9 s and gone by 2.1 s.
    step(1.0);
    EXPECT_EQ(curtain->getOpacity(), 255);
    step(0.9);
    EXPECT_EQ(onEffectLayer(), 1u);
    step(0.2);
    EXPECT_EQ(onEffectLayer(), 0u);
}

TEST_F(EffectManagerTest, ATickPopsOntoTheBottomMiddle) {
    node->setContentSize({200, 80});
    effects->addDuiGou(node);
    ASSERT_EQ(node->getChildrenCount(), 1u);
    engine::Node* tick = node->getChildren()[0];
    EXPECT_EQ(tick->getPictureFile(), "ed_anniu/duigou.png");
    EXPECT_FLOAT_EQ(tick->getPositionX(), 100);
    EXPECT_FLOAT_EQ(tick->getPositionY(), 0);
    EXPECT_FLOAT_EQ(tick->getAnchorPoint().y, 0);
    step(0.3);
    EXPECT_FLOAT_EQ(tick->getScaleX(), 1);
    EXPECT_FLOAT_EQ(tick->getScaleY(), 1);
}

}  // namespace
