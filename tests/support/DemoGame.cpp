// The small stand-in game of the hosts' own tests: a title, three spinning nails and
// a button that hides and shows the title and counts its taps in the settings. The
// back key ends the game. Laid out for 768 x 1024 and scaled to the window.

#include <algorithm>
#include <memory>

#include "support/DemoGame.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"

namespace {

using namespace engine;

// Builds the whole demo scene at launch and hands it to the director. Afterwards the game lives in
// callbacks: one per nail that turns it, a touch listener on the button and a key listener on the
// layer. Tests find the nodes by the names and tags set here, so those must stay as they are.
class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        const Size win = director->getWinSize();
        // The smaller ratio wins, so that sizes laid out for 768 x 1024 fit both ways: a window of
        // 1536 x 1024 gives min(2, 1) = 1. Positions are fractions of the window instead and need
        // no scale.
        const float s = std::min(win.width / 768, win.height / 1024);

        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        layer->setName("demo");
        scene->addChild(layer);

        Sprite* background = Sprite::create("demo/background.png");
        background->setName("background");
        // Stretched to the full window, whatever its proportions, so it does not use the scale.
        background->setContentSize(win);
        background->setPosition(win.width / 2, win.height / 2);
        layer->addChild(background, -1);

        Label* title = Label::createWithTTF("Varnelle", "", 72 * s);
        // The demo also runs without a title when no label could be made; the tap handler looks
        // the title up by name for the same reason.
        if (title) {
            title->setName("title");
            title->setPosition(win.width / 2, win.height * 0.8f);
            layer->addChild(title, 1);
        }

        // For i = 0, 1, 2 the nails stand at 0.25, 0.5 and 0.75 of the width, with green at 150,
        // 190 and 230 and speeds of 45, 90 and 135. A fourth nail would need a smaller colour
        // step, since 270 does not fit in a byte.
        for (int i = 0; i < 3; ++i) {
            Sprite* nail = Sprite::create("demo/nail.png");
            nail->setName("nail");
            nail->setTag(i + 1);
            nail->setContentSize(Size(96 * s, 128 * s));
            nail->setPosition(win.width * (0.25f + 0.25f * float(i)), win.height * 0.55f);
            nail->setColor(Color3B(255, uint8_t(150 + 40 * i), 200));
            const float speed = 45.0f * float(i + 1);
            // Turning by speed * dt ties the angle to elapsed time, not to the number of frames:
            // the first nail turns 0.75 in a frame of 1/60 s.
            nail->schedule([nail, speed](float dt) { nail->setRotation(nail->getRotation() + speed * dt); }, 0,
                           "spin");
            layer->addChild(nail);
        }

        Sprite* play = Sprite::create("demo/play.png");
        play->setName("play");
        play->setContentSize(Size(240 * s, 96 * s));
        play->setPosition(win.width / 2, win.height * 0.25f);
        layer->addChild(play, 2);

        EventListenerTouchOneByOne* touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        touch->onTouchBegan = [play](Touch* t, Event*) { return play->hitTestWorld(t->getLocation()); };
        touch->onTouchEnded = [play, layer](Touch* t, Event*) {
            // Checked again at the end, so a finger that slid off the button before lifting
            // neither toggles the title nor counts.
            if (!play->hitTestWorld(t->getLocation())) return;
            if (Node* title = layer->getChildByName("title")) title->setVisible(!title->isVisible());
            UserDefault* settings = UserDefault::getInstance();
            // Counted on every completed tap, whether or not there is a title to toggle.
            settings->setIntegerForKey("demo_taps", settings->getIntegerForKey("demo_taps") + 1);
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, play);

        EventListenerKeyboard* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [](int code, Event*) {
            if (code == KEY_BACK) Director::getInstance()->end();
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);

        // Comes last, when the nodes and both listeners are in place.
        director->runWithScene(scene);
        return true;
    }
};

}  // namespace

namespace testsupport {

std::unique_ptr<engine::Application> createDemoGame() { return std::make_unique<DemoApplication>(); }

}  // namespace testsupport
