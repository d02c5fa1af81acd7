#pragma once
// A small stage for the ad services: the layers' stage (support/LayersTest.h)
// with a hidden banner backdrop "banner_bg" (as the start-up builds it) and every
// ad singleton fresh.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ADBannerManager.h"
#include "ads/ADChaYeManager.h"
#include "ads/ADIamgeManager.h"
#include "ads/ADRewardVideoManager.h"
#include "ads/KVADManager.h"
#include "ads/KVAppManager.h"
#include "ads/KVHttpForm.h"
#include "ads/KVSDKManager.h"
#include "ads/KVYinSiManager.h"
#include "engine/Sprite.h"
#include "framework/QuibData.h"
#include "framework/QuibRunReset.h"
#include "framework/QuibSoundManager.h"
#include "framework/SUIManager.h"
#include "support/GameHarness.h"
#include "support/LayersTest.h"
#include "tests/ads/OnScene.h"

namespace adstest {

// One step of time at 60 frames per second, in seconds.
constexpr float kFrame = 1.0f / 60;

// Everything a run makes fresh, and what a run keeps too.
inline void resetAdServices() { QuibRunReset::resetAll(); }

class AdsTest : public testsupport::LayersTest {
protected:
    // The base address belongs to the class, not to one form, so an address set by a test would
    // otherwise carry over to the next.
    void TearDown() override {
        LayersTest::TearDown();
        KVHttpForm::setBaseAddress(KVHttpForm::kDefaultBaseAddress);
    }
    void resetServices() override { resetAdServices(); }
    void addToScene() override {
        engine::Sprite* backdrop = engine::Sprite::create("ad.png");
        backdrop->setName("banner_bg");
        // Starts hidden, so a test that finds it visible knows that the code under test showed it.
        backdrop->setVisible(false);
        scene->addChild(backdrop);
    }

    // Looks the backdrop up by name on each call, so the name must match the one set in
    // addToScene.
    engine::Node* backdrop() const { return scene->getChildByName("banner_bg"); }
    float mainLayerY() const { return QuibMainLayer::getInstance()->getPositionY(); }
    // Direct children of the running scene of that kind.
    template <class T>
    int countOnScene() const {
        return countChildrenOf<T>(scene);
    }
    template <class T>
    T* findOnScene() const {
        return firstChildOf<T>(scene);
    }
};

}  // namespace adstest
