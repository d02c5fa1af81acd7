/*
 * Shows a full-window panel in place of a full-screen ad and reports a single outcome to its
 * owner. init stores the kind and the handler and prepares a touch and a key listener, which are
 * registered only between onEnter and onExit. A released touch goes through click, a released back
 * key goes straight to close with backOutcome. closed_ is the shared guard: whichever of close and
 * onExit comes first sets it and calls the handler, unless detachHandler has emptied it.
 */
#include "platform/SimulatedAdOverlay.h"

#include <algorithm>
#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Renderer.h"

namespace platform {

using engine::AffineTransform;
using engine::Color4B;
using engine::Director;
using engine::Rect;
using engine::Size;
using engine::Vec2;

SimulatedAdOverlay* SimulatedAdOverlay::create(Kind kind, CloseHandler onClose) {
    return engine::createObject<SimulatedAdOverlay>(kind, std::move(onClose));
}

bool SimulatedAdOverlay::init(Kind kind, CloseHandler onClose) {
    kind_ = kind;
    onClose_ = std::move(onClose);
    setName(kNodeName);
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    setContentSize(Director::getInstance()->getWinSize());

    touch_ = engine::EventListenerTouchOneByOne::create();
    keys_ = engine::EventListenerKeyboard::create();
    // onEnter and onExit use both listeners without a check, so init fails when either is lacking.
    if (!touch_ || !keys_) return false;
    touch_->setSwallowTouches(true);
    touch_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touch_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { click(touch->getLocation()); };
    // The game never sees the back key while an ad is up.
    keys_->onKeyPressed = [](int key, engine::Event* event) {
        if (key == engine::KEY_BACK) event->stopPropagation();
    };
    // The ad closes on the release, not the press. Closing on the press would take the listeners
    // away in onExit, and the release of the same key would then reach the game.
    keys_->onKeyReleased = [this](int key, engine::Event* event) {
        if (key != engine::KEY_BACK) return;
        event->stopPropagation();
        close(backOutcome());
    };
    addCaptions();
    return true;
}

void SimulatedAdOverlay::addCaptions() {
    const Size s = getContentSize();
    // Text scales with the shorter window side: 1920 x 1080 gives 1080 / 768 = 1.41, so the 44
    // title is drawn at about 62.
    const float unit = std::min(s.width, s.height) / 768.0f;
    auto caption = [&](const std::string& text, float size, Vec2 at) {
        // Without a usable font the overlay still works, only unlabelled.
        if (engine::Label* label = engine::Label::createWithTTF(text, "", size * unit)) {
            label->setPosition(at);
            addChild(label);
        }
    };
    const char* title = kind_ == Kind::RewardedVideo ? "Simulated rewarded video"
                        : kind_ == Kind::AppOpen     ? "Simulated app-open ad"
                                                     : "Simulated interstitial";
    caption(title, 44, {s.width * 0.5f, s.height * 0.6f});
    if (kind_ != Kind::RewardedVideo) {
        caption("click or press Escape to close", 26, {s.width * 0.5f, s.height * 0.48f});
        return;
    }
    caption("finish earns the reward; skip or Escape does not", 22, {s.width * 0.5f, s.height * 0.48f});
    const Rect finish = getFinishButtonRect();
    const Rect skip = getSkipButtonRect();
    caption("finish", 32, {finish.getMidX(), finish.getMidY()});
    caption("skip", 32, {skip.getMidX(), skip.getMidY()});
}

// This rectangle serves draw, addCaptions and click alike, so what is drawn is what can be hit. In
// a 1000 x 1000 overlay it spans x 150 to 450 and y 200 to 300, with the skip button from x 550 to
// 850 at the same height.
Rect SimulatedAdOverlay::getFinishButtonRect() const {
    if (kind_ != Kind::RewardedVideo) return {};
    const Size s = getContentSize();
    return {s.width * 0.15f, s.height * 0.2f, s.width * 0.3f, s.height * 0.1f};
}

Rect SimulatedAdOverlay::getSkipButtonRect() const {
    if (kind_ != Kind::RewardedVideo) return {};
    const Size s = getContentSize();
    return {s.width * 0.55f, s.height * 0.2f, s.width * 0.3f, s.height * 0.1f};
}

void SimulatedAdOverlay::click(Vec2 world) {
    if (kind_ != Kind::RewardedVideo) {
        close(Outcome::Closed);
        return;
    }
    // The buttons are in the overlay's own space while the touch is in world space. A click on
    // neither button leaves a rewarded video open.
    const Vec2 local = convertToNodeSpace(world);
    if (getFinishButtonRect().containsPoint(local))
        close(Outcome::Finished);
    else if (getSkipButtonRect().containsPoint(local))
        close(Outcome::Skipped);
}

void SimulatedAdOverlay::close(Outcome outcome) {
    if (closed_) return;
    // Set before the handler runs, so that a close from inside the handler, or the onExit that
    // removeFromParent leads to, does not report a second time.
    closed_ = true;
    engine::RefPtr<SimulatedAdOverlay> keep(this);  // the parent may hold the last reference
    // Moved to a local so the function object stays alive while it runs, even if the handler calls
    // detachHandler. A moved-from std::function has no specified content, hence the explicit null
    // below.
    CloseHandler handler = std::move(onClose_);
    onClose_ = nullptr;
    if (handler) handler(outcome);
    removeFromParent();
}

void SimulatedAdOverlay::onEnter() {
    engine::Node::onEnter();
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    // Fixed-priority listeners are not tied to a node, so onExit has to remove both by hand.
    dispatcher->addEventListenerWithFixedPriority(touch_.get(), kTouchPriority);
    dispatcher->addEventListenerWithFixedPriority(keys_.get(), kTouchPriority);
}

void SimulatedAdOverlay::onExit() {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListener(touch_.get());
    dispatcher->removeEventListener(keys_.get());
    engine::Node::onExit();
    // Leaving without a close (a scene switch, a teardown) still ends the ad.
    if (!closed_) {
        closed_ = true;
        CloseHandler handler = std::move(onClose_);
        onClose_ = nullptr;
        // A rewarded video that ends this way reports Skipped, so it earns nothing.
        if (handler) handler(backOutcome());
    }
}

void SimulatedAdOverlay::draw(engine::Renderer& renderer, const AffineTransform& transform, float alpha) {
    auto shade = [alpha](Color4B c) {
        // Combines the colour's own alpha with the node's: 235 at alpha 0.5 becomes 117.
        c.a = uint8_t(float(c.a) * alpha);
        return c;
    };
    const Size s = getContentSize();
    renderer.drawRect(s, transform, shade({20, 20, 28, 235}));
    // A lighter "creative" in the middle so the ad reads as an ad.
    const Rect panel{s.width * 0.1f, s.height * 0.35f, s.width * 0.8f, s.height * 0.4f};
    // drawRect takes a size and no origin, so the panel's offset goes into the transform, applied
    // in the overlay's space before the overlay's own transform.
    renderer.drawRect(panel.size, transform * AffineTransform::translation(panel.origin.x, panel.origin.y),
                      shade({70, 90, 140, 255}));
    if (kind_ == Kind::RewardedVideo) {
        const Rect finish = getFinishButtonRect();
        const Rect skip = getSkipButtonRect();
        renderer.drawRect(finish.size, transform * AffineTransform::translation(finish.origin.x, finish.origin.y),
                          shade({60, 170, 90, 255}));
        renderer.drawRect(skip.size, transform * AffineTransform::translation(skip.origin.x, skip.origin.y),
                          shade({120, 120, 120, 255}));
    }
}

}  // namespace platform
