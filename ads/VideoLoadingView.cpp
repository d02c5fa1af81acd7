/*
 * Builds a grey curtain with an endlessly turning spinner in the middle of the window and claims
 * every touch that reaches it. It has no way to close itself, so whoever opened it must remove it.
 */
#include "ads/VideoLoadingView.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/QuibScreenManager.h"

void VideoLoadingView::onRun() {
    addGrayLayer();
    engine::Sprite* spinner = engine::Sprite::create(kSpinnerFile);
    // Without the picture the grey layer still stands and touches are still claimed.
    if (!spinner) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    spinner->setName("video_loading_icon");
    spinner->setPosition(win.width / 2, win.height / 2);
    spinner->setScale(QuibScreenManager::getInstance()->getScreenBigScale(680, 1024));
    // One round is two half turns of a second each; the reset to 0 then gives every round the same
    // starting angle.
    spinner->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(1.0f, 180), engine::RotateTo::create(1.0f, 360),
        engine::CallFuncN::create([](engine::Node* node) { node->setRotation(0); }))));
    addChild(spinner);
}

bool VideoLoadingView::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
