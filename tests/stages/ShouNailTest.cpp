// Nail care (scene 7, hands): basin, petals and soak clock, then the nail tools,
// played through and checked rule by rule.

#include "StagesFixture.h"
#include "engine/Sprite.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibSoundManager.h"
#include "framework/StepOpacity.h"
#include "stages/hand/Shou2ToolView.h"
#include "stages/hand/Shou2View.h"
#include "support/Windows.h"

namespace stagestest {
namespace {

using engine::Node;

// Plays the hand stage of scene 7, where a soak comes before the nail tools, and checks its timing
// and its once-only rules. The helpers follow the stage's order: basin, cup and soak, then towel,
// razor and remover, then file and clipper. The soak ends on its own clock, so pouring hands
// control to time and the helper waits for the towel rather than for a release. Tests of a late
// tool either play these helpers in turn or jump straight to it.
class ShouNailTest : public StagesTest {
protected:
    Shou2View* openNailCare(int w = 768, int h = 1024) { return open<Shou2View>(7, 1, w, h); }
    Node* basin() const { return node("shou/shuipian/pn_lianpen"); }

    void placeBasin() { work("shuipen", {basin()}, 2); }
    // Pours the cup and waits for the soak to end (the towel comes).
    void pourAndSoak() {
        // The fourth argument names the part of the cup that is gripped, since the petals in it
        // are a node of their own.
        work("beizi", {basin()}, 2, "beizi/huaban");
        ASSERT_TRUE(waitForTool("maojin"));
    }
    void dryShaveAndRemove() {
        work("maojin", children("shou/shuizhu"), 1);
        work("guamaodao", children("shou/mao"), 17);
        work("xijiashui", children("shou/zhijiayou"), 17);
    }
    void fileAndClip() {
        // The cracks get 51 moves each, three times the 17 used on the hairs and the polish.
        work("cuodao", children("shou/liehen"), 51);
        ASSERT_TRUE(waitForTool("zhijiajian"));
        ASSERT_TRUE(pickUp("zhijiajian"));
        for (Node* broken : children("shou/zhijiahuai")) {
            tipOver(broken, 1);
            game->step(0.25);  // the clipper opens again between snips
        }
        release();
        stepShot("zhijiajian");
    }
};

class ShouNailPlaythrough : public ShouNailTest, public ::testing::WithParamInterface<testsupport::WindowCase> {};

TEST_P(ShouNailPlaythrough, FromBasinToNext) {
    ASSERT_NE(openNailCare(GetParam().width, GetParam().height), nullptr);
    const std::string prefix = std::string("shou2-") + GetParam().name + "-";
    shotPrefix = prefix;
    shot(prefix + "00-start");
    placeBasin();
    EXPECT_EQ(basin()->getOpacity(), kOpacityShown);
    shot(prefix + "01-basin");
    pourAndSoak();
    // The basin's whole group is hidden once the soak is over, which clears the view of the hand
    // for the towel.
    EXPECT_FALSE(node("shou/shuipian")->isVisible());
    shot(prefix + "02-soaked");
    dryShaveAndRemove();
    shot(prefix + "05-polish-removed");
    fileAndClip();
    // The trimmed nails have to be in sight once the broken tips are cut off.
    for (Node* trimmed : children("shou/zhijia")) EXPECT_TRUE(trimmed->isVisible());
    shot(prefix + "07-clipped");
    work("hushoushuang", {node("shou/hushoushuang")}, 6);
    shot(prefix + "08-lotion");
    work("hufushuang", {node("shou/hufushuang")}, 17);
    EXPECT_TRUE(stage->getTapReady());
    shot(prefix + "09-cream-full");
    tapTheFullCream(node("shou/hufushuang"), "kaixin");
    EXPECT_FALSE(node("nanguo")->isVisible());
    game->step(0.6);
    shot(prefix + "10-done");
}

INSTANTIATE_TEST_SUITE_P(Windows, ShouNailPlaythrough, ::testing::ValuesIn(testsupport::kWindows), testsupport::windowName);

TEST_F(ShouNailTest, PetalsWaitOutOfSightAtTheirSavedSpots) {
    ASSERT_NE(openNailCare(), nullptr);
    auto* view = static_cast<Shou2View*>(stage);
    ASSERT_EQ(view->getPetalSpots().size(), 10u);
    // The basin is a child of this group too, so this covers it along with the petals.
    for (Node* child : children("shou/shuipian")) EXPECT_EQ(child->getOpacity(), kOpacityPending);
    EXPECT_EQ(panel->getFlagCount(), 10u);
    EXPECT_EQ(panel->getCurrentTool(), "shuipen");
}

TEST_F(ShouNailTest, ACupReleasedWithoutPouringComesBackAndCanPourLater) {
    ASSERT_NE(openNailCare(), nullptr);
    placeBasin();
    ASSERT_TRUE(waitForTool("beizi"));
    ASSERT_TRUE(pickUp("beizi", "beizi/huaban"));
    // A point away from the basin: the cup is carried around but never pours.
    tipOver(engine::Vec2(700, 950), 2);
    release();
    EXPECT_EQ(panel->getCurrentTool(), "beizi");
    EXPECT_TRUE(tool("beizi/huaban")->isVisible());
    EXPECT_FALSE(panel->getStepFlag(Shou2ToolView::kStepPetals));

    // Poured: the clock comes when the tenth petal lands (2.5 s), the towel when its
    // hand has turned once (4.5 s more, after the 0.5 s pop).
    ASSERT_TRUE(pickUp("beizi", "beizi/huaban"));
    // A single move over the basin is enough to pour; the petals then fall without the finger.
    tipOver(basin(), 1);
    game->host().touchUp(finger_);
    EXPECT_EQ(panel->getDropingView(), nullptr);
    EXPECT_FALSE(tool("beizi/huaban")->isVisible());
    // Stops 0.1 s short of the last landing; the 0.15 s below carries the time to 2.55 s, just
    // past it.
    game->step(2.4);
    EXPECT_FALSE(panel->getStepFlag(Shou2ToolView::kStepPetals));
    game->step(0.15);
    EXPECT_TRUE(panel->getStepFlag(Shou2ToolView::kStepPetals));
    EXPECT_EQ(panel->getCurrentTool(), "");  // the cup left, nothing yet
    // Now at 2.55 + 4.8 = 7.35 s, and the soak ends at 2.5 + 0.5 + 4.5 = 7.5 s. The next 0.3 s
    // reaches 7.65 s, so the towel's arrival is pinned between the two.
    game->step(4.8);
    EXPECT_EQ(panel->getCurrentTool(), "");
    game->step(0.3);
    EXPECT_EQ(panel->getCurrentTool(), "maojin");
    EXPECT_EQ(basin()->getOpacity(), kOpacityPending);
    EXPECT_EQ(countCalls("playEffect", "shizhong.mp3"), 1u);
    // No looping sound may outlive the soak, as nothing is being held that would end it.
    EXPECT_TRUE(QuibSoundManager::getInstance()->getLoopEffects().empty());
}

TEST_F(ShouNailTest, APetalWithoutASpotStillLandsAndCounts) {
    ASSERT_NE(openNailCare(), nullptr);
    placeBasin();
    Node* stray = nullptr;
    for (Node* child : children("shou/shuipian"))
        if (child->getName() == "pn_huaban" && child->getTag() == 3) stray = child;
    ASSERT_NE(stray, nullptr);
    // Tags of petals start at 1 and there are ten spots, so 42 matches none of them.
    stray->setTag(42);  // no such spot
    // Spot 2 is the one for tag 3, counting from zero. It is where the petal should end up even
    // with its tag changed.
    const engine::Vec2 own = static_cast<Shou2View*>(stage)->getPetalSpots()[2];
    pourAndSoak();
    // The clock waits for the tenth petal, so one that failed to land would hold up the whole
    // stage.
    EXPECT_TRUE(panel->getStepFlag(Shou2ToolView::kStepPetals));
    EXPECT_FLOAT_EQ(stray->getPositionX(), own.x);
    EXPECT_FLOAT_EQ(stray->getPositionY(), own.y);
}

TEST_F(ShouNailTest, TheRemoverStaysUntilEveryNailIsBareAndTheClipperSnipsOneAtATime) {
    ASSERT_NE(openNailCare(), nullptr);
    ASSERT_TRUE(jumpTo("xijiashui"));
    // Only the first nail's polish is removed.
    Node* firstPolish = children("shou/zhijiayou")[0];
    work("xijiashui", {firstPolish}, 17);
    EXPECT_EQ(firstPolish->getOpacity(), kOpacityGone);
    // One bare nail does not end the step; the remover stays for the others.
    EXPECT_EQ(panel->getCurrentTool(), "xijiashui");
    work("xijiashui", children("shou/zhijiayou"), 17);
    EXPECT_TRUE(waitForTool("cuodao"));

    // Two broken tips within 0.2 s: both fall, one sound and one shut clipper.
    ASSERT_TRUE(jumpTo("zhijiajian"));
    ASSERT_TRUE(pickUp("zhijiajian"));
    const size_t before = countCalls("playEffect", "jiandao.mp3");
    // No pause between the two, unlike in fileAndClip(), so the clipper is still shut when it
    // meets the second tip.
    tipOver(children("shou/zhijiahuai")[0], 1);
    tipOver(children("shou/zhijiahuai")[1], 1);
    EXPECT_FALSE(children("shou/zhijiahuai")[0]->isVisible());
    EXPECT_FALSE(children("shou/zhijiahuai")[1]->isVisible());
    // The second tip falls without a snip of its own, so the sound does not pile up in a fast
    // drag.
    EXPECT_EQ(countCalls("playEffect", "jiandao.mp3") - before, 1u);
    release();
}

TEST_F(ShouNailTest, LotionEndsOnlyAfterItTouchedTheHandAndOnlyOnce) {
    ASSERT_NE(openNailCare(), nullptr);
    placeBasin();
    pourAndSoak();
    dryShaveAndRemove();
    fileAndClip();
    ASSERT_TRUE(waitForTool("hushoushuang"));
    ASSERT_TRUE(pickUp("hushoushuang"));
    tipOver(engine::Vec2(40, 980), 3);
    release(1.2);
    EXPECT_EQ(panel->getCurrentTool(), "hushoushuang");

    ASSERT_TRUE(pickUp("hushoushuang"));
    tipOver(node("shou/hushoushuang"), 3);
    game->host().touchUp(finger_);
    // Short of the step check, so the lotion is still there to be picked up and released a second
    // time.
    game->step(0.35);
    ASSERT_TRUE(pickUp("hushoushuang"));
    game->host().touchUp(finger_);
    // Absorbed once: shown again, blank, from the end of the first fade on.
    game->step(0.2);
    // A second fade would lower the opacity in some of these frames, and the assert names the
    // first one.
    for (int frame = 0; frame < 40; ++frame) {
        game->stepFrames(1);
        ASSERT_EQ(node("shou/hushoushuang")->getOpacity(), kOpacityShown) << "frame " << frame;
    }
    EXPECT_EQ(panel->getCurrentTool(), "hufushuang");
}

// The hand stages keep the hint when the cream is picked up, so a second hint
// would outlive the tap.
TEST_F(ShouNailTest, TheCircleHintShowsOnceAndTheTapTakesItAway) {
    ASSERT_NE(openNailCare(), nullptr);
    auto circles = [] {
        int n = 0;
        // The comparison adds 1 for each hint found, so a doubled hint reads as 2.
        for (Node* child : QuibEffectLayer::getInstance()->getChildren()) n += child->getName() == "circle_head";
        return n;
    };
    ASSERT_TRUE(jumpTo("hufushuang"));
    ASSERT_TRUE(pickUp("hufushuang"));
    // 17 moves fill the cream, which is what calls up the hint and allows the tap.
    tipOver(node("shou/hufushuang"), 17);
    game->host().touchUp(finger_);
    game->step(0.35);
    EXPECT_EQ(circles(), 1);
    // The leaving cream is still in sight for a moment; pressing and lifting it asks nothing again.
    game->host().touchDown(centre(tool("hufushuang")));
    game->stepFrames(1);
    game->host().touchUp(centre(tool("hufushuang")));
    // Longer than the delay of a step check, so a second hint from that extra release would be
    // there by now.
    game->step(0.6);
    EXPECT_EQ(circles(), 1);
    game->tapAt(centre(node("shou/hufushuang")));
    // The hint is looked for only after the tap's reaction has run its course.
    game->step(2.1);
    EXPECT_EQ(circles(), 0);
}

}  // namespace
}  // namespace stagestest
