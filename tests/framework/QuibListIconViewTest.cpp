/*
 * Checks a single list icon: the size and picture it takes from a file, a ready texture or a
 * background, and how the look of a chosen icon starts and ends. SetUp makes pictures of known
 * size, 80 x 80 and 120 x 90, so the expected numbers are plain arithmetic. Each test takes its
 * view from icon(), which sets name and number before any picture is added. All but the last test
 * then look at the child named "icon", which carries the picture, the tint and the pulse.
 */
#include "framework/QuibListIconView.h"

#include <gtest/gtest.h>

#include <vector>

#include "ListsFixture.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

class QuibListIconViewTest : public liststest::ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        picture("test_icon80.png", 80, 80);
        picture("test_bg.png", 120, 90);
    }
    static QuibListIconView* icon(const std::string& name = "test_icon", int number = 0) {
        QuibListIconView* view = QuibListIconView::create();
        view->setIconName(name);
        view->setIconNum(number);
        QuibMainLayer::getInstance()->addChild(view);
        return view;
    }
};

TEST_F(QuibListIconViewTest, APictureFileGivesACentredPictureWithA28PercentMargin) {
    QuibListIconView* view = icon();
    view->addFile("test_icon80.png", nullptr);
    EXPECT_EQ(view->getFileName(), "test_icon80.png");
    EXPECT_EQ(view->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // 80 x 1.28 = 102.4, and the picture sits at half of that, 51.2.
    EXPECT_NEAR(view->getContentSize().width, 102.4f, 1e-3);
    EXPECT_NEAR(view->getContentSize().height, 102.4f, 1e-3);
    Node* picture = view->getChildByName("icon");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPictureFile(), "test_icon80.png");
    EXPECT_NEAR(picture->getPositionX(), 51.2f, 1e-3);
    EXPECT_NEAR(picture->getPositionY(), 51.2f, 1e-3);
    EXPECT_FALSE(view->getIsLock());
}

TEST_F(QuibListIconViewTest, ASecondFileGoesInsideTheFirstPicture) {
    QuibListIconView* view = icon();
    view->addFile("test_icon80.png", nullptr);
    view->addFile("test_bg.png", nullptr);
    EXPECT_EQ(view->getFileName(), "test_bg.png");
    // The second picture is 120 wide and would give 153.6 if it were measured too.
    EXPECT_NEAR(view->getContentSize().width, 102.4f, 1e-3) << "the icon keeps its size";
    Node* picture = view->getChildByName("icon");
    ASSERT_EQ(picture->getChildrenCount(), 1u);
    EXPECT_EQ(picture->getChildren()[0]->getPictureFile(), "test_bg.png");
}

TEST_F(QuibListIconViewTest, ATextureIsDrawnAtHalfTheDesignScale) {
    engine::Director::getInstance()->setWinSize(Size(1536, 2048));  // small scale 2
    // Four bytes a pixel: 64 x 32 x 4 = 8192.
    std::vector<unsigned char> px(64 * 32 * 4, 200);
    engine::RefPtr<engine::Image> image(engine::Image::create());
    ASSERT_TRUE(image->initWithRawData(px.data(), 64, 32));
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithImage(image.get()));
    QuibListIconView* view = icon();
    view->addFile("made.png", texture.get());
    Node* picture = view->getChildByName("icon");
    ASSERT_NE(picture, nullptr);
    // Half, divided by the small scale of 2, gives 0.25.
    EXPECT_FLOAT_EQ(picture->getScale(), 0.25f);
    // An eighth of the pixel size each way: 64 / 8 = 8 and 32 / 8 = 4. The picture stands at the
    // middle, (4, 2).
    EXPECT_EQ(view->getContentSize(), Size(8, 4));
    EXPECT_EQ(picture->getPosition(), Vec2(4, 2));
    EXPECT_EQ(view->getFileName(), "made.png");
}

TEST_F(QuibListIconViewTest, TheSelectionLookPulsesGreyAndClearsToWhite) {
    QuibListIconView* view = icon();
    view->addFile("test_icon80.png", nullptr);
    Node* picture = view->getChildByName("icon");
    view->onClickEffect(true);
    EXPECT_EQ(picture->getColor(), engine::Color3B::GRAY);
    // One cycle lasts a second: half a second down to 0.9, half a second back to 1.0.
    step(0.5);
    EXPECT_NEAR(picture->getScale(), 0.9f, 0.01f);
    step(0.5);
    EXPECT_NEAR(picture->getScale(), 1.0f, 0.01f);
    // A quarter of a second into the next cycle the picture must be shrinking again; a pulse that
    // ran only once would still be at 1.0.
    step(0.25);
    EXPECT_LT(picture->getScale(), 0.99f) << "for ever";
    view->onClickEffect(true);
    EXPECT_EQ(picture->getNumberOfRunningActions(), 1u) << "one pulse, however often it is chosen";

    view->onClickEffect(false);
    EXPECT_EQ(picture->getColor(), engine::Color3B::WHITE);
    // The pulse is stopped partway, so the scale has to be set back; stopping the action alone
    // would leave the picture small.
    EXPECT_EQ(picture->getScale(), 1.0f);
    EXPECT_EQ(picture->getNumberOfRunningActions(), 0u);
}

TEST_F(QuibListIconViewTest, ABackgroundGivesTheIconItsSize) {
    QuibListIconView* view = icon();
    view->addBgFile("test_bg.png");
    Node* bg = view->getChildByTag(111);
    ASSERT_NE(bg, nullptr);
    // The background's own size, without the 1.28 margin that a picture file gets; its middle is
    // (60, 45).
    EXPECT_EQ(view->getContentSize(), Size(120, 90));
    EXPECT_EQ(bg->getPosition(), Vec2(60, 45));
}

}  // namespace
