// The ring stage's rules, each on a freshly opened stage: which touch does what and
// in which order, the arrows over the fingers, the lists and their icons, the way
// to the right hand and to both hands, and the pieces of the layout or the stored
// numbers that may be missing.

#include "JewelleryFixture.h"
#include "engine/Sprite.h"
#include "framework/StepOpacity.h"
#include "stages/hand/Shou3View.h"
#include "stages/hand/ShouLianListView.h"
#include "stages/hand/ShouLianToolView.h"
#include "stages/hand/ShouLianView.h"

namespace jewellerytest {
namespace {

using engine::Color3B;

class RingStageTest : public JewelleryTest {
protected:
    ShouLianView* openRings(int width = 768, int height = 1024) {
        rings = open<ShouLianView>(1, width, height);
        return rings;
    }
    // A finger chosen, its ring put on (icon 1, flown in): the gem tools are white.
    void ringOn(int side, int finger) {
        ASSERT_TRUE(tapNode(fingerArea(side, finger), 0.1));
        ASSERT_TRUE(tapTool("shoulian", 0.1));
        settleList();
        tapIcon(1);
        ASSERT_TRUE(JewelleryStageView::isWhite(tool("baoshi1")));
    }
    // Moves a button of the stage onto a point of the window and shows it.
    void putButtonAt(const char* name, const Vec2& world) {
        Node* button = node(name);
        ASSERT_NE(button, nullptr);
        button->setPosition(button->getParent()->convertToNodeSpace(world));
        button->setVisible(true);
    }
    static std::string ringFile(Node* slot) {
        return slot && slot->getChildrenCount() > 0 ? slot->getChildren()[0]->getPictureFile() : "";
    }

    // A point of the window clear of the hands, the panel and the button layer.
    static Vec2 aside() { return Vec2(40, 480); }

    ShouLianView* rings = nullptr;
};

// --- touches -----------------------------------------------------------------------------

TEST_F(RingStageTest, ToolsActOnlyWhileExactlyWhite) {
    ASSERT_NE(openRings(), nullptr);
    ASSERT_TRUE(tapNode(fingerArea(1, 2), 0.1));
    ASSERT_EQ(QuibData::getInstance()->getShouZhi(), 2);
    Node* slot = partOf(1, "baoshi", 2);
    ASSERT_NE(slot, nullptr);
    const struct {
        Color3B colour;
        bool acts;
    } kCases[] = {{JewelleryToolView::kGrey, false}, {Color3B::GRAY, false}, {Color3B(254, 255, 255), false},
                  {Color3B(255, 255, 254), false}, {Color3B::WHITE, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b));
        list->setVisible(false);
        tool("shoulian")->stopAllActions();
        tool("shoulian")->setColor(c.colour);
        ASSERT_TRUE(tapTool("shoulian", 0.05));
        EXPECT_EQ(list->isVisible(), c.acts) << "the ring list";

        slot->setOpacity(kOpacityPending);
        node("duihao")->setVisible(false);
        tool("baoshi1")->setColor(c.colour);
        ASSERT_TRUE(tapTool("baoshi1", 0.05));
        EXPECT_EQ(slot->getOpacity(), c.acts ? kOpacityShown : kOpacityPending) << "the gem";
        EXPECT_EQ(node("duihao")->isVisible(), c.acts) << "the tick";
    }
}

TEST_F(RingStageTest, ATappedRingToolFlashesGreyAndOpensNothingUntilWhiteAgain) {
    ASSERT_NE(openRings(), nullptr);
    ASSERT_TRUE(tapNode(fingerArea(1, 4), 0.1));
    ASSERT_TRUE(tapTool("shoulian", 0.05));
    ASSERT_EQ(list->getIcons().size(), size_t(ShouLianListView::kRingIcons));
    QuibListIconView* first = list->getIcons().front();
    EXPECT_FALSE(JewelleryStageView::isWhite(tool("shoulian")));
    ASSERT_TRUE(tapTool("shoulian", 0.3));
    EXPECT_EQ(list->getIcons().front(), first) << "a second tap while it tints does not rebuild the list";
    game->step(0.3);
    EXPECT_TRUE(JewelleryStageView::isWhite(tool("shoulian")));
    ASSERT_TRUE(tapTool("shoulian", 0.05));
    EXPECT_NE(list->getIcons().front(), first) << "white again, a tap rebuilds it";
}

TEST_F(RingStageTest, TheFingerIsChosenBeforeTheButtonsInTheSameTouch) {
    ASSERT_NE(openRings(), nullptr);
    // The tick over the index finger: one touch chooses the finger, then the tick
    // lets a finger be chosen again. In the other order the choice would close it.
    putButtonAt("duihao", centre(fingerArea(1, 2)));
    ASSERT_TRUE(tapNode(fingerArea(1, 2)));
    EXPECT_EQ(QuibData::getInstance()->getShouZhi(), 2);
    EXPECT_FALSE(node("duihao")->isVisible());
    EXPECT_TRUE(rings->getCanChooseFinger());
}

TEST_F(RingStageTest, OnlyTheFirstButtonUnderTheFingerActs) {
    ASSERT_NE(openRings(), nullptr);
    const Vec2 spot = aside();
    for (const char* name : {"duihao", "you", "shuangshou"}) putButtonAt(name, spot);
    game->tapAt(spot);
    EXPECT_FALSE(node("duihao")->isVisible());
    EXPECT_TRUE(node("you")->isVisible());
    EXPECT_EQ(QuibData::getInstance()->getShouLianLeftisRight(), 1);
    game->tapAt(spot);
    EXPECT_EQ(QuibData::getInstance()->getShouLianLeftisRight(), 2) << "with the tick gone, the right hand";
    EXPECT_FALSE(nextShown()) << "both hands were not asked for";
}

TEST_F(RingStageTest, AChosenFingerStaysChosenUntilTheTick) {
    ASSERT_NE(openRings(), nullptr);
    QuibData* data = QuibData::getInstance();
    ASSERT_TRUE(tapNode(fingerArea(1, 3), 0.1));
    ASSERT_TRUE(tapNode(fingerArea(1, 2), 0.1));
    EXPECT_EQ(data->getShouZhi(), 3);
    EXPECT_EQ(partOf(1, "jiantou", 2)->getOpacity(), kOpacityPending) << "only the chosen finger's arrow shows";
    EXPECT_EQ(partOf(1, "jiantou", 3)->getOpacity(), kOpacityShown);
    putButtonAt("duihao", aside());
    game->tapAt(aside());
    ASSERT_TRUE(tapNode(fingerArea(1, 2), 0.1));
    EXPECT_EQ(data->getShouZhi(), 2);
}

TEST_F(RingStageTest, WhileNextShowsATouchChangesNothing) {
    ASSERT_NE(openRings(), nullptr);
    QuibButtonLayer::getInstance()->onNextVisible(true);
    putButtonAt("you", centre(fingerArea(1, 5)));
    ASSERT_TRUE(tapNode(fingerArea(1, 5), 0.1));
    EXPECT_NE(QuibData::getInstance()->getShouZhi(), 5);
    EXPECT_TRUE(rings->getCanChooseFinger());
    EXPECT_EQ(QuibData::getInstance()->getShouLianLeftisRight(), 1);
}

// --- arrows ------------------------------------------------------------------------------

TEST_F(RingStageTest, ArrowsHopFromTheirHomesAfterEveryTick) {
    ASSERT_NE(openRings(), nullptr);
    // Both hands come from one drawing, so the right hand's recorded homes are the
    // left hand's too.
    const std::vector<Vec2> homes = rings->getArrowHomes();
    ASSERT_EQ(homes.size(), 5u);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Mid-hop, a finger is chosen: the other arrows stop in the air.
        game->step(0.25);
        ASSERT_TRUE(tapNode(fingerArea(1, 1 + round)));
        putButtonAt("duihao", aside());
        game->tapAt(aside());
        // No finger has a gem: every arrow hops again, from its home.
        for (int finger = 1; finger <= 5; ++finger) {
            Node* arrow = partOf(1, "jiantou", finger);
            EXPECT_EQ(arrow->getOpacity(), kOpacityShown);
            EXPECT_EQ(arrow->getPosition(), homes[finger - 1]) << finger;
        }
        game->step(0.5);
        for (int finger = 1; finger <= 5; ++finger)
            EXPECT_NEAR(partOf(1, "jiantou", finger)->getPosition().y, homes[finger - 1].y, 1.0) << finger;
    }
}

TEST_F(RingStageTest, TheTickHidesTheArrowsOfFingersWithAGem) {
    ASSERT_NE(openRings(), nullptr);
    ringOn(1, 4);
    ASSERT_TRUE(tapTool("baoshi2", 0.1));
    ASSERT_TRUE(tap("duihao", 0.1));
    for (int finger = 1; finger <= 5; ++finger) {
        Node* arrow = partOf(1, "jiantou", finger);
        EXPECT_EQ(arrow->getOpacity(), finger == 4 ? kOpacityPending : kOpacityShown) << finger;
        EXPECT_EQ(arrow->getNumberOfRunningActions(), finger == 4 ? 0u : 1u) << finger;
    }
}

TEST_F(RingStageTest, TheRightHandsArrowsGoHomeWithinTheRecordedOnes) {
    ASSERT_NE(openRings(), nullptr);
    const std::vector<Vec2> homes = rings->getArrowHomes();
    // A sixth arrow the stage did not record when it opened: it has no home.
    Node* arrows = rings->getHand(2)->getChildByName("jiantou");
    engine::Sprite* extra = engine::Sprite::create("pn_shou5/jiantou.png");
    extra->setPosition(Vec2(12, 34));
    arrows->addChild(extra);
    for (int finger = 1; finger <= 5; ++finger) partOf(2, "jiantou", finger)->setPosition(Vec2(-50, -50));
    putButtonAt("you", aside());
    game->tapAt(aside());
    for (int finger = 1; finger <= 5; ++finger) {
        EXPECT_EQ(partOf(2, "jiantou", finger)->getPosition(), homes[finger - 1]) << finger;
        EXPECT_EQ(partOf(2, "jiantou", finger)->getOpacity(), kOpacityShown);
    }
    EXPECT_EQ(extra->getPosition(), Vec2(12, 34));
    for (int finger = 1; finger <= 5; ++finger) EXPECT_EQ(partOf(1, "jiantou", finger)->getOpacity(), kOpacityPending);
}

// --- rings and gems ----------------------------------------------------------------------

TEST_F(RingStageTest, RingIconsStoreTheirRingAndIconZeroPutsRingOneOnAtOnce) {
    ASSERT_NE(openRings(), nullptr);
    QuibData* data = QuibData::getInstance();
    ASSERT_TRUE(tapNode(fingerArea(1, 3), 0.1));
    ASSERT_TRUE(tapTool("shoulian", 0.1));
    settleList();
    for (int number = 0; number < ShouLianListView::kRingIcons; ++number)
        EXPECT_EQ(icon(number)->getIsLock(), number == 2 || number == 4) << number;

    Node* slot = partOf(1, "jiezi", 3);
    scrollTo(0);
    game->tapAt(centre(icon(0)));
    EXPECT_EQ(data->getShouLian(), 1);
    EXPECT_EQ(ringFile(slot), "pn_shou5/pn_jiezhi/pn_jiezhi3_1.png") << "on at once";
    game->step(0.8);
    EXPECT_FALSE(JewelleryStageView::isWhite(tool("baoshi1"))) << "the quiet ring opens no gem";

    scrollTo(5);
    game->tapAt(centre(icon(5)));
    EXPECT_EQ(data->getShouLian(), 5);
    EXPECT_EQ(ringFile(slot), "pn_shou5/pn_jiezhi/pn_jiezhi3_1.png") << "ring 5 is still in the air";
    game->step(0.7);
    EXPECT_EQ(ringFile(slot), "pn_shou5/pn_jiezhi/pn_jiezhi3_5.png");
    EXPECT_TRUE(JewelleryStageView::isWhite(tool("baoshi1")));
    EXPECT_TRUE(JewelleryStageView::isWhite(tool("baoshi2")));

    scrollTo(4);
    game->tapAt(centre(icon(4)));
    game->step(0.7);
    EXPECT_EQ(data->getShouLian(), 5) << "a locked ring is not chosen";
}

TEST_F(RingStageTest, AFingerHoldsOneGemBuiltFromTheWorkshopsFields) {
    QuibData* data = nullptr;
    boot(768, 1024);
    data = QuibData::getInstance();
    // Two gems as the workshop leaves them: the plain fields the second one made.
    data->setBaoShiXingZhuang(3);
    data->setXuanZe(1);
    data->setYuanShiType(4);
    data->setBaoShiXingZhuang2(2);
    data->setXuanZe2(3);
    data->setYuanShiType2(1);
    rings = enter<ShouLianView>(1);
    ASSERT_NE(rings, nullptr);
    const std::string dir = "pn_shoujiao4/pn_guocheng/dizuo/";
    EXPECT_EQ(tool("baoshi1")->getPictureFile(), dir + "pn_di3_1.png");
    EXPECT_EQ(tool("baoshi1")->getChildByName("flag")->getPictureFile(), dir + "pn_baoshi3_4.png");
    EXPECT_EQ(tool("baoshi2")->getPictureFile(), dir + "pn_di2_3.png");
    EXPECT_EQ(tool("baoshi2")->getChildByName("flag")->getPictureFile(), dir + "pn_baoshi2_1.png");

    // A gem goes on the chosen finger even without a ring once the gems are open;
    // the second replaces the first.
    ringOn(1, 5);
    Node* slot = partOf(1, "baoshi", 5);
    ASSERT_TRUE(tapTool("baoshi1", 0.1));
    EXPECT_EQ(slot->getOpacity(), kOpacityShown);
    EXPECT_EQ(slot->getPictureFile(), dir + "pn_di3_1.png");
    ASSERT_TRUE(tapTool("baoshi2", 0.1));
    EXPECT_EQ(slot->getPictureFile(), dir + "pn_di2_3.png");
    EXPECT_EQ(slot->getChildByName("flag")->getPictureFile(), dir + "pn_baoshi2_1.png");
    for (int finger = 1; finger <= 4; ++finger)
        EXPECT_EQ(partOf(1, "baoshi", finger)->getOpacity(), kOpacityPending) << finger;
    // The first gem shows the tick, pulsing, and the way to the right hand together.
    EXPECT_TRUE(node("duihao")->isVisible());
    EXPECT_TRUE(JewelleryStageView::isPulsing(node("duihao")));
    EXPECT_TRUE(node("you")->isVisible());
    EXPECT_FALSE(node("shuangshou")->isVisible());
}

TEST_F(RingStageTest, MissingPiecesSkipOnlyTheirOwnWork) {
    boot(768, 1024);
    // Stored gem numbers the workshop never writes have no pictures.
    QuibData::getInstance()->setBaoShiXingZhuang(9);
    rings = enter<ShouLianView>(1);
    ASSERT_NE(rings, nullptr);
    const std::string dir = "pn_shoujiao4/pn_guocheng/dizuo/";
    EXPECT_EQ(tool("baoshi1")->getPictureFile(), dir + "pn_di1_1.png") << "the layout's picture stays";
    testsupport::expectNoPlaceholders(*game, "the panel");

    ringOn(1, 2);
    ASSERT_TRUE(tapTool("baoshi1", 0.1));
    EXPECT_EQ(partOf(1, "baoshi", 2)->getOpacity(), kOpacityPending) << "no gem to set";
    EXPECT_TRUE(node("duihao")->isVisible()) << "the rest of the tap goes on";
    ASSERT_TRUE(tapTool("baoshi2", 0.1));
    EXPECT_EQ(partOf(1, "baoshi", 2)->getOpacity(), kOpacityShown) << "the other gem has its pictures";

    // A finger whose gem slot the layout lacks, and a panel without its ring box:
    // the finger is still chosen, and the tick leaves that finger's arrow as it is.
    ASSERT_TRUE(tap("duihao", 0.1));
    partOf(1, "baoshi", 1)->removeFromParent();
    tool("shoulian")->removeFromParent();
    ASSERT_TRUE(tapNode(fingerArea(1, 3), 0.1));
    EXPECT_EQ(QuibData::getInstance()->getShouZhi(), 3);
    ASSERT_TRUE(tapTool("baoshi2", 0.1));
    ASSERT_TRUE(tap("duihao", 0.1));
    const int expected[] = {0, 1, 1, 1, 255, 255};  // 1 no slot, 2 and 3 gems, 4 and 5 bare
    for (int finger = 1; finger <= 5; ++finger)
        EXPECT_EQ(partOf(1, "jiantou", finger)->getOpacity(), expected[finger]) << finger;
    // The chosen finger's slot is missing: its gem has nowhere to go.
    ASSERT_TRUE(tapNode(fingerArea(1, 1), 0.1));
    ASSERT_TRUE(tapTool("baoshi2", 0.1));
    EXPECT_TRUE(node("duihao")->isVisible());
}

// --- the right hand and both hands ----------------------------------------------------------

TEST_F(RingStageTest, TheRightHandStartsGreyWithTheLeftHandsFinger) {
    ASSERT_NE(openRings(), nullptr);
    QuibData* data = QuibData::getInstance();
    ringOn(1, 3);
    ASSERT_TRUE(tapTool("baoshi1", 0.1));
    ASSERT_TRUE(tap("you", 0.1));
    EXPECT_EQ(data->getShouLianLeftisRight(), 2);
    EXPECT_TRUE(data->getisSaveYouShou());
    EXPECT_EQ(data->getShouZhi(), 3);
    EXPECT_FALSE(rings->getHand(1)->isVisible());
    EXPECT_TRUE(rings->getHand(2)->isVisible());
    EXPECT_FALSE(node("duihao")->isVisible());
    EXPECT_FALSE(node("you")->isVisible());
    for (const char* name : {"shoulian", "baoshi1", "baoshi2"})
        EXPECT_EQ(tool(name)->getColor(), JewelleryToolView::kGrey) << name;
    ASSERT_TRUE(tapNode(fingerArea(2, 5), 0.1));
    EXPECT_EQ(data->getShouZhi(), 5);
    EXPECT_TRUE(JewelleryStageView::isWhite(tool("shoulian")));
    // Its gem offers both hands, and the tick leaves its arrows as they are.
    tapTool("shoulian", 0.1);
    settleList();
    tapIcon(3);
    ASSERT_TRUE(tapTool("baoshi2", 0.1));
    EXPECT_TRUE(node("shuangshou")->isVisible());
    EXPECT_FALSE(node("you")->isVisible());
    ASSERT_TRUE(tap("duihao", 0.1));
    EXPECT_EQ(partOf(2, "jiantou", 5)->getOpacity(), kOpacityShown);
    EXPECT_EQ(partOf(2, "jiantou", 1)->getOpacity(), kOpacityPending);
}

TEST_F(RingStageTest, BothHandsStandSideBySideAndNextShows) {
    ASSERT_NE(openRings(), nullptr);
    putButtonAt("shuangshou", aside());
    game->tapAt(aside());
    EXPECT_TRUE(nextShown());
    game->step(ShouLianView::kBothSeconds + 0.05);
    Node* left = rings->getHand(1);
    Node* right = rings->getHand(2);
    EXPECT_TRUE(left->isVisible());
    EXPECT_TRUE(right->isVisible());
    EXPECT_NEAR(left->getPosition().x, 218.38, 0.01);
    EXPECT_NEAR(left->getPosition().y, 461.17, 0.01);
    EXPECT_NEAR(right->getPosition().x, 577.38, 0.01);
    EXPECT_NEAR(right->getPosition().y, 461.17, 0.01);
    EXPECT_FLOAT_EQ(left->getScaleX(), -0.8f);
    EXPECT_FLOAT_EQ(left->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(right->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(node("shuangshou")->getScale(), 0);
    EXPECT_FALSE(panel->getUINode()->isVisible());
    EXPECT_FALSE(rings->getCanChooseFinger());
    for (int side : {1, 2})
        for (int finger = 1; finger <= 5; ++finger)
            EXPECT_EQ(partOf(side, "jiantou", finger)->getOpacity(), kOpacityPending);
}

// --- the nail-art hands ---------------------------------------------------------------------

TEST_F(RingStageTest, TheNailArtHandsArePastedIntoTheseHandsOnEveryVisitAlsoAfterTheShowcase) {
    boot(768, 1024);
    QuibData* data = QuibData::getInstance();
    data->setXuanZeType(1);
    switcher()->changeScene(6, true);
    ASSERT_NE(waitFor<Shou3View>(4.0), nullptr);
    game->step(0.5);
    closeAdPopups();
    // Rings, the map, the showcase (which marks that it showed ringed hands), the
    // map, and the rings again.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        rings = enter<ShouLianView>(1);
        ASSERT_NE(rings, nullptr);
        EXPECT_FALSE(data->getisSaveYouShou());
        EXPECT_EQ(data->getSaveShouLeft()->getParent(), node("wuzhi_left/wuzhi"));
        EXPECT_EQ(data->getSaveShouRight()->getParent(), node("wuzhi_right/wuzhi"));
        EXPECT_EQ(node("wuzhi_right/wuzhi/zhijia2"), nullptr) << "the plain nails went";
        EXPECT_EQ(partOf(1, "jiezi", 3)->getChildrenCount(), 0u) << "the hands come back without rings";
        ringOn(1, 3);
        switchTo(4);
        switchTo(16);
        EXPECT_TRUE(data->getisLevel6());
        switchTo(4);
        QuibData::getInstance()->setXuanZeType(1);
    }
}

}  // namespace
}  // namespace jewellerytest
