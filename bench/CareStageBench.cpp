// A frame of the hand care stage while the hand cream is rubbed in: the two
// brush steps of one move (cream painted in, red peeling skin erased), each
// replacing its layer's texture, then the frame's update and its drawing on the
// headless renderer. Reported against the 60 Hz frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/QuibData.h"
#include "framework/QuibDrawManager.h"
#include "framework/QuibMainLayer.h"
#include "framework/QuibScreenManager.h"
#include "stages/hand/Shou1View.h"

namespace {

void rubHandCream(benchmark::State& state, int width, int height, bool rub = true) {
    app::HostOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    app::HeadlessHost host(options);
    if (!host.boot()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    QuibData::getInstance()->setXuanZeType(1);
    QuibScreenManager::getInstance()->changeScene(5, true);
    host.advance(2.5);
    auto* stage = dynamic_cast<Shou1View*>(QuibMainLayer::getInstance()->getUINode());
    auto* cream = stage ? dynamic_cast<engine::Sprite*>(stage->getStageNode("shou/hushoushuang")) : nullptr;
    auto* skin = stage ? dynamic_cast<engine::Sprite*>(stage->getStageNode("shou/pn_sipihong")) : nullptr;
    if (!cream || !skin) {
        state.SkipWithError("no hand care stage");
        return;
    }
    QuibDrawManager* painter = QuibDrawManager::getInstance();
    const engine::Vec2 centre = cream->convertToWorldSpace(
        engine::Vec2(cream->getContentSize().width / 2, cream->getContentSize().height / 2));
    painter->onDrawBegan(centre);
    long frame = 0;
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A finger circling over the hand, 6 px a frame.
        const float a = float(frame++) * 0.05f;
        const engine::Vec2 tip(centre.x + 80 * std::cos(a), centre.y + 100 * std::sin(a));
        if (rub) painter->onDrawImage(cream, tip, "pn_shou1/pn_shiyong/pn_hushou0.png", "pn_shou1/pn_shiyong/pn_hushou.png",
                             DRAWTYPE_COPY, 30, true);
        if (rub) painter->onDrawImage(skin, tip, "pn_shou1/pn_shoushang/pn_sipihong.png",
                             "pn_shou1/pn_shoushang/pn_sipihong0.png", DRAWTYPE_COPY, 30, true);
        host.stepFrames(1);
        engine::Director::getInstance()->drawScene();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = state.iterations() > 0 ? totalMs / double(state.iterations()) : 0;
    state.counters["frame_ms"] = ms;
    state.counters["frame_share"] = ms / (1000.0 / 60);
}

void BM_HandCreamFrameDesignSize(benchmark::State& state) { rubHandCream(state, 768, 1024); }
void BM_HandCreamFrameTallPhone(benchmark::State& state) { rubHandCream(state, 1080, 1920); }
// The same frame without the brush: what the drawing alone costs.
void BM_HandCareFrameNoBrush(benchmark::State& state) { rubHandCream(state, 768, 1024, false); }

}  // namespace

BENCHMARK(BM_HandCreamFrameDesignSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandCreamFrameTallPhone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandCareFrameNoBrush)->Unit(benchmark::kMillisecond);
