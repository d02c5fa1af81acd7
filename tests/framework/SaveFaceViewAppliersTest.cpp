// The decoration appliers on the real game: a tapped icon flies (0.6 s, spinning)
// to the applier's target and its landing applies the choice; the landing sets
// the stage panel's flag, pulses the tick when every flag is set and opens the
// next jewellery tool; missing targets, missing panels, short flag vectors and a
// screen gone during the flight do nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibListIconView.h"
#include "framework/SaveFaceView.h"
#include "stages/foot/Jiao3ToolView.h"
#include "stages/foot/JiaoLianToolView.h"
#include "stages/hand/Shou3ToolView.h"
#include "stages/hand/ShouLianToolView.h"
#include "tests/framework/GameFixture.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

// Doubles as the mark by which flyers() picks the flying pictures out of the effect layer's
// children, so no target or effect may use the same file.
constexpr const char* kIconFile = "common/icon_flying.png";

// A stage whose layouts the test builds.
class ApplierStage : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(ApplierStage)
    ApplierStage() = default;
    // Makes two empty roots in place of loaded layouts. The background is added before the UI
    // node, and findLayoutNode then resolves paths against whatever the fixture hangs below them.
    void onRun() override {
        Node* bg = Node::create();
        setUIBgNode(bg);
        addChild(bg);
        Node* ui = Node::create();
        setUINode(ui);
        addChild(ui);
    }
    Node* root() const { return getUINode(); }
    Node* bgRoot() const { return getUIBgNode(); }
    Node* findNode(const std::string& path) const { return findLayoutNode(path); }
};

// A plain node that can hold a picture as its child. The default position is the middle of an 80
// by 60 parent box, and tag -1 leaves it to be found by name.
Node* box(Node* parent, const std::string& name, int tag = -1, Vec2 at = {40, 30}) {
    Node* n = Node::create();
    n->setName(name);
    n->setTag(tag);
    n->setContentSize({80, 60});
    n->setPosition(at);
    parent->addChild(n);
    return n;
}

// For targets whose own picture is swapped. They start on the blank file, so a change made by an
// applier shows in getPictureFile.
Sprite* picture(Node* parent, const std::string& name, int tag = -1) {
    Sprite* s = Sprite::create("common/blank_layer.png");
    s->setName(name);
    s->setTag(tag);
    parent->addChild(s);
    return s;
}

// The file of the only picture inside `node`, or "" when it holds none.
std::string pictureIn(Node* node) {
    // Exactly one child is required: an applier that stacked a second picture on the first without
    // clearing would give "" here and fail the comparison.
    if (!node || node->getChildrenCount() != 1) return "";
    return node->getChildren()[0]->getPictureFile();
}

int particlesOn(Node* layer) {
    int n = 0;
    // The cast yields null for flying icons and other nodes, so those add 0. Finished systems
    // count for as long as they stay on the layer.
    for (Node* child : layer->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    return n;
}


using Applier = void (SaveFaceView::*)(bool, QuibListIconView*, const Vec2&);

// Calls through a member pointer, so a table or a loop can go through the appliers, which share
// one signature.
void run(SaveFaceView* view, Applier applier, bool apply, QuibListIconView* icon, const Vec2& from) {
    (view->*applier)(apply, icon, from);
}

// Boots the real game, puts a stage with a hand-built layout into its running scene and gives the
// tests one icon to tap. The nodes that buildEverything makes and the values it sets in QuibData
// belong together: the tags chosen in the data must exist in the tree, or the appliers find no
// target.
class AppliersTest : public fwtest::GameTest {
public:  // the case table's lambdas reach the layout
    void SetUp() override {
        GameTest::SetUp();
        boot();
        // The data object is shared between tests, so choices, counters and selected sides left by
        // an earlier test must go before the layout sets its own.
        QuibData::getInstance()->resetToDefaults();
        stage = ApplierStage::create();
        engine::Director::getInstance()->getRunningScene()->addChild(stage);
        icon = QuibListIconView::create();
        icon->setFileName(kIconFile);
        buildEverything();
    }
    void TearDown() override {
        // The test's own reference and the snapshots are let go while the game is still up; the
        // base teardown comes last.
        icon.reset();
        QuibData::getInstance()->releaseSnapshots();
        QuibData::getInstance()->resetToDefaults();
        GameTest::TearDown();
    }

    // Every target of every live applier. Hand nail art on the big finger; the
    // toenail foot is tag 1 (Jiao3LeftOrRight and JiaolianLeftRight 1) and also
    // carries the anklet's nodes; the ring hand is tag 2.
    void buildEverything() {
        Node* root = stage->root();
        // Two nested nodes share the name zhijia: the outer one groups the layers of the big nail,
        // the inner one receives the shape. That is why the shape's path is
        // dashouzhi/zhijia/zhijia.
        Node* finger = box(box(root, "dashouzhi", -1, {300, 500}), "zhijia");
        box(finger, "zhijia");
        // Pictures here are layers that change their own file, while the boxes around them get a
        // picture as a child. The appliers treat the two kinds differently, so a swap of box and
        // picture would break the checks.
        for (const char* layer : {"yanse", "liangfen", "huawen"}) picture(finger, layer);
        box(finger, "gaoguang");
        box(finger, "zhuangshi");

        // Both ticks are called duihao. The hand's sits under anniu and the foot's directly under
        // the root, so the path tells them apart.
        handTick = box(box(root, "anniu"), "duihao");
        footTick = box(root, "duihao");
        // Below full scale, because a tick at 1 does not pulse.
        handTick->setScale(0.5f);
        footTick->setScale(0.5f);

        foot = box(root, "jiao_left", 1, {200, 200});
        for (int toe = 1; toe <= 5; ++toe) {
            // The toes share one name and are told apart by their tags 1 to 5, which also pick the
            // folder of each toe's pictures.
            Node* t = box(foot, "toe", toe, {float(20 * toe), 40});
            box(t, "xingzhuang");
            // On a toe the highlight is a picture that changes itself; on the big finger it is a
            // box that gets a child.
            picture(t, "gaoguang");
            for (const char* layer : {"yanse", "liangfen", "huawen"}) picture(t, layer);
            box(t, "zhuangshi");
        }
        for (const char* name : {"pn_jiaolian", "lianjie_left", "lianjie_right", "zhuangshi_left", "zhuangshi_right"})
            box(foot, name);

        Node* hand = box(root, "shou_right", 2, {500, 300});
        box(box(hand, "jiezi"), "finger", 3);
        QuibData* data = QuibData::getInstance();
        // These four values select nodes made above: hand tag 2, finger tag 3 and foot tag 1 for
        // both the toenail and the anklet appliers.
        data->setShouLianLeftisRight(2);
        data->setShouZhi(3);
        data->setJiao3LeftOrRight(1);
        data->setJiaolianLeftRight(1);

        picture(root, "zhuozi");
        picture(root, "dianzi");
        picture(stage->bgRoot(), "bg");
    }

    Node* node(const std::string& path) const { return stage->findNode(path); }
    // Null when the foot has no such toe or the toe has no such layer; foot itself must not be
    // null.
    static Node* toeLayer(Node* foot, int toe, const char* layer) {
        Node* t = foot->getChildByTag(toe);
        return t ? t->getChildByName(layer) : nullptr;
    }
    static QuibEffectLayer* effects() { return QuibEffectLayer::getInstance(); }
    // The flying pictures on the effect layer.
    static std::vector<Node*> flyers() {
        std::vector<Node*> found;
        // The layer also carries particle systems, so its plain child count would not give the
        // number of flights.
        for (Node* child : effects()->getChildren())
            if (child->getPictureFile() == kIconFile) found.push_back(child);
        return found;
    }

    // Not owned here: the scene keeps the stage alive. A test that removes it must set this to
    // null.
    ApplierStage* stage = nullptr;
    // Owned here because the icon is never put into a tree that would hold it.
    engine::RefPtr<QuibListIconView> icon;
    Node* handTick = nullptr;
    Node* footTick = nullptr;
    Node* foot = nullptr;
};

}  // namespace

// One row per live applier: the data its landing reads, where it puts what.
struct DispatchCase {
    const char* kind;
    Applier applier;
    // Runs before the tap. The landing reads the data again, so what counts is the value at that
    // later moment.
    std::function<void(QuibData*)> choose;
    // Takes the fixture because the nodes are made anew for every test and can't be named in a
    // fixed table.
    std::function<Node*(AppliersTest*)> target;
    const char* file;
    // Decides which of two readings the test compares: the target's own file, or the file of its
    // single child.
    bool texture;  // the target's own picture changes (else it gets one child)
};

TEST_F(AppliersTest, ATapFliesToTheTargetAndItsLandingAppliesTheKind) {
    // Some files depend on two values: ring 4 on finger 3 gives pn_jiezhi3_4.png. The left/right
    // flags choose the node instead, so lianjie with 1 goes to lianjie_left and zhuangshi with 0
    // goes to zhuangshi_right.
    const std::vector<DispatchCase> cases = {
        {"shouzhijia_xingzhuang", &SaveFaceView::addShou3XingZhuang, [](QuibData* d) { d->setShou3XingZhuang(3); },
         [](AppliersTest* t) { return t->node("dashouzhi/zhijia/zhijia"); },
         "pn_shou3/pn_shouzhi/pn_danshou/pn_zhuangban/pn_zhijia3.png", false},
        {"shouzhijia_zhuangshi", &SaveFaceView::addShou3ZhuangShi, [](QuibData* d) { d->setShou3ZhuangShi(7); },
         [](AppliersTest* t) { return t->node("dashouzhi/zhijia/zhuangshi"); },
         "pn_shou3/pn_shouzhi/pn_wuzhi/shou/pn_zhuangshi7.png", false},
        {"jiaozhijia_xingzhuang", &SaveFaceView::addJiao3XingZhuang, [](QuibData* d) { d->setJiao3XingZhuang(2); },
         [](AppliersTest* t) { return toeLayer(t->foot, 3, "xingzhuang"); }, "pn_jiao3/pn_jiao/3/pn_zhijia2.png",
         false},
        {"jiaozhijia_zhuangshi", &SaveFaceView::addJiao3ZhuangShi, [](QuibData* d) { d->setJiao3ZhuangShi(4); },
         [](AppliersTest* t) { return toeLayer(t->foot, 1, "zhuangshi"); }, "pn_jiao3/pn_jiao/jiao/pn_zhuangshi4.png",
         false},
        {"jiaolian", &SaveFaceView::addJiaoLian, [](QuibData* d) { d->setJiaoLian(5); },
         [](AppliersTest* t) { return t->foot->getChildByName("pn_jiaolian"); },
         "pn_jiao5/pn_jiaolian/pn_jiaolian5.png", false},
        {"lianjie", &SaveFaceView::addLianJie, [](QuibData* d) { d->setLianJie(2), d->setLianJieisLeft(1); },
         [](AppliersTest* t) { return t->foot->getChildByName("lianjie_left"); },
         "pn_jiao5/pn_jiaolian/pn_lianjie2.png", false},
        {"zhuangshi", &SaveFaceView::addZhuangShi, [](QuibData* d) { d->setZhuangShi(6), d->setZhuangShiisLeft(0); },
         [](AppliersTest* t) { return t->foot->getChildByName("zhuangshi_right"); },
         "pn_jiao5/pn_jiaolian/pn_zhuangshi6.png", false},
        {"shoulian", &SaveFaceView::addShouLian, [](QuibData* d) { d->setShouLian(4); },
         [](AppliersTest* t) { return t->node("shou_right/jiezi")->getChildByTag(3); },
         "pn_shou5/pn_jiezhi/pn_jiezhi3_4.png", false},
        {"show_bg", &SaveFaceView::addShowScene, [](QuibData* d) { d->setShowBG(2); },
         [](AppliersTest* t) { return t->stage->bgRoot()->getChildByName("bg"); },
         "pn_shou6/pn_zhuangban/pn_beijing2.jpg", true},
        {"show_zhuozi", &SaveFaceView::addShowZhuoZhi, [](QuibData* d) { d->setShowZhuoZhi(3); },
         [](AppliersTest* t) { return t->node("zhuozi"); }, "pn_shou6/pn_zhuangban/pn_zhuozi3.png", true},
        {"show_baozhen", &SaveFaceView::addShowBaoZhen, [](QuibData* d) { d->setShowBaoZhen(9); },
         [](AppliersTest* t) { return t->node("dianzi"); }, "pn_shou6/pn_zhuangban/pn_dianzi9.png", true},
    };
    const float small = QuibScreenManager::getInstance()->getScreenSmallScale(768, 1024);
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.kind);
        c.choose(QuibData::getInstance());
        Node* target = c.target(this);
        ASSERT_NE(target, nullptr);
        // The starting picture is kept so that the test can tell a choice applied too early, at
        // the tap or during the flight, from one applied at the landing.
        const std::string before = c.texture ? target->getPictureFile() : pictureIn(target);
        // A node's position is given in its parent's space, so the parent does the conversion. The
        // result is compared with the flyer's position near the end.
        const Vec2 to = target->getParent()->convertToWorldSpace(target->getPosition());

        run(stage, c.applier, true, icon.get(), Vec2(600, 900));
        // An assert, since the next line takes the first flyer. It also shows that the case before
        // left none behind.
        ASSERT_EQ(flyers().size(), 1u);
        Node* flyer = flyers()[0];
        EXPECT_EQ(flyer->getPosition(), Vec2(600, 900));
        EXPECT_FLOAT_EQ(flyer->getScaleX(), small);
        EXPECT_EQ(c.texture ? target->getPictureFile() : pictureIn(target), before) << "applied at the tap";

        game->step(0.15);
        EXPECT_NEAR(flyer->getRotation(), 180, 1);  // half a turn in 0.15 s
        game->step(0.4);                           // 0.55 s: nearly there, not landed
        ASSERT_EQ(flyers().size(), 1u);
        // At an even speed, 0.55 of 0.6 s leaves about 8.3% of the way, which is just inside the
        // 10% allowed.
        EXPECT_LT(flyer->getPosition().distance(to), 0.1f * Vec2(600, 900).distance(to));
        EXPECT_EQ(c.texture ? target->getPictureFile() : pictureIn(target), before);

        // Brings the total to 0.65 s, past the landing at 0.6 s.
        game->step(0.1);
        EXPECT_TRUE(flyers().empty());
        EXPECT_EQ(c.texture ? target->getPictureFile() : pictureIn(target), c.file);
    }
}

TEST_F(AppliersTest, AnUnknownKindLandsAndGoesWithoutApplyingAnything) {
    Node* target = node("zhuozi");
    const std::string before = target->getPictureFile();
    // addListIcon is called directly because the named appliers pass kinds that exist. The flight
    // itself does not depend on the kind; the landing is where an unknown one finds no match.
    stage->addListIcon(target, icon.get(), Vec2(10, 10), "no_such_kind");
    game->step(0.7);
    EXPECT_TRUE(flyers().empty());
    EXPECT_EQ(target->getPictureFile(), before);
    EXPECT_EQ(particlesOn(effects()), 0);
    stage->onListIconArrive("");  // nothing either
}

TEST_F(AppliersTest, MissingTargetsDoNothingAtTheTapAndAtTheLanding) {
    const std::vector<Applier> appliers = {
        &SaveFaceView::addShou3XingZhuang, &SaveFaceView::addShou3ZhuangShi, &SaveFaceView::addJiao3XingZhuang,
        &SaveFaceView::addJiao3ZhuangShi,  &SaveFaceView::addJiaoLian,      &SaveFaceView::addLianJie,
        &SaveFaceView::addZhuangShi,       &SaveFaceView::addShouLian,      &SaveFaceView::addShowScene,
        &SaveFaceView::addShowZhuoZhi,     &SaveFaceView::addShowBaoZhen,
    };
    // The nodes behind foot, handTick and footTick go too, so those members must not be used in
    // the rest of this test.
    stage->root()->removeAllChildren();
    stage->bgRoot()->removeAllChildren();
    // Not 0, since 0 asks for clearing; this way the toe applier is on its way to add a decoration
    // when it finds no toe.
    QuibData::getInstance()->setJiao3ZhuangShi(1);
    for (size_t i = 0; i < appliers.size(); ++i) {
        SCOPED_TRACE(i);
        run(stage, appliers[i], true, icon.get(), Vec2(1, 1));
        EXPECT_TRUE(flyers().empty());
        // Without an icon there is no flight and the landing runs at once, so this covers the
        // landing side with its target gone. The line after it does the same for the quiet form.
        run(stage, appliers[i], true, nullptr, Vec2());
        run(stage, appliers[i], false, nullptr, Vec2());
    }
    EXPECT_EQ(particlesOn(effects()), 0);

    // A screen without layouts at all.
    ApplierStage* bare = ApplierStage::create();
    // One step further than empty roots: here the root pointers themselves are null, so even the
    // search for a target has nowhere to start.
    bare->setUINode(nullptr);
    bare->setUIBgNode(nullptr);
    for (Applier applier : appliers) run(bare, applier, true, nullptr, Vec2());
}

TEST_F(AppliersTest, AScreenGoneDuringTheFlightLeavesTheLandingWithNothingToDo) {
    QuibData::getInstance()->setShou3ZhuangShi(2);
    // The flyer hangs on the effect layer and not on the stage, so it goes on after the stage has
    // been removed.
    stage->addShou3ZhuangShi(true, icon.get(), Vec2(100, 100));
    ASSERT_EQ(flyers().size(), 1u);
    engine::WeakPtr<ApplierStage> gone(stage);
    stage->removeFromParent();
    stage = nullptr;
    // Removal gives up the scene's reference and the drain any that is still pending. The assert
    // below then proves that the stage is really destroyed and not just out of the tree.
    engine::AutoreleasePool::instance().drain();
    ASSERT_TRUE(gone.expired());
    game->step(0.7);
    EXPECT_TRUE(flyers().empty());
    EXPECT_EQ(particlesOn(effects()), 0);
}

TEST_F(AppliersTest, TheLandingSparklesAndSetsThePanelFlagTheQuietFormDoesNeither) {
    // Creating the panel is enough for the appliers to find it, as it publishes itself in a static
    // pointer. Adding it to the stage keeps it alive.
    Shou3ToolView* panel = Shou3ToolView::create();
    stage->addChild(panel);
    // A reference to the panel's own vector, so later landings show up in it without asking again.
    std::vector<bool>& flags = panel->getProgressFlags();
    QuibData::getInstance()->setShou3ZhuangShi(3);

    // With false the choice is applied at once, without flight, sparkle or flag, as when a screen
    // is to show an earlier choice.
    stage->addShou3ZhuangShi(false, nullptr, Vec2());
    EXPECT_EQ(pictureIn(node("dashouzhi/zhijia/zhuangshi")), "pn_shou3/pn_shouzhi/pn_wuzhi/shou/pn_zhuangshi3.png");
    EXPECT_EQ(flags, std::vector<bool>(5, false));
    EXPECT_EQ(particlesOn(effects()), 0);

    // With true but no icon the full landing runs straight away. The decoration owns flag 4 and
    // the shape flag 0 of the five.
    stage->addShou3ZhuangShi(true, nullptr, Vec2());
    EXPECT_EQ(flags, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(particlesOn(effects()), 1);
    stage->addShou3XingZhuang(true, nullptr, Vec2());
    EXPECT_EQ(flags, (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(particlesOn(effects()), 2);
}

TEST_F(AppliersTest, DecorationZeroOnTheHandClearsOnlyTheBigNailsDecoration) {
    Shou3ToolView* panel = Shou3ToolView::create();
    stage->addChild(panel);
    Node* decoration = node("dashouzhi/zhijia/zhuangshi");
    box(decoration, "old");
    // A child in the neighbouring shape node, there to show that clearing stops at the decoration.
    box(node("dashouzhi/zhijia/zhijia"), "shape");
    // Choice 0 means none: the old child goes, nothing replaces it, and the landing counts neither
    // as progress nor as something to sparkle about.
    stage->onListIconArrive("shouzhijia_zhuangshi");  // Shou3ZhuangShi is 0
    EXPECT_EQ(decoration->getChildrenCount(), 0u);
    EXPECT_EQ(node("dashouzhi/zhijia/zhijia")->getChildrenCount(), 1u);
    EXPECT_FALSE(panel->getProgressFlags()[4]);
    EXPECT_EQ(particlesOn(effects()), 0);
}

TEST_F(AppliersTest, TheShapeResetBlanksThePaintedLayersAlsoInTheQuietForm) {
    QuibData::getInstance()->setShou3XingZhuang(4);
    const std::string dir = "pn_shou3/pn_shouzhi/pn_danshou/pn_zhuangban/";
    // A new shape must take the old decoration with it, so one is put there first to make the
    // removal visible.
    box(node("dashouzhi/zhijia/zhuangshi"), "old");
    stage->addShou3XingZhuang(false, nullptr, Vec2());
    EXPECT_EQ(pictureIn(node("dashouzhi/zhijia/zhijia")), dir + "pn_zhijia4.png");
    EXPECT_EQ(pictureIn(node("dashouzhi/zhijia/gaoguang")), dir + "pn_gaoguang4.png");
    // The painted layers fall back to the file ending in 0 for their kind, for example
    // pn_yanse0.png, whatever shape was chosen.
    for (const char* layer : {"yanse", "liangfen", "huawen"})
        EXPECT_EQ(node(std::string("dashouzhi/zhijia/") + layer)->getPictureFile(), dir + "pn_" + layer + "0.png");
    EXPECT_EQ(node("dashouzhi/zhijia/zhuangshi")->getChildrenCount(), 0u);

    // The foot: every toe, each from its own folder; the highlight changes itself.
    QuibData::getInstance()->setJiao3XingZhuang(2);
    for (int toe = 1; toe <= 5; ++toe) box(toeLayer(foot, toe, "zhuangshi"), "old");
    stage->addJiao3XingZhuang(false, nullptr, Vec2());
    for (int toe = 1; toe <= 5; ++toe) {
        SCOPED_TRACE(toe);
        const std::string toeDir = "pn_jiao3/pn_jiao/" + std::to_string(toe) + "/";
        EXPECT_EQ(pictureIn(toeLayer(foot, toe, "xingzhuang")), toeDir + "pn_zhijia2.png");
        EXPECT_EQ(toeLayer(foot, toe, "gaoguang")->getPictureFile(), toeDir + "pn_gaoguang2.png");
        // No child may appear, as the toe's highlight has just swapped its own file. The finger's
        // highlight was checked through its child instead.
        EXPECT_EQ(toeLayer(foot, toe, "gaoguang")->getChildrenCount(), 0u);
        EXPECT_EQ(toeLayer(foot, toe, "huawen")->getPictureFile(), toeDir + "pn_huawen0.png");
        EXPECT_EQ(toeLayer(foot, toe, "zhuangshi")->getChildrenCount(), 0u);
    }
    EXPECT_EQ(particlesOn(effects()), 0);
    EXPECT_EQ(QuibData::getInstance()->getSaveJiaoLeft(), nullptr);  // no snapshot when quiet
}

TEST_F(AppliersTest, TheHandTickPulsesOnceEveryFlagIsSetAndTheNailIsTakenLater) {
    Shou3ToolView* panel = Shou3ToolView::create();
    stage->addChild(panel);
    std::vector<bool>& flags = panel->getProgressFlags();
    // Flags 0 and 4 are the ones the shape and the decoration set, so the order of the two
    // landings decides which of them completes the row.
    flags = {false, true, true, true, false};
    QuibData* data = QuibData::getInstance();
    data->setShou3ZhuangShi(1);

    stage->onListIconArrive("shouzhijia_zhuangshi");  // flag 0 still missing
    EXPECT_EQ(handTick->getNumberOfRunningActions(), 0u);
    stage->onListIconArrive("shouzhijia_xingzhuang");  // now all five: the shape starts it
    EXPECT_EQ(handTick->getNumberOfRunningActions(), 1u);
    // The pulse grows from 0.5 to 1 in the first half second and then shrinks to 0.9 in the next.
    game->step(0.5);
    EXPECT_NEAR(handTick->getScale(), 1.0f, 0.02f);
    game->step(0.5);
    EXPECT_NEAR(handTick->getScale(), 0.9f, 0.02f);
    EXPECT_EQ(data->getSaveShouZhi(), nullptr);  // only the decoration takes the nail
    EXPECT_EQ(footTick->getNumberOfRunningActions(), 0u);

    // Below 1 again, but pulsing already: no second pulse, and no late nail capture.
    stage->onListIconArrive("shouzhijia_zhuangshi");
    EXPECT_EQ(handTick->getNumberOfRunningActions(), 1u);
    // Longer than the 0.2 s delay of the capture, so one started by mistake would have shown by
    // now.
    game->step(0.3);
    EXPECT_EQ(data->getSaveShouZhi(), nullptr);

    // A decoration that starts the pulse takes the nail 0.2 s later.
    handTick->stopAllActions();
    handTick->setScale(0.9f);
    stage->onListIconArrive("shouzhijia_zhuangshi");
    EXPECT_EQ(handTick->getNumberOfRunningActions(), 1u);
    // Checked on both sides of the delay: 0.15 s is too early for the snapshot, 0.25 s in total is
    // past it.
    game->step(0.15);
    EXPECT_EQ(data->getSaveShouZhi(), nullptr);
    game->step(0.1);
    EXPECT_NE(data->getSaveShouZhi(), nullptr);
}

TEST_F(AppliersTest, ATickAtFullScaleDoesNotPulse) {
    Jiao3ToolView* panel = Jiao3ToolView::create();
    stage->addChild(panel);
    // Flag 3 is the missing one, and on the foot it belongs to the shape; on the hand the shape
    // sets flag 0.
    panel->getProgressFlags() = {true, true, true, false, true};
    footTick->setScale(1.0f);
    stage->onListIconArrive("jiaozhijia_xingzhuang");
    EXPECT_EQ(panel->getProgressFlags()[3], true);
    EXPECT_EQ(footTick->getNumberOfRunningActions(), 0u);
    // Just under 1 is enough. The flags were complete before this landing too, so the scale alone
    // makes the difference.
    footTick->setScale(0.95f);
    stage->onListIconArrive("jiaozhijia_xingzhuang");
    EXPECT_EQ(footTick->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(handTick->getNumberOfRunningActions(), 0u);
}

TEST_F(AppliersTest, TheToeDecorationSlotMovesAtTheTapsAndTheLandingsFillTheChosenToe) {
    Jiao3ToolView* panel = Jiao3ToolView::create();
    stage->addChild(panel);
    QuibData* data = QuibData::getInstance();
    const std::string file = "pn_jiao3/pn_jiao/jiao/pn_zhuangshi";

    // Taps fill toes 1 to 5, then 1 again (replacing what is there).
    for (int expected : {1, 2, 3, 4, 5, 1}) {
        // One more than the toe number, so a mix-up of toe and choice would give a wrong file: toe
        // 3 gets picture 4.
        data->setJiao3ZhuangShi(expected + 1);
        stage->addJiao3ZhuangShi(true, icon.get(), Vec2(5, 5));
        // Read before the clock moves: the slot advances at the tap, and the landing uses the
        // value it finds. After 5 it goes back to 1.
        EXPECT_EQ(data->getJiao3ZhuangShiCount(), expected);
        game->step(0.65);
        // On the sixth round toe 1 already has a picture. pictureIn accepts a single child, so the
        // old one must have been removed.
        EXPECT_EQ(pictureIn(toeLayer(foot, expected, "zhuangshi")), file + std::to_string(expected + 1) + ".png");
    }
    EXPECT_TRUE(panel->getProgressFlags()[4]);
    EXPECT_EQ(data->getJiao3LeftOrRight(), 1);
    // Foot 1 is stored as the left one, so the right snapshot has to stay empty.
    EXPECT_NE(data->getSaveJiaoLeft(), nullptr);  // the current foot was taken
    EXPECT_EQ(data->getSaveJiaoRight(), nullptr);

    // Two taps before the first landing: both land on the second tap's toe with
    // the latest choice.
    data->setJiao3ZhuangShiCount(2);
    data->setJiao3ZhuangShi(8);
    stage->addJiao3ZhuangShi(true, icon.get(), Vec2(5, 5));
    data->setJiao3ZhuangShi(9);
    stage->addJiao3ZhuangShi(true, icon.get(), Vec2(5, 5));
    EXPECT_EQ(data->getJiao3ZhuangShiCount(), 4);
    game->step(0.65);
    EXPECT_EQ(pictureIn(toeLayer(foot, 3, "zhuangshi")), file + "4.png");  // untouched by the landings
    EXPECT_EQ(pictureIn(toeLayer(foot, 4, "zhuangshi")), file + "9.png");
}

TEST_F(AppliersTest, ToeDecorationZeroTakesEveryDecorationOffTheFootQuietly) {
    Jiao3ToolView* panel = Jiao3ToolView::create();
    stage->addChild(panel);
    QuibData* data = QuibData::getInstance();
    for (int toe = 1; toe <= 5; ++toe) box(toeLayer(foot, toe, "zhuangshi"), "old");
    data->setJiao3ZhuangShi(0);
    // Choice 0 clears all five toes, not just the one in the current slot.
    stage->addJiao3ZhuangShi(false, nullptr, Vec2());
    EXPECT_EQ(data->getJiao3ZhuangShiCount(), 1);  // 0 becomes 1
    for (int toe = 1; toe <= 5; ++toe) EXPECT_EQ(toeLayer(foot, toe, "zhuangshi")->getChildrenCount(), 0u);

    // Clearing raises a count of 0 to 1 but leaves other values alone, so 3 must still be 3 after
    // the landing.
    data->setJiao3ZhuangShiCount(3);
    stage->onListIconArrive("jiaozhijia_zhuangshi");  // even the landing form is quiet
    EXPECT_EQ(data->getJiao3ZhuangShiCount(), 3);
    EXPECT_FALSE(panel->getProgressFlags()[4]);
    EXPECT_EQ(particlesOn(effects()), 0);
    EXPECT_EQ(data->getSaveJiaoLeft(), nullptr);
}

TEST_F(AppliersTest, JewelleryLandingsOpenTheNextGreyToolWithASparkle) {
    // The anklet panel's first page: every tool grey.
    JiaoLianToolView* anklet = JiaoLianToolView::create();
    stage->addChild(anklet);
    Node* layout = Node::create();
    anklet->addChild(layout);
    // The panel looks for its tools below its UI node, so this small tree with tool/tool1 takes
    // the place of a loaded layout.
    anklet->setUINode(layout);
    Node* page = box(box(layout, "tool"), "tool1");
    // Grey marks a tool that is still closed; a landing opens it by turning it white.
    for (const char* name : {"lianjie", "zhuangshi", "baoshi1", "baoshi2"})
        box(page, name)->setColor(engine::Color3B::GRAY);
    auto white = [&](const char* name) { return page->getChildByName(name)->getColor() == engine::Color3B::WHITE; };

    stage->onListIconArrive("jiaolian");
    EXPECT_TRUE(white("lianjie"));
    EXPECT_FALSE(white("zhuangshi"));
    EXPECT_EQ(particlesOn(effects()), 2);  // the dress-up sparkle and the finishing one
    stage->onListIconArrive("jiaolian");   // already open: no second finishing sparkle
    // One more than before: the dress-up sparkle comes again, but the finishing one belongs to a
    // tool that changes from grey to white.
    EXPECT_EQ(particlesOn(effects()), 3);
    stage->onListIconArrive("lianjie");
    EXPECT_TRUE(white("zhuangshi"));
    // Set to a real decoration first, as the reset has left no choice and the landing reads it
    // from the data.
    QuibData::getInstance()->setZhuangShi(1);
    stage->onListIconArrive("zhuangshi");
    EXPECT_TRUE(white("baoshi1"));
    EXPECT_TRUE(white("baoshi2"));
    // The three landings set the first three flags. None of them stands for the last one, so it
    // stays false.
    EXPECT_EQ(anklet->getProgressFlags(), (std::vector<bool>{true, true, true, false}));

    // The ring panel: a ring opens both gems and sets no flag.
    ShouLianToolView* rings = ShouLianToolView::create();
    stage->addChild(rings);
    Node* ringLayout = Node::create();
    rings->addChild(ringLayout);
    rings->setUINode(ringLayout);
    Node* ringPage = box(box(ringLayout, "tool"), "tool1");
    // A fresh pair of grey gems under the ring panel. The anklet's gems of the same name are
    // already white and would prove nothing.
    for (const char* name : {"baoshi1", "baoshi2"}) box(ringPage, name)->setColor(engine::Color3B::GRAY);
    stage->onListIconArrive("shoulian");
    for (const char* name : {"baoshi1", "baoshi2"})
        EXPECT_EQ(ringPage->getChildByName(name)->getColor(), engine::Color3B::WHITE) << name;
}

TEST_F(AppliersTest, PanelPointersAreClearedWithTheirPanelAndCheckedBeforeWriting) {
    {
        engine::RefPtr<Shou3ToolView> first(Shou3ToolView::create());
        EXPECT_EQ(Shou3ToolView::Shou3ToolViewInstance, first.get());
        {
            // The newer panel takes over the published pointer although the first one is still
            // alive.
            engine::RefPtr<Shou3ToolView> second(Shou3ToolView::create());
            EXPECT_EQ(Shou3ToolView::Shou3ToolViewInstance, second.get());
            // Drained inside the block, so that second is the last reference and the panel is
            // destroyed at the closing brace.
            engine::AutoreleasePool::instance().drain();
        }
        // The pointer becomes null and does not fall back to the first panel, which still exists.
        EXPECT_EQ(Shou3ToolView::Shou3ToolViewInstance, nullptr);  // went with the newer panel
        engine::RefPtr<Shou3ToolView> third(Shou3ToolView::create());
        engine::AutoreleasePool::instance().drain();
        // After the drain this was the last reference, so the panel is destroyed here. It must
        // compare the pointer with itself before clearing it, or it would wipe out the third one.
        first.reset();  // an older panel leaves the newer one published
        EXPECT_EQ(Shou3ToolView::Shou3ToolViewInstance, third.get());
    }
    EXPECT_EQ(Shou3ToolView::Shou3ToolViewInstance, nullptr);
    // The other panel types were not created in this test, so a value here would be left over from
    // an earlier one.
    EXPECT_EQ(Jiao3ToolView::Jiao3ToolViewInstance, nullptr);
    EXPECT_EQ(JiaoLianToolView::JiaoLianToolViewInstance, nullptr);
    EXPECT_EQ(ShouLianToolView::ShouLianToolViewInstance, nullptr);

    // No panel: the decorations still go on, nothing is written.
    QuibData* data = QuibData::getInstance();
    // Real choices, so that the landings below have pictures to put on; with 0 they would clear
    // instead.
    data->setShou3ZhuangShi(1);
    data->setJiao3ZhuangShi(1);
    data->setZhuangShi(1);
    for (const char* kind : {"shouzhijia_xingzhuang", "shouzhijia_zhuangshi", "jiaozhijia_xingzhuang",
                             "jiaozhijia_zhuangshi", "jiaolian", "lianjie", "zhuangshi", "shoulian"})
        stage->onListIconArrive(kind);
    EXPECT_EQ(pictureIn(node("dashouzhi/zhijia/zhuangshi")), "pn_shou3/pn_shouzhi/pn_wuzhi/shou/pn_zhuangshi1.png");
    // Without a panel there are no flags to be complete, so the tick has no reason to pulse.
    EXPECT_EQ(handTick->getNumberOfRunningActions(), 0u);

    // Flag vectors too short for the applier's index: skipped, not grown.
    Jiao3ToolView* toes = Jiao3ToolView::create();
    stage->addChild(toes);
    // The toenail appliers write flags 3 and 4, both beyond a vector of two. The anklet's vector
    // is emptied, so there every index is out of range.
    toes->getProgressFlags() = {false, false};
    JiaoLianToolView* anklet = JiaoLianToolView::create();
    stage->addChild(anklet);
    anklet->getProgressFlags().clear();
    for (const char* kind : {"jiaozhijia_xingzhuang", "jiaozhijia_zhuangshi", "jiaolian", "lianjie", "zhuangshi"})
        stage->onListIconArrive(kind);
    // Compared as whole vectors, so a vector that grew would fail just as one with a changed value
    // would.
    EXPECT_EQ(toes->getProgressFlags(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(anklet->getProgressFlags().empty());
    EXPECT_EQ(footTick->getNumberOfRunningActions(), 0u);
}
