// The anklet stage played from its map stop to Next as a child would, at a
// tablet's and a phone's window: on the left foot an anklet, a chain link, a
// decoration and a gem, the tick; the right foot the same with other pieces and
// the other gem, the tick; both feet and Next. A picture of every step goes to the
// test's output folder; at each step nothing the stage shows is a placeholder and
// what the child touches lies inside the window. The feet come in with the toenail
// art they left the toenail stage with, and leave as snapshots holding their
// anklets.

#include "JewelleryFixture.h"
#include "stages/foot/Jiao3View.h"
#include "stages/foot/JiaoLianView.h"

namespace jewellerytest {
namespace {

class AnkletPlaythrough : public JewelleryTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void checkedShot(const std::string& name, std::initializer_list<Node*> touched) {
        stepShot(name);
        for (Node* n : touched) expectInWindow(n, name + ": " + (n ? n->getName() : "?"));
    }
    // One foot: the anklet, a chain link, a decoration, a gem, each from its tool.
    void dressFoot(const std::string& foot, int anklet, int chainLink, int decoration, const char* gem) {
        ASSERT_TRUE(tapTool("shoulian", 0.1));
        settleList();
        checkedShot(foot + "-anklets", {tool("shoulian")});
        tapIcon(anklet);
        checkedShot(foot + "-anklet", {icon(anklet)});
        ASSERT_TRUE(tapTool("lianjie", 0.1));
        settleList();
        tapIcon(chainLink);
        checkedShot(foot + "-chain-link", {tool("lianjie"), icon(chainLink)});
        ASSERT_TRUE(tapTool("zhuangshi", 0.1));
        settleList();
        tapIcon(decoration);
        checkedShot(foot + "-decoration", {tool("zhuangshi"), icon(decoration)});
        ASSERT_TRUE(tapTool(gem, 0.6));
        checkedShot(foot + "-gem", {tool(gem), node("duihao")});
    }
};

TEST_P(AnkletPlaythrough, FromTheMapStopToNext) {
    bootAt(GetParam().width, GetParam().height);
    QuibData* data = QuibData::getInstance();
    data->setXuanZeType(2);

    // The toenail stage: the left foot goes up to its work spot, its toenails turn
    // sky blue and the foot is taken there, as the end of a brush stroke takes it
    // (the toenail stage's own playthrough paints them); the right foot was taken
    // at home when the stage opened. Enlarged, the left foot's leg ran out of the
    // window: its snapshot ends there.
    switcher()->changeScene(6, true);
    auto* toenails = waitFor<Jiao3View>(4.0);
    ASSERT_NE(toenails, nullptr);
    game->step(0.5);
    closeAdPopups();
    Node* leftFoot = toenails->getStageNode("jiao_left");
    ASSERT_TRUE(tapNode(leftFoot, 0.8));
    const engine::Color3B sky(0x8f, 0xd0, 0xff);
    Node* bigToe = leftFoot->getChildByTag(1);
    ASSERT_NE(bigToe, nullptr);
    for (Node* layer : bigToe->getChildren()) layer->setColor(sky);
    for (Node* layer : bigToe->getChildren())
        for (Node* picture : layer->getChildren()) picture->setColor(sky);
    const Vec2 bigToeAt = bigToe->getPosition();  // in the foot picture's own pixels
    game->stepFrames(1);
    const engine::Color4B bigToeColour = screenAt(worldOf(bigToe));
    toenails->onSaveLeftJiao();

    MapView* map = openMapAt(5);
    ASSERT_NE(map, nullptr);
    shotPrefix = std::string("anklet-") + GetParam().name + "-";
    stepShot("map");
    ASSERT_TRUE(tapNode(map->getLayoutChild("step")->getChildByTag(5)));
    ASSERT_NE(waitFor<JiaoLianView>(6.0), nullptr);
    auto* anklet = settle<JiaoLianView>();
    ASSERT_NE(anklet, nullptr);
    EXPECT_FALSE(nextShown());
    checkedShot("start", {tool("shoulian"), tool("lianjie"), tool("zhuangshi"), tool("baoshi1"), tool("baoshi2")});

    // The left foot came with its toenail art, and its leg runs on below the ankle
    // where the snapshot ended.
    Node* plainFoot = node("jiao_left/tui");
    ASSERT_NE(plainFoot, nullptr);
    EXPECT_TRUE(near(screenAt(plainFoot->convertToWorldSpace(bigToeAt)), bigToeColour, 30)) << "the big toenail";
    const engine::Color4B skin = screenAt(plainFoot->convertToWorldSpace(Vec2(130, 1200)));
    EXPECT_TRUE(near(screenAt(plainFoot->convertToWorldSpace(Vec2(130, 500))), skin, 20)) << "the leg below the cut";

    dressFoot("left", 3, 1, 5, "baoshi1");
    ASSERT_TRUE(tap("duihao", 0.6));
    checkedShot("left-ticked", {node("you")});
    ASSERT_TRUE(tap("you", 0.3));
    EXPECT_EQ(data->getJiaolianLeftRight(), 2);
    checkedShot("right-foot", {});

    dressFoot("right", 5, 3, 1, "baoshi2");
    ASSERT_TRUE(tap("duihao", 0.6));
    checkedShot("right-ticked", {node("shuang")});
    ASSERT_TRUE(tap("shuang", 0.3));
    EXPECT_TRUE(nextShown());
    // The legs run on out of the window; what was put on them is inside.
    checkedShot("both-feet", {node("jiao_left/pn_jiaolian"), node("jiao_right/pn_jiaolian"),
                              node("jiao_left/zhuangshi_left"), node("jiao_right/zhuangshi_right")});

    // What the snapshots must show: each piece as the screen shows it now.
    struct Spot {
        int side;
        std::string piece;
        Vec2 at;
        engine::Color4B colour;
    };
    std::vector<Spot> spots;
    for (int side : {1, 2}) {
        Node* foot = stage->getSide(side);
        for (Node* piece : foot->getChildren()) {
            const std::string& name = piece->getName();
            if (name == "tui" || name == "jiao" || piece->getChildrenCount() == 0) continue;
            // The middle of what the slot shows; on the anklet, where the gem is
            // not, its second bead.
            Node* shown = name == "baoshi" ? piece->getChildByName("flag") : piece->getChildren()[0];
            const Vec2 at = name == "pn_jiaolian" ? shown->convertToWorldSpace(Vec2(26, 19)) : worldOf(shown);
            spots.push_back({side, name, at, screenAt(at)});
        }
    }
    EXPECT_EQ(spots.size(), 8u) << "anklet, chain link, decoration and gem on each foot";
    goOnWithNext();

    for (const Spot& spot : spots) {
        engine::RenderTexture* shot = spot.side == 1 ? data->getSaveShowLeftJiao() : data->getSaveShowRightJiao();
        ASSERT_NE(shot, nullptr);
        const engine::Color4B seen = snapshotAt(shot, spot.at);
        EXPECT_TRUE(near(seen, spot.colour, 30)) << spot.piece << " on side " << spot.side;
        EXPECT_FALSE(near(seen, skin, 12)) << spot.piece << " on side " << spot.side << " looks like bare skin";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, AnkletPlaythrough, ::testing::ValuesIn(kWindows), windowName);

}  // namespace
}  // namespace jewellerytest
