/*
 * Runs Animate actions on nodes in a live scene and checks on which step the picture changes, how
 * long the action lasts and what is left on the sprite afterwards. The fixture writes square
 * pictures of different sizes, and a helper advances the director by fixed sixtieths of a second
 * while noting picture changes. Expected step numbers are therefore the frame delay times 60, so
 * 0.2 s means a change every 12 steps. Other cases use textures instead of files, files that do
 * not exist, and a node without a picture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/ResourceFolder.h"
#include "support/SceneTest.h"
#include "support/TestTextures.h"

using namespace engine;

namespace {

using Changes = std::vector<std::pair<int, std::string>>;

// The pictures differ in side length (30, 10 and 20), so the sprite's content size alone tells
// which one is in place.
class AnimateTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        // A failed ASSERT in writePicture() returns from that helper only: the test is marked
        // failed, but SetUp() carries on.
        writePicture("orig.png", 30);
        writePicture("f1.png", 10);
        writePicture("f2.png", 20);
        SceneTest::SetUp();
    }
    void writePicture(const std::string& name, int side) {
        RefPtr<Image> image(Image::create());
        std::vector<unsigned char> px(size_t(side) * side * 4, 200);
        ASSERT_TRUE(image->initWithRawData(px.data(), side, side));
        ASSERT_TRUE(image->saveToFile(folder.file(name)));
    }
    // Every texture gets the same colour, so tests tell them apart by pointer or size, not by
    // pixels.
    static Texture2D* texture(int side) {
        return testsupport::solidTexture(side, side, Color4B(100, 100, 100, 100));
    }
    Sprite* addSprite(const std::string& file = "orig.png") {
        Sprite* s = Sprite::create(file);
        scene->addChild(s);
        return s;
    }
    // Steps n frames and notes every frame on which the sprite's picture changed.
    static Changes run(Sprite* s, int n) {
        Changes out;
        // Reading the name before the first step makes a change on step 1 count. Only the state
        // after each step is compared, so a picture swapped out and back within one step leaves no
        // entry.
        std::string last = s->getPictureFile();
        for (int i = 1; i <= n; ++i) {
            Director::getInstance()->mainLoop(1.0f / 60);
            if (s->getPictureFile() != last) {
                last = s->getPictureFile();
                out.emplace_back(i, last);
            }
        }
        return out;
    }

    testsupport::ResourceFolder folder{true};
};

TEST_F(AnimateTest, FramesFollowTheDelayAndLoopsThenTheFirstPictureComesBack) {
    Sprite* s = addSprite();
    Animation* animation = Animation::create({"f1.png", "f2.png"}, 0.2f, 3);
    animation->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(animation));
    EXPECT_EQ(run(s, 80), (Changes{{1, "f1.png"}, {12, "f2.png"}, {24, "f1.png"}, {36, "f2.png"},
                                   {48, "f1.png"}, {60, "f2.png"}, {72, "orig.png"}}));
    EXPECT_EQ(s->getContentSize(), Size(30, 30));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, WithoutRestoreItEndsOnTheLastFrame) {
    Sprite* s = addSprite();
    s->runAction(Animate::create(Animation::create({"f2.png", "f1.png"}, 0.1f)));
    // Two frames of 6 steps end the action at step 12; the remaining 8 steps show that no further
    // change follows.
    EXPECT_EQ(run(s, 20), (Changes{{1, "f2.png"}, {6, "f1.png"}}));
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
}

TEST_F(AnimateTest, EndlessLoopsKeepTheBeatAndStoppingRestores) {
    // "Loops without end" is the largest unsigned count.
    Sprite* s = addSprite();
    Animation* animation = Animation::create({"f1.png", "f2.png"}, 0.3f, UINT_MAX);
    animation->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(animation));
    const Changes changes = run(s, 600);
    ASSERT_EQ(changes.size(), 34u);  // frame 1, then every 18 frames up to 594
    // Entry 0 falls on step 1, not 0, so the check starts at entry 1. Comparing with multiples of
    // 18 from the start would reveal any drift that adds up over the loops.
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i].first, int(i) * 18);
    // Even entries are f1 and odd ones f2; the last is entry 33, at step 594.
    EXPECT_EQ(s->getPictureFile(), "f2.png");
    s->stopAllActions();
    EXPECT_EQ(s->getPictureFile(), "orig.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 30));
}

TEST_F(AnimateTest, RepeatedForeverEachRoundStartsFromTheFirstFrame) {
    Sprite* s = addSprite();
    Animation* animation = Animation::create({"f1.png", "f2.png"}, 0.2f, 1);
    animation->setRestoreOriginalFrame(true);
    s->runAction(RepeatForever::create(Animate::create(animation)));
    const Changes changes = run(s, 50);
    // Each round ends by restoring the sprite and starts again on f1 in the same frame.
    EXPECT_EQ(changes, (Changes{{1, "f1.png"}, {12, "f2.png"}, {24, "f1.png"}, {36, "f2.png"}, {48, "f1.png"}}));
}

TEST_F(AnimateTest, TextureFramesAndASpriteMadeFromATexture) {
    // The references held here keep the textures alive for the pointer comparisons below.
    RefPtr<Texture2D> original(texture(40)), a(texture(8)), b(texture(16));
    Sprite* s = Sprite::createWithTexture(original.get());
    scene->addChild(s);
    s->setContentSize(Size(100, 50));  // sized by its layout
    Animation* animation = Animation::createWithTextures({a.get(), b.get()}, 0.1f);
    animation->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(animation));
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(s->getTexture(), a.get());
    // One step has already run, so five more reach step 6 (0.1 s), and the next six reach step 12,
    // the end.
    for (int i = 0; i < 5; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(s->getTexture(), b.get());
    for (int i = 0; i < 6; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(s->getTexture(), original.get());
    // Restoring must bring back the size set by hand, not the texture's own 40 x 40.
    EXPECT_EQ(s->getContentSize(), Size(100, 50));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 40, 40));
}

TEST_F(AnimateTest, MissingFramesShowPlaceholdersUnderTheirNames) {
    Sprite* s = addSprite();
    s->runAction(Animate::create(Animation::create({"nothing/here1.png", "nothing/here2.png"}, 0.1f)));
    EXPECT_EQ(run(s, 12), (Changes{{1, "nothing/here1.png"}, {6, "nothing/here2.png"}}));
    EXPECT_TRUE(s->isPlaceholder());
}

TEST_F(AnimateTest, OnAPlainNodeItOnlyTakesItsTime) {
    Node* n = Node::create();
    scene->addChild(n);
    int frame = 0, firedAt = -1;
    Animation* animation = Animation::create({"f1.png", "f2.png"}, 0.25f, 2);
    animation->setRestoreOriginalFrame(true);
    // The callback captures the loop counter by reference and so stores the step on which the
    // sequence reaches it: 2 loops x 2 frames x 0.25 s is 1 s, or step 60.
    n->runAction(Sequence::create(Animate::create(animation), CallFunc::create([&] { firedAt = frame; })));
    for (frame = 1; frame <= 80; ++frame) Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(firedAt, 60);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
