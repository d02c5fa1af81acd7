/*
 * Turns a released back key into the exit popup, through a keyboard listener that the layer
 * registers each time it enters the scene. The layer lives in LayerSingleton's slot; the listener
 * is held only weakly here.
 */
#include "framework/QuibBgLayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "framework/LayerSingleton.h"
#include "framework/QuibHouseAds.h"

QuibBgLayer* QuibBgLayer::getInstance() { return LayerSingleton<QuibBgLayer>::get(); }

void QuibBgLayer::destroyInstance() { LayerSingleton<QuibBgLayer>::destroy(); }

void QuibBgLayer::onEnter() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Entering again after a removal without cleanup must not listen twice.
    if (engine::EventListener* old = keyListener_.get(); old && old->isRegistered())
        dispatcher->removeEventListener(old);
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int code, engine::Event* event) { onKeyReleased(code, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    keyListener_ = keys;
    engine::Layer::onEnter();
}

void QuibBgLayer::onKeyReleased(int keyCode, engine::Event*) {
    // Acts on the release alone, so holding the key down asks for no popup until it is let go.
    if (keyCode != engine::KEY_BACK) return;
    QuibHouseAds::getInstance()->showExitInterstitial();
}
