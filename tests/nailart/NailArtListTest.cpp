// The nail-art lists of both modes: what each list holds, what a tap on an icon
// does (icon 0 the eraser of its kind), and the toenail decorations dragged out
// of their list onto a toe.

#include "NailArtFixture.h"
#include "engine/RenderTexture.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibLockManager.h"
#include "stages/foot/Jiao3ListIconView.h"
#include "stages/foot/Jiao3ListView.h"
#include "stages/foot/Jiao3View.h"
#include "stages/hand/Shou3ListIconView.h"
#include "stages/hand/Shou3ListView.h"
#include "stages/hand/Shou3ToolView.h"
#include "stages/hand/Shou3View.h"

namespace nailarttest {
namespace {

// Boots the game on the hand or foot stage and checks how the picking lists behave: their contents
// and locks, and what a tap or a drag on an icon leaves behind. A tap should show up as a value in
// the mode's stored field, a picture flying on the effect layer, a jumping brush or a cleared
// layer. A drag should show up as a child of a toe's slot, a new count and the list's dropping
// view. Tests that cover both modes read the fields through the panel's mode object, so the same
// steps serve hands and feet. A stage must be opened before the list is used, and a finger put
// down must be released before the next gesture.
class NailArtListTest : public NailArtTest {
protected:
    // Pictures flying on the effect layer (icons on their way to the nail).
    std::vector<std::string> flyers() const {
        std::vector<std::string> files;
        // Only sprites directly on the layer count, and one named drop_view is left out, so the
        // result can be compared with the number of flying icons.
        for (Node* child : QuibEffectLayer::getInstance()->getChildren())
            if (dynamic_cast<engine::Sprite*>(child) && child->getName() != "drop_view") files.push_back(child->getPictureFile());
        return files;
    }
    // The picture inside a target node ("" for none).
    static std::string pictureIn(Node* target) {
        // A missing target and an empty one both give "", so a failed lookup ends in a mismatch
        // with the expected file and not in a crash.
        return target && target->getChildrenCount() ? target->getChildren().front()->getPictureFile() : "";
    }
    // Drags icon `number` out of the list sideways and on over the points, then lets go.
    void dragIcon(int number, const std::vector<Vec2>& over, bool lift = true) {
        // The icon's centre is where the finger goes down, so its cell has to be in view first.
        scrollTo(number);
        QuibListIconView* target = icon(number);
        ASSERT_NE(target, nullptr);
        finger_ = centre(target);
        game->host().touchDown(finger_);
        game->stepFrames(1);
        // Four sideways steps of 20, one frame each, bring the finger 80 to the left. The centre
        // is read again on every step, so the offset is from where the icon is at that moment.
        for (int i = 1; i <= 4; ++i) {
            finger_ = centre(target) - Vec2(20.0f * i, 0);
            game->host().touchMove(finger_);
            game->stepFrames(1);
        }
        // Each point gets a frame of its own, so the stage handles the finger there before it
        // moves on.
        for (const Vec2& p : over) {
            finger_ = p;
            game->host().touchMove(finger_);
            game->stepFrames(1);
        }
        // With lift false the finger stays down at the last point, so the caller can look at the
        // drag in progress and must call release itself.
        if (lift) release(0.5);
    }
};

TEST_F(NailArtListTest, EachListHoldsItsIconsWithTheirPicturesAndLocks) {
    struct Kind {
        NAILART_LIST kind;
        int icons;
        const char* name;
    };
    const Kind kinds[] = {{NAILART_SHAPE, 6, "zhijia_icon"},
                          {NAILART_COLOUR, 17, "yanse_icon"},
                          {NAILART_PATTERN, 17, "huawen_icon"},
                          {NAILART_GLITTER, 7, "liangfen_icon"},
                          {NAILART_DECORATION, 11, "zhuangshi_icon"}};
    for (int mode : {1, 2}) {
        ASSERT_TRUE(openMode(mode));
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(k.name) + " mode " + std::to_string(mode));
            // Filling the list directly avoids the tap on a tool and the wait for the list to
            // slide in; the icons are checked straight away.
            list->onAddList(k.kind);
            ASSERT_EQ(list->getIcons().size(), size_t(k.icons));
            // Only the decorations of the foot stage may be dragged out; every other pairing of
            // mode and kind must answer false.
            EXPECT_EQ(list->getIsDroped(), mode == 2 && k.kind == NAILART_DECORATION);
            for (QuibListIconView* each : list->getIcons()) {
                EXPECT_EQ(each->getIconName(), k.name);
                EXPECT_EQ(each->getIconStyle(), k.kind);
                EXPECT_EQ(each->getFileName(), panel->getMode().iconFile(k.kind, each->getIconNum()));
                auto* picture = dynamic_cast<engine::Sprite*>(each->getChildByName("icon"));
                ASSERT_NE(picture, nullptr);
                EXPECT_FALSE(picture->isPlaceholder()) << each->getFileName();
                const int n = each->getIconNum();
                // Even numbers from 2 up are locked: 2, 4 and 6 are, while 0, 1, 3 and 5 are open.
                // Taps meant to choose something therefore use 0 or an odd number.
                EXPECT_EQ(each->getIsLock(), n >= 2 && n % 2 == 0) << n;
                // Comparing the two truths covers both directions: every icon is of the hand type
                // in mode 1 and none is in mode 2.
                EXPECT_EQ(mode == 1, dynamic_cast<Shou3ListIconView*>(each) != nullptr);
            }
        }
        // The shapes of the two modes are named apart.
        EXPECT_EQ(panel->getMode().iconFile(NAILART_SHAPE, 2),
                  mode == 1 ? "pn_shou3/pn_ui/pn_zhijie_ui2.png" : "pn_jiao3/pn_ui/pn_zhijia_ui2.png");
        // 6 lies past the five kinds, so the decorations left by the loop must go and nothing may
        // take their place.
        list->onAddList(6);
        EXPECT_TRUE(list->getIcons().empty());
        // The next mode boots a new game. The stage, panel and list pointers must not be used
        // again until openMode sets them.
        game.reset();
    }
}

// One tap and the traces it should leave; fields that expect nothing hold false or "".
struct IconCase {
    NAILART_LIST kind;
    int number;
    int stored;      // what the field holds afterwards
    bool flies;      // the icon's picture flies to the nail
    const char* armed;  // the brush that jumps ("" none)
};

TEST_F(NailArtListTest, ATapStoresTheChoiceAndFliesArmsOrErases) {
    // Icon 0 does not always store 0: shape, colour and pattern fall back to choice 1, while
    // glitter and decoration go to 0.
    const IconCase cases[] = {
        {NAILART_SHAPE, 3, 3, true, ""},          {NAILART_SHAPE, 0, 1, false, ""},
        {NAILART_COLOUR, 5, 5, false, "zhijiayou_shua"}, {NAILART_COLOUR, 0, 1, false, ""},
        {NAILART_PATTERN, 7, 7, false, "huabi_shua"},    {NAILART_PATTERN, 0, 1, false, ""},
        {NAILART_GLITTER, 3, 3, false, "pn_liangfenshua"}, {NAILART_GLITTER, 0, 0, false, ""},
        {NAILART_DECORATION, 5, 5, true, ""},     {NAILART_DECORATION, 0, 0, false, ""},
    };
    for (int mode : {1, 2}) {
        ASSERT_TRUE(openMode(mode));
        const NailArtMode& m = panel->getMode();
        for (const IconCase& c : cases) {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + " icon " + std::to_string(c.number) + " mode " +
                         std::to_string(mode));
            // No case expects 9, so a tap that stores nothing fails instead of passing on a value
            // left by an earlier case.
            m.fieldOf(c.kind).write(9);
            openList(c.kind);
            panel->onInitTool();  // an earlier case's brush is put back
            // The short settle catches the picture while it is still flying; the longer step at
            // the end of the case lets it land, so the next case does not count it.
            tapIcon(c.number, 0.05);
            EXPECT_EQ(m.fieldOf(c.kind).read(), c.stored);
            const std::vector<std::string> flying = flyers();
            EXPECT_EQ(flying.size(), c.flies ? 1u : 0u);
            if (c.flies && !flying.empty()) {
                EXPECT_EQ(flying.front(), m.iconFile(c.kind, c.number));
            }
            Node* jumping = armed();
            EXPECT_EQ(jumping ? jumping->getName() : "", c.armed);
            if (jumping && c.kind == NAILART_GLITTER) {
                // The glitter brush is looked up by name and tag, so the tag shows that the brush
                // of the chosen glitter was armed.
                EXPECT_EQ(jumping->getTag(), c.number);
            }
            game->step(0.8);
        }
        game.reset();
    }
}

TEST_F(NailArtListTest, TheErasersClearTheirLayerAtOnce) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(openMode(mode));
        const NailArtMode& m = panel->getMode();
        // The layer is looked up afresh on each call: on the big finger for hands, on the left
        // foot's toe 1 for feet.
        auto layer = [&](const char* name) {
            return dynamic_cast<engine::Sprite*>(mode == 1 ? node(std::string("dashouzhi/zhijia/") + name)
                                                           : toeLayer("jiao_left", 1, name));
        };
        Node* decorations = mode == 1 ? node("dashouzhi/zhijia/zhuangshi") : toeLayer("jiao_left", 1, "zhuangshi");
        // Writing the choices straight into the fields lets the brushes paint without a visit to
        // each list. Glitter 3 matches the brush with tag 3 used below.
        m.colour.write(3);
        m.pattern.write(3);
        m.glitter.write(3);
        // Odd rows: one runs through the middle.
        paint(tool("zhijiayou_shua"), layer("yanse"), 5);
        paint(tool("huabi_shua"), layer("huawen"), 5);
        paint(tool("pn_liangfenshua", 3), layer("liangfen"), 5);
        // From a count of 0 the next decoration takes slot 1, which on the foot is the toe
        // examined here.
        m.decorationCount.write(0);
        openList(NAILART_DECORATION);
        tapIcon(1, 0.8);
        ASSERT_EQ(decorations->getChildrenCount(), 1u);
        struct Eraser {
            NAILART_LIST kind;
            const char* layer;
        };
        for (const Eraser& e : {Eraser{NAILART_COLOUR, "yanse"}, Eraser{NAILART_PATTERN, "huawen"},
                                Eraser{NAILART_GLITTER, "liangfen"}}) {
            // Paint must be there beforehand, or an eraser that did nothing would pass the check
            // for zero pixels.
            EXPECT_GT(shownPixels(layer(e.layer)), 0u) << e.layer;
            openList(e.kind);
            tapIcon(0, 0.05);
            EXPECT_EQ(shownPixels(layer(e.layer)), 0u) << e.layer;
            // The layer also returns to its blank picture, for example
            // pn_jiao3/pn_jiao/1/pn_yanse0.png for the foot's colour.
            EXPECT_EQ(layer(e.layer)->getPictureFile(),
                      (mode == 1 ? std::string(Shou3ToolView::kNailFolder) : std::string("pn_jiao3/pn_jiao/1/")) + "pn_" +
                          e.layer + "0.png");
        }
        openList(NAILART_DECORATION);
        tapIcon(0, 0.05);
        EXPECT_EQ(decorations->getChildrenCount(), 0u);
        // The glitter eraser leaves no glitter brush to pick up; colour and pattern
        // stay usable with their first choice.
        EXPECT_FALSE(pickUp(tool("pn_liangfenshua", 3)));
        // pickUp has put the finger down even though no drag began, so it has to come up before
        // the next tool is touched.
        release(0.1);
        EXPECT_TRUE(pickUp(tool("zhijiayou_shua")));
        release(0.6);
        game.reset();
    }
}

TEST_F(NailArtListTest, ALockedIconStartsTheVideoAndChoosesNothing) {
    ASSERT_TRUE(openHandNail(1, 3));
    QuibData* data = QuibData::getInstance();
    // Starting from 1 makes a wrongly accepted tap on icon 4 visible in the field.
    data->setShou3YanSe(1);
    openList(NAILART_COLOUR);
    tapIcon(4, 0.05);
    EXPECT_EQ(data->getShou3YanSe(), 1);
    EXPECT_EQ(data->getOpenLock(), icon(4));
    EXPECT_EQ(tool("zhijiayou_shua")->getActionByTag(NailArtToolView::kArmedJumpTag), nullptr);
}

TEST_F(NailArtListTest, ADecorationDraggedOntoAToeGoesOnTheFirstSlotItMeets) {
    ASSERT_TRUE(openFoot(1));
    QuibData* data = QuibData::getInstance();
    openList(NAILART_DECORATION);
    data->setJiao3ZhuangShiCount(2);
    // Kept only to compare pointers: a different texture afterwards shows that the saved foot was
    // replaced.
    engine::RenderTexture* before = data->getSaveJiaoLeft();
    // Over toe 4's slot, then on over toe 3's: one drag, one decoration.
    dragIcon(3, {centre(toeLayer("jiao_left", 4, "zhuangshi")), centre(toeLayer("jiao_left", 3, "zhuangshi"))}, false);
    EXPECT_EQ(pictureIn(toeLayer("jiao_left", 4, "zhuangshi")), NailArtListView::toeDecorationFile(3));
    EXPECT_EQ(toeLayer("jiao_left", 3, "zhuangshi")->getChildrenCount(), 0u);
    // Once placed, the dragged view is hidden but still held by the list while the finger is down;
    // it is gone only after the release.
    EXPECT_FALSE(list->getDropingView()->isVisible());
    EXPECT_EQ(data->getJiao3ZhuangShi(), 3);
    EXPECT_EQ(data->getJiao3ZhuangShiCount(), 3);
    EXPECT_TRUE(panel->getProgressFlags()[4]);
    EXPECT_NE(data->getSaveJiaoLeft(), before);  // the foot was taken again
    release(0.5);
    // Back in the list, and not chosen as by a tap.
    EXPECT_EQ(list->getDropingView(), nullptr);
    EXPECT_TRUE(icon(3)->isVisible());
    EXPECT_EQ(icon(3)->getChildByName("icon")->getColor(), engine::Color3B::WHITE);

    // The slot count cycles 1 .. 5 whatever toe took the decoration.
    const int counts[][2] = {{0, 1}, {4, 5}, {5, 1}, {6, 1}};
    // Pairs of count before and count after: 4 goes to 5, 5 wraps to 1, and 6, already out of
    // range, also gives 1. The target is toe 1 each time, so the toe cannot be what sets the
    // count.
    for (const auto& count : counts) {
        data->setJiao3ZhuangShiCount(count[0]);
        dragIcon(1, {centre(toeLayer("jiao_left", 1, "zhuangshi"))});
        EXPECT_EQ(data->getJiao3ZhuangShiCount(), count[1]) << count[0];
    }
    EXPECT_EQ(pictureIn(toeLayer("jiao_left", 1, "zhuangshi")), NailArtListView::toeDecorationFile(1));
}

TEST_F(NailArtListTest, ADecorationLetGoAwayFromTheToesOrTheEraserPlacesNothing) {
    ASSERT_TRUE(openFoot(2));
    QuibData* data = QuibData::getInstance();
    openList(NAILART_DECORATION);
    data->setJiao3ZhuangShiCount(2);
    auto placed = [&] {
        int n = 0;
        for (int toe = 1; toe <= 5; ++toe) n += int(toeLayer("jiao_right", toe, "zhuangshi")->getChildrenCount());
        return n;
    };
    // The finger stays down after two points away from the toes, so the view can be seen still
    // following it before the release.
    dragIcon(5, {Vec2(300, 150), Vec2(60, 400)}, false);
    ASSERT_NE(list->getDropingView(), nullptr);
    EXPECT_TRUE(list->getDropingView()->isVisible());
    release(0.5);
    EXPECT_EQ(placed(), 0);
    EXPECT_EQ(data->getJiao3ZhuangShiCount(), 2);
    EXPECT_TRUE(icon(5)->isVisible());
    // The eraser shows nothing under the finger and places nothing.
    dragIcon(0, {centre(toeLayer("jiao_right", 1, "zhuangshi"))}, false);
    EXPECT_EQ(list->getDropingView(), nullptr);
    release(0.5);
    EXPECT_EQ(placed(), 0);
    EXPECT_FALSE(panel->getProgressFlags()[4]);
}

TEST_F(NailArtListTest, TheHandsListsNeverLetAnIconOut) {
    ASSERT_TRUE(openHandNail(1, 3));
    openList(NAILART_DECORATION);
    // The drag ends over the nail itself, where a decoration would have landed had the icon come
    // out.
    dragIcon(3, {centre(node("dashouzhi/zhijia"))}, false);
    EXPECT_EQ(list->getDropingView(), nullptr);
    EXPECT_FALSE(list->getIsDragging());
    release(0.5);
    // The release must not pass for a tap on the icon either, as that would also put a decoration
    // on the nail.
    EXPECT_EQ(node("dashouzhi/zhijia/zhuangshi")->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace nailarttest
