// The hand nail-art stage: its start, the order in which a touch is tried, the
// tick and "all" pasting the nail as it is when they are tapped, "clear", the
// both-hands layout and when the hands are ready to be taken.

#include <algorithm>
#include <cmath>

#include "NailArtFixture.h"
#include "engine/RecordingAudio.h"
#include "engine/RenderTexture.h"
#include "framework/SelectOperateManager.h"
#include "framework/SelectOperateView.h"
#include "stages/StageSounds.h"
#include "stages/hand/Shou3ListView.h"
#include "stages/hand/Shou3ToolView.h"
#include "stages/hand/Shou3View.h"

namespace nailarttest {
namespace {

class ShouArtTest : public NailArtTest {
protected:
    Shou3View* view() const { return dynamic_cast<Shou3View*>(stage); }
    // The nail's pasted render texture, or null.
    engine::RenderTexture* pasted(Node* nail) const {
        if (nail)
            for (Node* child : nail->getChildren())
                if (auto* texture = dynamic_cast<engine::RenderTexture*>(child)) return texture;
        return nullptr;
    }
    // Ticks the nail on the big finger and lets the hand come back (buttons in).
    void tick() {
        ASSERT_TRUE(tap("anniu/duihao"));
        game->step(Shou3View::kTickReturnSeconds + 0.6);
    }
    void paintColour(int colour) {
        openList(NAILART_COLOUR);
        tapIcon(colour, 0.3);
        paint(tool("zhijiayou_shua"), node("dashouzhi/zhijia"), 14);
    }
};

TEST_F(ShouArtTest, OpensWithBothHandsReadyAndEverythingElseAway) {
    ASSERT_NE(open<Shou3View>(1), nullptr);
    Shou3View* hands = view();
    EXPECT_EQ(Shou3View::Shou3ViewInstance, hands);
    EXPECT_LT(node("shou_left")->getScaleX(), 0);  // mirrored
    for (const char* hand : {"shou_left", "shou_right"}) EXPECT_LT(node(hand)->getScaleY(), 1) << hand;
    for (const char* name : {"left_tishi", "right_tishi", "dashouzhi", "anniu", "zuo_shou", "you_shou", "shuangshou"})
        EXPECT_EQ(node(name)->getScale(), 0) << name;
    // The tick waits invisible (but hit-testable) until every step is done.
    EXPECT_EQ(node("anniu/duihao")->getOpacity(), 1);
    EXPECT_LT(node("anniu/duihao")->getScale(), 1);
    EXPECT_FALSE(panel->getUINode()->isVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(hands->getHandsReady());
    EXPECT_TRUE(hands->getTouchEnabled());
    EXPECT_FALSE(hands->getNailTapEnabled());
    EXPECT_EQ(hands->getLeftHome(), node("shou_left")->getPosition());
    std::vector<std::string> preloaded;
    for (const auto& call : game->audio()->callsTo("preloadEffect")) preloaded.push_back(call.file);
    for (const char* sound : kStageSounds)
        EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), sound), preloaded.end()) << sound;
}

TEST_F(ShouArtTest, AChosenHandMovesInAndItsNailsCanBeTappedOnceItHasArrived) {
    ASSERT_NE(open<Shou3View>(1), nullptr);
    QuibData* data = QuibData::getInstance();
    // The right hand first: the left one leaves to the left.
    ASSERT_TRUE(tap("shou_right"));
    EXPECT_FALSE(view()->getTouchEnabled());
    EXPECT_FALSE(view()->getHandsReady());
    EXPECT_EQ(data->getShou3LeftOrRight(), 2);
    // While it moves nothing answers: a tap on a nail changes nothing.
    view()->setHandsReady(true);
    ASSERT_TRUE(tapNode(nailOf("shou_right", 2)));
    EXPECT_EQ(data->getShou3Type(), 0);
    EXPECT_TRUE(view()->getHandsReady());
    game->step(0.6);
    EXPECT_NEAR(node("shou_left")->getPositionX(), Shou3View::kLeftExitX, 0.5f);
    EXPECT_EQ(node("shou_right")->getPosition(), Shou3View::kWorkSpot);
    EXPECT_EQ(node("right_tishi")->getScale(), Shou3View::kHintScale);
    EXPECT_GT(node("right_tishi")->getChildren().front()->getNumberOfRunningActions(), 0u);
    // At full size the chosen hand is not chosen again: its nail is tapped.
    ASSERT_TRUE(tapNode(nailOf("shou_right", 2)));
    EXPECT_EQ(data->getShou3Type(), 2);
    EXPECT_EQ(node("right_tishi")->getScale(), 0);
}

// After the tick the hand comes back to the work spot: the left one at its full
// (mirrored) size at once, the right one growing from nothing over the move.
TEST_F(ShouArtTest, AfterTheTickTheRightHandGrowsBackWhileTheLeftOneIsWholeAtOnce) {
    struct Case {
        int side;
        const char* hand;
        float sx;        // the size it ends at
        float midScale;  // its size half way through the move
    };
    for (const Case& c : {Case{1, "shou_left", -1, -1}, Case{2, "shou_right", 1, 0.5f}}) {
        SCOPED_TRACE(c.hand);
        ASSERT_TRUE(openHandNail(c.side, 3));
        ASSERT_EQ(node(c.hand)->getScale(), 0);
        ASSERT_TRUE(tap("anniu/duihao"));
        game->step(Shou3View::kTickReturnSeconds + Shou3View::kMoveSeconds / 2);
        EXPECT_NEAR(node(c.hand)->getScaleX(), c.midScale, 0.05f);
        EXPECT_NEAR(node(c.hand)->getScaleY(), std::abs(c.midScale), 0.05f);
        EXPECT_NE(node(c.hand)->getPosition(), Shou3View::kWorkSpot);
        game->step(Shou3View::kMoveSeconds / 2 + 0.05);
        EXPECT_FLOAT_EQ(node(c.hand)->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(node(c.hand)->getScaleY(), 1);
        EXPECT_EQ(node(c.hand)->getPosition(), Shou3View::kWorkSpot);
        if (c.side == 1) {
            TearDown();
            SetUp();
        }
    }
}

TEST_F(ShouArtTest, OfNailsUnderOneTouchTheFirstInChildOrderIsOpened) {
    ASSERT_NE(open<Shou3View>(1), nullptr);
    ASSERT_TRUE(tap("shou_left", 0.6));
    Node* first = nullptr;
    for (Node* child : node("shou_left")->getChildren())
        if (!first && child->getName() == "zhijia") first = child;
    Node* later = nailOf("shou_left", 4);
    ASSERT_TRUE(first && later && first != later);
    later->setPosition(first->getPosition());
    later->setRotation(first->getRotation());
    ASSERT_TRUE(tapNode(later));
    EXPECT_EQ(QuibData::getInstance()->getShou3Type(), first->getTag());
}

TEST_F(ShouArtTest, NailsAreIgnoredUnderTheBigFingerAndAfterTheTickUntilTheHandsChange) {
    ASSERT_TRUE(openHandNail(1, 3));
    QuibData* data = QuibData::getInstance();
    EXPECT_EQ(node("dashouzhi")->getScale(), 1);
    EXPECT_NEAR(node("anniu")->getScale(), 1, 0.01f);
    // The hand is down at scale 0 and the big finger covers the stage.
    EXPECT_EQ(node("shou_left")->getScale(), 0);
    tick();
    EXPECT_EQ(node("shou_left")->getPosition(), Shou3View::kWorkSpot);
    EXPECT_FLOAT_EQ(node("you_shou")->getScale(), 1);
    EXPECT_FLOAT_EQ(node("shuangshou")->getScale(), 1);
    EXPECT_EQ(node("zuo_shou")->getScale(), 0);
    EXPECT_TRUE(view()->getTouchEnabled());
    // This hand's nails are done for now.
    ASSERT_TRUE(tapNode(nailOf("shou_left", 1), 0.6));
    EXPECT_EQ(data->getShou3Type(), 3);
    EXPECT_EQ(node("dashouzhi")->getScale(), 0);
    // To the right hand: the left one leaves to the right this time.
    ASSERT_TRUE(tap("you_shou", 0.6));
    EXPECT_NEAR(node("shou_left")->getPositionX(), Shou3View::kRightExitX, 0.5f);
    EXPECT_EQ(node("shou_right")->getPosition(), Shou3View::kWorkSpot);
    EXPECT_EQ(node("you_shou")->getScale(), 0);
    EXPECT_TRUE(view()->getNailTapEnabled());
    ASSERT_TRUE(tapNode(nailOf("shou_right", 5), 1.2));
    EXPECT_EQ(data->getShou3Type(), 5);
    EXPECT_EQ(data->getShou3LeftOrRight(), 2);
}

TEST_F(ShouArtTest, ADecorationUnderTheTouchTakesItBeforeAButtonDoes) {
    ASSERT_TRUE(openHandNail(1, 3));
    openList(NAILART_DECORATION);
    tapIcon(3, 0.8);
    Node* decorations = node("dashouzhi/zhijia/zhuangshi");
    ASSERT_EQ(decorations->getChildrenCount(), 1u);
    Node* decoration = decorations->getChildren().front();
    // Laid over the "all" button (a frame would remove one moved that far, but
    // the test puts it there directly).
    Node* all = node("anniu/all");
    decoration->setPosition(decorations->convertToNodeSpace(centre(all)));
    engine::RefPtr<Node> keep(decoration);
    ASSERT_TRUE(tapNode(all, 0.1));
    ASSERT_EQ(decoration->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<SelectOperateView*>(decoration->getChildren().front()), nullptr);
    // "all" did not run: the big finger is still up.
    EXPECT_EQ(node("dashouzhi")->getScale(), 1);
    EXPECT_TRUE(view()->getTouchEnabled());
}

TEST_F(ShouArtTest, TheTickPastesTheNailAsItIsWhenTapped) {
    ASSERT_TRUE(openHandNail(1, 3));
    paintColour(9);
    game->step(0.3);
    engine::RenderTexture* afterStroke = QuibData::getInstance()->getSaveShouZhi();
    ASSERT_NE(afterStroke, nullptr);
    // A decoration chosen after the last stroke.
    openList(NAILART_DECORATION);
    tapIcon(3, 0.8);
    tick();
    Node* nail = nailOf("shou_left", 3);
    engine::RenderTexture* onNail = pasted(nail);
    ASSERT_NE(onNail, nullptr);
    EXPECT_NE(onNail, afterStroke);
    EXPECT_GT(share(nail, engine::Color3B(0x8f, 0xd0, 0xff)), 0.2f);  // the colour
    EXPECT_GT(share(nail, engine::Color3B(0xff, 0x8f, 0xb8)), 0.0f);  // and the bow

    // The other hand's nail, ticked without a stroke since it was opened, gets a
    // picture of its own; the first nail keeps its one.
    ASSERT_TRUE(tap("you_shou", 0.6));
    ASSERT_TRUE(tapNode(nailOf("shou_right", 1), 1.2));
    tick();
    engine::RenderTexture* second = pasted(nailOf("shou_right", 1));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, onNail);
    EXPECT_EQ(pasted(nail), onNail);
    EXPECT_EQ(share(nailOf("shou_right", 1), engine::Color3B(0x8f, 0xd0, 0xff)), 0.0f);
}

TEST_F(ShouArtTest, AllCopiesTheNailAsItIsOntoEveryNailOfTheHand) {
    ASSERT_TRUE(openHandNail(2, 2));
    // Only a decoration, after no stroke at all.
    openList(NAILART_DECORATION);
    tapIcon(5, 0.8);
    ASSERT_TRUE(tap("anniu/all", 1.0));
    for (int finger = 1; finger <= 5; ++finger) {
        Node* nail = nailOf("shou_right", finger);
        ASSERT_EQ(nail->getChildrenCount(), 1u) << finger;
        EXPECT_GT(share(nail, engine::Color3B(0x8f, 0xd0, 0xff)), 0.03f) << finger;  // the blue gem
    }
    EXPECT_FLOAT_EQ(node("zuo_shou")->getScale(), 1);
    EXPECT_FALSE(view()->getNailTapEnabled());
}

TEST_F(ShouArtTest, ClearWipesThePaintAndDecorationsButKeepsTheShapeAndTheSteps) {
    ASSERT_TRUE(openHandNail(1, 3));
    openList(NAILART_SHAPE);
    tapIcon(5, 0.8);
    paintColour(3);
    openList(NAILART_DECORATION);
    tapIcon(1, 0.8);
    const std::vector<bool> steps = panel->getProgressFlags();
    auto* colour = dynamic_cast<engine::Sprite*>(node("dashouzhi/zhijia/yanse"));
    ASSERT_NE(colour, nullptr);
    EXPECT_GT(texel(colour, 75, 105).a, 0);
    ASSERT_TRUE(tap("anniu/clear", 0.1));
    EXPECT_EQ(colour->getPictureFile(), std::string(Shou3ToolView::kNailFolder) + "pn_yanse0.png");
    EXPECT_EQ(texel(colour, 75, 105).a, 0);
    EXPECT_EQ(node("dashouzhi/zhijia/zhuangshi")->getChildrenCount(), 0u);
    Node* shape = node("dashouzhi/zhijia/zhijia");
    ASSERT_EQ(shape->getChildrenCount(), 1u);
    EXPECT_EQ(shape->getChildren().front()->getPictureFile(), std::string(Shou3ToolView::kNailFolder) + "pn_zhijia5.png");
    EXPECT_EQ(panel->getProgressFlags(), steps);
    // The next stroke starts from the blank picture, not from the wiped paint.
    ASSERT_TRUE(pickUp(tool("zhijiayou_shua")));
    tipTo(centre(node("dashouzhi/zhijia")) + Vec2(0, 60));
    release();
    EXPECT_EQ(texel(colour, 75, 105).a, 0);
}

TEST_F(ShouArtTest, BothHandsBringNextOnceAndLeaveTheHandsReady) {
    ASSERT_TRUE(openHandNail(1, 3));
    tick();
    const size_t before = chimes();
    ASSERT_TRUE(tap("shuangshou"));
    EXPECT_FALSE(view()->getHandsReady());
    EXPECT_TRUE(NailArtStageView::isNextShown());
    EXPECT_EQ(chimes(), before + 1);
    game->step(0.4);
    EXPECT_FALSE(view()->getHandsReady());
    game->step(0.2);
    EXPECT_TRUE(view()->getHandsReady());
    EXPECT_EQ(node("shou_left")->getPosition(), view()->getLeftHome());
    EXPECT_FLOAT_EQ(node("shou_left")->getScaleX(), -Shou3View::kHomeScale);
    EXPECT_TRUE(view()->getLeftSelectable() && view()->getRightSelectable() && view()->getNailTapEnabled());
    // A tap on nothing keeps them ready: leaving now takes both hands.
    game->tapAt(Vec2(384, 40));
    game->tapAt(centre(node("dashouzhi")));
    EXPECT_TRUE(view()->getHandsReady());

    // Both hands again while Next shows: no second Next.
    ASSERT_TRUE(tap("shou_right"));
    EXPECT_FALSE(view()->getHandsReady());
    game->step(0.6);
    ASSERT_TRUE(tapNode(nailOf("shou_right", 4), 1.2));
    tick();
    ASSERT_TRUE(tap("shuangshou", 0.7));
    EXPECT_EQ(chimes(), before + 1);
    EXPECT_TRUE(view()->getHandsReady());
    switcher()->changeScene(4, true);
    EXPECT_NE(QuibData::getInstance()->getSaveShouLeft(), nullptr);
    EXPECT_NE(QuibData::getInstance()->getSaveShouRight(), nullptr);
}

}  // namespace
}  // namespace nailarttest
