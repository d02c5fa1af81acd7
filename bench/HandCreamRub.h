#pragma once
// The hand care stage opened as the map opens it (the house popup the switch
// brings is left open, or closed by a tap in its corner as a player would), with
// a finger circling over the hand while the cream is rubbed in: each rub() is the
// two brush steps of one 6 px move (cream painted in, red peeling skin erased),
// as the stage makes them.

#include <cmath>

#include "app/HeadlessHost.h"
#include "engine/Sprite.h"
#include "framework/QuibData.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibScreenManager.h"
#include "stages/hand/Shou1View.h"

namespace benchsupport {

class HandCreamRub {
public:
    HandCreamRub(int width, int height, bool closePopup = false) : host_(options(width, height)) {
        if (!host_.boot()) return;
        QuibData::getInstance()->setXuanZeType(1);
        QuibScreenManager::getInstance()->changeScene(5, true);
        host_.advance(2.5);
        if (closePopup) {
            host_.tap(engine::Vec2(2, 2));
            host_.advance(0.5);
        }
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
    static app::HostOptions options(int width, int height) {
        app::HostOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        return o;
    }
    app::HeadlessHost host_;
    engine::Sprite* cream_ = nullptr;
    engine::Sprite* skin_ = nullptr;
    engine::Vec2 centre_;
    long step_ = 0;
};

}  // namespace benchsupport
