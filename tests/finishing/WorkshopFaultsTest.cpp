// The workshop's guards: a drag picked up while another flies back, touches that
// must not drive a drag they did not start, opacity steps that cannot wrap, the
// rebuild for the second gem outside the touch, and a layout with pieces missing.

#include <ostream>

#include "WorkshopFixture.h"
#include "engine/Touch.h"
#include "framework/QuibMainLayer.h"
#include "framework/StepOpacity.h"
#include "menus/MapView.h"

namespace gemtest {
namespace {

bool dragSpriteLeft() { return QuibEffectLayer::getInstance()->getChildByName("drop_view") != nullptr; }

class WorkshopFaults : public WorkshopTest {
protected:
    void SetUp() override {
        WorkshopTest::SetUp();
        ASSERT_NE(open(), nullptr);
    }
    // Lets go of a stone off the anvil (it starts flying back) after a short drag.
    void dropOffTheAnvil(int t) {
        down(stone(t));
        glide(finger + Vec2(0, -60), 4);
        up();
    }
};

// A stone picked up during another stone's flight home (the screen's own handlers:
// the effect layer keeps other fingers off while a sprite flies): the flight ends
// only its own drag, so no dragged sprite is left behind on the effect layer, whose
// presence would swallow every later touch.
TEST_F(WorkshopFaults, AStonePickedDuringAFlyBackIsLeftAlone) {
    dropOffTheAnvil(1);
    ASSERT_NE(dragged(), nullptr);
    game->stepFrames(3);
    engine::Touch touch(1, centre(stone(2)));
    ASSERT_TRUE(view->onTouchBegan(&touch, nullptr));
    // Longer than the first stone's flight, which lands meanwhile.
    for (int i = 1; i <= 30; ++i) {
        touch.moveTo(touch.getStartLocation() +
                     (centre(part("qiaoyuanshi", "pn_qiao1")) - touch.getStartLocation()) * (float(i) / 30));
        view->onTouchMoved(&touch, nullptr);
        game->stepFrames(1);
    }
    view->onTouchEnded(&touch, nullptr);
    game->step(0.6);
    EXPECT_EQ(QuibData::getInstance()->getYuanShiType(), 2);
    EXPECT_FALSE(stone(2)->isVisible());
    EXPECT_TRUE(stone(1)->isVisible());
    EXPECT_FALSE(dragSpriteLeft());
    EXPECT_EQ(view->getDropNode(), nullptr);
    // Still playable: another stone comes up under a real finger.
    down(stone(4));
    EXPECT_NE(dragged(), nullptr);
    EXPECT_EQ(view->getDropNode(), stone(4));
    up(0.5);
    EXPECT_TRUE(stone(4)->isVisible());
    EXPECT_FALSE(dragSpriteLeft());
}

// A hammer tap is claimed without a drag of its own; its moves over the anvil
// must not land the stone still flying back from the previous touch.
TEST_F(WorkshopFaults, AHammerTapDoesNotDriveAStoneFlyingBack) {
    placeStone(1);
    landHammer();
    dropOffTheAnvil(2);
    ASSERT_NE(dragged(), nullptr);
    engine::Touch touch(1, centre(part("chuizi_")));
    ASSERT_TRUE(view->onTouchBegan(&touch, nullptr));
    ASSERT_EQ(view->getHammerHits(), 1);
    touch.moveTo(centre(part("qiaoyuanshi", "pn_qiao1")));
    view->onTouchMoved(&touch, nullptr);
    view->onTouchEnded(&touch, nullptr);
    game->step(0.6);
    EXPECT_EQ(QuibData::getInstance()->getYuanShiType(), 1);
    EXPECT_TRUE(stone(2)->isVisible());
    EXPECT_FALSE(dragSpriteLeft());
    // The hammer tool did not come in again.
    EXPECT_FALSE(tool("chuizi")->isVisible());
}

struct Wrap {
    const char* name;
    const char* from;  // the layer that gives
    int fromStart;
    const char* to;  // the layer that grows
    int toStart;
    int fromAfter, toAfter;
};
void PrintTo(const Wrap& w, std::ostream* out) { *out << w.name; }

class WorkshopWrap : public WorkshopFaults, public ::testing::WithParamInterface<Wrap> {};

// Opacities that other events put out of step still end in 0..255.
TEST_P(WorkshopWrap, OpacityStepsStayInRange) {
    const Wrap& w = GetParam();
    machine("")->setOpacity(kOpacityShown);
    const bool wash = std::string(w.to) == "pn_faguang";
    if (wash) {
        // Into the second wash the child's way: one spot wet, the gun let go.
        view->onAddTool("shuiqiang");
        ASSERT_TRUE(waitForTool("shuiqiang"));
        down(tool("shuiqiang"));
        spray(centre(spots().front()), 1);
        up(1.2);
        ASSERT_TRUE(view->getSecondPolish());
        // The polisher that came back for the second polish steps aside.
        ASSERT_TRUE(waitForTool("damo"));
        tool("damo")->stopAllActions();
        tool("damo")->setPositionX(1500);
    }
    const char* toolName = wash ? "shuiqiang" : "damo";
    view->onAddTool(toolName);
    ASSERT_TRUE(waitForTool(toolName));
    machine(w.from)->setOpacity(uint8_t(w.fromStart));
    machine(w.to)->setOpacity(uint8_t(w.toStart));
    down(tool(toolName));
    if (wash)
        spray(Vec2(40, 40), 1);
    else
        polish(centre(machine(w.from)), 1);
    EXPECT_EQ(opacity(machine(w.from)), w.fromAfter);
    EXPECT_EQ(opacity(machine(w.to)), w.toAfter);
    up();
}

INSTANTIATE_TEST_SUITE_P(Passes, WorkshopWrap,
                         ::testing::Values(Wrap{"PolishNearlyFull", "pn_damo1", 100, "pn_damo2", 253, 95, 255},
                                           Wrap{"WashNearlyEmpty", "pn_baoshi", 3, "pn_faguang", 100, 0, 105}),
                         [](const ::testing::TestParamInfo<Wrap>& info) { return std::string(info.param.name); });

TEST_F(WorkshopFaults, TheSecondGemIsBuiltAfterTheTouchAndOnlyOverTheWorkshop) {
    part("wancheng_duihao")->setVisible(true);
    // Two taps in one frame build one new screen, once the touches are over.
    engine::RefPtr<DaMoZhuanShiView> old(view);
    engine::Touch touch(0, centre(part("wancheng_duihao")));
    EXPECT_FALSE(view->onTouchBegan(&touch, nullptr));
    EXPECT_FALSE(view->onTouchBegan(&touch, nullptr));
    EXPECT_EQ(screen(), old.get());
    EXPECT_NE(old->getParent(), nullptr);
    game->stepFrames(2);
    auto* second = dynamic_cast<DaMoZhuanShiView*>(screen());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, old.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(QuibMainLayer::getInstance()->getChildrenCount(), 1u);
    EXPECT_EQ(QuibData::getInstance()->getDaMoBaoShi(), 2);

    // A switch in the same frame as the tap wins: the map is not replaced.
    view = second;
    part("wancheng_duihao")->setVisible(true);
    engine::Touch again(0, centre(part("wancheng_duihao")));
    view->onTouchBegan(&again, nullptr);
    switcher()->changeScene(4, false);
    game->stepFrames(2);
    EXPECT_NE(dynamic_cast<MapView*>(screen()), nullptr);
}

// A layout without some of its pieces: every step and touch skips what is missing.
TEST_F(WorkshopFaults, MissingPiecesOnlyLoseTheirOwnWork) {
    for (const char* name : {"laohuji", "xuanze", "wancheng", "xingzhuang", "xingzhuang_duihao"})
        part(name)->removeFromParent();
    part("tool", "damo")->removeFromParent();
    part("qiaoyuanshi", "huohua")->removeFromParent();
    part("qiaoyuanshi", "lizhi")->removeFromParent();
    // Stones still come and land; the hammer still cracks them.
    placeStone(2);
    EXPECT_EQ(QuibData::getInstance()->getYuanShiType(), 2);
    landHammer();
    strike(3);
    EXPECT_EQ(view->getHammerHits(), 3);
    ASSERT_TRUE(waitForTool("laohuqian"));
    for (int gem : {1, 2}) {
        QuibData::getInstance()->setDaMoBaoShi(gem);
        view->onAddYangShi();
        view->onAddLaoHuQianBaoShi();
        view->onAddXuanZe();
        view->onAddWanCheng();
    }
    for (const char* t : {"damo", "shuiqiang", "laohuqian"}) view->onAddTool(t);
    game->step(1.0);
    // A sweep of touches over the whole window.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (float x = 20; x < win.width; x += 90)
        for (float y = 20; y < win.height; y += 110) {
            down(Vec2(x, y));
            glide(Vec2(x + 40, y - 40), 3);
            up();
        }
    game->step(1.0);
    EXPECT_FALSE(dragSpriteLeft());
}

}  // namespace
}  // namespace gemtest
