// The face make-up stage on its fixture layouts: each brush paints its layer at
// the tip its picture marks (the pencil turned), the six steps and Next, the taps,
// the layers blank again after the stage; a mode without layouts builds an empty
// screen; and the stage over the real resources' layouts of the same names.

#include <cmath>

#include "DressMaskFixture.h"
#include "engine/Texture2D.h"
#include "support/PictureAudit.h"

namespace dressmasktest {
namespace {

const testsupport::ToolTips& fixtureTips() {
    static const testsupport::ToolTips tips(std::string(VARNELLE_RESOURCES) +
                                            "/../tests/finishing/fixture/art/tips.tsv");
    return tips;
}

class MakeUpTest : public DressMaskTest {
protected:
    MaskView* open(int mode = 1, bool fixture = true) {
        QuibData::getInstance()->setXuanZeType(mode);
        view = build<MaskView>(fixture);
        panel = view ? view->getPanel() : nullptr;
        game->step(1.0);  // the pages roll in from the last one
        return panel ? view : nullptr;
    }
    Node* layer(const std::string& name) const { return view->getStageNode("face/" + name); }
    Node* tool(const std::string& name) const { return panel->getPageTool(name); }
    // Picks the tool up: down on it and up off the panel; whether a drag began.
    bool pickUp(const std::string& name) {
        Node* t = tool(name);
        if (!t) return false;
        const Vec2 start = centre(t);
        finger = start;
        game->host().touchDown(finger);
        game->stepFrames(1);
        for (int i = 1; i <= 4; ++i) {
            finger = start + Vec2(0, 20.0f * i);
            game->host().touchMove(finger);
            game->stepFrames(1);
        }
        return panel->getDropingView() != nullptr;
    }
    // Moves the finger so that the brush's tip is at `tip`.
    void tipTo(Vec2 tip) {
        finger = tip - (panel->getTip(Vec2(0, 0)));
        game->host().touchMove(finger);
        game->stepFrames(1);
    }
    void stroke(Node* target, int moves = 12) {
        const engine::Rect box = target->getWorldBoundingBox();
        for (int i = 0; i < moves; ++i)
            tipTo(Vec2(box.origin.x + box.size.width * (0.15f + 0.7f * i / (moves - 1)), box.getMidY()));
    }
    void release(double settle = 0.5) {
        game->host().touchUp(finger);
        game->step(settle);
    }
    static std::vector<uint8_t> pixelsOf(Node* n) {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPixels() : std::vector<uint8_t>{};
    }
    static size_t changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        if (a.size() != b.size()) return std::max(a.size(), b.size()) / 4;
        size_t n = 0;
        for (size_t i = 0; i + 3 < a.size(); i += 4)
            n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
        return n;
    }
    static size_t painted(Node* n) {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        if (!sprite || !sprite->getTexture()) return 0;
        size_t count = 0;
        const std::vector<uint8_t>& px = sprite->getTexture()->getPixels();
        for (size_t i = 3; i < px.size(); i += 4) count += px[i] != 0;
        return count;
    }
    const std::vector<bool>& flags() const { return panel->getStepFlags(); }

    MaskView* view = nullptr;
    MaskToolView* panel = nullptr;
    Vec2 finger;
};

TEST_F(MakeUpTest, EachBrushWorksAtTheTipItsPictureMarks) {
    ASSERT_NE(open(), nullptr);
    game->shot("makeup-open");
    EXPECT_EQ(testsupport::placeholdersUnder(view), std::vector<std::string>{});
    struct Case {
        const char* tool;
        const char* picture;  // what the finger drags
        float rotation;
    };
    const Case cases[] = {{"meibi", "lk_1/lk_gj/meibi.png", 45},
                          {"saihong_shua", "lk_1/lk_gj/saihong_shua.png", 0},
                          {"jiemao_shua", "lk_1/lk_gj/jiemao_shua.png", 0},
                          {"konghong", "lk_1/lk_gj/lk_kouhongsy.png", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        ASSERT_TRUE(pickUp(c.tool));
        engine::Sprite* copy = panel->getDropingView();
        EXPECT_EQ(copy->getPictureFile(), c.picture);
        EXPECT_FLOAT_EQ(copy->getRotation(), c.rotation);
        // The offsets of the stage, from the finger, by the copy's size and scale
        // (it is still shrinking from its pick-up pop).
        const float s = copy->getScaleX();
        EXPECT_FLOAT_EQ(copy->getScaleY(), s);
        const float w = copy->getContentSize().width * s, h = copy->getContentSize().height * s;
        const float k = 0.55f * 0.66577375f;
        const Vec2 expected = std::string(c.tool) == "meibi"          ? Vec2(-k * w, k * w)
                              : std::string(c.tool) == "saihong_shua" ? Vec2(-1.15f * w, 1.29f * h)
                                                                      : Vec2(-0.5f * w, 0.5f * h);
        const Vec2 offset = panel->getTip(finger) - finger;
        EXPECT_NEAR(offset.x, expected.x, 0.01f);
        EXPECT_NEAR(offset.y, expected.y, 0.01f);
        // ... which is where the picture marks its working end, as the copy is drawn.
        ASSERT_TRUE(fixtureTips().has(c.picture));
        const Vec2 mark = fixtureTips().tipOn(c.picture, copy->getContentSize().width, copy->getContentSize().height);
        const Vec2 drawn = copy->convertToWorldSpace(Vec2(mark.x, copy->getContentSize().height - mark.y));
        EXPECT_LE(drawn.distance(panel->getTip(finger)), 3.0f * s)
            << "the tip acts at " << panel->getTip(finger).x << "," << panel->getTip(finger).y << ", the mark is drawn at "
            << drawn.x << "," << drawn.y;
        release();
    }
}

TEST_F(MakeUpTest, StrokesPaintTheirLayersAndTheSixStepsShowNextOnce) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        const char* tool;
        const char* layer;
        size_t flag;
        const char* sound;
    };
    const Case cases[] = {{"meibi", "meimao", 1, "shua.mp3"},
                          {"saihong_shua", "saihong", 2, "tumo.mp3"},
                          {"jiemao_shua", "jiemao", 3, "shua.mp3"},
                          {"konghong", "kouhong", 4, "tumo.mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const std::vector<uint8_t> before = pixelsOf(layer(c.layer));
        const size_t sounds = countEffect(c.sound);
        ASSERT_TRUE(pickUp(c.tool));
        if (std::string(c.tool) == "meibi") {
            EXPECT_TRUE(flags()[MaskToolView::kPencilPickedUp]) << "picking the pencil up is a step";
            EXPECT_FALSE(flags()[1]);
        }
        // Off its layer first: painted into the painter (which keeps to the
        // picture), but no sound and no step.
        tipTo(Vec2(700, 560));
        tipTo(Vec2(690, 570));
        EXPECT_FALSE(flags()[c.flag]);
        EXPECT_EQ(countEffect(c.sound), sounds);
        EXPECT_EQ(changed(pixelsOf(layer(c.layer)), before), 0u);
        game->step(0.6);
        stroke(layer(c.layer));
        EXPECT_TRUE(flags()[c.flag]);
        EXPECT_GT(countEffect(c.sound), sounds);
        EXPECT_LE(countEffect(c.sound), sounds + 2) << "at most one sound every half second";
        release();
        EXPECT_GT(changed(pixelsOf(layer(c.layer)), before), 200u);
        EXPECT_FALSE(nextShown());
    }
    game->shot("makeup-painted");
    // The comb, on the second page, is the last step: its tap shows Next.
    Node* bg = panel->getUINode()->getChildByName("bg");
    child->drag(centre(bg) + Vec2(0, -80), centre(bg) + Vec2(-300, -80), 12);
    game->step(0.5);
    ASSERT_EQ(panel->getCurrentPage(), 2);
    ASSERT_TRUE(child->tap(tool("shuzi"), 0.1));
    EXPECT_TRUE(flags()[MaskToolView::kCombUsed]);
    EXPECT_TRUE(nextShown());
    // Shown only while hidden: a further comb tap does not burst it again.
    const size_t bursts = chimes();
    ASSERT_TRUE(child->tap(tool("shuzi"), 0.1));
    EXPECT_EQ(chimes(), bursts);
}

TEST_F(MakeUpTest, TheCombCountsPickedUpAndNextWaitsForAllSix) {
    ASSERT_NE(open(), nullptr);
    Node* bg = panel->getUINode()->getChildByName("bg");
    child->drag(centre(bg) + Vec2(0, -80), centre(bg) + Vec2(-300, -80), 12);
    game->step(0.5);
    EXPECT_FALSE(pickUp("shuzi")) << "the comb is not dragged";
    release();
    EXPECT_TRUE(flags()[MaskToolView::kCombUsed]);
    for (size_t i = 0; i < MaskToolView::kCombUsed; ++i) EXPECT_FALSE(flags()[i]);
    EXPECT_FALSE(nextShown());
    // The tap-only tools flash, the others jump; none of them is a step.
    child->drag(centre(bg) + Vec2(0, -80), centre(bg) + Vec2(-300, -80), 12);
    game->step(0.5);
    ASSERT_EQ(panel->getCurrentPage(), 3);
    Node* compact = tool("saihong");
    child->tap(compact, 0.05);
    EXPECT_NE(compact->getColor(), engine::Color3B::WHITE) << "grey, tinting back";
    game->step(0.6);
    EXPECT_EQ(compact->getColor(), engine::Color3B::WHITE);
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(flags()[i]);
}

TEST_F(MakeUpTest, LeavingBlanksThePaintedLayersForTheNextStage) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(pickUp("saihong_shua"));
    stroke(layer("saihong"));
    release();
    ASSERT_GT(painted(layer("saihong")), 200u);
    EXPECT_EQ(MaskToolView::MaskToolViewInstance, panel);
    ASSERT_NE(open(2), nullptr);  // the old stage goes
    EXPECT_EQ(painted(layer("saihong")), 0u);
    ASSERT_TRUE(pickUp("saihong_shua"));
    tipTo(centre(layer("saihong")));
    release();
    // One dab: the working picture was blanked, not kept from the first stage.
    EXPECT_LT(painted(layer("saihong")), 6000u);
}

TEST_F(MakeUpTest, AModeWithoutLayoutsBuildsAnEmptyScreenThatTakesTouches) {
    ASSERT_NE(open(0), nullptr);
    EXPECT_EQ(view->getUINode(), nullptr);
    EXPECT_EQ(panel->getUINode(), nullptr);
    child->drag(Vec2(300, 100), Vec2(300, 600), 10);
    game->tapAt(Vec2(384, 512));
    game->step(0.5);
    EXPECT_EQ(MaskView::MaskViewInstance, view);
    QuibMainLayer::getInstance()->removeAllChildren();
    game->stepFrames(2);
    EXPECT_EQ(MaskView::MaskViewInstance, nullptr);
    EXPECT_EQ(MaskToolView::MaskToolViewInstance, nullptr);
}

TEST_F(MakeUpTest, OverTheRealResourcesItOpensAndPlaysWithoutFailing) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        ASSERT_NE(open(mode, false), nullptr);
        // The care stages' panels: their tools are no brushes, so nothing paints.
        for (Node* page : panel->getToolNode() ? panel->getToolNode()->getChildren() : std::vector<Node*>{})
            for (Node* t : page->getChildren()) {
                if (!t->isVisible()) continue;
                child->drag(centre(t), centre(t) + Vec2(-40, 200), 10);
                child->tap(t, 0.1);
            }
        game->step(1.0);
        for (size_t i = 0; i < MaskToolView::kCombUsed; ++i) EXPECT_FALSE(panel->getStepFlags()[i]);
    }
}

}  // namespace
}  // namespace dressmasktest
