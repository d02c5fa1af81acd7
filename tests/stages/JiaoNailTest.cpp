// Toenail care (scene 7, feet): played through, and where it departs from the
// hand's nail care.

#include "StagesFixture.h"
#include "framework/QuibEffectLayer.h"
#include "framework/StepOpacity.h"
#include "stages/foot/Jiao2ToolView.h"
#include "stages/foot/Jiao2View.h"
#include "support/Windows.h"

namespace stagestest {
namespace {

using engine::Node;

// Plays the foot stage of scene 7 through simulated touches and checks the rules its tools keep.
// The fixture opens the stage and offers two shared runs: the steps up to the clipper, and the
// clipping itself. The playthrough uses both in every window size, and the rule tests use them, or
// a jump, to reach one tool quickly. Steps have to be played in tool order, because the panel
// brings a tool in only when the step before it has ended.
class JiaoNailTest : public StagesTest {
protected:
    Jiao2View* openToenailCare(int w = 768, int h = 1024) { return open<Jiao2View>(7, 2, w, h); }
    std::vector<Node*> foot(const std::string& group) const { return children("jiao/" + group); }
    Node* footNode(const std::string& name) const { return node("jiao/" + name); }
    void upToTheClipper() {
        work("xishouye", foot("paopao"), 1);
        work("huasa", foot("paopao"), 1);
        work("maojin", foot("shuizhu"), 1);
        work("guamaodao", foot("mao"), 17);
        work("xiaodushui", foot("zhijiayou"), 17);
    }
    // One drag of the clipper over every broken nail, opening again between snips.
    void clipEveryBrokenNail() {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(waitForTool("zhijiajian"));
        ASSERT_TRUE(pickUp("zhijiajian"));
        for (Node* broken : foot("zhijiahuai")) {
            tipOver(broken, 1);
            game->step(0.25);
        }
        release();
    }
};

class JiaoNailPlaythrough : public JiaoNailTest, public ::testing::WithParamInterface<testsupport::WindowCase> {};

TEST_P(JiaoNailPlaythrough, FromSoapToNext) {
    ASSERT_NE(openToenailCare(GetParam().width, GetParam().height), nullptr);
    const std::string prefix = std::string("jiao2-") + GetParam().name + "-";
    shotPrefix = prefix;
    EXPECT_EQ(panel->getFlagCount(), 10u);
    shot(prefix + "00-start");
    upToTheClipper();
    shot(prefix + "05-polish-removed");
    ASSERT_NO_FATAL_FAILURE(clipEveryBrokenNail());
    stepShot("zhijiajian");
    shot(prefix + "06-clipped");
    work("cuodao", foot("liehen"), 17);
    work("hufu", {footNode("pn_hufu")}, 6);
    work("hufushuang", {footNode("pn_hufushuang")}, 17);
    // At 15 opacity per move, 17 moves add 255, enough to fill the cream and open the gate for the
    // tap.
    EXPECT_TRUE(stage->getTapReady());
    shot(prefix + "09-cream-full");
    tapTheFullCream(footNode("pn_hufushuang"), "pn_kaixin");
    // The eyes stay open once the stage is done.
    int shut = 0;
    // Looks at each of 180 single frames, since one longer step could jump over a short blink.
    for (int i = 0; i < 60 * 3; ++i) {
        game->stepFrames(1);
        shut += node("pn_biyan")->isVisible();
    }
    EXPECT_EQ(shut, 0);
    shot(prefix + "10-done");
}

INSTANTIATE_TEST_SUITE_P(Windows, JiaoNailPlaythrough, ::testing::ValuesIn(testsupport::kWindows), testsupport::windowName);

TEST_F(JiaoNailTest, TheShowerFadesTheDirtAnywhereWithoutHoldingTheStepBack) {
    ASSERT_NE(openToenailCare(), nullptr);
    work("xishouye", foot("paopao"), 1);
    ASSERT_TRUE(waitForTool("huasa"));
    ASSERT_TRUE(pickUp("huasa"));
    tipOver(engine::Vec2(40, 980), 2);  // away from the foot
    // Two moves cost the dirt 15 each, although the tip is nowhere near the foot.
    EXPECT_EQ(footNode("pn_zanghui")->getOpacity(), 255 - 30);
    for (Node* bubble : foot("paopao")) tipOver(bubble, 1);
    release();
    // The dirt is still partly there while the towel has already come, so rinsing the bubbles
    // alone ends the step.
    EXPECT_GT(footNode("pn_zanghui")->getOpacity(), kOpacityGone);
    EXPECT_EQ(panel->getCurrentTool(), "maojin");
}

TEST_F(JiaoNailTest, PickingUpTheScraperPointsAtTheLastHair) {
    ASSERT_NE(openToenailCare(), nullptr);
    work("xishouye", foot("paopao"), 1);
    work("huasa", foot("paopao"), 1);
    work("maojin", foot("shuizhu"), 1);
    ASSERT_TRUE(waitForTool("guamaodao"));
    ASSERT_TRUE(pickUp("guamaodao"));
    Node* head = QuibEffectLayer::getInstance()->getChildByName("instruct_head");
    ASSERT_NE(head, nullptr);
    // The arrow stands over the last hair in child order.
    const engine::Vec2 last = centre(foot("mao").back());
    // Only the horizontal position is compared, with 30 units of slack.
    EXPECT_NEAR(head->getPositionX(), last.x, 30);
    release();
}

TEST_F(JiaoNailTest, TheLotionEndsOnlyAfterItTouchedTheFoot) {
    ASSERT_NE(openToenailCare(), nullptr);
    upToTheClipper();
    ASSERT_NO_FATAL_FAILURE(clipEveryBrokenNail());
    work("cuodao", foot("liehen"), 17);
    ASSERT_TRUE(waitForTool("hufu"));
    // A drag that never reaches the foot: the lotion stays and the stage can still finish.
    ASSERT_TRUE(pickUp("hufu"));
    tipOver(engine::Vec2(40, 980), 3);
    release(1.2);
    EXPECT_EQ(panel->getCurrentTool(), "hufu");
    EXPECT_FALSE(panel->getStepFlag(Jiao2ToolView::kStepLotion));
    work("hufu", {footNode("pn_hufu")}, 3);
    EXPECT_TRUE(panel->getStepFlag(Jiao2ToolView::kStepLotion));
    EXPECT_EQ(panel->getCurrentTool(), "hufushuang");
    // The layer is at full opacity again after the step, so the flag, not the opacity, tells that
    // the lotion was used.
    EXPECT_EQ(footNode("pn_hufu")->getOpacity(), kOpacityShown);
}

TEST_F(JiaoNailTest, TheCreamFillsOnlyWhileTheTapIsNotReady) {
    ASSERT_NE(openToenailCare(), nullptr);
    ASSERT_TRUE(jumpTo("hufushuang"));
    Node* cream = footNode("pn_hufushuang");
    // A value in the middle lets the test see both a layer that holds still and one that grows.
    cream->setOpacity(100);
    stage->setTapReady(true);
    ASSERT_TRUE(pickUp("hufushuang"));
    tipOver(cream, 3);
    // With the gate set, three moves leave 100 unchanged; without it they would have added 45.
    EXPECT_EQ(cream->getOpacity(), 100);
    EXPECT_FALSE(panel->getStepFlag(Jiao2ToolView::kStepSkinCream));
    stage->setTapReady(false);
    tipOver(cream, 1);
    // One move with the gate open adds one step: 100 + 15 = 115.
    EXPECT_EQ(cream->getOpacity(), 115);
    // The flag is set at 115 of 255, so it means that cream was applied, not that the layer is
    // full.
    EXPECT_TRUE(panel->getStepFlag(Jiao2ToolView::kStepSkinCream));
    release();
}

}  // namespace
}  // namespace stagestest
