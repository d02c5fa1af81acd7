/*
 * Sets the picture up at once and leaves the sound work to a delayed action, so building the
 * curtain does not wait for the preloads.
 */
#include "framework/LoadingView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"

void LoadingView::onRun() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Without the picture the curtain stays blank, yet the preload below is still scheduled.
    if (engine::Sprite* picture = engine::Sprite::create("loading.png")) {
        picture->setName("loading");
        picture->setPosition(win.width * 0.5f, win.height * 0.5f);
        // The larger design ratio, so that the picture covers any window.
        picture->setScale(QuibScreenManager::getInstance()->getScreenBigScale());
        addChild(picture);
    }
    // The callback captures a bare `this`, so the sequence runs on this same view.
    runAction(engine::Sequence::create(engine::DelayTime::create(kPreloadDelaySeconds),
                                       engine::CallFunc::create([this] { onPreloadMusic(); })));
}

void LoadingView::onPreloadMusic() {
    QuibSoundManager* sound = QuibSoundManager::getInstance();
    for (const char* effect : {"click_btn.mp3", "lingling.mp3", "shua.mp3", "tumo.mp3", "xiangji.mp3", "xingxing.mp3"})
        sound->onPreloadEffect(effect);
}
