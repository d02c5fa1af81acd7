/*
 * Turns encoded pictures, raw rows and SDL surfaces into top-down RGBA pixels, and encodes them
 * again. Encoded bytes pass gates in a fixed order: the size in the header, the size limits, for a
 * PNG the walk over its chunks, and only then a decoder. A PNG goes to PngDecoder first and falls
 * back to SDL_image, which decodes the other types. Loading a file ends in the same path and adds
 * the file name and the logging. Pixels and dimensions are emptied together, so a failed load
 * leaves an empty image.
 */
#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <array>
#include <cstring>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PngDecoder.h"

namespace engine {

namespace {

// The bytes are widened to unsigned before the shift; a promoted int shifted by 24 could run into
// the sign bit.
uint32_t be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t le16(const unsigned char* p) { return uint32_t(p[1]) << 8 | p[0]; }
// Built unsigned and converted last, so FF FF FF FF reads as -1; BMP heights can be negative.
int32_t le32(const unsigned char* p) {
    return int32_t(uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
}

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Steps from segment to segment until a frame header gives the size. Starts at 2, behind the start
// marker that the caller has already matched.
bool jpegSize(const unsigned char* d, size_t n, int* w, int* h) {
    size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return false;
        const unsigned char marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end or scan before any frame header
        // The length counts its own two bytes but not the marker, hence the minimum of 2 and the
        // step of 2 + len: a segment at 20 with length 67 leads to 89. A length past the data just
        // ends the loop.
        const size_t len = be16(d + i + 2);
        if (len < 2) return false;
        // C4, C8 and CC lie in the frame header range but are not frame headers: Huffman tables, a
        // reserved code and arithmetic coding conditions.
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // Marker (2), length (2), precision (1), height (2) and width (2) make nine bytes.
            if (i + 9 > n) return false;
            *h = int(be16(d + i + 5));
            *w = int(be16(d + i + 7));
            return true;
        }
        i += 2 + len;
    }
    return false;
}

// An SDL_RWops that appends to a std::string (IMG_SavePNG_RW writes through it).
struct StringSink {
    // Borrowed; the string must outlive the stream.
    std::string* out;
    // May lie past the end after a seek; the next write then fills the gap with zero bytes.
    Sint64 pos;
};

Sint64 sinkSize(SDL_RWops* rw) { return Sint64(static_cast<StringSink*>(rw->hidden.unknown.data1)->out->size()); }

// A target before the start fails and leaves the position as it was.
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<StringSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->pos : Sint64(s->out->size());
    const Sint64 next = base + offset;
    if (next < 0) return -1;
    s->pos = next;
    return next;
}

size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t sinkWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
    auto* s = static_cast<StringSink*>(rw->hidden.unknown.data1);
    const size_t bytes = size * num;
    const size_t end = size_t(s->pos) + bytes;
    // Grows only when the write ends past the string, so a seek back overwrites in place: 4 bytes
    // at position 8 of 100 leave the size at 100.
    if (s->out->size() < end) s->out->resize(end);
    std::memcpy(s->out->data() + s->pos, ptr, bytes);
    s->pos = Sint64(end);
    return num;
}

// Frees only the stream object; the sink and its string are locals of encode().
int sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// Once, also when the first pictures are decoded on two threads at a time.
void initImageLibrary() {
    // A static local is initialised once, and other threads wait for it. The comma discards what
    // IMG_Init returns and gives the flag a value.
    static const bool done = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)done;
}

}  // namespace

Image* Image::create() { return createObject<Image>(); }

// The outputs are written only at the very end, so a false return leaves the caller's variables
// alone.
bool Image::readHeaderSize(const unsigned char* d, size_t n, int* width, int* height, const char** type) {
    if (!d) return false;
    int w = 0, h = 0;
    const char* t = nullptr;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes hold the signature (8), the chunk length (4), "IHDR" (4), the width at 16 and the
    // height at 20.
    if (n >= 24 && std::memcmp(d, kPng, 8) == 0 && std::memcmp(d + 12, "IHDR", 4) == 0) {
        const uint32_t pw = be32(d + 16), ph = be32(d + 20);
        if (pw > 0x7FFFFFFF || ph > 0x7FFFFFFF) return false;
        w = int(pw);
        h = int(ph);
        t = "PNG";
    } else if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) {
        if (!jpegSize(d, n, &w, &h)) return false;
        t = "JPG";
    } else if (n >= 10 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0)) {
        w = int(le16(d + 6));
        h = int(le16(d + 8));
        t = "GIF";
    } else if (n >= 26 && d[0] == 'B' && d[1] == 'M') {
        // The size of the info header tells its layout: 12 has 16-bit sides, 40 and up has 32-bit
        // signed ones. The last field read ends at byte 26.
        const int32_t dib = le32(d + 14);
        if (dib == 12) {
            w = int(le16(d + 18));
            h = int(le16(d + 20));
        } else if (dib >= 40) {
            const int32_t bw = le32(d + 18), bh = le32(d + 22);
            // INT32_MIN has no positive counterpart in 32 bits, so it must go before the negation.
            // Other negative sides count by magnitude: a height of -480, meaning rows from the top
            // down, gives 480.
            if (bw == INT32_MIN || bh == INT32_MIN) return false;
            w = bw < 0 ? -bw : bw;
            h = bh < 0 ? -bh : bh;
        } else {
            return false;
        }
        t = "BMP";
    } else {
        return false;
    }
    if (w <= 0 || h <= 0) return false;
    *width = w;
    *height = h;
    if (type) *type = t;
    return true;
}

uint32_t Image::crc32(const unsigned char* p, size_t n) {
    // libdeflate folds many bytes a step, several times faster than a table walk.
    return libdeflate_crc32(0, p, n);
}

// Checks the frame of each chunk but does not inflate any image data, so a PNG that passes can
// still fail to decode.
bool Image::checkPngStructure(const unsigned char* d, size_t n, std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!d || n < 8 || std::memcmp(d, kPng, 8) != 0) return fail("not a PNG");
    size_t pos = 8;
    bool first = true, sawData = false;
    while (true) {
        // 12 bytes are the least a chunk takes: length, type and CRC. pos never exceeds n, so the
        // subtraction cannot wrap, and each round moves on by at least 12, so the loop ends.
        if (n - pos < 12) return fail("cut short at byte " + std::to_string(pos) + " (no IEND)");
        const uint32_t length = be32(d + pos);
        const unsigned char* type = d + pos + 4;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (!isLetter(type[0]) || !isLetter(type[1]) || !isLetter(type[2]) || !isLetter(type[3]))
            return fail("bad chunk type at byte " + std::to_string(pos));
        // Compared by subtraction, which cannot go below zero after the test above. This has to
        // precede the CRC, which reads length bytes.
        if (length > 0x7FFFFFFFu || length > n - pos - 12)
            return fail("chunk " + name + " at byte " + std::to_string(pos) + " runs past the end");
        // The CRC covers type and data but not the length field, and is stored right behind the
        // data.
        if (crc32(type, 4 + size_t(length)) != be32(type + 4 + length))
            return fail("chunk " + name + " at byte " + std::to_string(pos) + ": CRC error");
        if (first && (name != "IHDR" || length != 13)) return fail("IHDR is not the first chunk");
        if (!first && name == "IHDR") return fail("a second IHDR");
        first = false;
        if (name == "IDAT") sawData = true;
        pos += 12 + size_t(length);
        if (name == "IEND") return sawData ? true : fail("no image data");
    }
}

std::vector<unsigned char> Image::takePixels() {
    std::vector<unsigned char> pixels;
    pixels.swap(pixels_);
    // The size goes with the pixels; otherwise getPixel would accept coordinates and read an empty
    // buffer.
    width_ = height_ = 0;
    return pixels;
}

void Image::clear() {
    pixels_.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
}

bool Image::initWithImageFile(const std::string& file) {
    clear();
    file_ = file;
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    // A name that resolves to nothing is reported as missing, by name; a file that is found but
    // fails is reported below as damaged, by path.
    if (path.empty()) {
        error_ = "cannot read";
        Log::reportMissing("picture", file);
        return false;
    }
    const std::optional<std::string> bytes = files->getContents(path);
    bool ok = false;
    if (!bytes || bytes->empty()) error_ = bytes ? "empty file" : "cannot read";
    else ok = initWithImageData(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
    file_ = file;  // initWithImageData forgets it
    if (!ok) Log::reportDamaged("picture", path, error_);
    return ok;
}

bool Image::initWithImageData(const unsigned char* data, size_t size) {
    clear();
    file_.clear();
    error_.clear();
    // Every refusal goes through here, so pixels from a half-finished attempt never stay behind.
    auto fail = [this](std::string why) {
        clear();
        error_ = std::move(why);
        return false;
    };
    int w = 0, h = 0;
    const char* type = nullptr;
    // Refuse oversized pictures from their header alone, before any decoder runs.
    if (!readHeaderSize(data, size, &w, &h, &type)) return fail("not a picture, or its header is cut");
    // 4096 x 4096 is 16,777,216, exactly kMaxPixels, and passes; 4097 x 1 fails on its side.
    if (w > kMaxSide || h > kMaxSide || int64_t(w) * h > kMaxPixels)
        return fail("too large (" + std::to_string(w) + " x " + std::to_string(h) + ")");
    // SDL_RWFromConstMem takes the length as an int.
    if (size > size_t(INT32_MAX)) return fail("too large");
    // The PNG decoder can loop for ever on a chunk that runs past the data, or on a
    // damaged ancillary chunk: its structure is checked first.
    std::string why;
    if (std::strcmp(type, "PNG") == 0) {
        if (!checkPngStructure(data, size, &why)) return fail(why);
        int dw = 0, dh = 0;
        // A failure or a size other than the header's is not final: control falls through and
        // SDL_image tries the same bytes.
        if (PngDecoder::decode(data, size, pixels_, dw, dh)) {
            if (dw == w && dh == h) {
                width_ = w;
                height_ = h;
                return true;
            }
            clear();
        }
    }
    initImageLibrary();
    // Reads the caller's bytes in place, so they must stay valid until the decode is done.
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return fail("out of memory");
    // Decode as the type the header named, so the size check holds for what is decoded.
    SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, type);
    // The 1 passed to the loader closes the stream on failure too, so there is no stream to free
    // here.
    if (!surface) return fail(std::string("cannot decode: ") + IMG_GetError());
    // The size is compared first, so pixels are copied only from a surface that matches the
    // checked header.
    const bool ok = surface->w == w && surface->h == h && initWithSurface(surface);
    SDL_FreeSurface(surface);
    if (!ok) return fail("decoded to another size than its header says");
    return true;
}

// Expects width * height * 4 bytes without row padding. They must not be this image's own pixels,
// which are dropped before the copy.
bool Image::initWithRawData(const unsigned char* rgba, int width, int height) {
    clear();
    file_.clear();
    // Raw rows may be 16384 a side, four times the limit for encoded pictures, and kMaxPixels is
    // not applied.
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide * 4 || height > kMaxSide * 4) return false;
    pixels_.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    width_ = width;
    height_ = height;
    return true;
}

bool Image::initWithSurface(const SDL_Surface* source) {
    clear();
    if (!source || source->w <= 0 || source->h <= 0) return false;
    // A surface already in our format (the headless window) is copied once, not
    // converted into a second window-sized surface first.
    const bool same = source->format && source->format->format == SDL_PIXELFORMAT_RGBA32;
    // The cast only satisfies SDL's signatures; the source's pixels are read, not written.
    SDL_Surface* converted = same ? const_cast<SDL_Surface*>(source)
                                  : SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(source), SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return false;
    // Some surfaces have valid pixels only while locked, so the pointer is read after this.
    if (SDL_MUSTLOCK(converted)) SDL_LockSurface(converted);
    const size_t rowBytes = size_t(converted->w) * 4;
    pixels_.resize(rowBytes * size_t(converted->h));
    const auto* src = static_cast<const unsigned char*>(converted->pixels);
    // Copied row by row because the pitch may include padding: at width 3 a row has 12 bytes, and
    // with a pitch of 16 row 2 moves from byte 32 to byte 24.
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(pixels_.data() + rowBytes * size_t(y), src + size_t(converted->pitch) * size_t(y), rowBytes);
    if (SDL_MUSTLOCK(converted)) SDL_UnlockSurface(converted);
    width_ = converted->w;
    height_ = converted->h;
    // Only the converted copy is ours; the source stays with the caller.
    if (!same) SDL_FreeSurface(converted);
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    // At width 10, pixel (3, 2) is number 23 and starts at byte 92.
    const unsigned char* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

// Encodes into a local string first, so *out is untouched on failure.
bool Image::encode(Encoding encoding, std::string* out) const {
    if (empty() || !out) return false;
    initImageLibrary();
    // The surface borrows pixels_ without a copy, and freeing it leaves them in place.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels_.data()), width_,
                                                              height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    std::string encoded;
    StringSink sink{&encoded, 0};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    rw->hidden.unknown.data1 = &sink;
    // The 1 makes the encoder close the stream, which ends in sinkClose; freeing it here as well
    // would be a double free.
    const int rc = encoding == Encoding::Jpeg ? IMG_SaveJPG_RW(surface, rw, 1, kJpegQuality)
                                              : IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (rc != 0 || encoded.empty()) return false;
    *out = std::move(encoded);
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    if (path.empty()) return false;
    std::string encoded;
    // The file is touched only after the whole picture has been encoded in memory, so an encoder
    // failure leaves an existing file as it was.
    return encode(Encoding::Png, &encoded) && FileUtils::writeFileAtomically(path, encoded);
}

}  // namespace engine
