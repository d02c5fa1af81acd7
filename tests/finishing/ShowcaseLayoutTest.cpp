// The showcases laid out on a tablet's and a phone's window, with the banner's
// lift: what the child touches (the category buttons, the button back to the
// choice, the figurines) and what was made (the hands or feet) lie wholly inside
// the window, clear of the menu buttons, and clear of the list once it is open;
// nothing is a placeholder. A picture of each, closed and open, goes to the
// test's output folder.

#include <cstdlib>

#include "ShowcaseFixture.h"
#include "engine/Image.h"
#include "ads/KVAppZhuAnNiuView.h"
#include "engine/Scene.h"
#include "support/Controls.h"

namespace showcasetest {
namespace {

using engine::Rect;

bool inside(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

class ShowcaseLayout : public ShowcaseTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    std::vector<std::pair<std::string, Node*>> shown(int mode) const {
        std::vector<std::pair<std::string, Node*>> nodes;
        for (const char* c : {"bg", "zhuozi", "baozhen"}) nodes.emplace_back(std::string("category ") + c, category(c));
        const std::vector<const char*> own = mode == 1 ? std::vector<const char*>{"jiao", "girl", "man", "shou_left", "shou_right", "ren"}
                                                       : std::vector<const char*>{"shou"};
        for (const char* n : own) nodes.emplace_back(n, node(n));
        // The feet run out of the window at the bottom; their toes and ankles do not.
        if (mode == 2)
            for (const char* n : {"jiao_left", "jiao_right"}) nodes.emplace_back(std::string(n) + " (foot)", node(n));
        return nodes;
    }
    static Rect box(Node* n) { return n->getWorldBoundingBox(); }
    // The upper part of a foot node: the foot itself, above the ankle.
    static Rect footOf(Node* n) {
        Rect r = box(n);
        return Rect(r.origin.x, r.origin.y + r.size.height * 0.45f, r.size.width, r.size.height * 0.55f);
    }
};

TEST_P(ShowcaseLayout, WhatIsTouchedOrMadeIsInSightAndClearOfTheButtonsAndTheList) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode == 1 ? "hands" : "feet");
        if (!game) bootAt(GetParam().width, GetParam().height);
        ASSERT_NE(enter(mode), nullptr);
        game->step(1.0);
        const std::string name = std::string(mode == 1 ? "hands-" : "feet-") + GetParam().name;
        EXPECT_TRUE(game->shot(name + "-closed"));
        EXPECT_EQ(testsupport::placeholdersUnder(game->host().scene()), std::vector<std::string>{});

        const Rect window(0, 0, float(GetParam().width), float(GetParam().height));
        QuibButtonLayer* buttons = QuibButtonLayer::getInstance();
        std::vector<Rect> menu;
        for (Node* item : std::vector<Node*>{buttons->getNextItem(), buttons->getSetOnItem(), buttons->getCollectItem(),
                                             buttons->getMapItem(), buttons->getAppButton()}) {
            if (!item || !item->isVisible()) continue;
            const Rect r = box(item);
            // Next pulses up to 1.2 times its size.
            menu.emplace_back(r.origin.x - r.size.width * 0.1f, r.origin.y - r.size.height * 0.1f, r.size.width * 1.2f,
                              r.size.height * 1.2f);
        }
        for (auto& [what, n] : shown(mode)) {
            ASSERT_NE(n, nullptr) << what;
            const Rect r = what.find("(foot)") != std::string::npos ? footOf(n) : box(n);
            EXPECT_TRUE(inside(r, window)) << what << " is cut by the window's edge";
            for (const Rect& m : menu) EXPECT_FALSE(r.intersectsRect(m)) << what << " is under a menu button";
        }

        ASSERT_TRUE(openList("baozhen"));
        EXPECT_TRUE(game->shot(name + "-open"));
        const Rect panel = box(list()->getUINode()->getChildByName("bg"));
        for (auto& [what, n] : shown(mode)) {
            const Rect r = what.find("(foot)") != std::string::npos ? footOf(n) : box(n);
            EXPECT_FALSE(r.intersectsRect(panel)) << what << " is under the open list";
        }
    }
}

// The feet rest on the cushion: below its top edge only table and cushion show,
// never a leg running down over them (the layout's own legs run furthest down);
// above it the feet show.
TEST_P(ShowcaseLayout, NoLegShowsBelowTheCushionTheFeetRestOn) {
    bootAt(GetParam().width, GetParam().height);
    ASSERT_NE(enter(2), nullptr);
    game->step(1.0);
    Node* cushion = node("dianzi");
    ASSERT_NE(cushion, nullptr);
    const Rect pad = box(cushion);
    const float padTop = pad.getMaxY() - pad.size.height * 0.1f;  // the cushion's round top edge
    engine::RefPtr<engine::Image> screen = game->pixels();
    ASSERT_TRUE(screen);
    const auto skin = [](engine::Color4B c) {
        const auto near = [&](int r, int g, int b) {
            return std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8;
        };
        return near(0xff, 0xdc, 0xc8) || near(0xf3, 0xb9, 0x9e);
    };
    for (const char* foot : {"jiao_left", "jiao_right"}) {
        const Rect r = box(node(foot));
        int below = 0, above = 0;
        for (float dx : {-0.2f, 0.0f, 0.2f}) {
            const int x = int(r.getMidX() + dx * r.size.width);
            for (int y = 0; y < int(r.getMaxY()) && y < screen->getHeight(); ++y) {
                if (!skin(screen->getPixel(x, screen->getHeight() - 1 - y))) continue;
                if (y < padTop) ++below;
                else ++above;
            }
        }
        EXPECT_EQ(below, 0) << foot << ": a leg shows below the cushion's top";
        EXPECT_GT(above, int(r.size.height * 0.3f)) << foot << ": the foot does not show above the cushion";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ShowcaseLayout, ::testing::ValuesIn(kWindows), windowName);

// The menu folded out over a showcase: its column runs down the left edge where the
// category buttons stand, so they shrink away while it is out and come back when
// it folds in; no two buttons ever lie on each other.
class ShowcaseUnderTheMenu : public ShowcaseTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ShowcaseUnderTheMenu, TheCategoryButtonsMakeRoomWhileTheMenuIsOut) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode == 1 ? "hands" : "feet");
        if (!game) bootAt(GetParam().width, GetParam().height);
        ASSERT_NE(enter(mode), nullptr);
        game->step(1.0);
        Node* panel = categories();
        ASSERT_NE(panel, nullptr);
        QuibButtonLayer* buttons = QuibButtonLayer::getInstance();
        EXPECT_EQ(panel->getScale(), 1);

        ASSERT_TRUE(child->tap(buttons->getSetOnItem(), 0.6));
        EXPECT_TRUE(buttons->getIsOpen());
        EXPECT_EQ(panel->getScale(), 0);
        EXPECT_EQ(testsupport::controlFaults(), std::vector<std::string>{});
        EXPECT_TRUE(game->shot(std::string(mode == 1 ? "hands-" : "feet-") + GetParam().name + "-menu"));

        ASSERT_TRUE(child->tap(buttons->getSetOffItem(), 0.6));
        EXPECT_FALSE(buttons->getIsOpen());
        EXPECT_EQ(panel->getScale(), 1);
        EXPECT_EQ(testsupport::controlFaults(), std::vector<std::string>{});
        // Back, they open their lists again.
        ASSERT_TRUE(openList("zhuozi"));
        EXPECT_TRUE(list()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ShowcaseUnderTheMenu, ::testing::ValuesIn(testsupport::kEveryWindow),
                         windowName);

// The controls check itself, on the hand showcase's button back to the choice: a
// button that just touches the window's edge passes, one pixel further is cut
// off; the same at the top of the banner's band; and over a menu button it is an
// overlap.
TEST_F(ShowcaseLayout, TheControlsCheckDrawsItsLinesAtTheEdgesOfTheWindowAndTheBanner) {
    // With a promotion server, so that the house banner's band is there to check against.
    testsupport::GameHarness::Options options;
    options.promoServer = testsupport::kSilentPromoServer;
    bootAt(options);
    ASSERT_NE(game ? enter(1) : nullptr, nullptr);
    game->step(1.0);
    ASSERT_EQ(testsupport::controlFaults(), std::vector<std::string>{});
    Node* back = node("jiao");
    ASSERT_NE(back, nullptr);
    auto drawn = [&] {
        for (const testsupport::Control& c : testsupport::shownControls())
            if (c.what == "showcase jiao") return c.box;
        return Rect();
    };
    const float band = testsupport::bannerBandTop();
    ASSERT_GT(band, 0) << "the banner shows on the showcase";
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Moves the button by (dx, dy) window pixels.
    auto shift = [&](float dx, float dy) {
        const Vec2 world = back->getParent()->convertToWorldSpace(back->getPosition()) + Vec2(dx, dy);
        back->setPosition(back->getParent()->convertToNodeSpace(world));
    };
    auto faults = [] { return testsupport::controlFaults().size(); };

    shift(win.width - drawn().getMaxX(), 0);
    EXPECT_EQ(faults(), 0u) << "flush with the right edge";
    shift(1, 0);
    EXPECT_EQ(faults(), 1u) << "a pixel past it";
    shift(-200, band - drawn().getMinY());
    EXPECT_EQ(faults(), 0u) << "standing on the banner's band";
    shift(0, -1);
    EXPECT_EQ(faults(), 1u) << "a pixel into it";
    const Rect gear = QuibButtonLayer::getInstance()->getSetOnItem()->getWorldBoundingBox();
    shift(gear.getMidX() - drawn().getMidX(), gear.getMidY() - drawn().getMidY());
    const std::vector<std::string> over = testsupport::controlFaults();
    ASSERT_EQ(over.size(), 1u);
    EXPECT_NE(over[0].find("overlap"), std::string::npos) << over[0];
}

}  // namespace
}  // namespace showcasetest
