// Filling groups of app slots from the app list: waiting for the list, random and
// in-order choices, the icon with its spinner and poll, and what a slot shows.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/KVAppBaseView.h"
#include "framework/QuibReaderManager.h"
#include "tests/ads/CrossPromoFixture.h"

using namespace adstest;

namespace {

// A promotion view with one row of four slots, the list's own row layout.
class SlotHost : public KVAppBaseView {
public:
    QUIB_CREATE_FUNC(SlotHost)
    void onRun() override {
        engine::Node* row = QuibReaderManager::getNodeFromStudio("kvad/kvad_shuping/kvad_app_icon.csb", ALIGN_NONE,
                                                                 SCALE_NONE, 680, 1024);
        row->setPosition(0, 500);
        setUINode(row);
        addChild(row);
    }
    engine::Node* group() const { return getUINode()->getChildByName("app"); }
    engine::Node* slot(size_t i) const { return group()->getChildren().at(i); }
};

class AppSlots : public CrossPromoTest {
protected:
    void SetUp() override {
        CrossPromoTest::SetUp();
        host = open(SlotHost::create());
        ASSERT_EQ(host->group()->getChildren().size(), 4u);
    }
    // The ids the shown slots carry, in slot order.
    std::vector<int> shownIds() const {
        std::vector<int> out;
        for (engine::Node* slot : host->group()->getChildren())
            if (slot->isVisible()) out.push_back(slot->getTag());
        return out;
    }
    SlotHost* host = nullptr;
};

TEST_F(AppSlots, AGroupWaitsForTheListAndFillsWithinASecondOfIt) {
    host->addApp(host->group(), false, 0);
    EXPECT_TRUE(shownIds().empty());
    // Asked again and again while it waits: still one retry.
    for (int i = 0; i < 5; ++i) host->addApp(host->group(), true, 0);
    EXPECT_EQ(host->group()->getNumberOfRunningActions(), 1u);
    step(2.5);
    EXPECT_TRUE(shownIds().empty());
    EXPECT_EQ(host->group()->getNumberOfRunningActions(), 1u);

    loadApps(someApps(6));
    play(1.1);
    const std::vector<int> shown = shownIds();
    ASSERT_EQ(shown.size(), 4u);
    // The retry fills at random, whatever the first call asked.
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 4u);
    EXPECT_EQ(host->group()->getNumberOfRunningActions(), 0u);
}

TEST_F(AppSlots, ARandomFillShowsDistinctAppsEveryTime) {
    loadApps(someApps(10));
    std::set<int> everShown;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        engine::Director::getInstance()->seedRandom(seed);
        host->addApp(host->group(), true, 3);
        const std::vector<int> shown = shownIds();
        ASSERT_EQ(shown.size(), 4u) << seed;
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 4u) << seed;
        everShown.insert(shown.begin(), shown.end());
    }
    // Drawn from the whole list, not from the start index on.
    EXPECT_EQ(everShown, std::set<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // No more apps than slots: the list in order, at random too.
    loadApps(someApps(3));
    host->addApp(host->group(), true, 0);
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(host->slot(3)->isVisible());
}

TEST_F(AppSlots, InOrderTheAppsFromTheStartIndexFillTheSlotsAndTheRestHide) {
    std::vector<App> apps = someApps(10);
    apps[1].bag = KVADManager::kAppBag;  // the app itself: position 2 is skipped
    loadApps(apps);
    const std::vector<int> ids = listIds();
    ASSERT_EQ(ids.size(), 9u);
    struct Case {
        int start;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {0, {ids[0], ids[1], ids[2], ids[3]}},
        {4, {ids[4], ids[5], ids[6], ids[7]}},
        {5, {ids[5], ids[6], ids[7], ids[8]}},
        {8, {ids[8]}},
        {9, {}},
        {40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        host->addApp(host->group(), false, c.start);
        EXPECT_EQ(shownIds(), c.shown);
    }
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 3);
}

TEST_F(AppSlots, ASlotShowsTheNameAndASpinnerUntilItsIconIs80UnitsWide) {
    loadApps(someApps(2));
    host->addApp(host->group(), false, 0);
    engine::Node* slot = host->slot(0);
    EXPECT_EQ(slot->getTag(), 1);
    ASSERT_NE(nameOf(slot), nullptr);
    EXPECT_EQ(nameOf(slot)->getString(), "App 1");
    EXPECT_FLOAT_EQ(nameOf(slot)->getFontSize(), 19);
    engine::Node* spinner = slot->getChildByName("loader_view");
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getOpacity(), 100);
    EXPECT_FLOAT_EQ(spinner->getScale(), 0.5f);
    EXPECT_EQ(spinner->getPosition().x, slot->getContentSize().width / 2);
    EXPECT_FALSE(iconOf(slot)->isVisible());

    ASSERT_TRUE(runUntil([&] { return slot->getChildByName("loader_view") == nullptr; }));
    EXPECT_FLOAT_EQ(iconWidth(slot), 80);
    EXPECT_EQ(iconOf(slot)->getLocalZOrder(), -1);
    EXPECT_EQ(iconOf(slot)->getTexture()->getPixelsWide(), 41);
    // The other slot polled for its own icon, one download after the other.
    ASSERT_TRUE(runUntil([&] { return iconWidth(host->slot(1)) > 0; }));
    EXPECT_EQ(receivedOn("/icon/1.png").size(), 1u);
    EXPECT_EQ(receivedOn("/icon/2.png").size(), 1u);

    // Filled again, the icon keeps its size.
    for (int i = 0; i < 3; ++i) host->addApp(host->group(), false, 0);
    EXPECT_FLOAT_EQ(iconWidth(slot), 80);
    EXPECT_FLOAT_EQ(iconWidth(host->slot(1)), 80);
}

TEST_F(AppSlots, ADeadIconIsAskedForAgainByOnePollAndABrokenOneShowsOnlyTheName) {
    std::vector<App> apps = someApps(2);
    loadApps(apps);
    server.route("/icon/1.png", Route::text("gone", 404, "text/plain"));
    server.route("/icon/2.png", Route::text("not a picture", 200, "image/png"));
    host->addApp(host->group(), false, 0);
    for (int i = 0; i < 4; ++i) host->addApp(host->group(), false, 0);
    EXPECT_EQ(host->slot(0)->getNumberOfRunningActions(), 1u);
    play(1.5);
    EXPECT_EQ(host->slot(0)->getNumberOfRunningActions(), 1u);
    EXPECT_NE(host->slot(0)->getChildByName("loader_view"), nullptr);
    EXPECT_GE(receivedOn("/icon/1.png").size(), 3u);
    // The broken picture ended the poll: no icon, no spinner, the name stays.
    engine::Node* broken = host->slot(1);
    EXPECT_EQ(broken->getChildByName("loader_view"), nullptr);
    EXPECT_FALSE(iconOf(broken)->isVisible());
    EXPECT_EQ(nameOf(broken)->getString(), "App 2");
    EXPECT_EQ(broken->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(receivedOn("/icon/2.png").size(), 1u);
}

TEST_F(AppSlots, ANameThatIsNotUtf8ReachesTheLabelRepaired) {
    loadApps("{\"data\":{\"apps\":[{\"app_name\":\"Bad\xff" "Name\",\"app_bag\":\"a\"}]}}");
    host->addApp(host->group(), false, 0);
    EXPECT_EQ(nameOf(host->slot(0))->getString(), "Bad\xEF\xBF\xBDName");
}

}  // namespace
