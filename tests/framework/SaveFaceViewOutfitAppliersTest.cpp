// The appliers of the make-up, the dress-up and the boy's outfit: each puts the
// picture its field names where its target wants it (centred, at the origin, or as
// the target's own picture), flies first when an icon is given, sparkles only when
// applying, and the dress-up's keep the outfit whole (a dress alone, or a top with
// a bottom) through calls into each other that always end.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibListIconView.h"
#include "framework/SaveFaceView.h"
#include "tests/framework/GameFixture.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

// The picture file given to the flying icon. flyers() counts flights by comparing against this
// name, so it has to differ from every picture an applier puts on.
constexpr const char* kIconFile = "common/icon_flying.png";

// A stage that loads no layout: onRun hangs one empty node and registers it as the UI node, so the
// paths the appliers look up reach only the nodes the fixture adds under root().
class OutfitStage : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(OutfitStage)
    OutfitStage() = default;
    void onRun() override {
        Node* ui = Node::create();
        setUINode(ui);
        addChild(ui);
    }
    Node* root() const { return getUINode(); }
    Node* findNode(const std::string& path) const { return findLayoutNode(path); }
};

using Applier = void (SaveFaceView::*)(bool, QuibListIconView*, const Vec2&);

// Builds one tree that holds the targets of all the appliers, so a single stage serves the whole
// kItems table. The running scene owns the stage, which is why stage is a plain pointer, while
// icon has no parent and is held by a RefPtr.
class OutfitAppliersTest : public fwtest::GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        boot();
        // A scene that builds nothing and never moves on by itself, so that no
        // switch (the logo's to the home screen) takes the flights away.
        switchTo(10);
        // QuibData is a singleton, so an outfit left behind by one test would change what the next
        // one sees. It is reset here and again in TearDown.
        QuibData::getInstance()->resetToDefaults();
        stage = OutfitStage::create();
        engine::Director::getInstance()->getRunningScene()->addChild(stage);
        icon = QuibListIconView::create();
        icon->setFileName(kIconFile);
        Node* root = stage->root();
        // The make-up face and hair.
        box(box(root, "face", {384, 600}), "tongkong");
        box(root, "toufa", {384, 700});
        box(root, "toufa_hou", {384, 690});
        // The girl of the dress-up and the boy of the outfit.
        Node* girl = box(root, "girl", {300, 500});
        // These parts are plain nodes without a picture of their own, so whatever an applier shows
        // in them has to be a child. pictureIn() relies on that.
        for (const char* part : {"toufa", "toufa_hou", "toushi", "lianyi", "shangyi", "xiayi", "xiezi", "xianglian",
                                 "shouchi"})
            box(girl, part);
        Node* man = box(root, "man", {500, 500});
        for (const char* part : {"toufa", "yanjing", "shouchi"}) box(man, part);
        for (const char* part : {"xiezi", "shangyi", "xiayi", "biao"}) {
            // These four are sprites, because their appliers change the target's own picture
            // instead of adding a child. They start with a blank picture, which no row of kItems
            // expects.
            Sprite* s = Sprite::create("common/blank_layer.png");
            s->setName(part);
            man->addChild(s);
            box(s, "stitch");  // a child of its own: kept or removed by the applier
        }
    }
    void TearDown() override {
        icon.reset();
        QuibData::getInstance()->resetToDefaults();
        GameTest::TearDown();
    }

    // The default position (40, 30) is the middle of an 80 x 60 parent, the size every box gets.
    // It is also the position the Centred rows expect of a picture, so a change of this size has
    // to be carried over to the expected Vec2(40, 30).
    static Node* box(Node* parent, const std::string& name, Vec2 at = {40, 30}) {
        Node* n = Node::create();
        n->setName(name);
        n->setContentSize({80, 60});
        n->setPosition(at);
        parent->addChild(n);
        return n;
    }
    Node* node(const std::string& path) const { return stage->findNode(path); }
    // Without an icon the applier acts before this returns. With one it only starts the flight,
    // and the result shows after game->step. The start point is the same in every run and no test
    // checks it.
    void run(Applier applier, bool apply, QuibListIconView* with = nullptr) {
        (stage->*applier)(apply, with, Vec2(600, 900));
    }
    // The file of the one picture inside, or "" when it holds none (or more).
    std::string pictureIn(const std::string& path) const {
        // A target that does not exist also gives "". Because two pictures give "" as well,
        // comparing with a file name also proves that the old picture was replaced and not covered
        // by the new one.
        Node* n = node(path);
        if (!n || n->getChildrenCount() != 1) return "";
        return n->getChildren()[0]->getPictureFile();
    }
    // The sparkle's sound.
    size_t chimes() const { return countEffect("lingling.mp3"); }
    // Counts the effect layer's direct children that show the icon's picture; sparkles or other
    // effects on the same layer are left out because their file differs.
    static int flyers() {
        int n = 0;
        for (Node* c : QuibEffectLayer::getInstance()->getChildren()) n += c->getPictureFile() == kIconFile;
        return n;
    }

    OutfitStage* stage = nullptr;
    engine::RefPtr<QuibListIconView> icon;
};

// How a picture shows on its target. Centred and AtOrigin mean one child, at (40, 30) or (0, 0).
// Texture and BareTexture mean the target's own picture is changed: Texture keeps the target's
// children, BareTexture removes them.
enum class Look { Centred, AtOrigin, Texture, BareTexture };

// One row of the table: calling set with value and then running applier must show file on target
// in the manner of look. The kind only labels a failure.
struct ItemCase {
    const char* kind;
    Applier applier;
    void (QuibData::*set)(int);
    int value;
    const char* target;
    const char* file;
    Look look;
};

// The number in each file name is the value set, so reading the wrong field shows up as a wrong
// file. Value 0 is a real picture for toushi, xianglian and yanjing (lk_toushi0.png), whereas for
// the dress, top and bottom it means nothing is worn. Both hair rows, mask_toufa and
// dressup_toufa, write the same field, with 5 and 6.
const ItemCase kItems[] = {
    {"mask_tongkong", &SaveFaceView::addMaskTongKong, &QuibData::setTongKong, 3, "face/tongkong",
     "lk_1/lk_zhuangban/lk_tongkong3.png", Look::Centred},
    {"mask_toufa", &SaveFaceView::addMaskTouFa, &QuibData::setTouFa, 5, "toufa", "lk_1/lk_zhuangban/lk_toufa5.png",
     Look::Centred},
    {"dressup_toufa", &SaveFaceView::addDressUpTouFa, &QuibData::setTouFa, 6, "girl/toufa",
     "lk_2/lk_zhuangban/lk_toufa6.png", Look::AtOrigin},
    {"dressup_toushi", &SaveFaceView::addDressUpTouShi, &QuibData::setTouShi, 0, "girl/toushi",
     "lk_2/lk_zhuangban/lk_toushi0.png", Look::Centred},
    {"dressup_yifu", &SaveFaceView::addDressUpYiFu, &QuibData::setYiFu, 4, "girl/lianyi",
     "lk_2/lk_zhuangban/lk_lianyi4.png", Look::AtOrigin},
    {"dressup_shangyi", &SaveFaceView::addDressUpShangYi, &QuibData::setShangYi, 2, "girl/shangyi",
     "lk_2/lk_zhuangban/lk_shangyi2.png", Look::Centred},
    {"dressup_xiayi", &SaveFaceView::addDressUpXiaYi, &QuibData::setXiaYi, 7, "girl/xiayi",
     "lk_2/lk_zhuangban/lk_xiayi7.png", Look::Centred},
    {"dressup_xiezi", &SaveFaceView::addDressUpXieZi, &QuibData::setShoe, 9, "girl/xiezi",
     "lk_2/lk_zhuangban/lk_xie9.png", Look::Centred},
    {"dressup_xianglian", &SaveFaceView::addDressUpXiangLian, &QuibData::setXiangLian, 0, "girl/xianglian",
     "lk_2/lk_zhuangban/lk_xianglian0.png", Look::Centred},
    {"dressup_shouchi", &SaveFaceView::addDressUpShouChi, &QuibData::setShouChi, 10, "girl/shouchi",
     "lk_2/lk_zhuangban/lk_bao10.png", Look::Centred},
    {"select_faxing", &SaveFaceView::addSelectBoyTouFa, &QuibData::setSelectBoyTouFa, 2, "man/toufa",
     "lk_3/lk_zhuangban/lk_toufa2.png", Look::AtOrigin},
    {"select_yanjing", &SaveFaceView::addSelectBoyYanJing, &QuibData::setSelectBoyYanJing, 0, "man/yanjing",
     "lk_3/lk_zhuangban/lk_yanjing0.png", Look::AtOrigin},
    {"select_xiezi", &SaveFaceView::addSelectBoyXieZi, &QuibData::setSelectBoyXieZi, 3, "man/xiezi",
     "lk_3/lk_zhuangban/lk_xie3.png", Look::Texture},
    {"select_shouchiwu", &SaveFaceView::addSelectBoyShouChi, &QuibData::setSelectBoyShouChi, 4, "man/shouchi",
     "lk_3/lk_zhuangban/lk_liwu4.png", Look::AtOrigin},
    {"select_yifu", &SaveFaceView::addSelectBoyYiFu, &QuibData::setSelectBoyYiFu, 5, "man/shangyi",
     "lk_3/lk_zhuangban/lk_shangyi5.png", Look::BareTexture},
    {"select_xiayi", &SaveFaceView::addSelectBoXiaYi, &QuibData::setSelectBoyXiaYi, 6, "man/xiayi",
     "lk_3/lk_zhuangban/lk_xiayi6.png", Look::BareTexture},
    {"select_biao", &SaveFaceView::addSelectBoyShouBiao, &QuibData::setSelectBoyShouBiao, 1, "man/biao",
     "lk_3/lk_zhuangban/lk_biao1.png", Look::BareTexture},
};

// Runs each applier twice on the same target, first quietly and then applying. Picture and
// position are checked after the quiet run, so they cannot depend on the sparkle.
TEST_F(OutfitAppliersTest, EachItemShowsItsPictureWhereItsTargetWantsIt) {
    QuibData* d = QuibData::getInstance();
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(c.kind);
        // No dress, top or bottom but the case's own.
        d->setYiFu(0);
        // Without these resets the dress 4 of the dressup_yifu row would still be worn when top 2
        // is set. Taking it off would bring a bottom along with a second sparkle, and the count of
        // exactly one below would fail.
        d->setShangYi(0);
        d->setXiaYi(0);
        (d->*c.set)(c.value);
        Node* target = node(c.target);
        ASSERT_NE(target, nullptr);
        const size_t before = chimes();
        run(c.applier, false);
        EXPECT_EQ(chimes(), before) << "the quiet form does not sparkle";
        switch (c.look) {
            case Look::Centred:
            case Look::AtOrigin: {
                ASSERT_EQ(pictureIn(c.target), c.file);
                const Vec2 at = target->getChildren()[0]->getPosition();
                EXPECT_EQ(at, c.look == Look::Centred ? Vec2(40, 30) : Vec2(0, 0));
                break;
            }
            case Look::Texture:
            case Look::BareTexture:
                EXPECT_EQ(target->getPictureFile(), c.file);
                // The stitch child tells the two apart: it survives only in the one Texture row,
                // select_xiezi.
                EXPECT_EQ(target->getChildByName("stitch") != nullptr, c.look == Look::Texture);
                break;
        }
        run(c.applier, true);
        EXPECT_EQ(chimes(), before + 1) << "applying sparkles";
    }
}

// With an icon, the applier must leave the target alone until the flight lands. Each row is
// emptied first, then checked once during the flight and once after it.
TEST_F(OutfitAppliersTest, ATapFliesAndTheLandingOfItsKindAppliesIt) {
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(c.kind);
        (QuibData::getInstance()->*c.set)(c.value);
        Node* target = node(c.target);
        target->removeAllChildren();
        // A sprite target keeps its picture when its children go, so it is set back to the blank
        // one; otherwise an earlier picture could pass for the landing's. The cast gives null for
        // plain nodes, which need no reset.
        if (auto* sprite = dynamic_cast<Sprite*>(target)) sprite->setTexture("common/blank_layer.png");
        run(c.applier, true, icon.get());
        EXPECT_EQ(flyers(), 1);
        EXPECT_EQ(target->getChildrenCount(), 0u) << "nothing before the landing";
        // The step has to outlast the whole flight, since the next line expects the icon gone and
        // the landing handled.
        game->step(0.7);
        EXPECT_EQ(flyers(), 0);
        const std::string shown =
            c.look == Look::Texture || c.look == Look::BareTexture ? target->getPictureFile() : pictureIn(c.target);
        EXPECT_EQ(shown, c.file);
    }
    // The two other names the boy's outfit lands under.
    QuibData::getInstance()->setSelectBoyXiaYi(8);
    // Values 8 and 9 differ from the 6 and 4 the table left on these targets, so an arrival name
    // that is ignored leaves the old file and fails. The arrivals are called directly, without a
    // flight.
    QuibData::getInstance()->setSelectBoyShouChi(9);
    stage->onListIconArrive("xiayi");
    stage->onListIconArrive("shouchi");
    EXPECT_EQ(node("man/xiayi")->getPictureFile(), "lk_3/lk_zhuangban/lk_xiayi8.png");
    EXPECT_EQ(pictureIn("man/shouchi"), "lk_3/lk_zhuangban/lk_liwu9.png");
}

// Going through the styles in order also tests the change from one to the next: style 3 must clear
// the back hair of style 2, and style 8 must replace that of style 7 without stacking. Both
// appliers read the same field but take their files from different folders, lk_2 and lk_1.
TEST_F(OutfitAppliersTest, BackHairComesWithTheStylesThatHaveIt) {
    for (int style = 1; style <= 10; ++style) {
        SCOPED_TRACE(style);
        QuibData::getInstance()->setTouFa(style);
        const bool back = style == 2 || style == 4 || style == 7 || style == 8 || style == 9;
        run(&SaveFaceView::addDressUpTouFa, false);
        EXPECT_EQ(pictureIn("girl/toufa_hou"), back ? "lk_2/lk_zhuangban/lk_toufahou" + std::to_string(style) + ".png" : "");
        if (back) {
            EXPECT_EQ(node("girl/toufa_hou")->getChildren()[0]->getPosition(), Vec2(0, 0));
        }
        run(&SaveFaceView::addMaskTouFa, false);
        EXPECT_EQ(pictureIn("toufa_hou"), back ? "lk_1/lk_zhuangban/lk_toufahou" + std::to_string(style) + ".png" : "");
    }
}

// --- the outfit stays whole ------------------------------------------------------------------

struct Outfit {
    // Numbers of the pieces worn, where 0 means the piece is not worn.
    int dress, top, bottom;
};

// Reads the data and not the nodes, so the tests can compare what is recorded as worn with what is
// shown.
Outfit wearing() {
    QuibData* d = QuibData::getInstance();
    return {d->getYiFu(), d->getShangYi(), d->getXiaYi()};
}

// Follows the data and the pictures through both ways of leaving a dress. First top 3 lands over
// dress 2 and gives 0/3/1; then dress 5 clears top and bottom, and bottom 6 over it gives 0/1/6.
TEST_F(OutfitAppliersTest, ATopOverADressTakesTheDressOffAndPutsOnBottomOne) {
    QuibData* d = QuibData::getInstance();
    d->setYiFu(2);
    run(&SaveFaceView::addDressUpYiFu, false);
    ASSERT_EQ(pictureIn("girl/lianyi"), "lk_2/lk_zhuangban/lk_lianyi2.png");
    // Top 3 chosen from its list: nothing changes until it lands.
    d->setShangYi(3);
    run(&SaveFaceView::addDressUpShangYi, true, icon.get());
    EXPECT_EQ(pictureIn("girl/lianyi"), "lk_2/lk_zhuangban/lk_lianyi2.png");
    // Counted after the tap but before the landing, so the two sparkles expected below belong to
    // the landing alone.
    const size_t before = chimes();
    game->step(0.7);
    const Outfit now = wearing();
    EXPECT_EQ(now.dress, 0);
    EXPECT_EQ(now.top, 3);
    EXPECT_EQ(now.bottom, 1);
    EXPECT_EQ(pictureIn("girl/lianyi"), "");
    EXPECT_EQ(pictureIn("girl/shangyi"), "lk_2/lk_zhuangban/lk_shangyi3.png");
    EXPECT_EQ(pictureIn("girl/xiayi"), "lk_2/lk_zhuangban/lk_xiayi1.png");
    EXPECT_EQ(chimes(), before + 2) << "top 3 and bottom 1 each sparkle; the dress that went does not";

    // A bottom over a new dress: the dress goes and top 1 comes.
    d->setYiFu(5);
    // A dress put on sets the other two fields to 0 as well as removing their pictures. The bottom
    // that follows therefore finds no top and has to bring number 1.
    run(&SaveFaceView::addDressUpYiFu, true);
    EXPECT_EQ(wearing().top, 0);
    EXPECT_EQ(wearing().bottom, 0);
    EXPECT_EQ(pictureIn("girl/shangyi"), "");
    EXPECT_EQ(pictureIn("girl/xiayi"), "");
    d->setXiaYi(6);
    run(&SaveFaceView::addDressUpXiaYi, true);
    EXPECT_EQ(wearing().dress, 0);
    EXPECT_EQ(wearing().top, 1);
    EXPECT_EQ(pictureIn("girl/xiayi"), "lk_2/lk_zhuangban/lk_xiayi6.png");
    EXPECT_EQ(pictureIn("girl/shangyi"), "lk_2/lk_zhuangban/lk_shangyi1.png");
}

// Tries 8 starting outfits with 3 pieces and 2 modes, 48 runs in all, including mixed starts such
// as 2/3/4 that no finished outfit should have.
TEST_F(OutfitAppliersTest, FromAnyOutfitEachPieceEndsAndLeavesTheOutfitWhole) {
    struct Piece {
        const char* name;
        const char* target;
        Applier applier;
        // A pointer to the Outfit member this piece fills, so one loop body can read the right
        // number for each of the three pieces.
        int Outfit::*worn;
    };
    const Piece pieces[] = {{"dress", "girl/lianyi", &SaveFaceView::addDressUpYiFu, &Outfit::dress},
                            {"top", "girl/shangyi", &SaveFaceView::addDressUpShangYi, &Outfit::top},
                            {"bottom", "girl/xiayi", &SaveFaceView::addDressUpXiaYi, &Outfit::bottom}};
    QuibData* d = QuibData::getInstance();
    for (int dress : {0, 2})
        for (int top : {0, 3})
            for (int bottom : {0, 4})
                for (const Piece& piece : pieces)
                    for (bool apply : {false, true}) {
                        SCOPED_TRACE(std::string(piece.name) + (apply ? " applied" : " rebuilt") + " over " +
                                     std::to_string(dress) + "/" + std::to_string(top) + "/" + std::to_string(bottom));
                        // Only the data is set here; the nodes still show what the run before
                        // left. An applier therefore also has to clear old pictures when its own
                        // field is 0.
                        d->setYiFu(dress);
                        d->setShangYi(top);
                        d->setXiaYi(bottom);
                        // Read before the run, because the applier may change these fields itself.
                        // With the field at 0 there is nothing to put on, and only the last check
                        // applies.
                        const bool putOn = wearing().*piece.worn > 0;
                        run(piece.applier, apply);  // it returns: the calls into each other end
                        const Outfit now = wearing();
                        if (putOn) {
                            EXPECT_FALSE(now.dress > 0 && (now.top > 0 || now.bottom > 0)) << "a dress is worn alone";
                            // The pair is required only when a dress had to come off. Top 3 over
                            // 0/3/0 may stay without a bottom, since no dress was replaced.
                            if (piece.worn != &Outfit::dress && dress > 0) {
                                EXPECT_TRUE(now.top > 0 && now.bottom > 0) << "a top comes with a bottom";
                            }
                        }
                        // The piece shows exactly when it is worn.
                        EXPECT_EQ(pictureIn(piece.target).empty(), now.*piece.worn == 0);
                    }
}

// Covers two levels of absence: a UI node with no children, then no UI node at all. For the
// second, returning without a crash is the whole test.
TEST_F(OutfitAppliersTest, MissingTargetsDoNothingAndNoLayoutIsNoProblem) {
    stage->root()->removeAllChildren();
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(c.kind);
        run(c.applier, true, icon.get());
        run(c.applier, true);
        run(c.applier, false);
    }
    // An applier has to look for its target before it starts the flight; otherwise the runs with
    // an icon would leave flyers on the layer with nowhere to land.
    EXPECT_EQ(flyers(), 0);
    OutfitStage* bare = OutfitStage::create();
    bare->setUINode(nullptr);
    for (const ItemCase& c : kItems) (bare->*c.applier)(true, nullptr, Vec2());
}

}  // namespace
