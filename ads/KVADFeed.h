#pragma once
// The own house-ad feed that KVADManager holds: the common feed flow with one
// slot, the ad's picture (or a video's poster). It differs from the popup feeds
// only where the ad itself does: a tap opens the ad's advert_bag, the picture
// stays out of the shared picture cache, and a picture that does not decode drops
// the ad, since there is nothing else to show. KVADView shows a Ready ad.
//
// The states as showKVAD sees them:
//   Loading      the feed request is out            nothing
//   Empty        no ad                              starts a load
//   Downloading  an ad, its picture on the way      nothing
//   Ready        an ad with its picture             shows KVADView, reports it
//   Ready        an ad without a picture URL        nothing (no slot to fill)
// A Ready ad always has its picture, if it has a URL: the feed is Ready only
// once its slot is filled.

#include <rapidjson/document.h>

#include "ads/ADFeedManager.h"
#include "ads/KVAD_TYPE.h"

class KVADFeed : public ADFeedOf<KVAD_TYPE> {
public:
    KVADFeed() = default;
    ~KVADFeed() override = default;

    // Shows the ad in KVADView (z 100 on the running scene) when it is Ready with
    // its picture, else moves the feed on (see above). Callers ask again later.
    void showKVAD();
    // The popup was closed: the ad goes (a popup still sliding out keeps its own
    // copy of the picture), anything still out for it is ignored, and the next
    // ad is loaded at once. Nothing without an ad.
    void closeKVAD();

    static constexpr int kPopupZOrder = 100;

private:
    const char* getPath() const override { return "/v1/api/advert"; }
    void readAdvert(const rapidjson::Value* data) override;
    std::vector<Slot> getSlots() override;
    // KVADView places the picture itself; the feed has no row to fill.
    const std::vector<engine::RefPtr<engine::Image>>* getRow(int) const override { return nullptr; }
    std::string getTarget() const override { return ads.empty() ? std::string() : ads.front().advert_bag; }
    bool usesPictureCache() const override { return false; }
    bool dropsUndecodablePicture() const override { return true; }
};
