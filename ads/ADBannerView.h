#pragma once
// The house banner: a strip at the bottom centre of the window with the banner
// feed's picture and a close button, while the platform's banner has not loaded
// (KVSDKManager adds it at z 100 and removes it by its name). Not modal: it claims
// only touches on its strip and its close button; the screen below keeps working.
//
// It rises into place over 0.3 s. A tap on the strip opens the ad's target. Close
// sinks it over 0.3 s, gives the banner area back (the banner is no longer
// wanted) and hides it; 20 s later it asks for the banner again, which puts up a
// new house banner (or none once the platform's has loaded). Removed before that,
// it asks for nothing.
//
// Layout "adnew/shuping/ad_banner.csb" (bottom centre, scaled by the smaller
// ratio); the picture shows through "adnew/banner_bai.png" in "zhuti".

#include "ads/ADAdvertView.h"

class ADBannerView : public ADAdvertView {
public:
    QUIB_CREATE_FUNC(ADBannerView)

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kName = "ad_banner";
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kAgainSeconds = 20;

    ADBannerView() = default;

protected:
    ADFeedManager* getFeed() const override;
    void onTap(const std::string& name, engine::Node* control) override;

    // The rise, the sink and the return 20 s after the sink.
    void addComeAction();
    void addExitAction();
    void addAgain();
    // How far below its place the strip starts and ends: 1.5 times the drawn
    // height of the first slot's picture.
    float getDropHeight() const;
};
