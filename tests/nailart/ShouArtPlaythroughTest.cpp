// The hand nail-art stage played through as a child would, at a tablet's and a
// phone's window, with a picture of every step.

#include "NailArtFixture.h"
#include "stages/hand/Shou3View.h"

namespace nailarttest {
namespace {

class ShouArtPlaythrough : public NailArtTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ShouArtPlaythrough, BothHandsToNext) {
    auto* view = open<Shou3View>(1, GetParam().width, GetParam().height);
    ASSERT_NE(view, nullptr);
    shotPrefix = std::string("shou3-") + GetParam().name + "-";
    stepShot("start");
    ASSERT_TRUE(tap("shou_left", 0.6));
    stepShot("left-hand");
    ASSERT_TRUE(tapNode(nailOf("shou_left", 3), 1.2));
    stepShot("big-finger");
    openList(NAILART_SHAPE);
    stepShot("shapes");
    tapIcon(3, 0.8);
    stepShot("shape");
    openList(NAILART_DECORATION);
    tapIcon(3, 0.8);
    stepShot("decoration");
    openList(NAILART_COLOUR);
    tapIcon(5, 0.3);
    stepShot("colour-armed");
    paint(tool("zhijiayou_shua"), node("dashouzhi/zhijia"), 12);
    stepShot("colour");
    openList(NAILART_GLITTER);
    tapIcon(1, 0.3);
    paint(tool("pn_liangfenshua", 1), node("dashouzhi/zhijia"), 12);
    stepShot("glitter");
    openList(NAILART_PATTERN);
    tapIcon(5, 0.3);
    paint(tool("huabi_shua"), node("dashouzhi/zhijia"), 12);
    stepShot("pattern");
    game->step(1.0);
    stepShot("tick-shows");
    ASSERT_TRUE(tap("anniu/duihao", 1.3));
    stepShot("ticked");
    // The ticked nail shows the painted colour (lemon) on the hand.
    Node* leftNail = nailOf("shou_left", 3);
    EXPECT_GT(share(leftNail, engine::Color3B(0xff, 0xe0, 0x7a)), 0.15f);
    EXPECT_EQ(share(nailOf("shou_left", 2), engine::Color3B(0xff, 0xe0, 0x7a)), 0.0f);

    ASSERT_TRUE(tap("you_shou", 0.7));
    stepShot("right-hand");
    ASSERT_TRUE(tapNode(nailOf("shou_right", 2), 1.2));
    stepShot("right-big-finger");
    ASSERT_TRUE(tapNode(tool("zhijiayou_shua"), 0.1));
    settleList();
    tapIcon(9, 0.3);
    paint(tool("zhijiayou_shua"), node("dashouzhi/zhijia"), 14);
    stepShot("right-colour");
    ASSERT_TRUE(tap("anniu/all", 1.0));
    stepShot("right-all");
    // Every nail of the right hand is sky blue now; the left hand kept its own.
    for (int finger = 1; finger <= 5; ++finger)
        EXPECT_GT(share(nailOf("shou_right", finger), engine::Color3B(0x8f, 0xd0, 0xff)), 0.3f) << finger;
    ASSERT_TRUE(tap("shuangshou", 0.1));
    EXPECT_TRUE(NailArtStageView::isNextShown());
    game->step(0.7);
    stepShot("both-hands");
    EXPECT_TRUE(view->getHandsReady());

    // The stage is left with both hands ready: the ring stage will find them.
    goOnWithNext();
    EXPECT_NE(QuibData::getInstance()->getSaveShouLeft(), nullptr);
    EXPECT_NE(QuibData::getInstance()->getSaveShouRight(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, ShouArtPlaythrough, ::testing::ValuesIn(kWindows), windowName);

}  // namespace
}  // namespace nailarttest
