/*
 * Shows a modal dialog whose buttons and app slots share one touch path: onTouchBegan picks the
 * node under the finger and stores it as the click node, and onTouchEnded acts on that node's name
 * or its parent's. Everything is reached through getFrame, so the UI node has to be stored before
 * the art or the slots are touched. The banner state is saved on entering and used on leaving.
 */
#include "ads/KVAppTuiChuView.h"

#include "ads/EffectManager.h"
#include "ads/KVAppManager.h"
#include "ads/KVAppView.h"
#include "ads/KVPromoLayout.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/QuibData.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibSDKManager.h"
#include "framework/QuibSoundManager.h"
#include "platform/PlatformBridge.h"

namespace {
// A missing node or one that is not a sprite is passed over, because the cast then gives null.
void setPicture(engine::Node* node, const char* picture) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setTexture(picture);
}
}  // namespace

bool KVAppTuiChuView::init() {
    engine::Node* frame = KVAppBaseView::init() ? getFrame() : nullptr;
    return frame && frame->getChildByName("close");
}

void KVAppTuiChuView::onEnter() {
    // Read before the banner is hidden, so that the saved value cannot reflect this dialog's own
    // call.
    bannerWasVisible = QuibData::getInstance()->getBannerVisible();
    QuibSDKManager::hideBanner(true);
    KVAppBaseView::onEnter();
}

void KVAppTuiChuView::onExit() {
    if (bannerWasVisible) QuibSDKManager::showBanner();
    KVAppBaseView::onExit();
}

engine::Node* KVAppTuiChuView::getFrame() const {
    engine::Node* ui = getUINode();
    // The frame and the quit button inside it are both named "tuichu"; this is the outer one.
    return ui ? ui->getChildByName("tuichu") : nullptr;
}

void KVAppTuiChuView::onRun() {
    addGrayLayer();
    engine::Node* ui = QuibReaderManager::getNodeFromStudio(kLayout, ALIGN_CENTER, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    engine::Node* frame = getFrame();
    // The layout carries the Chinese art.
    if (frame && KVAppManager::getInstance()->getCountry() != "zh-CN") {
        setPicture(frame, "kvad/kvad_shuping/tuichu/kuang2.png");
        setPicture(frame->getChildByName("tuichu"), "kvad/kvad_shuping/tuichu/tuichu1.png");
        setPicture(frame->getChildByName("gengguo"), "kvad/kvad_shuping/tuichu/tuijian1.png");
    }
    addChild(ui);
    // The slots are filled at random here, while KVAppView passes false and a start index to get
    // the apps in order.
    addApp(frame ? frame->getChildByName("app") : nullptr, true, 0);
    addComeAction();
}

void KVAppTuiChuView::addComeAction() { KVPromoLayout::addComeAction(this); }

void KVAppTuiChuView::addExitAction() { KVPromoLayout::addExitAction(this); }

bool KVAppTuiChuView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    engine::Node* frame = getFrame();
    // While the dialog slides the touch is still taken, but no click node is set, so its release
    // does nothing.
    if (!KVPromoLayout::isInPlace(this) || !touch || !frame) return true;
    const engine::Vec2 at = touch->getLocation();
    // The buttons are tried before the app slots, and the first hit wins.
    for (const char* name : {"tuichu", "gengguo", "close"}) {
        engine::Node* button = frame->getChildByName(name);
        if (getIsClickNode(button, at)) {
            setClickNode(button);
            return true;
        }
    }
    setClickNode(getHitSlot(frame->getChildByName("app"), at));
    return true;
}

void KVAppTuiChuView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (!clicked) return;
    QuibSoundManager::getInstance()->playClickToolDouDou();
    const std::string& name = clicked->getName();
    if (name == "close") {
        EffectManager::getInstance()->playToFlatToInit(clicked, 1, 1);
        addExitAction();
    } else if (name == "gengguo") {
        // Without a running scene no list is created, as there would be nothing to add it to.
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // At the dialog's own z order, so that the list lies above the dialog that
        // stays open below it.
        if (KVAppView* list = scene ? KVAppView::create() : nullptr) scene->addChild(list, getLocalZOrder());
    } else if (name == "tuichu") {
        platform::PlatformBridge::endApplication();
    } else if (clicked->getParent() && clicked->getParent()->getName() == "app") {
        // A slot is known by its parent's name, and its tag carries the id of the app it shows.
        KVAppManager::getInstance()->clickApp(clicked->getTag());
    }
}
