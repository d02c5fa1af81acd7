#pragma once
// The house rewarded ad: stands in for a platform rewarded video when none is
// loaded. Closing it counts as a watched video (QuibSDKManager::onRewardVideoClose(true)).

#include "ads/ADPopupView.h"

class ADRewardVideoView : public ADPopupView {
public:
    QUIB_CREATE_FUNC(ADRewardVideoView)

    ADRewardVideoView() = default;

protected:
    void onClose() override;
    void refreshFeed() override;
};
