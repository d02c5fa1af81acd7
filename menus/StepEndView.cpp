/*
 * Builds the celebration in one pass: a balloon gets its column, a start under the bottom edge and
 * its own random rise, and ends by removing itself. The overlay does not remove itself, so it goes
 * on claiming touches after the last balloon has gone.
 */
#include "menus/StepEndView.h"

#include <climits>
#include <string>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/QuibScreenManager.h"
#include "framework/QuibSoundManager.h"

void StepEndView::onRun() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size win = director->getWinSize();
    const float scale = 2 * QuibScreenManager::getInstance()->getScreenSmallScale();
    for (int k = 0; k < kBalloons; ++k) {
        // k = 0 to 7 gives pictures 1, 2, 3, 4, 1, 2, 3, 4.
        const int n = k % 4 + 1;
        engine::Sprite* balloon = engine::Sprite::create("common/qiu" + std::to_string(n) + ".png");
        if (!balloon) continue;
        balloon->setName("qiu");
        addChild(balloon);
        balloon->setScale(scale);
        // Rising by win.height + half from -half brings the balloon's position exactly to
        // win.height.
        const float half = 0.5f * balloon->getContentSize().height * scale;
        // The two balloons of a picture share its column.
        balloon->setPosition(win.width / 5 * float(n), -half);
        const float seconds = float(director->randomInt(0, INT_MAX) % 20 + 10) / 10.0f;
        balloon->runAction(engine::Sequence::create(
            k < 4 ? nullptr : engine::DelayTime::create(kSecondWaveSeconds),
            engine::MoveBy::create(seconds, engine::Vec2(0, win.height + half)), engine::RemoveSelf::create()));
    }
    QuibSoundManager::getInstance()->onPlayEffect("hecai.mp3");
}

bool StepEndView::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void StepEndView::onExit() { QuibUIView::onExit(); }
