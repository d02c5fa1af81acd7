#pragma once
// What every house-ad feed shares (the three popup feeds and the own feed of
// KVADManager). A feed keeps at most one ad from the promotion server with its
// pictures: one POST loads the ad, then its pictures come one at a time, each
// looked up in the picture cache (ADIamgeManager) first where the feed uses it.
// The feed keeps its state, and at most one request of it is out at a time:
//
//   state        ad     out                      loadIdle  downloadIdle
//   Empty        none   nothing                  true      true
//   Loading      none   the feed request         false     false
//   Downloading  one    one picture request      true      false
//   Ready        one    nothing (every slot      true      true
//                       filled, or none to fill)
//
// A failed feed reply or picture reply leaves the feed Empty, so the next ask
// loads again. A slot is one picture URL with its picture, null until it is
// there; a URL that is not http or https fails. A picture that does not decode
// enters no cache; it shows nothing, or drops the ad in a feed that says so.
//
// A popup asks getAdvertIsOk() (every 0.5 s until true), then fills its row of
// picture slots (each slot node: the picture sprite first, a spinner second),
// which sends the impression report; a tap calls clickKVAD(); leaving the screen
// calls onLoadADHttp(), so the next popup shows the next ad.

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "ads/KVHttpForm.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Node;
}  // namespace engine

class ADFeedManager {
public:
    enum class State { Empty, Loading, Downloading, Ready };

    // Drops the ad and sends the feed request, unless a request of this feed is out.
    void onLoadADHttp();
    // The feed's reply: idle again; an ad only from a usable reply with "data".
    void onResponseCallback_Load(engine::HttpClient* client, engine::HttpResponse* response);
    // Fills the empty slots in download order from the cache until one needs a
    // download, and starts that one.
    void onDownADHttp();
    // GET of one picture.
    void onDownADHttpDan(const std::string& url);
    // A picture reply: into the first empty slot and the cache, then the next
    // slot; a failed one drops the ad.
    void onResponseCallback_Down(engine::HttpClient* client, engine::HttpResponse* response);
    // Puts a picture into the first empty slot, and into the cache unless it is empty.
    void onResponseCallback_DownDan(engine::Image* picture);

    // True while an ad is there (also while its pictures still come). An Empty
    // feed starts loading and answers false.
    bool getAdvertIsOk();
    // Fills the slots below `parent` (its children in order) from the feed's
    // pictures, hides the slots beyond them, and sends the impression report.
    void addAdvertPng(engine::Node* parent) { fillRow(parent, 0); }
    // One slot: the picture when it is there, else a new try 0.1 s later.
    void addAdvertPngDan(engine::Node* slot, int index) { fillSlot(slot, index, 0); }
    // A tap on the ad: the platform opens its target, then the click report goes out.
    void clickKVAD();

    // No feed request is out.
    bool getLoadIdle() const { return state_ != State::Loading; }
    // No request at all is out.
    bool getDownloadIdle() const { return state_ == State::Empty || state_ == State::Ready; }
    virtual bool hasAdvert() const = 0;
    State getState() const { return state_; }

    // Empty and idle; a reply still out for an earlier load is ignored.
    void resetToDefaults();

    static constexpr const char* kLoadTag = "http_loadAD";
    static constexpr const char* kDownTag = "http_downAD";
    static constexpr float kRetrySeconds = 0.1f;

protected:
    struct Slot {
        const std::string* url;
        engine::RefPtr<engine::Image>* picture;
    };

    ADFeedManager() = default;
    virtual ~ADFeedManager() = default;

    // "/v1/api/advert" or "/v1/api/advertNew".
    virtual const char* getPath() const = 0;
    // Fields after the identity ("type=3" for the banner feed).
    virtual std::vector<KVHttpForm::Field> getExtraFields() const { return {}; }
    virtual void dropAdvert() = 0;
    // Builds the one ad from the reply's "data".
    virtual void readAdvert(const rapidjson::Value* data) = 0;
    // The ad's slots in download order; none without an ad.
    virtual std::vector<Slot> getSlots() = 0;
    // The pictures of one row (0: the feed's row, or the portrait row; 1: the
    // landscape row); null without an ad.
    virtual const std::vector<engine::RefPtr<engine::Image>>* getRow(int row) const = 0;
    virtual int getAdvertId() const = 0;
    // What a tap opens on the platform.
    virtual std::string getTarget() const = 0;
    virtual std::string getAdvertCode() const = 0;
    // Whether the feed's pictures go through the shared picture cache.
    virtual bool usesPictureCache() const { return true; }
    // Whether a picture that does not decode drops the ad; otherwise its slot
    // keeps the empty picture and shows nothing.
    virtual bool dropsUndecodablePicture() const { return false; }

    void fillRow(engine::Node* parent, int row);
    void fillSlot(engine::Node* slot, int index, int row);
    // Shows a picture on a sprite (hidden when it is empty); false while it is null.
    static bool showPicture(engine::Node* sprite, engine::Image* picture);

private:
    // Drops the ad: the feed is Empty.
    void becomeEmpty();

    State state_ = State::Empty;
    int generation_ = 0;
};

// A feed of one record type, which names its fields as every ad record does.
template <class Record>
class ADFeedOf : public ADFeedManager {
public:
    bool hasAdvert() const override { return !ads.empty(); }
    // The feed's ad (never more than one).
    const std::vector<Record>& getAds() const { return ads; }

protected:
    void dropAdvert() override { ads.clear(); }
    int getAdvertId() const override { return ads.empty() ? 0 : ads.front().advert_id; }
    std::string getTarget() const override { return ads.empty() ? std::string() : ads.front().ios_id; }
    std::string getAdvertCode() const override { return ads.empty() ? std::string() : ads.front().advert_code; }

    std::vector<Record> ads;
};

// A feed whose record has one row of pictures, `imageUrls` with `images`.
template <class Record>
class ADRowFeedOf : public ADFeedOf<Record> {
protected:
    using Slot = ADFeedManager::Slot;
    std::vector<Slot> getSlots() override {
        std::vector<Slot> slots;
        for (Record& ad : this->ads)
            for (size_t i = 0; i < ad.imageUrls.size(); ++i) slots.push_back({&ad.imageUrls[i], &ad.images[i]});
        return slots;
    }
    const std::vector<engine::RefPtr<engine::Image>>* getRow(int row) const override {
        return row == 0 && !this->ads.empty() ? &this->ads.front().images : nullptr;
    }
};
