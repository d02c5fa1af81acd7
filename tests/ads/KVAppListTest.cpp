// The full more-apps list (rows of four, scrolling, taps, the report on every
// opening) and the app exit dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/KVAppTuiChuView.h"
#include "ads/KVAppView.h"
#include "engine/ScrollView.h"
#include "tests/ads/CrossPromoFixture.h"

using namespace adstest;

namespace {

// Opens the list and the exit dialog on a test scene, sends them touches and stepped time, and
// reads the outcome from the node tree, the platform's recorded calls and the requests the server
// received. A test that taps first steps 0.35 s after opening, because touches made while a view
// slides in are swallowed without effect. Nodes are found by layout name and child order, and a
// slot's tag holds the id of the app it shows, which ties a tap to the link expected from it.
class AppListView : public CrossPromoTest {
protected:
    KVAppView* openList() {
        KVAppView* view = open(KVAppView::create(), 100);
        frame();
        return view;
    }
    static std::vector<engine::Node*> rows(KVAppView* view) {
        return {view->getRows()->getChildren().begin(), view->getRows()->getChildren().end()};
    }
    static std::vector<engine::Node*> slotsOf(engine::Node* row) {
        engine::Node* group = row->getChildByName("app");
        return {group->getChildren().begin(), group->getChildren().end()};
    }
    // Two nested nodes share the name: the outer one carries the position and z order, the inner
    // one is the button that takes the tap.
    static engine::Node* backButton(engine::Node* view) { return view->getChildByName("fanhui")->getChildByName("fanhui"); }
    size_t reports() const { return receivedOn("/v1/api/moreClick").size(); }
};

TEST_F(AppListView, NineAppsMakeThreeRowsOfFourAndTheListStartsAtItsTop) {
    loadApps(someApps(9));
    KVAppView* view = openList();
    const std::vector<engine::Node*> r = rows(view);
    ASSERT_EQ(r.size(), 3u);
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_FLOAT_EQ(r[i]->getPositionY(), -100.0f - 200.0f * float(i));
        const std::vector<engine::Node*> slots = slotsOf(r[i]);
        ASSERT_EQ(slots.size(), 4u);
        for (size_t j = 0; j < 4; ++j) {
            const size_t app = 4 * i + j;
            // A row keeps four slots even when the apps run out and hides the spare ones. With 9
            // apps, row 2 slot 0 is index 8 and shows id 9, while slot 1 is index 9 and is hidden.
            EXPECT_EQ(slots[j]->isVisible(), app < 9) << i << "," << j;
            if (app < 9) {
                EXPECT_EQ(slots[j]->getTag(), int(app) + 1);
            }
        }
    }
    // The content reaches 20 below the last row's bottom mark, and shows from its top.
    engine::ScrollView* scroll = view->getScrollView();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->minContainerOffset().y);
    // The last row has index 2, so its mark is at -400 - 220 = -620, which is 120 below that row's
    // own -500. The content offset turned into world space gives the content's lower edge, and
    // that must lie 20 lower.
    const engine::Vec2 bottom = view->getRows()->convertToWorldSpace(engine::Vec2(340, -200 * 2 - 220));
    EXPECT_NEAR(bottom.y - scroll->convertToWorldSpace(scroll->getContentOffset()).y, 20, 0.01);
    const float listTop = view->getUINode()->convertToWorldSpace(engine::Vec2(0, 1024)).y;
    EXPECT_NEAR(listTop, 1024, 0.01);
}

TEST_F(AppListView, EveryOpeningSendsTheReportAndAnEmptyListIsWaitedFor) {
    KVAppView* first = openList();
    openList();
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports(), 2u);
    first->removeFromParent();
    KVAppView* view = findOnScene<KVAppView>();
    ASSERT_NE(view, nullptr);
    play(2.5);
    EXPECT_TRUE(rows(view).empty());
    // The apps arrive after the view has waited 2.5 s, and the row must be there 1.1 s later
    // without the view being opened again.
    loadApps(someApps(2));
    play(1.1);
    ASSERT_EQ(rows(view).size(), 1u);
    EXPECT_EQ(slotsOf(rows(view)[0])[1]->getTag(), 2);
    EXPECT_FALSE(slotsOf(rows(view)[0])[2]->isVisible());
}

TEST_F(AppListView, AReleaseWithinTwentyUnitsIsATapAndFurtherIsAScroll) {
    loadApps(someApps(30));
    KVAppView* view = openList();
    step(0.35);
    // Row 1, slot 2 is index 4 * 1 + 2 = 6, hence app7 in the expected link. Thirty apps make
    // eight rows of 200, taller than the screen, so the list has room to scroll.
    engine::Node* slot = slotsOf(rows(view)[1])[2];
    const engine::Vec2 at = centreOf(nameOf(slot));
    struct Case {
        engine::Vec2 move;
        bool opens;
    };
    // The limit of 20 is inclusive and applies to each axis by itself: {-20, 20} is about 28 units
    // long and still a tap.
    const Case cases[] = {
        {{0, 0}, true}, {{20, 0}, true}, {{0, -20}, true}, {{-20, 20}, true},
        {{21, 0}, false}, {{0, 21}, false}, {{-21, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.move.x) + "," + std::to_string(c.move.y));
        // An earlier case may have moved the list, so it goes back to its top and the slot's
        // centre is measured afresh.
        view->getScrollView()->setContentOffset(view->getScrollView()->minContainerOffset());
        const engine::Vec2 start = centreOf(nameOf(slot));
        platform->clearCalls();
        touches()->touchBegan(1, start);
        touches()->touchMoved(1, start + c.move);
        touches()->touchEnded(1, start + c.move);
        ASSERT_EQ(opened().size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(opened()[0], "https://store.example/com.maker.app7");
        }
    }
    // A real scroll moves the list and opens nothing.
    platform->clearCalls();
    const float offset = view->getScrollView()->getContentOffset().y;
    swipe(at, at + engine::Vec2(0, 150));
    EXPECT_GT(view->getScrollView()->getContentOffset().y, offset);
    EXPECT_TRUE(opened().empty());
}

TEST_F(AppListView, TheBackButtonSitsBelowTheTopInsetWhereTheScrollAreaEnds) {
    // The safe area ends at 980 of 1024, an inset of 44. The back button's node therefore sits at
    // -44 and the scroll area is 980 high.
    engine::Director::getInstance()->setSafeAreaRect(engine::Rect(0, 0, 768, 980));
    loadApps(someApps(40));
    // A banner has to be wanted before the view opens, or there would be nothing to hide now and
    // ask back at closing.
    QuibData::getInstance()->setBannerVisible(true);
    addFloor();
    KVAppView* view = openList();
    EXPECT_EQ(platform->countCalls("hideBanner"), 1u);
    engine::Node* back = view->getChildByName("fanhui");
    EXPECT_FLOAT_EQ(back->getPositionY(), 1024 - 1024 - 44);
    EXPECT_EQ(back->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(view->getScrollView()->getViewSize().height, 1024 - 44);
    const engine::Rect button = backButton(view)->getBoundingBox();
    EXPECT_LE(back->convertToWorldSpace(engine::Vec2(0, button.getMaxY())).y, 980);

    // Sliding in, a touch is swallowed and does nothing.
    tap(nameOf(slotsOf(rows(view)[0])[0]));
    tap(backButton(view));
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(floorTouches, 0);
    step(0.35);

    // A row scrolled up under the inset is not drawn there, and cannot be tapped there.
    view->getScrollView()->setContentOffset(view->getScrollView()->minContainerOffset() + engine::Vec2(0, 320));
    engine::Node* hidden = slotsOf(rows(view)[0])[3];
    // These two guards protect the premise: unless the name lies between 980 and 1024, a tap that
    // opens nothing would prove nothing about the inset.
    ASSERT_GT(centreOf(nameOf(hidden)).y, 980);
    ASSERT_LT(centreOf(nameOf(hidden)).y, 1024);
    tap(nameOf(hidden));
    EXPECT_TRUE(opened().empty());

    tap(backButton(view));
    EXPECT_EQ(clicks(), 1u);
    step(0.35);
    EXPECT_EQ(countOnScene<KVAppView>(), 0);
    // The banner that was wanted before is asked back.
    EXPECT_EQ(platform->countCalls("showBanner"), 1u);
    EXPECT_EQ(floorTouches, 0);
}

class AppExitDialog : public AppListView {
protected:
    KVAppTuiChuView* openDialog() {
        KVAppTuiChuView* view = open(KVAppTuiChuView::create());
        frame();
        return view;
    }
    // The frame and its quit button are both called "tuichu", so buttons are looked up from the
    // frame and not from the layout root.
    static engine::Node* frameOf(KVAppTuiChuView* view) { return view->getUINode()->getChildByName("tuichu"); }
    static engine::Node* button(KVAppTuiChuView* view, const char* name) { return frameOf(view)->getChildByName(name); }
};

TEST_F(AppExitDialog, TheArtIsChineseOnlyForTheZhCnTag) {
    KVAppManager::getInstance()->setCountry("zh-CN");
    KVAppTuiChuView* chinese = KVAppTuiChuView::create();
    EXPECT_EQ(frameOf(chinese)->getPictureFile(), "kvad/kvad_shuping/tuichu/kuang1.png");
    EXPECT_EQ(button(chinese, "tuichu")->getPictureFile(), "kvad/kvad_shuping/tuichu/tuichu.png");
    EXPECT_EQ(button(chinese, "gengguo")->getPictureFile(), "kvad/kvad_shuping/tuichu/tuijian.png");
    KVAppManager::getInstance()->setCountry("ja-JP");
    KVAppTuiChuView* other = KVAppTuiChuView::create();
    EXPECT_EQ(frameOf(other)->getPictureFile(), "kvad/kvad_shuping/tuichu/kuang2.png");
    EXPECT_EQ(button(other, "tuichu")->getPictureFile(), "kvad/kvad_shuping/tuichu/tuichu1.png");
    EXPECT_EQ(button(other, "gengguo")->getPictureFile(), "kvad/kvad_shuping/tuichu/tuijian1.png");
}

TEST_F(AppExitDialog, ItsButtonsQuitOpenTheListOpenAnAppAndClose) {
    loadApps(someApps(6));
    KVAppTuiChuView* dialog = openDialog();
    engine::Node* group = button(dialog, "app");
    for (engine::Node* slot : group->getChildren()) EXPECT_TRUE(slot->isVisible());
    tap(button(dialog, "close"));  // sliding in: nothing
    EXPECT_EQ(clicks(), 0u);
    step(0.35);

    engine::Node* slot = group->getChildren().at(1);
    // A slot shows either its icon or its name, so the visible one is tapped. The expected link
    // comes from the slot's tag, so the test does not depend on which apps the dialog placed
    // there.
    tap(iconOf(slot)->isVisible() ? static_cast<engine::Node*>(iconOf(slot)) : nameOf(slot));
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://store.example/com.maker.app" + std::to_string(slot->getTag())}));

    tap(button(dialog, "gengguo"));
    KVAppView* list = findOnScene<KVAppView>();
    ASSERT_NE(list, nullptr);
    // Above the dialog, which stays open below it.
    EXPECT_EQ(list->getLocalZOrder(), dialog->getLocalZOrder());
    EXPECT_GT(std::find(scene->getChildren().begin(), scene->getChildren().end(), list),
              std::find(scene->getChildren().begin(), scene->getChildren().end(), dialog));
    EXPECT_EQ(countOnScene<KVAppTuiChuView>(), 1);
    list->removeFromParent();

    tap(button(dialog, "tuichu"));
    EXPECT_EQ(platform->endApplicationCount(), 1);

    tap(button(dialog, "close"));
    // The slot, "gengguo", "tuichu" and "close" make four. The early tap on "close" is not among
    // them.
    EXPECT_EQ(clicks(), 4u);
    EXPECT_EQ(dialog->getOpacity(), 254);
    step(0.35);
    EXPECT_EQ(countOnScene<KVAppTuiChuView>(), 0);
    // No banner was wanted before: none is asked for.
    EXPECT_EQ(platform->countCalls("showBanner"), 0u);
}

TEST_F(AppExitDialog, ATouchBesideTheButtonsIsSwallowedAndDoesNothing) {
    addFloor();
    KVAppTuiChuView* dialog = openDialog();
    // Past the slide-in, so the taps below are ignored for where they land and not because they
    // come too early.
    step(0.35);
    tapAt({20, 20});
    tap(button(dialog, "app"));  // the empty list: its slots are hidden
    EXPECT_EQ(floorTouches, 0);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(countOnScene<KVAppTuiChuView>(), 1);
}

}  // namespace
