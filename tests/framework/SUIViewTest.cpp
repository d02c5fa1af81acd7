/*
 * Checks which popup gets a touch, and what becomes of its listener when it goes. Popups built on
 * three bases log their touches through a global pointer to the fixture's log, over a screen that
 * would claim a touch left to it. The touch tests open views in a running scene, tap through the
 * dispatcher and compare the log. Opening an ordinary or an ad popup works the manager's shared
 * index into its listener priority and raises the index by one, so setup and teardown set it back
 * to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "framework/QuibBaseView.h"
#include "framework/QuibData.h"
#include "framework/QuibUIView.h"
#include "framework/SUIADView.h"
#include "framework/SUIManager.h"
#include "framework/SUIView.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;
// Set by the fixture for the length of one test, because the views are made by create and have no
// link to the fixture. It is null in between, so no view may receive a touch then.
Log* gLog = nullptr;

// A popup of each base that takes every touch and logs it under its name.
template <class Base>
class Popup : public Base {
public:
    QUIB_CREATE_FUNC(Popup)
    bool onTouchBegan(Touch*, Event*) override {
        gLog->push_back(name + ":began");
        return true;
    }
    void onTouchEnded(Touch*, Event*) override {
        gLog->push_back(name + ":ended");
        // The removal may destroy this object, so it has to come after the last use of name and
        // closeOnTap.
        if (closeOnTap) this->removeFromParent();
    }
    std::string name;
    bool closeOnTap = false;
};
using Ordinary = Popup<SUIView>;
using AdPopup = Popup<SUIADView>;
using Overlay = Popup<QuibUIView>;

// An ordinary screen that would claim the touch if it got it.
class Screen : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(Screen)
    bool onTouchBegan(Touch*, Event*) override {
        gLog->push_back("screen:began");
        return true;
    }
};

class SUIViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog = &log;
        SUIManager::getInstance()->setSUIView_index(0);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        scene->addChild(Screen::create());
    }
    void TearDown() override {
        Director::getInstance()->reset();
        SUIManager::getInstance()->setSUIView_index(0);
        QuibData::getInstance()->resetToDefaults();
        gLog = nullptr;
    }
    template <class P>
    P* open(const std::string& name) {
        P* p = P::create();
        p->name = name;
        scene->addChild(p);
        return p;
    }
    Log tap() {
        auto* d = Director::getInstance()->getEventDispatcher();
        d->touchBegan(1, {100, 100});
        d->touchEnded(1, {100, 100});
        // Hands over the log and leaves it empty, so two taps in a row are compared separately.
        return std::exchange(log, {});
    }
    // A list-like listener at -1 that claims.
    void listAtMinusOne() {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [](Touch*, Event*) {
            gLog->push_back("list:began");
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, -1);
    }

    Scene* scene = nullptr;
    Log log;
};

TEST_F(SUIViewTest, EachPopupListensAboveTheOnesBefore) {
    Ordinary* first = open<Ordinary>("first");
    Ordinary* second = open<Ordinary>("second");
    EXPECT_EQ(first->getTouchPriority(), -2);
    // The priority is -2 minus the index found at opening: 0 gives -2, then 1 gives -3. Lower
    // numbers are asked first.
    EXPECT_EQ(second->getTouchPriority(), -3);
    EXPECT_EQ(SUIManager::getInstance()->getSUIView_index(), 2);
    EXPECT_EQ(tap(), (Log{"second:began", "second:ended"}));
    second->removeFromParent();
    EXPECT_EQ(tap(), (Log{"first:began", "first:ended"}));
    first->removeFromParent();
    EXPECT_EQ(tap(), (Log{"screen:began"}));
}

TEST_F(SUIViewTest, AnAdPopupOpenedUnderAnOrdinaryPopupStillGoesFirst) {
    Ordinary* ordinary = open<Ordinary>("ordinary");
    AdPopup* ad = open<AdPopup>("ad");
    EXPECT_EQ(ordinary->getTouchPriority(), -2);
    // An ad popup gets -1002 minus the index. The ordinary one left it at 1, hence -1003.
    EXPECT_EQ(ad->getTouchPriority(), -1003);  // shares the index
    // Even added below the ordinary popup in the tree.
    ad->removeFromParent();
    AdPopup* under = AdPopup::create();
    under->name = "ad";
    scene->addChild(under, -10);
    // Removal does not give an index back: the two popups before used 0 and 1, so this one takes 2
    // and the next ordinary popup takes 3, which makes -5.
    EXPECT_EQ(under->getTouchPriority(), -1004);
    EXPECT_EQ(tap(), (Log{"ad:began", "ad:ended"}));
    Ordinary* later = open<Ordinary>("later");
    EXPECT_EQ(later->getTouchPriority(), -5);
    EXPECT_EQ(tap(), (Log{"ad:began", "ad:ended"}));
}

TEST_F(SUIViewTest, ReopeningClimbsAndOnlyTheSceneSwitchResetsTheIndex) {
    std::vector<int> priorities;
    for (int i = 0; i < 3; ++i) {
        Ordinary* p = open<Ordinary>("p");
        priorities.push_back(p->getTouchPriority());
        p->removeFromParent();
        // p can still be read after its removal because the reference from create is held until
        // the main loop turns.
        EXPECT_EQ(p->getTouchPriority(), 0);
    }
    EXPECT_EQ(priorities, (std::vector<int>{-2, -3, -4}));
    EXPECT_EQ(SUIManager::getInstance()->getSUIView_index(), 3);
    SUIManager::getInstance()->setSUIView_index(0);  // what every scene switch does
    EXPECT_EQ(open<Ordinary>("o")->getTouchPriority(), -2);
    SUIManager::getInstance()->setSUIView_index(0);
    EXPECT_EQ(open<AdPopup>("a")->getTouchPriority(), -1002);
}

TEST_F(SUIViewTest, OverlayListensAtMinusTwoWhateverTheIndexAndLeavesItAlone) {
    listAtMinusOne();
    SUIManager::getInstance()->setSUIView_index(5);
    Overlay* overlay = open<Overlay>("overlay");
    // An ordinary popup would get -7 at index 5. The overlay's fixed -2 is still enough to come
    // before the list at -1.
    EXPECT_EQ(overlay->getTouchPriority(), -2);
    EXPECT_EQ(SUIManager::getInstance()->getSUIView_index(), 5);
    EXPECT_EQ(tap(), (Log{"overlay:began", "overlay:ended"}));
    overlay->removeFromParent();
    EXPECT_EQ(tap(), (Log{"list:began"}));
}

TEST_F(SUIViewTest, PopupsHaveNoEffectTick) {
    Ordinary* o = open<Ordinary>("o");
    AdPopup* a = open<AdPopup>("a");
    Overlay* u = open<Overlay>("u");
    for (Node* n : std::vector<Node*>{o, a, u}) EXPECT_FALSE(n->isScheduled("updateEffect"));
}

TEST_F(SUIViewTest, APopupThatClosesItselfOnTapIsGoneAndSafe) {
    for (int kind = 0; kind < 3; ++kind) {
        QuibBaseView* view = nullptr;
        if (kind == 0) { auto* p = open<Ordinary>("p"); p->closeOnTap = true; view = p; }
        if (kind == 1) { auto* p = open<AdPopup>("p"); p->closeOnTap = true; view = p; }
        if (kind == 2) { auto* p = open<Overlay>("p"); p->closeOnTap = true; view = p; }
        Director::getInstance()->mainLoop(1.0f / 60);  // only the scene holds it now
        // With the scene as sole owner, closing on tap destroys the view inside its own touch
        // handler, which is the case this test needs.
        ASSERT_EQ(view->getReferenceCount(), 1);
        EXPECT_EQ(tap(), (Log{"p:began", "p:ended"})) << kind;
        EXPECT_EQ(tap(), (Log{"screen:began"})) << kind;
    }
}

TEST_F(SUIViewTest, ARemovalWithoutCleanupStillDropsTheListener) {
    const size_t before = Director::getInstance()->getEventDispatcher()->listenerCount();
    {
        // This reference keeps the popup alive across the removal; it ends with the block, and the
        // main loop turn after it lets go of what create left.
        RefPtr<Ordinary> p(Ordinary::create());
        p->name = "p";
        scene->addChild(p.get());
        EXPECT_EQ(Director::getInstance()->getEventDispatcher()->listenerCount(), before + 1);
        p->removeFromParentAndCleanup(false);
    }
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->listenerCount(), before);
    EXPECT_EQ(tap(), (Log{"screen:began"}));
}

}  // namespace
