// The showcases (scene 16): which snapshot goes into which hand or foot by the
// progress flags; the lists and what icon 0 and icon n put on; flights that cross;
// the figurines' drag and mirror and its boundary; the touch order; the buttons
// back to the choice; the locks shared by both showcases and an unlock after the
// list was rebuilt; the instance pointers.

#include <array>
#include <functional>
#include <memory>

#include "ShowcaseFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "finishing/DressListIconView.h"
#include "finishing/ShowJiaoListIconView.h"
#include "finishing/ShowListIconView.h"
#include "finishing/ShowcaseLists.h"
#include "framework/QuibLockManager.h"
#include "menus/XuanZeView.h"
#include "platform/FakePlatform.h"
#include "support/ResourceFolder.h"

namespace showcasetest {
namespace {

using engine::RenderTexture;

// A snapshot as the capture leaves it: a window-sized texture whose content size
// is the captured node's drawn size; QuibData holds one reference.
RenderTexture* snapshot(void (QuibData::*set)(QuibData::Texture), float w, float h) {
    // The pixels stay at 64 by 64 whatever the capture's size, because these tests look at parent,
    // scale and direction and not at what is painted. Only the content size carries the hand's
    // measurements.
    RenderTexture* texture = RenderTexture::create(64, 64);
    // A negative width stands for a mirrored capture: -320 by 432 is a left hand 320 wide, seen
    // the other way round.
    texture->setContentSize(engine::Size(w, h));
    (QuibData::getInstance()->*set)(texture);
    // The pointer is borrowed. It stays valid while QuibData or a parent node holds the texture,
    // so releasing the snapshots ends it for one that hangs on no node.
    return texture;
}

bool holds(const Node* target, const Node* child) {
    // A missing node counts as not holding anything, so a caller's expectation fails where a
    // dereference would crash. The search goes one level deep and compares pointers, which tells
    // this very snapshot from another of equal size.
    if (!target || !child) return false;
    for (const Node* c : target->getChildren())
        if (c == child) return true;
    return false;
}
// The layout's own picture of a hand or foot is still there.
bool drawnByTheLayout(const Node* target, const char* picture) {
    // Exactly one child is demanded, so a snapshot pasted beside the layout's picture fails here
    // just as one pasted in its place does.
    if (!target || target->getChildrenCount() != 1) return false;
    return target->getChildren()[0]->getPictureFile() == picture;
}

class ShowcasePasteTest : public ShowcaseTest {
protected:
    void SetUp() override {
        ShowcaseTest::SetUp();
        bootAt();
        // The snapshots hang on the screen that took them, which the next switch
        // takes down: here, a node of the scene that outlives the switch.
        holder = Node::create();
        engine::Director::getInstance()->getRunningScene()->addChild(holder);
    }
    void TearDown() override {
        // QuibData outlives a single case, so its references are dropped here, before the base
        // fixture's own clean-up; otherwise the next test could start with snapshots waiting to be
        // pasted.
        QuibData::getInstance()->releaseSnapshots();
        ShowcaseTest::TearDown();
    }
    // Besides QuibData the holder now owns the texture too. A snapshot whose parent is still the
    // holder after the switch was not pasted, and the checks below rely on that.
    RenderTexture* made(void (QuibData::*set)(QuibData::Texture), float w, float h) {
        RenderTexture* t = snapshot(set, w, h);
        holder->addChild(t);
        return t;
    }
    Node* holder = nullptr;
};

TEST_F(ShowcasePasteTest, TheHandsGetTheSnapshotsTheFlagsChoose) {
    enum Source { Layout, NailArt, Rings };
    struct Case {
        const char* name;
        // With snapshots there, the table reads: level5 puts the rings on the left hand, youShou
        // with it puts them on the right as well, and a right hand without rings gets the nail art
        // if level3 or level5 is set. With neither level set both hands stay as drawn.
        bool level3, level5, youShou, snapshots;
        Source left, right;
    };
    const Case cases[] = {
        {"nothing played yet", false, false, false, false, Layout, Layout},
        {"rings opened, no snapshot", true, true, true, false, Layout, Layout},
        {"nail art left, no rings", true, false, false, true, NailArt, NailArt},
        // An earlier pass's snapshots after a new choice name the ring stage's
        // hands, which the showcase lacks: both hands stay as drawn.
        {"old snapshots after a new choice", false, false, false, true, Layout, Layout},
        // The flag that sends the right nail-art hand to "shou_right" is set first.
        {"rings on the left hand only", true, true, false, true, Rings, NailArt},
        {"rings on both hands", true, true, true, true, Rings, Rings},
        {"rings without the nail art left", false, true, false, true, Rings, NailArt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuibData* data = QuibData::getInstance();
        // The cases share one running game, so the snapshots of the case before must go first.
        // Without this the second row, which expects the layout's hands although every flag is
        // set, would find textures to paste if the rows were reordered.
        data->releaseSnapshots();
        data->setisLevel3(c.level3);
        data->setisLevel5(c.level5);
        // Cleared so that the check after the switch proves something: entering the hand showcase
        // has to raise level6 exactly when level5 is set.
        data->setisLevel6(false);
        data->setisSaveYouShou(c.youShou);
        // All four start as null. Rows without snapshots expect the layout's picture on both
        // sides, so the null entries are never looked for, and the size check further down skips
        // them.
        std::array<RenderTexture*, 4> shots{};
        if (c.snapshots) {
            // The order matters to the pairing below: entries 0 and 1 are the nail art, left and
            // right, and entries 2 and 3 the rings, left and right. The left ones are the mirrored
            // captures.
            shots = {made(&QuibData::setSaveShouLeft, -320, 432), made(&QuibData::setSaveShouRight, 320, 432),
                     made(&QuibData::setSaveShowLeftShou, -400, 540), made(&QuibData::setSaveShowRightShou, 400, 540)};
        }
        ASSERT_NE(enter(1), nullptr);
        ASSERT_NE(hands, nullptr);
        EXPECT_EQ(data->getisLevel6(), c.level5);
        Node* left = node("shou_left");
        Node* right = node("shou_right");
        for (auto [target, source, nailArt, rings] : {std::tuple{left, c.left, shots[0], shots[2]},
                                                      std::tuple{right, c.right, shots[1], shots[3]}}) {
            const std::string side = target == left ? "left" : "right";
            switch (source) {
                case Layout: EXPECT_TRUE(drawnByTheLayout(target, "pn_shou3/shou.png")) << side; break;
                case NailArt:
                    EXPECT_TRUE(holds(target, nailArt)) << side;
                    // A count of one means that the layout's own hand was taken out; left in, it
                    // would show around or through the snapshot.
                    EXPECT_EQ(target->getChildrenCount(), 1u) << side;
                    break;
                case Rings:
                    EXPECT_TRUE(holds(target, rings)) << side;
                    EXPECT_EQ(target->getChildrenCount(), 1u) << side;
                    break;
            }
        }
        // What was pasted left its old parent; it fills its hand, drawn as captured
        // (a mirrored capture into the mirrored left hand).
        for (RenderTexture* shot : shots)
            if (shot && shot->getParent() != holder) {
                EXPECT_TRUE(shot->getParent() == left || shot->getParent() == right);
                const engine::Size target = shot->getParent()->getContentSize();
                // The scale or the content width may be negative, so only the size of their
                // product is compared. For the -320 wide capture the scale must come to the hand's
                // width divided by 320, with either sign; the next check settles the direction.
                EXPECT_NEAR(std::abs(shot->getScaleX() * shot->getContentSize().width), target.width, 0.01f);
                EXPECT_TRUE(drawnAsCaptured(shot)) << "drawn mirrored";
            }
    }
}

TEST_F(ShowcasePasteTest, TheFeetGetTheSnapshotsTheFlagsChoose) {
    enum Source { Layout, Toenail, Anklet };
    struct Case {
        const char* name;
        // Toenail art needs no flag, only its snapshots. With them there, level5 gives the left
        // foot its anklet and youJiao gives the right one its own. The fourth source of trouble,
        // flags without snapshots, is the last row.
        bool level5, youJiao, snapshots;
        Source left, right;
    };
    const Case cases[] = {
        {"nothing played yet", false, false, false, Layout, Layout},
        {"toenail art, no anklet", false, false, true, Toenail, Toenail},
        {"anklet on the left foot only", true, false, true, Anklet, Toenail},
        {"anklets on both feet", true, true, true, Anklet, Anklet},
        {"anklet opened, no snapshot", true, true, false, Layout, Layout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuibData* data = QuibData::getInstance();
        data->releaseSnapshots();
        data->setisLevel5(c.level5);
        data->setisLevel6(false);
        data->setisSaveYouJiao(c.youJiao);
        std::array<RenderTexture*, 4> shots{};
        if (c.snapshots) {
            shots = {made(&QuibData::setSaveJiaoLeft, -126, 756), made(&QuibData::setSaveJiaoRight, 126, 756),
                     made(&QuibData::setSaveShowLeftJiao, -157.5f, 945), made(&QuibData::setSaveShowRightJiao, 157.5f, 945)};
            // The toenail stage captures its feet hidden.
            shots[0]->setVisible(false);
            // Because both start hidden, the visibility check in the toenail case passes only if
            // pasting shows them again.
            shots[1]->setVisible(false);
        }
        ASSERT_NE(enter(2), nullptr);
        ASSERT_NE(feet, nullptr);
        EXPECT_FALSE(data->getisLevel6()) << "the foot showcase leaves it alone";
        for (auto [foot, source, toenail, anklet] : {std::tuple{"jiao_left", c.left, shots[0], shots[2]},
                                                     std::tuple{"jiao_right", c.right, shots[1], shots[3]}}) {
            SCOPED_TRACE(foot);
            Node* whole = node(foot);
            // The toenail art goes into this inner node and leaves the foot around it alone. An
            // anklet snapshot takes the inner node's place, so after that paste the lookup finds
            // nothing and the anklet case checks the whole foot instead.
            Node* inner = whole ? whole->getChildByName("jiao") : nullptr;
            switch (source) {
                case Layout: EXPECT_TRUE(drawnByTheLayout(inner, "pn_jiao3/jiao.png")); break;
                case Toenail:
                    EXPECT_TRUE(holds(inner, toenail));
                    EXPECT_TRUE(toenail->isVisible());
                    EXPECT_TRUE(drawnAsCaptured(toenail)) << "drawn mirrored";
                    break;
                case Anklet:
                    // The anklet foot replaces the whole foot node's content.
                    EXPECT_TRUE(holds(whole, anklet));
                    EXPECT_EQ(whole->getChildrenCount(), 1u);
                    EXPECT_TRUE(drawnAsCaptured(anklet)) << "drawn mirrored";
                    break;
            }
        }
    }
}

// --- the lists -----------------------------------------------------------------------------

class ShowcaseListTest : public ShowcaseTest {
protected:
    // Counts the particle systems directly on the effect layer. One may outlive its sparkle for a
    // while, so the tests compare with a count taken just before or let some seconds pass.
    int particles() const {
        int n = 0;
        for (Node* c : QuibEffectLayer::getInstance()->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(c) != nullptr;
        return n;
    }
    // Sprites flying on the effect layer (the icons' pictures).
    int flights() const {
        int n = 0;
        // Position 0 makes this a test of how the path begins. Sprites with pictures from another
        // folder do not count as flights.
        for (Node* c : QuibEffectLayer::getInstance()->getChildren())
            n += dynamic_cast<engine::Sprite*>(c) && c->getPictureFile().find("pn_shou6/pn_ui/") == 0;
        return n;
    }
};

TEST_F(ShowcaseListTest, IconZeroPutsPictureOneOnAtOnceIconNFliesThereFirst) {
    ASSERT_NE(open(1), nullptr);
    // The button opens the list, the getter reads the number stored for that kind, and stem,
    // number and ending make up the picture's path. The target is a function so that the node is
    // looked up again at each check.
    struct Kind {
        const char* button;
        int (QuibData::*field)() const;
        std::function<Node*()> target;
        const char* stem;
        const char* ending;
    };
    // The names do not match throughout: the button baozhen dresses the node dianzi. The
    // backgrounds are the only kind with jpg pictures.
    const Kind kinds[] = {
        {"bg", &QuibData::getShowBG, [this] { return background(); }, "pn_shou6/pn_zhuangban/pn_beijing", ".jpg"},
        {"zhuozi", &QuibData::getShowZhuoZhi, [this] { return node("zhuozi"); }, "pn_shou6/pn_zhuangban/pn_zhuozi", ".png"},
        {"baozhen", &QuibData::getShowBaoZhen, [this] { return node("dianzi"); }, "pn_shou6/pn_zhuangban/pn_dianzi", ".png"},
    };
    QuibData* data = QuibData::getInstance();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.button);
        ASSERT_TRUE(openList(k.button));
        ASSERT_EQ(list()->getIcons().size(), 7u);
        const std::string picture1 = std::string(k.stem) + "1" + k.ending;
        // Icon 3: stored at the tap, shown when the flight lands, with a sparkle.
        const size_t chimesBefore = chimes();
        // No time passes after the tap, so the icon is still in the air for the next three checks.
        // The steps of 0.55 and 0.1 seconds then bracket the landing: for the table,
        // pn_zhuozi1.png is still shown after the first and pn_zhuozi3.png after the second.
        ASSERT_TRUE(child->tapIcon(list(), 3, 0));
        EXPECT_EQ((data->*k.field)(), 3);
        EXPECT_EQ(flights(), 1);
        EXPECT_EQ(picture(k.target()), picture1) << "the layout's own picture until the landing";
        game->step(0.55);
        EXPECT_EQ(picture(k.target()), picture1);
        game->step(0.1);
        EXPECT_EQ(picture(k.target()), std::string(k.stem) + "3" + k.ending);
        EXPECT_EQ(flights(), 0);
        EXPECT_GE(particles(), 1);
        EXPECT_EQ(chimes(), chimesBefore + 1);
        // Icon 0: 1 stored, picture 1 at once, no flight, no sparkle.
        game->step(3.0);
        // Taken after the pause, so that whatever is left of icon 3's sparkle is in the count and
        // a new one from icon 0 would raise it.
        const int sparkles = particles();
        ASSERT_TRUE(child->tapIcon(list(), 0, 0));
        // Icon 0 stores 1 and not its own number; a stored 0 is what the field holds while nothing
        // has been chosen.
        EXPECT_EQ((data->*k.field)(), 1);
        EXPECT_EQ(picture(k.target()), picture1);
        EXPECT_EQ(flights(), 0);
        EXPECT_EQ(particles(), sparkles);
        EXPECT_EQ(chimes(), chimesBefore + 1);
        // Icon 1: the same picture, after the flight and with the sparkle.
        ASSERT_TRUE(child->tapIcon(list(), 1, 0));
        EXPECT_EQ(flights(), 1);
        game->step(0.7);
        EXPECT_EQ(picture(k.target()), picture1);
        EXPECT_EQ(chimes(), chimesBefore + 2);
    }
}

TEST_F(ShowcaseListTest, TwoFlightsInTheAirBothLandOnTheNumberTappedLast) {
    ASSERT_NE(open(1), nullptr);
    ASSERT_TRUE(openList("zhuozi"));
    const size_t before = chimes();
    // Icon 3 leaves first and icon 5 follows 0.3 seconds later. When the first lands, the stored
    // number is already 5, so it puts on picture 5 and not its own; the second lands 0.3 seconds
    // later and changes nothing but chimes again.
    ASSERT_TRUE(child->tapIcon(list(), 3, 0.3));
    ASSERT_TRUE(child->tapIcon(list(), 5, 0));
    EXPECT_EQ(flights(), 2);
    game->step(0.35);  // the first lands
    EXPECT_EQ(picture(node("zhuozi")), "pn_shou6/pn_zhuangban/pn_zhuozi5.png");
    EXPECT_EQ(chimes(), before + 1);
    game->step(0.3);
    EXPECT_EQ(picture(node("zhuozi")), "pn_shou6/pn_zhuangban/pn_zhuozi5.png");
    EXPECT_EQ(chimes(), before + 2);
}

TEST_F(ShowcaseListTest, TheListWaitsHiddenThenShowsTheLastKindOpenedAndAnUnknownKindIsEmpty) {
    ASSERT_NE(open(1), nullptr);
    EXPECT_FALSE(list()->isVisible());
    ASSERT_TRUE(openList("baozhen"));
    EXPECT_TRUE(list()->isVisible());
    for (QuibListIconView* icon : list()->getIcons()) {
        EXPECT_EQ(icon->getIconStyle(), 3);
        EXPECT_EQ(icon->getIconName(), "show_baozhen_icon");
        EXPECT_EQ(icon->getFileName(), "pn_shou6/pn_ui/pn_dianzi_ui" + std::to_string(icon->getIconNum()) + ".png");
        // Icons 2, 4 and 6 start locked, 0, 1, 3 and 5 open. Other tests here tap 3 and 5 because
        // those need no video.
        EXPECT_EQ(icon->getIsLock(), icon->getIconNum() == 2 || icon->getIconNum() == 4 || icon->getIconNum() == 6)
            << icon->getIconNum();
    }
    // The kinds opened by the buttons go up to 3. A number beyond them must still clear the icons
    // of the kind before, or the child could tap pictures of a list no longer asked for.
    hands->onAddList(7);
    EXPECT_TRUE(list()->getIcons().empty());
    EXPECT_TRUE(list()->isVisible());
}

TEST_F(ShowcaseListTest, ALockedIconOpensTheVideoAndChangesNothingUntilItIsWatched) {
    ASSERT_NE(open(1), nullptr);
    ASSERT_TRUE(openList("bg"));
    // A platform video is ready; the close report comes when it has been watched.
    platform::FakePlatform::fire(platform::Callback::RewardVideoSuccess);
    game->stepFrames(1);
    // Whatever the platform was asked while starting up is forgotten, so the count of one below
    // belongs to this tap alone.
    platform->clearCalls();
    ASSERT_TRUE(child->tapIcon(list(), 4, 0.1));
    EXPECT_EQ(platform->countCalls("showRewardVideo"), 1u);
    EXPECT_EQ(QuibData::getInstance()->getShowBG(), 0);
    EXPECT_EQ(picture(background()), "pn_shou6/pn_zhuangban/pn_beijing1.jpg");
    platform::FakePlatform::fire(platform::Callback::RewardVideoCloseComplete);
    game->step(0.5);
    QuibListIconView* four = testsupport::ChildPlay::icon(list(), 4);
    EXPECT_FALSE(four->getIsLock());
    EXPECT_EQ(four->getChildByName("lock_ad_buy"), nullptr);
    EXPECT_EQ(QuibData::getInstance()->getShowBG(), 0) << "opened, not chosen: the child taps it again";
    // The wait of 0.8 seconds covers the whole flight, which lands about 0.6 seconds after the
    // tap.
    ASSERT_TRUE(child->tapIcon(list(), 4, 0.8));
    EXPECT_EQ(picture(background()), "pn_shou6/pn_zhuangban/pn_beijing4.jpg");

    // The same icon is open on the foot showcase, for the rest of the run.
    ASSERT_NE(enter(2), nullptr);
    ASSERT_TRUE(openList("bg"));
    EXPECT_FALSE(testsupport::ChildPlay::icon(list(), 4)->getIsLock());
    // Icon 2 proves that the video opened one icon and not the whole list.
    EXPECT_TRUE(testsupport::ChildPlay::icon(list(), 2)->getIsLock());
}

TEST_F(ShowcaseListTest, AVideoWatchedAfterTheListWasRebuiltOpensNothing) {
    ASSERT_NE(open(2), nullptr);
    ASSERT_TRUE(openList("zhuozi"));
    platform::FakePlatform::fire(platform::Callback::RewardVideoSuccess);
    game->stepFrames(1);
    ASSERT_TRUE(child->tapIcon(list(), 2, 0.1));
    platform::FakePlatform::fire(platform::Callback::RewardVideoClose);  // closed early
    game->step(0.3);
    ASSERT_TRUE(openList("baozhen"));  // the tapped icon is gone with the old list
    game->step(0.1);
    platform::FakePlatform::fire(platform::Callback::RewardVideoCloseComplete);
    game->step(0.5);
    // The lock manager is asked by name and number because the tapped icon no longer exists. The
    // late report must neither unlock it nor reach for the icon that went with the old list.
    EXPECT_TRUE(QuibLockManager::getInstance()->isLocked("show_zhuozi_icon", 2));
    EXPECT_EQ(QuibData::getInstance()->getOpenLock(), nullptr);
    ASSERT_TRUE(openList("zhuozi"));
    EXPECT_TRUE(testsupport::ChildPlay::icon(list(), 2)->getIsLock());
}

// An icon finds its showcase as its list's parent; on any other screen's list, or
// on none, a tap chooses nothing and flies nothing.
TEST_F(ShowcaseListTest, AnIconOfTheOtherShowcaseOrOfNoListChoosesNothing) {
    struct Case {
        const char* name;
        int mode;  // the showcase open
        QuibListIconView* (*make)();
        bool onTheList;
        bool chooses;
    };
    // The return type is spelled out because a lambda converts only to a function pointer of
    // exactly its own type; left to deduction it would return the derived pointer and not fit the
    // table.
    const auto handIcon = []() -> QuibListIconView* { return ShowListIconView::create(); };
    const auto footIcon = []() -> QuibListIconView* { return ShowJiaoListIconView::create(); };
    const auto dressIcon = []() -> QuibListIconView* { return DressListIconView::create(); };
    const Case cases[] = {
        {"a hand icon on the hand showcase", 1, handIcon, true, true},
        {"a foot icon on the hand showcase", 1, footIcon, true, false},
        {"a dress-up icon on the hand showcase", 1, dressIcon, true, false},
        {"a foot icon on the foot showcase", 2, footIcon, true, true},
        {"a hand icon on the foot showcase", 2, handIcon, true, false},
        {"a foot icon of no list", 2, footIcon, false, false},
    };
    QuibData* data = QuibData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!game) bootAt();
        ASSERT_NE(enter(c.mode), nullptr);
        ASSERT_TRUE(openList("bg"));
        // The choice outlives a switch of showcase, so a 3 stored by an earlier row would make a
        // row that chooses nothing look as if it had.
        data->setShowBG(0);
        // The reference is held here so that the icon survives being taken off the list at the end
        // of the round. The lines below give it by hand the style, number and picture it needs.
        engine::RefPtr<QuibListIconView> icon(c.make());
        ASSERT_NE(icon.get(), nullptr);
        icon->setIconStyle(ShowcaseLists::kBackgrounds);
        icon->setIconNum(3);
        icon->addFile("pn_shou6/pn_ui/pn_beijing_ui3.png", nullptr);
        // The icon becomes a child of the list in every row; only this pointer differs. The last
        // row thus shows that the list set here decides, not the place in the node tree.
        if (c.onTheList) icon->setListView(list());
        list()->addChild(icon.get());
        icon->onClick();
        EXPECT_EQ(data->getShowBG(), c.chooses ? 3 : 0);
        EXPECT_EQ(flights(), c.chooses ? 1 : 0);
        game->step(0.8);
        EXPECT_EQ(picture(background()),
                  std::string("pn_shou6/pn_zhuangban/pn_beijing") + (c.chooses ? "3" : "1") + ".jpg");
        icon->removeFromParent();
    }
}

TEST_F(ShowcaseListTest, ASecondShowcaseStartsFromTheLayoutsOwnPictures) {
    ASSERT_NE(open(1), nullptr);
    ASSERT_TRUE(openList("bg"));
    ASSERT_TRUE(child->tapIcon(list(), 5, 0.8));
    ASSERT_TRUE(openList("baozhen"));
    ASSERT_TRUE(child->tapIcon(list(), 3, 0.8));
    ASSERT_NE(enter(2), nullptr);
    // The number chosen on the hands is kept, yet opening the feet does not put it on: 5 is stored
    // while picture 1 is shown.
    EXPECT_EQ(QuibData::getInstance()->getShowBG(), 5);
    EXPECT_EQ(picture(background()), "pn_shou6/pn_zhuangban/pn_beijing1.jpg");
    EXPECT_EQ(picture(node("dianzi")), "pn_shou6/pn_zhuangban/pn_dianzi1.png");
}

// --- the figurines and the touch order ---------------------------------------------------

class ShowcaseFigurineTest : public ShowcaseTest {
protected:
    // One touch from the figurine's centre to `offset` away (one move, then up).
    void touchFrom(Node* figurine, Vec2 offset) {
        const Vec2 at = centre(figurine);
        // A frame runs after each event, so that down, move and up are handled one at a time, as
        // from a real finger.
        game->host().touchDown(at);
        game->stepFrames(1);
        game->host().touchMove(at + offset);
        game->stepFrames(1);
        game->host().touchUp(at + offset);
        game->stepFrames(1);
    }
};

TEST_F(ShowcaseFigurineTest, AReleaseWithinTenPointsOnEachAxisTurnsTheFigurineRound) {
    ASSERT_NE(open(1), nullptr);
    struct Case {
        Vec2 offset;
        bool mirrors;
    };
    // Each axis is cut towards zero before it is compared.
    const Case cases[] = {{{0, 0}, true},        {{10.9f, 10.9f}, true}, {{-10.9f, -10.9f}, true},
                          {{11, 0}, false},      {{0, 11}, false},       {{-11, 3}, false},
                          {{10, -10}, true}};
    for (const char* name : {"girl", "man"}) {
        Node* figurine = node(name);
        ASSERT_NE(figurine, nullptr);
        for (const Case& c : cases) {
            // Facing and position are read anew for each case, since the figurine keeps what the
            // cases before did to it: it has been turned and moved and is not put back.
            const float facing = figurine->getScaleX();
            const Vec2 before = figurine->getPosition();
            touchFrom(figurine, c.offset);
            // 10.9 is cut to 10 and still counts as a tap, so the sign of the scale flips; 11 on
            // one axis is enough for a drag, as in -11, 3, where the other axis is well within the
            // limit.
            EXPECT_FLOAT_EQ(figurine->getScaleX(), c.mirrors ? -facing : facing)
                << name << " released at " << c.offset.x << ", " << c.offset.y;
            // It followed the finger either way (the layout is at scale 1 here).
            EXPECT_NEAR(figurine->getPositionX() - before.x, c.offset.x, 0.01f);
            EXPECT_NEAR(figurine->getPositionY() - before.y, c.offset.y, 0.01f);
        }
    }
    // Two taps: back to the first facing.
    Node* girl = node("girl");
    const float facing = girl->getScaleX();
    child->tap(girl);
    child->tap(girl);
    EXPECT_FLOAT_EQ(girl->getScaleX(), facing);
}

TEST_F(ShowcaseFigurineTest, AFigurineFollowsTheFingerAcrossThePhonesScaledLayout) {
    ASSERT_NE(open(1, 1080, 1920), nullptr);
    Node* man = node("man");
    const Vec2 was = centre(man);
    const float facing = man->getScaleX();
    // The distances are in window pixels while the layout is scaled, so a figurine moved by the
    // raw finger distance would run ahead of or lag behind the finger. The release is far beyond
    // ten points, so it must not turn round.
    child->drag(was, was + Vec2(-200, 150), 30);
    EXPECT_NEAR(centre(man).x, was.x - 200, 1.0f);
    EXPECT_NEAR(centre(man).y, was.y + 150, 1.0f);
    EXPECT_FLOAT_EQ(man->getScaleX(), facing);
}

TEST_F(ShowcaseFigurineTest, ACategoryButtonIsAskedBeforeAFigurineUnderIt) {
    ASSERT_NE(open(1), nullptr);
    Node* girl = node("girl");
    Node* button = category("zhuozi");
    // The figurine dragged right under the button.
    child->drag(centre(girl), centre(button), 20);
    // Makes sure that the figurine really lies under the button; otherwise the test would pass
    // without the two competing for the touch.
    ASSERT_TRUE(girl->getBoundingBox().containsPoint(girl->getParent()->convertToNodeSpace(centre(button))));
    const Vec2 at = girl->getPosition();
    const float facing = girl->getScaleX();
    child->tap(button, 0.8);
    ASSERT_FALSE(list()->getIcons().empty());
    EXPECT_EQ(list()->getIcons()[0]->getIconStyle(), 2);
    // Had the figurine been asked first, this tap without movement would have turned it round, so
    // its unchanged facing shows that the button took the touch.
    EXPECT_EQ(girl->getPosition(), at);
    EXPECT_FLOAT_EQ(girl->getScaleX(), facing);
}

TEST_F(ShowcaseFigurineTest, TheBlinkShowsTheClosedEyesATenthOfASecondEveryTwoSeconds) {
    ASSERT_NE(open(1), nullptr);
    Node* eyes = node("ren/biyan");
    ASSERT_NE(eyes, nullptr);
    // Find a closing, then time it.
    ASSERT_TRUE(child->waitUntil(2.5, [&] { return eyes->isVisible(); }));
    // Both counts are capped, so eyes that stay shut or open fail the checks below instead of
    // looping forever. At sixty frames a second the tenth of a second is 6 frames and the two
    // seconds are 120, with one frame of tolerance.
    int closedFrames = 0, openFrames = 0;
    while (eyes->isVisible() && closedFrames < 60) ++closedFrames, game->stepFrames(1);
    while (!eyes->isVisible() && openFrames < 300) ++openFrames, game->stepFrames(1);
    EXPECT_NEAR(closedFrames, 6, 1);
    EXPECT_NEAR(openFrames, 120, 1);
}

// --- back to the choice ------------------------------------------------------------------

TEST_F(ShowcaseTest, TheFootOnTheHandShowcaseAndTheHandOnTheFootShowcaseLeadBackToTheChoice) {
    for (auto [mode, button] : {std::pair{1, "jiao"}, std::pair{2, "shou"}}) {
        SCOPED_TRACE(button);
        if (!game) bootAt();
        ASSERT_NE(enter(mode), nullptr);
        // Elsewhere on the scene a tap does nothing.
        game->tapAt(Vec2(600, 700));
        game->step(0.5);
        EXPECT_EQ(switcher()->getCurrentScene(), 16);
        testsupport::ChildPlay::markScreen();
        ASSERT_TRUE(child->tap(node(button)));
        // The scene number changes with the tap, while the screen itself is awaited for up to
        // three seconds.
        EXPECT_EQ(switcher()->getCurrentScene(), 3);
        EXPECT_NE(child->waitForScreen<XuanZeView>(3.0), nullptr);
        child->closeAdPopups();
    }
}

// Layouts that are missing or broken: the showcase opens empty with the snapshots
// waiting to be pasted, takes taps all over and leads nowhere it should not.
TEST_F(ShowcaseTest, WithoutItsLayoutsItOpensEmptyAndTakesTouches) {
    bootAt();
    testsupport::ResourceFolder folder(true);
    // The two layouts are broken in different ways: this one starts as proper JSON and is cut off,
    // the other is no JSON at all.
    folder.write("shou6.json", "{ \"version\": 1, \"root\": [");
    folder.write("jiao6.json", "not a layout");
    QuibData* data = QuibData::getInstance();
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // These flags with all snapshots present ask for both kinds of paste, rings or anklet on
        // the left and nail or toenail art on the right, so each path meets a target that is not
        // there.
        data->setisLevel3(true);
        data->setisLevel5(true);
        data->setisSaveYouShou(false);
        data->setisSaveYouJiao(false);
        data->releaseSnapshots();
        for (auto set : {&QuibData::setSaveShouLeft, &QuibData::setSaveShouRight, &QuibData::setSaveShowLeftShou,
                         &QuibData::setSaveShowRightShou, &QuibData::setSaveJiaoLeft, &QuibData::setSaveJiaoRight,
                         &QuibData::setSaveShowLeftJiao, &QuibData::setSaveShowRightJiao})
            snapshot(set, -300, 400);
        ASSERT_NE(enter(mode), nullptr);
        EXPECT_EQ(node(mode == 1 ? "shou_left" : "jiao_left"), nullptr) << "the layout was there after all";
        // All over the scene, clear of the menu buttons along the edges.
        for (float x = 140; x < 640; x += 60)
            for (float y = 140; y < 900; y += 80) game->tapAt(Vec2(x, y));
        // By now ninety taps have fallen, nine columns by ten rows. The second gives a scene
        // switch set off by one of them time to show before the scene number is checked.
        game->step(1.0);
        EXPECT_EQ(switcher()->getCurrentScene(), 16);
    }
    // This fixture does not release snapshots when it is torn down, unlike the paste tests, so the
    // test clears its own.
    data->releaseSnapshots();
}

TEST_F(ShowcaseTest, InstancePointersNameTheLiveViewsAndAreClearedWhenTheyGo) {
    ASSERT_NE(open(1), nullptr);
    EXPECT_EQ(ShowView::ShowViewInstance, hands);
    EXPECT_NE(ShowToolView::ShowToolViewInstance, nullptr);
    ASSERT_NE(enter(2), nullptr);
    // The old showcase gets a moment to be taken down, since its pointers are cleared only when
    // the views go.
    game->step(0.1);
    EXPECT_EQ(ShowView::ShowViewInstance, nullptr);
    EXPECT_EQ(ShowToolView::ShowToolViewInstance, nullptr);
    EXPECT_EQ(ShowJiaoView::ShowJiaoViewInstance, feet);
    EXPECT_NE(ShowJiaoToolView::ShowJiaoToolViewInstance, nullptr);
    switchTo(3);
    game->step(0.1);
    EXPECT_EQ(ShowJiaoView::ShowJiaoViewInstance, nullptr);
    EXPECT_EQ(ShowJiaoToolView::ShowJiaoToolViewInstance, nullptr);
}

}  // namespace
}  // namespace showcasetest
