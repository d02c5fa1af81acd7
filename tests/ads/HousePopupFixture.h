#pragma once
// The house-ad popups on the small ad stage, against a local promotion server that
// serves a full ad (tests/ads/HouseAdServer.h): fingers on window points, the
// popups' layout nodes by path, and a listener under every popup that tells
// whether a touch got through.

#include <gtest/gtest.h>

#include <string>

#include "ads/ADAdvertView.h"
#include "ads/ADBannerView.h"
#include "ads/ADChaYeCeBianView.h"
#include "ads/ADChaYeTuiChuView.h"
#include "ads/ADChaYeView.h"
#include "ads/ADRewardVideoView.h"
#include "app/HeadlessHost.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "tests/ads/HouseAdServer.h"
#include "tests/ads/PromoServerFixture.h"

namespace adstest {

class HousePopupTest : public PromoServerTest {
protected:
    void SetUp() override {
        PromoServerTest::SetUp();
        serveHouseAd(server);
        // Asked after every popup: what the screen below would hear.
        below = engine::EventListenerTouchOneByOne::create();
        below->setSwallowTouches(true);
        below->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++belowHeard;
            return true;
        };
        dispatcher()->addEventListenerWithFixedPriority(below.get(), 1);
    }
    void TearDown() override {
        dispatcher()->removeEventListener(below.get());
        PromoServerTest::TearDown();
    }

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    KVSDKManager* chooser() { return KVSDKManager::getInstance(); }

    void press(engine::Vec2 p) { dispatcher()->touchBegan(1, p); }
    void release(engine::Vec2 p) { dispatcher()->touchEnded(1, p); }
    void tap(engine::Vec2 p) {
        press(p);
        release(p);
    }
    static engine::Vec2 centre(const engine::Node* node) { return app::HeadlessHost::centreOf(node); }
    // A tap on the middle of a layout node of the popup.
    void tapOn(ADAdvertView* popup, const std::string& path) {
        engine::Node* node = popup ? popup->getLayoutNode(path) : nullptr;
        ASSERT_NE(node, nullptr) << path;
        tap(centre(node));
    }

    // Loads the three feeds and waits until each has its ad with every picture.
    void loadFeeds() {
        for (ADFeedManager* feed : {static_cast<ADFeedManager*>(ADChaYeManager::getInstance()),
                                    static_cast<ADFeedManager*>(ADBannerManager::getInstance()),
                                    static_cast<ADFeedManager*>(ADRewardVideoManager::getInstance())})
            feed->onLoadADHttp();
        ASSERT_TRUE(runUntil([] {
            return ADChaYeManager::getInstance()->getState() == ADFeedManager::State::Ready &&
                   ADBannerManager::getInstance()->getState() == ADFeedManager::State::Ready &&
                   ADRewardVideoManager::getInstance()->getState() == ADFeedManager::State::Ready;
        }));
    }
    // The one popup of that kind on the scene, or null.
    template <class T>
    T* popup() const {
        return findOnScene<T>();
    }
    // Game time past the come-in and the first picture poll.
    void settleIn() { step(0.4); }

    size_t clicksReported() const { return receivedOn("/v1/api/click").size(); }
    size_t targetsOpened() const { return platform->countCalls("onOpenOther"); }

    engine::RefPtr<engine::EventListenerTouchOneByOne> below;
    int belowHeard = 0;
};

}  // namespace adstest
