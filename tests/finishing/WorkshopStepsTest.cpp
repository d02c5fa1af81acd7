// The workshop's steps one by one: the stone, the hammer's three taps, the vise,
// the exact counts of each polishing and washing pass, the spots, the slots and
// the hand-over to the second gem.

#include "WorkshopFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureCache.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibSoundManager.h"
#include "framework/StepOpacity.h"
#include "support/PictureAudit.h"

namespace gemtest {
namespace {

const std::string kG = "pn_shoujiao4/pn_guocheng/";

bool hint(const char* name) { return QuibEffectLayer::getInstance()->getChildByName(name) != nullptr; }

class WorkshopSteps : public WorkshopTest {
protected:
    void SetUp() override {
        WorkshopTest::SetUp();
        ASSERT_NE(open(), nullptr);
    }
    // The rough gem in the machine and the shape set: the polisher comes in.
    void readyToPolish() {
        machine("")->setOpacity(kOpacityShown);
        machine("pn_damo1")->setOpacity(kOpacityShown);
        view->onAddLaoHuQianBaoShi();
        view->onAddTool("damo");
        ASSERT_TRUE(waitForTool("damo"));
    }
    // The first polish done: the water gun comes in.
    void readyToWash() {
        readyToPolish();
        down(tool("damo"));
        polish(centre(machine("pn_damo1")), 51);
        up(1.2);
        ASSERT_TRUE(waitForTool("shuiqiang"));
    }
    // The first polish and wash done: the polisher is back for the second polish.
    void readyForSecondPolish() {
        readyToWash();
        down(tool("shuiqiang"));
        for (Node* s : spots()) spray(centre(s), 2);
        up(1.2);
        game->step(0.6);
        ASSERT_TRUE(view->getSecondPolish());
        ASSERT_TRUE(waitForTool("damo"));
    }
    void readyForSecondWash() {
        readyForSecondPolish();
        down(tool("damo"));
        polish(centre(machine("pn_damo2")), 51);
        up(1.2);
        ASSERT_EQ(opacity(machine("pn_baoshi")), kOpacityShown);
        ASSERT_TRUE(waitForTool("shuiqiang"));
    }
    Vec2 gemCentre() const { return centre(machine("pn_damo1")); }
    // A point of the gem's box offset by (dx, dy) design units from its centre.
    Vec2 onGem(float dx, float dy) const {
        const float s = machine("pn_damo1")->getAccumulatedScaleX();
        return gemCentre() + Vec2(dx * s, dy * s);
    }
};

// The first hint runs from the fourth stone to the anvil where they are shown,
// the screen raised above the banner included.
TEST_F(WorkshopSteps, TheFirstHintLeadsFromTheFourthStoneToTheAnvil) {
    Node* hand = QuibEffectLayer::getInstance()->getChildByName("move_head");
    ASSERT_NE(hand, nullptr);
    float nearStone = 1e9f, nearAnvil = 1e9f;
    for (int frame = 0; frame < 75; ++frame) {
        game->stepFrames(1);
        nearStone = std::min(nearStone, hand->getPosition().distance(centre(stone(4))));
        nearAnvil = std::min(nearAnvil, hand->getPosition().distance(centre(part("qiaoyuanshi", "pn_qiao1"))));
    }
    EXPECT_LT(nearStone, 8.0f);
    EXPECT_LT(nearAnvil, 8.0f);
}

TEST_F(WorkshopSteps, TheLastStoneOnTheAnvilSetsTheGemAndTheFirstComesBack) {
    EXPECT_TRUE(hint("move_head"));
    placeStone(1);
    EXPECT_FALSE(hint("move_head"));
    ASSERT_TRUE(waitForTool("chuizi"));
    placeStone(4);
    QuibData* d = QuibData::getInstance();
    EXPECT_EQ(d->getYuanShiType(), 4);
    EXPECT_EQ(picture(part("qiaoyuanshi", "pn_qiao1")), kG + "qiaoyuanshi/pn_qiao4_1.png");
    EXPECT_EQ(picture(part("qiaoyuanshi", "pn_qiao3")), kG + "qiaoyuanshi/pn_qiao4_3.png");
    EXPECT_EQ(picture(part("qiaoyuanshi", "chanzha")), kG + "qiaoyuanshi/pn_qiao4_4.png");
    EXPECT_EQ(picture(part("qiaoyuanshi", "baoshi")), kG + "qiaoyuanshi/pn_maopei4.png");
    EXPECT_EQ(picture(machine("pn_damo1")), kG + "damo/pn_damo4_1.png");
    auto* chips = dynamic_cast<engine::ParticleSystem*>(part("qiaoyuanshi", "lizhi"));
    ASSERT_NE(chips, nullptr);
    EXPECT_EQ(chips->getTexture(), engine::TextureCache::getInstance()->addImage("particle/shit4.png"));
    // The earlier stone and its shadow are back on the shelf; the last one is gone.
    EXPECT_TRUE(stone(1)->isVisible());
    EXPECT_TRUE(view->getYingZi(stone(1))->isVisible());
    EXPECT_FALSE(stone(4)->isVisible());
    EXPECT_FALSE(view->getYingZi(stone(4))->isVisible());
    EXPECT_EQ(opacity(part("qiaoyuanshi", "pn_qiao1")), kOpacityShown);
}

TEST_F(WorkshopSteps, ThreeTapsCrackTheStoneFreeTheGemAndBringTheVise) {
    placeStone(2);
    landHammer();
    EXPECT_TRUE(hint("click_head"));
    Node* anvil = part("qiaoyuanshi");
    const Vec2 hammerHome = part("chuizi_")->getPosition();
    struct Crack {
        const char* gone;
        const char* shown;
    };
    const Crack cracks[] = {{"pn_qiao1", "pn_qiao2"}, {"pn_qiao2", "pn_qiao3"}, {"pn_qiao3", "baoshi"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const size_t dings = countEffect("dingzi.mp3");
        tap(part("chuizi_"));
        EXPECT_FALSE(hint("click_head"));
        game->step(0.75);  // past the blow
        EXPECT_TRUE(anvil->getChildByName("lizhi")->isVisible());
        EXPECT_TRUE(anvil->getChildByName("huohua")->isVisible());
        EXPECT_EQ(countEffect("dingzi.mp3"), dings + 1);
        game->step(0.5);  // past the swing
        EXPECT_FALSE(anvil->getChildByName("lizhi")->isVisible());
        EXPECT_EQ(opacity(anvil->getChildByName(cracks[i].gone)), kOpacityPending);
        EXPECT_TRUE(anvil->getChildByName(cracks[i].shown)->isVisible());
        EXPECT_EQ(view->getHammerReady(), i < 2);
        EXPECT_EQ(hint("click_head"), i < 2);
    }
    EXPECT_TRUE(anvil->getChildByName("chanzha")->isVisible());
    ASSERT_TRUE(waitForTool("laohuqian"));
    EXPECT_NEAR(part("chuizi_")->getPositionX(), hammerHome.x + 500, 0.01f);
    // A fourth tap does nothing: the hammer has gone.
    tap(part("chuizi_"), 1.3);
    EXPECT_EQ(view->getHammerHits(), 3);
}

TEST_F(WorkshopSteps, TheRoughGemIsRefusedBeforeTheViseAndWhileTheMachineFadesIn) {
    Node* rough = part("qiaoyuanshi", "baoshi");
    rough->setVisible(true);
    Node* seat = machine("pn_damo1");
    // Before the vise: it flies back.
    dragOnto(rough, seat, 0.5);
    EXPECT_TRUE(rough->isVisible());
    EXPECT_EQ(opacity(seat), kOpacityPending);

    // The vise on the machine starts a 0.3 s fade-in; the gem held on the seat
    // during it is refused (a drop counts during a move, never at the release).
    view->onAddTool("laohuqian");
    ASSERT_TRUE(waitForTool("laohuqian"));
    down(tool("laohuqian"));
    glide(centre(machine("pn_laohuq3_29")), 10);
    up();
    down(rough);
    glide(centre(seat), 6);
    EXPECT_LT(opacity(machine("")), kOpacityShown);
    up(0.5);
    EXPECT_EQ(opacity(machine("")), kOpacityShown);
    EXPECT_TRUE(rough->isVisible());
    EXPECT_EQ(opacity(seat), kOpacityPending);

    // Faded in: taken.
    dragOnto(rough, seat, 0.2);
    EXPECT_FALSE(rough->isVisible());
    EXPECT_EQ(opacity(seat), kOpacityShown);
    game->step(1.2);
    EXPECT_TRUE(part("xingzhuang")->isVisible());
}

// Every polishing pass is 50 counted moves (255 -> 5 and 1 -> 251) and one more.
TEST_F(WorkshopSteps, TheFirstPolishTakesFiftyOneMovesOfTheTipOnTheGem) {
    readyToPolish();
    Node* rough = machine("pn_damo1");
    Node* smooth = machine("pn_damo2");
    down(tool("damo"));
    polish(gemCentre(), 50);
    EXPECT_EQ(opacity(rough), 5);
    EXPECT_EQ(opacity(smooth), 251);
    EXPECT_TRUE(machine("dianliu")->isVisible());
    const size_t chimes = countEffect("lingling.mp3");
    polish(gemCentre(), 1);
    EXPECT_EQ(opacity(rough), kOpacityGone);
    EXPECT_EQ(opacity(smooth), kOpacityShown);
    EXPECT_EQ(countEffect("lingling.mp3"), chimes + 1);
    // Until the first wash, more polishing changes nothing.
    polish(gemCentre(), 10);
    EXPECT_EQ(opacity(smooth), kOpacityShown);
    EXPECT_EQ(opacity(machine("pn_baoshi")), kOpacityPending);
    up();
    EXPECT_FALSE(machine("dianliu")->isVisible());
    EXPECT_FALSE(machine("lizhi")->isVisible());
    EXPECT_TRUE(waitForTool("shuiqiang"));
    EXPECT_GT(tool("damo")->getPositionX(), 768);
}

TEST_F(WorkshopSteps, ThePolisherWorksWhereItsTipIsNotUnderTheFinger) {
    readyToPolish();
    down(tool("damo"));
    // The finger on the gem puts the tip up and to the left of it.
    for (int i = 0; i < 20; ++i) glide(gemCentre() + Vec2(float(i % 2), 0), 1);
    EXPECT_EQ(opacity(machine("pn_damo1")), kOpacityShown);
    EXPECT_EQ(opacity(machine("pn_damo2")), kOpacityPending);
    EXPECT_FALSE(machine("dianliu")->isVisible());
    polish(onGem(-45, 45), 3);
    EXPECT_EQ(opacity(machine("pn_damo1")), 240);
    up();
}

TEST_F(WorkshopSteps, APartialReleaseKeepsWhatWasPolished) {
    readyToPolish();
    down(tool("damo"));
    polish(gemCentre(), 20);
    up(1.2);
    EXPECT_EQ(opacity(machine("pn_damo1")), 155);
    EXPECT_EQ(opacity(machine("pn_damo2")), 101);
    // Not done: the polisher stays and shows the way to the gem again.
    EXPECT_NEAR(tool("damo")->getPositionX(), DaMoZhuanShiView::kToolInX, 0.01f);
    EXPECT_TRUE(tool("damo")->isVisible());
    down(tool("damo"));
    EXPECT_TRUE(hint("move_head"));
    polish(gemCentre(), 30);
    EXPECT_EQ(opacity(machine("pn_damo1")), 5);
    polish(gemCentre(), 1);
    EXPECT_EQ(opacity(machine("pn_damo2")), kOpacityShown);
    up();
}

TEST_F(WorkshopSteps, TheFirstWashEndsAtTheFirstReleaseAfterOneSpotGotWet) {
    readyToWash();
    // A release with nothing wet changes nothing.
    down(tool("shuiqiang"));
    spray(centre(tool("damo")), 3);
    up(1.2);
    EXPECT_FALSE(view->getWashed());
    EXPECT_NEAR(tool("shuiqiang")->getPositionX(), DaMoZhuanShiView::kToolInX, 0.01f);

    std::vector<Node*> s = spots();
    ASSERT_EQ(s.size(), 5u);
    down(tool("shuiqiang"));
    spray(centre(s[3]) + Vec2(-40, -40), 1);
    up();
    EXPECT_TRUE(view->getWashed());
    // Wet from 2 up, fading in (a frame or two has passed).
    EXPECT_GT(opacity(s[3]), kOpacityFadingIn);
    EXPECT_LT(opacity(s[3]), 40);
    EXPECT_EQ(s[3]->getChildrenCount(), 1u);  // its drip
    for (size_t i : {1u, 2u}) EXPECT_EQ(opacity(s[i]), kOpacityPending) << i;
    game->step(0.6);
    EXPECT_EQ(opacity(s[3]), kOpacityShown);
    EXPECT_FALSE(view->getSecondPolish());
    game->step(0.5);
    EXPECT_TRUE(view->getSecondPolish());
    EXPECT_TRUE(waitForTool("damo"));
}

TEST_F(WorkshopSteps, TheSecondPolishDriesWetSpotsNearTheTipOnlyWhileItWorksOnTheGem) {
    readyForSecondPolish();
    std::vector<Node*> s = spots();
    for (Node* spot : s) ASSERT_EQ(opacity(spot), kOpacityShown);
    down(tool("damo"));
    // Off the gem, beside the bottom spot: nothing dries.
    polish(onGem(0, 80), 3);
    EXPECT_EQ(opacity(s[2]), kOpacityShown);
    EXPECT_EQ(opacity(machine("pn_damo2")), kOpacityShown);
    // On the gem's left side: the two left spots dry, the others stay wet.
    polish(onGem(-45, -30), 1);
    EXPECT_EQ(opacity(machine("pn_damo2")), 250);
    // Drying: from 254 down to 1 over 0.5 s.
    for (size_t i : {0u, 3u}) EXPECT_LT(opacity(s[i]), kOpacityLeaving) << i;
    for (size_t i : {0u, 3u}) EXPECT_GT(opacity(s[i]), 200) << i;
    for (size_t i : {1u, 2u, 4u}) EXPECT_EQ(opacity(s[i]), kOpacityShown) << i;
    polish(onGem(-45, -30), 49);
    EXPECT_EQ(opacity(machine("pn_damo2")), 5);
    EXPECT_EQ(opacity(machine("pn_baoshi")), 251);
    polish(onGem(-45, -30), 1);
    EXPECT_EQ(opacity(machine("pn_baoshi")), kOpacityShown);
    game->step(0.6);
    EXPECT_EQ(opacity(s[0]), kOpacityPending);
    EXPECT_EQ(s[0]->getChildrenCount(), 0u);
    EXPECT_EQ(opacity(s[1]), kOpacityShown);
    EXPECT_EQ(s[1]->getChildrenCount(), 1u);
    up();
    EXPECT_TRUE(waitForTool("shuiqiang"));
}

TEST_F(WorkshopSteps, TheSecondWashGlowsWithEveryMoveWhereverTheGunPoints) {
    readyForSecondWash();
    Node* polished = machine("pn_baoshi");
    Node* glow = machine("pn_faguang");
    down(tool("shuiqiang"));
    spray(Vec2(40, 40), 50);
    EXPECT_EQ(opacity(glow), 251);
    EXPECT_EQ(opacity(polished), 5);
    spray(Vec2(40, 40), 1);
    EXPECT_EQ(opacity(glow), kOpacityShown);
    EXPECT_EQ(opacity(polished), kOpacityGone);
    spray(Vec2(40, 40), 5);
    EXPECT_EQ(opacity(glow), kOpacityShown);
    up();
    // The polished gem blinks over the glow; the gun leaves and the bases come.
    EXPECT_GT(polished->getNumberOfRunningActions(), 0u);
    game->step(1.3);
    EXPECT_GT(tool("shuiqiang")->getPositionX(), 768);
    EXPECT_EQ(opacity(part("xuanze")), kOpacityShown);
    EXPECT_TRUE(tagged(part("xuanze"), QuibData::getInstance()->getBaoShiXingZhuang())->isVisible());
    EXPECT_NE(part("gensui_lizhi"), nullptr);
}

// The polisher and the water gun work at the point their pictures mark as their
// working end (the disc's rim, the nozzle), wherever the finger holds them.
TEST_F(WorkshopSteps, TheToolsWorkWhereTheirPicturesMarkTheTip) {
    const testsupport::ToolTips& tips = testsupport::ToolTips::project();
    struct Tool {
        const char* name;
        const char* picture;
        Vec2 (DaMoZhuanShiView::*tip)(const Vec2&) const;
    };
    const Tool tools[] = {{"damo", "pn_shoujiao4/pn_shiyong/pn_damo1.png", &DaMoZhuanShiView::getPolisherTip},
                          {"shuiqiang", "pn_shoujiao4/pn_shiyong/shuiqiang.png", &DaMoZhuanShiView::getNozzleTip}};
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(tips.has(t.picture));
        view->onAddTool(t.name);
        ASSERT_TRUE(waitForTool(t.name));
        down(tool(t.name));
        glide(finger + Vec2(-80, 120), 5);
        engine::Sprite* s = dragged();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getPictureFile(), t.picture);
        const engine::Size size = s->getContentSize();
        const Vec2 mark = tips.tipOn(t.picture, size.width, size.height);
        // From the picture's top-left pixels to the sprite's own space, then the window's.
        const Vec2 drawn = s->convertToWorldSpace(Vec2(mark.x, size.height - mark.y));
        const Vec2 worked = (view->*t.tip)(finger);
        EXPECT_LT(drawn.distance(worked), 1.0f) << drawn.x << "," << drawn.y << " vs " << worked.x << "," << worked.y;
        up(1.2);
        // Out of the way of the next tool, which comes to the same place.
        tool(t.name)->stopAllActions();
        tool(t.name)->setPositionX(1500);
    }
}

TEST_F(WorkshopSteps, EveryReleaseStopsBothToolSoundsWhateverWasDragged) {
    engine::RecordingAudio* audio = game->audio();
    const auto active = [audio](const char* file) {
        for (const auto& c : audio->callsTo("playEffect"))
            if (c.file == file && c.loop && audio->isEffectActive(c.id)) return true;
        return false;
    };
    for (const char* dragged : {"stone", "damo", "shuiqiang"}) {
        SCOPED_TRACE(dragged);
        if (std::string(dragged) == "stone") {
            // Both loops going (as when a tool's release was missed), then a stone.
            QuibSoundManager::getInstance()->onPlayLoopEffect("damo.mp3");
            QuibSoundManager::getInstance()->onPlayLoopEffect("shuiqiang.mp3");
            down(stone(1));
        } else {
            view->onAddTool(dragged);
            ASSERT_TRUE(waitForTool(dragged));
            down(tool(dragged));
        }
        glide(finger + Vec2(30, 0), 3);
        up(0.5);
        EXPECT_FALSE(active("damo.mp3"));
        EXPECT_FALSE(active("shuiqiang.mp3"));
    }
}

TEST_F(WorkshopSteps, TheFirstGemsBaseCopiesItIntoTheOtherFieldsBeforeTheGemIsSet) {
    QuibData* d = QuibData::getInstance();
    d->setYuanShiType(4);
    d->setBaoShiXingZhuang(3);
    d->setXuanZe(2);
    view->onAddWanCheng();
    EXPECT_EQ(d->getYuanShiType2(), 4);
    EXPECT_EQ(d->getBaoShiXingZhuang2(), 3);
    EXPECT_EQ(d->getXuanZe2(), 2);
    EXPECT_TRUE(slot(1)->isVisible());
    EXPECT_FALSE(slot(2)->isVisible());
    EXPECT_EQ(picture(slot(1)), kG + "dizuo/pn_di3_2.png");
    EXPECT_EQ(picture(flag(1)), kG + "dizuo/pn_baoshi3_4.png");
    EXPECT_EQ(opacity(flag(1)), kOpacityPending);
    EXPECT_TRUE(hint("move_head"));
}

TEST_F(WorkshopSteps, OnlyTheSlotOfTheCurrentGemTakesTheGlowingGem) {
    QuibData* d = QuibData::getInstance();
    d->setDaMoBaoShi(2);
    machine("pn_faguang")->setOpacity(kOpacityShown);
    view->onAddWanCheng();
    game->step(1.1);
    ASSERT_TRUE(slot(1)->isVisible());
    ASSERT_TRUE(slot(2)->isVisible());
    // The first gem's slot is full already: the glowing gem flies back.
    dragOnto(machine("pn_faguang"), flag(1), 0.5);
    EXPECT_TRUE(machine("pn_faguang")->isVisible());
    EXPECT_EQ(opacity(flag(2)), kOpacityPending);
    EXPECT_EQ(d->getDaMoBaoShi(), 2);
    dragOnto(machine("pn_faguang"), flag(2), 0.1);
    EXPECT_FALSE(machine("pn_faguang")->isVisible());
    EXPECT_EQ(opacity(flag(2)), kOpacityShown);
    EXPECT_FALSE(nextShown());
    game->step(0.6);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(d->getDaMoBaoShi(), 1);
    EXPECT_FALSE(part("wancheng_duihao")->isVisible());
}

TEST_F(WorkshopSteps, AVisitLeftDuringTheSecondGemMakesTheSecondGemAgain) {
    QuibData* d = QuibData::getInstance();
    d->setYuanShiType2(3);
    d->setBaoShiXingZhuang2(2);
    d->setXuanZe2(1);
    part("wancheng_duihao")->setVisible(true);
    tap(part("wancheng_duihao"));
    ASSERT_NE(settle(view), nullptr);
    EXPECT_EQ(d->getDaMoBaoShi(), 2);
    // Off to the map and back, half-way through.
    switchTo(4);
    EXPECT_EQ(d->getDaMoBaoShi(), 2);
    switcher()->changeScene(8, true);
    ASSERT_NE(settle(), nullptr);
    EXPECT_EQ(d->getDaMoBaoShi(), 2);
    EXPECT_EQ(view->getHammerHits(), 0);
    // When its base arrives, slot 1 slides in with the gem of the "2" fields.
    d->setYuanShiType(1);
    d->setBaoShiXingZhuang(4);
    d->setXuanZe(3);
    view->onAddWanCheng();
    EXPECT_EQ(slot(1)->getPositionX(), -500);
    game->step(1.1);
    EXPECT_NEAR(slot(1)->getPositionX(), 242.32f, 0.01f);
    EXPECT_EQ(picture(flag(1)), kG + "dizuo/pn_baoshi2_3.png");
    EXPECT_EQ(picture(slot(1)), kG + "dizuo/pn_di2_1.png");
    EXPECT_EQ(picture(slot(2)), kG + "dizuo/pn_di4_3.png");
    EXPECT_EQ(d->getYuanShiType2(), 3);
}

}  // namespace
}  // namespace gemtest
