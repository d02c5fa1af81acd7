#pragma once
// The rewarded feed: one ad with at most one picture, for the house rewarded ad.

#include <vector>

#include "ads/ADFeedManager.h"
#include "ads/KVAD_REWARDVIDEO_TYPE.h"

class ADRewardVideoManager : public ADFeedManager {
public:
    static ADRewardVideoManager* getInstance();

    bool hasAdvert() const override { return !ads.empty(); }
    // The feed's ad (never more than one).
    const std::vector<KVAD_REWARDVIDEO_TYPE>& getAds() const { return ads; }

private:
    ADRewardVideoManager() = default;
    const char* getPath() const override { return "/v1/api/advert"; }
    void dropAdvert() override { ads.clear(); }
    void readAdvert(const rapidjson::Value* data) override;

    std::vector<KVAD_REWARDVIDEO_TYPE> ads;
};
