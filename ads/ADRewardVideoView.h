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
//
// Without a server (and so without an ad) the frame shows the game's own wrapped
// gift instead, with no play button and so no bar for one: the card is plain and
// the frame sits in its middle. The countdown runs as ever and the gift opens when
// it ends, so a locked item still opens through this popup.

#include "ads/ADPopupView.h"

class ADRewardVideoView : public ADPopupView {
public:
    QUIB_CREATE_FUNC(ADRewardVideoView)

    void onRun() override;

    static constexpr int kCountdownSeconds = 3;
    // Without a server: a wrapped gift in the frame, opened when the countdown ends.
    static constexpr const char* kGiftPicture = "adnew/own_gift.png";
    static constexpr const char* kOpenGiftPicture = "adnew/own_gift_open.png";
    // The card without the play button's bar.
    static constexpr const char* kPlainCardPicture = "adnew/di_shu_plain.png";

    ADRewardVideoView() = default;

protected:
    static constexpr engine::Vec2 kMaskPosition{0, 28};

    ADFeedManager* getFeed() const override;
    engine::Node* pickControl(const engine::Vec2& point) override;
    void onTap(const std::string& name, engine::Node* control) override;

    // The countdown: "3" at the build, then one less every second; at 0 the cover goes.
    void addTiaoGuo(bool step);
    // The reward, then the exit.
    void addRewardExit();
};
