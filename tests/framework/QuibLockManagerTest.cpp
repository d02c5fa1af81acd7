/*
 * Checks how list icons and tools stay locked until a video is watched. A table of name and number
 * pairs decides what is locked, and a locked item carries a badge node. A tap names the item as
 * pending in QuibData and shows a platform video, or a house ad when none is loaded. A report of a
 * completed video starts a 0.2 s wait, after which the pair leaves the table, the badge goes, and
 * a sparkle and chime follow. The last suite repeats this in the booted game across a scene
 * switch.
 */
#include "framework/QuibLockManager.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "ListsFixture.h"
#include "TestLists.h"
#include "tests/framework/GameFixture.h"
#include "ads/ADRewardVideoView.h"
#include "ads/VideoLoadingView.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "framework/LockView.h"
#include "framework/QuibListIconView.h"

using engine::Node;
using engine::Vec2;
using platform::Callback;
using platform::FakePlatform;

namespace {

class QuibLockManagerTest : public liststest::ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        // The size matters to the badge positions checked below: an icon scales this picture to
        // 102.4 x 102.4, while a tool keeps it at 80 x 80.
        picture("test_icon80.png", 80, 80);
    }

    static QuibLockManager* locks() { return QuibLockManager::getInstance(); }
    static QuibData* data() { return QuibData::getInstance(); }

    // An icon built as the lists build them, standing on the main layer.
    static QuibListIconView* icon(const std::string& name, int number, Vec2 at = {300, 500}) {
        QuibListIconView* view = QuibListIconView::create();
        // Name and number come before the picture because the lock is looked up by that pair while
        // the icon is being built. The badge is there even before the icon joins a layer.
        view->setIconName(name);
        view->setIconNum(number);
        view->addFile("test_icon80.png", nullptr);
        view->setPosition(at);
        QuibMainLayer::getInstance()->addChild(view);
        return view;
    }
    // A tool is matched by its node name and tag, where an icon uses its icon name and number. A
    // plain sprite gets no badge by itself, so tests that need one call addNodeLock.
    static Node* tool(const std::string& name, int tag) {
        engine::Sprite* node = engine::Sprite::create("test_icon80.png");
        node->setName(name);
        node->setTag(tag);
        node->setPosition(200, 200);
        QuibMainLayer::getInstance()->addChild(node);
        return node;
    }
    // Icons and tools use the same child name for the badge. The result is null when the node has
    // none, which is how the tests recognise an open item.
    static Node* badge(Node* node) { return node->getChildByName("lock_ad_buy"); }
    // Looks only at direct children of the scene, and adds 1 for each one whose cast to the house
    // ad type succeeds.
    int countHouseAds() const {
        int n = 0;
        for (Node* child : scene->getChildren()) n += dynamic_cast<ADRewardVideoView*>(child) != nullptr;
        return n;
    }

    // A platform video is ready (reported as the platform reports it).
    void videoLoaded() {
        FakePlatform::fire(Callback::RewardVideoSuccess);
        frame();
        // A fatal assertion in a helper leaves only the helper, so the calling test would carry on
        // after a failure here.
        ASSERT_TRUE(QuibSDKManager::isRewardVideoLoader());
    }
    // Sends the report through the platform callback, as a real video would. Tests that call
    // onRewardVideoClose directly skip that route and begin at the lock manager.
    void closeReport(bool complete) {
        FakePlatform::fire(complete ? Callback::RewardVideoCloseComplete : Callback::RewardVideoClose);
        frame();
    }
};

// --- the table -------------------------------------------------------------------------------

TEST_F(QuibLockManagerTest, TheTableLocksTheEvenNumbersOfEachNameUpToItsGroupsEnd) {
    // Each name with the largest number it is locked to (the union of its groups).
    const std::vector<std::pair<std::vector<std::string>, int>> groups = {
        {{"zhijia_icon", "liangfen_icon", "jiaolian_icon", "lianjie_icon", "shoulian_icon", "show_cj_icon",
          "show_zhuozi_icon", "show_baozhen_icon", "selectboy_xiezi_icon", "selectboy_maozi_icon",
          "selectboy_shouchi_icon"},
         6},
        {{"makeup_toufa_icon", "makeup_toushi_icon", "makeup_erhuan_icon", "makeup_xianglian_icon",
          "dressup_toufa_icon", "dressup_xianglian_icon", "dressup_erhuan_icon", "dressup_shangyi_icon",
          "dressup_xiayi_icon", "dressup_shouchi_icon", "dressup_toushi_icon", "dressup_xie_icon",
          "selectboy_fuzhuang_icon"},
         10},
        {{"zhuangshi_icon", "tongkong_icon", "yanxian_icon"}, 12},
        {{"yanse_icon", "huawen_icon", "yanying_icon", "jiemao_icon", "saihong_icon", "kouhong_icon",
          "makeup_zhuangshi_icon", "dressup_yifu_icon"},
         18},
    };
    // Adding last / 2 for every name gives the full table size: 2 + 11 * 3 + 13 * 5 + 3 * 6 + 8 *
    // 9 = 190 pairs.
    size_t expected = 2;  // the two tools
    for (const auto& [names, last] : groups) {
        for (const std::string& name : names) {
            // The range starts below zero and runs past 18, the largest locked number, so both
            // ends of every group are tested.
            for (int number = -1; number <= 20; ++number) {
                // The lower bound is needed because 0 is even too. With last = 6 the locked
                // numbers are 2, 4 and 6.
                const bool locked = number >= 2 && number <= last && number % 2 == 0;
                EXPECT_EQ(locks()->isLocked(name, number), locked) << name << " " << number;
            }
            expected += size_t(last / 2);
        }
    }
    EXPECT_EQ(locks()->getLockList().size(), expected) << "each pair is held once";
    std::set<std::pair<std::string, int>> seen;
    // insert reports false for a pair already in the set, so a duplicate entry fails here even if
    // the total happens to match.
    for (const LOCK_TYPE& lock : locks()->getLockList()) EXPECT_TRUE(seen.insert({lock.name, lock.number}).second);
}

TEST_F(QuibLockManagerTest, TwoToolsAreLockedByNameAndTag) {
    // Each tool is locked at one tag only, and the tag of one does not lock the other. The
    // zhijia_icon case shows that a plain node is looked up in the same table as the icons.
    const std::vector<std::tuple<std::string, int, bool>> cases = {
        {"xifashui2", 3, true}, {"xifashui2", 2, false}, {"xifashui2", 6, false}, {"hufasu2", 6, true},
        {"hufasu2", 3, false},  {"xifashui", 3, false},  {"zhijia_icon", 2, true}, {"unknown", 2, false},
    };
    for (const auto& [name, tag, locked] : cases) {
        Node* node = tool(name, tag);
        EXPECT_EQ(locks()->getNodeIsLock(node), locked) << name << " " << tag;
    }
    EXPECT_FALSE(locks()->getNodeIsLock(nullptr));
}

// --- badges ----------------------------------------------------------------------------------

TEST_F(QuibLockManagerTest, ALockedIconGetsOneBadgeOnItsPictureAndItsLockFlag) {
    // 12 is the last locked number for this name, so the upper end of its range is covered as
    // well.
    QuibListIconView* view = icon("zhuangshi_icon", 12);
    EXPECT_TRUE(view->getIsLock());
    Node* mark = badge(view);
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(dynamic_cast<LockView*>(mark), nullptr);
    // The icon is 1.28 times its 80 x 80 picture.
    EXPECT_FLOAT_EQ(mark->getPositionX(), 0.5f * 102.4f);
    EXPECT_FLOAT_EQ(mark->getPositionY(), 0.4f * 102.4f);
    Node* lock = mark->getChildByName("lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getPictureFile(), "lock_ad.png");
    EXPECT_EQ(lock->getPosition(), Vec2(0, 0));
    EXPECT_EQ(mark->getChildrenCount(), 1u);

    locks()->addIconLock(view);
    int badges = 0;
    for (Node* child : view->getChildren()) badges += child->getName() == "lock_ad_buy";
    EXPECT_EQ(badges, 1) << "asking again adds no second badge";
}

TEST_F(QuibLockManagerTest, IconsOffTheTableGetNoBadgeAndKeepTheirFlag) {
    // The numbers probe the edges of the rule: 0 is even but below the range, 3 is odd, 14 is past
    // the 12 of its name, and 8 is past the 6 of zhijia_icon although other names lock it.
    for (auto [name, number] : std::vector<std::pair<std::string, int>>{
             {"zhuangshi_icon", 0}, {"zhuangshi_icon", 3}, {"zhuangshi_icon", 14}, {"zhijia_icon", 8}, {"", 2}}) {
        QuibListIconView* view = icon(name, number);
        EXPECT_FALSE(view->getIsLock()) << name << " " << number;
        EXPECT_EQ(badge(view), nullptr);
    }
    // Number 1 is not in the table, and addIconLock then leaves the icon alone: it neither adds a
    // badge nor clears a flag that was set by other means.
    QuibListIconView* flagged = QuibListIconView::create();
    flagged->setIconName("zhijia_icon");
    flagged->setIconNum(1);
    flagged->setIsLock(true);
    locks()->addIconLock(flagged);
    EXPECT_TRUE(flagged->getIsLock());
}

TEST_F(QuibLockManagerTest, AToolBadgeSitsLowerAndOnlyOnALockedTool) {
    Node* locked = tool("hufasu2", 6);
    Node* open = tool("hufasu2", 5);
    locks()->addNodeLock(locked);
    locks()->addNodeLock(open);
    ASSERT_NE(badge(locked), nullptr);
    EXPECT_EQ(badge(locked)->getPosition(), Vec2(40, 16));  // (0.5, 0.2) of 80 x 80
    EXPECT_EQ(badge(open), nullptr);

    // This takes the name and tag out of the table as well as the badge off the node, so the same
    // tool no longer counts as locked.
    locks()->removeNodeLock(locked);
    EXPECT_EQ(badge(locked), nullptr);
    EXPECT_FALSE(locks()->getNodeIsLock(locked));
}

TEST_F(QuibLockManagerTest, BadgesAreListedExactlyWhileTheyAreInTheScene) {
    QuibListIconView* first = icon("yanse_icon", 2);
    QuibListIconView* second = icon("yanse_icon", 4);
    ASSERT_EQ(locks()->getLockViews().size(), 2u);
    EXPECT_EQ(locks()->getLockViews()[0], badge(first));

    // Out of the scene but alive (a table cell scrolled away), then back.
    engine::RefPtr<Node> keep(first);
    first->removeFromParentAndCleanup(false);
    // The list follows the badge in and out of the scene together with its icon. The badge stays
    // attached to the icon all the while, so coming back lists it again without another
    // addIconLock.
    ASSERT_EQ(locks()->getLockViews().size(), 1u);
    EXPECT_EQ(locks()->getLockViews()[0], badge(second));
    QuibMainLayer::getInstance()->addChild(first);
    EXPECT_EQ(locks()->getLockViews().size(), 2u);

    locks()->removeIconLock(second);
    EXPECT_EQ(locks()->getLockViews().size(), 1u);
    // Built by hand because icon() would put it on the main layer, and this one has to stay
    // outside the scene.
    QuibListIconView* offScene = QuibListIconView::create();
    offScene->setIconName("yanse_icon");
    offScene->setIconNum(6);
    offScene->addFile("test_icon80.png", nullptr);
    EXPECT_NE(badge(offScene), nullptr);
    EXPECT_EQ(locks()->getLockViews().size(), 1u) << "a badge off the scene is not listed";
}

TEST_F(QuibLockManagerTest, BadgesAreRedrawn0point2SecondsAfterTheRefreshAndNotBefore) {
    QuibListIconView* first = icon("huawen_icon", 2);
    QuibListIconView* second = icon("huawen_icon", 4);
    Node* oldFirst = badge(first)->getChildByName("lock");
    Node* oldSecond = badge(second)->getChildByName("lock");
    // The old pictures are kept alive so that a new one cannot be given the same address, which
    // would make the pointer comparisons below meaningless.
    engine::RefPtr<Node> keepA(oldFirst), keepB(oldSecond);

    videoLoaded();  // the platform's report of a loaded video asks for the refresh
    step(0.15);
    EXPECT_EQ(badge(first)->getChildByName("lock"), oldFirst);
    // The two steps add up to 0.25 s, past the 0.2 s delay, whereas the check before this one came
    // at 0.15 s.
    step(0.1);
    for (auto [view, old] : {std::pair{first, oldFirst}, std::pair{second, oldSecond}}) {
        Node* fresh = badge(view)->getChildByName("lock");
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, old);
        EXPECT_EQ(fresh->getPictureFile(), "lock_ad.png");
        // A count of one shows that the old picture was replaced and not left under the new one.
        EXPECT_EQ(badge(view)->getChildrenCount(), 1u);
    }
}

TEST_F(QuibLockManagerTest, ARefreshWithNoBadgeOnScreenDoesNothing) {
    // A delayed redraw would show up as a running action, so an unchanged count means that no wait
    // was started.
    const size_t actions = engine::Director::getInstance()->getActionManager()->size();
    locks()->changeLockIcon();
    EXPECT_EQ(engine::Director::getInstance()->getActionManager()->size(), actions);
}

// --- the video flow ---------------------------------------------------------------------------

TEST_F(QuibLockManagerTest, WithAVideoLoadedATapShowsItBehindTheSpinner) {
    videoLoaded();
    QuibListIconView* view = icon("zhijia_icon", 4);
    // Drops the calls recorded during setup, so the exact list compared below holds only what the
    // tap caused.
    platform->clearCalls();
    locks()->onClickIconLock(view);

    EXPECT_EQ(data()->getOpenLock(), view);
    ASSERT_NE(dynamic_cast<VideoLoadingView*>(spinner()), nullptr);
    EXPECT_EQ(platform->methodNames(), std::vector<std::string>{"showRewardVideo"});
    EXPECT_FALSE(QuibSDKManager::isRewardVideoLoader()) << "the video is used up";
    EXPECT_EQ(countHouseAds(), 0);
}

TEST_F(QuibLockManagerTest, WithoutAVideoATapAsksForOneAndShowsTheHouseAd) {
    // videoLoaded() is not called here, so the tap takes the other branch. The item is named as
    // pending all the same, because the house ad can end in an unlock too.
    Node* node = tool("xifashui2", 3);
    platform->clearCalls();
    locks()->onClickNodeLock(node);

    EXPECT_EQ(data()->getOpenLock(), node);
    EXPECT_EQ(spinner(), nullptr);
    EXPECT_EQ(platform->countCalls("addRewardVideo"), 1u);
    EXPECT_EQ(platform->countCalls("showRewardVideo"), 0u);
    EXPECT_EQ(countHouseAds(), 1);
}

TEST_F(QuibLockManagerTest, AVideoClosedEarlyTakesTheSpinnerAwayAndOpensNothing) {
    videoLoaded();
    QuibListIconView* view = icon("zhijia_icon", 4);
    locks()->onClickIconLock(view);
    closeReport(false);

    EXPECT_EQ(spinner(), nullptr);
    // Waits well past the 0.2 s of a real unlock, so one started by mistake would show in the
    // checks below.
    step(1);
    EXPECT_TRUE(view->getIsLock());
    EXPECT_NE(badge(view), nullptr);
    EXPECT_TRUE(locks()->isLocked("zhijia_icon", 4));
    EXPECT_EQ(data()->getOpenLock(), view) << "the item stays named until a video is watched";
    EXPECT_TRUE(particles().empty());
    EXPECT_EQ(effectsPlayed("lingling.mp3"), 0u);
}

TEST_F(QuibLockManagerTest, AWatchedVideoOpensTheIcon0point2SecondsLaterWithSparkleChimeAndSave) {
    videoLoaded();
    QuibListIconView* view = icon("zhijia_icon", 4, {300, 500});
    QuibListIconView* other = icon("zhijia_icon", 6, {300, 300});
    Node* otherPicture = badge(other)->getChildByName("lock");
    // Keeps the old picture's address in use, so the comparison after the redraw cannot be fooled
    // by a new node placed there.
    engine::RefPtr<Node> keep(otherPicture);
    locks()->onClickIconLock(view);
    // The number serves as a marker: once 37 turns up in the settings, the unlock must have
    // written the save.
    data()->setCoinNum(37);  // in memory only, until something writes the save
    ASSERT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("coin"), 0);

    closeReport(true);
    EXPECT_EQ(spinner(), nullptr);
    step(0.15);
    EXPECT_TRUE(view->getIsLock()) << "not yet";
    EXPECT_TRUE(particles().empty());

    // Together with the 0.15 s before it, this reaches the 0.2 s wait, so the unlock falls in this
    // step.
    step(0.05);
    EXPECT_FALSE(view->getIsLock());
    EXPECT_EQ(badge(view), nullptr);
    EXPECT_FALSE(locks()->isLocked("zhijia_icon", 4));
    EXPECT_TRUE(locks()->isLocked("zhijia_icon", 6));
    const std::vector<Node*> sparkles = particles();
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(sparkles[0]->getPosition(), Vec2(300, 500));
    EXPECT_EQ(effectsPlayed("lingling.mp3"), 1u);
    // The pending item is cleared once it has been opened, so a later report has nothing to act
    // on.
    EXPECT_EQ(data()->getOpenLock(), nullptr);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("coin"), 37);

    // The remaining badges are drawn again 0.2 s after the unlock.
    EXPECT_EQ(badge(other)->getChildByName("lock"), otherPicture);
    // The redraw has its own 0.2 s delay, counted from the unlock and not from the close report.
    // That is why the other badge still had its old picture just above.
    step(0.2);
    EXPECT_NE(badge(other)->getChildByName("lock"), otherPicture);
}

TEST_F(QuibLockManagerTest, AnIconBuiltAgainAfterItsUnlockHasNoBadge) {
    QuibListIconView* view = icon("zhuangshi_icon", 4);
    locks()->onClickIconLock(view);  // the house ad, which reports a watched video
    locks()->onRewardVideoClose(true);
    step(0.25);
    ASSERT_FALSE(view->getIsLock());

    view->removeFromParent();
    // The first view is gone, so the new icon can learn of the unlock only from the table, where
    // the pair is no longer held.
    QuibListIconView* again = icon("zhuangshi_icon", 4);
    EXPECT_FALSE(again->getIsLock());
    EXPECT_EQ(badge(again), nullptr);
}

TEST_F(QuibLockManagerTest, AWatchedVideoOpensALockedToolWithItsSparkle) {
    Node* node = tool("hufasu2", 6);
    // The badge has to be put on first, or its absence after the unlock would prove nothing.
    locks()->addNodeLock(node);
    locks()->onClickNodeLock(node);
    locks()->onRewardVideoClose(true);
    step(0.25);
    EXPECT_FALSE(locks()->getNodeIsLock(node));
    EXPECT_EQ(badge(node), nullptr);
    EXPECT_EQ(particles().size(), 1u);
    EXPECT_EQ(effectsPlayed("lingling.mp3"), 1u);
}

TEST_F(QuibLockManagerTest, WithSoundOffTheUnlockSparklesSilently) {
    // Sound is switched off before the tap. Only the chime depends on it: the unlock and its
    // sparkle go ahead as usual.
    QuibSoundManager::getInstance()->onStopSound();
    QuibListIconView* view = icon("yanse_icon", 18);
    locks()->onClickIconLock(view);
    locks()->onRewardVideoClose(true);
    step(0.25);
    EXPECT_FALSE(view->getIsLock());
    EXPECT_EQ(particles().size(), 1u);
    EXPECT_EQ(effectsPlayed("lingling.mp3"), 0u);
}

TEST_F(QuibLockManagerTest, AWatchedVideoWithNothingPendingOnlyTakesTheSpinnerAway) {
    videoLoaded();
    QuibListIconView* view = icon("zhijia_icon", 2);
    // The spinner is added by hand under the name a tap would give it. This way it is on screen
    // while no item is pending, a state that a tap would not produce.
    QuibUiLayer::getInstance()->addChild(VideoLoadingView::create(), 0, std::string("video_loading"));
    closeReport(true);
    step(0.5);
    EXPECT_EQ(spinner(), nullptr);
    EXPECT_TRUE(view->getIsLock());
    EXPECT_TRUE(particles().empty());
    EXPECT_EQ(effectsPlayed("lingling.mp3"), 0u);
}

TEST_F(QuibLockManagerTest, TwoCloseReportsOpenTheItemOnce) {
    QuibListIconView* view = icon("zhijia_icon", 2);
    locks()->onClickIconLock(view);
    locks()->onRewardVideoClose(true);
    step(0.1);
    // The second report arrives 0.1 s into the wait, before the first has opened the item. It must
    // not start another unlock, which would show as a second sparkle and chime.
    locks()->onRewardVideoClose(true);
    step(0.5);
    EXPECT_FALSE(view->getIsLock());
    EXPECT_EQ(particles().size(), 1u);
    EXPECT_EQ(effectsPlayed("lingling.mp3"), 1u);
}

TEST_F(QuibLockManagerTest, ATapOnAnotherItemDuringTheWaitKeepsThatOneNamed) {
    QuibListIconView* first = icon("zhijia_icon", 2);
    QuibListIconView* second = icon("zhijia_icon", 4);
    locks()->onClickIconLock(first);
    locks()->onRewardVideoClose(true);
    step(0.1);
    locks()->onClickIconLock(second);
    // At 0.3 s after the first report the first icon has opened. Its unlock clears the pending
    // item only if that is still the same icon, so the second one, tapped at 0.1 s, stays named.
    step(0.2);
    EXPECT_FALSE(first->getIsLock());
    EXPECT_EQ(data()->getOpenLock(), second);
    locks()->onRewardVideoClose(true);
    step(0.25);
    EXPECT_FALSE(second->getIsLock());
}

// --- items that go while the video plays ----------------------------------------------------

TEST_F(QuibLockManagerTest, AnItemFreedWhileTheVideoPlaysIsNeitherTouchedNorOpened) {
    videoLoaded();
    // A weak pointer shows when the icon is freed without keeping it alive, which a RefPtr would
    // do.
    engine::WeakPtr<Node> watch;
    {
        QuibListIconView* view = icon("zhijia_icon", 6);
        watch = view;
        locks()->onClickIconLock(view);
        view->removeFromParent();
    }
    frame();  // the pool lets go of it
    ASSERT_TRUE(watch.expired());
    // The pending item is not owned by QuibData: once the icon is freed the getter gives null, so
    // the close report below finds nothing to open.
    EXPECT_EQ(data()->getOpenLock(), nullptr);

    closeReport(true);
    step(0.5);
    EXPECT_EQ(spinner(), nullptr);
    EXPECT_TRUE(locks()->isLocked("zhijia_icon", 6));
    EXPECT_TRUE(particles().empty());
}

TEST_F(QuibLockManagerTest, AnItemOffTheSceneStaysLockedAndNamed) {
    QuibListIconView* view = icon("zhijia_icon", 6);
    // The reference keeps the icon alive off the scene, which separates this case from a freed
    // one: the item is still named, but a watched video does not open it.
    engine::RefPtr<Node> keep(view);
    locks()->onClickIconLock(view);
    view->removeFromParent();
    locks()->onRewardVideoClose(true);
    step(0.5);
    EXPECT_TRUE(view->getIsLock());
    EXPECT_EQ(data()->getOpenLock(), view);
    EXPECT_EQ(view->getNumberOfRunningActions(), 0u) << "no unlock waits on it";
}

TEST_F(QuibLockManagerTest, AnItemThatLeavesDuringTheWaitIsDroppedWithItsUnlock) {
    QuibListIconView* view = icon("zhijia_icon", 6);
    engine::WeakPtr<Node> watch(view);
    locks()->onClickIconLock(view);
    locks()->onRewardVideoClose(true);
    step(0.1);
    // No reference is held this time, so leaving the layer lets the icon be freed halfway through
    // the 0.2 s wait. Its unlock goes with it, and the pair stays in the table.
    view->removeFromParent();
    step(0.5);
    EXPECT_TRUE(watch.expired()) << "the pending unlock does not keep it alive";
    EXPECT_TRUE(locks()->isLocked("zhijia_icon", 6));
    EXPECT_TRUE(particles().empty());
}

}  // namespace

// --- a scene switch while the video plays, on the real game --------------------------------------

namespace {

// The parameter is the time in seconds from the start of the scene switch to the close report, so
// one test body covers a report before and after the old screen is gone.
class QuibLockManagerSwitchTest : public fwtest::GameTest, public ::testing::WithParamInterface<double> {};

TEST_P(QuibLockManagerSwitchTest, TheSwitchLeavesNoUnlockActingOnTheGoneIcon) {
    const double closeAfter = GetParam();  // seconds into the switch
    boot();
    QuibData::getInstance()->setXuanZeType(1);
    switchTo(4);
    // A video has to be loaded before the tap, or the tap would show the house ad and no spinner.
    FakePlatform::fire(Callback::RewardVideoSuccess);
    game->stepFrames(1);

    liststest::TestList* list = liststest::TestList::create();
    screen()->addChild(list);
    list->fill(4, "common/xingxing.png", "zhijia_icon");
    // The icon at index 2 carries the number 2, which the table locks. It is held weakly so that
    // the test does not keep it alive through the switch.
    engine::WeakPtr<QuibListIconView> locked(list->getIcons().at(2));
    game->stepFrames(1);
    // The icon's position is relative to its parent, so the parent converts it into the world
    // coordinates the tap needs.
    game->tapAt(locked->getParent()->convertToWorldSpace(locked->getPosition()));
    ASSERT_EQ(QuibData::getInstance()->getOpenLock(), locked.get());
    ASSERT_NE(QuibUiLayer::getInstance()->getChildByName("video_loading"), nullptr);
    ASSERT_EQ(platform->countCalls("showRewardVideo"), 1u);

    switcher()->changeScene(5, true);
    // With 0.2 the unlock would fall due at about 0.4 s, after the layers are emptied. With 2.2
    // the icon is already gone when the report arrives. The 2.5 s that follow outlast the wait in
    // both cases.
    game->step(closeAfter);
    FakePlatform::fire(Callback::RewardVideoCloseComplete);
    game->step(2.5);

    EXPECT_EQ(screenName(), "Shou1View");
    EXPECT_TRUE(locked.expired());
    EXPECT_EQ(QuibData::getInstance()->getOpenLock(), nullptr);
    // The video was watched to its end, but the icon was gone before the unlock could run, so the
    // pair must still be locked.
    EXPECT_TRUE(QuibLockManager::getInstance()->isLocked("zhijia_icon", 2));
    EXPECT_EQ(QuibUiLayer::getInstance()->getChildByName("video_loading"), nullptr);
    size_t chimes = 0;
    for (const auto& call : game->audio()->callsTo("playEffect")) chimes += call.file == "lingling.mp3";
    EXPECT_EQ(chimes, 0u);
}

// The close report while the old screen still stands (its unlock would come after
// the layers are emptied at 0.3 s), and after the new screen is built.
INSTANTIATE_TEST_SUITE_P(CloseReports, QuibLockManagerSwitchTest, ::testing::Values(0.2, 2.2));

}  // namespace
