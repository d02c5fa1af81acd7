// A whole frame (tick and draw on the headless renderer) of a stage-like scene:
// a window-sized one-colour background and a turned 360 x 520 hand that swings
// by a degree each frame (so every frame draws the tiles the hand sweeps), with
// and without what the decoration stages add on top: a scrolling table of 30
// icons and 3 running particle systems.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/PlistValue.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/Texture2D.h"
#include "support/TestTextures.h"

using namespace engine;
using testsupport::solidTexture;

namespace {

constexpr int kWidth = 768, kHeight = 1024, kIcons = 30;

// The live count settles near emissionRate × particleLifespan, 100 × 1.2 = 120. Even if every
// particle had the longest lifespan, 1.2 + 0.3 = 1.5 s, that would give 150, so maxParticles
// leaves the emission rate unthrottled.
PlistValue sparkle(float angle) {
    PlistValue d = PlistValue::makeDictionary();
    auto set = [&](const char* k, double v) { d.set(k, PlistValue(v)); };
    set("maxParticles", 150);
    set("duration", -1);
    set("emissionRate", 100);
    set("particleLifespan", 1.2);
    set("particleLifespanVariance", 0.3);
    set("angle", angle);
    set("angleVariance", 40);
    set("speed", 160);
    set("speedVariance", 40);
    set("gravityy", -120);
    set("startParticleSize", 28);
    set("startParticleSizeVariance", 8);
    set("finishParticleSize", 6);
    set("finishColorAlpha", 0);
    set("rotationEnd", 270);
    set("blendFuncDestination", 1);
    return d;
}

// One icon per cell, as the stage lists have them.
struct IconSource : TableViewDataSource {
    RefPtr<Texture2D> icon;
    long numberOfCellsInTableView(TableView*) override { return kIcons; }
    Size tableCellSizeForIndex(TableView*, long) override { return Size(140, 110); }
    // The index is ignored because every row shows the same icon: a cell taken back from the table
    // already has its sprite and goes out unchanged, and only an empty queue costs a new cell and
    // sprite.
    TableViewCell* tableCellAtIndex(TableView* table, long) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            Sprite* s = Sprite::createWithTexture(icon.get());
            s->setPosition(70, 55);
            cell->addChild(s);
        }
        return cell;
    }
};

// The scene with its director and canvas, for one benchmark run. The destructor's body runs before
// the members are destroyed, so the director lets go of the renderer while canvas and source still
// exist. table and hand are plain pointers into the scene and must not be used after that.
struct Stage {
    SoftwareCanvas canvas{kWidth, kHeight};
    IconSource source;
    TableView* table = nullptr;
    Sprite* hand = nullptr;

    explicit Stage(bool withViews) {
        SoftwareCanvas::initVideo();
        Director* director = Director::getInstance();
        director->setRenderer(&canvas.renderer());
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        Sprite* bg = Sprite::createWithTexture(solidTexture(kWidth, kHeight, Color4B(240, 200, 210, 255)));
        bg->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene->addChild(bg);
        hand = Sprite::createWithTexture(solidTexture(360, 520, Color4B(250, 220, 190, 255)));
        hand->setPosition(400, 520);
        hand->setRotation(8);
        scene->addChild(hand);
        // table stays null here, which is how runFrames knows there is no list to scroll.
        if (!withViews) return;
        // Set before the table is created, since each new cell builds its sprite from this
        // texture.
        source.icon = solidTexture(84, 84, Color4B(120, 180, 240, 230));
        table = TableView::create(&source, Size(140, 880));
        table->setPosition(620, 70);
        scene->addChild(table);
        const Vec2 spots[3] = {{200, 300}, {400, 700}, {560, 200}};
        for (int i = 0; i < 3; ++i) {
            ParticleSystem* p = ParticleSystem::createWithDictionary(sparkle(60.0f + 30.0f * float(i)));
            p->setPosition(spots[i]);
            scene->addChild(p);
        }
        // Into the steady state: full particle counts.
        for (int i = 0; i < 120; ++i) director->mainLoop(1.0f / 60);
    }
    ~Stage() {
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->reset();
    }
};

void runFrames(benchmark::State& state, bool withViews) {
    Stage stage(withViews);
    Director* director = Director::getInstance();
    float offset = 0;
    long frame = 0, still = 0;
    double dirty = 0;
    for (auto _ : state) {
        // The angle goes 8, 9 and so on up to 23, then back to 8, so no two timed frames in a row
        // share an angle.
        stage.hand->setRotation(8.0f + float(frame++ % 16));
        if (stage.table) {
            // Keep the list moving so cells leave and come back.
            offset += 8;
            // The offset counts up from the container's minimum, whose y is negative when the rows
            // are taller than the view. Passing zero would scroll beyond the other end, so it
            // starts again at the minimum.
            if (offset > -stage.table->minContainerOffset().y) offset = 0;
            stage.table->setContentOffset(stage.table->minContainerOffset() + Vec2(0, offset));
        }
        director->mainLoop(1.0f / 60);
        const auto& stats = stage.canvas.renderer().getFrameStats();
        // A frame that draws nothing costs almost nothing and would flatter the mean, so one such
        // frame is enough to fail the run after the loop.
        if (!stats.drawn) ++still;
        // Sums each frame's own share, so dirty_share is the mean over frames: shares of 0.2 and
        // 0.4 give 0.3. The test avoids dividing by zero tiles.
        if (stats.tiles > 0) dirty += double(stats.dirtyTiles) / double(stats.tiles);
    }
    if (still > 0) state.SkipWithError("a frame drew nothing");
    if (state.iterations() > 0) state.counters["dirty_share"] = dirty / double(state.iterations());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_StageFrame(benchmark::State& state) { runFrames(state, false); }
// Differs from BM_StageFrame only in the flag, so the gap between the two times is what the list
// and particles cost.
void BM_StageFrameWithListAndParticles(benchmark::State& state) { runFrames(state, true); }

BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFrameWithListAndParticles)->Unit(benchmark::kMillisecond);

}  // namespace
