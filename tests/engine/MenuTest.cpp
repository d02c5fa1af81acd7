/*
 * Sends touches straight to the event dispatcher and checks which item callbacks run and which
 * touches reach the layer under the menu. The fixture adds that layer first and the menu second,
 * so the menu is asked first and the layer's listener swallows and counts what is left. A tap on
 * one spot therefore shows up either in fired or in belowTouches. The tests change transforms,
 * visibility, enabled state, z order or parents, then tap again. Both records grow for the length
 * of a test, so tests that tap in stages clear fired or compare against an earlier count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {

// The pictures do not exist: items show 64 x 64 placeholders, which is all a hit test needs.
class MenuTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        // The scene comes from the base fixture, so its set-up has to run before anything is
        // added.
        SceneTest::SetUp();
        // Something under the menu that takes every touch the menu leaves.
        below = Layer::create();
        // Added before the menu at the same z, so it is drawn under it and gets a touch only after
        // the menu has declined.
        scene->addChild(below);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        // Returning true claims the touch. Only beginnings are counted, so one tap adds one
        // however it moves or ends.
        l->onTouchBegan = [this](Touch*, Event*) {
            ++belowTouches;
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, below);

        menu = Menu::create();
        scene->addChild(menu);
        item = addItem("button", {100, 100});
    }

    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    // The callback keeps its own copy of the name, so the log does not depend on the item. Passing
    // no menu adds the item to the fixture's own.
    MenuItemImage* addItem(const std::string& name, Vec2 at, Menu* into = nullptr) {
        auto* it = MenuItemImage::create(name + ".png", name + "_down.png", name + "_off.png", [this, name](Ref* sender) {
            fired.push_back(name);
            senders.push_back(sender);
        });
        it->setName(name);
        it->setPosition(at);
        (into ? into : menu)->addChild(it);
        return it;
    }
    // Press and release at one point with no move between. The id stands for the finger, so tests
    // that need two at once call the dispatcher themselves.
    void tap(Vec2 p, int id = 1) {
        dispatcher()->touchBegan(id, p);
        dispatcher()->touchEnded(id, p);
    }

    Layer* below = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    int belowTouches = 0;
    std::vector<std::string> fired;
    // Filled together with fired by addItem's callback. The pointers are kept to compare identity.
    std::vector<Ref*> senders;
};

// With position and anchor both at zero, an item's position in the menu is also its place in the
// scene, which is why the other tests can tap (100, 100) directly.
TEST_F(MenuTest, MenuSitsAtTheOriginWithCentredItems) {
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(item->getContentSize(), Size(64, 64));
    EXPECT_EQ(item->getPictureFile(), "button.png");
}

TEST_F(MenuTest, TapActivatesWithTheItemAsSender) {
    tap({100, 100});
    EXPECT_EQ(fired, std::vector<std::string>{"button"});
    // Asserted rather than expected, so the test stops before indexing an empty vector.
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], item);
    EXPECT_EQ(belowTouches, 0);  // swallowed
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, HitTestIncludesTheEdgesOnly) {
    // 64 x 64 centred at (100, 100): x and y from 68 to 132.
    struct Case {
        Vec2 p;
        bool hit;
    } cases[] = {
        {{68, 68}, true},   {{132, 132}, true}, {{68, 132}, true}, {{100, 100}, true},
        {{67.5f, 100}, false}, {{100, 132.5f}, false}, {{10, 10}, false},
    };
    for (const Case& c : cases) {
        fired.clear();
        // The counter is not reset between cases, so each case looks at the difference. At x =
        // 67.5, half a unit left of the edge, nothing fires and the difference is 1.
        const int before = belowTouches;
        tap(c.p);
        EXPECT_EQ(!fired.empty(), c.hit) << c.p.x << "," << c.p.y;
        EXPECT_EQ(belowTouches - before, c.hit ? 0 : 1) << c.p.x << "," << c.p.y;
    }
}

TEST_F(MenuTest, HitTestFollowsTheFullWorldTransform) {
    // Rotated 45 degrees: the corner region of the unrotated box is outside, a point
    // beyond the unrotated box along an axis is inside the diamond.
    item->setRotation(45);
    // The offset (30, 30) is about 42.4 long and lies along one of the item's turned axes, beyond
    // the half width of 32.
    tap({100 + 30, 100 + 30});
    EXPECT_TRUE(fired.empty());
    // The offset (0, 44) splits into about 31.1 along each turned axis, just within 32.
    tap({100, 100 + 44});
    EXPECT_EQ(fired.size(), 1u);

    // A scaled, moved parent of the menu.
    fired.clear();
    item->setRotation(0);
    Node* holder = Node::create();
    holder->setPosition(200, 0);
    holder->setScale(2);
    // Between the two parents nothing else holds the menu, so this reference keeps it alive until
    // holder has taken it.
    menu->retain();
    menu->removeFromParentAndCleanup(false);
    holder->addChild(menu);
    menu->release();
    scene->addChild(holder);
    tap({100, 100});  // the old place
    EXPECT_TRUE(fired.empty());
    // An offset of 60 fits the doubled half width of 64 but not the unscaled 32, so a hit needs
    // the parent's scale.
    tap({200 + 200 + 60, 200 - 60});  // item centre (400, 200), box 128 wide
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, HiddenDisabledOrZeroScaleNeverClaims) {
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    } cases[] = {
        {"item hidden", [&] { item->setVisible(false); }, [&] { item->setVisible(true); }},
        {"menu hidden", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
        {"parent hidden", [&] { scene->setVisible(false); }, [&] { scene->setVisible(true); }},
        {"item disabled", [&] { item->setEnabled(false); }, [&] { item->setEnabled(true); }},
        {"menu disabled", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
        {"item at zero scale", [&] { item->setScale(0); }, [&] { item->setScale(1); }},
        {"menu at zero scale x", [&] { menu->setScaleX(0); }, [&] { menu->setScaleX(1); }},
    };
    for (const Case& c : cases) {
        // Each case must first send the tap through to the layer, then work again once undone. The
        // second half shows that it was this change that blocked the item, and leaves a clean
        // start for the next case.
        c.apply();
        const int before = belowTouches;
        tap({100, 100});
        EXPECT_TRUE(fired.empty()) << c.what;
        // With the scene hidden the layer below is still asked: visibility is the menu's rule.
        EXPECT_EQ(belowTouches - before, 1) << c.what;
        c.undo();
        tap({100, 100});
        EXPECT_EQ(fired.size(), 1u) << c.what << " undone";
        // The next case begins by expecting an empty list.
        fired.clear();
    }
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledPicture) {
    item->setEnabled(false);
    EXPECT_EQ(item->getPictureFile(), "button_off.png");
    // Called directly, with no touch involved: the item itself refuses while disabled, not only
    // the menu's hit test.
    item->activate();
    EXPECT_TRUE(fired.empty());
    item->setEnabled(true);
    EXPECT_EQ(item->getPictureFile(), "button.png");

    // Without a disabled picture the normal one stays.
    auto* plain = MenuItemImage::create("plain.png", "", nullptr);
    plain->setEnabled(false);
    EXPECT_EQ(plain->getPictureFile(), "plain.png");
}

TEST_F(MenuTest, PressedItemIsSelectedUntilTheFingerMovesOff) {
    dispatcher()->touchBegan(1, {100, 100});
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->getPictureFile(), "button_down.png");
    EXPECT_EQ(menu->getSelectedItem(), item);
    // Leaving the item drops the selection but not the touch. The menu still follows it, so coming
    // back to (110, 90), inside 68 to 132, selects the item again and the release fires.
    dispatcher()->touchMoved(1, {300, 300});
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->getPictureFile(), "button.png");
    dispatcher()->touchMoved(1, {110, 90});
    EXPECT_TRUE(item->isSelected());
    dispatcher()->touchEnded(1, {110, 90});
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(MenuTest, ReleaseElsewhereOrCancelDoesNotActivate) {
    MenuItemImage* other = addItem("other", {300, 100});
    // Released outside everything.
    dispatcher()->touchBegan(1, {100, 100});
    dispatcher()->touchEnded(1, {500, 500});
    // Released over another item: only the pressed one could fire.
    dispatcher()->touchBegan(1, {100, 100});
    // Sliding onto another item does not hand the press over, so neither item fires on release.
    dispatcher()->touchMoved(1, {300, 100});
    EXPECT_FALSE(other->isSelected());
    dispatcher()->touchEnded(1, {300, 100});
    // Cancelled (focus loss) over the item.
    dispatcher()->touchBegan(1, {100, 100});
    dispatcher()->cancelAllTouches();
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(item->isSelected());
    // All three presses began on an item, so the menu claimed them even though none led to a
    // callback.
    EXPECT_EQ(belowTouches, 0);
    // Shows that the other item does work when pressed itself, and that the cancelled touch does
    // not keep the menu busy.
    tap({300, 100});
    EXPECT_EQ(fired, std::vector<std::string>{"other"});
}

TEST_F(MenuTest, ItemDisabledOrHiddenWhilePressedDoesNotFire) {
    dispatcher()->touchBegan(1, {100, 100});
    // The item was fine when pressed, so its state has to be looked at again on release.
    item->setEnabled(false);
    dispatcher()->touchEnded(1, {100, 100});
    item->setEnabled(true);
    dispatcher()->touchBegan(1, {100, 100});
    menu->setVisible(false);
    dispatcher()->touchEnded(1, {100, 100});
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, TopMostItemWinsWhereItemsOverlap) {
    addItem("upper", {110, 100});
    MenuItemImage* lower = addItem("lower", {120, 100});
    // The point (115, 100) is inside all three boxes. This item arrived last but z -1 puts it
    // behind; of the two left at z 0, "upper" came later and is in front.
    lower->setLocalZOrder(-1);
    tap({115, 100});
    EXPECT_EQ(fired, std::vector<std::string>{"upper"});
}

TEST_F(MenuTest, OneFingerAtATime) {
    addItem("other", {300, 100});
    dispatcher()->touchBegan(1, {100, 100});
    dispatcher()->touchBegan(2, {300, 100});  // not the menu's: the layer below gets it
    EXPECT_EQ(belowTouches, 1);
    // The second finger lifts first and must not end or fire the press held by the first.
    dispatcher()->touchEnded(2, {300, 100});
    dispatcher()->touchEnded(1, {100, 100});
    EXPECT_EQ(fired, std::vector<std::string>{"button"});
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // A weak pointer does not keep the menu alive, so it can show when the menu is really gone.
    WeakPtr<Menu> weak(menu);
    item->setCallback([&](Ref* sender) {
        // Drops the scene's hold on the menu in the middle of the menu's own touch handling.
        menu->removeFromParent();
        // Still alive while its callback runs.
        fired.push_back(static_cast<MenuItemImage*>(sender)->getName());
    });
    tap({100, 100});
    EXPECT_EQ(fired, std::vector<std::string>{"button"});
    // Destruction is checked after a full frame, not straight after the tap. From here on the
    // plain menu and item pointers must not be used.
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_TRUE(weak.expired());
    tap({100, 100});
    EXPECT_EQ(belowTouches, 1);
}

TEST_F(MenuTest, ReparentingKeepsOneListenerAndCleanupReregisters) {
    // Later counts are compared with this one, so the test does not depend on how many listeners
    // the fixture adds.
    const size_t listeners = dispatcher()->listenerCount();
    Node* holder = Node::create();
    scene->addChild(holder);
    holder->addChild(menu);  // moves it without cleanup
    EXPECT_EQ(dispatcher()->listenerCount(), listeners);
    tap({100, 100});
    EXPECT_EQ(fired.size(), 1u);

    menu->retain();
    menu->removeFromParent();  // with cleanup: the listener goes
    EXPECT_EQ(dispatcher()->listenerCount(), listeners - 1);
    // Entering the scene registers the listener again, and the count returns to the starting value
    // rather than going past it.
    scene->addChild(menu);
    menu->release();
    EXPECT_EQ(dispatcher()->listenerCount(), listeners);
    tap({100, 100});
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(MenuTest, MenuOutsideTheRunningSceneIgnoresTouches) {
    menu->retain();
    // Without cleanup, so being outside the scene is what has to stop the menu, not the loss of
    // its listener.
    menu->removeFromParentAndCleanup(false);
    tap({100, 100});
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(belowTouches, 1);
    menu->release();
}

TEST_F(MenuTest, CreateTakesItemsInOrder) {
    auto* a = MenuItemImage::create("a.png", "a.png", nullptr);
    auto* b = MenuItemImage::create("b.png", "b.png", nullptr);
    // A null among the items is skipped and does not end the list: b, which follows it, is still
    // added.
    Menu* m = Menu::create(a, static_cast<MenuItemImage*>(nullptr), b);
    ASSERT_EQ(m->getChildrenCount(), 2u);
    EXPECT_EQ(m->getChildren()[0], a);
    EXPECT_EQ(m->getChildren()[1], b);
}

}  // namespace
