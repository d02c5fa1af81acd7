// The rules of the four care stages that a player notices, one table each, over a
// small set-up: the stage opened, the groups the earlier steps clear set as they
// leave them, and the tool under test brought in directly.
//   - what one move of a tool does to a target, move by move;
//   - the targets a tool leaves alone until their partner is gone;
//   - a release just under and just over each step's threshold;
//   - the pixels a stroke paints, at two window sizes;
//   - the painter's working copies after the stage is left and opened again;
//   - the water trickles' start;
//   - where the waiting and the finished tools stand, on any window;
//   - the blink once Next shows.

#include <algorithm>
#include <cstdint>

#include "StagesFixture.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibEffectLayer.h"
#include "framework/StepOpacity.h"
#include "stages/foot/Jiao1ToolView.h"
#include "stages/foot/Jiao2ToolView.h"
#include "stages/hand/Shou1ToolView.h"
#include "stages/hand/Shou2ToolView.h"

namespace stagestest {
namespace {

using engine::Node;
using engine::Vec2;

enum class Care { Hand, Foot, Nail, Toenail };

struct CareInfo {
    const char* name;
    int scene, mode;
    const char* body;  // the group that holds the hand or foot and what is on it
};

const CareInfo& infoOf(Care care) {
    static const CareInfo infos[] = {
        {"hand", 5, 1, "shou/"}, {"foot", 5, 2, "girl/jiaoshang/"}, {"nail", 7, 1, "shou/"}, {"toenail", 7, 2, "jiao/"}};
    return infos[static_cast<int>(care)];
}

struct Window {
    const char* name;
    int width, height;
};
const Window kTablet{"Tablet", 768, 1024};
const Window kPhone{"Phone", 1080, 1920};

class CareRules : public StagesTest {
public:
    using StagesTest::jumpTo;
    using StagesTest::node;
    using StagesTest::pickUp;
    using StagesTest::release;
    using StagesTest::setAll;
    using StagesTest::tipOver;
    using StagesTest::waitForTool;
    using StagesTest::work;

    bool openCare(Care care, Window size = kTablet) {
        care_ = care;
        return open<CareStageView>(infoOf(care).scene, infoOf(care).mode, size.width, size.height) != nullptr;
    }
    std::string body(const std::string& name) const { return infoOf(care_).body + name; }
    Node* part(const std::string& name) const { return node(body(name)); }
    std::vector<Node*> parts(const std::string& group) const { return children(body(group)); }
    void setAllOf(const std::string& group, uint8_t opacity) { setAll(body(group), opacity); }
    std::string current() const { return panel->getCurrentTool(); }
    void wait(double seconds) { game->step(seconds); }

    // One move of the tip over each member of the group.
    void sweep(const std::string& group) {
        for (Node* member : parts(group)) tipOver(member, 1);
    }
    // The cream gate of the care stages opens when the whitening cream is picked
    // up with every ointment blob wiped off.
    void openCreamGate() {
        setAllOf("yaogao", kOpacityGone);
        ASSERT_TRUE(jumpTo("meibai"));
        ASSERT_TRUE(pickUp("meibai"));
        release();
    }
    // The ointment step played: the red spots gone, five blobs, the clock run; the
    // gauze is the current tool.
    void runOintmentClock() {
        setAllOf("hong", kOpacityGone);
        ASSERT_TRUE(jumpTo("yaogao"));
        ASSERT_TRUE(pickUp("yaogao"));
        sweep("yaogao");
        release();
        ASSERT_TRUE(waitForTool("zhijin"));
    }
    bool circleShown() const { return QuibEffectLayer::getInstance()->getChildByName("circle_head") != nullptr; }

protected:
    Care care_ = Care::Hand;
};

// ---- what one move does --------------------------------------------------------------

struct MoveCase {
    const char* name;
    Care care;
    const char* tool;
    const char* target;  // "group#index", or a single node
    int start;           // its opacity when the tool comes
    int amount;          // taken per move; a negative amount is a fill that adds
    int moves;           // moves until it is gone (or full)
    std::vector<const char*> cleared = {};  // groups the steps before have cleared
    bool creamGate = false;
    bool afterClock = false;
};

class MoveRule : public CareRules, public ::testing::WithParamInterface<MoveCase> {
protected:
    Node* target(const std::string& where) const {
        const size_t hash = where.find('#');
        if (hash == std::string::npos) return part(where);
        const std::vector<Node*> members = parts(where.substr(0, hash));
        const size_t index = std::stoul(where.substr(hash + 1));
        return index < members.size() ? members[index] : nullptr;
    }
};

TEST_P(MoveRule, EachMoveChangesTheTargetByItsAmount) {
    const MoveCase& c = GetParam();
    ASSERT_TRUE(openCare(c.care));
    for (const char* group : c.cleared) setAllOf(group, kOpacityGone);
    if (c.creamGate) openCreamGate();
    if (c.afterClock) runOintmentClock();
    Node* t = target(c.target);
    ASSERT_NE(t, nullptr);
    t->setOpacity(static_cast<uint8_t>(c.start));
    ASSERT_TRUE(jumpTo(c.tool));
    ASSERT_TRUE(pickUp(c.tool));
    int expected = c.start;
    for (int move = 1; move <= c.moves; ++move) {
        if (c.amount > 0) {
            expected = expected > c.amount ? expected - c.amount : 0;
        } else {
            expected = expected < 240 ? expected - c.amount : 255;
        }
        tipOver(t, 1);
        ASSERT_EQ(t->getOpacity(), expected) << "after move " << move;
    }
    EXPECT_EQ(expected, c.amount > 0 ? 0 : 255) << "the case's move count";
    release();
}

INSTANTIATE_TEST_SUITE_P(
    Care, MoveRule,
    ::testing::Values(
        MoveCase{"HandFileOnACallus", Care::Hand, "cuodao", "laojian#0", 255, 15, 17},
        MoveCase{"HandDisinfectantOnARedSpot", Care::Hand, "xiaodushui", "hong#0", 255, 15, 17, {"laojian"}},
        MoveCase{"HandGauzeOnABlob", Care::Hand, "zhijin", "yaogao#0", 200, 51, 4, {}, false, true},
        MoveCase{"HandSprayOnTheDirt", Care::Hand, "huasa1", "pn_ni", 255, 15, 17},
        MoveCase{"HandSkinCream", Care::Hand, "hufushuang", "hufushuang", 1, -15, 17, {}, true},
        MoveCase{"FootFileOnABlister", Care::Foot, "cuodao", "pao#0", 255, 5, 51},
        MoveCase{"FootDisinfectantOnARedSpot", Care::Foot, "xiaodushui", "hong#0", 255, 15, 17, {"pao"}},
        MoveCase{"FootGauzeOnABlob", Care::Foot, "zhijin", "yaogao#0", 200, 15, 14, {}, false, true},
        MoveCase{"FootSprayOnTheDirt", Care::Foot, "huasa1", "zang", 255, 15, 17},
        MoveCase{"FootSkinCream", Care::Foot, "hufushuang", "hufushuang", 1, -15, 17, {}, true},
        MoveCase{"NailScraperOnAHair", Care::Nail, "guamaodao", "mao#0", 255, 15, 17},
        MoveCase{"NailRemoverOnPolish", Care::Nail, "xijiashui", "zhijiayou#0", 255, 15, 17},
        MoveCase{"NailFileOnACrack", Care::Nail, "cuodao", "liehen#0", 255, 5, 51, {"zhijiayou"}},
        MoveCase{"NailSkinCream", Care::Nail, "hufushuang", "hufushuang", 1, -15, 17},
        MoveCase{"ToenailScraperOnAHair", Care::Toenail, "guamaodao", "mao#0", 255, 15, 17},
        MoveCase{"ToenailRemoverOnPolish", Care::Toenail, "xiaodushui", "zhijiayou#0", 255, 15, 17},
        MoveCase{"ToenailFileOnACrack", Care::Toenail, "cuodao", "liehen#0", 255, 15, 17, {"zhijiayou"}},
        MoveCase{"ToenailShowerOnTheDirt", Care::Toenail, "huasa", "pn_zanghui", 255, 15, 17},
        MoveCase{"ToenailSkinCream", Care::Toenail, "hufushuang", "pn_hufushuang", 1, -15, 17}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what waits for its partner ------------------------------------------------------

struct GateCase {
    const char* name;
    Care care;
    const char* tool;
    const char* group;  // what the tool works on
    const char* gate;   // the partner (same tag) that must be gone first
    size_t flag;
    int startOpacity;   // of the worked members when the tool comes
    int afterOneMove;   // of a member whose partner is gone
};

class GateRule : public CareRules, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateRule, ATargetWaitsUntilItsPartnerIsGone) {
    const GateCase& c = GetParam();
    ASSERT_TRUE(openCare(c.care));
    setAllOf(c.gate, kOpacityGone);
    setAllOf(c.group, static_cast<uint8_t>(c.startOpacity));
    const std::vector<Node*> worked = parts(c.group);
    ASSERT_GE(worked.size(), 2u);
    Node* waiting = worked[0];
    Node* free = worked[1];
    Node* partner = part(c.gate)->getChildByTag(waiting->getTag());
    ASSERT_NE(partner, nullptr);
    partner->setOpacity(kOpacityShown);  // still there
    ASSERT_TRUE(jumpTo(c.tool));
    ASSERT_TRUE(pickUp(c.tool));

    tipOver(waiting, 5);
    EXPECT_EQ(waiting->getOpacity(), c.startOpacity) << "worked while its partner is there";
    EXPECT_FALSE(panel->getStepFlag(c.flag));
    tipOver(free, 1);
    EXPECT_EQ(free->getOpacity(), c.afterOneMove);
    EXPECT_TRUE(panel->getStepFlag(c.flag));
    release();
}

INSTANTIATE_TEST_SUITE_P(
    Care, GateRule,
    ::testing::Values(GateCase{"HandDisinfectantWaitsForTheCallus", Care::Hand, "xiaodushui", "hong", "laojian",
                               Shou1ToolView::kStepDisinfectant, kOpacityShown, 240},
                      GateCase{"HandOintmentWaitsForTheRedSpot", Care::Hand, "yaogao", "yaogao", "hong",
                               Shou1ToolView::kStepOintment, kOpacityPending, kOpacityShown},
                      GateCase{"FootDisinfectantWaitsForTheBlister", Care::Foot, "xiaodushui", "hong", "pao",
                               Jiao1ToolView::kStepDisinfectant, kOpacityShown, 240},
                      GateCase{"FootOintmentWaitsForTheRedSpot", Care::Foot, "yaogao", "yaogao", "hong",
                               Jiao1ToolView::kStepOintment, kOpacityPending, kOpacityShown},
                      GateCase{"NailFileWaitsForBarePolish", Care::Nail, "cuodao", "liehen", "zhijiayou",
                               Shou2ToolView::kStepFile, kOpacityShown, 250},
                      GateCase{"ToenailFileWaitsForBarePolish", Care::Toenail, "cuodao", "liehen", "zhijiayou",
                               Jiao2ToolView::kStepFile, kOpacityShown, 240}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a release just under and just over each threshold -------------------------------

using Play = void (*)(CareRules&);

struct ThresholdCase {
    const char* name;
    Care care;
    const char* tool;
    const char* next;  // "" when no tool follows
    Play setUp;        // what the steps before leave
    Play under;        // drags ending in a release just under the threshold
    Play over;         // the move that crosses it and a release
};

class ThresholdRule : public CareRules, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdRule, TheStepEndsAtTheFirstReleaseOverItsThreshold) {
    const ThresholdCase& c = GetParam();
    ASSERT_TRUE(openCare(c.care));
    if (c.setUp) c.setUp(*this);
    ASSERT_TRUE(jumpTo(c.tool));
    c.under(*this);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(current(), c.tool) << "released just under";
    c.over(*this);
    EXPECT_EQ(current(), c.next) << "released just over";
}

// Second spray: only `pending` drops can still be revealed; one sweep over all.
void rinseWith(CareRules& t, size_t pending) {
    std::vector<Node*> drops = t.parts("shuizhu");
    ASSERT_GE(drops.size(), pending);
    for (size_t i = 0; i < drops.size(); ++i) drops[i]->setOpacity(i < pending ? kOpacityPending : kOpacityGone);
    t.work("huasa2", drops, 1);
}
void revealOneMoreDrop(CareRules& t, size_t index) {
    Node* drop = t.parts("shuizhu")[index];
    drop->setOpacity(kOpacityPending);
    t.work("huasa2", {drop}, 1);
    t.wait(0.2);  // and the peeling skin's fade
}
// Gauze: every blob rubbed `moves` times but the first, which gets one fewer.
void gauzeAllButOneMove(CareRules& t, int moves) {
    const std::vector<Node*> blobs = t.parts("yaogao");
    t.work("zhijin", {blobs.front()}, moves - 1);
    t.work("zhijin", {blobs.begin() + 1, blobs.end()}, moves);
}
// All members of a group but the last get one move of the tool.
void allButTheLast(CareRules& t, const char* tool, const char* group) {
    const std::vector<Node*> members = t.parts(group);
    t.work(tool, {members.begin(), members.end() - 1}, 1);
}
void ointmentOnAllButOne(CareRules& t) {
    allButTheLast(t, "yaogao", "yaogao");
    EXPECT_EQ(t.node("pn_zhong")->getScale(), 0.0f) << "the clock came with four blobs";
}
void ointmentOnTheLast(CareRules& t) {
    t.work("yaogao", {t.parts("yaogao").back()}, 1);
    EXPECT_GT(t.node("pn_zhong")->getScale(), 0.0f);
    t.waitForTool("zhijin");
}
// Skin cream: 16 moves fill it to 241, the 17th to 255; the tap hint comes at
// the release once it is full.
void fillCream(CareRules& t, const char* layer, int moves, bool full) {
    t.work("hufushuang", {t.part(layer)}, moves);
    EXPECT_EQ(t.circleShown(), full);
}
// First spray: every bubble up as the soap leaves them; the bubbles rinsed and the
// dirt faded to 15.
void bubblesUp(CareRules& t) { t.setAllOf("paopao", kOpacityShown); }
void rinseBubblesAndDirtTo15(CareRules& t, const char* dirt) {
    ASSERT_TRUE(t.pickUp("huasa1"));
    t.sweep("paopao");
    while (t.part(dirt)->getOpacity() > 15) t.tipOver(t.part(dirt), 1);
    ASSERT_EQ(t.part(dirt)->getOpacity(), 15);
    t.release();
}

INSTANTIATE_TEST_SUITE_P(
    Care, ThresholdRule,
    ::testing::Values(
        ThresholdCase{"HandWhiteningCream50Moves", Care::Hand, "meibai", "huasa2",
                      [](CareRules& t) { t.openCreamGate(); },
                      [](CareRules& t) { t.work("meibai", {t.part("meibaishuang")}, 49); },
                      [](CareRules& t) { t.work("meibai", {t.part("meibaishuang")}, 1); }},
        ThresholdCase{"FootWhiteningCream50MovesOverDrags", Care::Foot, "meibai", "huasa2",
                      [](CareRules& t) { t.openCreamGate(); },
                      [](CareRules& t) {
                          t.work("meibai", {t.part("jiaoshi")}, 25);
                          t.work("meibai", {t.part("jiaoshi")}, 24);
                      },
                      [](CareRules& t) { t.work("meibai", {t.part("jiaoshi")}, 1); }},
        ThresholdCase{"HandSecondSpray20Drops", Care::Hand, "huasa2", "maojin2",
                      [](CareRules& t) { t.openCreamGate(); }, [](CareRules& t) { rinseWith(t, 19); },
                      [](CareRules& t) { revealOneMoreDrop(t, 19); }},
        ThresholdCase{"FootSecondSpray6Drops", Care::Foot, "huasa2", "maojin2", [](CareRules& t) { t.openCreamGate(); },
                      [](CareRules& t) { rinseWith(t, 5); },
                      [](CareRules& t) {
                          revealOneMoreDrop(t, 5);
                          EXPECT_EQ(t.part("sipi")->getOpacity(), kOpacityPending)
                              << "the peeling skin fades as the step ends";
                      }},
        ThresholdCase{"HandGauzeEveryBlobGone", Care::Hand, "zhijin", "meibai",
                      [](CareRules& t) { t.runOintmentClock(); }, [](CareRules& t) { gauzeAllButOneMove(t, 4); },
                      [](CareRules& t) { t.work("zhijin", {t.parts("yaogao").front()}, 1); }},
        ThresholdCase{"FootGauzeEveryBlobGone", Care::Foot, "zhijin", "meibai",
                      [](CareRules& t) { t.runOintmentClock(); }, [](CareRules& t) { gauzeAllButOneMove(t, 14); },
                      [](CareRules& t) { t.work("zhijin", {t.parts("yaogao").front()}, 1); }},
        ThresholdCase{"HandOintmentClockNeedsFiveBlobs", Care::Hand, "yaogao", "zhijin",
                      [](CareRules& t) { t.setAllOf("hong", kOpacityGone); }, ointmentOnAllButOne, ointmentOnTheLast},
        ThresholdCase{"FootOintmentClockNeedsFiveBlobs", Care::Foot, "yaogao", "zhijin",
                      [](CareRules& t) { t.setAllOf("hong", kOpacityGone); }, ointmentOnAllButOne, ointmentOnTheLast},
        ThresholdCase{"HandFirstSprayWaitsForTheDirt", Care::Hand, "huasa1", "maojin", bubblesUp,
                      [](CareRules& t) { rinseBubblesAndDirtTo15(t, "pn_ni"); },
                      [](CareRules& t) { t.work("huasa1", {t.part("pn_ni")}, 1); }},
        ThresholdCase{"FootFirstSprayNeedsOnlyTheBubbles", Care::Foot, "huasa1", "maojin", bubblesUp,
                      [](CareRules& t) { allButTheLast(t, "huasa1", "paopao"); },
                      [](CareRules& t) {
                          t.work("huasa1", {t.parts("paopao").back()}, 1);
                          EXPECT_GT(t.part("zang")->getOpacity(), kOpacityGone);
                      }},
        ThresholdCase{"HandSkinCreamFull", Care::Hand, "hufushuang", "", [](CareRules& t) { t.openCreamGate(); },
                      [](CareRules& t) { fillCream(t, "hufushuang", 16, false); },
                      [](CareRules& t) { fillCream(t, "hufushuang", 1, true); }},
        ThresholdCase{"ToenailSkinCreamFull", Care::Toenail, "hufushuang", "", nullptr,
                      [](CareRules& t) { fillCream(t, "pn_hufushuang", 16, false); },
                      [](CareRules& t) { fillCream(t, "pn_hufushuang", 1, true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- painted pixels --------------------------------------------------------------------

struct Layer {
    const char* node;
    const char* key;     // the working copy's key
    const char* source;  // what the brush puts there
};

struct PaintCase {
    const char* name;
    Care care;
    const char* tool;
    std::vector<Layer> layers;
    const char* before = "";  // a tool whose stroke, through the same points, comes first
    bool creamGate = false;
    const char* dirt = "";    // washed off by the first spray by then
};

const char* const kMeibai0 = "pn_shou1/pn_shiyong/pn_meibai0.png";
const char* const kMeibai = "pn_shou1/pn_shiyong/pn_meibai.png";
const char* const kShouSipi = "pn_shou1/pn_shoushang/pn_sipi.png";
const char* const kShouSipi0 = "pn_shou1/pn_shoushang/pn_sipi0.png";
const char* const kSipihong = "pn_shou1/pn_shoushang/pn_sipihong.png";
const char* const kSipihong0 = "pn_shou1/pn_shoushang/pn_sipihong0.png";
const char* const kHushou0 = "pn_shou1/pn_shiyong/pn_hushou0.png";
const char* const kHushou = "pn_shou1/pn_shiyong/pn_hushou.png";
const char* const kJiaozhis0 = "pn_jiao1/pn_shiyong/pn_jiaozhis0.png";
const char* const kJiaozhis = "pn_jiao1/pn_shiyong/pn_jiaozhis.png";
const char* const kJiaoSipi = "pn_jiao1/pn_jiao/pn_sipi.png";
const char* const kJiaoSipi0 = "pn_jiao1/pn_jiao/pn_sipi0.png";
const char* const kHushous0 = "pn_shou2/pn_shiyong/pn_hushous0.png";
const char* const kHushous = "pn_shou2/pn_shiyong/pn_hushous.png";
const char* const kHufu0 = "pn_jiao2/pn_shiyong/pn_hufu0.png";
const char* const kHufu = "pn_jiao2/pn_shiyong/pn_hufu.png";

class PaintRule : public CareRules, public ::testing::WithParamInterface<std::tuple<PaintCase, Window>> {
protected:
    engine::Sprite* layer(const Layer& l) const { return dynamic_cast<engine::Sprite*>(part(l.node)); }
    // Across the middle of the first layer, from a little left of its centre to a
    // little right (the tip comes up from the panel below into the start).
    std::vector<Vec2> strokePoints(engine::Sprite* first) const {
        const Vec2 middle = centre(first);
        const float half = 20 * first->getAccumulatedScaleX();
        return {middle - Vec2(half, 0), middle + Vec2(half, 0)};
    }
    void stroke(const std::string& tool, const std::vector<Vec2>& points, bool lift) {
        ASSERT_TRUE(jumpTo(tool));
        ASSERT_TRUE(pickUp(tool));
        strokeAlong(points, 4);
        if (lift) release();
    }
    // Hides the dragged copy while the window is read (it lies over the tip).
    engine::Color4B screenAt(Vec2 p) {
        engine::Sprite* copy = panel->getDropingView();
        if (copy) copy->setVisible(false);
        const engine::Color4B c = game->pixel(int(p.x), int(p.y));
        if (copy) copy->setVisible(true);
        return c;
    }
};

TEST_P(PaintRule, AStrokePaintsItsLayerWhereTheTipPassedAndNowhereElse) {
    const PaintCase& c = std::get<0>(GetParam());
    ASSERT_TRUE(openCare(c.care, std::get<1>(GetParam())));
    if (*c.dirt) part(c.dirt)->setOpacity(kOpacityGone);
    if (c.creamGate) openCreamGate();
    engine::Sprite* first = layer(c.layers.front());
    ASSERT_NE(first, nullptr);
    const std::vector<Vec2> points = strokePoints(first);
    const Vec2 on = centre(first);
    if (*c.before) stroke(c.before, points, true);

    for (const Layer& l : c.layers) {
        engine::Sprite* s = layer(l);
        ASSERT_NE(s, nullptr) << l.node;
        // A stroke must change something here, or the test shows nothing.
        ASSERT_FALSE(same(workingPixel(l.key, s, on), filePixel(l.source, s, on))) << l.node;
    }
    const engine::Color4B screenBefore = screenAt(on);
    stroke(c.tool, points, false);

    for (const Layer& l : c.layers) {
        engine::Sprite* s = layer(l);
        // Far from the stroke and from the tip's way up to it: the top left corner.
        const Vec2 off = s->convertToWorldSpace(Vec2(12, s->getContentSize().height - 12));
        EXPECT_TRUE(same(workingPixel(l.key, s, on), filePixel(l.source, s, on))) << l.node << ": not painted";
        EXPECT_TRUE(same(shownPixel(s, on), filePixel(l.source, s, on))) << l.node << ": painted but not shown";
        EXPECT_TRUE(same(shownPixel(s, off), filePixel(l.key, s, off))) << l.node << ": painted off the stroke";
    }
    EXPECT_FALSE(same(screenAt(on), screenBefore)) << "the window does not show the stroke";
    release();
}

INSTANTIATE_TEST_SUITE_P(
    Care, PaintRule,
    ::testing::Combine(
        ::testing::Values(
            PaintCase{"HandWhiteningCream", Care::Hand, "meibai", {{"meibaishuang", kMeibai0, kMeibai}}, "", true, "pn_ni"},
            PaintCase{"HandSecondSpray", Care::Hand, "huasa2",
                      {{"meibaishuang", kMeibai0, kMeibai0}, {"pn_sipi", kShouSipi, kShouSipi0}}, "meibai", true, "pn_ni"},
            PaintCase{"HandHandCream", Care::Hand, "hushoushuang",
                      {{"hushoushuang", kHushou0, kHushou}, {"pn_sipihong", kSipihong, kSipihong0}}, "", true, "pn_ni"},
            PaintCase{"FootWhiteningCream", Care::Foot, "meibai", {{"jiaoshi", kJiaozhis0, kJiaozhis}}, "", true, "zang"},
            PaintCase{"FootSecondSpray", Care::Foot, "huasa2", {{"sipi", kJiaoSipi, kJiaoSipi0}}, "", true, "zang"},
            PaintCase{"NailLotion", Care::Nail, "hushoushuang", {{"hushoushuang", kHushous0, kHushous}}},
            PaintCase{"ToenailLotion", Care::Toenail, "hufu", {{"pn_hufu", kHufu0, kHufu}}}),
        ::testing::Values(kTablet, kPhone)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name; });

// ---- leaving and coming back -----------------------------------------------------------

struct LeaveCase {
    const char* name;
    Care care;
    // Strokes in order, each of a tool through the middle of its layers; the last
    // is released and the stage left at once.
    std::vector<std::pair<const char*, std::vector<Layer>>> strokes;
    bool creamGate = false;
};

class LeaveRule : public CareRules, public ::testing::WithParamInterface<LeaveCase> {
protected:
    engine::Sprite* layer(const Layer& l) const { return dynamic_cast<engine::Sprite*>(part(l.node)); }
    static engine::Color4B at(const engine::Image* image, Vec2 local) {
        return image ? image->getPixel(int(local.x), image->getHeight() - int(local.y)) : engine::Color4B{};
    }
};

TEST_P(LeaveRule, LeavingTheStageResetsEveryWorkingCopy) {
    const LeaveCase& c = GetParam();
    ASSERT_TRUE(openCare(c.care));
    if (c.creamGate) openCreamGate();
    struct Painted {
        Layer layer;
        Vec2 local;  // a painted pixel, in the layer's own space
    };
    std::vector<Painted> painted;
    for (const auto& [tool, layers] : c.strokes) {
        engine::Sprite* first = layer(layers.front());
        ASSERT_NE(first, nullptr) << layers.front().node;
        const Vec2 on = centre(first);
        ASSERT_TRUE(jumpTo(tool));
        ASSERT_TRUE(pickUp(tool));
        strokeAlong({on - Vec2(10, 0), on + Vec2(10, 0)}, 3);
        game->host().touchUp(finger_);
        game->stepFrames(1);
        for (const Layer& l : layers) {
            engine::Sprite* s = layer(l);
            ASSERT_NE(s, nullptr) << l.node;
            ASSERT_FALSE(same(workingPixel(l.key, s, on), filePixel(l.key, s, on))) << l.node << " was not painted";
            painted.push_back({l, s->convertToNodeSpace(on)});
        }
    }

    leaveForTheMap();
    for (const Painted& p : painted) {
        engine::RefPtr<engine::Image> file(engine::Image::create());
        ASSERT_TRUE(file->initWithImageFile(p.layer.key));
        EXPECT_TRUE(same(at(QuibDrawManager::getInstance()->getInitImageIcon(p.layer.key), p.local), at(file.get(), p.local)))
            << p.layer.key << " kept its painting";
    }

    // Back on the stage, the first stroke elsewhere shows only itself.
    ASSERT_NE(reenter<CareStageView>(infoOf(care_).scene), nullptr);
    if (c.creamGate) openCreamGate();
    const auto& [tool, layers] = c.strokes.front();
    const Layer& l = layers.front();
    engine::Sprite* s = layer(l);
    ASSERT_NE(s, nullptr);
    const Vec2 on = centre(s);
    const Vec2 above = on + Vec2(0, 90 * s->getAccumulatedScaleY());
    ASSERT_TRUE(jumpTo(tool));
    ASSERT_TRUE(pickUp(tool));
    // In from the left, well above the first visit's stroke.
    strokeAlong({above - Vec2(200 * s->getAccumulatedScaleX(), 0), above}, 4);
    EXPECT_FALSE(same(shownPixel(s, above), filePixel(l.key, s, above))) << "the new stroke does not show";
    EXPECT_TRUE(same(shownPixel(s, on), filePixel(l.key, s, on))) << "the first visit's stroke came back";
    release();
}

// The foot care stage resets both its working copies at every release of the
// whitening cream and the second spray, and a stage is left only between drags,
// so its exit has nothing left to reset.
INSTANTIATE_TEST_SUITE_P(
    Care, LeaveRule,
    ::testing::Values(
        LeaveCase{"Hand",
                  Care::Hand,
                  {{"meibai", {{"meibaishuang", kMeibai0, kMeibai}}},
                   {"huasa2", {{"pn_sipi", kShouSipi, kShouSipi0}}},
                   {"hushoushuang", {{"hushoushuang", kHushou0, kHushou}, {"pn_sipihong", kSipihong, kSipihong0}}}},
                  true},
        LeaveCase{"Nail", Care::Nail, {{"hushoushuang", {{"hushoushuang", kHushous0, kHushous}}}}},
        LeaveCase{"Toenail", Care::Toenail, {{"hufu", {{"pn_hufu", kHufu0, kHufu}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- water trickles ----------------------------------------------------------------------

struct TrickleCase {
    const char* name;
    Care care;
    const char* tool;
    float stagger;  // the k-th drop a move reveals starts to trickle k x this later (0: at once)
    bool creamGate = false;
};

class TrickleRule : public CareRules, public ::testing::WithParamInterface<TrickleCase> {};

TEST_P(TrickleRule, RevealedDropsTrickleAfterTheirDelay) {
    const TrickleCase& c = GetParam();
    ASSERT_TRUE(openCare(c.care));
    if (c.creamGate) openCreamGate();
    ASSERT_TRUE(jumpTo(c.tool));
    ASSERT_TRUE(pickUp(c.tool));
    // One move in the middle of the drops reveals several at once.
    const std::vector<Node*> drops = parts("shuizhu");
    ASSERT_GE(drops.size(), 3u);
    const Vec2 middle = (centre(drops[drops.size() / 2]) + centre(drops[drops.size() / 2 - 1])) * 0.5f;
    finger_ = middle - panel->getTip(Vec2(0, 0));
    game->host().touchMove(finger_);
    std::vector<Node*> trickles;  // in the order of revealing (child order)
    for (Node* drop : drops)
        if (drop->getOpacity() == kOpacityFadingIn && drop->getChildrenCount() == 1)
            trickles.push_back(drop->getChildren().front());
    ASSERT_GE(trickles.size(), 2u) << "the move revealed too few drops to compare";

    // The frame on which each trickle first shows.
    std::vector<int> started(trickles.size(), -1);
    const int frames = static_cast<int>((c.stagger * trickles.size() + 0.3f) * 60);
    for (int frame = 1; frame <= frames; ++frame) {
        game->stepFrames(1);
        for (size_t k = 0; k < trickles.size(); ++k)
            if (started[k] < 0 && trickles[k]->getOpacity() > kOpacityPending) started[k] = frame;
    }
    for (size_t k = 0; k < trickles.size(); ++k) {
        const float expected = c.stagger * static_cast<float>(k + 1);
        ASSERT_GE(started[k], 0) << "drop " << k + 1 << " never trickled";
        EXPECT_NEAR(started[k] / 60.0f, expected, 3 / 60.0f) << "drop " << k + 1;
    }
    release();
}

INSTANTIATE_TEST_SUITE_P(Care, TrickleRule,
                         ::testing::Values(TrickleCase{"HandFirstSpray", Care::Hand, "huasa1", 0.3f},
                                           TrickleCase{"HandSecondSpray", Care::Hand, "huasa2", 0.3f, true},
                                           TrickleCase{"FootFirstSpray", Care::Foot, "huasa1", 0.0f},
                                           TrickleCase{"FootSecondSpray", Care::Foot, "huasa2", 0.0f, true},
                                           TrickleCase{"ToenailShower", Care::Toenail, "huasa", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- tools out of sight ------------------------------------------------------------------

// The window box of a tool with everything on it.
engine::Rect toolBox(const Node* tool) {
    engine::Rect box = tool->getWorldBoundingBox();
    for (const Node* child : tool->getChildren()) {
        const engine::Rect c = toolBox(child);
        const float minX = std::min(box.getMinX(), c.getMinX()), maxX = std::max(box.getMaxX(), c.getMaxX());
        const float minY = std::min(box.getMinY(), c.getMinY()), maxY = std::max(box.getMaxY(), c.getMaxY());
        box = engine::Rect(minX, minY, maxX - minX, maxY - minY);
    }
    return box;
}

class SightRule : public CareRules, public ::testing::WithParamInterface<std::tuple<Care, Window>> {
protected:
    std::vector<std::string> toolNames() const {
        std::vector<std::string> names;
        for (Node* child : panel->getUINode()->getChildren()) names.push_back(child->getName());
        return names;
    }
};

TEST_P(SightRule, WaitingAndFinishedToolsStayOutOfSight) {
    const auto [care, size] = GetParam();
    ASSERT_TRUE(openCare(care, size));
    const std::vector<std::string> names = toolNames();
    ASSERT_GE(names.size(), 3u);
    const std::string first = current();
    ASSERT_TRUE(waitForTool(first));
    const std::string second = names[1] == first ? names[2] : names[1];
    panel->onToolOut(first, second);
    // Sampled through the slide and a whole wiggle after it.
    for (int frame = 0; frame < 90; frame += 3) {
        game->stepFrames(3);
        for (const std::string& name : names) {
            if (name == first || name == second) continue;
            EXPECT_LT(toolBox(tool(name)).getMaxX(), 0.0f) << name << " waits in sight";
        }
        if (frame >= 33) {
            EXPECT_GT(toolBox(tool(first)).getMinX(), float(size.width)) << first << " stays in sight when done";
            const engine::Rect in = toolBox(tool(second));
            EXPECT_TRUE(in.getMinX() >= 0 && in.getMaxX() <= size.width) << second << " is not fully in the window";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Care, SightRule,
                         ::testing::Combine(::testing::Values(Care::Hand, Care::Foot, Care::Nail, Care::Toenail),
                                            ::testing::Values(kTablet, kPhone, Window{"Landscape", 1024, 768},
                                                              Window{"Wide", 1920, 1080}, Window{"UltraWide", 2560, 1080})),
                         [](const auto& info) {
                             return std::string(infoOf(std::get<0>(info.param)).name) + std::get<1>(info.param).name;
                         });

// ---- the blink once Next shows -----------------------------------------------------------

struct BlinkCase {
    const char* name;
    Care care;
    const char* eyes;
    bool blinksAfterNext;
};

class BlinkRule : public CareRules, public ::testing::WithParamInterface<BlinkCase> {
protected:
    // Frames in five seconds with the eyes shut.
    int shutFrames(Node* eyes) {
        int shut = 0;
        for (int i = 0; i < 60 * 5; ++i) {
            game->stepFrames(1);
            shut += eyes->isVisible();
        }
        return shut;
    }
};

TEST_P(BlinkRule, TheGirlBlinksAndAfterNextAsHerStageSays) {
    const BlinkCase& c = GetParam();
    ASSERT_TRUE(openCare(c.care));
    Node* eyes = node(c.eyes);
    ASSERT_NE(eyes, nullptr);
    // Open 2 s, shut 0.2 s: two or three blinks in five seconds.
    const int before = shutFrames(eyes);
    EXPECT_GT(before, 0);
    EXPECT_LT(before, 60);
    QuibButtonLayer::getInstance()->onNextVisible(true);
    game->step(0.3);
    const int after = shutFrames(eyes);
    if (c.blinksAfterNext) {
        EXPECT_GT(after, 0);
    } else {
        EXPECT_EQ(after, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Care, BlinkRule,
                         ::testing::Values(BlinkCase{"HandEyesStayOpen", Care::Hand, "shou/biyan", false},
                                           BlinkCase{"FootKeepsBlinking", Care::Foot, "girl/biyan", true},
                                           BlinkCase{"NailKeepsBlinking", Care::Nail, "biyan", true},
                                           BlinkCase{"ToenailEyesStayOpen", Care::Toenail, "pn_biyan", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stagestest
