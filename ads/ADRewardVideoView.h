#pragma once
// The house rewarded ad: stands in for a platform rewarded video when none is
// loaded (KVSDKManager, z 100). It shows the rewarded feed's ad with a play
// button; its close button is covered by a countdown 3, 2, 1 and can be tapped
// after 3 s, also while no ad has come. Closing it counts as a watched video
// (QuibSDKManager::onRewardVideoClose(true)): the music resumes and the waiting
// item opens. A tap on the ad opens its target and leaves the popup up.
//
// Layout "adnew/shuping/ad_rewardvideo.csb"; the close button's first child is
// the cover, its second the label "text" with the seconds left.

#include "ads/ADPopupView.h"

class ADRewardVideoView : public ADPopupView {
public:
    QUIB_CREATE_FUNC(ADRewardVideoView)

    void onRun() override;

    static constexpr int kCountdownSeconds = 3;

    ADRewardVideoView() = default;

protected:
    ADFeedManager* getFeed() const override;
    engine::Node* pickControl(const engine::Vec2& point) override;
    void onTap(const std::string& name, engine::Node* control) override;

    // The countdown: "3" at the build, then one less every second; at 0 the cover goes.
    void addTiaoGuo(bool step);
    // The reward, then the exit.
    void addRewardExit();
};
