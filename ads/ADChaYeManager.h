#pragma once
// The interstitial feed: one ad with an icon and portrait and landscape pictures,
// for the house interstitial and the exit dialog.

#include <vector>

#include "ads/ADFeedManager.h"
#include "ads/KVAD_CHAYE_TYPE.h"

class ADChaYeManager : public ADFeedManager {
public:
    static ADChaYeManager* getInstance();

    bool hasAdvert() const override { return !ads.empty(); }
    // The feed's ad (never more than one).
    const std::vector<KVAD_CHAYE_TYPE>& getAds() const { return ads; }

private:
    ADChaYeManager() = default;
    const char* getPath() const override { return "/v1/api/advert"; }
    void dropAdvert() override { ads.clear(); }
    void readAdvert(const rapidjson::Value* data) override;

    std::vector<KVAD_CHAYE_TYPE> ads;
};
