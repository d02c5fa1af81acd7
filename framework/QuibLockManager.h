#pragma once
// The item locks: icons and tools that open after a rewarded video. For now only
// the two reports of the ad bridge arrive here; the lock table, the badges and the
// taps on locked items come with the locks' own work.

class QuibLockManager {
public:
    static QuibLockManager* getInstance();

    // A rewarded video has loaded: the lock badges on screen are drawn again.
    // No badge exists yet, so there is nothing to redraw.
    void changeLockIcon();
    // A rewarded video (or the house rewarded ad) has closed: the waiting spinner
    // "video_loading" leaves the popup layer. Unlocking the waiting item comes with
    // the lock table.
    void onRewardVideoClose(bool complete);

    static constexpr const char* kVideoLoadingName = "video_loading";

private:
    QuibLockManager() = default;
};
