// A nail-art stage whose layout lacks a piece, or whose choices hold a number the
// pictures do not have, skips that piece of work and goes on: nothing crashes and
// the touches always come back.

#include "NailArtFixture.h"
#include "stages/foot/Jiao3ToolView.h"
#include "stages/foot/Jiao3View.h"
#include "stages/hand/Shou3ToolView.h"
#include "stages/hand/Shou3View.h"

namespace nailarttest {
namespace {

class NailArtMissingPiecesTest : public NailArtTest {};

TEST_F(NailArtMissingPiecesTest, AHandWithoutItsPartnerStillComesInAndTakesTouchesAgain) {
    ASSERT_NE(open<Shou3View>(1), nullptr);
    auto* view = dynamic_cast<Shou3View*>(stage);
    node("shou_right")->removeFromParent();
    node("left_tishi")->removeFromParent();
    ASSERT_TRUE(tap("shou_left", 0.6));
    EXPECT_TRUE(view->getTouchEnabled());
    EXPECT_TRUE(view->getNailTapEnabled());
    // No tick, no "all", no buttons to the other hand: the nail is done with
    // nothing to tap afterwards but nothing breaks either.
    node("anniu")->removeFromParent();
    node("you_shou")->removeFromParent();
    ASSERT_TRUE(tapNode(nailOf("shou_left", 2), 1.6));
    EXPECT_TRUE(view->getTouchEnabled());
    EXPECT_TRUE(panel->getUINode()->isVisible());
    game->tapAt(Vec2(150, 500));
    game->step(0.5);
}

TEST_F(NailArtMissingPiecesTest, AStrokeWithoutItsLayerOrWithAChoiceTheHandHasNoPictureForPaintsNothing) {
    ASSERT_TRUE(openHandNail(1, 3));
    QuibData* data = QuibData::getInstance();
    auto* colour = dynamic_cast<engine::Sprite*>(node("dashouzhi/zhijia/yanse"));
    engine::Texture2D* blank = colour->getTexture();
    for (int stored : {0, 17, 99, -3}) {
        data->setShou3YanSe(stored);
        paint(tool("zhijiayou_shua"), colour, 3);
        EXPECT_EQ(colour->getTexture(), blank) << stored;
        EXPECT_FALSE(panel->getProgressFlags()[1]) << stored;
    }
    data->setShou3YanSe(2);
    data->setShou3XingZhuang(8);
    paint(tool("zhijiayou_shua"), colour, 3);
    EXPECT_EQ(colour->getTexture(), blank);
    // The glitter layer gone: its brush still comes off the shelf and goes back.
    data->setShou3XingZhuang(1);
    data->setShou3LiangFen(1);
    node("dashouzhi/zhijia/liangfen")->removeFromParent();
    paint(tool("pn_liangfenshua", 1), colour, 3);
    EXPECT_FALSE(panel->getProgressFlags()[2]);
    EXPECT_EQ(panel->getDropingView(), nullptr);
}

TEST_F(NailArtMissingPiecesTest, ListIconsWithoutTheirPanelOrStageOnlyStoreTheChoice) {
    ASSERT_TRUE(openHandNail(1, 3));
    openList(NAILART_COLOUR);
    panel->removeFromParent();
    panel = nullptr;
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(Shou3ToolView::Shou3ToolViewInstance, nullptr);
    tapIcon(3, 0.1);
    EXPECT_EQ(QuibData::getInstance()->getShou3YanSe(), 3);
    // The eraser still wipes through the stage.
    tapIcon(0, 0.1);
    EXPECT_EQ(QuibData::getInstance()->getShou3YanSe(), 1);
    // An icon whose number the list kind does not have changes nothing.
    icon(5)->setIconNum(40);
    tapIcon(40, 0.1);
    EXPECT_EQ(QuibData::getInstance()->getShou3YanSe(), 1);
}

TEST_F(NailArtMissingPiecesTest, AFootWithoutItsPartnerOrItsTickStillBringsThePanel) {
    ASSERT_NE(open<Jiao3View>(2), nullptr);
    node("jiao_left")->removeFromParent();
    node("duihao")->removeFromParent();
    ASSERT_TRUE(tap("jiao_right", 0.6));
    EXPECT_TRUE(panel->getUINode()->isVisible());
    panel->getProgressFlags().assign(5, true);
    // A toe without its layers, a glitter the toes have no picture for.
    toeLayer("jiao_right", 2, "yanse")->removeFromParent();
    QuibData::getInstance()->setJiao3LiangFen(9);
    paint(tool("zhijiayou_shua"), toeLayer("jiao_right", 3, "yanse"), 3);
    EXPECT_FALSE(pickUp(tool("pn_liangfenshua", 3)));
    release(0.6);
    EXPECT_EQ(dynamic_cast<Jiao3View*>(stage)->getFeetDone(), 0);
}

}  // namespace
}  // namespace nailarttest
