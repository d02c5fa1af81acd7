/*
 * Stages the popup in two acts. First the video covers the window while the card waits hidden
 * under the same parent; the completed event then slides the player out, brings in the card and
 * removes the player. Children are found by name at each step, so the names given in onRun must
 * match the later lookups. The popup's opacity marks whether the card is moving or in place.
 */
#include "ads/KVADVideoView.h"

#include <algorithm>

#include "ads/KVADManager.h"
#include "ads/KVPromoLayout.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/VideoView.h"

void KVADVideoView::onRun() {
    addGrayLayer();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* card = engine::Sprite::create("kvad/bg.png")) {
        const engine::Size size = card->getContentSize();
        card->setPosition(win.width / 2, win.height / 2);
        // The tighter side decides, so the card keeps its shape and takes at most 80% of the
        // window either way: a 700 by 1000 card in a 750 by 1334 window gets 0.8 * min(1.071,
        // 1.334), about 0.857, and is 600 wide.
        if (size.width > 0 && size.height > 0)
            card->setScale(0.8f * std::min(win.width / size.width, win.height / size.height));
        card->setName("ad");
        card->setVisible(false);
        addChild(card);
        if (engine::Sprite* close = engine::Sprite::create("kvad/X.png")) {
            close->setName("close");
            close->setPosition(653.8f, 1010.3f);
            card->addChild(close);
        }
        if (engine::Sprite* play = engine::Sprite::create("kvad/play.png")) {
            play->setName("play");
            play->setPosition(351.5f, 63.9f);
            card->addChild(play);
        }
    }
    if (engine::VideoView* video = engine::VideoView::create()) {
        const std::vector<KVAD_TYPE>& ads = KVADManager::getInstance()->getAds();
        video->setURL(ads.empty() ? std::string() : ads.front().video);
        addChild(video);
        video->setContentSize(win);
        video->setPosition(win.width / 2, win.height / 2);
        video->addEventListener([this](engine::Ref* sender, engine::VideoView::EventType event) {
            addVideoCallback(sender, int(event));
        });
        video->play();
        video->setName("video");
    }
}

void KVADVideoView::addVideoCallback(engine::Ref*, int event) {
    if (event != kVideoCompleted) return;
    engine::Node* video = getChildByName("video");
    if (!video) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The card starts in only when the player is fully out; the player is removed last, after the
    // callback has run.
    video->runAction(engine::Sequence::create(
        engine::MoveTo::create(KVPromoLayout::kSlideSeconds, engine::Vec2(1.5f * win.width, 0.5f * win.height)),
        engine::CallFunc::create([this] { addComeAction(); }), engine::RemoveSelf::create()));
}

void KVADVideoView::addComeAction() {
    engine::Node* card = getCard();
    if (!card) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setOpacity(KVPromoLayout::kMoving);
    card->setVisible(true);
    // Only x changes; y is still the centre from onRun, so the slide is level. In a 750 wide
    // window it runs from -375 to 375.
    card->setPositionX(-win.width / 2);
    card->runAction(engine::Sequence::create(
        engine::MoveTo::create(KVPromoLayout::kSlideSeconds, engine::Vec2(win.width / 2, win.height / 2)),
        engine::CallFunc::create([this] { setOpacity(KVPromoLayout::kInPlace); })));
}

void KVADVideoView::addExitAction() {
    setOpacity(KVPromoLayout::kMoving);
    engine::Node* card = getCard();
    if (!card) {
        removeFromParent();
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    card->runAction(engine::Sequence::create(
        engine::MoveTo::create(KVPromoLayout::kSlideSeconds, engine::Vec2(1.5f * win.width, 0.5f * win.height)),
        engine::CallFunc::create([this] { removeFromParent(); })));
}
