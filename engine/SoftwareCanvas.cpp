/*
 * Builds an SDL surface with a software renderer on it and points one lasting engine Renderer at
 * either the surface's pixels or that SDL renderer. create() replaces the pair and bind() chooses
 * the path; reading pixels back flushes the Renderer first, so that pending drawing is included.
 */
#include "engine/SoftwareCanvas.h"

#include <SDL.h>

#include "engine/Image.h"
#include "engine/Texture2D.h"

namespace engine {

bool SoftwareCanvas::initVideo() {
    // SDL counts subsystem starts, so testing first avoids adding one that would need its own
    // quit.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

SoftwareCanvas::SoftwareCanvas(int width, int height) : renderer_(std::make_unique<Renderer>(nullptr, 0, 0)) {
    create(width, height);
}

SoftwareCanvas::~SoftwareCanvas() {
    renderer_.reset();  // detaches the textures before their renderer goes
    destroy();
}

bool SoftwareCanvas::create(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        SDL_FreeSurface(surface);
        return false;
    }
    // The new pair exists by now, so a failure above leaves the old window working. The Renderer
    // lets go of the old pair before destroy() frees it.
    renderer_->rebind(nullptr, width, height);
    destroy();
    surface_ = surface;
    sdl_ = sdl;
    width_ = width;
    height_ = height;
    bind();
    return true;
}

void SoftwareCanvas::bind() {
    if (!surface_) return;
    if (useSdl_)
        renderer_->rebind(sdl_, width_, height_);
    else
        renderer_->useCompositor(static_cast<uint32_t*>(surface_->pixels), width_, height_, surface_->pitch);
}

void SoftwareCanvas::useSdlRenderer(bool on) {
    if (on == useSdl_) return;
    useSdl_ = on;
    bind();
}

void SoftwareCanvas::destroy() {
    if (sdl_) {
        // SDL destroys a renderer's textures along with it, so ours must let go first; the surface
        // goes last because the renderer draws into it.
        Texture2D::detachRenderer(sdl_);
        SDL_DestroyRenderer(sdl_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    sdl_ = nullptr;
    surface_ = nullptr;
}

bool SoftwareCanvas::resize(int width, int height) {
    if (width == width_ && height == height_ && ok()) return true;
    return create(width, height);
}

Image* SoftwareCanvas::readPixels() {
    Image* image = Image::create();
    // Without a window the caller still gets an image, but a cleared one.
    if (image) readPixelsInto(*image);
    return image;
}

bool SoftwareCanvas::readPixelsInto(Image& out) {
    out.clear();
    if (!ok()) return false;
    renderer_->flush();
    return out.initWithSurface(surface_);
}

Color4B SoftwareCanvas::pixelAt(int x, int y) {
    if (!ok() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color4B(0, 0, 0, 0);
    renderer_->flush();
    // RGBA32 is r, g, b, a in memory order.
    const auto* p = static_cast<const unsigned char*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch) + size_t(x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

bool SoftwareCanvas::savePng(const std::string& path) {
    RefPtr<Image> image(readPixels());
    return image && image->saveToFile(path);
}

}  // namespace engine
