#pragma once
// A fast path for the PNGs the game's pictures are: 8-bit RGB or RGBA, not
// interlaced, without a transparency chunk. The image data is inflated in one
// call by libdeflate into the picture's own buffer and unfiltered there, about
// five times as fast as SDL_image (libpng with zlib) on our files
// (bench/DecodeBench.cpp). Every other PNG, and any whose data does not come out
// exactly right, is left to SDL_image.
//
// Safe on any bytes: it reads nothing outside `data` and writes nothing outside
// `rgba`; call it after the structure check (Image::checkPngStructure) all the same.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PngDecoder {
public:
    // True with `rgba` (straight alpha, rows top-down, 4 bytes a pixel), `width` and
    // `height` set; false, with nothing promised about them, when it is not such a
    // PNG or its image data is damaged.
    static bool decode(const unsigned char* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height);
    // The largest side it takes.
    static constexpr int kMaxSide = 16384;
};

}  // namespace engine
