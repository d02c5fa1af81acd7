// A frame of the hand nail-art stage while polish is brushed onto the big nail:
// the finger's move reaches the shelf, which takes one brush step on the colour
// layer and replaces its texture, then the frame's update and its drawing on the
// headless renderer. Reported against the 60 Hz frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibScreenManager.h"
#include "stages/hand/Shou3View.h"
#include "stages/nailart/NailArtToolView.h"

namespace {

void brushPolish(benchmark::State& state, int width, int height) {
    app::HostOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    app::HeadlessHost host(options);
    if (!host.boot()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    QuibData* data = QuibData::getInstance();
    data->setXuanZeType(1);
    QuibScreenManager::getInstance()->changeScene(6, true);
    host.advance(2.5);
    // The house interstitial that comes with the stage is closed first.
    for (int i = 0; i < 5; ++i) {
        host.tap(engine::Vec2(2, 2));
        host.stepFrames(1);
    }
    auto* stage = dynamic_cast<Shou3View*>(QuibMainLayer::getInstance()->getUINode());
    engine::Node* hand = stage ? stage->getStageNode("shou_left") : nullptr;
    if (!hand) {
        state.SkipWithError("no nail-art stage");
        return;
    }
    // The left hand, its middle nail, then the polish brush picked up off the shelf.
    host.tap(app::HeadlessHost::centreOf(hand));
    host.advance(0.6);
    for (engine::Node* nail : hand->getChildren())
        if (nail->getName() == "zhijia" && nail->getTag() == 3) host.tap(app::HeadlessHost::centreOf(nail));
    host.advance(1.6);
    NailArtToolView* panel = stage->getPanel();
    engine::Node* brush = panel ? panel->getTool(NailArtToolView::kPolishBrush) : nullptr;
    engine::Node* nail = stage->getStageNode("dashouzhi/zhijia");
    if (!brush || !nail) {
        state.SkipWithError("no big finger or no brush");
        return;
    }
    data->setShou3YanSe(5);
    engine::Vec2 finger = app::HeadlessHost::centreOf(brush);
    host.touchDown(finger);
    host.stepFrames(1);
    for (int i = 1; i <= 4; ++i) {
        host.touchMove(finger + engine::Vec2(0, 25.0f * i));
        host.stepFrames(1);
    }
    host.advance(0.5);
    if (!panel->getDropingView()) {
        state.SkipWithError("the brush did not come off the shelf");
        return;
    }
    const engine::Vec2 centre = app::HeadlessHost::centreOf(nail);
    const engine::Vec2 offset = panel->getTip(engine::Vec2(0, 0));
    auto* colour = dynamic_cast<engine::Sprite*>(stage->getStageNode("dashouzhi/zhijia/yanse"));
    engine::Texture2D* blank = colour ? colour->getTexture() : nullptr;
    host.touchMove(centre - offset);
    host.stepFrames(1);
    if (!colour || colour->getTexture() == blank) {
        state.SkipWithError("the brush painted nothing");
        return;
    }
    long frame = 0;
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The tip circling over the nail, a few pixels a frame.
        const float a = float(frame++) * 0.08f;
        const engine::Vec2 tip(centre.x + 50 * std::cos(a), centre.y + 80 * std::sin(a));
        host.touchMove(tip - offset);
        host.stepFrames(1);
        engine::Director::getInstance()->drawScene();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    host.touchUp(finger);
    const double ms = state.iterations() > 0 ? totalMs / double(state.iterations()) : 0;
    state.counters["frame_ms"] = ms;
    state.counters["frame_share"] = ms / (1000.0 / 60);
}

void BM_NailPolishFrameDesignSize(benchmark::State& state) { brushPolish(state, 768, 1024); }
void BM_NailPolishFrameTallPhone(benchmark::State& state) { brushPolish(state, 1080, 1920); }

}  // namespace

BENCHMARK(BM_NailPolishFrameDesignSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NailPolishFrameTallPhone)->Unit(benchmark::kMillisecond);
