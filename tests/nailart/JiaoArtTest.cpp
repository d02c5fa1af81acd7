// The toenail-art stage: its start, choosing a foot, the tick that counts one
// finished foot for each foot chosen, and each foot keeping its own painting.

#include "NailArtFixture.h"
#include "engine/RecordingAudio.h"
#include "engine/RenderTexture.h"
#include "stages/foot/Jiao3ToolView.h"
#include "stages/foot/Jiao3View.h"

namespace nailarttest {
namespace {

class JiaoArtTest : public NailArtTest {
protected:
    Jiao3View* view() const { return dynamic_cast<Jiao3View*>(stage); }
    // Every step done and one stroke: the tick grows.
    void growTick(const std::string& foot) {
        panel->getProgressFlags().assign(5, true);
        paint(tool("zhijiayou_shua"), toeLayer(foot, 3, "yanse"), 2);
        game->step(0.5);
        ASSERT_GT(node("duihao")->getScale(), 0.85f);
    }
};

TEST_F(JiaoArtTest, OpensWithBothFeetBlankInTheLastShapeAndTakesThemAtOnce) {
    ASSERT_NE(open<Jiao3View>(2), nullptr);
    QuibData* data = QuibData::getInstance();
    // A painted foot in shape 4, then the stage again.
    ASSERT_TRUE(tap("jiao_left", 0.6));
    data->setJiao3XingZhuang(4);
    paint(tool("zhijiayou_shua"), toeLayer("jiao_left", 1, "yanse"), 5);
    engine::RenderTexture* earlier = data->getSaveJiaoLeft();
    switcher()->changeScene(6, true);
    game->step(2.2);
    stage = dynamic_cast<NailArtStageView*>(screen());
    ASSERT_NE(view(), nullptr);
    panel = stage->getPanel();
    list = stage->getArtList();
    EXPECT_EQ(Jiao3View::Jiao3ViewInstance, view());
    EXPECT_NE(data->getSaveJiaoLeft(), earlier);
    for (const char* foot : {"jiao_left", "jiao_right"}) {
        EXPECT_LT(node(foot)->getScaleY(), 1) << foot;
        for (int toe = 1; toe <= 5; ++toe) {
            const std::string folder = Jiao3ToolView::toeFolder(toe);
            Node* shape = toeLayer(foot, toe, "xingzhuang");
            ASSERT_EQ(shape->getChildrenCount(), 1u);
            EXPECT_EQ(shape->getChildren().front()->getPictureFile(), folder + "pn_zhijia4.png");
            EXPECT_EQ(toeLayer(foot, toe, "gaoguang")->getPictureFile(), folder + "pn_gaoguang4.png");
            EXPECT_EQ(toeLayer(foot, toe, "yanse")->getPictureFile(), folder + "pn_yanse0.png");
        }
    }
    EXPECT_LT(node("jiao_left")->getScaleX(), 0);
    for (const char* name : {"duihao", "left_jiao", "right_jiao"}) EXPECT_EQ(node(name)->getScale(), 0) << name;
    ASSERT_NE(data->getSaveJiaoLeft(), nullptr);
    ASSERT_NE(data->getSaveJiaoRight(), nullptr);
    EXPECT_FALSE(data->getSaveJiaoLeft()->isVisible());
    EXPECT_EQ(data->getJiao3LeftOrRight(), 2);
    EXPECT_EQ(view()->getFeetDone(), 0);
    EXPECT_FALSE(panel->getUINode()->isVisible());
    EXPECT_FALSE(list->isVisible());
}

TEST_F(JiaoArtTest, AChosenFootComesInTheOtherLeavesAndThePanelFollows) {
    ASSERT_NE(open<Jiao3View>(2), nullptr);
    QuibData* data = QuibData::getInstance();
    ASSERT_TRUE(tap("jiao_left", 0.3));
    EXPECT_EQ(data->getJiao3LeftOrRight(), 1);
    EXPECT_EQ(node("duihao")->getPosition(), Jiao3View::kTickLeft);
    EXPECT_FALSE(panel->getUINode()->isVisible());
    // No lock: the right foot, still on its way out, can be chosen instead.
    ASSERT_LT(node("jiao_right")->getScaleY(), 1);
    ASSERT_TRUE(tap("jiao_right", 0.6));
    EXPECT_EQ(data->getJiao3LeftOrRight(), 2);
    EXPECT_EQ(node("jiao_right")->getPosition(), Jiao3View::kRightWorkSpot);
    EXPECT_FLOAT_EQ(node("jiao_right")->getScaleX(), 1);
    EXPECT_EQ(node("jiao_left")->getPosition(), Jiao3View::kLeftExit);
    EXPECT_EQ(node("duihao")->getPosition(), Jiao3View::kTickRight);
    EXPECT_TRUE(panel->getUINode()->isVisible());
    // The foot at full size and the small tick take no tap.
    ASSERT_TRUE(tap("jiao_right", 0.1));
    EXPECT_EQ(node("jiao_right")->getPosition(), Jiao3View::kRightWorkSpot);
    game->tapAt(centre(node("jiao_right")) + Vec2(0, 1));
    game->tapAt(Vec2(Jiao3View::kTickRight.x, Jiao3View::kTickRight.y));
    game->step(0.6);
    EXPECT_EQ(view()->getFeetDone(), 0);
    EXPECT_TRUE(panel->getUINode()->isVisible());
}

TEST_F(JiaoArtTest, TheTickCountsOneFootForEachFootChosen) {
    ASSERT_NE(open<Jiao3View>(2), nullptr);
    ASSERT_TRUE(tap("jiao_left", 0.6));
    growTick("jiao_left");
    // Twice, the second while it shrinks: one foot.
    ASSERT_TRUE(tap("duihao", 0.1));
    ASSERT_GT(node("duihao")->getScale(), 0.2f);
    ASSERT_TRUE(tap("duihao", 0.6));
    EXPECT_EQ(view()->getFeetDone(), 1);
    EXPECT_FALSE(NailArtStageView::isNextShown());
    EXPECT_EQ(node("jiao_left")->getPosition(), view()->getLeftHome());
    EXPECT_EQ(node("jiao_right")->getPosition(), view()->getRightHome());
    EXPECT_FLOAT_EQ(node("jiao_right")->getScale(), Jiao3View::kHomeScale);
    EXPECT_FALSE(panel->getUINode()->isVisible());
    EXPECT_EQ(panel->getProgressFlags(), std::vector<bool>(5, false));

    // The same foot again still counts: the second tick brings Next.
    ASSERT_TRUE(tap("jiao_left", 0.6));
    growTick("jiao_left");
    const size_t before = chimes();
    ASSERT_TRUE(tap("duihao", 0.4));
    EXPECT_EQ(view()->getFeetDone(), 1);
    game->step(0.2);
    EXPECT_EQ(view()->getFeetDone(), 2);
    EXPECT_TRUE(NailArtStageView::isNextShown());
    EXPECT_EQ(chimes(), before + 1);
    // A third leaves Next as it is.
    ASSERT_TRUE(tap("jiao_right", 0.6));
    growTick("jiao_right");
    ASSERT_TRUE(tap("duihao", 0.7));
    EXPECT_EQ(view()->getFeetDone(), 3);
    EXPECT_EQ(chimes(), before + 1);
}

TEST_F(JiaoArtTest, EachFootKeepsItsOwnPainting) {
    ASSERT_NE(open<Jiao3View>(2), nullptr);
    ASSERT_TRUE(tap("jiao_left", 0.6));
    auto* leftToe = dynamic_cast<engine::Sprite*>(toeLayer("jiao_left", 1, "yanse"));
    auto* rightToe = dynamic_cast<engine::Sprite*>(toeLayer("jiao_right", 1, "yanse"));
    paint(tool("zhijiayou_shua"), leftToe, 7);
    const size_t leftPainted = shownPixels(leftToe);
    ASSERT_GT(leftPainted, 1000u);
    growTick("jiao_left");
    ASSERT_TRUE(tap("duihao", 0.7));
    ASSERT_TRUE(tap("jiao_right", 0.6));
    // One dab on the right big toe shows only that dab.
    ASSERT_TRUE(pickUp(tool("zhijiayou_shua")));
    const engine::Rect box = rightToe->getWorldBoundingBox();
    tipTo(Vec2(box.origin.x + 4, box.origin.y + box.size.height - 4));
    release();
    EXPECT_GT(shownPixels(rightToe), 0u);
    EXPECT_LT(shownPixels(rightToe), leftPainted / 3);
    EXPECT_EQ(shownPixels(leftToe), leftPainted);
    // And back on the left foot, the brush goes on from its own painting.
    growTick("jiao_right");
    ASSERT_TRUE(tap("duihao", 0.7));
    ASSERT_TRUE(tap("jiao_left", 0.6));
    ASSERT_TRUE(pickUp(tool("zhijiayou_shua")));
    tipTo(centre(leftToe));
    release();
    EXPECT_GE(shownPixels(leftToe), leftPainted);
}

// The toenails are big enough to show a colour, its glitter and a pattern: the big
// toe's nail covers at least 3 % of the foot, that is of the foot's picture above
// its ankle (the leg's narrowest row), counted in opaque pixels at one scale.
TEST_F(JiaoArtTest, TheBigToesNailCoversAtLeastThreePercentOfTheFoot) {
    ASSERT_TRUE(openFoot(2));
    auto* foot = dynamic_cast<engine::Sprite*>(node("jiao_right"));
    ASSERT_NE(foot, nullptr);
    Node* toe = foot->getChildByTag(1);
    ASSERT_NE(toe, nullptr);
    Node* shape = toeLayer("jiao_right", 1, "xingzhuang");
    ASSERT_TRUE(shape && shape->getChildrenCount() == 1u);
    auto* nail = dynamic_cast<engine::Sprite*>(shape->getChildren().front());
    ASSERT_NE(nail, nullptr);
    // Nail and foot are drawn at one scale, so their pixels compare as they are.
    ASSERT_FLOAT_EQ(toe->getScale() * shape->getScale() * nail->getScale(), 1.0f);
    const auto opaque = [](engine::Texture2D* t, int row) {
        int n = 0;
        const std::vector<uint8_t>& px = t->getPixels();
        for (int x = 0; x < t->getPixelsWide(); ++x) n += px[4 * (size_t(row) * t->getPixelsWide() + x) + 3] >= 128;
        return n;
    };
    engine::Texture2D* picture = foot->getTexture();
    const int h = picture->getPixelsHigh();
    // The ankle: below the toes (the top fifth), the narrowest row of the leg.
    int ankle = h / 5;
    for (int row = h / 5; row < h; ++row)
        if (opaque(picture, row) < opaque(picture, ankle)) ankle = row;
    long footArea = 0;
    for (int row = 0; row < ankle; ++row) footArea += opaque(picture, row);
    long nailArea = 0;
    for (int row = 0; row < nail->getTexture()->getPixelsHigh(); ++row) nailArea += opaque(nail->getTexture(), row);
    ASSERT_GT(footArea, 0);
    EXPECT_GE(double(nailArea) / double(footArea), 0.03)
        << nailArea << " nail pixels on " << footArea << " of foot (ankle at row " << ankle << ")";
}

}  // namespace
}  // namespace nailarttest
