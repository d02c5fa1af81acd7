#include "engine/PngDecoder.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {

namespace {

uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// Undoes the row filters in place: `rows` rows of 1 + rowBytes bytes, the first
// byte of each its filter. False on a filter that does not exist.
bool unfilter(uint8_t* raw, size_t rowBytes, size_t rows, size_t bpp) {
    const uint8_t* prev = nullptr;
    for (size_t y = 0; y < rows; ++y) {
        uint8_t* row = raw + y * (rowBytes + 1) + 1;
        const uint8_t filter = row[-1];
        switch (filter) {
            case 0: break;
            case 1:
                for (size_t i = bpp; i < rowBytes; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
                break;
            case 2:
                if (prev)
                    for (size_t i = 0; i < rowBytes; ++i) row[i] = uint8_t(row[i] + prev[i]);
                break;
            case 3:
                for (size_t i = 0; i < rowBytes; ++i) {
                    const int left = i >= bpp ? row[i - bpp] : 0, up = prev ? prev[i] : 0;
                    row[i] = uint8_t(row[i] + ((left + up) >> 1));
                }
                break;
            case 4:
                for (size_t i = 0; i < rowBytes; ++i) {
                    const int left = i >= bpp ? row[i - bpp] : 0, up = prev ? prev[i] : 0;
                    const int corner = prev && i >= bpp ? prev[i - bpp] : 0;
                    row[i] = uint8_t(row[i] + paeth(left, up, corner));
                }
                break;
            default: return false;
        }
        prev = row;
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
    std::unique_ptr<uint8_t[]> raw(new (std::nothrow) uint8_t[rawSize]);
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
    if (!raw || !inflater) return false;
    // Exactly the size the header gives, or it is not ours to judge.
    if (libdeflate_zlib_decompress(inflater.get(), zdata, zsize, raw.get(), rawSize, nullptr) != LIBDEFLATE_SUCCESS)
        return false;
    if (!unfilter(raw.get(), rowBytes, h, bpp)) return false;
    rgba.resize(size_t(w) * size_t(h) * 4);
    uint8_t* out = rgba.data();
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* row = raw.get() + size_t(y) * (rowBytes + 1) + 1;
        if (bpp == 4) {
            std::memcpy(out, row, rowBytes);
            out += rowBytes;
            continue;
        }
        for (uint32_t x = 0; x < w; ++x, row += 3, out += 4) {
            out[0] = row[0];
            out[1] = row[1];
            out[2] = row[2];
            out[3] = 255;
        }
    }
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace engine
