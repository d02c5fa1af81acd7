#pragma once
// The rewarded feed: one ad with at most one picture (the first of "p_images_arr"),
// for the house rewarded ad.

#include "ads/ADFeedManager.h"
#include "ads/KVAD_REWARDVIDEO_TYPE.h"

class ADRewardVideoManager : public ADRowFeedOf<KVAD_REWARDVIDEO_TYPE> {
public:
    static ADRewardVideoManager* getInstance();

private:
    ADRewardVideoManager() = default;
    const char* getPath() const override { return "/v1/api/advert"; }
    void readAdvert(const rapidjson::Value* data) override;
};
