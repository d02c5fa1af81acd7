#pragma once
// The banner feed: one ad with one picture, for the house banner.

#include <vector>

#include "ads/ADFeedManager.h"
#include "ads/KVAD_BANNER_TYPE.h"

class ADBannerManager : public ADFeedManager {
public:
    static ADBannerManager* getInstance();

    bool hasAdvert() const override { return !ads.empty(); }
    // The feed's ad (never more than one).
    const std::vector<KVAD_BANNER_TYPE>& getAds() const { return ads; }

private:
    ADBannerManager() = default;
    const char* getPath() const override { return "/v1/api/advertNew"; }
    const char* getBodySuffix() const override { return "&type=3"; }
    void dropAdvert() override { ads.clear(); }
    void readAdvert(const rapidjson::Value* data) override;

    std::vector<KVAD_BANNER_TYPE> ads;
};
