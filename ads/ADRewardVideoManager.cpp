#include "ads/ADRewardVideoManager.h"

#include "ads/KVJsonReader.h"

ADRewardVideoManager* ADRewardVideoManager::getInstance() {
    static ADRewardVideoManager* instance = new ADRewardVideoManager();
    return instance;
}

void ADRewardVideoManager::readAdvert(const rapidjson::Value* data) {
    KVAD_REWARDVIDEO_TYPE ad;
    KVJsonReader::readAdvertFields(data, ad);
    // Only the first portrait picture; none when the array is missing or empty.
    std::vector<std::string> portraits = KVJsonReader::getStringArray(data, "p_images_arr");
    if (!portraits.empty()) ad.imageUrls.push_back(portraits.front());
    ad.images.resize(ad.imageUrls.size());
    ads.push_back(std::move(ad));
}
