// Touches during a scene switch on the real game: from the moment a switch starts
// the screen being left takes no touch, a tool picked up then leaves no dragged
// picture behind, and the next screen takes touches as soon as it is built.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "framework/QuibData.h"
#include "framework/QuibDropView.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibUiLayer.h"
#include "support/HousePopups.h"
#include "tests/framework/GameFixture.h"

namespace {

using engine::Node;
using engine::Vec2;
using fwtest::kFrame;

void collectDropViews(Node* node, std::vector<QuibDropView*>& out) {
    for (Node* child : node->getChildren()) {
        if (auto* view = dynamic_cast<QuibDropView*>(child)) out.push_back(view);
        collectDropViews(child, out);
    }
}

void collectVisible(Node* node, std::vector<Node*>& out) {
    for (Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (child->getContentSize().width > 0 && child->getContentSize().height > 0) out.push_back(child);
        collectVisible(child, out);
    }
}

int dropViews() {
    int n = 0;
    for (Node* child : QuibEffectLayer::getInstance()->getChildren()) n += child->getName() == "drop_view";
    return n;
}

class SwitchTouch : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        boot();
        QuibData::getInstance()->setXuanZeType(1);
        enterStage();
        ASSERT_TRUE(pick) << "no tool of the care stage could be picked up";
    }

    // The hand care stage, its first tool sliding in; its interstitial, when one
    // comes, closed as a player closes it; then where its tool is picked up.
    void enterStage() {
        switchTo(5);
        game->step(0.2);
        testsupport::closeHousePopups(*game);
        game->step(2.0);
        pick = findPickPoint();
    }

    // A point of the screen's tool panel where a finger starts a drag.
    std::optional<Vec2> findPickPoint() {
        std::vector<QuibDropView*> panels;
        collectDropViews(screen(), panels);
        for (QuibDropView* panel : panels) {
            std::vector<Node*> nodes;
            collectVisible(panel, nodes);
            for (Node* node : nodes) {
                const Vec2 p = app::HeadlessHost::centreOf(node);
                game->host().touchDown(p);
                game->stepFrames(1);
                const bool dragging = panel->getDropingView() != nullptr;
                game->host().touchUp(p);
                game->step(1.0);
                if (dragging) {
                    pickNode = node;
                    return p;
                }
            }
        }
        return std::nullopt;
    }

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

    // Where the tool is drawn now (a switch lowers the main layer with the banner).
    Vec2 toolNow() const { return pickNode ? app::HeadlessHost::centreOf(pickNode.get()) : *pick; }

    std::optional<Vec2> pick;
    engine::WeakPtr<Node> pickNode;
};

// The map button tapped, then the tool picked up while the old stage still shows:
// once the game could go deaf here for good.
TEST_F(SwitchTouch, AToolPickedUpWhileTheOldScreenStillShowsLeavesNoDragBehind) {
    for (double delay : {0.0, 0.1, 0.2, 0.25, 0.29}) {
        SCOPED_TRACE(delay);
        switcher()->changeScene(4, true);
        game->step(delay);
        const Vec2 tool = toolNow();
        game->host().touchDown(tool);
        game->stepFrames(1);
        game->host().touchMove(tool + Vec2(40, 60));
        game->stepFrames(2);
        EXPECT_EQ(dropViews(), 0) << "the leaving screen started a drag";
        game->step(2.2);
        EXPECT_EQ(dropViews(), 0);
        EXPECT_FALSE(QuibEffectLayer::getInstance()->hasLiveDrag());
        game->host().touchUp(tool);
        ASSERT_EQ(screenName(), "MapView");

        // The map takes touches again: one on a stop is claimed by the map itself.
        int claimedAbove = 0;
        auto* probe = engine::EventListenerTouchOneByOne::create();
        probe->onTouchBegan = [&](engine::Touch*, engine::Event*) {
            ++claimedAbove;
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(probe, QuibEffectLayer::kTouchPriority + 1);
        game->host().tap(Vec2(384, 512));
        dispatcher()->removeEventListener(probe);
        EXPECT_EQ(claimedAbove, 1) << "the drag guard swallowed a touch after the switch";

        // Back to the stage for the next delay.
        enterStage();
        ASSERT_TRUE(pick);
    }
}

// A finger that already holds a tool when the switch starts: its drag ends at once
// (the picture goes) and its moves start no new one.
TEST_F(SwitchTouch, ADragUnderwayEndsWhenTheSwitchStartsAndItsMovesStartNoOther) {
    game->host().touchDown(*pick);
    game->stepFrames(1);
    ASSERT_EQ(dropViews(), 1);
    switcher()->changeScene(4, true);
    EXPECT_EQ(dropViews(), 0);
    for (int i = 0; i < 20; ++i) {
        game->host().touchMove(*pick + Vec2(float(5 * i), float(3 * i)));
        game->stepFrames(1);
    }
    EXPECT_EQ(dropViews(), 0);
    game->host().touchUp(*pick);
    game->step(2.2);
    EXPECT_EQ(dropViews(), 0);
    EXPECT_EQ(screenName(), "MapView");
}

// The finger that held the tool is let go at once, and with the picture gone the
// drag guard swallows no other finger during the curtain.
TEST_F(SwitchTouch, TheHeldFingerIsLetGoAndTheGuardStopsAtOnce) {
    dispatcher()->touchBegan(1, *pick);
    ASSERT_TRUE(dispatcher()->isTouchActive(1));
    dispatcher()->touchBegan(2, Vec2(300, 500));
    EXPECT_TRUE(dispatcher()->isTouchActive(2)) << "the guard holds a second finger during a drag";
    dispatcher()->touchEnded(2, Vec2(300, 500));
    switcher()->changeScene(4, true);
    EXPECT_FALSE(dispatcher()->isTouchActive(1));
    dispatcher()->touchBegan(2, Vec2(300, 500));
    EXPECT_FALSE(dispatcher()->isTouchActive(2));
    dispatcher()->touchEnded(2, Vec2(300, 500));
    game->step(2.2);
    dispatcher()->touchEnded(1, *pick);
    EXPECT_EQ(dropViews(), 0);
}

// A popup of the screen being left takes no touch behind the curtain either.
TEST_F(SwitchTouch, APopupOfTheLeavingScreenTakesNoTouch) {
    int reached = 0;
    Node* popup = Node::create();
    QuibUiLayer::getInstance()->addChild(popup);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setOwnerNode(popup);
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++reached;
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(listener, -2);
    game->host().tap(Vec2(300, 300));
    EXPECT_EQ(reached, 1);
    switcher()->changeScene(4, true);
    game->host().tap(Vec2(300, 300));
    game->step(0.2);
    game->host().tap(Vec2(300, 300));
    EXPECT_EQ(reached, 1);
    dispatcher()->removeEventListener(listener);
}

}  // namespace

// --- the script's fingers on the real game ------------------------------------------------

// While a switch holds every touch back nothing takes the script's finger, yet it is
// down: its moves and its lift are lines like any other.
TEST_F(SwitchTouch, AScriptFingerPressedDuringASwitchMovesAndLifts) {
    switcher()->changeScene(4, true);
    EXPECT_EQ(game->run("touch down 300 500"), "ok");
    EXPECT_FALSE(dispatcher()->isTouchActive(0)) << "a listener took the touch during the switch";
    game->stepFrames(3);
    EXPECT_EQ(game->run("touch move 320 520"), "ok");
    EXPECT_EQ(game->run("touch up 320 520"), "ok");
    EXPECT_EQ(game->run("touch up 320 520"), "error touch up: no touch is down");
    game->step(2.2);
    EXPECT_EQ(screenName(), "MapView");
}

// Finger 1 presses the gear while finger 0 drags a tool: the drag guard swallows the
// second finger, so the menu stays folded, and the first finger's drag goes on to
// its end. Without a drag the same press on the gear folds the menu out.
TEST_F(SwitchTouch, ADragOfFingerZeroIsNotDisturbedByFingerOnePressingTheGear) {
    engine::Node* gear = game->find("main_menu/set_on");
    ASSERT_NE(gear, nullptr);
    ASSERT_TRUE(game->isVisible("main_menu/set_on"));
    const Vec2 g = centre(gear);
    const std::string at = " " + std::to_string(g.x) + " " + std::to_string(g.y);
    const Vec2 tool = toolNow();
    const std::string from = " " + std::to_string(tool.x) + " " + std::to_string(tool.y);

    ASSERT_EQ(game->run("touch down" + from), "ok");
    game->stepFrames(1);
    ASSERT_EQ(dropViews(), 1);
    ASSERT_EQ(game->run("touch down" + at + " 1"), "ok");
    EXPECT_EQ(game->run("touch up" + at + " 1"), "ok");
    for (int i = 1; i <= 10; ++i) {
        ASSERT_EQ(game->run("touch move " + std::to_string(tool.x + 10 * i) + " " + std::to_string(tool.y + 6 * i)),
                  "ok");
        game->stepFrames(1);
        EXPECT_EQ(dropViews(), 1) << "the drag ended at move " << i;
    }
    game->step(0.5);
    EXPECT_TRUE(game->isVisible("main_menu/set_on")) << "the second finger reached the gear";
    EXPECT_FALSE(game->isVisible("main_menu/set_off"));
    EXPECT_EQ(game->run("touch up " + std::to_string(tool.x + 100) + " " + std::to_string(tool.y + 60)), "ok");
    game->step(1.0);
    EXPECT_EQ(dropViews(), 0);

    ASSERT_EQ(game->run("touch down" + at + " 1"), "ok");
    ASSERT_EQ(game->run("touch up" + at + " 1"), "ok");
    game->step(0.5);
    EXPECT_TRUE(game->isVisible("main_menu/set_off")) << "the gear does not fold the menu out at all";
}
