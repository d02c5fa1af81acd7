#pragma once
// The side interstitial: a panel at the left edge of the window with the
// interstitial feed's ad (its portrait pictures) and a close button, over the
// running screen (KVSDKManager::showInterstitialCeBian, z 99). No backdrop, no
// banner guard and no paging; it claims only touches on its close button and its
// picture frame, so the screen beside it keeps working. Nothing in the game opens
// it yet.
//
// Layout "adnew/shuping/ad_chaye_cebian.csb" (left, vertically centred, scaled by
// the smaller ratio); the pictures show through "adnew/12.png" in "zhuti/chatu".

#include "ads/ADAdvertView.h"

class ADChaYeCeBianView : public ADAdvertView {
public:
    QUIB_CREATE_FUNC(ADChaYeCeBianView)

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    static constexpr float kMoveSeconds = 0.3f;

    ADChaYeCeBianView() = default;

protected:
    ADFeedManager* getFeed() const override;
    void onTap(const std::string& name, engine::Node* control) override;

    // Slides in from x 0 to its place, and back out to x 0.
    void addComeAction();
    void addExitAction();

    engine::Vec2 panelRest;
};
