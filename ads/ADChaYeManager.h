#pragma once
// The interstitial feed: one ad with an icon and a portrait and a landscape row
// of pictures, for the house interstitial (portrait row and icon), the exit
// dialog (landscape row) and the side interstitial (portrait row). Pictures come
// in the order icon, portrait row, landscape row.

#include "ads/ADFeedManager.h"
#include "ads/KVAD_CHAYE_TYPE.h"

namespace engine {
class Node;
}

class ADChaYeManager : public ADFeedOf<KVAD_CHAYE_TYPE> {
public:
    static ADChaYeManager* getInstance();

    // Fills the slots below `parent` from the portrait (true) or landscape row,
    // hides the slots beyond it and sends the impression report.
    void addAdvertPng(engine::Node* parent, bool portrait) { fillRow(parent, portrait ? 0 : 1); }
    void addAdvertPngDan(engine::Node* slot, int index, bool portrait) { fillSlot(slot, index, portrait ? 0 : 1); }
    // Shows the icon on `sprite` once it is there; until then the sprite is hidden
    // and tried again every 0.1 s (the retries go with the sprite).
    void addAdvertIcon(engine::Node* sprite);

private:
    ADChaYeManager() = default;
    const char* getPath() const override { return "/v1/api/advert"; }
    void readAdvert(const rapidjson::Value* data) override;
    std::vector<Slot> getSlots() override;
    const std::vector<engine::RefPtr<engine::Image>>* getRow(int row) const override;
};
