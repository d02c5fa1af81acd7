/*
 * Fills the slots of a group with apps from KVAppManager's list and keeps each slot polling until
 * its icon is there. addApp hides the slots, chooses app ids and passes them one by one to
 * addAppPng, which shows the icon or a spinner and schedules itself again. Waiting is done with
 * tagged actions on the group (list missing) or the slot (icon missing), so a new fill replaces
 * the old wait.
 */
#include "ads/KVAppBaseView.h"

#include <algorithm>
#include <functional>
#include <string>

#include "ads/KVAppManager.h"
#include "ads/KVPromoLayout.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {
// The ids of `count` distinct apps in random order: a partial shuffle, so the
// draw always ends (the list holds more apps than `count`).
std::vector<int> randomIds(const std::vector<KVAPP_TYPE>& apps, size_t count) {
    std::vector<size_t> order(apps.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    engine::Director* director = engine::Director::getInstance();
    std::vector<int> ids;
    for (size_t i = 0; i < count && i < order.size(); ++i) {
        // The pick is drawn from position i on, so places already drawn stay put and no app comes
        // twice: with 5 apps the second draw chooses among positions 1 to 4.
        const size_t pick = i + size_t(director->randomInt(0, int(order.size() - i - 1)));
        std::swap(order[i], order[pick]);
        ids.push_back(apps[order[i]].id);
    }
    return ids;
}

// Stopping the tagged action before starting the next keeps one wait per node and tag. The action
// runs on the node itself, which is also handed to the step, so no pointer to it has to be
// captured.
void runTagged(engine::Node* node, int tag, float seconds, std::function<void(engine::Node*)> step) {
    node->stopActionByTag(tag);
    engine::Action* action =
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFuncN::create(std::move(step)));
    action->setTag(tag);
    node->runAction(action);
}
}  // namespace

void KVAppBaseView::addApp(engine::Node* group, bool random, int start) {
    if (!group) return;
    const std::vector<engine::Node*> slots(group->getChildren().begin(), group->getChildren().end());
    for (engine::Node* slot : slots) {
        slot->setVisible(false);
        slot->stopActionByTag(kIconActionTag);
    }
    KVAppManager* apps = KVAppManager::getInstance();
    const std::vector<KVAPP_TYPE>& list = apps->getAppList();
    if (!apps->getLoaded() || list.empty()) {
        if (apps->getLoaded()) apps->onLoadAppHttp();
        // The wait belongs to the group, not to this view, so the callback holds the view weakly
        // and does nothing once it is gone.
        engine::WeakPtr<KVAppBaseView> self(this);
        runTagged(group, kRetryActionTag, kRetrySeconds, [self](engine::Node* node) {
            if (KVAppBaseView* view = self.get()) view->addApp(node, true, 0);
        });
        return;
    }
    // A retry left from an earlier call would otherwise replace this fill with a random one.
    group->stopActionByTag(kRetryActionTag);

    const int size = int(list.size());
    const int slotCount = int(slots.size());
    start = std::max(start, 0);
    std::vector<int> ids;
    // With 10 apps, 4 slots and start 3, 7 apps remain: a random fill draws from all 10, an
    // ordered one takes indexes 3 to 6. With start 8 only 2 remain, so both kinds show indexes 8
    // and 9 and two slots stay hidden. The sizes are ints so that a start past the end gives a
    // negative rest and no ids.
    if (size - start > slotCount && random) {
        ids = randomIds(list, size_t(slotCount));
    } else if (size - start > slotCount) {
        for (int i = start; i < start + slotCount; ++i) ids.push_back(list[size_t(i)].id);
    } else {
        for (int i = start; i < size; ++i) ids.push_back(list[size_t(i)].id);
    }

    for (size_t j = 0; j < slots.size(); ++j) {
        engine::Node* slot = slots[j];
        if (j >= ids.size()) continue;  // hidden above
        slot->setVisible(true);
        const KVAPP_TYPE app = apps->getApp(ids[j]);
        if (auto* name = dynamic_cast<engine::Label*>(slot->getChildByName("name"))) {
            name->setFontSize(kNameFontSize);
            name->setString(app.app_name);
        }
        addAppPng(slot, ids[j]);
        // Touch code reads the app id back from this tag.
        slot->setTag(ids[j]);
    }
}

engine::Node* KVAppBaseView::getHitSlot(engine::Node* group, const engine::Vec2& point) {
    if (!group) return nullptr;
    // The parts are tested, not the slot itself, so a touch in a gap between name and icon hits
    // nothing.
    for (engine::Node* slot : group->getChildren())
        for (engine::Node* part : slot->getChildren())
            if (getIsClickNode(part, point)) return slot;
    return nullptr;
}

float KVAppBaseView::layoutScaleOf(engine::Node* icon) {
    // Entries of destroyed icons are dropped on each call, so the list does not grow as layouts
    // come and go.
    iconScales_.erase(std::remove_if(iconScales_.begin(), iconScales_.end(),
                                     [](const auto& entry) { return entry.first.expired(); }),
                      iconScales_.end());
    for (const auto& [node, scale] : iconScales_)
        if (node.get() == icon) return scale;
    iconScales_.emplace_back(icon, icon->getScaleX());
    return icon->getScaleX();
}

void KVAppBaseView::addAppPng(engine::Node* slot, int id) {
    if (!slot) return;
    slot->stopActionByTag(kIconActionTag);
    const KVAPP_TYPE app = KVAppManager::getInstance()->getApp(id);
    auto* icon = dynamic_cast<engine::Sprite*>(slot->getChildByName("icon"));
    if (app.icon) {
        slot->removeChildByName(kSpinnerName);
        if (!icon) return;
        const float layoutScale = layoutScaleOf(icon);
        engine::Texture2D* texture = app.icon->empty() ? nullptr : engine::Texture2D::createWithImage(app.icon.get());
        // An icon that did not decode has no width to scale by: the slot shows its name only.
        if (!texture || texture->getContentSize().width <= 0) {
            icon->setVisible(false);
            return;
        }
        icon->setLocalZOrder(-1);
        icon->setVisible(true);
        icon->setTexture(texture);
        // With a layout scale of 0.5 and a width of 160 this gives 80 / 160 * 0.5 = 0.25. Taking
        // the sprite's current scale on the next fill would give 0.125, hence the remembered one.
        icon->setScale(kIconWidth / icon->getContentSize().width * layoutScale);
        return;
    }
    if (!slot->getChildByName(kSpinnerName)) {
        const engine::Size size = slot->getContentSize();
        if (engine::Sprite* spinner =
                KVPromoLayout::addSpinner(slot, engine::Vec2(size.width / 2, size.height / 2), 0.5f))
            spinner->setOpacity(100);
    }
    if (icon) {
        // Called only to record the layout scale before a picture changes it.
        layoutScaleOf(icon);
        icon->setVisible(false);
    }
    // Repeated on every poll, because a request made while another download is out is only noted
    // and needs a later call to start.
    KVAppManager::getInstance()->onDownAppHttp(id);
    engine::WeakPtr<KVAppBaseView> self(this);
    runTagged(slot, kIconActionTag, kIconPollSeconds, [self, id](engine::Node* node) {
        if (KVAppBaseView* view = self.get()) view->addAppPng(node, id);
    });
}
