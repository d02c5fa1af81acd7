// Actions: one frame of 10,000 running actions (the kinds the screens use:
// pulses, spinners, eased moves, blinks), and the cost of starting and stopping
// as many. No renderer is set, so a frame is the action update alone.

#include <benchmark/benchmark.h>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

constexpr int kActions = 10000;

Action* typicalAction(int i) {
    switch (i % 4) {
        case 0:  // pulse
            return RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f)));
        case 1:  // spinner
            return RepeatForever::create(Sequence::create(RotateTo::create(1, 180), RotateTo::create(1, 360),
                                                          CallFuncN::create([](Node* n) { n->setRotation(0); })));
        case 2:  // eased move there and back, with a fade
            return RepeatForever::create(Sequence::create(
                Spawn::create(EaseBackOut::create(MoveBy::create(0.3f, Vec2(50, 0))), FadeTo::create(0.3f, 100)),
                EaseBackIn::create(MoveBy::create(0.3f, Vec2(-50, 0))), FadeTo::create(0.1f, 255)));
        default:  // blink
            return RepeatForever::create(Sequence::create(Hide::create(), DelayTime::create(2), Show::create(),
                                                          DelayTime::create(0.2f)));
    }
}

Scene* sceneWithActions() {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < kActions; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(typicalAction(i));
    }
    Director::getInstance()->mainLoop(1.0f / 60);  // drains the creations
    return scene;
}

void BM_ActionsFrame(benchmark::State& state) {
    sceneWithActions();
    for (auto _ : state) Director::getInstance()->mainLoop(1.0f / 60);
    state.counters["actions"] = double(Director::getInstance()->getActionManager()->size());
    state.SetItemsProcessed(state.iterations() * kActions);
    Director::getInstance()->reset();
}
BENCHMARK(BM_ActionsFrame)->Unit(benchmark::kMicrosecond);

// Every node stops its actions and starts new ones, as the fold-out menus and
// stage tools do on each tap, here for all 10,000 at once.
void BM_ActionsRestartAll(benchmark::State& state) {
    Scene* scene = sceneWithActions();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (Node* n : scene->getChildren()) {
            n->stopAllActions();
            n->runAction(typicalAction(round));
        }
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * kActions);
    Director::getInstance()->reset();
}
BENCHMARK(BM_ActionsRestartAll)->Unit(benchmark::kMillisecond);

}  // namespace
