// The workshop's touch-began dispatch as a table: a state of the screen, a touch
// on one node, whether the touch is claimed, and what it did. Rows that act and go
// on (a shape, a base, their ticks, the done tick) never claim.

#include <functional>
#include <ostream>

#include "WorkshopFixture.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "framework/QuibMainLayer.h"
#include "framework/StepOpacity.h"

namespace gemtest {
namespace {

using Step = std::function<void(WorkshopTest&)>;
using Pick = std::function<Node*(WorkshopTest&)>;

// One row of the table. It holds functions rather than nodes because the table is built before any
// screen is open, so nodes can be looked up only once the test runs. prepare sets the state,
// touched picks the node, and check runs after onTouchBegan but before onTouchEnded.
struct DispatchCase {
    const char* name;
    Step prepare;
    Pick touched;
    // The exact return value expected of onTouchBegan. False does not mean the touch did nothing:
    // AShape returns false and still stores shape 3.
    bool claimed;
    Step check;
};
// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const DispatchCase& c, std::ostream* out) { *out << c.name; }

// --- states ---------------------------------------------------------------------------
void fresh(WorkshopTest&) {}
void toolIn(WorkshopTest& t, const char* name) {
    t.view->onAddTool(name);
    // The touch point is taken from the tool's centre after this wait, so the tool gets time to
    // come in first.
    t.step(0.6);
}
// Sets the opacity directly instead of dragging the tool over. This is all that separates
// HammerLanded from HammerNotLandedYet, so the opacity alone decides whether a tap counts.
void hammerLanded(WorkshopTest& t) { t.part("chuizi_")->setOpacity(kOpacityShown); }
void shapesOpen(WorkshopTest& t) { t.view->onAddYangShi(); }
void shapeChosen(WorkshopTest& t) {
    shapesOpen(t);
    t.tap(t.shape(2));
}
void basesOpen(WorkshopTest& t) {
    // Shape 2 is stored before the panel opens, so the bases that answer a touch are those of
    // group 2.
    QuibData::getInstance()->setBaoShiXingZhuang(2);
    t.view->onAddXuanZe();
    // Long enough for the panel to take touches; ABaseWhileThePanelFadesIn stops at 0.1 and its
    // touch is ignored.
    t.step(0.3);
}
void slotReady(WorkshopTest& t) { t.slot(1)->setVisible(true); }

// --- what a touch left behind ------------------------------------------------------------
std::string dropName(WorkshopTest& t) { return t.view->getDropNode() ? t.view->getDropNode()->getName() : ""; }
// Checks both halves of a drag, the view's picked node and the moving sprite, since either could
// be left without the other. It has the signature of a Step, so rows use it directly or call it
// from their own check.
void nothingDragged(WorkshopTest& t) {
    EXPECT_EQ(t.view->getDropNode(), nullptr);
    EXPECT_EQ(t.dragged(), nullptr);
}
// Builds the check for a started drag. The lambda keeps only the pointer to the name, so pass a
// string literal or something else that outlives the table.
Step dragOf(const char* name) {
    return [name](WorkshopTest& t) {
        EXPECT_EQ(dropName(t), name);
        // A failed ASSERT returns from this lambda, before the next line would use a null sprite.
        ASSERT_NE(t.dragged(), nullptr);
        EXPECT_TRUE(t.dragged()->isVisible());
        // The drag shows a separate sprite while the picked node stays in its place, hidden.
        EXPECT_FALSE(t.view->getDropNode()->isVisible());
    };
}
bool hasMoveHint() { return QuibEffectLayer::getInstance()->getChildByName("move_head") != nullptr; }

// Each row runs on its own fixture, so none may count on what an earlier one did. Names must be
// unique, as they become the test names.
const DispatchCase kCases[] = {
    {"EmptyWall", fresh, [](WorkshopTest&) { return nullptr; }, false, nothingDragged},
    {"StoneOnTheShelf", fresh, [](WorkshopTest& t) { return t.stone(2); }, true,
     [](WorkshopTest& t) {
         dragOf("shitou")(t);
         EXPECT_EQ(t.view->getDropNode()->getTag(), 2);
         // Lifting the stone also hides the second node that getYingZi gives for it.
         EXPECT_FALSE(t.view->getYingZi(t.stone(2))->isVisible());
     }},
    {"StoneWhileTheShapesShow", shapesOpen, [](WorkshopTest& t) { return t.stone(2); }, false, nothingDragged},
    {"StoneAfterTheFirstTap",
     [](WorkshopTest& t) {
         hammerLanded(t);
         t.tap(t.part("chuizi_"), 1.3);
     },
     [](WorkshopTest& t) { return t.stone(2); }, false, nothingDragged},
    {"HammerTool", [](WorkshopTest& t) { toolIn(t, "chuizi"); }, [](WorkshopTest& t) { return t.tool("chuizi"); },
     true,
     [](WorkshopTest& t) {
         dragOf("chuizi")(t);
         EXPECT_TRUE(hasMoveHint());
     }},
    // Pending, the hammer is only its place on the anvil: a tap there cracks nothing.
    {"HammerNotLandedYet", fresh, [](WorkshopTest& t) { return t.part("chuizi_"); }, false,
     [](WorkshopTest& t) {
         EXPECT_EQ(t.view->getHammerHits(), 0);
         EXPECT_TRUE(t.view->getHammerReady());
         EXPECT_TRUE(t.view->getStonesPickable());
         EXPECT_EQ(t.part("chuizi_")->getNumberOfRunningActions(), 0u);
     }},
    {"HammerLanded", hammerLanded, [](WorkshopTest& t) { return t.part("chuizi_"); }, true,
     [](WorkshopTest& t) {
         // The hit is counted when the touch begins, as no touch has ended yet. The same tap
         // clears both flags and starts one action on the hammer.
         EXPECT_EQ(t.view->getHammerHits(), 1);
         EXPECT_FALSE(t.view->getHammerReady());
         EXPECT_FALSE(t.view->getStonesPickable());
         EXPECT_EQ(t.part("chuizi_")->getNumberOfRunningActions(), 1u);
         nothingDragged(t);
     }},
    {"HammerMidSwing",
     [](WorkshopTest& t) {
         hammerLanded(t);
         // The second touch comes 0.3 into the first swing; it is refused and the count stays at
         // 1.
         t.tap(t.part("chuizi_"), 0.3);
     },
     [](WorkshopTest& t) { return t.part("chuizi_"); }, false,
     [](WorkshopTest& t) { EXPECT_EQ(t.view->getHammerHits(), 1); }},
    {"ViseTool", [](WorkshopTest& t) { toolIn(t, "laohuqian"); }, [](WorkshopTest& t) { return t.tool("laohuqian"); },
     true,
     [](WorkshopTest& t) {
         dragOf("laohuqian")(t);
         EXPECT_TRUE(hasMoveHint());
     }},
    {"RoughGem", [](WorkshopTest& t) { t.part("qiaoyuanshi", "baoshi")->setVisible(true); },
     [](WorkshopTest& t) { return t.part("qiaoyuanshi", "baoshi"); }, true, dragOf("baoshi")},
    {"AShape", shapesOpen, [](WorkshopTest& t) { return t.shape(3); }, false,
     [](WorkshopTest& t) {
         EXPECT_EQ(QuibData::getInstance()->getBaoShiXingZhuang(), 3);
         EXPECT_FLOAT_EQ(t.shape(3)->getScale(), 1.2f);
         EXPECT_TRUE(t.part("xingzhuang_duihao")->isVisible());
         nothingDragged(t);
     }},
    {"TheShapeTick", shapeChosen, [](WorkshopTest& t) { return t.part("xingzhuang_duihao"); }, false,
     [](WorkshopTest& t) {
         // The tick works over time, so this check has to move the clock before it looks.
         t.step(1.1);
         EXPECT_FLOAT_EQ(t.part("xingzhuang_duihao")->getScale(), 0.0f);
         EXPECT_FALSE(t.shape(2)->isVisible());
         EXPECT_EQ(t.picture(t.machine("pn_baoshi")), "pn_shoujiao4/pn_guocheng/damo/pn_baoshi1_2.png");
     }},
    // Once confirmed the panel is squashed to nothing: its shapes are not there any more.
    {"AShapeAfterTheConfirm",
     [](WorkshopTest& t) {
         shapeChosen(t);
         t.tap(t.part("xingzhuang_duihao"), 1.2);
     },
     [](WorkshopTest& t) { return t.shape(4); }, false,
     [](WorkshopTest&) { EXPECT_EQ(QuibData::getInstance()->getBaoShiXingZhuang(), 2); }},
    {"Polisher", [](WorkshopTest& t) { toolIn(t, "damo"); }, [](WorkshopTest& t) { return t.tool("damo"); }, true,
     [](WorkshopTest& t) {
         dragOf("damo")(t);
         EXPECT_EQ(t.dragged()->getPictureFile(), "pn_shoujiao4/pn_shiyong/pn_damo1.png");
         EXPECT_EQ(t.dragged()->getChildrenCount(), 2u);
     }},
    {"WaterGun", [](WorkshopTest& t) { toolIn(t, "shuiqiang"); }, [](WorkshopTest& t) { return t.tool("shuiqiang"); },
     true,
     [](WorkshopTest& t) {
         dragOf("shuiqiang")(t);
         // The gun is held at a point 86% across and 17% up its picture, not at its middle.
         EXPECT_EQ(t.dragged()->getAnchorPoint(), Vec2(0.86f, 0.17f));
     }},
    {"ABaseWhileThePanelFadesIn",
     [](WorkshopTest& t) {
         QuibData::getInstance()->setBaoShiXingZhuang(2);
         t.view->onAddXuanZe();
         t.step(0.1);
     },
     [](WorkshopTest& t) { return t.base(2, 3); }, false,
     [](WorkshopTest& t) {
         // The stored base is 1 beforehand, so base 3 is touched: a choice wrongly taken would
         // show.
         EXPECT_EQ(QuibData::getInstance()->getXuanZe(), 1);
         EXPECT_FALSE(t.part("xuanze_duihao")->isVisible());
     }},
    {"ABaseOfTheChosenShape", basesOpen, [](WorkshopTest& t) { return t.base(2, 3); }, false,
     [](WorkshopTest& t) {
         EXPECT_EQ(QuibData::getInstance()->getXuanZe(), 3);
         EXPECT_FLOAT_EQ(t.base(2, 3)->getScale(), 1.2f);
         EXPECT_TRUE(t.part("xuanze_duihao")->isVisible());
     }},
    // Only the group of the chosen shape is searched, even when another one shows.
    {"ABaseOfAnotherShape",
     [](WorkshopTest& t) {
         basesOpen(t);
         // Swaps the visible groups by hand while the stored shape stays 2, so what is shown and
         // what is stored disagree.
         t.tagged(t.part("xuanze"), 2)->setVisible(false);
         t.tagged(t.part("xuanze"), 4)->setVisible(true);
     },
     [](WorkshopTest& t) { return t.base(4, 3); }, false,
     [](WorkshopTest&) { EXPECT_EQ(QuibData::getInstance()->getXuanZe(), 1); }},
    {"TheBaseTick",
     [](WorkshopTest& t) {
         basesOpen(t);
         t.tap(t.base(2, 2));
     },
     [](WorkshopTest& t) { return t.part("xuanze_duihao"); }, false,
     [](WorkshopTest& t) {
         t.step(0.6);
         EXPECT_TRUE(t.slot(1)->isVisible());
         // Shape 2 with base 2 gives the picture ending in 2_2.
         EXPECT_EQ(t.picture(t.slot(1)), "pn_shoujiao4/pn_guocheng/dizuo/pn_di2_2.png");
         EXPECT_FALSE(t.base(2, 2)->isVisible());
     }},
    {"GlowingGemBeforeItsSlot", fresh, [](WorkshopTest& t) { return t.machine("pn_faguang"); }, false, nothingDragged},
    {"GlowingGem", slotReady, [](WorkshopTest& t) { return t.machine("pn_faguang"); }, true,
     [](WorkshopTest& t) {
         dragOf("pn_faguang")(t);
         EXPECT_EQ(t.opacity(t.machine("pn_baoshi")), kOpacityPending);
     }},
    {"TheDoneTick", [](WorkshopTest& t) { t.part("wancheng_duihao")->setVisible(true); },
     [](WorkshopTest& t) { return t.part("wancheng_duihao"); }, false,
     [](WorkshopTest& t) {
         EXPECT_EQ(QuibData::getInstance()->getDaMoBaoShi(), 2);
         // Built again once the touch is over, not inside it.
         EXPECT_EQ(QuibMainLayer::getInstance()->getUINode(), t.view);
         t.step(kFrame * 2);
         EXPECT_NE(QuibMainLayer::getInstance()->getUINode(), t.view);
     }},
};

// WorkshopTest is already a test fixture, so only the parameter interface is mixed in.
class WorkshopDispatch : public WorkshopTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(WorkshopDispatch, ATouchBeganIsClaimedOrGoesOn) {
    ASSERT_NE(open(), nullptr);
    const DispatchCase& c = GetParam();
    c.prepare(*this);
    // Picked after prepare, which may bring in or move the node.
    Node* target = c.touched(*this);
    // Empty wall: the top right corner, below the Next button's place.
    const Vec2 point = target ? centre(target) : Vec2(760, 700);
    // TheDoneTick replaces the screen during its check; this reference keeps the old view alive
    // for the comparison there and for onTouchEnded below.
    engine::RefPtr<DaMoZhuanShiView> keep(view);
    engine::Touch touch(0, point);
    // An EXPECT, so a wrong claim still lets the row's check and the end of the touch run.
    EXPECT_EQ(view->onTouchBegan(&touch, nullptr), c.claimed);
    c.check(*this);
    // Sent for unclaimed touches too, and it lets go of any drag the row began.
    view->onTouchEnded(&touch, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, WorkshopDispatch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DispatchCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gemtest
