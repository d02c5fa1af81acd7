/*
 * Turns the interstitial reply into an ad record and gives the feed base access to its pictures.
 * readAdvert() stores URLs and equally long image lists, getSlots() pairs each URL with the place
 * for its image, and getRow() picks the row to show. The icon is handled apart, by a retry on the
 * sprite itself.
 */
#include "ads/ADChaYeManager.h"

#include "ads/KVJsonReader.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"

ADChaYeManager* ADChaYeManager::getInstance() {
    static ADChaYeManager* instance = new ADChaYeManager();
    return instance;
}

void ADChaYeManager::readAdvert(const rapidjson::Value* data) {
    KVAD_CHAYE_TYPE ad;
    KVJsonReader::readAdvertFields(data, ad);
    ad.advert_image = KVJsonReader::getString(data, "advert_image");
    ad.portraitUrls = KVJsonReader::getStringArray(data, "p_images_arr");
    // Image i belongs to URL i, and getSlots() indexes both lists by the URL count, so their
    // lengths must stay equal.
    ad.portraitImages.resize(ad.portraitUrls.size());
    ad.landscapeUrls = KVJsonReader::getStringArray(data, "l_images_arr");
    ad.landscapeImages.resize(ad.landscapeUrls.size());
    ads.push_back(std::move(ad));
}

// The slots point into ads and its lists, so they hold only while those are not changed. An ad
// with three portrait and two landscape pictures gives six slots: the icon at 0, portrait at 1 to
// 3, landscape at 4 and 5.
std::vector<ADFeedManager::Slot> ADChaYeManager::getSlots() {
    std::vector<Slot> slots;
    for (KVAD_CHAYE_TYPE& ad : ads) {
        slots.push_back({&ad.advert_image, &ad.icon});
        for (size_t i = 0; i < ad.portraitUrls.size(); ++i) slots.push_back({&ad.portraitUrls[i], &ad.portraitImages[i]});
        for (size_t i = 0; i < ad.landscapeUrls.size(); ++i)
            slots.push_back({&ad.landscapeUrls[i], &ad.landscapeImages[i]});
    }
    return slots;
}

const std::vector<engine::RefPtr<engine::Image>>* ADChaYeManager::getRow(int row) const {
    if (ads.empty()) return nullptr;
    if (row == 0) return &ads.front().portraitImages;
    if (row == 1) return &ads.front().landscapeImages;
    return nullptr;
}

void ADChaYeManager::addAdvertIcon(engine::Node* sprite) {
    if (!sprite) return;
    if (!ads.empty() && showPicture(sprite, ads.front().icon.get())) return;
    sprite->setVisible(false);
    // Each retry looks at the first ad afresh, so one that arrives later is picked up.
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(kRetrySeconds),
        engine::CallFuncN::create([this](engine::Node* node) { addAdvertIcon(node); })));
}
