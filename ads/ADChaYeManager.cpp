#include "ads/ADChaYeManager.h"

#include "ads/KVJsonReader.h"

ADChaYeManager* ADChaYeManager::getInstance() {
    static ADChaYeManager* instance = new ADChaYeManager();
    return instance;
}

void ADChaYeManager::readAdvert(const rapidjson::Value* data) {
    KVAD_CHAYE_TYPE ad;
    ad.advert_id = KVJsonReader::getInt(data, "advert_id");
    ad.advert_code = KVJsonReader::getString(data, "advert_code");
    ad.advert_name = KVJsonReader::getString(data, "advert_name");
    ad.advert_bag = KVJsonReader::getString(data, "advert_bag");
    ad.ios_id = KVJsonReader::getString(data, "ios_id");
    ad.advert_image = KVJsonReader::getString(data, "advert_image");
    ad.portraitUrls = KVJsonReader::getStringArray(data, "p_images_arr");
    ad.portraitImages.resize(ad.portraitUrls.size());
    ad.landscapeUrls = KVJsonReader::getStringArray(data, "l_images_arr");
    ad.landscapeImages.resize(ad.landscapeUrls.size());
    ads.push_back(std::move(ad));
}
