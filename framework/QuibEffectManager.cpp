/*
 * Runs scale and rotation actions on nodes it is given, and sets off particle bursts with a sound.
 * Both pulses go through easedScale and end on the scale the node had at the call. The two burst
 * methods choose a numbered file, pass it to the effect layer and then play the chime, even if no
 * particles were made.
 */
#include "framework/QuibEffectManager.h"

#include <climits>
#include <string>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "framework/QuibEffectLayer.h"
#include "framework/QuibSoundManager.h"

namespace {
// rand() % count + 1, from the engine's generator (seeded runs repeat).
int pick(int count) { return engine::Director::getInstance()->randomInt(0, INT_MAX) % count + 1; }

engine::ActionInterval* easedScale(float sx, float sy) {
    return engine::EaseBackOut::create(engine::ScaleTo::create(QuibEffectManager::kPulseSeconds, sx, sy));
}
}  // namespace

QuibEffectManager* QuibEffectManager::getInstance() {
    // Lives for the whole run.
    static QuibEffectManager* manager = new QuibEffectManager();
    return manager;
}

void QuibEffectManager::playBigToSmall(engine::Node* node, std::function<void()> done) {
    if (!node) return;
    // This is the scale the pulse returns to, so it is read before any action starts and should be
    // the node's resting scale.
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    node->runAction(engine::Sequence::create(easedScale(1.2f * sx, 1.2f * sy), easedScale(sx, sy)));
    // Runs beside the pulse as a second action. Its delay of 2 * 0.2 = 0.4 s matches the two scale
    // steps, so a change to their number or length must be made here too.
    if (done)
        node->runAction(engine::Sequence::create(engine::DelayTime::create(2 * kPulseSeconds),
                                                 engine::CallFunc::create(std::move(done))));
}

void QuibEffectManager::addTurnForever(engine::Node* node, float halfTurnSeconds) {
    if (!node) return;
    // 360 and 0 are the same angle, so the reset is invisible and lets the next round start from
    // 0. With halfTurnSeconds = 2, one turn takes 4 s.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(halfTurnSeconds, 180), engine::RotateTo::create(halfTurnSeconds, 360),
        engine::CallFuncN::create([](engine::Node* turned) { turned->setRotation(0); }))));
}

void QuibEffectManager::playFineToWide(engine::Node* node) {
    if (!node) return;
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    node->runAction(engine::Sequence::create(easedScale(0.8f * sx, sy), easedScale(sx, sy)));
}

void QuibEffectManager::addFinishedPar(engine::Node* node) {
    // A draw of 6 gives 6 % 4 + 1 = 3, hence "wancheng3.plist".
    QuibEffectLayer::getInstance()->addParticle("wancheng" + std::to_string(pick(4)) + ".plist", node);
    QuibSoundManager::getInstance()->onPlayEffect("lingling.mp3");
}

void QuibEffectManager::addDressUpPar(engine::Node* node) {
    QuibEffectLayer::getInstance()->addParticle("sanhua" + std::to_string(pick(3)) + ".plist", node);
    QuibSoundManager::getInstance()->onPlayEffect("lingling.mp3");
}
