// Seeded touch storms through the real game: several fingers tapping visible nodes,
// dragging from the tool slots, back keys, the button layer's scene switches and
// cancels, a few thousand events; then a liveness check: every finger up, popups
// closed, the map reached and a stop opened by a real tap. No sequence of input
// may leave the game unable to take touches.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <ostream>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/HousePopups.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "framework/GameFixture.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibDropView.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibUiLayer.h"
#include "menus/HomeView.h"
#include "menus/MapView.h"
#include "menus/TrophyOpenView.h"
#include "menus/XuanZeView.h"

namespace {

using engine::Node;
using engine::Vec2;

constexpr int kFingers = 4;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

void collectVisible(Node* node, std::vector<Node*>& out) {
    for (Node* child : node->getChildren()) {
        if (!child->isVisible() || child->getOpacity() == 0) continue;
        const engine::Size size = child->getContentSize();
        if (size.width > 0 && size.height > 0) out.push_back(child);
        collectVisible(child, out);
    }
}

void collectDropViews(Node* node, std::vector<QuibDropView*>& out) {
    for (Node* child : node->getChildren()) {
        if (auto* view = dynamic_cast<QuibDropView*>(child)) out.push_back(view);
        collectDropViews(child, out);
    }
}

// Whether a finger pressing here would start on the exit dialog's quit button: that
// ends the run, and a game that has ended runs no more frames.
bool onQuitButton(Vec2 p) {
    Node* dialog = runningScene()->getChildByName("tuichu");
    Node* panel = dialog ? dialog->findDescendant("zhuti") : nullptr;
    Node* quit = panel ? panel->getChildByName("tuichu") : nullptr;
    if (!quit || !quit->isVisibleInTree()) return false;
    std::vector<Node*> parts{quit};
    collectVisible(quit, parts);
    for (Node* part : parts)
        if (part->getWorldBoundingBox().containsPoint(p)) return true;
    return false;
}

template <class T>
int countInScene() {
    int n = 0;
    for (Node* child : runningScene()->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
    return n;
}

struct StormCase {
    unsigned seed;
    int startScene;  // where the storm begins
    int stageScene;  // the stage it goes back to, as a stop of the map would
    int mode;        // hands 1, feet 2
    int events;
};

void PrintTo(const StormCase& c, std::ostream* os) {
    *os << "seed " << c.seed << " from scene " << c.startScene << " (stage " << c.stageScene << ", mode " << c.mode
        << ")";
}

std::string caseName(const ::testing::TestParamInfo<StormCase>& info) {
    return "seed" + std::to_string(info.param.seed) + "_scene" + std::to_string(info.param.startScene) + "_mode" +
           std::to_string(info.param.mode);
}

class TouchStorm : public fwtest::GameTest, public ::testing::WithParamInterface<StormCase> {
protected:
    struct Finger {
        bool down = false;
        Vec2 at;
        Vec2 step;
        int movesLeft = 0;
        bool cancelAtEnd = false;
    };

    void SetUp() override {
        GameTest::SetUp();
        boot();
        rng.seed(GetParam().seed);
        QuibData::getInstance()->setXuanZeType(GetParam().mode);
        switchTo(GetParam().startScene);
        game->step(1.0);
    }

    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vec2 anywhere() { return Vec2(uniform(0, 768), uniform(0, 1024)); }
    int freeFinger() {
        for (int tries = 0; tries < kFingers; ++tries) {
            const int id = 1 + int(pick(kFingers));
            if (!fingers[id].down) return id;
        }
        return -1;
    }

    void down(int id, Vec2 p) {
        // A finger that would quit the game presses the corner instead.
        if (onQuitButton(p)) p = Vec2(2, 2);
        fingers[id].down = true;
        fingers[id].at = p;
        dispatcher()->touchBegan(id, p);
        ++events;
    }
    void up(int id, bool cancel) {
        Finger& f = fingers[id];
        if (!f.down) return;
        if (cancel)
            dispatcher()->touchCancelled(id, f.at);
        else
            dispatcher()->touchEnded(id, f.at);
        f = Finger();
        ++events;
    }
    // One frame: every finger in a gesture moves once, and ends when its moves are done.
    void frame() {
        for (int id = 1; id <= kFingers; ++id) {
            Finger& f = fingers[id];
            if (!f.down || f.movesLeft <= 0) continue;
            f.at = f.at + f.step;
            dispatcher()->touchMoved(id, f.at);
            ++events;
            if (--f.movesLeft == 0) up(id, f.cancelAtEnd);
        }
        game->stepFrames(1);
        scenesSeen.insert(switcher()->getCurrentScene());
        dragFrames += QuibEffectLayer::getInstance()->hasLiveDrag();
    }

    void tapVisibleNode() {
        std::vector<Node*> nodes;
        collectVisible(runningScene(), nodes);
        const int id = freeFinger();
        if (nodes.empty() || id < 0) return;
        down(id, app::HeadlessHost::centreOf(nodes[pick(nodes.size())]));
        // Lifted at once, or after a few frames of holding still.
        fingers[id].step = Vec2(0, 0);
        fingers[id].movesLeft = int(pick(4));
        if (fingers[id].movesLeft == 0) up(id, false);
    }
    void dragFromToolSlot() {
        Node* screen = QuibMainLayer::getInstance()->getUINode();
        if (!screen) return;
        std::vector<QuibDropView*> panels;
        collectDropViews(screen, panels);
        std::vector<Node*> slots;
        for (QuibDropView* panel : panels) collectVisible(panel, slots);
        const int id = freeFinger();
        if (slots.empty()) {
            headForStage(screen, id);
            return;
        }
        if (id < 0) return;
        ++dragStarts;
        // Mostly where a drag began before (the tool in its slot); else the finger pokes
        // around the panel, a few places, until something comes along.
        const bool wasDragging = QuibEffectLayer::getInstance()->hasLiveDrag();
        Node* slot = nullptr;
        // A touch can take nodes of the panel away at once: each poke goes only
        // where a node still is.
        std::vector<engine::WeakPtr<Node>> places(slots.begin(), slots.end());
        for (int poke = 0; poke < 6; ++poke) {
            slot = grabbed.get() && poke == 0 && pick(3) != 0 ? grabbed.get() : places[pick(places.size())].get();
            if (!slot) continue;
            down(id, app::HeadlessHost::centreOf(slot));
            if (wasDragging || QuibEffectLayer::getInstance()->hasLiveDrag()) break;
            up(id, false);
        }
        if (!fingers[id].down) return;
        if (!wasDragging) grabbed = slot;
        const Vec2 from = fingers[id].at;
        Finger& f = fingers[id];
        f.movesLeft = 5 + int(pick(60));
        f.step = (anywhere() - from) * (1.0f / float(f.movesLeft));
        f.cancelAtEnd = pick(10) == 0;
    }
    // Off the stages a child heads back there: the home screen's start, a hand or a
    // foot and OK on the choice, the stage's stop on the map; all real taps.
    void headForStage(Node* screen, int id) {
        if (id < 0) return;
        Node* target = nullptr;
        if (auto* home = dynamic_cast<HomeView*>(screen)) {
            target = home->getStart();
        } else if (auto* choice = dynamic_cast<XuanZeView*>(screen)) {
            Node* ok = choice->getOk();
            target = ok && ok->isVisibleInTree() && pick(2) == 0 ? ok : pick(2) == 0 ? choice->getShou() : choice->getJiao();
        } else if (auto* map = dynamic_cast<MapView*>(screen)) {
            Node* stops = map->getLayoutChild("step");
            target = stops ? stops->getChildByTag(GetParam().stageScene == 5 ? 1 : 2) : nullptr;
        }
        if (!target) return;
        down(id, app::HeadlessHost::centreOf(target));
        up(id, false);
    }

    // Taps a button of the button layer, if it shows it.
    bool tapButton(engine::MenuItemImage* item) {
        const int id = freeFinger();
        if (!item || !item->isVisibleInTree() || id < 0) return false;
        down(id, app::HeadlessHost::centreOf(item));
        up(id, false);
        return true;
    }
    // Only real taps: a switch made by calling the game would also clear a game
    // gone deaf, and hide the very fault this storm looks for.
    void buttonLayerSwitch() {
        QuibButtonLayer* buttons = QuibButtonLayer::getInstance();
        if (!buttons->getIsOpen()) {
            if (!tapButton(buttons->getSetOnItem())) return;
            for (int i = 0; i < 25; ++i) frame();  // the buttons swing out
        }
        const bool switched = tapButton(pick(2) == 0 ? buttons->getMapItem() : buttons->getHomeItem());
        // Children often grab at the tool right after, while the old stage still shows.
        if (switched && toolInSlot() && pick(5) < 4) grabAfterSwitch();
    }
    // The node a drag began on before, shown and not being dragged now.
    bool toolInSlot() const {
        Node* tool = grabbed.get();
        return tool && tool->isVisibleInTree() && !QuibEffectLayer::getInstance()->hasLiveDrag();
    }
    // Within the 0.3 s the old screen still shows, a finger (lifted first if all are
    // down) takes the tool where a drag began before, and holds it past the clearing.
    void grabAfterSwitch() {
        for (int i = int(pick(18)); i > 0; --i) frame();
        Node* tool = grabbed.get();
        if (!tool) return;
        int id = freeFinger();
        if (id < 0) {
            id = 1 + int(pick(kFingers));
            up(id, false);
        }
        down(id, app::HeadlessHost::centreOf(tool));
        lateGrabs += QuibEffectLayer::getInstance()->getChildByName("drop_view") != nullptr;
        Finger& f = fingers[id];
        f.movesLeft = 20 + int(pick(60));
        f.step = (anywhere() - f.at) * (1.0f / float(f.movesLeft));
    }
    void cancelSome() {
        if (pick(4) == 0) {
            dispatcher()->cancelAllTouches();  // the window lost focus
            for (Finger& f : fingers) f = Finger();
            ++events;
            return;
        }
        for (int id = 1; id <= kFingers; ++id)
            if (fingers[id].down) {
                up(id, true);
                return;
            }
    }

    void storm(int total) {
        while (events < total) {
            const size_t r = pick(100);
            if (r < 25) {
                tapVisibleNode();
            } else if (r < 60) {
                dragFromToolSlot();
            } else if (r < 62) {
                game->keyBack();
                ++events;
            } else if (r < 64 || (r < 70 && toolInSlot())) {
                // Also more often on a stage whose tool waits in its slot.
                buttonLayerSwitch();
            } else if (r < 73) {
                cancelSome();
            } else if (r < 79) {
                // The close button of an ad or another popup when one is up (a child
                // closes what stands in the way), else a corner outside every popup.
                const int id = freeFinger();
                if (id > 0) {
                    const Node* close = testsupport::houseCloseButton();
                    if (!close) close = popupCloseButton();
                    down(id, close ? app::HeadlessHost::centreOf(close) : Vec2(2, 2));
                    up(id, false);
                }
            }
            const int waitFrames = int(pick(r < 80 ? 3 : 25));
            for (int i = 0; i < waitFrames; ++i) frame();
            frame();
        }
    }

    // The shown "close" button of the top-most popup on the UI layer, if any.
    static Node* popupCloseButton() {
        Node* close = nullptr;
        for (Node* popup : QuibUiLayer::getInstance()->getChildren())
            if (Node* c = popup->findDescendant("close"); c && c->isVisibleInTree()) close = c;
        return close;
    }
    // As a child would: each popup's "close" button closes it.
    void closePopups() {
        for (int i = 0; i < 20; ++i) {
            if (testsupport::housePopups() > 0) {
                testsupport::closeHousePopups(*game);
            } else {
                Node* close = popupCloseButton();
                if (!close) return;
                game->tapAt(app::HeadlessHost::centreOf(close));
            }
            game->step(0.5);
        }
    }

    static bool curtainUp() { return QuibEffectLayer::getInstance()->getChildByName("LoadingView") != nullptr; }
    // Until a switch under way has built its screen and its curtain has gone.
    void settle() {
        for (int frame = 0; frame < 6 * 60 && (curtainUp() || !screen()); ++frame) game->stepFrames(1);
    }

    // Every finger up, popups closed, the map reached, and a stop opened by a tap.
    void expectAlive() {
        for (int id = 1; id <= kFingers; ++id) up(id, false);
        game->step(3.0);
        closePopups();
        game->step(3.0);  // a switch an ad's close started
        closePopups();
        EXPECT_FALSE(QuibEffectLayer::getInstance()->hasLiveDrag());
        EXPECT_EQ(QuibEffectLayer::getInstance()->getChildByName("drop_view"), nullptr)
            << "a dragged picture was left behind";
        // Before anything could clear a deaf game: a tap reaches what lies below the drag guard.
        int heard = 0;
        auto* probe = engine::EventListenerTouchOneByOne::create();
        probe->onTouchBegan = [&heard](engine::Touch*, engine::Event*) {
            ++heard;
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(probe, QuibEffectLayer::kTouchPriority + 1);
        game->tapAt(Vec2(384, 512));
        dispatcher()->removeEventListener(probe);
        EXPECT_EQ(heard, 1) << "the drag guard swallows every touch";
        // A trophy won during the storm may stand between the map and the stop once
        // (its popup opens the shelf instead), and a pick the storm made on the map may
        // still be under way: then the map is reached again.
        for (int visit = 0; visit < 6 && !(switcher()->getCurrentScene() == 5 && !curtainUp()); ++visit) {
            settle();
            if (screenName() != "MapView") {
                QuibButtonLayer::getInstance()->onMap();  // the map button's own call
                game->step(countInScene<TrophyOpenView>() > 0 ? 5.0 : 0.5);
                closePopups();
                continue;
            }
            auto* map = dynamic_cast<MapView*>(screen());
            ASSERT_NE(map, nullptr);
            if (map->getClickNode()) {  // the storm's own pick, still walking
                game->step(10.0);
                continue;
            }
            Node* stop = map->getLayoutChild("step")->getChildByTag(1);
            ASSERT_NE(stop, nullptr);
            game->tapAt(app::HeadlessHost::centreOf(stop));
            const bool stopHeard = map->getClickNode() == stop;
            EXPECT_TRUE(stopHeard) << "a tap on the first stop was not heard";
            if (!stopHeard) break;
            for (int frame = 0; frame < 20 * 60 && switcher()->getCurrentScene() == 4; ++frame) game->stepFrames(1);
            settle();
        }
        ASSERT_EQ(switcher()->getCurrentScene(), 5) << "the first stop did not open";
        game->step(2.5);
        EXPECT_NE(dynamic_cast<QuibDropView*>(screen()), nullptr) << "no care stage was built";
    }

    std::mt19937 rng;
    std::array<Finger, kFingers + 1> fingers{};
    int events = 0;
    std::set<int> scenesSeen;
    int dragFrames = 0;
    int dragStarts = 0;
    int lateGrabs = 0;  // drags seen right after a switch started
    engine::WeakPtr<Node> grabbed;  // the last node a drag began on
};

TEST_P(TouchStorm, LeavesTheGameAbleToTakeTouches) {
    const auto start = std::chrono::steady_clock::now();
    storm(GetParam().events);
    const double stormSeconds = game->time();
    expectAlive();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string scenes;
    for (int id : scenesSeen) scenes += " " + std::to_string(id);
    std::printf("storm seed %u: %d events over %.0f s of game time (%d frames dragging; scenes%s), %.1f s on the clock\n",
                GetParam().seed, events, stormSeconds, dragFrames, scenes.c_str(), wall);
    std::printf("  %d touches on a tool panel, %d grabs while a switch started\n", dragStarts, lateGrabs);
    // The storm reached a tool panel and dragged something there.
    EXPECT_GT(dragFrames, 0);
    EXPECT_LT(wall, 240.0);
}

// Each storm starts on a care stage, hands or feet. When they were chosen, all but
// seeds 3 and 7 left the game deaf for good while the screen being left still took
// touches during a switch.
INSTANTIATE_TEST_SUITE_P(Seeds, TouchStorm,
                         ::testing::Values(StormCase{1, 7, 7, 1, 3000}, StormCase{2, 5, 5, 2, 3000}, StormCase{3, 7, 7, 2, 3000},
                                           StormCase{4, 5, 5, 1, 3000}, StormCase{5, 7, 7, 1, 3000}, StormCase{6, 5, 5, 2, 3000},
                                           StormCase{7, 7, 7, 2, 3000}, StormCase{8, 5, 5, 1, 3000}, StormCase{10, 5, 5, 2, 3000},
                                           StormCase{11, 7, 7, 2, 3000}, StormCase{14, 5, 5, 2, 3000}, StormCase{16, 5, 5, 1, 3000},
                                           StormCase{18, 5, 5, 2, 3000}, StormCase{19, 7, 7, 2, 3000}),
                         caseName);

}  // namespace

namespace {

class StormEnd : public fwtest::GameTest {};

// What one seeded one-finger storm left behind on the map, as a fixed script: the
// menu folded out, its collection opened and closed (the menu stays out). The next
// tap on a stop is the button layer's, which folds the menu in and swallows the
// touch; the stop takes the one after.
TEST_F(StormEnd, AfterTheCollectionTheFirstTapFoldsTheMenuAndTheSecondOpensTheStop) {
    boot();
    QuibData::getInstance()->setXuanZeType(1);
    switchTo(4);
    game->step(3.0);
    auto* map = dynamic_cast<MapView*>(screen());
    ASSERT_NE(map, nullptr);
    for (const char* line : {"tap set_on", "wait 0.5", "tap collect", "wait 0.5", "tap CollectionView/close", "wait 0.5",
                             "expect set_off visible", "expect CollectionView missing"})
        ASSERT_EQ(game->run(line), "ok") << line;

    ASSERT_EQ(game->run("tap step#1"), "ok");
    EXPECT_EQ(map->getClickNode(), nullptr) << "the stop took the tap that folds the menu";
    game->step(0.5);
    EXPECT_EQ(game->run("expect set_off hidden"), "ok");
    EXPECT_EQ(game->run("expect set_on visible"), "ok");

    ASSERT_EQ(game->run("tap step#1"), "ok");
    EXPECT_EQ(map->getClickNode(), map->getLayoutChild("step")->getChildByTag(1));
    for (int frame = 0; frame < 20 * 60 && switcher()->getCurrentScene() == 4; ++frame) game->stepFrames(1);
    EXPECT_EQ(switcher()->getCurrentScene(), 5);
}

}  // namespace
