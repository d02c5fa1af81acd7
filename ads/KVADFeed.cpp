#include "ads/KVADFeed.h"

#include "ads/KVADManager.h"
#include "ads/KVADView.h"
#include "engine/Director.h"
#include "engine/Scene.h"

void KVADFeed::readAdvert(const rapidjson::Value* data) { ads.push_back(KVADManager::makeAdvert(data)); }

std::vector<ADFeedManager::Slot> KVADFeed::getSlots() {
    std::vector<Slot> slots;
    // No URL, no slot: nothing is downloaded and the ad is never shown.
    for (KVAD_TYPE& ad : ads)
        if (!ad.image.empty()) slots.push_back({&ad.image, &ad.picture});
    return slots;
}

void KVADFeed::showKVAD() {
    if (getState() == State::Empty) {
        onLoadADHttp();
        return;
    }
    if (getState() != State::Ready || !ads.front().picture) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    KVADView* view = scene ? KVADView::create() : nullptr;
    if (!view) return;
    scene->addChild(view, kPopupZOrder);
    KVADManager::getInstance()->onShowADHttp(ads.front().advert_id);
}

void KVADFeed::closeKVAD() {
    if (!hasAdvert()) return;
    resetToDefaults();
    onLoadADHttp();
}
