#pragma once
// The banner feed: one ad with exactly one picture ("banner_image"), for the house banner.

#include "ads/ADFeedManager.h"
#include "ads/KVAD_BANNER_TYPE.h"

class ADBannerManager : public ADRowFeedOf<KVAD_BANNER_TYPE> {
public:
    static ADBannerManager* getInstance();

private:
    ADBannerManager() = default;
    const char* getPath() const override { return "/v1/api/advertNew"; }
    std::vector<KVHttpForm::Field> getExtraFields() const override { return {{"type", "3"}}; }
    void readAdvert(const rapidjson::Value* data) override;
};
