#pragma once
// An off-screen window for the headless host and the pixel tests: an RGBA32 SDL
// surface and an engine Renderer that draws into it with the compositor. Needs
// no display. For comparison, drawing can be switched to SDL's own software
// renderer on the same surface (the way the game drew before the compositor).
// Owns all of them; give renderer() to Director::setRenderer and take it away
// (or reset the director) before the canvas goes.

#include <memory>
#include <string>

#include "engine/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Image;

class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // False when the surface or the renderer could not be made.
    bool ok() const { return sdl_ != nullptr; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // The same Renderer object for the canvas's whole life, also across resize().
    Renderer& renderer() { return *renderer_; }
    SDL_Surface* surface() const { return surface_; }

    // A new surface and renderer of that size (textures upload again when drawn).
    bool resize(int width, int height);
    // Draws with SDL's software renderer instead of the compositor (or back).
    void useSdlRenderer(bool on);
    bool isUsingSdlRenderer() const { return useSdl_; }
    // The whole window, top row first, RGBA (a new autoreleased image).
    Image* readPixels();
    // The same into `out` (false when there is no window).
    bool readPixelsInto(Image& out);
    // One pixel of the window, (x, y) from the top-left; transparent black outside.
    Color4B pixelAt(int x, int y);
    // The window as a PNG at exactly `path` (written atomically).
    bool savePng(const std::string& path);

    // SDL's video subsystem, started once (the dummy driver suffices); true when up.
    static bool initVideo();

private:
    bool create(int width, int height);
    void destroy();
    void bind();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    int width_ = 0, height_ = 0;
    bool useSdl_ = false;
};

}  // namespace engine
