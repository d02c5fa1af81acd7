#pragma once
// The badge on a locked list icon: a sprite with no picture of its own, named
// "lock_ad_buy", whose one child is the picture "lock_ad.png" named "lock" at
// the badge's origin. Whoever makes it adds it to its icon.
//
// While it is in the running scene the badge is listed in the lock manager's
// lockViews (entering adds it, leaving takes it out), so the manager can redraw
// every badge on screen and never reaches one that has gone.

#include "engine/Sprite.h"
#include "engine/Texture2D.h"

class LockView : public engine::Sprite {
public:
    // A badge with its picture.
    static LockView* create();
    bool init() override;

    // Adds the picture "lock_ad.png" as the child "lock" at (0, 0) and names the
    // badge "lock_ad_buy".
    void addLockPng();
    // Swaps the picture for a fresh one.
    void changeLockPng();

    void onEnter() override;
    void onExit() override;

    static constexpr const char* kBadgeName = "lock_ad_buy";
    static constexpr const char* kPictureName = "lock";
    static constexpr const char* kPictureFile = "lock_ad.png";

    LockView() = default;

protected:
    ~LockView() override;
};
