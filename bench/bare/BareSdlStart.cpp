// The start-up floor the game's binary is measured against: a bare SDL program
// that loads one picture and shows it in one frame, then ends. Headless, as the
// game runs under the benchmarks: SDL's software renderer drawing into a surface
// of the window's size.
//
//   varnelle_bare_start PICTURE [WIDTH HEIGHT]

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: varnelle_bare_start PICTURE [WIDTH HEIGHT]\n");
        return 2;
    }
    const int w = argc > 3 ? std::atoi(argv[2]) : 768, h = argc > 3 ? std::atoi(argv[3]) : 1024;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int code = 1;
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = window ? SDL_CreateSoftwareRenderer(window) : nullptr;
    SDL_Surface* picture = IMG_Load(argv[1]);
    SDL_Texture* texture = renderer && picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    if (texture) {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        code = 0;
    }
    if (texture) SDL_DestroyTexture(texture);
    if (picture) SDL_FreeSurface(picture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_FreeSurface(window);
    SDL_Quit();
    return code;
}
