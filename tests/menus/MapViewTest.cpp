// The stage map: one pick per visit; the avatar walks the path to the picked stop
// (forwards over every point of the legs in between, backwards straight to the
// previous stop), squashes, hops, and the stop reached and the avatar's place are
// stored before the pop and the switch to the stop's scene.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutReader.h"
#include "engine/UserDefault.h"
#include "framework/MapManager.h"
#include "framework/QuibData.h"
#include "framework/QuibLocalManager.h"
#include "menus/MapView.h"
#include "menus/MenusFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::Node;
using engine::Vec2;
using menustest::kFrame;

// One point of the layout's path, copied out of the node. The tag is the number of the stop whose
// leg the point belongs to, so several points share a tag, and the last one with a given tag is
// the place of that stop itself.
struct PathPoint {
    int tag;
    Vec2 position;
};

class Map : public menustest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        bootIn(data.path());
        // The layout is read apart from the view, so the expected places do not come from the code
        // under test. The nodes live only as long as this reference, which is why tags and
        // positions are copied into path.
        engine::RefPtr<Node> layout(engine::LayoutReader::createNode("ditu.csb"));
        for (Node* point : layout->getChildByName("lujing")->getChildren())
            path.push_back(PathPoint{point->getTag(), point->getPosition()});
        roleHome = layout->getChildByName("role")->getPosition();
    }
    void bootIn(const std::string& folder) {
        // The old game is destroyed before the next one boots, so two games never hold the same
        // data folder at once.
        game.reset();
        testsupport::GameHarness::Options options;
        // Booting again on the same folder is what lets a test read back what an earlier run
        // stored.
        options.dataDir = folder;
        boot(options);
    }
    // The map with the avatar at `stop` (stored, as a finished walk leaves it).
    MapView* openMap(int stop = 0, Vec2 place = Vec2(0, 0)) {
        QuibData* d = QuibData::getInstance();
        // Stop and place go in before the screen is opened, because the avatar's starting position
        // is already checked as soon as open returns.
        d->setMap(stop);
        d->setMapRoleX(place.x);
        d->setMapRoleY(place.y);
        // Written out as well, so that a test can later tell a new store from the values it
        // started with.
        QuibLocalManager::getInstance()->onWriteLocal();
        // Null when the map did not come in time, hence the ASSERT_NE around the calls. The
        // helpers below go through view and need a successful call of this first.
        view = open<MapView>(4);
        return view;
    }
    Node* stop(int tag) const { return view->getLayoutChild("step")->getChildByTag(tag); }
    Node* number(int tag) const { return view->getLayoutChild("shuzi")->getChildByTag(tag); }
    Node* role() const { return view->getRole(); }
    // Reads the saved value, not the one QuibData holds in memory; the tests use the difference to
    // see when a store happens.
    static int storedStop() { return engine::UserDefault::getInstance()->getIntegerForKey("map"); }
    static Vec2 storedPlace() {
        engine::UserDefault* s = engine::UserDefault::getInstance();
        return Vec2(s->getFloatForKey("map_role_x"), s->getFloatForKey("map_role_y"));
    }
    // The layout's points with a tag in [from, to], in child order.
    std::vector<Vec2> points(int from, int to) const {
        // Points with equal tags are all kept. For 1 to 3 that is 3 + 4 + 4 = 11 points, in the
        // order of a forward walk.
        std::vector<Vec2> found;
        for (const PathPoint& p : path)
            if (from <= p.tag && p.tag <= to) found.push_back(p.position);
        return found;
    }
    static std::vector<Vec2> positionsOf(const std::vector<Node*>& nodes) {
        std::vector<Vec2> found;
        for (Node* n : nodes) found.push_back(n->getPosition());
        return found;
    }
    // Runs frames for `seconds` and says whether the avatar reached each point of
    // `expected`, in that order.
    ::testing::AssertionResult walks(const std::vector<Vec2>& expected, double seconds) {
        // Index of the point still to be reached. It rises by at most one per frame, so points
        // passed in another order do not count. An empty list succeeds without running a frame.
        size_t next = 0;
        const long frames = long(seconds * 60);
        // The loop ends on the very frame that reaches the last point, so the steps a test takes
        // afterwards are timed from the arrival and not from the end of the allowance.
        for (long i = 0; i < frames && next < expected.size(); ++i) {
            game->stepFrames(1);
            if (role()->getPosition().distance(expected[next]) < 0.01f) ++next;
        }
        if (next == expected.size()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "reached " << next << " of " << expected.size() << " points";
    }

    testsupport::TempFolder data;
    std::vector<PathPoint> path;
    Vec2 roleHome;
    // Borrowed, not owned. Each openMap replaces it, and it is meant for use only while the map is
    // still the screen.
    MapView* view = nullptr;
};

TEST_F(Map, AFreshInstallWalksEveryPointUpToTheStopThenStoresAndOpensItsStage) {
    QuibData::getInstance()->setXuanZeType(1);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(role()->getPosition(), roleHome);
    tap(stop(3));
    const std::vector<Vec2> route = points(1, 3);
    ASSERT_EQ(route.size(), 11u);
    EXPECT_TRUE(walks(route, route.size() * MapView::kStepSeconds + 0.1));
    // The squash and rest: nothing stored yet.
    game->step(0.9);
    // Together with the next step this brackets the store between 0.9 s and 1.05 s after the
    // arrival. The scene is still 4 then, as the pop has yet to run.
    EXPECT_EQ(storedStop(), 0);
    game->step(0.15);
    EXPECT_EQ(storedStop(), 3);
    EXPECT_EQ(storedPlace(), route.back());
    EXPECT_EQ(QuibData::getInstance()->getMap(), 3);
    EXPECT_EQ(switcher()->getCurrentScene(), 4);
    game->step(0.7);
    EXPECT_EQ(switcher()->getCurrentScene(), 6);
}

TEST_F(Map, TheAvatarSquashesThenHopsInPlace) {
    ASSERT_NE(openMap(), nullptr);
    tap(stop(1));
    // The leg to stop 1 has three points, so three steps end the walk and the times below count
    // from the arrival: wide at 0.3 s, narrow at 0.6 s, back to full size by 0.95 s.
    game->step(3 * MapView::kStepSeconds);
    const Vec2 there = role()->getPosition();
    game->step(0.3);
    EXPECT_NEAR(role()->getScaleX(), 1.2, 0.05);
    EXPECT_NEAR(role()->getScaleY(), 0.9, 0.05);
    game->step(0.3);
    EXPECT_NEAR(role()->getScaleX(), 0.9, 0.05);
    game->step(0.35);
    EXPECT_NEAR(role()->getScaleX(), 1, 1e-4);
    // Hopping: up and back down on the same spot.
    game->step(0.25);
    EXPECT_GT(role()->getPositionY(), there.y + 10);
    EXPECT_FLOAT_EQ(role()->getPositionX(), there.x);
}

TEST_F(Map, ChoosingTheStopWhereTheAvatarStandsStoresNothingAndSwitchesAfterThePop) {
    ASSERT_NE(openMap(2, Vec2(300, 300)), nullptr);
    EXPECT_EQ(role()->getPosition(), Vec2(300, 300));
    tap(stop(2));
    // A store now would write this value.
    QuibData::getInstance()->setMapRoleX(1);
    // Two frames short of the 0.7 s pop the map must still be current; three frames on, one past
    // it, the switch must have happened. A walk or squash played by mistake would miss this
    // window.
    game->step(0.7 - 2 * kFrame);
    EXPECT_EQ(role()->getPosition(), Vec2(300, 300));
    EXPECT_EQ(switcher()->getCurrentScene(), 4);
    game->step(3 * kFrame);
    EXPECT_EQ(switcher()->getCurrentScene(), 7);
    EXPECT_FLOAT_EQ(storedPlace().x, 300);
}

TEST_F(Map, WalkingBackGoesStraightToThePreviousStopAndEndsOnTheTargetsLastPoint) {
    ASSERT_NE(openMap(4, points(4, 4).back()), nullptr);
    // The points of leg 4 are skipped, since the avatar goes straight to stop 3. Leg 3 is then
    // walked from its last point to its first, and of leg 2 only the last point is used: 4 + 1 = 5
    // points.
    std::vector<Vec2> expected = points(3, 3);
    expected = std::vector<Vec2>(expected.rbegin(), expected.rend());
    expected.push_back(points(2, 2).back());
    EXPECT_EQ(positionsOf(view->getWalkPath(4, 2)), expected);

    // The number is tapped here instead of the stop's picture; both must start the same walk.
    tap(number(2));
    EXPECT_TRUE(walks(expected, expected.size() * MapView::kStepSeconds + 0.1));
    game->step(1.1);
    EXPECT_EQ(storedStop(), 2);
    EXPECT_EQ(storedPlace(), points(2, 2).back());
}

// A walk between two stops and the tags expected on it, one entry per point, so a leg of four
// points shows its tag four times. A current stop of 0 stands before the first leg.
struct WalkCase {
    int current, target;
    std::vector<int> tags;  // of the points walked, in order
};

class MapWalks : public Map, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(MapWalks, PathPointsFollowTheLegsBetweenTheStops) {
    // The map is opened at stop 0 for every case; getWalkPath is given both ends, so its answer
    // must not depend on the stored stop.
    ASSERT_NE(openMap(), nullptr);
    std::vector<int> tags;
    for (Node* point : view->getWalkPath(GetParam().current, GetParam().target)) tags.push_back(point->getTag());
    EXPECT_EQ(tags, GetParam().tags);
}

// The case 6 to 3 shows the backward rule: nothing of leg 6, legs 5 and 4 whole, then a single
// point of leg 3. Equal stops give an empty path.
INSTANTIATE_TEST_SUITE_P(
    Legs, MapWalks,
    ::testing::Values(WalkCase{0, 1, {1, 1, 1}}, WalkCase{1, 2, {2, 2, 2, 2}}, WalkCase{3, 3, {}},
                      WalkCase{2, 1, {1}}, WalkCase{6, 3, {5, 5, 5, 5, 4, 4, 4, 4, 3}},
                      WalkCase{6, 7, {7, 7, 7}}, WalkCase{7, 6, {6}}));

TEST_F(Map, APickIsTakenOncePerVisitAndTheFingerMayBeLiftedAnywhere) {
    ASSERT_NE(openMap(), nullptr);
    // The finger goes down on stop 1 and comes up elsewhere, yet stop 1 is the pick. The later
    // taps come at once, two frames on and after the walk, and none may change it.
    press(stop(1));
    release(Vec2(700, 1000));
    tap(stop(6));
    game->stepFrames(2);
    tap(view->getLayoutChild("jiangbei"));
    EXPECT_TRUE(walks(points(1, 1), 1.0));
    tap(stop(6));
    // Long enough for the rest before the store (at most 1.05 s) and the 0.7 s pop after it.
    game->step(1.8);
    EXPECT_EQ(storedStop(), 1);
    EXPECT_EQ(switcher()->getCurrentScene(), 5);
}

struct StoredPlace {
    Vec2 place;
    bool applied;
};

class MapPlaces : public Map, public ::testing::WithParamInterface<StoredPlace> {};

TEST_P(MapPlaces, OnlyAPlaceWithBothCoordinatesAboveZeroMovesTheAvatar) {
    ASSERT_NE(openMap(1, GetParam().place), nullptr);
    EXPECT_EQ(role()->getPosition(), GetParam().applied ? GetParam().place : roleHome);
}

// One bad coordinate discards the whole place: (300, 0) must not move the avatar to x 300 at its
// layout height. Zero itself counts as no place.
INSTANTIATE_TEST_SUITE_P(Places, MapPlaces,
                         ::testing::Values(StoredPlace{Vec2(0, 500), false}, StoredPlace{Vec2(300, 0), false},
                                           StoredPlace{Vec2(-5, 300), false}, StoredPlace{Vec2(300, 500), true}));

struct StopScene {
    std::string node;  // "step", "shuzi" or "jiangbei"
    // For "jiangbei" the tag only sets the stop the avatar stands on; the node is found by its
    // name.
    int tag;
    int scene;
};

class MapStops : public Map, public ::testing::WithParamInterface<StopScene> {};

TEST_P(MapStops, EachStopOpensItsSceneWithTheCurtain) {
    QuibData::getInstance()->setXuanZeType(1);
    // Standing there already: no walk, only the pop.
    ASSERT_NE(openMap(GetParam().tag), nullptr);
    const std::string& kind = GetParam().node;
    Node* target = kind == "jiangbei" ? view->getLayoutChild("jiangbei")
                                      : view->getLayoutChild(kind.c_str())->getChildByTag(GetParam().tag);
    tap(target);
    EXPECT_EQ(countEffect("click_btn.mp3"), 1u);
    // Just past the 0.7 s pop. The scene number changes first and the new screen follows behind
    // the curtain, so the screen is checked only after a further 2.2 s.
    game->step(0.75);
    EXPECT_EQ(switcher()->getCurrentScene(), GetParam().scene);
    game->step(2.2);
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(screenName(), "MapView");
}

INSTANTIATE_TEST_SUITE_P(Stops, MapStops,
                         ::testing::Values(StopScene{"step", 1, 5}, StopScene{"step", 2, 7}, StopScene{"step", 3, 6},
                                           StopScene{"step", 4, 8}, StopScene{"step", 5, 9},
                                           StopScene{"step", 6, 16}, StopScene{"shuzi", 5, 9},
                                           StopScene{"jiangbei", 7, 17}));

TEST_F(Map, TheTrophyButtonIsWalkedToLikeASeventhStop) {
    ASSERT_NE(openMap(6, points(6, 6).back()), nullptr);
    tap(view->getLayoutChild("jiangbei"));
    EXPECT_TRUE(walks(points(7, 7), 1.0));
    game->step(1.8);
    EXPECT_EQ(storedStop(), 7);
    EXPECT_EQ(switcher()->getCurrentScene(), 17);
}

TEST_F(Map, TheStoredPlaceSurvivesTheRun) {
    ASSERT_NE(openMap(), nullptr);
    tap(stop(2));
    // Seven steps for legs 1 and 2 (3 + 4 points), then enough time for the store but not for the
    // switch.
    game->step(7 * MapView::kStepSeconds + 1.2);
    ASSERT_EQ(storedStop(), 2);
    bootIn(data.path());
    // The values passed in are those the new run has loaded, so writing them again changes nothing
    // and a failed load would still show.
    ASSERT_NE(openMap(QuibData::getInstance()->getMap(), Vec2(QuibData::getInstance()->getMapRoleX(),
                                                              QuibData::getInstance()->getMapRoleY())),
              nullptr);
    EXPECT_EQ(QuibData::getInstance()->getMap(), 2);
    EXPECT_EQ(role()->getPosition(), points(2, 2).back());
}

TEST_F(Map, TheCloudsDriftToEachOthersStartAndBack) {
    ASSERT_NE(openMap(), nullptr);
    Node* yun1 = view->getLayoutChild("yun1");
    Node* yun2 = view->getLayoutChild("yun2");
    const Vec2 a = yun1->getPosition(), b = yun2->getPosition();
    // A view is up to a frame old when open returns, so the midpoint is compared with a tolerance.
    // The starts below can be compared exactly because the clouds are resting there.
    game->step(MapView::kCloudSeconds / 2);
    EXPECT_LT(yun1->getPosition().distance((a + b) * 0.5f), 3);
    EXPECT_LT(yun2->getPosition().distance((a + b) * 0.5f), 3);
    game->step(MapView::kCloudSeconds / 2 + 0.2);
    EXPECT_EQ(yun1->getPosition(), a);
    EXPECT_EQ(yun2->getPosition(), b);
    // The 0.2 s of slack above was already part of the rest, so a full rest more ends inside the
    // next drift.
    game->step(MapView::kCloudRestSeconds);
    EXPECT_NE(yun1->getPosition(), a);
}

TEST_F(Map, OpeningAStopMarksItNewAndStoresItOnce) {
    MapManager* maps = MapManager::getInstance();
    maps->onOpenMap(3);
    EXPECT_TRUE(maps->getMap(3).open);
    EXPECT_EQ(maps->getNewOpenMap(), 3);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("map3_open"));
    // Clearing the mark makes a second opening visible: it must stay 0 because stop 3 is already
    // open.
    maps->setNewOpenMap(0);
    maps->onOpenMap(3);
    EXPECT_EQ(maps->getNewOpenMap(), 0);

    // Buying needs an open stop that is not bought yet.
    maps->getMapList()[3].buyOpen = false;
    maps->onOpenBuyMap(4);
    EXPECT_FALSE(maps->getMap(4).buyOpen);
    maps->getMapList()[2].buyOpen = false;
    maps->onOpenBuyMap(3);
    EXPECT_TRUE(maps->getMap(3).buyOpen);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("map3_buy_open"));
}

// A stored place is used only when it is a number and on the map; a damaged store
// leaves the avatar at its layout spot.
TEST_F(Map, AStoredPlaceIsUsedOnlyWhenFiniteAndOnTheMap) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec2 stored;
        bool used;
    };
    // The map measures 768 by 1024 with its edges included, so 769 and 1025 are the first whole
    // values outside. 3.4e38 is finite and still refused, which shows that a test for finiteness
    // alone is not enough.
    const Case cases[] = {
        {{120, 300}, true},    {{768, 1024}, true},   // the far corner still counts
        {{inf, 300}, false},   {{120, -inf}, false}, {{nan, 300}, false},
        {{3.4e38f, 300}, false}, {{769, 300}, false}, {{120, 1025}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored.x << ", " << c.stored.y);
        ASSERT_NE(openMap(1, c.stored), nullptr);
        EXPECT_EQ(role()->getPosition(), c.used ? c.stored : roleHome);
    }
    game->step(0.3);  // the curtain goes
    EXPECT_TRUE(game->shot("map-after-a-damaged-place"));
}

// Each stop's number reads on what lies behind it: between its colour and the
// colour most of its box shows, the contrast (as screens measure it for text) is at
// least 3 to 1. White on the pale grass was about 1.5.
double luminance(engine::Color4B c) {
    auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(engine::Color4B a, engine::Color4B b) {
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour is put on top, so the order of the arguments does not matter. Results run
    // from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(Map, EveryStopNumberStandsOutFromWhatIsBehindIt) {
    ASSERT_NE(openMap(), nullptr);
    // Lets the curtain go first; otherwise its pixels would be counted as the background.
    game->step(0.5);
    engine::RefPtr<engine::Image> screen = game->pixels();
    ASSERT_TRUE(screen);
    for (int tag = 1; tag <= 6; ++tag) {
        auto* label = dynamic_cast<engine::Label*>(number(tag));
        ASSERT_NE(label, nullptr) << tag;
        const engine::Rect box = label->getWorldBoundingBox();
        // Pixel count per colour, packed as red, green, blue from the high byte down: (255, 128,
        // 0) becomes 0xFF8000.
        std::map<uint32_t, int> seen;
        for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x)
            for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y) {
                // World y grows upwards while image rows count from the top, so y 0 is read from
                // the last row.
                const engine::Color4B c = screen->getPixel(x, screen->getHeight() - 1 - y);
                ++seen[uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b];
            }
        // With no pixels counted the background would stay black, and a white number would pass
        // with a contrast of 21.
        ASSERT_FALSE(seen.empty()) << tag;
        uint32_t most = 0;
        int count = 0;
        // The commonest colour is taken as the background, which holds while the digit covers less
        // of its box than any one colour behind it. On a tie the lower packed value wins, as the
        // map is sorted.
        for (const auto& [rgb, n] : seen)
            if (n > count) most = rgb, count = n;
        const engine::Color4B behind(uint8_t(most >> 16), uint8_t(most >> 8), uint8_t(most), 255);
        // The number's colour comes from the label and not from the pixels, so blended glyph edges
        // do not affect the result.
        EXPECT_GE(contrast(label->getTextColor(), behind), 3.0)
            << "number " << tag << " on (" << int(behind.r) << ", " << int(behind.g) << ", " << int(behind.b) << ")";
    }
}

}  // namespace
