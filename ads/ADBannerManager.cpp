#include "ads/ADBannerManager.h"

#include "ads/KVJsonReader.h"

ADBannerManager* ADBannerManager::getInstance() {
    static ADBannerManager* instance = new ADBannerManager();
    return instance;
}

void ADBannerManager::readAdvert(const rapidjson::Value* data) {
    KVAD_BANNER_TYPE ad;
    KVJsonReader::readAdvertFields(data, ad);
    // Always exactly one slot, an empty URL included (its download fails).
    ad.imageUrls.push_back(KVJsonReader::getString(data, "banner_image"));
    ad.images.resize(ad.imageUrls.size());
    ads.push_back(std::move(ad));
}
