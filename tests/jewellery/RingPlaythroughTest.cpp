// The ring stage played from its map stop to Next as a child would, at a tablet's
// and a phone's window: the left hand's middle finger gets a ring and both gems in
// turn, the thumb a second ring and gem, the right hand a ring and gem on its ring
// finger, then both hands and Next. A picture of every step goes to the test's
// output folder; at each step nothing the stage shows is a placeholder and what
// the child touches lies inside the window. The hands come in with the nail art
// they left the nail-art stage with, and leave as snapshots holding their rings.

#include "JewelleryFixture.h"
#include "framework/StepOpacity.h"
#include "stages/hand/Shou3View.h"
#include "stages/hand/ShouLianListView.h"
#include "stages/hand/ShouLianView.h"

namespace jewellerytest {
namespace {

class RingPlaythrough : public JewelleryTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(RingPlaythrough, FromTheMapStopToNext) {
    boot(GetParam().width, GetParam().height);
    QuibData* data = QuibData::getInstance();
    data->setXuanZeType(1);

    // The nail-art stage, left with a sky-blue index nail on the left hand and a
    // lemon ring-finger nail on the right one (its own playthrough paints them):
    // the switch away takes both hands.
    switcher()->changeScene(6, true);
    auto* nailArt = waitFor<Shou3View>(4.0);
    ASSERT_NE(nailArt, nullptr);
    game->step(0.5);
    closeAdPopups();
    const engine::Color3B sky(0x8f, 0xd0, 0xff), lemon(0xff, 0xe0, 0x7a);
    Vec2 leftNailAt, rightNailAt;
    engine::Color4B leftNailColour, rightNailColour;
    for (auto [hand, finger, colour, at, seen] :
         {std::tuple{"shou_left", 2, sky, &leftNailAt, &leftNailColour},
          std::tuple{"shou_right", 4, lemon, &rightNailAt, &rightNailColour}}) {
        Node* nail = nullptr;
        for (Node* child : nailArt->getStageNode(hand)->getChildren())
            if (child->getName() == "zhijia" && child->getTag() == finger) nail = child;
        ASSERT_NE(nail, nullptr);
        for (Node* layer : nail->getChildren()) layer->setColor(colour);
        *at = nail->getPosition();  // in the hand picture's own pixels
        game->stepFrames(1);
        *seen = screenAt(worldOf(nail));
    }

    // The map, its fifth stop, the ring stage.
    MapView* map = openMapAt(5);
    ASSERT_NE(map, nullptr);
    shotPrefix = std::string("rings-") + GetParam().name + "-";
    stepShot("map");
    EXPECT_NE(data->getSaveShouLeft(), nullptr);
    EXPECT_NE(data->getSaveShouRight(), nullptr);
    ASSERT_TRUE(tapNode(map->getLayoutChild("step")->getChildByTag(5)));
    auto* rings = waitFor<ShouLianView>(6.0);
    ASSERT_NE(rings, nullptr);
    settle<ShouLianView>();
    EXPECT_FALSE(nextShown());
    checkedShot("start", {tool("shoulian"), tool("baoshi1"), tool("baoshi2")});

    // The left hand came with its nail art, drawn as a left hand: the index nail is
    // sky blue where the plain one was (the right hand waits hidden).
    const Vec2 leftNail = node("wuzhi_left/wuzhi")->convertToWorldSpace(leftNailAt);
    EXPECT_TRUE(near(screenAt(leftNail), leftNailColour, 30)) << "left index nail at " << leftNail.x << "," << leftNail.y;
    for (int finger = 1; finger <= 5; ++finger)
        expectInWindow(partOf(1, "jiantou", finger), "an arrow");

    // Middle finger: the ring box whitens; its list; ring 3; the first gem, then
    // the second in its place; the tick and the right-hand button come.
    ASSERT_TRUE(tapNode(fingerArea(1, 3), 0.3));
    EXPECT_EQ(data->getShouZhi(), 3);
    checkedShot("finger", {fingerArea(1, 3)});
    ASSERT_TRUE(tapTool("shoulian", 0.1));
    settleList();
    checkedShot("ring-list", {});
    tapIcon(3);
    EXPECT_EQ(data->getShouLian(), 3);
    checkedShot("ring", {icon(3)});
    ASSERT_TRUE(tapTool("baoshi1", 0.5));
    checkedShot("first-gem", {tool("baoshi1"), node("duihao"), node("you")});
    ASSERT_TRUE(tapTool("baoshi2", 0.5));
    checkedShot("second-gem", {tool("baoshi2")});
    EXPECT_EQ(partOf(1, "baoshi", 3)->getOpacity(), kOpacityShown);

    // The tick closes the list; the thumb gets ring 1 (icon 0, at once) and a gem.
    ASSERT_TRUE(tap("duihao", 0.7));
    checkedShot("ticked", {});
    ASSERT_TRUE(tapNode(fingerArea(1, 1), 0.3));
    ASSERT_TRUE(tapTool("shoulian", 0.1));
    settleList();
    tapIcon(0, 0.3);
    checkedShot("thumb-ring", {fingerArea(1, 1), icon(0)});
    // Icon 0 opens no gem tool; ring 1 from the list does.
    tapIcon(1);
    ASSERT_TRUE(tapTool("baoshi1", 0.5));
    checkedShot("thumb-gem", {});

    // The right hand: its ring finger gets ring 5 and the second gem.
    ASSERT_TRUE(tap("you", 0.6));
    EXPECT_EQ(data->getShouLianLeftisRight(), 2);
    const Vec2 rightNail = node("wuzhi_right/wuzhi")->convertToWorldSpace(rightNailAt);
    EXPECT_TRUE(near(screenAt(rightNail), rightNailColour, 30)) << "right ring-finger nail";
    checkedShot("right-hand", {});
    ASSERT_TRUE(tapNode(fingerArea(2, 4), 0.3));
    ASSERT_TRUE(tapTool("shoulian", 0.1));
    settleList();
    tapIcon(5);
    ASSERT_TRUE(tapTool("baoshi2", 0.5));
    checkedShot("right-ring-and-gem", {fingerArea(2, 4), icon(5), node("shuangshou")});

    // Both hands side by side, then Next.
    ASSERT_TRUE(tap("shuangshou", 0.8));
    EXPECT_TRUE(nextShown());
    checkedShot("both-hands", {node("wuzhi_left"), node("wuzhi_right")});
    // What the snapshots must show: each ring and gem as the screen shows it now.
    struct Spot {
        int side;
        const char* group;
        int finger;
        Vec2 at;
        engine::Color4B colour;
    };
    std::vector<Spot> spots;
    for (auto [side, finger] : {std::pair{1, 3}, std::pair{1, 1}, std::pair{2, 4}})
        for (const char* group : {"jiezi", "baoshi"}) {
            Node* part = partOf(side, group, finger);
            ASSERT_NE(part, nullptr);
            Vec2 at = worldOf(part);
            if (std::string(group) == "jiezi") {
                // Beside the seat in the middle: the band itself.
                at = part->convertToWorldSpace(Vec2(20, 0));
            }
            spots.push_back({side, group, finger, at, screenAt(at)});
        }
    const engine::Color4B skin = screenAt(worldOf(partOf(1, "jiezi", 3)) + Vec2(0, -60));
    goOnWithNext();

    // The hands were captured for the showcase with their rings and gems on.
    for (const Spot& spot : spots) {
        engine::RenderTexture* shot = spot.side == 1 ? data->getSaveShowLeftShou() : data->getSaveShowRightShou();
        ASSERT_NE(shot, nullptr);
        const engine::Color4B seen = snapshotAt(shot, spot.at);
        EXPECT_TRUE(near(seen, spot.colour, 30)) << spot.group << " of finger " << spot.finger << " on side " << spot.side;
        EXPECT_FALSE(near(seen, skin, 12)) << spot.group << " of finger " << spot.finger << " looks like bare skin";
    }
    EXPECT_TRUE(data->getisLevel5());
    EXPECT_TRUE(data->getisSaveYouShou());
}

INSTANTIATE_TEST_SUITE_P(Windows, RingPlaythrough, ::testing::ValuesIn(kWindows), windowName);

}  // namespace
}  // namespace jewellerytest
