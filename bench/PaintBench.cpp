// One brush step as the care stages make it on every finger move: radius 30,
// copy mode, the automatic stroke from the last point (a 20 px move), on a
// 512 x 512 layer, copied into the layer's texture; and the same step with the
// frame that shows it (the compositor draws again only around the stroke).
// Each reports its share of a 60 Hz frame (16.7 ms) and its ratio to one memcpy
// of the layer's pixels, measured in the same run.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/QuibDrawManager.h"
#include "MemoryFloor.h"

using namespace engine;

namespace {

constexpr int kSide = 512;
constexpr double kFrameMs = 1000.0 / 60;

// A temp resource root with a clear working picture and a patterned source.
struct PaintLayer {
    std::string root;
    std::string oldRoot;
    std::vector<std::string> oldPaths;
    RefPtr<Sprite> sprite;

    PaintLayer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnelle-paint-XXXXXX").string();
        if (::mkdtemp(pattern.data())) root = pattern;
        auto* files = FileUtils::getInstance();
        oldRoot = files->getResourceRoot();
        oldPaths = files->getSearchPaths();
        files->clearSearchPaths();
        files->setResourceRoot(root);
        std::vector<unsigned char> blank(size_t(kSide) * kSide * 4, 0), paint(blank.size());
        for (size_t i = 0; i < paint.size(); i += 4) {
            paint[i] = uint8_t(i / 4 % 251);
            paint[i + 1] = 120;
            paint[i + 2] = uint8_t(i / 4 / kSide);
            paint[i + 3] = 255;
        }
        RefPtr<Image> image(Image::create());
        image->initWithRawData(blank.data(), kSide, kSide);
        image->saveToFile(root + "/layer0.png");
        image->initWithRawData(paint.data(), kSide, kSide);
        image->saveToFile(root + "/layer.png");
        sprite = Sprite::create("layer0.png");
        sprite->setAnchorPoint(Vec2(0, 0));
        QuibDrawManager::getInstance()->resetToDefaults();
        AutoreleasePool::instance().drain();
    }
    ~PaintLayer() {
        QuibDrawManager::getInstance()->resetToDefaults();
        sprite.reset();
        AutoreleasePool::instance().drain();
        auto* files = FileUtils::getInstance();
        files->clearSearchPaths();
        files->setResourceRoot(oldRoot);
        for (const std::string& p : oldPaths) files->addSearchPath(p);
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
    bool ok() const { return sprite && !sprite->isPlaceholder(); }

    // Tips walk a circle about the centre in 20 px chords.
    Vec2 tip(long i) const {
        const double a = double(i) * 20.0 / 150.0;
        return Vec2(float(256 + 150 * std::cos(a)), float(256 + 150 * std::sin(a)));
    }
    void step(long i) {
        QuibDrawManager::getInstance()->onDrawImage(sprite.get(), tip(i), "layer0.png", "layer.png", DRAWTYPE_COPY,
                                                    30, true);
    }
};

void report(benchmark::State& state, std::chrono::steady_clock::duration total) {
    const double ms = std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    state.counters["step_ms"] = ms;
    state.counters["frame_share"] = ms / kFrameMs;
    state.counters["layer_copy_ratio"] = ms / benchsupport::memcpyMs(kSide, kSide);
}

void BM_PaintBrushStep512(benchmark::State& state) {
    PaintLayer layer;
    if (!layer.ok()) {
        state.SkipWithError("the layer pictures could not be written");
        return;
    }
    QuibDrawManager::getInstance()->onDrawBegan(layer.tip(0));
    layer.step(0);  // decodes both pictures once, as the first move of a stage does
    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    long i = 1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        layer.step(i++);
        AutoreleasePool::instance().drain();  // the frame's end frees the old texture
        total += Clock::now() - t0;
    }
    report(state, total);
}

void BM_PaintBrushStep512WithFrame(benchmark::State& state) {
    PaintLayer layer;
    SoftwareCanvas canvas(kSide, kSide);
    if (!layer.ok() || !canvas.ok()) {
        state.SkipWithError("no layer or no canvas");
        return;
    }
    QuibDrawManager::getInstance()->onDrawBegan(layer.tip(0));
    layer.step(0);
    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    long i = 1;
    layer.sprite->setPosition(0, 0);
    auto draw = [&] {
        canvas.renderer().beginFrame(Color4B(0, 0, 0, 255));
        layer.sprite->visit(canvas.renderer(), AffineTransform::identity(), 1);
        canvas.renderer().endFrame();
    };
    draw();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        layer.step(i++);
        draw();
        AutoreleasePool::instance().drain();
        total += Clock::now() - t0;
    }
    report(state, total);
}

}  // namespace

BENCHMARK(BM_PaintBrushStep512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBrushStep512WithFrame)->Unit(benchmark::kMillisecond);
