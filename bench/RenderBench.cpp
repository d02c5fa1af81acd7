// Drawing without a graphics card: a frame of 300 rotated, scaled, translucent
// sprites drawn from nothing by the engine's compositor against the same quads
// handed to SDL's software renderer (SDL_RenderGeometry) directly, and a
// full-window render-texture capture.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "MemoryFloor.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/TestTextures.h"

using namespace engine;

namespace {

constexpr int kWidth = 768, kHeight = 1024, kSprites = 300;

// A window-sized canvas with a scene of kSprites sprites of one 64 x 64 picture.
struct SpriteScene {
    // Both canvases are declared before the scene and texture, so they are destroyed after them;
    // `texture` can hold an SDL texture made by the renderer of `bare`.
    SoftwareCanvas canvas{kWidth, kHeight};
    SoftwareCanvas bare{kWidth, kHeight};  // SDL's own software renderer
    RefPtr<Scene> scene;
    RefPtr<Texture2D> texture;
    // Borrowed pointers in the order added, which is the drawing order; the scene's references
    // keep them alive.
    std::vector<Sprite*> sprites;

    SpriteScene() {
        std::vector<unsigned char> px(64 * 64 * 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                unsigned char* p = &px[size_t(y * 64 + x) * 4];
                p[0] = uint8_t(x * 4);
                p[1] = uint8_t(y * 4);
                p[2] = 160;
                // Alternating 8 x 8 cells, so one picture has both opaque and translucent texels:
                // (0, 0) gives 180, (8, 0) gives 255.
                p[3] = uint8_t(((x / 8 + y / 8) % 2) ? 255 : 180);
            }
        texture = testsupport::textureFromPixels(px.data(), 64, 64);
        scene = Scene::create();
        // The fixed seed gives each scene of a build the same layout. An extra draw in the loop
        // shifts all later values and makes older figures incomparable.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(0, 1);
        for (int i = 0; i < kSprites; ++i) {
            Sprite* s = Sprite::createWithTexture(texture.get());
            s->setPosition(u(rng) * kWidth, u(rng) * kHeight);
            s->setRotation(u(rng) * 360);
            // Each axis is scaled on its own by 0.5 to 1.5, so a sprite's sides run from 32 to 96
            // px.
            s->setScale(0.5f + u(rng), 0.5f + u(rng));
            s->setOpacity(uint8_t(100 + u(rng) * 155));
            scene->addChild(s);
            sprites.push_back(s);
        }
        // Only after the loop: by now the scene holds the sprites, so dropping the pool's
        // references leaves them alive.
        AutoreleasePool::instance().drain();
        bare.useSdlRenderer(true);
    }

    // A whole frame: every pixel drawn again.
    void drawEngineFrame() {
        // Without this the unchanged scene would count as already drawn, and later frames would
        // measure almost nothing.
        canvas.renderer().invalidate();
        canvas.renderer().beginFrame(Color4B(0, 0, 0, 255));
        scene->visit(canvas.renderer(), AffineTransform::identity(), 1.0f);
        canvas.renderer().endFrame();
    }

    // The same quads, computed once, drawn without the engine.
    std::vector<SDL_Vertex> bareVertices() {
        std::vector<SDL_Vertex> v;
        for (Sprite* s : sprites) {
            const AffineTransform t = s->getNodeToWorldTransform();
            const Size q = s->getContentSize();
            // Corners run top left, top right, bottom right, bottom left with y upwards, paired
            // with texture coordinates whose v grows downwards.
            const Vec2 local[4] = {{0, q.height}, {q.width, q.height}, {q.width, 0}, {0, 0}};
            const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i = 0; i < 4; ++i) {
                const Vec2 p = t.apply(local[i]);
                // SDL's y grows downwards, so a point at y = 1024 lands on row 0. The sprite's
                // opacity goes into the vertex alpha, which multiplies the texel's: 180 at opacity
                // 100 gives about 70.
                v.push_back({{p.x, kHeight - p.y}, {255, 255, 255, s->getOpacity()}, uv[i]});
            }
        }
        return v;
    }

    void drawBareFrame(SDL_Texture* tex, const std::vector<SDL_Vertex>& v) {
        static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_Renderer* sdl = bare.renderer().sdl();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // One call per sprite keeps the overlap order. Comparing i + 3 with the size also copes
        // with an empty list, where size() - 3 would wrap.
        for (size_t i = 0; i + 3 < v.size(); i += 4) SDL_RenderGeometry(sdl, tex, &v[i], 4, indices, 6);
        // SDL may queue draw calls; flushing makes the rasterising happen before the caller reads
        // its clock.
        SDL_RenderFlush(sdl);
    }
};

// Wall time, and the CPU time of every thread that drew ("cpu_ms"; the frame is
// drawn on several threads only when one would take half a 60 Hz frame).
void BM_Frame300Sprites(benchmark::State& state) {
    SpriteScene s;
    double cpu = 0;
    int threads = 1;
    for (auto _ : state) {
        const double start = benchsupport::cpuNow();
        s.drawEngineFrame();
        cpu += benchsupport::cpuNow() - start;
        threads = std::max(threads, s.canvas.renderer().getFrameStats().threads);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    if (state.iterations() > 0) state.counters["cpu_ms"] = cpu / double(state.iterations());
    state.counters["threads"] = threads;
}

// Both in each iteration, so that the ratio compares like with like.
void BM_Frame300SpritesVsBareGeometry(benchmark::State& state) {
    SpriteScene s;
    // One untimed frame keeps first-draw work out of the measurements.
    s.drawEngineFrame();
    // An SDL texture works only with the renderer that created it, hence the one from `bare`.
    SDL_Texture* tex = s.texture->prepare(s.bare.renderer().sdl());
    const std::vector<SDL_Vertex> v = s.bareVertices();
    using Clock = std::chrono::steady_clock;
    Clock::duration engine{}, bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.drawEngineFrame();
        const auto t1 = Clock::now();
        s.drawBareFrame(tex, v);
        const auto t2 = Clock::now();
        engine += t1 - t0;
        bare += t2 - t1;
    }
    const double e = std::chrono::duration<double, std::milli>(engine).count();
    const double b = std::chrono::duration<double, std::milli>(bare).count();
    const double n = double(state.iterations());
    state.counters["engine_ms"] = e / n;
    state.counters["bare_ms"] = b / n;
    // Both totals cover the same iterations, so the count cancels: 6 ms against 4 ms gives 1.5,
    // the engine being slower above 1.
    state.counters["ratio"] = b > 0 ? e / b : 0;
}

void BM_RenderTextureCaptureFullWindow(benchmark::State& state) {
    SpriteScene s;
    RefPtr<RenderTexture> rt(RenderTexture::create(kWidth, kHeight));
    for (auto _ : state) {
        // Clearing each time stops translucent sprites from building up over the previous capture.
        rt->clear(Color4B(0, 0, 0, 0));
        rt->capture(s.scene.get(), &s.canvas.renderer());
        benchmark::DoNotOptimize(rt->getTexture()->getPixels().data());
    }
}

}  // namespace

BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300SpritesVsBareGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTextureCaptureFullWindow)->Unit(benchmark::kMillisecond);
