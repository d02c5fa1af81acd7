// The trophy shelf and the trophy-won popup on the real game: grey places for
// trophies not won, won trophies at their stored places, dragged within the
// window and stored as ints when the finger lifts; the scene switch's gate while a
// won trophy waits, the popup and the shelf 4 s later.

#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <string>

#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibMainLayer.h"
#include "framework/TrophyManager.h"
#include "menus/MenusFixture.h"
#include "menus/TrophyOpenView.h"
#include "menus/TrophyView.h"
#include "support/TempFolder.h"

namespace {

using engine::Node;
using engine::Vec2;
using menustest::kFrame;

engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }
std::string key(int id, const char* suffix) { return "trophy" + std::to_string(id) + suffix; }

class Trophies : public menustest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        bootIn(data.path());
    }
    void bootIn(const std::string& folder, int width = 768, int height = 1024) {
        game.reset();
        testsupport::GameHarness::Options options;
        options.dataDir = folder;
        options.width = width;
        options.height = height;
        boot(options);
    }
    // A trophy won in an earlier run: its keys as the save writes them.
    static void seed(int id, int x = 0, int y = 0) {
        settings()->setBoolForKey(key(id, "_open"), true);
        settings()->setIntegerForKey(key(id, "_x"), x);
        settings()->setIntegerForKey(key(id, "_y"), y);
    }
    TrophyView* openShelf() {
        shelf = open<TrophyView>(17);
        return shelf;
    }
    Node* trophy(int tag) const { return child(TrophyView::kTrophy, tag); }
    Node* place(int tag) const { return child(TrophyView::kPlace, tag); }
    Node* child(const std::string& name, int tag) const {
        for (Node* c : shelf->getUINode()->getChildren())
            if (c->getName() == name && c->getTag() == tag) return c;
        return nullptr;
    }
    static Vec2 windowPoint(Node* node) { return app::HeadlessHost::centreOf(node); }
    static Node* moveHead() { return QuibEffectLayer::getInstance()->getChildByName("move_head"); }
    static Node* popup() { return QuibEffectLayer::getInstance()->getChildByName("TrophyOpenView"); }

    testsupport::TempFolder data;
    TrophyView* shelf = nullptr;
};

TEST_F(Trophies, AFreshShelfShowsSixGreyPlacesTakesNoTouchAndStoresNothing) {
    ASSERT_NE(openShelf(), nullptr);
    game->step(0.5);
    game->shot("shelf-fresh");
    EXPECT_EQ(placeholdersUnder(shelf), std::vector<std::string>{});
    for (int tag = 1; tag <= 6; ++tag) {
        SCOPED_TRACE(tag);
        ASSERT_NE(trophy(tag), nullptr);
        ASSERT_NE(place(tag), nullptr);
        EXPECT_FALSE(trophy(tag)->isVisible());
        EXPECT_TRUE(place(tag)->isVisible());
        // A touch on the place goes to whatever lies below: the shelf claims none.
        engine::Touch touch(0, windowPoint(place(tag)));
        EXPECT_FALSE(shelf->onTouchBegan(&touch, nullptr));
        EXPECT_EQ(shelf->getClickNode(), nullptr);
    }
    EXPECT_EQ(moveHead(), nullptr);
    const Vec2 before = place(1)->getPosition();
    ASSERT_TRUE(game->drag("TrophyView/jiangbeihui#1", "TrophyView/jiangbeihui#6"));
    EXPECT_EQ(place(1)->getPosition(), before);
    for (int tag = 1; tag <= 6; ++tag) EXPECT_EQ(settings()->getIntegerForKey(key(tag, "_x")), 0);
}

TEST_F(Trophies, AWonTrophyNeverPlacedStoresItsLayoutPlaceAndTrophyOneGetsTheHint) {
    seed(1);
    seed(4);
    ASSERT_NE(openShelf(), nullptr);
    game->step(0.5);
    game->shot("shelf-two-won");
    for (int tag : {1, 4}) {
        SCOPED_TRACE(tag);
        EXPECT_TRUE(trophy(tag)->isVisible());
        EXPECT_FALSE(place(tag)->isVisible());
        EXPECT_EQ(settings()->getIntegerForKey(key(tag, "_x")), int(trophy(tag)->getPositionX()));
        EXPECT_EQ(settings()->getIntegerForKey(key(tag, "_y")), int(trophy(tag)->getPositionY()));
        EXPECT_NE(settings()->getIntegerForKey(key(tag, "_x")), 0);
    }
    EXPECT_FALSE(trophy(2)->isVisible());
    EXPECT_TRUE(place(2)->isVisible());

    // The hand slides from trophy 1 towards the window's centre, and the first
    // touch on a trophy takes it away.
    Node* hand = moveHead();
    ASSERT_NE(hand, nullptr);
    game->step(1.0 - 0.5 - 2 * kFrame);
    EXPECT_LT(hand->getPosition().distance(Vec2(384, 512)), 20);
    game->stepFrames(3);
    EXPECT_LT(hand->getPosition().distance(windowPoint(trophy(1))), 40);
    game->host().touchDown(windowPoint(trophy(4)));
    EXPECT_EQ(moveHead(), nullptr);
    game->host().touchUp(windowPoint(trophy(4)));
}

TEST_F(Trophies, OnlyTrophyOneGetsTheHintAndAPlacedOneNone) {
    seed(2);
    seed(1, 200, 300);
    ASSERT_NE(openShelf(), nullptr);
    EXPECT_EQ(moveHead(), nullptr);
    EXPECT_EQ(trophy(1)->getPosition(), Vec2(200, 300));
}

TEST_F(Trophies, ADragMovesTheTrophyByTheFingerAndStoresItsPlaceAsIntsAtRelease) {
    seed(3, 120, 300);
    ASSERT_NE(openShelf(), nullptr);
    ASSERT_EQ(trophy(3)->getPosition(), Vec2(120, 300));
    const Vec2 start = windowPoint(trophy(3));
    game->host().touchDown(start);
    game->host().touchMove(start + Vec2(40.5f, -20.25f));
    game->stepFrames(1);
    game->host().touchMove(start + Vec2(99.7f, 10.6f));
    // Nothing is stored while the finger is down.
    EXPECT_EQ(settings()->getIntegerForKey(key(3, "_x")), 120);
    game->host().touchUp(start + Vec2(99.7f, 10.6f));
    // The shelf is drawn at scale 1 on this window: finger and trophy move alike.
    EXPECT_NEAR(trophy(3)->getPositionX(), 219.7f, 0.01f);
    EXPECT_NEAR(trophy(3)->getPositionY(), 310.6f, 0.01f);
    EXPECT_EQ(settings()->getIntegerForKey(key(3, "_x")), 219);
    EXPECT_EQ(settings()->getIntegerForKey(key(3, "_y")), 310);
}

TEST_F(Trophies, ADragPastTheWindowEdgeStopsHalfTheTrophyInside) {
    seed(5, 300, 400);
    ASSERT_NE(openShelf(), nullptr);
    const engine::Size size = trophy(5)->getContentSize();
    // The window in the shelf's units (the banner lifts the screen a little).
    Node* ui = shelf->getUINode();
    const Vec2 low = ui->convertToNodeSpace(Vec2(0, 0));
    const Vec2 high = ui->convertToNodeSpace(Vec2(768, 1024));
    struct Case {
        Vec2 finger;  // where the finger goes, far beyond an edge
        Vec2 place;   // where the trophy stops (0: that axis is not bounded)
    };
    const Case cases[] = {
        {Vec2(-500, 500), Vec2(low.x + size.width / 2, 0)},
        {Vec2(2000, 500), Vec2(high.x - size.width / 2, 0)},
        {Vec2(400, -900), Vec2(0, low.y + size.height / 2)},
        {Vec2(400, 3000), Vec2(0, high.y - size.height / 2)},
    };
    for (const Case& c : cases) {
        const Vec2 from = windowPoint(trophy(5));
        game->host().touchDown(from);
        game->host().touchMove(c.finger);
        game->host().touchUp(c.finger);
        const Vec2 at = trophy(5)->getPosition();
        if (c.place.x != 0) {
            EXPECT_FLOAT_EQ(at.x, c.place.x) << c.finger.x;
        }
        if (c.place.y != 0) {
            EXPECT_FLOAT_EQ(at.y, c.place.y) << c.finger.y;
        }
        EXPECT_EQ(settings()->getIntegerForKey(key(5, "_x")), int(at.x));
        EXPECT_EQ(settings()->getIntegerForKey(key(5, "_y")), int(at.y));
    }
    // Back inside, the trophy follows the finger again at once.
    const Vec2 from = windowPoint(trophy(5));
    game->host().touchDown(from);
    game->host().touchMove(from + Vec2(0, -300));
    game->host().touchUp(from + Vec2(0, -300));
    EXPECT_FLOAT_EQ(trophy(5)->getPositionY(), high.y - size.height / 2 - 300);
}

TEST_F(Trophies, OnATallWindowTheDragIsBoundByTheWindowInShelfUnits) {
    bootIn(data.path(), 1080, 1920);
    seed(2, 384, 500);
    ASSERT_NE(openShelf(), nullptr);
    game->step(1.0);
    game->shot("shelf-1080x1920");
    Node* ui = shelf->getUINode();
    const Vec2 from = windowPoint(trophy(2));
    game->host().touchDown(from);
    game->host().touchMove(Vec2(from.x, 5000));
    game->host().touchUp(Vec2(from.x, 5000));
    // The top of the window in the shelf's own units, less half the trophy.
    const float top = ui->convertToNodeSpace(Vec2(0, 1920)).y;
    EXPECT_NEAR(trophy(2)->getPositionY(), top - trophy(2)->getContentSize().height / 2, 0.01f);
    EXPECT_GT(top, 1024) << "the window is taller than the shelf";
}

TEST_F(Trophies, AStoredPlaceIsReadBackAfterARestart) {
    seed(6, 0, 0);
    ASSERT_NE(openShelf(), nullptr);
    const Vec2 start = windowPoint(trophy(6));
    ASSERT_TRUE(game->drag("TrophyView/jiangbei#6", "TrophyView/jiangbeihui#1"));
    const Vec2 moved = trophy(6)->getPosition();
    ASSERT_NE(windowPoint(trophy(6)), start);

    bootIn(data.path());
    EXPECT_TRUE(TrophyManager::getInstance()->getTrophy(6).open);
    ASSERT_NE(openShelf(), nullptr);
    EXPECT_EQ(trophy(6)->getPosition(), Vec2(float(int(moved.x)), float(int(moved.y))));
    EXPECT_TRUE(trophy(6)->isVisible());
}

// A damaged store may hold any ints: a place off the shelf leaves the trophy at its
// layout place, where a child can still reach it; on a tall window the shelf reaches
// beyond its layout's box, and a place there is used.
TEST_F(Trophies, AStoredPlaceOffTheWindowIsNotUsed) {
    struct Case {
        int width, height, x, y;
        bool used;
    };
    const Case cases[] = {
        {768, 1024, 5000, 300, false}, {768, 1024, 120, -4000, false},
        {768, 1024, INT_MAX, INT_MIN, false}, {768, 1024, 768, 1024, true},
        {1080, 1920, 384, 1150, true}, {1080, 1920, 384, 2000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.x << ", " << c.y);
        bootIn(data.path(), c.width, c.height);
        seed(3, 0, 0);
        ASSERT_NE(openShelf(), nullptr);
        const Vec2 layoutPlace = trophy(3)->getPosition();
        seed(3, c.x, c.y);
        ASSERT_NE(openShelf(), nullptr);
        EXPECT_EQ(trophy(3)->getPosition(), c.used ? Vec2(float(c.x), float(c.y)) : layoutPlace);
    }
}

TEST_F(Trophies, ATouchThatStartsBesideEveryTrophyIsNotClaimed) {
    seed(1, 200, 300);
    ASSERT_NE(openShelf(), nullptr);
    engine::Touch beside(0, Vec2(700, 60));
    EXPECT_FALSE(shelf->onTouchBegan(&beside, nullptr));
    engine::Touch on(0, windowPoint(trophy(1)));
    EXPECT_TRUE(shelf->onTouchBegan(&on, nullptr));
    EXPECT_EQ(shelf->getClickNode(), trophy(1));
}

// --- winning a trophy and the gate ---------------------------------------------

TEST_F(Trophies, WinningATrophyStoresItAndRaisesTheWaitingTrophyOnce) {
    TrophyManager* trophies = TrophyManager::getInstance();
    trophies->onOpenTrophy(4);
    EXPECT_EQ(trophies->getNewOpenTrophy(), 4);
    EXPECT_TRUE(settings()->getBoolForKey(key(4, "_open")));
    trophies->setNewOpenTrophy(0);
    trophies->onOpenTrophy(4);
    EXPECT_EQ(trophies->getNewOpenTrophy(), 0) << "an open trophy is not won again";
    trophies->onOpenTrophy(9);
    EXPECT_EQ(trophies->getNewOpenTrophy(), 0);
}

TEST_F(Trophies, AWaitingTrophyRefusesEverySwitchButToTheShelf) {
    switchTo(4);
    for (int scene = 1; scene <= 16; ++scene) {
        SCOPED_TRACE(scene);
        TrophyManager::getInstance()->setNewOpenTrophy(2);
        switcher()->changeScene(scene, true);
        EXPECT_EQ(switcher()->getCurrentScene(), 4);
        ASSERT_NE(popup(), nullptr);
        EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 0) << "one win, one popup";
        popup()->removeFromParent();
    }
    EXPECT_EQ(screenName(), "MapView");
}

TEST_F(Trophies, ThePopupShowsTheWonTrophyThenLeavesAndTheShelfOpensAfterFourSeconds) {
    seed(3, 250, 300);
    switchTo(4);
    TrophyManager::getInstance()->setNewOpenTrophy(3);
    switcher()->changeScene(2, true);
    auto* view = dynamic_cast<TrophyOpenView*>(popup());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(countEffect("hecai.mp3"), 1u);
    Node* ui = view->getUINode();
    Node* rays = ui->getChildByName("guang");
    for (Node* c : ui->getChildren())
        if (c->getName() == "jiangbei") {
            EXPECT_EQ(c->isVisible(), c->getTag() == 3) << c->getTag();
        }
    EXPECT_FALSE(rays->isVisible());
    game->step(0.5 + kFrame);
    EXPECT_TRUE(rays->isVisible()) << "the rays come once the trophy has sprung up";
    game->step(1.0);
    game->shot("trophy-popup");
    EXPECT_EQ(placeholdersUnder(view), std::vector<std::string>{});
    // The popup takes no touch: the map below still does.
    engine::Touch touch(0, Vec2(384, 512));
    EXPECT_FALSE(view->onTouchBegan(&touch, nullptr));

    game->step(TrophyOpenView::kShelfDelaySeconds - 1.5 - 2 * kFrame);
    EXPECT_NE(popup(), nullptr);
    EXPECT_EQ(switcher()->getCurrentScene(), 4);
    game->stepFrames(2);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(switcher()->getCurrentScene(), 17);
    game->step(2.2);
    EXPECT_EQ(screenName(), "TrophyView");
}

// A node that reports when the scene switch takes it off the effect layer.
class Sentinel : public Node {
public:
    std::function<void()> leaving;
    void onExit() override {
        if (leaving) leaving();
        Node::onExit();
    }
};

TEST_F(Trophies, ThePopupIsAwayBeforeTheSwitchAndASecondRemovalDoesNothing) {
    switchTo(4);
    // On the effect layer before the popup: the switch empties the layer in order,
    // so by this node's turn the popup has either gone by itself or not.
    engine::RefPtr<Sentinel> sentinel(engine::createObject<Sentinel>());
    QuibEffectLayer::getInstance()->addChild(sentinel.get());
    TrophyManager::getInstance()->setNewOpenTrophy(1);
    switcher()->changeScene(4, true);
    engine::RefPtr<Node> view(popup());
    ASSERT_TRUE(view);
    int popupParentsAtSwitch = -1;
    sentinel->leaving = [&] { popupParentsAtSwitch = view->getParent() != nullptr; };
    game->step(TrophyOpenView::kShelfDelaySeconds + kFrame);
    EXPECT_EQ(popupParentsAtSwitch, 0);
    EXPECT_EQ(view->getParent(), nullptr);
    view->removeFromParent();
    EXPECT_EQ(view->getParent(), nullptr);
    game->step(2.2);
    EXPECT_EQ(switcher()->getCurrentScene(), 17);
    EXPECT_EQ(screenName(), "TrophyView");
}

}  // namespace
