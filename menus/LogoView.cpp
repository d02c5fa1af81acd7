#include "menus/LogoView.h"

#include "ads/QuibSDKManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/QuibScreenManager.h"

void LogoView::onRun() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* logo = engine::Sprite::create("logo.png")) {
        logo->setName("logo");
        logo->setScale(QuibScreenManager::getInstance()->getScreenBigScale(768, 1024));
        logo->setPosition(win.width / 2, win.height / 2);
        addChild(logo);
    }
    QuibSDKManager::hideBanner(true);
    addOpen();
}

void LogoView::addOpen() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kOpenAdWaitSeconds),
                                       engine::CallFunc::create([this] { addLogo(); })));
}

void LogoView::addLogo() {
    logoDone = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(kHomeDelaySeconds), engine::CallFunc::create([] {
        QuibSDKManager::showBanner();
        QuibScreenManager::getInstance()->changeScene(2, true);
    })));
}

void LogoView::addOpenSuccess() {
    if (logoDone) return;
    // The ad shows now; the logo waits for its end report.
    stopAllActions();
    QuibSDKManager::showOpen();
}

void LogoView::addOpenFail() {
    if (!logoDone) addLogo();
}
