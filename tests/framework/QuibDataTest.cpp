/*
 * Checks the one shared QuibData record: its default values, exact storage by its setters, and its
 * two kinds of pointer field. A node field adds no reference and reads null once the node is gone,
 * while a snapshot field holds one reference until it is replaced, released or reset. The tests
 * all work on the same instance, so the fixture restores the defaults before and after each of
 * them. Reference counts are compared with a baseline read in the same test, not with fixed
 * numbers.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "framework/QuibData.h"

namespace {

class QuibDataTest : public ::testing::Test {
protected:
    void SetUp() override { QuibData::getInstance()->resetToDefaults(); }
    void TearDown() override {
        QuibData::getInstance()->resetToDefaults();
        engine::Director::getInstance()->reset();
    }
};

TEST_F(QuibDataTest, OneRecordWithTheDefaults) {
    QuibData* d = QuibData::getInstance();
    EXPECT_EQ(d, QuibData::getInstance());
    EXPECT_EQ(d->getMap(), 1);
    EXPECT_EQ(d->getXuanZeType(), 0);
    EXPECT_EQ(d->getYuanShiType(), 1);
    EXPECT_EQ(d->getYuanShiType2(), 2);
    EXPECT_EQ(d->getBaoShiXingZhuang2(), 2);
    EXPECT_EQ(d->getXuanZe2(), 2);
    EXPECT_EQ(d->getMeiMao1(), 2);
    EXPECT_EQ(d->getKouHong(), 2);
    EXPECT_EQ(d->getJiaolianLeftRight(), 1);
    EXPECT_EQ(d->getShouLianLeftisRight(), 1);
    EXPECT_FLOAT_EQ(d->getMapRoleX(), 0.0f);
    EXPECT_FALSE(d->getFirstHome());
    EXPECT_FALSE(d->getisLevel5());
    EXPECT_FALSE(d->getInterstialSuccess());
    EXPECT_EQ(d->getSaveShouLeft(), nullptr);
    EXPECT_EQ(d->getOpenLock(), nullptr);
    EXPECT_EQ(d->getIsGuaQi(), 0);
}

TEST_F(QuibDataTest, SettersStoreExactly) {
    QuibData* d = QuibData::getInstance();
    d->setMapRoleX(123.456f);
    d->setCoinNum(-7);
    d->setisLevel3(true);
    // Exact comparison is right here: the value is stored without arithmetic, so the same float
    // must come back.
    EXPECT_EQ(d->getMapRoleX(), 123.456f);
    EXPECT_EQ(d->getCoinNum(), -7);
    EXPECT_TRUE(d->getisLevel3());
}

TEST_F(QuibDataTest, NodeFieldsDoNotOwnAndClearWhenTheNodeDies) {
    QuibData* d = QuibData::getInstance();
    {
        engine::RefPtr<engine::Node> node(engine::Node::create());
        // One loop pass lets go of the reference left from create(), so the RefPtr is the sole
        // owner and the node dies at the closing brace.
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        const int refs = node->getReferenceCount();
        d->setOpenLock(node.get());
        EXPECT_EQ(node->getReferenceCount(), refs);
        EXPECT_EQ(d->getOpenLock(), node.get());
    }
    EXPECT_EQ(d->getOpenLock(), nullptr);
}

TEST_F(QuibDataTest, ReleasingSnapshotsDropsTheStoredReferenceAndClearsTheField) {
    QuibData* d = QuibData::getInstance();
    engine::RefPtr<engine::RenderTexture> texture(engine::RenderTexture::create(4, 4));
    ASSERT_TRUE(texture);
    d->setSaveShouLeft(texture.get());
    // This count already includes the field's reference, so a release must give held - 1. The
    // local RefPtr keeps the texture alive to be counted afterwards.
    const int held = texture->getReferenceCount();
    d->releaseSnapshots();
    EXPECT_EQ(d->getSaveShouLeft(), nullptr);
    EXPECT_EQ(texture->getReferenceCount(), held - 1);
    d->releaseSnapshots();  // nothing left to drop
    EXPECT_EQ(texture->getReferenceCount(), held - 1);
}

TEST_F(QuibDataTest, ASnapshotFieldHoldsOneReferenceUntilAnotherOrTheDefaultsReplaceIt) {
    QuibData* d = QuibData::getInstance();
    engine::RefPtr<engine::RenderTexture> a(engine::RenderTexture::create(4, 4));
    engine::RefPtr<engine::RenderTexture> b(engine::RenderTexture::create(4, 4));
    ASSERT_TRUE(a && b);
    // Baselines from before anything is stored; no loop pass follows, so later differences come
    // from the field alone.
    const int aAlone = a->getReferenceCount(), bAlone = b->getReferenceCount();
    d->setSaveShowLeftJiao(a.get());
    EXPECT_EQ(a->getReferenceCount(), aAlone + 1);
    d->setSaveShowLeftJiao(a.get());  // the same one again: still one
    EXPECT_EQ(a->getReferenceCount(), aAlone + 1);
    d->setSaveShowLeftJiao(b.get());
    EXPECT_EQ(a->getReferenceCount(), aAlone);
    EXPECT_EQ(b->getReferenceCount(), bAlone + 1);
    EXPECT_EQ(d->getSaveShowLeftJiao(), b.get());
    d->resetToDefaults();
    EXPECT_EQ(d->getSaveShowLeftJiao(), nullptr);
    EXPECT_EQ(b->getReferenceCount(), bAlone);
}

}  // namespace
