#pragma once
// The hand care stage opened as the map opens it, with
// a finger circling over the hand while the cream is rubbed in: each rub() is the
// two brush steps of one 6 px move (cream painted in, red peeling skin erased),
// as the stage makes them.

#include <cmath>

#include "BenchHost.h"
#include "app/HeadlessHost.h"
#include "engine/Sprite.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibMainLayer.h"
#include "stages/hand/Shou1View.h"
#include "support/GameHarness.h"

namespace benchsupport {

class HandCreamRub {
public:
    // No promotion server (no house ads at all, as the game without one); or one
    // that never answers, so that the switch brings the house interstitial, which
    // stays open waiting for its ad.
    enum class Popup { NoServer, Open };

    HandCreamRub(int width, int height, Popup popup = Popup::NoServer)
        : host_(optionsFor(width, height, popup)), popup_(popup) {
        if (!host_.boot()) return;
        openStage(host_, 1, 5);
        // The popup slides in after the switch: the bench starts once it stands.
        if (popup == Popup::Open) host_.advance(2);
        popupOpen_ = testsupport::houseCloseButton() != nullptr;
        auto* stage = dynamic_cast<Shou1View*>(QuibMainLayer::getInstance()->getUINode());
        cream_ = stage ? dynamic_cast<engine::Sprite*>(stage->getStageNode("shou/hushoushuang")) : nullptr;
        skin_ = stage ? dynamic_cast<engine::Sprite*>(stage->getStageNode("shou/pn_sipihong")) : nullptr;
        if (!cream_ || !skin_) return;
        centre_ = cream_->convertToWorldSpace(
            engine::Vec2(cream_->getContentSize().width / 2, cream_->getContentSize().height / 2));
        QuibDrawManager::getInstance()->onDrawBegan(centre_);
    }
    // Null when the game did not boot or the stage is not there.
    const char* error() const {
        if (!host_.isBooted()) return "the game did not boot";
        if (popupOpen_ != (popup_ == Popup::Open)) return popupOpen_ ? "a house popup stayed open" : "no house popup";
        return cream_ && skin_ ? nullptr : "no hand care stage";
    }
    app::HeadlessHost& host() { return host_; }

    void rub() {
        const float a = float(step_++) * 0.05f;
        const engine::Vec2 tip(centre_.x + 80 * std::cos(a), centre_.y + 100 * std::sin(a));
        QuibDrawManager* painter = QuibDrawManager::getInstance();
        painter->onDrawImage(cream_, tip, "pn_shou1/pn_shiyong/pn_hushou0.png", "pn_shou1/pn_shiyong/pn_hushou.png",
                             DRAWTYPE_COPY, 30, true);
        painter->onDrawImage(skin_, tip, "pn_shou1/pn_shoushang/pn_sipihong.png",
                             "pn_shou1/pn_shoushang/pn_sipihong0.png", DRAWTYPE_COPY, 30, true);
    }

private:
    static app::HostOptions optionsFor(int width, int height, Popup popup) {
        app::HostOptions options = headlessOptions(width, height);
        if (popup != Popup::NoServer) options.promoServer = testsupport::kSilentPromoServer;
        return options;
    }

    app::HeadlessHost host_;
    Popup popup_ = Popup::NoServer;
    bool popupOpen_ = false;
    engine::Sprite* cream_ = nullptr;
    engine::Sprite* skin_ = nullptr;
    engine::Vec2 centre_;
    long step_ = 0;
};

}  // namespace benchsupport
