// One look snapshot as the stages take it: a full-window render texture made,
// the hand drawn into it (a 420 x 560 picture with five nails, each with colour,
// pattern and decoration layers), read back, anchored, sized and hung on the
// screen, the snapshot it replaces dropped, and the frame's autorelease drain.
// On the headless (software) renderer, at the design window and at 1080 x 1920;
// each reports its share of a 60 Hz frame (16.7 ms) and its ratio to one memcpy
// of the window measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibData.h"
#include "framework/SaveFaceView.h"
#include "support/TestTextures.h"
#include "MemoryFloor.h"

using namespace engine;

namespace {

constexpr double kFrameMs = 1000.0 / 60;

Texture2D* picture(int w, int h, uint8_t tone) {
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            p[0] = tone;
            p[1] = uint8_t(x * 255 / w);
            p[2] = uint8_t(y * 255 / h);
            p[3] = uint8_t((x + y) % 7 ? 255 : 160);
        }
    return testsupport::textureFromPixels(px.data(), w, h);
}

class BenchStage : public SaveFaceView {
public:
    QUIB_CREATE_FUNC(BenchStage)
    BenchStage() = default;
    void onRun() override {
        Node* root = Node::create();
        setUINode(root);
        addChild(root);
    }
};

struct SnapshotScene {
    SoftwareCanvas canvas;
    RefPtr<Scene> scene;
    BenchStage* stage = nullptr;
    std::vector<RefPtr<Texture2D>> textures;

    SnapshotScene(int w, int h) : canvas(w, h) {
        Director* director = Director::getInstance();
        director->setWinSize(Size(float(w), float(h)));
        director->setRenderer(&canvas.renderer());
        scene = Scene::create();
        director->runWithScene(scene.get());
        stage = BenchStage::create();
        scene->addChild(stage);
        Node* root = stage->getUINode();
        root->setScale(std::min(w / 768.0f, h / 1024.0f));

        textures.emplace_back(picture(420, 560, 230));
        Sprite* hand = Sprite::createWithTexture(textures.back().get());
        hand->setName("jiao_left");
        hand->setPosition(384, 500);
        root->addChild(hand);
        textures.emplace_back(picture(60, 80, 120));
        for (int nail = 0; nail < 5; ++nail) {
            Node* finger = Node::create();
            finger->setPosition(60.0f + 75 * nail, 460);
            hand->addChild(finger);
            for (int layer = 0; layer < 4; ++layer) {
                Sprite* s = Sprite::createWithTexture(textures.back().get());
                s->setOpacity(uint8_t(255 - 40 * layer));
                s->setRotation(float(layer * 7));
                finger->addChild(s);
            }
        }
        AutoreleasePool::instance().drain();
        stage->onSaveShowLeftJiao();  // the first snapshot, so each timed one replaces one
        AutoreleasePool::instance().drain();
    }
    ~SnapshotScene() {
        QuibData* data = QuibData::getInstance();
        if (RenderTexture* t = data->getSaveShowLeftJiao()) {
            data->setSaveShowLeftJiao(nullptr);
            t->release();
        }
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->setWinSize(Size(768, 1024));
        AutoreleasePool::instance().drain();
    }
};

void BM_SnapshotCaptureFullWindow(benchmark::State& state) {
    SnapshotScene s(int(state.range(0)), int(state.range(1)));
    if (!s.canvas.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.stage->onSaveShowLeftJiao();
        AutoreleasePool::instance().drain();
        total += Clock::now() - t0;
        benchmark::DoNotOptimize(QuibData::getInstance()->getSaveShowLeftJiao());
    }
    const double ms = std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    state.counters["capture_ms"] = ms;
    state.counters["frame_share"] = ms / kFrameMs;
    // Against one memcpy of the window, measured now (the target: 2 ms at 768 x 1024).
    state.counters["window_copy_ratio"] = ms / benchsupport::memcpyMs(int(state.range(0)), int(state.range(1)));
}

}  // namespace

BENCHMARK(BM_SnapshotCaptureFullWindow)->Args({768, 1024})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
