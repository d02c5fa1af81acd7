#include "engine/PngDecoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {

namespace {

uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Paeth over the channels of a pixel at once, in 16-bit lanes (the fourth idle
// for RGB), a pixel a step. Of left a, up b and corner c, the one nearest to
// a + b - c, ties going to a, then to b.
template <size_t Bpp>
void paethPixels(const uint8_t* in, uint8_t* out, const uint8_t* prev, size_t rowBytes) {
    using Bytes = uint8_t __attribute__((vector_size(4)));
    using Lanes = int16_t __attribute__((vector_size(8)));
    // Three bytes go in and out one by one: a three-byte copy through memory
    // would stall each load behind the stores it spans.
    auto load = [](const uint8_t* p) {
        if constexpr (Bpp == 4) {
            Bytes b;
            std::memcpy(&b, p, sizeof b);
            return __builtin_convertvector(b, Lanes);
        } else {
            return Lanes{p[0], p[1], p[2], 0};
        }
    };
    auto abs = [](Lanes v) {
        const Lanes sign = v >> 15;
        return (v ^ sign) - sign;
    };
    Lanes left = {0, 0, 0, 0}, corner = {0, 0, 0, 0};
    for (size_t i = 0; i < rowBytes; i += Bpp) {
        const Lanes up = load(prev + i);
        const Lanes towardsUp = up - corner, towardsLeft = left - corner;
        const Lanes pa = abs(towardsUp), pb = abs(towardsLeft), pc = abs(towardsUp + towardsLeft);
        const Lanes takeLeft = (pa <= pb) & (pa <= pc);
        const Lanes takeUp = ~takeLeft & (pb <= pc);
        const Lanes guess = (left & takeLeft) | (up & takeUp) | (corner & ~(takeLeft | takeUp));
        left = (load(in + i) + guess) & 0xff;
        if constexpr (Bpp == 4) {
            const Bytes bytes = __builtin_convertvector(left, Bytes);
            std::memcpy(out + i, &bytes, sizeof bytes);
        } else {
            for (size_t c = 0; c < Bpp; ++c) out[i + c] = uint8_t(left[c]);
        }
        corner = up;
    }
}

// One row's filter undone from `in` into `out`, `prev` the row above as it was
// unfiltered (zeros for the first row). The rows sit in one buffer with `out` at
// or before `in`: every byte is read before anything is written over it. The
// left pixel is kept in locals, so no byte waits on the store of the one before.
template <size_t Bpp>
bool unfilterRow(uint8_t filter, const uint8_t* in, uint8_t* out, const uint8_t* prev, size_t rowBytes) {
    uint8_t left[Bpp] = {};
    switch (filter) {
        case 0:
            std::memmove(out, in, rowBytes);
            return true;
        case 1:
            for (size_t i = 0; i < rowBytes; i += Bpp)
#pragma GCC unroll 4
                for (size_t c = 0; c < Bpp; ++c) out[i + c] = left[c] = uint8_t(in[i + c] + left[c]);
            return true;
        case 2: {
            // Sixteen bytes a step; the block is read whole before it is written.
            using Block = uint8_t __attribute__((vector_size(16)));
            size_t i = 0;
            for (; i + sizeof(Block) <= rowBytes; i += sizeof(Block)) {
                Block a, b;
                std::memcpy(&a, in + i, sizeof a);
                std::memcpy(&b, prev + i, sizeof b);
                a += b;
                std::memcpy(out + i, &a, sizeof a);
            }
            for (; i < rowBytes; ++i) out[i] = uint8_t(in[i] + prev[i]);
            return true;
        }
        case 3:
            for (size_t i = 0; i < rowBytes; i += Bpp)
#pragma GCC unroll 4
                for (size_t c = 0; c < Bpp; ++c)
                    out[i + c] = left[c] = uint8_t(in[i + c] + ((left[c] + prev[i + c]) >> 1));
            return true;
        case 4:
            paethPixels<Bpp>(in, out, prev, rowBytes);
            return true;
        default: return false;
    }
}

// Undoes the row filters of `rows` rows of 1 + rowBytes bytes (the first byte of
// each its filter) in place, leaving the rows packed, rowBytes apart, from the
// start of `raw`. False on a filter that does not exist.
template <size_t Bpp>
bool unfilter(uint8_t* raw, size_t rowBytes, size_t rows) {
    const std::vector<uint8_t> zeros(rowBytes, 0);
    const uint8_t* prev = zeros.data();
    for (size_t y = 0; y < rows; ++y) {
        const uint8_t* in = raw + y * (rowBytes + 1);
        uint8_t* out = raw + y * rowBytes;
        const uint8_t filter = in[0];
        if (!unfilterRow<Bpp>(filter, in + 1, out, prev, rowBytes)) return false;
        prev = out;
    }
    return true;
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

bool PngDecoder::decode(const unsigned char* data, size_t size, std::vector<uint8_t>& rgba, int& width,
                        int& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!data || size < 8 + 25 || std::memcmp(data, kSignature, 8) != 0) return false;
    size_t pos = 8;
    bool header = false;
    uint32_t w = 0, h = 0;
    size_t bpp = 0;
    std::vector<unsigned char> joined;  // the image data when it comes in several chunks
    const unsigned char* zdata = nullptr;
    size_t zsize = 0;
    int parts = 0;
    while (pos + 12 <= size) {
        const uint32_t length = be32(data + pos);
        if (length > size - pos - 12) return false;
        const unsigned char* type = data + pos + 4;
        const unsigned char* body = data + pos + 8;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (header || length != 13) return false;
            header = true;
            w = be32(body);
            h = be32(body + 4);
            const uint8_t depth = body[8], colour = body[9];
            // 8 bits a channel, RGB or RGBA, the standard compression and filters, no interlace.
            if (depth != 8 || (colour != 2 && colour != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return false;
            if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide)) return false;
            bpp = colour == 6 ? 4 : 3;
        } else if (!header) {
            return false;
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            return false;  // a transparent colour: SDL_image turns it into alpha
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (parts == 0) {
                zdata = body;
                zsize = length;
            } else {
                if (parts == 1) joined.assign(zdata, zdata + zsize);
                joined.insert(joined.end(), body, body + length);
                zdata = joined.data();
                zsize = joined.size();
            }
            ++parts;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        pos += 12 + size_t(length);
    }
    if (!header || parts == 0) return false;
    const size_t rowBytes = size_t(w) * bpp;
    const size_t rawSize = (rowBytes + 1) * size_t(h);
    const size_t outSize = size_t(w) * size_t(h) * 4;
    // One buffer: inflated into, unfiltered in place, then widened to four bytes
    // a pixel from the back (RGB), so no picture-sized copy is made.
    rgba.resize(std::max(rawSize, outSize));
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return false;
    // Exactly the size the header gives, or it is not ours to judge.
    if (libdeflate_zlib_decompress(inflater.get(), zdata, zsize, rgba.data(), rawSize, nullptr) != LIBDEFLATE_SUCCESS)
        return false;
    if (!(bpp == 4 ? unfilter<4>(rgba.data(), rowBytes, h) : unfilter<3>(rgba.data(), rowBytes, h))) return false;
    if (bpp == 3) {
        // From the last pixel back, a pixel at a time as four bytes: the byte after
        // pixel i's three is not yet written over (the buffer holds four a pixel).
        uint8_t* p = rgba.data();
        for (size_t i = size_t(w) * size_t(h); i-- > 0;) {
            uint8_t px[4];
            std::memcpy(px, p + i * 3, 4);
            px[3] = 255;
            std::memcpy(p + i * 4, px, 4);
        }
    }
    rgba.resize(outSize);
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace engine
