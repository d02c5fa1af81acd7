// Hand care (scene 5, hands): the whole stage played tool by tool, and the
// frame's rules on it.

#include <cmath>

#include "StagesFixture.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibSoundManager.h"
#include "framework/StepOpacity.h"
#include "stages/hand/Shou1ToolView.h"
#include "stages/hand/Shou1View.h"
#include "support/Windows.h"

namespace stagestest {
namespace {

using engine::Node;

// Drives the hand stage of scene 5 by touch, from the soap to the final tap, and checks the timing
// and claiming rules behind it. The helpers each play a run of steps and build on one another, so
// a test can start right before the tool it is about. A target's opacity doubles as its state:
// pending, on its way, shown or gone, and a tool acts only on targets in the state it expects.
// Tests that care about timing lift the finger through the host and step the clock themselves,
// while the others leave that to work() and release().
class ShouCareTest : public StagesTest {
protected:
    Shou1View* openHandCare(int w = 768, int h = 1024) { return open<Shou1View>(5, 1, w, h); }

    // Soap, spray and towel: the stage up to the file.
    void washAndDry() {
        work("xishouye", children("shou/paopao"), 1);
        // The spray has to pass over the bubbles and the drops to finish, so both groups go into
        // one drag, bubbles first.
        std::vector<Node*> spray = children("shou/paopao");
        for (Node* drop : children("shou/shuizhu")) spray.push_back(drop);
        work("huasa1", spray, 1);
        work("maojin", children("shou/shuizhu"), 1);
    }
    void fileAndDisinfect() {
        work("cuodao", children("shou/laojian"), 17);
        work("xiaodushui", children("shou/hong"), 17);
    }
    void ointmentAndGauze() {
        work("yaogao", children("shou/yaogao"), 1);
        work("zhijin", children("shou/yaogao"), 4);
    }
    void upToHandCream() {
        washAndDry();
        fileAndDisinfect();
        ointmentAndGauze();
        // Each move counts as one stroke, and the playthrough reads back exactly 50.
        work("meibai", {node("shou/meibaishuang")}, 50);
        work("huasa2", children("shou/shuizhu"), 1);
        work("maojin2", children("shou/shuizhu"), 1);
    }
    // Every bubble soaped in one drag, and the finger lifted.
    void soapEveryBubbleAndLift() {
        ASSERT_TRUE(waitForTool("xishouye"));
        ASSERT_TRUE(pickUp("xishouye"));
        for (Node* bubble : children("shou/paopao")) tipOver(bubble, 1);
        // Lifts through the host instead of release(), so the caller decides how much time passes
        // before it looks.
        game->host().touchUp(finger_);
    }
};

class ShouCarePlaythrough : public ShouCareTest, public ::testing::WithParamInterface<testsupport::WindowCase> {};

TEST_P(ShouCarePlaythrough, FromSoapToNext) {
    ASSERT_NE(openHandCare(GetParam().width, GetParam().height), nullptr);
    const std::string prefix = std::string("shou1-") + GetParam().name + "-";
    shotPrefix = prefix;
    shot(prefix + "00-start");
    washAndDry();
    shot(prefix + "03-dried");
    fileAndDisinfect();
    shot(prefix + "05-disinfected");
    ointmentAndGauze();
    // The clock's state and the counters belong to this stage's own tool view, hence the casts
    // from the common panel pointer.
    EXPECT_EQ(static_cast<Shou1ToolView*>(panel)->getClockDone(), true);
    shot(prefix + "07-gauze");
    work("meibai", {node("shou/meibaishuang")}, 50);
    EXPECT_EQ(static_cast<Shou1ToolView*>(panel)->getCreamStrokes(), 50);
    work("huasa2", children("shou/shuizhu"), 1);
    // Only a lower bound is checked here, unlike the exact count of cream strokes.
    EXPECT_GE(static_cast<Shou1ToolView*>(panel)->getRinseDrops(), 20);
    work("maojin2", children("shou/shuizhu"), 1);
    shot(prefix + "10-second-towel");
    work("hushoushuang", {node("shou/hushoushuang")}, 6);
    shot(prefix + "11-hand-cream");
    work("hufushuang", {node("shou/hufushuang")}, 17);
    EXPECT_EQ(node("shou/hufushuang")->getOpacity(), kOpacityShown);
    EXPECT_TRUE(stage->getTapReady());
    // With the cream full no tool is left, yet Next stays hidden: the tap on the cream is a step
    // of its own.
    EXPECT_EQ(panel->getCurrentTool(), "");
    EXPECT_FALSE(CareStageView::isNextShown());
    shot(prefix + "12-cream-full");

    tapTheFullCream(node("shou/hufushuang"), "shou/kaixin");
    EXPECT_FALSE(node("shou/nanguo")->isVisible());
    // Gives the popup time to grow; it has to end at exactly its full size.
    game->step(0.6);
    EXPECT_FLOAT_EQ(node("pn_tanchu")->getScale(), 1.0f);
    shot(prefix + "13-done");
}

INSTANTIATE_TEST_SUITE_P(Windows, ShouCarePlaythrough, ::testing::ValuesIn(testsupport::kWindows), testsupport::windowName);

TEST_F(ShouCareTest, StartsWithTargetsPendingAndOneToolSlidingIn) {
    ASSERT_NE(openHandCare(), nullptr);
    for (const char* group : {"shou/paopao", "shou/yaogao", "shou/shuizhu"})
        for (Node* child : children(group)) EXPECT_EQ(child->getOpacity(), kOpacityPending) << group;
    EXPECT_EQ(node("shou/hufushuang")->getOpacity(), kOpacityPending);
    EXPECT_FALSE(node("shou/kaixin")->isVisible());
    // The clock waits at scale zero, so it takes no room on screen before the ointment step.
    EXPECT_EQ(node("pn_zhong")->getScale(), 0.0f);
    EXPECT_EQ(panel->getCurrentTool(), "xishouye");
    EXPECT_EQ(panel->getFlagCount(), 13u);
    // Every other tool waits out of reach.
    for (const char* other : {"huasa1", "maojin", "hufushuang"}) EXPECT_LT(tool(other)->getPositionX(), 0) << other;
    EXPECT_EQ(Shou1View::Shou1ViewInstance, stage);
}

TEST_F(ShouCareTest, ClaimedTargetsAreNotTriggeredAgain) {
    ASSERT_NE(openHandCare(), nullptr);
    Node* bubble = children("shou/paopao").front();
    ASSERT_TRUE(waitForTool("xishouye"));
    ASSERT_TRUE(pickUp("xishouye"));
    tipOver(bubble, 1);
    EXPECT_LT(bubble->getOpacity(), kOpacityShown);  // popping in: claimed
    EXPECT_LT(bubble->getScale(), 0.2f);
    tipOver(bubble, 3);  // further moves do not restart the pop
    // Long enough for a pop begun at the first touch to finish; the three extra moves must not
    // have put it back to the start.
    game->step(0.35);
    EXPECT_EQ(bubble->getOpacity(), kOpacityShown);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.0f);
    release();
    // Not every bubble: the soap stays.
    EXPECT_EQ(panel->getCurrentTool(), "xishouye");
}

TEST_F(ShouCareTest, RinsedBubblesAndWipedDropsAreClaimedWhileTheyLeave) {
    ASSERT_NE(openHandCare(), nullptr);
    // Puts the tip on the node without letting a frame run, so the claimed value shows.
    auto tipNow = [this](Node* target) {
        // getTip at the origin gives the tip's offset from the finger. Taking it off the target's
        // centre puts the tip, not the finger, on the target: with an offset of (10, 40) and a
        // centre of (300, 500) the finger goes to (290, 460).
        finger_ = centre(target) - panel->getTip(engine::Vec2(0, 0));
        game->host().touchMove(finger_);
    };
    work("xishouye", children("shou/paopao"), 1);
    ASSERT_TRUE(waitForTool("huasa1"));
    ASSERT_TRUE(pickUp("huasa1"));
    Node* bubble = children("shou/paopao").front();
    const engine::Vec2 home = bubble->getPosition();
    tipNow(bubble);
    // Read before a frame runs, so this is the claim itself and not a value from the middle of a
    // fade.
    EXPECT_EQ(bubble->getOpacity(), kOpacityLeaving);
    game->step(0.1);
    EXPECT_LT(bubble->getPositionY(), home.y);
    tipNow(bubble);  // claimed: the rinse does not start again from where it is
    // Together with the 0.1 s above this covers the whole fall and the return to the starting
    // place.
    game->step(0.3);
    EXPECT_EQ(bubble->getOpacity(), kOpacityPending);  // back, pending, at its old place
    EXPECT_FLOAT_EQ(bubble->getPositionY(), home.y);
    // A rinsed bubble is pending again, just as before the soap, and the spray must leave it
    // alone.
    tipNow(bubble);
    EXPECT_EQ(bubble->getOpacity(), kOpacityPending);

    Node* drop = nullptr;
    // Takes the first drop the spray has not reached yet, as the passes over the bubble may
    // already have claimed some.
    for (Node* d : children("shou/shuizhu"))
        if (!drop && d->getOpacity() == kOpacityPending) drop = d;
    ASSERT_NE(drop, nullptr);
    tipNow(drop);
    EXPECT_EQ(drop->getOpacity(), kOpacityFadingIn);  // claimed while fading in
    EXPECT_EQ(drop->getChildrenCount(), 1u);  // its trickle
    // A second pass over a drop that is fading in must not hang another trickle on it.
    tipNow(drop);
    EXPECT_EQ(drop->getChildrenCount(), 1u);
    game->step(0.6);
    EXPECT_EQ(drop->getOpacity(), kOpacityShown);
    release();

    // Finish the spray, then the towel claims a shown drop at 254 and fades it to 1.
    std::vector<Node*> spray = children("shou/paopao");
    for (Node* d : children("shou/shuizhu")) spray.push_back(d);
    work("huasa1", spray, 1);
    ASSERT_TRUE(waitForTool("maojin"));
    ASSERT_TRUE(pickUp("maojin"));
    // The towel claims only shown drops, so the checks below mean nothing unless this holds.
    ASSERT_EQ(drop->getOpacity(), kOpacityShown);
    tipNow(drop);
    EXPECT_EQ(drop->getOpacity(), kOpacityLeaving);
    EXPECT_EQ(drop->getChildrenCount(), 0u);  // the trickle goes with the wipe
    game->step(0.6);
    EXPECT_EQ(drop->getOpacity(), kOpacityPending);
    tipNow(drop);
    EXPECT_EQ(drop->getOpacity(), kOpacityPending);
    release();
}

TEST_F(ShouCareTest, AStrokeStartsAtTheToolsTipNotUnderTheFinger) {
    ASSERT_NE(openHandCare(), nullptr);
    ASSERT_TRUE(waitForTool("xishouye"));
    ASSERT_TRUE(pickUp("xishouye"));
    const engine::Vec2 tip = panel->getTip(finger_);
    // Tip and finger have to be clearly apart, or a stroke starting under the finger would pass as
    // well.
    ASSERT_GT(tip.distance(finger_), 10.0f);
    const engine::Vec2 start = QuibDrawManager::getInstance()->getLastPoint();
    EXPECT_NEAR(start.x, tip.x, 0.01f);
    EXPECT_NEAR(start.y, tip.y, 0.01f);
    release();
}

TEST_F(ShouCareTest, WithoutItsClockTheOintmentStepStillEnds) {
    ASSERT_NE(openHandCare(), nullptr);
    // Removed before any step is played, so the ointment step finds no clock when it ends.
    node("pn_zhong")->removeFromParent();
    washAndDry();
    fileAndDisinfect();
    work("yaogao", children("shou/yaogao"), 1);
    // The step counts the clock as done although none ran, which is what lets the gauze come.
    EXPECT_TRUE(static_cast<Shou1ToolView*>(panel)->getClockDone());
    EXPECT_EQ(panel->getCurrentTool(), "zhijin");
    EXPECT_EQ(countCalls("playEffect", "shizhong.mp3"), 0u);
    work("zhijin", children("shou/yaogao"), 5);
    EXPECT_TRUE(waitForTool("meibai"));
}

TEST_F(ShouCareTest, TheLeavingToolCannotBeTakenAgain) {
    ASSERT_NE(openHandCare(), nullptr);
    soapEveryBubbleAndLift();
    // The step check runs 0.5 s after the finger lifts; two more frames let its result take
    // effect.
    game->step(0.5 + 2 * kFrame);  // the check passed: the soap starts to leave
    EXPECT_EQ(panel->getCurrentTool(), "huasa1");
    game->step(0.1);
    // The soap is still on screen for a moment; a touch on it takes nothing.
    game->host().touchDown(centre(tool("xishouye")));
    // One frame lets the touch be handled before the test asks what is held.
    game->stepFrames(1);
    EXPECT_EQ(panel->getDropingView(), nullptr);
    game->host().touchUp(centre(tool("xishouye")));
}

TEST_F(ShouCareTest, ScrubbingSoundsAreThrottledAndTheSprayLoopEndsAtEveryRelease) {
    ASSERT_NE(openHandCare(), nullptr);
    work("xishouye", children("shou/paopao"), 1);
    ASSERT_TRUE(waitForTool("huasa1"));
    ASSERT_TRUE(pickUp("huasa1"));
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(QuibSoundManager::getInstance()->getLoopEffects().size(), 1u);
    EXPECT_EQ(QuibSoundManager::getInstance()->getLoopEffects()[0].name, "pentou.mp3");
    release();
    EXPECT_TRUE(QuibSoundManager::getInstance()->getLoopEffects().empty());

    // 0.85 s of filing plays the sound at most twice.
    std::vector<Node*> spray = children("shou/paopao");
    for (Node* drop : children("shou/shuizhu")) spray.push_back(drop);
    work("huasa1", spray, 1);
    work("maojin", children("shou/shuizhu"), 1);
    // Earlier steps may have made calls of their own, so only the difference is counted.
    const size_t before = countCalls("playEffect", "chuodao.mp3");
    // 51 moves at 60 frames a second are the 0.85 s; 17 would already clear the callus, and the
    // rest keep the file rubbing for the sound.
    work("cuodao", {children("shou/laojian").front()}, 51);
    const size_t played = countCalls("playEffect", "chuodao.mp3") - before;
    EXPECT_GE(played, 1u);
    EXPECT_LE(played, 2u);
    EXPECT_EQ(children("shou/laojian").front()->getOpacity(), kOpacityGone);
}

TEST_F(ShouCareTest, TheFileStepShowsWhatIsLeft) {
    ASSERT_NE(openHandCare(), nullptr);
    ASSERT_TRUE(jumpTo("cuodao"));
    Node* first = children("shou/laojian")[0];
    work("cuodao", {first}, 17);
    EXPECT_EQ(first->getOpacity(), kOpacityGone);
    EXPECT_EQ(panel->getCurrentTool(), "cuodao");  // four calluses left
    // Letting go with calluses left brings up the pointing hint instead of the next tool.
    EXPECT_NE(QuibEffectLayer::getInstance()->getChildByName("instruct_head"), nullptr);
    // Each callus has a partner under lizhi with the same tag, and all of these have to be hidden,
    // for the filed callus and the untouched ones alike.
    for (Node* callus : children("shou/laojian")) EXPECT_FALSE(node("lizhi")->getChildByTag(callus->getTag())->isVisible());
}

TEST_F(ShouCareTest, TwoReleasesOfAFinishedStepBringTheNextToolInOnce) {
    ASSERT_NE(openHandCare(), nullptr);
    soapEveryBubbleAndLift();
    // 0.35 s is less than the 0.5 s the step check waits, so the soap can still be taken and its
    // second release queues a second check.
    game->step(0.35);
    ASSERT_TRUE(pickUp("xishouye"));
    game->host().touchUp(finger_);
    game->step(2.0);  // both step checks have run
    EXPECT_EQ(panel->getCurrentTool(), "huasa1");
    // One slide, one wiggle.
    EXPECT_EQ(tool("huasa1")->getNumberOfRunningActions(), 1u);
    // The soap may rest at its parking place, give or take one unit, but must not have been sent
    // further out by the second check.
    EXPECT_GT(tool("xishouye")->getPositionX(), CareToolView::kToolOutX - 1);
}

TEST_F(ShouCareTest, OintmentClockRunsOnceAndTheGauzeComesThreeSecondsAfterTheRelease) {
    ASSERT_NE(openHandCare(), nullptr);
    washAndDry();
    fileAndDisinfect();
    ASSERT_TRUE(waitForTool("yaogao"));
    ASSERT_TRUE(pickUp("yaogao"));
    for (Node* blob : children("shou/yaogao")) tipOver(blob, 1);
    for (Node* blob : children("shou/yaogao")) EXPECT_EQ(blob->getOpacity(), kOpacityShown);
    // The red marks under the ointment are gone as soon as the blobs are shown, before the finger
    // lifts.
    for (Node* mark : children("shou/danhong")) EXPECT_EQ(mark->getOpacity(), kOpacityGone);
    game->host().touchUp(finger_);
    // A second release during the clock does not start it again.
    game->step(0.4);
    ASSERT_TRUE(pickUp("yaogao"));
    game->host().touchUp(finger_);
    // About 2.9 s after the first release: the gauze is not due yet. The 0.2 s below passes the 3
    // s mark, while a clock restarted by the second release would need until about 3.4 s.
    game->step(2.5);
    EXPECT_EQ(countCalls("playEffect", "shizhong.mp3"), 1u);
    EXPECT_EQ(panel->getCurrentTool(), "yaogao");
    game->step(0.2);
    EXPECT_EQ(panel->getCurrentTool(), "zhijin");
    EXPECT_TRUE(static_cast<Shou1ToolView*>(panel)->getClockDone());
    // The ointment stays partly visible at 200 after the clock, ready for the gauze to work on.
    for (Node* blob : children("shou/yaogao")) EXPECT_EQ(blob->getOpacity(), 200);
}

TEST_F(ShouCareTest, HandCreamEndsOnlyAfterItTouchedTheHandAndOnlyOnce) {
    ASSERT_NE(openHandCare(), nullptr);
    upToHandCream();
    ASSERT_TRUE(waitForTool("hushoushuang"));
    // A drag that never reaches the hand leaves the tool in place.
    ASSERT_TRUE(pickUp("hushoushuang"));
    // The point lies off the hand, so these moves touch nothing the cream could act on.
    tipOver(engine::Vec2(40, 980), 3);
    release(1.2);
    EXPECT_EQ(panel->getCurrentTool(), "hushoushuang");
    EXPECT_FALSE(panel->getStepFlag(Shou1ToolView::kStepHandCream));

    ASSERT_TRUE(pickUp("hushoushuang"));
    tipOver(node("shou/hushoushuang"), 4);
    game->host().touchUp(finger_);
    // The flag is set at the release itself, before any time has passed.
    EXPECT_TRUE(panel->getStepFlag(Shou1ToolView::kStepHandCream));
    // A second release during the fade repeats nothing: the layer is shown again,
    // blank, from the end of the first fade on.
    game->step(0.35);
    ASSERT_TRUE(pickUp("hushoushuang"));
    game->host().touchUp(finger_);
    game->step(0.2);
    // Checks frame by frame, because a repeated fade would dip and recover, and a single look at
    // the end would miss it.
    for (int frame = 0; frame < 40; ++frame) {
        game->stepFrames(1);
        ASSERT_EQ(node("shou/hushoushuang")->getOpacity(), kOpacityShown) << "frame " << frame;
    }
    EXPECT_EQ(panel->getCurrentTool(), "hufushuang");
    EXPECT_EQ(node("shou/hushoushuang")->getTag(), -1);
    EXPECT_EQ(node("shou/hushoushuang")->getOpacity(), kOpacityShown);
    EXPECT_EQ(node("shou/pn_sipi")->getOpacity(), kOpacityShown);
}

TEST_F(ShouCareTest, TheFinalTapNeedsTheFullCreamAndWorksOnce) {
    ASSERT_NE(openHandCare(), nullptr);
    // Before the cream is full a tap on it is not taken.
    game->tapAt(centre(node("shou/hufushuang")));
    // Slightly longer than the 2.1 s given to the accepted tap below, so a late reaction to this
    // one would show too.
    game->step(2.2);
    EXPECT_EQ(node("shou/hufushuang")->getOpacity(), kOpacityPending);
    EXPECT_FALSE(panel->getStepFlag(Shou1ToolView::kStepFinalTap));

    // A full layer with the gate set (as the fill leaves it) takes the tap once.
    node("shou/hufushuang")->setOpacity(kOpacityShown);
    stage->setTapReady(true);
    game->tapAt(centre(node("shou/hufushuang")));
    // The first tap closes the gate at once, without waiting for a frame, so the second tap finds
    // it shut even though the cream is still on screen.
    EXPECT_FALSE(stage->getTapReady());
    game->tapAt(centre(node("shou/hufushuang")));
    game->step(2.1);
    EXPECT_TRUE(panel->getStepFlag(Shou1ToolView::kStepFinalTap));
    EXPECT_EQ(node("shou/hufushuang")->getScale(), 0.0f);
    EXPECT_EQ(countCalls("playEffect", "girl.mp3"), 1u);
    // The other flags are not set, so the stage is not complete.
    EXPECT_FALSE(CareStageView::isNextShown());
}

TEST_F(ShouCareTest, InstancePointersAreClearedWhenTheStageGoes) {
    ASSERT_NE(openHandCare(), nullptr);
    EXPECT_NE(Shou1ToolView::Shou1ToolViewInstance, nullptr);
    switcher()->changeScene(4, true);
    // The old stage may live on during the scene change, so the pointers are read only after it
    // had time to finish.
    game->step(2.5);
    EXPECT_EQ(Shou1View::Shou1ViewInstance, nullptr);
    EXPECT_EQ(Shou1ToolView::Shou1ToolViewInstance, nullptr);
}

}  // namespace
}  // namespace stagestest
