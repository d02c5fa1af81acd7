/*
 * Keeps the set of locked (name, number) pairs and turns a completed rewarded video into an opened
 * item. Icons and tools differ in where their pair is read from and in the badge's height; both
 * share addBadge, startVideo and onUnlock. The tapped item is not passed through the video call:
 * startVideo leaves it in QuibData and onRewardVideoClose picks it up there. The pair set decides
 * what is locked, while an icon's lock flag and the badges are copies of it, updated one node at a
 * time.
 */
#include "framework/QuibLockManager.h"

#include <algorithm>
#include <initializer_list>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "framework/LockView.h"
#include "framework/QuibData.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibHouseAds.h"
#include "framework/QuibListIconView.h"
#include "framework/QuibLocalManager.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibSoundManager.h"
#include "framework/QuibUiLayer.h"

using engine::Node;

namespace {

// One run of locks shared by several names: with last = 6, each name is locked at 2, 4 and 6, and
// its odd numbers stay open.
struct LockGroup {
    int last;  // even numbers 2 .. last
    std::initializer_list<const char*> names;
};

// A name may stand in more than one group, and the longest run then wins: "zhuangshi_icon" is in
// the groups of 6 and 12, so it ends up locked at 2 to 12, with 2, 4 and 6 entered once.
const LockGroup kGroups[] = {
    {6,
     {"zhijia_icon", "liangfen_icon", "jiaolian_icon", "lianjie_icon", "zhuangshi_icon", "shoulian_icon",
      "show_cj_icon", "show_zhuozi_icon", "show_baozhen_icon", "selectboy_xiezi_icon", "selectboy_maozi_icon",
      "selectboy_shouchi_icon"}},
    {10,
     {"makeup_toufa_icon", "makeup_toushi_icon", "makeup_erhuan_icon", "makeup_xianglian_icon",
      "makeup_zhuangshi_icon", "dressup_toufa_icon", "dressup_xianglian_icon", "dressup_erhuan_icon",
      "dressup_shangyi_icon", "dressup_xiayi_icon", "dressup_shouchi_icon", "dressup_toushi_icon",
      "dressup_xie_icon", "selectboy_fuzhuang_icon"}},
    {12,
     {"zhuangshi_icon", "tongkong_icon", "yanxian_icon", "yanying_icon", "jiemao_icon", "saihong_icon",
      "kouhong_icon", "dressup_yifu_icon"}},
    {18,
     {"yanse_icon", "huawen_icon", "yanying_icon", "jiemao_icon", "saihong_icon", "kouhong_icon",
      "makeup_zhuangshi_icon", "dressup_yifu_icon"}},
};

// Badges sit on the icon's picture a little below its middle, on a tool lower down.
constexpr float kIconBadgeX = 0.5f, kIconBadgeY = 0.4f;
constexpr float kNodeBadgeX = 0.5f, kNodeBadgeY = 0.2f;

// The fractions are of the node's own size: a 200 by 100 tool with (0.5, 0.2) gets its badge at
// (100, 20). The search by name keeps a second call from stacking another badge on the first.
void addBadge(Node* node, float fx, float fy) {
    if (node->getChildByName(LockView::kBadgeName)) return;
    LockView* badge = LockView::create();
    if (!badge) return;
    const engine::Size& size = node->getContentSize();
    badge->setPosition(size.width * fx, size.height * fy);
    node->addChild(badge);
}

}  // namespace

QuibLockManager* QuibLockManager::getInstance() {
    // The table is filled inside the static's initialiser, so no caller ever gets a manager with
    // an empty table. For the same reason onInitLock must not call getInstance, which would enter
    // the initialiser again.
    static QuibLockManager* instance = [] {
        auto* manager = new QuibLockManager();
        manager->onInitLock();
        return manager;
    }();
    return instance;
}

void QuibLockManager::onInitLock() {
    for (const LockGroup& group : kGroups)
        for (int number = 2; number <= group.last; number += 2)
            for (const char* name : group.names) addLock(name, number);
    // The digit belongs to the node's name; the number to match is its tag, here 3.
    addLock("xifashui2", 3);
    addLock("hufasu2", 6);
}

// Only the pairs come back. Icons already built keep their lock flag and badge as they are until
// they are locked or opened again.
void QuibLockManager::resetToDefaults() {
    lockList.clear();
    onInitLock();
}

bool QuibLockManager::isLocked(const std::string& name, int number) const {
    return std::any_of(lockList.begin(), lockList.end(),
                       [&](const LOCK_TYPE& lock) { return lock.number == number && lock.name == name; });
}

// The check keeps each pair unique, which the overlapping groups rely on.
void QuibLockManager::addLock(const std::string& name, int number) {
    if (!isLocked(name, number)) lockList.push_back(LOCK_TYPE{name, number});
}

void QuibLockManager::removeLock(const std::string& name, int number) {
    std::erase_if(lockList, [&](const LOCK_TYPE& lock) { return lock.number == number && lock.name == name; });
}

// --- list icons -------------------------------------------------------------------------

void QuibLockManager::addIconLock(QuibListIconView* icon) {
    // Works in one direction only: an icon whose pair is open is left untouched, so a flag set
    // earlier is not cleared here.
    if (!icon || !isLocked(icon->getIconName(), icon->getIconNum())) return;
    icon->setIsLock(true);
    addBadge(icon, kIconBadgeX, kIconBadgeY);
}

void QuibLockManager::removeIconLock(QuibListIconView* icon) {
    if (!icon) return;
    // The pair is gone for every icon that shares it, but the flag and badge change on this object
    // alone.
    removeLock(icon->getIconName(), icon->getIconNum());
    icon->setIsLock(false);
    icon->removeChildByName(LockView::kBadgeName, true);
}

void QuibLockManager::onClickIconLock(QuibListIconView* icon) { startVideo(icon); }

// --- tools ------------------------------------------------------------------------------

bool QuibLockManager::getNodeIsLock(Node* node) const {
    return node && isLocked(node->getName(), node->getTag());
}

void QuibLockManager::onClickNodeLock(Node* node) { startVideo(node); }

void QuibLockManager::addNodeLock(Node* node) {
    if (getNodeIsLock(node)) addBadge(node, kNodeBadgeX, kNodeBadgeY);
}

void QuibLockManager::removeNodeLock(Node* node) {
    if (!node) return;
    removeLock(node->getName(), node->getTag());
    node->removeChildByName(LockView::kBadgeName, true);
}

// --- the video flow ---------------------------------------------------------------------

void QuibLockManager::startVideo(Node* item) {
    if (!item) return;
    // Named before any ad is shown, because the close report carries no item and has to find it
    // here.
    QuibData::getInstance()->setOpenLock(item);
    if (QuibSDKManager::isRewardVideoLoader()) {
        QuibUiLayer* popups = QuibUiLayer::getInstance();
        // One spinner: a close report takes away the one it finds.
        if (!popups->getChildByName(kVideoLoadingName)) {
            // Without a spinner the video is still shown.
            if (Node* spinner = QuibHouseAds::getInstance()->makeVideoSpinner()) {
                spinner->setName(kVideoLoadingName);
                popups->addChild(spinner);
            }
        }
        QuibSDKManager::showRewardVideo();
    } else {
        // The load asked for here serves a later tap; the house ad fills in for this one.
        QuibSDKManager::addRewardVideo();
        QuibHouseAds::getInstance()->showRewardVideos();
    }
}

void QuibLockManager::onRewardVideoClose(bool complete) {
    // Comes before the checks, so a video broken off halfway does not leave the spinner on screen.
    // In that case the item stays locked and still named in OpenLock.
    QuibUiLayer::getInstance()->removeChildByName(kVideoLoadingName, true);
    if (!complete) return;
    Node* item = QuibData::getInstance()->getOpenLock();
    // A node out of the running scene would hold a paused unlock for ever.
    if (!item || !item->isRunning()) return;
    // Two completed reports within 0.2 s would otherwise open the item twice, with two sparkles,
    // chimes and saves. The second one restarts the wait instead.
    item->stopActionByTag(kUnlockActionTag);
    // Run by the item itself, so the callback cannot outlive the node it opens. Capturing this is
    // fine because the manager is never freed.
    auto* unlock = engine::Sequence::create(engine::DelayTime::create(kDeferSeconds),
                                            engine::CallFuncN::create([this](Node* node) { onUnlock(node); }));
    unlock->setTag(kUnlockActionTag);
    item->runAction(unlock);
}

void QuibLockManager::onUnlock(Node* item) {
    if (!item) return;
    // The type decides which pair is removed: icon name and number for an icon, node name and tag
    // for anything else. An icon sent down the other branch would keep its own pair locked.
    if (auto* icon = dynamic_cast<QuibListIconView*>(item))
        removeIconLock(icon);
    else
        removeNodeLock(item);
    QuibEffectLayer::getInstance()->addParticle(kUnlockParticle, item);
    QuibSoundManager::getInstance()->onPlayEffect(kUnlockSound);
    // A tap on another locked item during the wait has named that one instead.
    QuibData* data = QuibData::getInstance();
    if (data->getOpenLock() == item) data->setOpenLock(nullptr);
    // Saves the progress held by the other managers; the opened lock itself is not part of it.
    QuibLocalManager::getInstance()->onWriteLocal();
    changeLockIcon();
}

// --- badges -----------------------------------------------------------------------------

void QuibLockManager::addLockView(LockView* view) {
    // Keeps null and repeats out, so a redraw can call each entry without a check and draws it
    // once.
    if (view && std::find(lockViews.begin(), lockViews.end(), view) == lockViews.end()) lockViews.push_back(view);
}

void QuibLockManager::removeLockView(LockView* view) { std::erase(lockViews, view); }

void QuibLockManager::changeLockIcon() {
    // front() below needs at least one badge, since that badge runs the action.
    if (lockViews.empty()) return;
    auto* redraw = engine::Sequence::create(engine::DelayTime::create(kDeferSeconds), engine::CallFunc::create([this] {
                                                // Drawing adds and removes no badge, but walk a copy all the same.
                                                const std::vector<LockView*> badges = lockViews;
                                                // The list is read when the wait is over, so badges
                                                // that came or went in those 0.2 s are accounted
                                                // for.
                                                for (LockView* badge : badges) badge->changeLockPng();
                                            }));
    lockViews.front()->runAction(redraw);
}
