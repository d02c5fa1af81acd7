// The anklet stage's rules, each on a freshly opened stage: the buttons that stand
// at scale 0 until offered, the touch order, the tick of each foot, the steps that
// open one another by colour, the sides the chain links and decorations take, the
// gems, and both feet at the end.

#include "JewelleryFixture.h"
#include "stages/foot/JiaoLianListView.h"
#include "stages/foot/JiaoLianToolView.h"
#include "stages/foot/JiaoLianView.h"

namespace jewellerytest {
namespace {

using engine::Color3B;

// Plays single steps of the anklet stage and reads the outcome from two places: the nodes' scale,
// colour and picture files, and QuibData, where the active foot, the chosen pieces and the sides
// are kept. openAnklet() has to come first, since it fills the anklet pointer that choose() and
// shown() go through. Some tests reach a state by playing, with choose() and finishFoot(); others
// move a button under a tap and set its scale by hand, which tests the touch rules without the
// steps before them.
class AnkletStageTest : public JewelleryTest {
protected:
    JiaoLianView* openAnklet() {
        anklet = open<JiaoLianView>(2);
        return anklet;
    }
    JiaoLianToolView* tools() const { return anklet ? anklet->getAnkletPanel() : nullptr; }
    // What a slot of the active foot shows ("" for nothing).
    std::string shown(const char* slot) const {
        // Follows the active foot in QuibData, 1 for left and 2 for right, so the same slot name
        // reads the other foot once "you" has been tapped.
        Node* foot = anklet->getFoot(QuibData::getInstance()->getJiaolianLeftRight());
        Node* n = foot ? foot->getChildByName(slot) : nullptr;
        return n && n->getChildrenCount() > 0 ? n->getChildren()[0]->getPictureFile() : "";
    }
    // A list opened as its tool opens it, and one of its icons tapped and landed.
    void choose(JIAOLIAN_LIST kind, int number) {
        // Opens the list directly and not through the tool button, so it works whatever colour the
        // tool has.
        anklet->onAddList(kind);
        settleList();
        tapIcon(number);
    }
    // The foot's four steps done, so that the tick pulses and can be tapped.
    void finishFoot(const char* gem = "baoshi1") {
        choose(JIAOLIAN_ANKLETS, 1);
        choose(JIAOLIAN_CHAINS, 1);
        choose(JIAOLIAN_DECORATIONS, 1);
        ASSERT_TRUE(tapTool(gem, 0.6));
        ASSERT_GE(node("duihao")->getScale(), 0.5f);
    }
    // A button moved onto a point of the window.
    void moveButton(const char* name, const Vec2& world) {
        Node* button = node(name);
        ASSERT_NE(button, nullptr);
        // A node's position is in its parent's coordinates, so the window point is converted by
        // the parent. The scale is left as it is.
        button->setPosition(button->getParent()->convertToNodeSpace(world));
    }
    static Vec2 aside() { return Vec2(40, 480); }

    JiaoLianView* anklet = nullptr;
};

TEST_F(AnkletStageTest, ButtonsAtScaleZeroCannotBeHit) {
    ASSERT_NE(openAnklet(), nullptr);
    QuibData* data = QuibData::getInstance();
    for (const char* name : {"duihao", "you", "shuang", "zuo"}) EXPECT_FLOAT_EQ(node(name)->getScale(), 0) << name;
    // The buttons pile up at one point: by the third tap all three lie under it, and still none
    // acts at scale 0.
    for (const char* name : {"duihao", "you", "shuang"}) {
        moveButton(name, aside());
        game->tapAt(aside());
    }
    EXPECT_EQ(anklet->getTickCount(), 0);
    EXPECT_EQ(data->getJiaolianLeftRight(), 1);
    EXPECT_TRUE(anklet->getStageOpen());
    EXPECT_FALSE(nextShown());
}

TEST_F(AnkletStageTest, TheTickOffersTheRightFootButNotInTheSameTouch) {
    ASSERT_NE(openAnklet(), nullptr);
    QuibData* data = QuibData::getInstance();
    finishFoot();
    // "you" under the tick: the tick starts its pulse, but in this touch "you" is
    // still at scale 0.
    moveButton("you", centre(node("duihao")));
    ASSERT_TRUE(tap("duihao"));
    EXPECT_FLOAT_EQ(node("duihao")->getScale(), 0);
    EXPECT_EQ(anklet->getTickCount(), 1);
    // The pulse has started, but the active foot below is still 1: the touch that hit the tick did
    // not go on to "you".
    EXPECT_TRUE(JewelleryStageView::isPulsing(node("you")));
    EXPECT_EQ(data->getJiaolianLeftRight(), 1);
    // One tick a foot: every tool is grey, the anklet box too.
    for (const char* name : {"shoulian", "lianjie", "zhuangshi", "baoshi1", "baoshi2"})
        EXPECT_EQ(tool(name)->getColor(), JewelleryToolView::kGrey) << name;
    game->step(0.3);
    ASSERT_TRUE(tap("you", 0.1));
    EXPECT_EQ(data->getJiaolianLeftRight(), 2);
    EXPECT_TRUE(data->getisSaveYouJiao());
    // Taking the right foot raises the count from 1 to 2. Ticking that foot later leaves it at 2,
    // as the next test shows.
    EXPECT_EQ(anklet->getTickCount(), 2);
    EXPECT_FLOAT_EQ(node("you")->getScale(), 0);
    EXPECT_FALSE(anklet->getFoot(1)->isVisible());
    EXPECT_TRUE(anklet->getFoot(2)->isVisible());
    EXPECT_TRUE(JewelleryStageView::isWhite(tool("shoulian"))) << "the right foot starts with its anklet";
    EXPECT_FALSE(JewelleryStageView::isWhite(tool("lianjie")));
}

TEST_F(AnkletStageTest, OnTheRightFootTheTickPulsesAtTheFirstGemAndOffersBothFeet) {
    ASSERT_NE(openAnklet(), nullptr);
    finishFoot();
    ASSERT_TRUE(tap("duihao", 0.3));
    ASSERT_TRUE(tap("you", 0.1));
    // The flags stay set from the left foot; the colours still keep the order.
    EXPECT_FALSE(JewelleryStageView::isWhite(tool("baoshi1")));
    ASSERT_TRUE(tapTool("baoshi1", 0.3));
    EXPECT_FLOAT_EQ(node("duihao")->getScale(), 0) << "a grey gem does nothing";
    choose(JIAOLIAN_ANKLETS, 3);
    choose(JIAOLIAN_CHAINS, 3);
    EXPECT_FALSE(JewelleryStageView::isWhite(tool("baoshi1")));
    choose(JIAOLIAN_DECORATIONS, 3);
    ASSERT_TRUE(tapTool("baoshi2", 0.6));
    EXPECT_TRUE(JewelleryStageView::isPulsing(node("duihao")));
    // Same set-up as with "you" on the left foot: "shuang" lies under the tick, so one touch could
    // reach both.
    moveButton("shuang", centre(node("duihao")));
    ASSERT_TRUE(tap("duihao"));
    EXPECT_EQ(anklet->getTickCount(), 2);
    EXPECT_TRUE(JewelleryStageView::isPulsing(node("shuang")));
    EXPECT_FALSE(nextShown()) << "not in the same touch";
}

TEST_F(AnkletStageTest, YouIsTestedBeforeShuangAndOnlyOneActs) {
    ASSERT_NE(openAnklet(), nullptr);
    moveButton("you", aside());
    moveButton("shuang", aside());
    node("you")->setScale(1);
    node("shuang")->setScale(1);
    game->tapAt(aside());
    EXPECT_EQ(QuibData::getInstance()->getJiaolianLeftRight(), 2);
    EXPECT_TRUE(anklet->getStageOpen()) << "shuang was not tested";
    // The first tap put "you" back to scale 0, so this one, at the same point, reaches "shuang".
    game->tapAt(aside());
    EXPECT_FALSE(anklet->getStageOpen()) << "with you gone, shuang acts";
}

TEST_F(AnkletStageTest, EachToolActsOnlyWhileExactlyWhiteAndOpensTheNext) {
    ASSERT_NE(openAnklet(), nullptr);
    EXPECT_TRUE(JewelleryStageView::isWhite(tool("shoulian")));
    for (const char* name : {"lianjie", "zhuangshi", "baoshi1", "baoshi2"})
        EXPECT_EQ(tool(name)->getColor(), JewelleryToolView::kGrey) << name;
    // The middle colour is one step from white in green alone, so a tool that is nearly white must
    // still refuse.
    const struct {
        Color3B colour;
        bool acts;
    } kCases[] = {{JewelleryToolView::kGrey, false}, {Color3B(255, 254, 255), false}, {Color3B::WHITE, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b));
        // Hidden before each try, so a visible list can only come from the tap that follows.
        list->setVisible(false);
        tool("lianjie")->stopAllActions();
        tool("lianjie")->setColor(c.colour);
        ASSERT_TRUE(tapTool("lianjie", 0.05));
        EXPECT_EQ(list->isVisible(), c.acts);
        if (c.acts) {
            EXPECT_EQ(list->getIcons().front()->getIconName(), "lianjie_icon");
        }
    }
    // An anklet with its sparkle opens the chain links, a chain link the
    // decorations, a decoration both gems.
    tool("lianjie")->stopAllActions();
    // The loop above left it white; grey again, it can show that the anklet step opens it.
    tool("lianjie")->setColor(JewelleryToolView::kGrey);
    const struct {
        JIAOLIAN_LIST kind;
        std::vector<const char*> opens;
    } kSteps[] = {{JIAOLIAN_ANKLETS, {"lianjie"}}, {JIAOLIAN_CHAINS, {"zhuangshi"}},
                  {JIAOLIAN_DECORATIONS, {"baoshi1", "baoshi2"}}};
    for (const auto& step : kSteps) {
        for (const char* name : step.opens) EXPECT_FALSE(JewelleryStageView::isWhite(tool(name))) << name;
        choose(step.kind, 1);
        for (const char* name : step.opens) EXPECT_TRUE(JewelleryStageView::isWhite(tool(name))) << name;
    }
    // One flag for each of the four steps; the last stays false because no gem was tapped.
    std::vector<bool> expected = {true, true, true, false};
    EXPECT_EQ(tools()->getProgressFlags(), expected);
}

TEST_F(AnkletStageTest, IconZeroOfEachListPutsItsDefaultOnAtOnceAndOpensNothing) {
    ASSERT_NE(openAnklet(), nullptr);
    QuibData* data = QuibData::getInstance();
    anklet->onAddList(JIAOLIAN_ANKLETS);
    settleList();
    // Icons 2, 4 and 6 are locked; the choices made in these tests are 0, 1, 3 and 5.
    for (int number = 0; number < JiaoLianListView::kIconsPerList; ++number)
        EXPECT_EQ(icon(number)->getIsLock(), number == 2 || number == 4 || number == 6) << number;
    scrollTo(0);
    game->tapAt(centre(icon(0)));
    // The default anklet is number 1, while icon 0 of the chains and decorations stores 0.
    EXPECT_EQ(data->getJiaoLian(), 1);
    EXPECT_EQ(shown("pn_jiaolian"), "pn_jiao5/pn_jiaolian/pn_jiaolian1.png");
    // Time for a late effect to open the chain links, so that finding them still closed means
    // something.
    game->step(0.7);
    EXPECT_FALSE(JewelleryStageView::isWhite(tool("lianjie")));
    EXPECT_FALSE(tools()->getProgressFlags()[0]);

    // Chain 3 goes to the left side and chain 0 to the right, which is why the right slot is read.
    // Checking for 3 in between proves that 0 is a change.
    choose(JIAOLIAN_CHAINS, 3);
    ASSERT_EQ(data->getLianJie(), 3);
    choose(JIAOLIAN_CHAINS, 0);
    EXPECT_EQ(data->getLianJie(), 0);
    EXPECT_EQ(shown("lianjie_right"), "pn_jiao5/pn_jiaolian/pn_lianjie0.png") << "chain 0 shows none";
    choose(JIAOLIAN_DECORATIONS, 5);
    choose(JIAOLIAN_DECORATIONS, 0);
    EXPECT_EQ(data->getZhuangShi(), 0);
    EXPECT_EQ(shown("zhuangshi_right"), "");
    testsupport::expectNoPlaceholders(*game, "icon 0");
}

TEST_F(AnkletStageTest, ChainLinksAndDecorationsAlternateSidesAcrossFeetAndVisits) {
    ASSERT_NE(openAnklet(), nullptr);
    QuibData* data = QuibData::getInstance();
    // Each tap, whatever it chooses, moves its kind to the other side first; the two
    // kinds keep their own sides.
    const struct {
        JIAOLIAN_LIST kind;
        int number;
        const char* slot;
    } kLeftFoot[] = {{JIAOLIAN_CHAINS, 1, "lianjie_left"},      {JIAOLIAN_DECORATIONS, 1, "zhuangshi_left"},
                     {JIAOLIAN_CHAINS, 3, "lianjie_right"},     {JIAOLIAN_CHAINS, 5, "lianjie_left"},
                     {JIAOLIAN_DECORATIONS, 3, "zhuangshi_right"}},
      kRightFoot[] = {{JIAOLIAN_CHAINS, 1, "lianjie_right"}, {JIAOLIAN_DECORATIONS, 5, "zhuangshi_left"}},
      kNextVisit[] = {{JIAOLIAN_CHAINS, 3, "lianjie_left"}, {JIAOLIAN_DECORATIONS, 1, "zhuangshi_right"}};
    auto play = [&](const auto& taps, const char* where) {
        for (const auto& t : taps) {
            choose(t.kind, t.number);
            const std::string kind = t.kind == JIAOLIAN_CHAINS ? "pn_lianjie" : "pn_zhuangshi";
            EXPECT_EQ(shown(t.slot), "pn_jiao5/pn_jiaolian/" + kind + std::to_string(t.number) + ".png")
                << where << ": " << t.slot;
        }
    };
    play(kLeftFoot, "left foot");
    // Three chain links went left, right, left and end on 1; two decorations went left, right and
    // end on 0. So 1 stands for left.
    EXPECT_EQ(data->getLianJieisLeft(), 1);
    EXPECT_EQ(data->getZhuangShiisLeft(), 0);
    moveButton("you", aside());
    node("you")->setScale(1);
    game->tapAt(aside());
    ASSERT_EQ(data->getJiaolianLeftRight(), 2);
    play(kRightFoot, "right foot");
    // The view is a new one after this, but the sides carry on from the right foot: its last chain
    // link was right and its last decoration left, so the next go left and right.
    switchTo(4);
    anklet = enter<JiaoLianView>(2);
    ASSERT_NE(anklet, nullptr);
    play(kNextVisit, "next visit");
}

TEST_F(AnkletStageTest, TheTicksPulseStartsOnceForGemsTappedWhileItGrows) {
    ASSERT_NE(openAnklet(), nullptr);
    choose(JIAOLIAN_ANKLETS, 1);
    choose(JIAOLIAN_CHAINS, 1);
    choose(JIAOLIAN_DECORATIONS, 1);
    ASSERT_TRUE(tapTool("baoshi1", 0.1));
    // Guards the test's premise: the further gems must be tapped while the tick is still growing.
    ASSERT_LT(node("duihao")->getScale(), 1);
    ASSERT_TRUE(tapTool("baoshi2", 0.1));
    ASSERT_TRUE(tapTool("baoshi1", 0.1));
    EXPECT_EQ(node("duihao")->getNumberOfRunningActions(), 1u);
    // The gem slot holds the gem tapped last.
    Node* gem = anklet->getFoot(1)->getChildByName("baoshi");
    EXPECT_EQ(gem->getPictureFile(), JewelleryGem::ofTool(1).baseFile());
    EXPECT_EQ(gem->getChildByName("flag")->getPictureFile(), JewelleryGem::ofTool(1).gemFile());
    game->step(2.0);
    // The tolerance gives 0.99 to 1.11, a little beyond both ends of the pulse.
    EXPECT_NEAR(node("duihao")->getScale(), 1.05, 0.06) << "between 1 and 1.1";
}

TEST_F(AnkletStageTest, AGemWithoutItsSlotOrItsPicturesIsSkipped) {
    bootAt(768, 1024);
    // The stage is entered by hand and not through openAnklet(), so that the stone is set before
    // the view is built.
    QuibData::getInstance()->setYuanShiType2(7);
    anklet = enter<JiaoLianView>(2);
    ASSERT_NE(anklet, nullptr);
    choose(JIAOLIAN_ANKLETS, 1);
    choose(JIAOLIAN_CHAINS, 1);
    choose(JIAOLIAN_DECORATIONS, 1);
    Node* gem = anklet->getFoot(1)->getChildByName("baoshi");
    ASSERT_TRUE(tapTool("baoshi2", 0.1));
    EXPECT_EQ(gem->getPictureFile(), "") << "stone 7 has no picture";
    // The step counts as done though no picture was put on, so a missing picture does not block
    // the foot.
    EXPECT_TRUE(tools()->getProgressFlags()[JiaoLianToolView::kGemFlag]);
    EXPECT_GT(node("duihao")->getScale(), 0) << "the tick is offered all the same";
    // A foot whose layout lacks the slot: the gem has nowhere to go.
    gem->removeFromParent();
    ASSERT_TRUE(tapTool("baoshi1", 0.1));
    // The slot is looked up by name again, because gem may be freed once removed. No new slot has
    // been made.
    EXPECT_EQ(anklet->getFoot(1)->getChildByName("baoshi"), nullptr);
}

TEST_F(AnkletStageTest, BothFeetStandAtTheirPlacesAndTouchesEndEvenWithoutNext) {
    ASSERT_NE(openAnklet(), nullptr);
    moveButton("shuang", aside());
    node("shuang")->setScale(1);
    game->tapAt(aside());
    EXPECT_TRUE(nextShown());
    EXPECT_FALSE(anklet->getStageOpen());
    Node* left = anklet->getFoot(1);
    Node* right = anklet->getFoot(2);
    EXPECT_TRUE(left->isVisible() && right->isVisible());
    EXPECT_EQ(left->getPosition(), JiaoLianView::kBothLeft);
    EXPECT_EQ(right->getPosition(), JiaoLianView::kBothRight);
    EXPECT_FLOAT_EQ(left->getScaleX(), -1) << "the left foot keeps its own scale";
    EXPECT_FLOAT_EQ(right->getScaleX(), 1);
    EXPECT_FALSE(panel->getUINode()->isVisible());
    // Later touches change nothing, also with Next hidden again.
    QuibButtonLayer::getInstance()->onNextVisible(false);
    // At scale 1 under the tap, "you" would switch the foot to 2 if touches still counted; the
    // value stays 1.
    moveButton("you", aside());
    node("you")->setScale(1);
    game->tapAt(aside());
    EXPECT_EQ(QuibData::getInstance()->getJiaolianLeftRight(), 1);
}

}  // namespace
}  // namespace jewellerytest
