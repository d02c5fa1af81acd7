// The software path against the memory's speed, each figure a ratio to a floor
// measured in the same run.
//
// Screens (the game booted headless, drawn by the compositor): see timeScreen in
// MemoryFloor.h. Each ratio is the CPU time of every thread that drew against one
// thread copying as many pixels as were written: a full redraw against the
// window times its overdraw, an ordinary frame against its own dirty area.
// Target: every screen's full redraw at most 3 x its floor, at 768 x 1024 and at
// 1080 x 1920.
//
// Ways to draw a scaled picture (why the compositor draws it as it does): pixman
// sampling the picture directly, pixman blending a cached copy of the exact
// destination pixels (and what making that copy costs), and the compositor's own
// loop, each against a memcpy of the window. And a turned picture: pixman's
// general path against the compositor's own loop.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "app/HeadlessHost.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Texture2D.h"
#include "support/TestTextures.h"
#include "framework/QuibMainLayer.h"
#include "menus/HomeView.h"
#include "BenchHost.h"
#include "HandCreamRub.h"
#include "MemoryFloor.h"

namespace {

using benchsupport::Clock;
using benchsupport::msSince;

engine::Renderer& rendererOf(app::HeadlessHost& host) { return host.canvas()->renderer(); }

void rubCream(benchmark::State& state, benchsupport::HandCreamRub::Popup popup) {
    benchsupport::HandCreamRub scene(int(state.range(0)), int(state.range(1)), popup);
    if (const char* error = scene.error()) {
        state.SkipWithError(error);
        return;
    }
    benchsupport::timeScreen(state, scene.host(), [&] {
        scene.rub();
        scene.host().stepFrames(1);
    });
}

// The house popup open over the stage, waiting for its ad (a promotion server that
// never answers): its page is a translucent one-colour 16 x 16 picture stretched
// over the whole window, so the stage, every layer of it, is drawn beneath and
// then the page and the popup over it.
void BM_CareStageCreamWithPopup(benchmark::State& state) { rubCream(state, benchsupport::HandCreamRub::Popup::Open); }
// The whole stage, every layer of it, in a game without a promotion server (no house ads).
void BM_CareStageCream(benchmark::State& state) { rubCream(state, benchsupport::HandCreamRub::Popup::NoServer); }

void BM_HomeScreenWithStars(benchmark::State& state) {
    app::HeadlessHost host(benchsupport::headlessOptions(int(state.range(0)), int(state.range(1))));
    if (!benchsupport::boot(state, host)) return;
    auto home = [] { return dynamic_cast<HomeView*>(QuibMainLayer::getInstance()->getUINode()); };
    for (int i = 0; i < 60 * 15 && !home(); ++i) host.stepFrames(1);
    if (!home()) {
        state.SkipWithError("no home screen");
        return;
    }
    host.advance(2);
    benchsupport::timeScreen(state, host, [&] { host.stepFrames(1); });
}

// The nail-art stage (scene 6, hands) as it opens, against its floor (the
// polish stroke frame against its floor is in NailArtBench.cpp).
void BM_NailArtStage(benchmark::State& state) {
    app::HeadlessHost host(benchsupport::headlessOptions(int(state.range(0)), int(state.range(1))));
    if (!benchsupport::boot(state, host)) return;
    benchsupport::openStage(host, 1, 6);
    benchsupport::timeScreen(state, host, [&] { host.stepFrames(1); });
}

// A frame where nothing changed against a full redraw of the same screen.
void BM_UnchangedFrame(benchmark::State& state) {
    benchsupport::HandCreamRub scene(int(state.range(0)), int(state.range(1)));
    if (const char* error = scene.error()) {
        state.SkipWithError(error);
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer& r = rendererOf(scene.host());
    director->drawScene();
    double same = 0, full = 0;
    long n = 0;
    bool drewNothing = true;
    for (auto _ : state) {
        auto t = Clock::now();
        director->drawScene();
        same += msSince(t);
        drewNothing = drewNothing && !r.getFrameStats().drawn;
        r.invalidate();
        t = Clock::now();
        director->drawScene();
        full += msSince(t);
        ++n;
    }
    if (!drewNothing) state.SkipWithError("an unchanged frame drew something");
    if (n == 0) return;
    state.counters["unchanged_ms"] = same / double(n);
    state.counters["full_ms"] = full / double(n);
    state.counters["share"] = same / full;
}

// --- ways to draw a scaled picture -------------------------------------------------

struct ScaledPicture {
    static constexpr int kW = 768, kH = 1024, kSw = 540, kSh = 720;
    std::vector<uint32_t> window = std::vector<uint32_t>(size_t(kW) * kH, 0xff000000u);
    std::vector<uint32_t> picture = std::vector<uint32_t>(size_t(kSw) * kSh);
    std::vector<uint32_t> exact = std::vector<uint32_t>(size_t(kW) * kH);  // the cached destination pixels
    pixman_image_t* dst;
    pixman_image_t* src;
    pixman_image_t* cached;
    ScaledPicture() {
        for (int y = 0; y < kSh; ++y)
            for (int x = 0; x < kSw; ++x) {
                const uint32_t a = (x / 16 + y / 16) % 3 ? 255 : 140;
                picture[size_t(y) * kSw + x] =
                    a << 24 | ((a * 90 / 255) << 16) | ((uint32_t(y) * a / kSh) << 8) | (uint32_t(x) * a / kSw);
            }
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                exact[size_t(y) * kW + x] = picture[size_t((y * kSh + kSh / 2) / kH) * kSw + (x * kSw + kSw / 2) / kW];
        dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, kW, kH, window.data(), kW * 4);
        src = pixman_image_create_bits(PIXMAN_a8b8g8r8, kSw, kSh, picture.data(), kSw * 4);
        cached = pixman_image_create_bits(PIXMAN_a8b8g8r8, kW, kH, exact.data(), kW * 4);
        pixman_transform_t t;
        pixman_transform_init_scale(&t, pixman_double_to_fixed(double(kSw) / kW), pixman_double_to_fixed(double(kSh) / kH));
        pixman_image_set_transform(src, &t);
        pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    ~ScaledPicture() {
        pixman_image_unref(dst);
        pixman_image_unref(src);
        pixman_image_unref(cached);
    }
};

// The picture as the compositor draws it: the window's texture, premultiplied
// pixels as they are, scaled from the top left corner over the window.
engine::RefPtr<engine::Texture2D> straightTexture(const ScaledPicture& p) {
    std::vector<unsigned char> straight(p.picture.size() * 4);
    for (size_t i = 0; i < p.picture.size(); ++i) {
        const uint32_t v = p.picture[i], a = v >> 24;
        for (int k = 0; k < 3; ++k) straight[i * 4 + k] = uint8_t(a ? ((v >> (8 * k)) & 0xff) * 255 / a : 0);
        straight[i * 4 + 3] = uint8_t(a);
    }
    return engine::RefPtr<engine::Texture2D>(
        testsupport::textureFromPixels(straight.data(), ScaledPicture::kSw, ScaledPicture::kSh));
}

engine::DrawCommand pictureCommand(const engine::RefPtr<engine::Texture2D>& texture) {
    engine::DrawCommand c;
    c.texture = texture;
    c.serial = texture->getSerial();
    c.source = engine::Rect(0, 0, ScaledPicture::kSw, ScaledPicture::kSh);
    c.quad = engine::Size(ScaledPicture::kSw, ScaledPicture::kSh);
    return c;
}

void BM_ScaledPictureWays(benchmark::State& state) {
    ScaledPicture p;
    const double copy = benchsupport::memcpyMs(ScaledPicture::kW, ScaledPicture::kH);
    const engine::RefPtr<engine::Texture2D> texture = straightTexture(p);
    engine::DrawCommand c = pictureCommand(texture);
    c.transform = engine::AffineTransform::scaling(float(ScaledPicture::kW) / ScaledPicture::kSw,
                                                   float(ScaledPicture::kH) / ScaledPicture::kSh);
    const engine::Compositor::Target target{p.dst, ScaledPicture::kW, ScaledPicture::kH};
    const engine::PixelBox box = c.deviceBox(ScaledPicture::kW, ScaledPicture::kH);
    engine::Compositor compositor;
    double direct = 0, cachedCopy = 0, build = 0, own = 0;
    long n = 0;
    for (auto _ : state) {
        // Making the cached copy: the picture scaled once into exact destination pixels.
        auto t = Clock::now();
        pixman_image_composite32(PIXMAN_OP_SRC, p.src, nullptr, p.cached, 0, 0, 0, 0, 0, 0, ScaledPicture::kW,
                                 ScaledPicture::kH);
        build += msSince(t);
        t = Clock::now();
        pixman_image_composite32(PIXMAN_OP_OVER, p.src, nullptr, p.dst, 0, 0, 0, 0, 0, 0, ScaledPicture::kW,
                                 ScaledPicture::kH);
        direct += msSince(t);
        t = Clock::now();
        pixman_image_composite32(PIXMAN_OP_OVER, p.cached, nullptr, p.dst, 0, 0, 0, 0, 0, 0, ScaledPicture::kW,
                                 ScaledPicture::kH);
        cachedCopy += msSince(t);
        t = Clock::now();
        compositor.draw(target, c, box);
        own += msSince(t);
        benchmark::DoNotOptimize(p.window.data());
        ++n;
    }
    if (n == 0) return;
    state.counters["pixman_ratio"] = direct / double(n) / copy;
    state.counters["exact_cache_ratio"] = cachedCopy / double(n) / copy;
    state.counters["exact_cache_build_ratio"] = build / double(n) / copy;
    state.counters["exact_cache_bytes"] = double(p.exact.size() * 4);
    state.counters["own_loop_ratio"] = own / double(n) / copy;
}

// A turned picture over most of the window: pixman's general path against the
// compositor, which draws turned pictures with its own loop.
void BM_TurnedPictureWays(benchmark::State& state) {
    ScaledPicture p;
    const double copy = benchsupport::memcpyMs(ScaledPicture::kW, ScaledPicture::kH);
    const engine::RefPtr<engine::Texture2D> texture = straightTexture(p);
    engine::DrawCommand c = pictureCommand(texture);
    c.transform = engine::AffineTransform::translation(384, 512) * engine::AffineTransform::rotationDegrees(20) *
                  engine::AffineTransform::scaling(1.1f, 1.1f) *
                  engine::AffineTransform::translation(-ScaledPicture::kSw / 2.0f, -ScaledPicture::kSh / 2.0f);
    const engine::Compositor::Target target{p.dst, ScaledPicture::kW, ScaledPicture::kH};
    const engine::PixelBox box = c.deviceBox(ScaledPicture::kW, ScaledPicture::kH);
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    pixman_transform_translate(&t, nullptr, pixman_int_to_fixed(-384), pixman_int_to_fixed(-512));
    pixman_transform_rotate(&t, nullptr, pixman_double_to_fixed(std::cos(0.349)), pixman_double_to_fixed(std::sin(0.349)));
    pixman_transform_scale(&t, nullptr, pixman_double_to_fixed(1 / 1.1), pixman_double_to_fixed(1 / 1.1));
    pixman_transform_translate(&t, nullptr, pixman_int_to_fixed(ScaledPicture::kSw / 2), pixman_int_to_fixed(ScaledPicture::kSh / 2));
    pixman_image_set_transform(p.src, &t);
    engine::Compositor compositor;
    double viaPixman = 0, ours = 0;
    long n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        pixman_image_composite32(PIXMAN_OP_OVER, p.src, nullptr, p.dst, 0, 0, 0, 0, box.x0, box.y0, box.width(),
                                 box.height());
        viaPixman += msSince(t0);
        t0 = Clock::now();
        compositor.draw(target, c, box);
        ours += msSince(t0);
        benchmark::DoNotOptimize(p.window.data());
        ++n;
    }
    if (n == 0) return;
    state.counters["pixman_ratio"] = viaPixman / double(n) / copy;
    state.counters["own_loop_ratio"] = ours / double(n) / copy;
}

}  // namespace

BENCHMARK(BM_CareStageCreamWithPopup)->Args({768, 1024})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CareStageCream)->Args({768, 1024})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeScreenWithStars)->Args({768, 1024})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NailArtStage)->Args({768, 1024})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedFrame)->Args({768, 1024})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledPictureWays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnedPictureWays)->Unit(benchmark::kMillisecond);
