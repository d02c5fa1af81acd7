// Decoding the game's own pictures: every PNG of a few folders of resources/
// (the logo screen, the map, the hand stages' tools), read once into memory,
// then decoded by the engine (its fast path for 8-bit RGB and RGBA) and by
// SDL_image (libpng and zlib) in the same iterations. CPU time of one thread.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MemoryFloor.h"
#include "engine/Image.h"

namespace {

std::vector<std::string> ourPictures() {
    std::vector<std::string> files;
    for (const char* folder : {"common", "ditu", "pn_shou1", "loader"}) {
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(VARNELLE_RESOURCES) + "/" + folder, ec))
            if (e.path().extension() == ".png") {
                std::ifstream in(e.path(), std::ios::binary);
                files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
    }
    return files;
}

void BM_DecodeOurPictures(benchmark::State& state) {
    const std::vector<std::string> files = ourPictures();
    if (files.empty()) {
        state.SkipWithError("no pictures");
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    double ours = 0, sdl = 0, pixels = 0;
    for (auto _ : state) {
        for (const std::string& f : files) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(f.data());
            double t = benchsupport::cpuNow();
            engine::RefPtr<engine::Image> image(engine::Image::create());
            image->initWithImageData(bytes, f.size());
            ours += benchsupport::cpuNow() - t;
            pixels += double(image->getDataLen()) / 4;
            t = benchsupport::cpuNow();
            SDL_RWops* rw = SDL_RWFromConstMem(f.data(), int(f.size()));
            SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
            engine::RefPtr<engine::Image> viaSdl(engine::Image::create());
            if (s) viaSdl->initWithSurface(s);
            if (s) SDL_FreeSurface(s);
            sdl += benchsupport::cpuNow() - t;
        }
    }
    const double n = double(state.iterations());
    state.counters["files"] = double(files.size());
    state.counters["engine_cpu_ms"] = ours / n;
    state.counters["sdl_image_cpu_ms"] = sdl / n;
    state.counters["engine_ns_per_pixel"] = ours * 1e6 / pixels;
    state.counters["sdl_image_over_engine"] = ours > 0 ? sdl / ours : 0;
}

}  // namespace

BENCHMARK(BM_DecodeOurPictures)->Unit(benchmark::kMillisecond);
