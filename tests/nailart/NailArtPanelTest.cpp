// The nail-art shelf of both modes: what a tap on each tool opens, which brush a
// drag picks up (the glitter brushes' odd rules), where a stroke starts and what
// it paints, the armed brushes and the tick at the end of a stroke.

#include "NailArtFixture.h"
#include "engine/RenderTexture.h"
#include "framework/QuibDrawManager.h"
#include "stages/foot/Jiao3ToolView.h"
#include "stages/foot/Jiao3View.h"
#include "stages/hand/Shou3ToolView.h"
#include "stages/hand/Shou3View.h"

namespace nailarttest {
namespace {

class NailArtPanelTest : public NailArtTest {
protected:
    // Touch on the tool and release without moving: a tap.
    void tapTool(const std::string& name, int tag = -1) {
        ASSERT_TRUE(tapNode(tool(name, tag)));
        game->stepFrames(1);
    }
};

struct TapCase {
    const char* tool;
    int tag;
    NAILART_LIST opens;
    bool jumps;  // jumps once, as a tap answer
};

TEST_F(NailArtPanelTest, ATapOnAToolOpensItsListAndArmsNothing) {
    const TapCase cases[] = {
        {"zhijiadao", -1, NAILART_SHAPE, true},      {"zhijiayou", -1, NAILART_COLOUR, false},
        {"zhijiayou_shua", -1, NAILART_COLOUR, true}, {"huabi", -1, NAILART_PATTERN, false},
        {"huabi_shua", -1, NAILART_PATTERN, false},  {"liangfenhe", -1, NAILART_GLITTER, false},
        {"pn_liangfenshua", 4, NAILART_GLITTER, false}, {"zhuangshi", -1, NAILART_DECORATION, false},
    };
    for (int mode : {1, 2}) {
        ASSERT_TRUE(openMode(mode)) << mode;
        for (const TapCase& c : cases) {
            SCOPED_TRACE(std::string(c.tool) + " mode " + std::to_string(mode));
            Node* t = tool(c.tool, c.tag);
            const Vec2 home = t->getPosition();
            tapTool(c.tool, c.tag);
            EXPECT_TRUE(list->isVisible());
            EXPECT_EQ(list->getListKind(), c.opens);
            game->step(0.25);
            EXPECT_EQ(t->getPosition() != home, c.jumps);
            EXPECT_EQ(armed(), nullptr);
            game->step(0.6);
        }
        game.reset();
    }
}

struct DragCase {
    int mode;
    const char* tool;
    int tag;
    int glitter;           // the chosen glitter
    const char* dropName;  // "" no drag
    int dropTag;
    const char* picture;   // the dragged picture ("" its own)
    NAILART_LIST opens;    // 0: no list opened by the drag
};

TEST_F(NailArtPanelTest, ADragUpwardsPicksUpTheBrushItsModeGives) {
    const char* glitter3 = "pn_jiao3/pn_ui/pn_liangfen_ui3.png";
    const DragCase cases[] = {
        // Hand: the polish brush and the pen are themselves; any other tool is the
        // chosen glitter's brush.
        {1, "zhijiadao", -1, 3, "", 0, "", NAILART_SHAPE},
        {1, "zhijiayou_shua", -1, 3, "zhijiayou_shua", 13, "pn_jiao3/pn_shiyong/zhijiayou_shua.png", 0},
        {1, "huabi_shua", -1, 3, "huabi_shua", 15, "pn_jiao3/pn_shiyong/pn_huabi.png", NAILART_PATTERN},
        {1, "zhuangshi", -1, 3, "", 0, "", NAILART_DECORATION},
        {1, "zhijiayou", -1, 3, "pn_liangfenshua", 3, glitter3, 0},
        {1, "huabi", -1, 3, "pn_liangfenshua", 3, glitter3, 0},
        {1, "liangfenhe", -1, 3, "pn_liangfenshua", 3, glitter3, 0},
        {1, "pn_liangfenshua", 5, 3, "pn_liangfenshua", 3, glitter3, 0},
        {1, "liangfenhe", -1, 0, "", 0, "", 0},  // after the glitter eraser: none
        // Foot: only a glitter brush drags one, and it is the chosen one too.
        {2, "zhijiadao", -1, 3, "", 0, "", NAILART_SHAPE},
        {2, "zhijiayou_shua", -1, 3, "zhijiayou_shua", 13, "pn_jiao3/pn_shiyong/zhijiayou_shua.png", 0},
        {2, "huabi_shua", -1, 3, "huabi_shua", 15, "pn_jiao3/pn_shiyong/pn_huabi.png", NAILART_PATTERN},
        {2, "zhuangshi", -1, 3, "", 0, "", NAILART_DECORATION},
        {2, "zhijiayou", -1, 3, "", 0, "", 0},
        {2, "huabi", -1, 3, "", 0, "", 0},
        {2, "liangfenhe", -1, 3, "", 0, "", 0},
        {2, "pn_liangfenshua", 5, 3, "pn_liangfenshua", 3, glitter3, 0},
        {2, "pn_liangfenshua", 5, 0, "", 0, "", 0},
    };
    int openMode_ = 0;
    for (const DragCase& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " mode " + std::to_string(c.mode) + " glitter " + std::to_string(c.glitter));
        if (openMode_ != c.mode) {
            game.reset();
            ASSERT_TRUE(openMode(c.mode));
            openMode_ = c.mode;
        }
        panel->getMode().glitter.write(c.glitter);
        const NAILART_LIST before = list->getListKind();
        const bool dragged = pickUp(tool(c.tool, c.tag));
        EXPECT_EQ(dragged, *c.dropName != 0);
        if (dragged) {
            EXPECT_EQ(panel->getDropNode()->getName(), c.dropName);
            EXPECT_EQ(panel->getDropNode()->getTag(), c.dropTag);
            EXPECT_FALSE(panel->getDropNode()->isVisible());
            EXPECT_EQ(panel->getDropingView()->getPictureFile(), c.picture);
            const bool glitter = std::string(c.dropName) == "pn_liangfenshua";
            EXPECT_EQ(panel->getDropingView()->getAnchorPoint(), glitter ? Vec2(1, 0) : Vec2(0.5f, 0.5f));
        }
        EXPECT_EQ(list->getListKind(), c.opens ? c.opens : before);
        release(0.6);
        EXPECT_EQ(panel->getDropingView(), nullptr);
    }
}

TEST_F(NailArtPanelTest, TheDraggedPolishBrushCarriesTheChosenColourOnItsTip) {
    ASSERT_TRUE(openHandNail(1, 3));
    QuibData::getInstance()->setShou3YanSe(7);
    ASSERT_TRUE(pickUp(tool("zhijiayou_shua")));
    engine::Sprite* dragged = panel->getDropingView();
    ASSERT_EQ(dragged->getChildrenCount(), 1u);
    Node* colour = dragged->getChildren().front();
    EXPECT_EQ(colour->getPictureFile(), "pn_shou3/pn_shiyong/yanse7.png");
    EXPECT_EQ(colour->getPosition(), Vec2(NailArtToolView::kColourTipX, NailArtToolView::kColourTipY));
    // The painted point lies under the colour on the tip.
    const Vec2 tip = panel->getTip(finger_);
    EXPECT_TRUE(colour->hitTestWorld(tip));
    release();
}

TEST_F(NailArtPanelTest, EveryStrokeStartsAtTheBrushesTip) {
    for (int mode : {1, 2}) {
        ASSERT_TRUE(openMode(mode));
        panel->getMode().glitter.write(2);
        for (const char* brush : {"zhijiayou_shua", "huabi_shua", "pn_liangfenshua"}) {
            SCOPED_TRACE(std::string(brush) + " mode " + std::to_string(mode));
            // The drag starts on the move that takes the finger off the shelf.
            ASSERT_TRUE(pickUp(tool(brush, std::string(brush) == "pn_liangfenshua" ? 2 : -1)));
            const Vec2 start = QuibDrawManager::getInstance()->getLastPoint();
            game->step(0.45);  // the pick-up's pulse is over: the brush at its drag size
            const Vec2 tip = panel->getTip(finger_);
            EXPECT_GT(tip.distance(finger_), 10.0f);
            EXPECT_NEAR(start.x, tip.x, 1.0f);
            EXPECT_NEAR(start.y, tip.y, 1.0f);
            release(0.6);
        }
        game.reset();
    }
}

TEST_F(NailArtPanelTest, OnTheHandEveryMoveCountsAndOnlyTheNailIsPainted) {
    ASSERT_TRUE(openHandNail(1, 3));
    auto* colour = dynamic_cast<engine::Sprite*>(node("dashouzhi/zhijia/yanse"));
    ASSERT_NE(colour, nullptr);
    engine::Texture2D* blank = colour->getTexture();
    ASSERT_TRUE(pickUp(tool("zhijiayou_shua")));
    // Far off the nail: the step counts, nothing is painted.
    tipTo(Vec2(60, 60));
    EXPECT_TRUE(panel->getProgressFlags()[1]);
    EXPECT_EQ(colour->getTexture(), blank);
    tipTo(centre(colour));
    EXPECT_NE(colour->getTexture(), blank);
    const Vec2 local = colour->convertToNodeSpace(centre(colour));
    EXPECT_EQ(texel(colour, local.x, local.y).a, 255);
    EXPECT_FALSE(panel->getProgressFlags()[2]);
    EXPECT_FALSE(panel->getProgressFlags()[3]);
    release();
    // 0.2 s after the stroke the nail is taken.
    QuibData* data = QuibData::getInstance();
    engine::RenderTexture* earlier = data->getSaveShouZhi();
    ASSERT_NE(earlier, nullptr);
    ASSERT_TRUE(pickUp(tool("zhijiayou_shua")));
    tipTo(centre(colour));
    game->host().touchUp(finger_);
    game->step(0.15);
    EXPECT_EQ(data->getSaveShouZhi(), earlier);
    game->step(0.1);
    EXPECT_NE(data->getSaveShouZhi(), earlier);
}

TEST_F(NailArtPanelTest, OnTheFootAStrokePaintsOnlyTheToesUnderItsTip) {
    ASSERT_TRUE(openFoot(1));
    std::vector<engine::Texture2D*> blank;
    for (int toe = 1; toe <= 5; ++toe)
        blank.push_back(dynamic_cast<engine::Sprite*>(toeLayer("jiao_left", toe, "yanse"))->getTexture());
    auto changed = [&] {
        std::vector<int> toes;
        for (int toe = 1; toe <= 5; ++toe)
            if (dynamic_cast<engine::Sprite*>(toeLayer("jiao_left", toe, "yanse"))->getTexture() != blank[toe - 1])
                toes.push_back(toe);
        return toes;
    };
    ASSERT_TRUE(pickUp(tool("zhijiayou_shua")));
    // Between the big toe and the next: nothing painted, no step.
    const engine::Rect one = toeLayer("jiao_left", 1, "yanse")->getWorldBoundingBox();
    const engine::Rect two = toeLayer("jiao_left", 2, "yanse")->getWorldBoundingBox();
    const float gapX = (one.origin.x + two.origin.x + two.size.width) / 2;  // mirrored: toe 2 lies left of toe 1
    tipTo(Vec2(gapX, one.origin.y + one.size.height * 0.5f));
    EXPECT_TRUE(changed().empty());
    EXPECT_FALSE(panel->getProgressFlags()[0]);
    tipTo(centre(toeLayer("jiao_left", 2, "yanse")));
    EXPECT_EQ(changed(), std::vector<int>{2});
    EXPECT_TRUE(panel->getProgressFlags()[0]);
    tipTo(centre(toeLayer("jiao_left", 4, "yanse")));
    EXPECT_EQ(changed(), (std::vector<int>{2, 4}));
    // The other foot's toes are not this foot's.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(toeLayer("jiao_right", 2, "yanse"))->getPictureFile(),
              "pn_jiao3/pn_jiao/2/pn_yanse0.png");
    // The end of the stroke takes the foot at once.
    engine::RenderTexture* before = QuibData::getInstance()->getSaveJiaoLeft();
    game->host().touchUp(finger_);
    game->stepFrames(1);
    EXPECT_NE(QuibData::getInstance()->getSaveJiaoLeft(), before);
    game->step(0.5);
}

TEST_F(NailArtPanelTest, ArmedBrushesJumpAndTheModesGrowDifferentOnes) {
    for (int mode : {1, 2}) {
        ASSERT_TRUE(openMode(mode));
        const NailArtMode& m = panel->getMode();
        m.glitter.write(3);
        panel->onForeverJumpTool("pn_liangfenshua");
        Node* glitter = tool("pn_liangfenshua", 3);
        EXPECT_EQ(armed(), glitter);
        EXPECT_FLOAT_EQ(glitter->getScale(), mode == 1 ? 1.5f : 1.0f);
        // Its shadow stays down; the other brushes' stay.
        for (Node* t : glitter->getParent()->getChildren()) {
            if (t->getName() == "yingzi") {
                EXPECT_EQ(t->isVisible(), t->getTag() != 3) << t->getTag();
            }
        }
        // A stroke with it: the hand's is back to its size, the foot's never grew.
        paint(glitter, mode == 1 ? node("dashouzhi/zhijia") : toeLayer("jiao_left", 1, "liangfen"), 3);
        EXPECT_FLOAT_EQ(glitter->getScale(), 1.0f);

        m.colour.write(11);
        panel->onForeverJumpTool("zhijiayou_shua");
        Node* polish = tool("zhijiayou_shua");
        EXPECT_EQ(armed(), polish);
        EXPECT_EQ(polish->getChildByName("flag")->getPictureFile(), "pn_shou3/pn_shiyong/yanse11.png");
        EXPECT_FLOAT_EQ(polish->getScale(), mode == 1 ? 1.0f : 1.5f);
        paint(polish, mode == 1 ? node("dashouzhi/zhijia") : toeLayer("jiao_left", 1, "yanse"), 3);
        EXPECT_FLOAT_EQ(polish->getScale(), mode == 1 ? 1.0f : 1.5f);  // the foot's stays big

        // The pen holder arms the pen; the next choice puts the others back.
        panel->onForeverJumpTool("huabi");
        EXPECT_EQ(armed(), tool("huabi_shua"));
        panel->onForeverJumpTool("nothing");
        EXPECT_EQ(armed(), nullptr);
        game.reset();
    }
}

TEST_F(NailArtPanelTest, TheTickComesAtTheEndOfAStrokeWithEveryStepDoneAndPulsesOnce) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(openMode(mode));
        Node* tick = stage->getTick();
        std::vector<bool>& flags = panel->getProgressFlags();
        Node* target = mode == 1 ? node("dashouzhi/zhijia") : toeLayer("jiao_left", 1, "yanse");
        // One step missing: the stroke ends with the tick as it was.
        flags.assign(5, true);
        flags[mode == 1 ? 0 : 3] = false;
        paint(tool("zhijiayou_shua"), target, 2);
        EXPECT_EQ(tick->getActionByTag(SaveFaceView::kTickPulseTag), nullptr);
        EXPECT_EQ(tick->getOpacity(), mode == 1 ? 1 : 255);
        flags.assign(5, true);
        ASSERT_TRUE(pickUp(tool("zhijiayou_shua")));
        tipTo(centre(target));
        EXPECT_EQ(tick->getActionByTag(SaveFaceView::kTickPulseTag), nullptr);  // not while painting
        release(0.1);
        EXPECT_NE(tick->getActionByTag(SaveFaceView::kTickPulseTag), nullptr);
        EXPECT_EQ(tick->getOpacity(), 255);
        // Later strokes add no pulse on top of the running one.
        const size_t running = tick->getNumberOfRunningActions();
        for (int i = 0; i < 3; ++i) paint(tool("zhijiayou_shua"), target, 1);
        EXPECT_EQ(tick->getNumberOfRunningActions(), running);
        game->step(0.5);
        EXPECT_GE(tick->getScale(), SaveFaceView::kTickPulseScale - 0.01f);
        EXPECT_LE(tick->getScale(), 1.01f);
        game.reset();
    }
}

TEST_F(NailArtPanelTest, LeavingTheHandStageStartsItsGlitterAndPatternAgain) {
    ASSERT_TRUE(openHandNail(1, 3));
    QuibData::getInstance()->setShou3LiangFen(1);
    paint(tool("pn_liangfenshua", 1), node("dashouzhi/zhijia"), 6);
    engine::Image* working = QuibDrawManager::getInstance()->getInitImageIcon(std::string(Shou3ToolView::kNailFolder) +
                                                                             "pn_liangfen0.png");
    auto painted = [&] {
        size_t n = 0;
        for (size_t i = 3; i < working->getDataLen(); i += 4) n += working->getData()[i] != 0;
        return n;
    };
    ASSERT_GT(painted(), 0u);
    switcher()->changeScene(4, true);
    game->step(2.2);
    EXPECT_EQ(painted(), 0u);
}

}  // namespace
}  // namespace nailarttest
