#include "ads/ADRewardVideoManager.h"

#include "ads/KVJsonReader.h"

ADRewardVideoManager* ADRewardVideoManager::getInstance() {
    static ADRewardVideoManager* instance = new ADRewardVideoManager();
    return instance;
}

void ADRewardVideoManager::readAdvert(const rapidjson::Value* data) {
    KVAD_REWARDVIDEO_TYPE ad;
    ad.advert_id = KVJsonReader::getInt(data, "advert_id");
    ad.advert_code = KVJsonReader::getString(data, "advert_code");
    ad.advert_name = KVJsonReader::getString(data, "advert_name");
    ad.advert_bag = KVJsonReader::getString(data, "advert_bag");
    ad.ios_id = KVJsonReader::getString(data, "ios_id");
    // Only the first portrait picture; none when the array is missing or empty.
    std::vector<std::string> portraits = KVJsonReader::getStringArray(data, "p_images_arr");
    if (!portraits.empty()) ad.imageUrls.push_back(portraits.front());
    ad.images.resize(ad.imageUrls.size());
    ads.push_back(std::move(ad));
}
