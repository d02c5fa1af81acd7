// The toenail-art stage played through as a child would, at a tablet's and a
// phone's window, with a picture of every step.

#include "NailArtFixture.h"
#include "stages/foot/Jiao3View.h"

namespace nailarttest {
namespace {

class JiaoArtPlaythrough : public NailArtTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    // The foot's toes' layer of that name, in toe order.
    std::vector<Node*> layers(const std::string& foot, const std::string& layer) const {
        std::vector<Node*> found;
        if (Node* f = node(foot))
            for (Node* toe : f->getChildren())
                if (Node* l = toe->getChildByName(layer)) found.push_back(l);
        return found;
    }
    // One stroke of a brush over every toe of the foot.
    void paintToes(Node* brush, const std::string& foot, const std::string& layer) {
        ASSERT_TRUE(pickUp(brush)) << "the brush did not come off the shelf";
        for (Node* l : layers(foot, layer)) scrub(l, 4, 5, 0.8f);
        release();
    }
    // Shape, colour, glitter, pattern and a decoration on the chosen foot.
    // The decoration is tapped, or dragged out of its list onto the big toe.
    void dressFoot(const std::string& foot, int colour, const std::string& tag, bool dragDecoration) {
        openList(NAILART_SHAPE);
        tapIcon(5, 0.8);
        stepShot(tag + "-shape");
        openList(NAILART_COLOUR);
        tapIcon(colour, 0.3);
        paintToes(tool("zhijiayou_shua"), foot, "yanse");
        stepShot(tag + "-colour");
        openList(NAILART_GLITTER);
        tapIcon(3, 0.3);
        paintToes(tool("pn_liangfenshua", 3), foot, "liangfen");
        stepShot(tag + "-glitter");
        openList(NAILART_PATTERN);
        tapIcon(1, 0.3);
        paintToes(tool("huabi_shua"), foot, "huawen");
        stepShot(tag + "-pattern");
        openList(NAILART_DECORATION);
        if (dragDecoration) {
            QuibListIconView* gem = icon(5);
            ASSERT_NE(gem, nullptr);
            finger_ = centre(gem);
            game->host().touchDown(finger_);
            game->stepFrames(1);
            const Vec2 toe = centre(toeLayer(foot, 1, "zhuangshi"));
            for (int i = 1; i <= 20; ++i) {
                finger_ = centre(gem) + (toe - centre(gem)) * (i / 20.0f);
                game->host().touchMove(finger_);
                game->stepFrames(1);
            }
            stepShot(tag + "-decoration-dragged");
            release(0.5);
            EXPECT_EQ(toeLayer(foot, 1, "zhuangshi")->getChildrenCount(), 1u);
        } else {
            tapIcon(1, 0.8);
        }
        stepShot(tag + "-decoration");
    }
};

TEST_P(JiaoArtPlaythrough, BothFeetToNext) {
    auto* view = open<Jiao3View>(2, GetParam().width, GetParam().height);
    ASSERT_NE(view, nullptr);
    shotPrefix = std::string("jiao3-") + GetParam().name + "-";
    stepShot("start");
    ASSERT_TRUE(tap("jiao_left", 0.7));
    stepShot("left-foot");
    dressFoot("jiao_left", 7, "left", false);
    game->step(1.0);
    stepShot("left-tick");
    EXPECT_GT(node("duihao")->getScale(), 0.85f);
    ASSERT_TRUE(tap("duihao", 1.0));
    stepShot("left-done");
    EXPECT_EQ(view->getFeetDone(), 1);
    EXPECT_FALSE(NailArtStageView::isNextShown());

    ASSERT_TRUE(tap("jiao_right", 0.7));
    stepShot("right-foot");
    dressFoot("jiao_right", 11, "right", true);
    game->step(1.0);
    ASSERT_TRUE(tap("duihao", 1.0));
    stepShot("right-done");
    EXPECT_EQ(view->getFeetDone(), 2);
    EXPECT_TRUE(NailArtStageView::isNextShown());

    goOnWithNext();
}

INSTANTIATE_TEST_SUITE_P(Windows, JiaoArtPlaythrough, ::testing::ValuesIn(kWindows), windowName);

}  // namespace
}  // namespace nailarttest
