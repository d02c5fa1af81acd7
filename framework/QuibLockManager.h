#pragma once
// The item locks: list icons and tools that open after a rewarded video, for the
// rest of the run (nothing of it is stored; a restart locks everything again).
//
// The table is a set of (name, number) pairs: an icon is matched by its icon name
// and icon number, a tool by its node name and tag. It is built on first use and
// only shrinks.
//
// The flow: a tap on a locked item names it in QuibData's OpenLock and shows a
// rewarded video (with the "video_loading" spinner on the popup layer) or, with
// none loaded, asks for one and shows the house rewarded ad. Every close report
// takes the spinner away; a completed one opens the item 0.2 s later, as an
// action of the item's own node: badge off, sparkle, chime, save, badges redrawn.
// OpenLock is weak, so an item that died meanwhile (a scene switch, a rebuilt
// list) reads as null and nothing opens; an item no longer in the running scene
// is left locked and named.

#include <string>
#include <vector>

namespace engine {
class Node;
}
class LockView;
class QuibListIconView;

// One locked item.
struct LOCK_TYPE {
    std::string name;  // icon name of a list icon, or node name of a tool
    int number = 0;    // icon number within its list, or the tool's tag
};

class QuibLockManager {
public:
    // Made on first use with the full table; never freed.
    static QuibLockManager* getInstance();

    // Fills the table: four groups of icon names over runs of even numbers, then
    // the two locked tools. A pair already held is not added again.
    void onInitLock();

    // Badges the icon when its (icon name, icon number) is locked: lock flag on and
    // a badge at (0.5, 0.4) of its size (one badge, however often it is asked).
    void addIconLock(QuibListIconView* icon);
    // Opens the icon's pair; in any case the lock flag goes off with the badge.
    void removeIconLock(QuibListIconView* icon);
    // A locked icon was tapped: the video flow for it.
    void onClickIconLock(QuibListIconView* icon);

    // Whether (name, tag) of the node is locked; false for null.
    bool getNodeIsLock(engine::Node* node) const;
    // A locked tool was tapped: the video flow for it.
    void onClickNodeLock(engine::Node* node);
    // Badges the node at (0.5, 0.2) of its size when it is locked.
    void addNodeLock(engine::Node* node);
    // Opens the node's pair and takes its badge away.
    void removeNodeLock(engine::Node* node);

    // 0.2 s from now (an action of the first badge on screen) every badge then on
    // screen draws its picture again. Nothing when no badge is on screen.
    void changeLockIcon();
    // A rewarded ad closed; `complete` when it was watched to the end.
    void onRewardVideoClose(bool complete);

    bool isLocked(const std::string& name, int number) const;
    const std::vector<LOCK_TYPE>& getLockList() const { return lockList; }

    // The badges now in the running scene, in the order they entered (kept by
    // LockView's enter and exit).
    const std::vector<LockView*>& getLockViews() const { return lockViews; }
    void addLockView(LockView* view);
    void removeLockView(LockView* view);

    // The full table again (tests start each run fresh). Badges stay listed.
    void resetToDefaults();

    static constexpr const char* kVideoLoadingName = "video_loading";
    static constexpr const char* kUnlockParticle = "xiaoxing.plist";
    static constexpr const char* kUnlockSound = "lingling.mp3";
    // The wait between a report of the platform and the work it starts.
    static constexpr float kDeferSeconds = 0.2f;
    // Tag of the deferred unlock on its node, so that a second report replaces it.
    static constexpr int kUnlockActionTag = 0x10c4;

private:
    QuibLockManager() = default;
    void addLock(const std::string& name, int number);
    void removeLock(const std::string& name, int number);
    // Names the item and shows a video (or the house ad).
    void startVideo(engine::Node* item);
    // The deferred step: the item opens with its sparkle and chime.
    void onUnlock(engine::Node* item);

    std::vector<LOCK_TYPE> lockList;
    // Not owned.
    std::vector<LockView*> lockViews;
};
