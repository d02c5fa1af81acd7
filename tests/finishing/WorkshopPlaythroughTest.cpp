// The gem workshop played from its map stop to Next as a child would, at two
// window sizes: the first gem from stone 3, shape 2 and base 1, the second from
// stone 1, shape 1 and base 2, every tool dragged by its tip over its target, and
// a picture of every step in the test's output folder. At each step nothing on the
// scene is a placeholder, and what the child must touch lies wholly inside the window.

#include <ostream>

#include "WorkshopFixture.h"
#include "engine/UserDefault.h"
#include "framework/QuibLocalManager.h"
#include "framework/StepOpacity.h"
#include "menus/MapView.h"
#include "support/StageChecks.h"
#include "support/Windows.h"

namespace gemtest {
namespace {

using Window = testsupport::WindowCase;

class WorkshopPlaythrough : public WorkshopTest, public ::testing::WithParamInterface<Window> {
protected:
    // Nothing on the scene, shown or hidden, is the placeholder box.
    void expectNoPlaceholders(const std::string& step) { testsupport::expectNoPlaceholders(*game, step); }
    // The node's whole drawn box is inside the window.
    static void expectInWindow(const Node* n, const char* what) { testsupport::expectInWindow(n, what); }
    void checkedShot(const std::string& name) {
        stepShot(name);
        expectNoPlaceholders(name);
    }

    // The map with the avatar already at stop 4; its tap opens the workshop.
    void openFromTheMap() {
        boot(GetParam().width, GetParam().height);
        QuibData* d = QuibData::getInstance();
        d->setXuanZeType(1);
        d->setMap(4);
        QuibLocalManager::getInstance()->onWriteLocal();
        switcher()->changeScene(4, true);
        MapView* map = testsupport::waitForScreen<MapView>(*game, 300);
        ASSERT_NE(map, nullptr);
        game->step(0.6);
        closeAdPopups();
        stepShot("map");
        tap(map->getLayoutChild("step")->getChildByTag(4));
        ASSERT_NE(settle(map), nullptr);
        EXPECT_FALSE(nextShown());
    }

    // One gem with a check and a picture after each step.
    void playGem(int t, int s, int b, int gem) {
        checkedShot("start");
        for (int i = 1; i <= 4; ++i) expectInWindow(stone(i), "a stone");
        expectInWindow(part("qiaoyuanshi", "pn_qiao1"), "the anvil");
        placeStone(t);
        ASSERT_EQ(QuibData::getInstance()->getYuanShiType(), t);
        ASSERT_TRUE(waitForTool("chuizi"));
        expectInWindow(tool("chuizi"), "the hammer");
        landHammer();
        expectInWindow(part("chuizi_"), "the hammer on the anvil");
        strike(3);
        EXPECT_EQ(view->getHammerHits(), 3);
        ASSERT_TRUE(part("qiaoyuanshi", "baoshi")->isVisible());
        ASSERT_TRUE(waitForTool("laohuqian"));
        expectInWindow(tool("laohuqian"), "the vise");
        expectInWindow(part("qiaoyuanshi", "baoshi"), "the rough gem");
        clampVise();
        EXPECT_EQ(opacity(machine("pn_damo1")), kOpacityShown);
        for (int i = 1; i <= 4; ++i) expectInWindow(shape(i), "a shape");
        expectInWindow(part("xingzhuang_duihao"), "the shape tick");
        expectInWindow(machine(""), "the machine");
        checkedShot("shapes");
        chooseShape(s);
        ASSERT_EQ(QuibData::getInstance()->getBaoShiXingZhuang(), s);
        ASSERT_TRUE(waitForTool("damo"));
        expectInWindow(tool("damo"), "the polisher");
        polishAndWash();
        ASSERT_EQ(opacity(machine("pn_faguang")), kOpacityShown);
        game->step(0.4);
        for (int i = 1; i <= 3; ++i) expectInWindow(base(s, i), "a base");
        expectInWindow(part("xuanze_duihao"), "the base tick");
        setBase(b);
        ASSERT_EQ(QuibData::getInstance()->getXuanZe(), b);
        ASSERT_TRUE(slot(gem)->isVisible());
        game->step(1.0);
        expectInWindow(slot(gem), "the slot");
        checkedShot("slot-ready");
        setGem(gem);
        EXPECT_EQ(opacity(flag(gem)), kOpacityShown);
        game->step(0.5);
        checkedShot("machine-gone");
    }

    std::string gemPicture(int s, int t) const {
        return "pn_shoujiao4/pn_guocheng/dizuo/pn_baoshi" + std::to_string(s) + "_" + std::to_string(t) + ".png";
    }
    std::string basePicture(int s, int b) const {
        return "pn_shoujiao4/pn_guocheng/dizuo/pn_di" + std::to_string(s) + "_" + std::to_string(b) + ".png";
    }
};

TEST_P(WorkshopPlaythrough, TwoGemsFromTheMapStopToNext) {
    shotPrefix = std::string(GetParam().name) + "-";
    openFromTheMap();
    ASSERT_NE(view, nullptr);
    QuibData* d = QuibData::getInstance();
    EXPECT_EQ(d->getDaMoBaoShi(), 1);

    // The first gem: stone 3, shape 2, base 1.
    playGem(3, 2, 1, 1);
    EXPECT_FALSE(nextShown());
    ASSERT_TRUE(part("wancheng_duihao")->isVisible());
    expectInWindow(part("wancheng_duihao"), "the done tick");
    EXPECT_EQ(picture(flag(1)), gemPicture(2, 3));
    EXPECT_EQ(picture(slot(1)), basePicture(2, 1));
    checkedShot("first-gem-done");

    // The done tick builds the workshop again for the second gem.
    Node* first = view;
    tap(part("wancheng_duihao"));
    EXPECT_EQ(d->getDaMoBaoShi(), 2);
    ASSERT_NE(settle(first), nullptr);
    shotCount = 50;
    playGem(1, 1, 2, 2);

    // Slot 1 holds the first gem (slid in from the left), slot 2 the second.
    EXPECT_EQ(picture(flag(1)), gemPicture(2, 3));
    EXPECT_EQ(picture(slot(1)), basePicture(2, 1));
    EXPECT_EQ(opacity(flag(1)), kOpacityShown);
    EXPECT_EQ(picture(flag(2)), gemPicture(1, 1));
    EXPECT_EQ(picture(slot(2)), basePicture(1, 2));
    EXPECT_NEAR(slot(1)->getPositionX(), 242.32f, 0.01f);
    EXPECT_NEAR(slot(2)->getPositionX(), 493.95f, 0.01f);
    expectInWindow(slot(1), "the first gem's slot");
    expectInWindow(slot(2), "the second gem's slot");
    EXPECT_FALSE(part("wancheng_duihao")->isVisible());
    ASSERT_TRUE(nextShown());
    checkedShot("both-gems-next");

    const auto fields = [d] {
        return std::vector<int>{d->getYuanShiType(),  d->getBaoShiXingZhuang(),  d->getXuanZe(),
                                d->getYuanShiType2(), d->getBaoShiXingZhuang2(), d->getXuanZe2()};
    };
    const std::vector<int> made{1, 1, 2, 3, 2, 1};
    EXPECT_EQ(fields(), made);
    EXPECT_EQ(d->getDaMoBaoShi(), 1);

    // Next: the celebration, then the map. The gems outlive the switch (which reads
    // the store again) and are for this run only: no gem key is written.
    game->tapAt(centre(QuibButtonLayer::getInstance()->getNextItem()));
    game->step(1.0);
    stepShot("next");
    for (int i = 0; i < 300 && !dynamic_cast<MapView*>(screen()); ++i) game->stepFrames(1);
    ASSERT_NE(dynamic_cast<MapView*>(screen()), nullptr);
    EXPECT_EQ(fields(), made);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const char* key : {"YuanShiType", "BaoShiXingZhuang", "XuanZe", "YuanShiType2", "DaMoBaoShi"})
        EXPECT_FALSE(store->hasKey(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(Windows, WorkshopPlaythrough, ::testing::ValuesIn(testsupport::kWindows),
                         testsupport::windowName);

}  // namespace
}  // namespace gemtest
