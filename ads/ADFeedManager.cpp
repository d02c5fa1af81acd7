/*
 * Runs one house-ad feed as a chain of callbacks: a POST brings the ad, then each picture the
 * cache lacks is fetched, decoded and stored before the next one is looked for. state_ says which
 * step is under way, and each network or decode callback compares the generation_ it was started
 * under with the current one, so a reset turns late replies into no-ops. Views enter through
 * getAdvertIsOk, fillRow and clickKVAD, while derived feeds supply the record, its slots and its
 * rows.
 */
#include "ads/ADFeedManager.h"

#include "ads/ADIamgeManager.h"
#include "ads/KVADManager.h"
#include "ads/KVJsonReader.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/HttpResponse.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibSDKManager.h"

void ADFeedManager::onLoadADHttp() {
    // A call made while Loading or Downloading is dropped, not queued, and the current ad stays.
    if (!getDownloadIdle()) return;
    dropAdvert();
    state_ = State::Loading;
    std::vector<KVHttpForm::Field> fields = KVADManager::getInstance()->getFeedFields();
    // The returned vector lives until the loop ends, so its fields can be moved out.
    for (KVHttpForm::Field& field : getExtraFields()) fields.push_back(std::move(field));
    const int generation = generation_;
    KVHttpForm::sendPost(getPath(), fields, kLoadTag,
                         [this, generation](engine::HttpClient* client, engine::HttpResponse* response) {
                             if (generation == generation_) onResponseCallback_Load(client, response);
                         });
}

void ADFeedManager::onResponseCallback_Load(engine::HttpClient*, engine::HttpResponse* response) {
    // Emptying first means both early returns below leave the feed Empty, and readAdvert appends
    // to an empty list, which keeps it at one ad.
    becomeEmpty();
    if (!KVHttpForm::isUsable(response)) return;
    KVJsonReader reader(response->getBody());
    if (!reader.hasData()) return;
    readAdvert(reader.getData());
    onDownADHttp();
}

void ADFeedManager::onDownADHttp() {
    // One pass: every slot the cache fills stays filled, so the first slot the
    // cache cannot fill is the one to download.
    ADIamgeManager* cache = usesPictureCache() ? ADIamgeManager::getInstance() : nullptr;
    // With A and C cached and B not, the first pass fills A and requests B; the pass after B's
    // reply skips both, fills C and reaches Ready.
    for (Slot& slot : getSlots()) {
        // Only the pointer counts: a non-null but empty picture fills its slot and is not
        // requested again.
        if (*slot.picture) continue;
        if (engine::Image* cached = cache ? cache->getImage(*slot.url) : nullptr) {
            *slot.picture = cached;
            continue;
        }
        onDownADHttpDan(*slot.url);
        return;
    }
    // An ad without slots gets here at once and is Ready; without an ad the state stays as the
    // caller left it.
    if (hasAdvert()) state_ = State::Ready;
}

void ADFeedManager::onDownADHttpDan(const std::string& url) {
    state_ = State::Downloading;
    const int generation = generation_;
    KVHttpForm::sendGet(url, kDownTag, [this, generation](engine::HttpClient* client, engine::HttpResponse* response) {
        if (generation == generation_) onResponseCallback_Down(client, response);
    });
}

void ADFeedManager::onResponseCallback_Down(engine::HttpClient*, engine::HttpResponse* response) {
    if (!KVHttpForm::isUsable(response)) {
        // One failed picture costs the whole ad, but pictures already cached stay there for the
        // next load.
        becomeEmpty();
        return;
    }
    // The picture is still coming until it is decoded: the feed stays Downloading,
    // so nothing else is requested meanwhile.
    const int generation = generation_;
    KVHttpForm::decodePicture(response->getBody(), [this, generation](engine::RefPtr<engine::Image> picture) {
        if (generation != generation_) return;
        if ((!picture || picture->empty()) && dropsUndecodablePicture()) {
            becomeEmpty();
            return;
        }
        // Storing must come first: onDownADHttp picks the first null slot and would otherwise
        // request the same URL again.
        onResponseCallback_DownDan(picture.get());
        onDownADHttp();
    });
}

// No URL is passed in: with one download out and every earlier slot filled, the first null slot is
// the one requested. This needs getSlots to keep its order.
void ADFeedManager::onResponseCallback_DownDan(engine::Image* picture) {
    for (Slot& slot : getSlots()) {
        if (*slot.picture) continue;
        *slot.picture = picture;
        // One broken transfer must not stand for that URL for the rest of the run.
        if (usesPictureCache() && picture && !picture->empty())
            ADIamgeManager::getInstance()->addImage(*slot.url, picture);
        return;
    }
}

bool ADFeedManager::getAdvertIsOk() {
    // Repeated polling sends one request: while it is out this line answers false, and after a
    // failure the next poll loads again.
    if (!getLoadIdle()) return false;
    if (hasAdvert()) return true;
    onLoadADHttp();
    return false;
}

void ADFeedManager::clickKVAD() {
    if (!hasAdvert()) return;
    // Copied before the target opens, so the report names the tapped ad even if the ad changes
    // during that call.
    const std::string code = getAdvertCode();
    QuibSDKManager::onOpenOther(getTarget());
    KVADManager::getInstance()->onClickADHttp(code);
}

void ADFeedManager::becomeEmpty() {
    dropAdvert();
    state_ = State::Empty;
}

void ADFeedManager::fillRow(engine::Node* parent, int row) {
    if (!parent) return;
    const std::vector<engine::RefPtr<engine::Image>>* pictures = getRow(row);
    // Pictures still to come count too, as null entries. With 5 children and 3 entries, slots 0 to
    // 2 are filled or wait and 3 and 4 are hidden.
    const size_t count = pictures ? pictures->size() : 0;
    // A copy: filling may not change the children, but a slot's action could.
    const std::vector<engine::Node*> slots(parent->getChildren().begin(), parent->getChildren().end());
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i < count)
            fillSlot(slots[i], int(i), row);
        else
            slots[i]->setVisible(false);
    }
    if (hasAdvert()) KVADManager::getInstance()->onShowADHttp(getAdvertId());
}

void ADFeedManager::fillSlot(engine::Node* slot, int index, int row) {
    if (!slot) return;
    const std::vector<engine::RefPtr<engine::Image>>* pictures = getRow(row);
    // Looked up afresh at each try, because the ad may have been dropped or replaced since; an
    // index past the new row just waits on.
    engine::Image* picture =
        pictures && index >= 0 && size_t(index) < pictures->size() ? (*pictures)[size_t(index)].get() : nullptr;
    const auto& children = slot->getChildren();
    engine::Node* sprite = children.size() > 0 ? children[0] : nullptr;
    engine::Node* spinner = children.size() > 1 ? children[1] : nullptr;
    if (picture) {
        showPicture(sprite, picture);
        if (spinner) spinner->setVisible(false);
        return;
    }
    // The retry belongs to the slot: it ends when the popup goes.
    slot->runAction(engine::Sequence::create(
        engine::DelayTime::create(kRetrySeconds),
        engine::CallFuncN::create([this, index, row](engine::Node* node) { fillSlot(node, index, row); })));
}

// The result tells whether the picture has arrived, not whether it is drawn: a node that is no
// sprite and a picture without a texture both give true.
bool ADFeedManager::showPicture(engine::Node* node, engine::Image* picture) {
    if (!picture) return false;
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return true;
    engine::Texture2D* texture = picture->empty() ? nullptr : engine::Texture2D::createWithImage(picture);
    if (!texture) {
        sprite->setVisible(false);
        return true;
    }
    sprite->setTexture(texture);
    sprite->setVisible(true);
    return true;
}

void ADFeedManager::resetToDefaults() {
    // becomeEmpty alone would let an old reply through. A request sent under generation 4 finds 5
    // here and is ignored, even if a new load has started.
    ++generation_;
    becomeEmpty();
}
