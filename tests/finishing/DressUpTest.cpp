// The dress-up stage on its fixture layouts: it opens dressed as QuibData says,
// its tools open the eight lists (with their locks, and the shoes' none), icon 0
// against icon n, a top over a dress, the shoe panel lowered and raised, an icon
// dragged out of its list; and the stage over the real resources' layouts of the
// same names.

#include <algorithm>

#include "DressMaskFixture.h"
#include "engine/RenderTexture.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibListIconView.h"
#include "support/PictureAudit.h"
#include "support/Subprocess.h"

namespace dressmasktest {
namespace {

// Tests here call open() first, since part(), tapTool() and turnPage() go straight through the
// pointers it stores. A value the stage should open with must be put into QuibData before that
// call.
class DressUpTest : public DressMaskTest {
protected:
    // Builds over the fixture layouts and returns null unless the panel and the list were both
    // found, so one ASSERT_NE on the result covers all three pointers.
    DressView* open() {
        view = build<DressView>();
        panel = view ? view->getPanel() : nullptr;
        list = view ? view->getListView() : nullptr;
        return panel && list ? view : nullptr;
    }
    // The name is looked up under the "girl" node, so "toufa" becomes "girl/toufa". pictureIn()
    // gives an empty name unless the part has exactly one child, which is how the tests tell that
    // nothing is worn there.
    Node* part(const std::string& name) const { return view->getStageNode("girl/" + name); }
    // A tool tapped, then the list's slide in.
    void tapTool(const std::string& name, double settle = 0.8) {
        // The tool's parent tells its page: "tool2" is page 2, anything else counts as page 1. The
        // page is turned before the tap so that the finger meets the tool where it is shown.
        Node* tool = panel->getPageTool(name);
        ASSERT_NE(tool, nullptr) << name;
        const int page = tool->getParent()->getName() == "tool2" ? 2 : 1;
        if (panel->getCurrentPage() != page) turnPage(page == 2 ? -1 : 1);
        child->tap(tool, settle);
    }
    // A swipe across the panel's background to the next (-1) or previous (+1) page.
    void turnPage(int direction) {
        Node* bg = panel->getUINode()->getChildByName("bg");
        const Vec2 from = centre(bg) + Vec2(0, 30);
        // The finger travels 300 units sideways, left for -1 and right for +1, and the wait
        // afterwards lets the page come to rest before a tool on it is tapped.
        child->drag(from, from + Vec2(direction * 300.0f, 0), 12);
        game->step(0.4);
    }

    // Plain pointers into the node tree on the main layer. They own nothing and must not be
    // followed once that layer's children are removed.
    DressView* view = nullptr;
    DressToolView* panel = nullptr;
    DressListView* list = nullptr;
};

// Only hair and necklace are set here; the other parts show the defaults. A headdress of 0 still
// has a picture of its own (lk_toushi0.png), while an absent top or bottom leaves its node without
// one.
TEST_F(DressUpTest, ItOpensWearingTheOutfitQuibDataHolds) {
    QuibData* d = QuibData::getInstance();
    d->setTouFa(4);
    d->setXiangLian(3);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(pictureIn(part("toufa")), "lk_2/lk_zhuangban/lk_toufa4.png");
    EXPECT_EQ(pictureIn(part("toufa_hou")), "lk_2/lk_zhuangban/lk_toufahou4.png");
    EXPECT_EQ(pictureIn(part("lianyi")), "lk_2/lk_zhuangban/lk_lianyi1.png");
    EXPECT_EQ(pictureIn(part("xiezi")), "lk_2/lk_zhuangban/lk_xie1.png");
    EXPECT_EQ(pictureIn(part("xianglian")), "lk_2/lk_zhuangban/lk_xianglian3.png");
    EXPECT_EQ(pictureIn(part("toushi")), "lk_2/lk_zhuangban/lk_toushi0.png");
    EXPECT_EQ(pictureIn(part("shangyi")), "");
    EXPECT_EQ(pictureIn(part("xiayi")), "");
    EXPECT_EQ(chimes(), 0u) << "put on quietly";
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(DressView::DressViewInstance, view);
    EXPECT_EQ(DressToolView::DressToolViewInstance, panel);
    // Nothing of it is a placeholder.
    EXPECT_EQ(testsupport::placeholdersUnder(view), std::vector<std::string>{});
    game->shot("dressup-open");
    // Gone with the screen.
    QuibMainLayer::getInstance()->removeAllChildren();
    // Frames run before the instance pointers are read, so that a release put off to the end of a
    // frame has happened by then.
    game->stepFrames(2);
    EXPECT_EQ(DressView::DressViewInstance, nullptr);
    EXPECT_EQ(DressToolView::DressToolViewInstance, nullptr);
}

TEST_F(DressUpTest, EachToolOpensItsListWithItsLocksAndIconsThatCanBeDraggedOut) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        const char* tool;
        int kind, icons;
        const char* iconName;
        bool locked;  // the even icons from 2
    };
    // With icons numbered from 0, a locked list of 11 has locks on 2, 4, 6, 8 and 10, and one of 9
    // on 2, 4, 6 and 8. The shoes stand last: their list lowers the panel, so a case added after
    // them would start with the tools moved down.
    const Case cases[] = {{"toufa", 1, 11, "dressup_toufa_icon", true},       {"yifu", 2, 9, "dressup_yifu_icon", true},
                          {"toushi", 4, 11, "dressup_toushi_icon", true},     {"xianglian", 6, 11, "dressup_xianglian_icon", true},
                          {"shouchi", 8, 11, "dressup_shouchi_icon", true},   {"shangyi", 9, 9, "dressup_shangyi_icon", true},
                          {"xiayi", 10, 9, "dressup_xiayi_icon", true},       {"xiezi", 3, 11, "dressup_xiezi_icon", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        tapTool(c.tool);
        ASSERT_EQ(list->getIcons().size(), size_t(c.icons));
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(list->getIsDroped());
        for (QuibListIconView* icon : list->getIcons()) {
            const int n = icon->getIconNum();
            EXPECT_EQ(icon->getIconStyle(), c.kind);
            EXPECT_EQ(icon->getIconName(), c.iconName);
            EXPECT_EQ(icon->getIsLock(), c.locked && n >= 2 && n % 2 == 0) << "icon " << n;
            EXPECT_FALSE(icon->getChildByName("icon")->isPlaceholder()) << "icon " << n;
        }
    }
    // The shoe list is still out at this point, so an unknown kind has to both empty it and draw
    // it back in.
    view->onAddList(5);  // no list of that kind
    EXPECT_TRUE(list->getIcons().empty());
    EXPECT_FALSE(list->getIsDroped());
}

TEST_F(DressUpTest, IconZeroPutsTheDefaultOnAtOnceAndIconNFliesThere) {
    ASSERT_NE(open(), nullptr);
    QuibData* d = QuibData::getInstance();
    tapTool("toufa");
    // A settle time of 0 looks at the moment right after the tap: QuibData already holds 3 while
    // the girl still wears style 2, until the icon has flown to her. Odd numbers are tapped
    // because even ones from 2 up are locked.
    ASSERT_TRUE(child->tapIcon(list, 3, 0));
    EXPECT_EQ(d->getTouFa(), 3);
    EXPECT_EQ(pictureIn(part("toufa")), "lk_2/lk_zhuangban/lk_toufa2.png") << "not before the landing";
    game->step(0.7);
    EXPECT_EQ(pictureIn(part("toufa")), "lk_2/lk_zhuangban/lk_toufa3.png");
    EXPECT_EQ(pictureIn(part("toufa_hou")), "") << "style 3 has no back hair";
    // Counted after style 3 has landed, so its chime is already included. Of the three taps that
    // follow, hair 0, necklace 5 and necklace 0, only necklace 5 may add one.
    const size_t sparkles = chimes();
    ASSERT_TRUE(child->tapIcon(list, 0, 0));
    // Icon 0 means a different default for each kind: hair goes to style 1, since she is never
    // without it, but the necklace goes to 0.
    EXPECT_EQ(d->getTouFa(), 1);
    EXPECT_EQ(pictureIn(part("toufa")), "lk_2/lk_zhuangban/lk_toufa1.png");
    // Necklace icon 0: none, at once.
    tapTool("xianglian");
    ASSERT_TRUE(child->tapIcon(list, 5, 0.8));
    EXPECT_EQ(pictureIn(part("xianglian")), "lk_2/lk_zhuangban/lk_xianglian5.png");
    ASSERT_TRUE(child->tapIcon(list, 0, 0));
    EXPECT_EQ(d->getXiangLian(), 0);
    EXPECT_EQ(pictureIn(part("xianglian")), "lk_2/lk_zhuangban/lk_xianglian0.png");
    EXPECT_EQ(chimes(), sparkles + 1) << "icon 0 never sparkles";
    game->shot("dressup-icons");
}

TEST_F(DressUpTest, ATopOverADressBringsBottomOneAndEachSparkles) {
    QuibData::getInstance()->setYiFu(2);
    ASSERT_NE(open(), nullptr);
    QuibData* d = QuibData::getInstance();
    tapTool("shangyi");
    ASSERT_TRUE(child->tapIcon(list, 3, 0));
    EXPECT_EQ(pictureIn(part("lianyi")), "lk_2/lk_zhuangban/lk_lianyi2.png");
    // Taken while the top is still in flight and the dress still on. The landing then swaps the
    // dress for two pieces, top 3 and bottom 1, hence two more chimes.
    const size_t before = chimes();
    game->step(0.7);
    EXPECT_EQ(d->getShangYi(), 3);
    EXPECT_EQ(d->getYiFu(), 0);
    EXPECT_EQ(d->getXiaYi(), 1);
    EXPECT_EQ(pictureIn(part("lianyi")), "");
    EXPECT_EQ(pictureIn(part("shangyi")), "lk_2/lk_zhuangban/lk_shangyi3.png");
    EXPECT_EQ(pictureIn(part("xiayi")), "lk_2/lk_zhuangban/lk_xiayi1.png");
    EXPECT_EQ(chimes(), before + 2);
    game->shot("dressup-top-and-bottom");
}

TEST_F(DressUpTest, TheShoeListLowersThePanelAndTheHandleRaisesItAgain) {
    ASSERT_NE(open(), nullptr);
    Node* ui = panel->getUINode();
    Node* up = ui->getChildByName("up");
    Node* page2 = panel->getToolNode()->getChildByName("tool2");
    // The handle is hidden by a scale of 0 rather than by visibility, so its scale is what tells
    // whether it can be seen.
    EXPECT_FLOAT_EQ(up->getScale(), 0);
    // The short settle shows that the list is filled while the panel may still be moving; the
    // positions are read only after a further 0.6 s.
    tapTool("xiezi", 0.1);
    EXPECT_EQ(list->getIcons().size(), 11u);
    game->step(0.6);
    EXPECT_TRUE(panel->getIsLowered());
    EXPECT_EQ(ui->getChildByName("bg")->getPosition(), Vec2(384, -300));
    EXPECT_EQ(page2->getPosition(), Vec2(680, -200));
    EXPECT_FALSE(panel->getPageDots()->isVisible());
    // The handle pulses between 1 and 1.2.
    float low = 2, high = 0;
    // Samples the scale on each of 60 frames. The starting values 2 and 0 lie outside the pulse,
    // so the first frame replaces both, and the 0.03 tolerance allows for frames that miss the
    // exact turning points.
    for (int i = 0; i < 60; ++i) {
        game->stepFrames(1);
        low = std::min(low, up->getScale());
        high = std::max(high, up->getScale());
    }
    EXPECT_NEAR(low, 1.0f, 0.03f);
    EXPECT_NEAR(high, 1.2f, 0.03f);
    // The girl's feet are in sight now.
    EXPECT_GT(part("xiezi")->getWorldBoundingBox().getMinY(), ui->getChildByName("bg")->getWorldBoundingBox().getMaxY());
    game->shot("dressup-lowered");
    // After 0.2 s the lowered flag and the handle have already switched back, but the dots wait
    // for the page, which is checked at rest 0.4 s later.
    child->tap(up, 0.2);
    EXPECT_FALSE(panel->getIsLowered());
    EXPECT_FLOAT_EQ(up->getScale(), 0);
    EXPECT_FALSE(panel->getPageDots()->isVisible()) << "the dots come when the page is back";
    game->step(0.4);
    EXPECT_EQ(page2->getPosition(), Vec2(680, 0));
    EXPECT_TRUE(panel->getPageDots()->isVisible());
}

TEST_F(DressUpTest, ADressDraggedOutOfTheListFliesFromWhereItWasLetGo) {
    ASSERT_NE(open(), nullptr);
    tapTool("yifu");
    QuibListIconView* four = testsupport::ChildPlay::icon(list, 5);
    ASSERT_TRUE(child->scrollTo(list, 5));
    // The centre is read after scrollTo(), because scrolling moves the icon and an earlier
    // position would miss it.
    const Vec2 from = centre(four), to(250, 600);
    game->host().touchDown(from);
    game->stepFrames(1);
    // The touch is played by hand, one twentieth of the way per frame, so that the test can stop
    // before the release and check that the list has an icon in the finger's hold.
    for (int i = 1; i <= 20; ++i) {
        game->host().touchMove(from + (to - from) * (i / 20.0f));
        game->stepFrames(1);
    }
    ASSERT_NE(list->getDropingView(), nullptr) << "the icon came out of the list";
    // A copy of the effect layer's children from before the release. The flyer is then the child
    // with the icon's picture that is not in it, so a node already there with the same picture is
    // not mistaken for it.
    const std::vector<Node*> before = QuibEffectLayer::getInstance()->getChildren();
    game->host().touchUp(to);
    game->stepFrames(1);
    EXPECT_EQ(QuibData::getInstance()->getYiFu(), 5);
    // The flight starts at the release point.
    Node* flyer = nullptr;
    for (Node* c : QuibEffectLayer::getInstance()->getChildren())
        if (c->getPictureFile() == four->getFileName() && std::find(before.begin(), before.end(), c) == before.end())
            flyer = c;
    ASSERT_NE(flyer, nullptr);
    // One frame has passed since the release, so the flyer may have moved a little; 12 units allow
    // for that.
    EXPECT_LT(flyer->getPosition().distance(to), 12.0f);
    game->step(0.8);
    EXPECT_EQ(pictureIn(part("lianyi")), "lk_2/lk_zhuangban/lk_lianyi5.png");
}

TEST_F(DressUpTest, TheFacePastedWhenThereIsOne) {
    engine::RenderTexture* face = engine::RenderTexture::create(32, 32);
    face->setContentSize(engine::Size(124, 124));
    QuibData::getInstance()->setSaveFace(face);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(part("face")->getChildrenCount(), 1u);
    // The very node given to QuibData must hang under the face part, not a copy of it.
    EXPECT_EQ(part("face")->getChildren()[0], face);
    QuibData::getInstance()->releaseSnapshots();
}

TEST_F(DressUpTest, OverTheRealResourcesItOpensAndPlaysWithoutFailing) {
    // open() would load the fixture, so the stage is built directly and the pointers are filled in
    // by hand.
    view = build<DressView>(false);
    ASSERT_NE(view, nullptr);
    panel = view->getPanel();
    list = view->getListView();
    ASSERT_NE(panel, nullptr);
    // The care stage's "jiao2.csb" has no girl: nothing is dressed, and no tool is there to tap.
    EXPECT_EQ(view->getStageNode("girl"), nullptr);
    // With no tools to tap, the lists are asked for directly. A list may come up empty here, and
    // then no icon is tapped.
    for (int kind : {1, 2, 3, 9, 10}) {
        view->onAddList(kind);
        game->step(0.7);
        if (!list->getIcons().empty()) child->tap(list->getIcons()[1], 0.8);
    }
    // Eight slanting drags, starting at y 40, 160 and so on up to 880, sweep the screen. Nothing
    // is expected of them beyond the game running on.
    for (float y = 40; y < 1000; y += 120) child->drag(Vec2(100, y), Vec2(700, y + 40), 6);
    game->step(1.0);
}

TEST_F(DressUpTest, TheFixturesPicturesPassTheArtCheck) {
    const std::string root = std::string(VARNELLE_RESOURCES) + "/..";
    const std::string fixture = root + "/tests/finishing/fixture";
    // Runs the art script in its checking mode as a separate process. Exit code 0 is the pass, and
    // its error output becomes the failure message.
    const testsupport::Subprocess::Result r = testsupport::Subprocess::run(
        {"/usr/bin/env", "python3", root + "/scripts/make_art", "--check", "--art", fixture + "/art", "--resources",
         fixture + "/resources", "--tips", fixture + "/art/tips.tsv"});
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
}  // namespace dressmasktest
