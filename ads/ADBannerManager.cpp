#include "ads/ADBannerManager.h"

#include "ads/KVJsonReader.h"

ADBannerManager* ADBannerManager::getInstance() {
    static ADBannerManager* instance = new ADBannerManager();
    return instance;
}

void ADBannerManager::readAdvert(const rapidjson::Value* data) {
    KVAD_BANNER_TYPE ad;
    ad.advert_id = KVJsonReader::getInt(data, "advert_id");
    ad.advert_code = KVJsonReader::getString(data, "advert_code");
    ad.advert_name = KVJsonReader::getString(data, "advert_name");
    ad.advert_bag = KVJsonReader::getString(data, "advert_bag");
    ad.ios_id = KVJsonReader::getString(data, "ios_id");
    // Always exactly one slot, empty URL included.
    ad.imageUrls.push_back(KVJsonReader::getString(data, "banner_image"));
    ad.images.resize(ad.imageUrls.size());
    ads.push_back(std::move(ad));
}
