#pragma once
// A decoded picture: 32-bit RGBA, 4 bytes a pixel, straight (not premultiplied)
// alpha, rows stored from the top down. Mutable; can be reloaded in place.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

struct SDL_Surface;

namespace engine {

class Image : public Ref {
public:
    static Image* create();
    bool init() { return true; }

    // Loads a file found through the search paths. False (and an empty image)
    // when it cannot be read or decoded; a file that is there but cannot is
    // logged once per run.
    bool initWithImageFile(const std::string& file);
    // Decodes encoded bytes (PNG, JPEG, ...). Pictures over 4096 px a side or
    // 16 Mpx are refused before decoding, and so is a PNG whose chunk structure is
    // damaged (see checkPngStructure): no input reaches the decoder that could
    // make it read past the data. getError() says why a load failed.
    bool initWithImageData(const unsigned char* data, size_t size);
    // Takes raw RGBA rows, top row first.
    bool initWithRawData(const unsigned char* rgba, int width, int height);
    // Copies a surface of any pixel format (rendered text, screen read-backs).
    bool initWithSurface(const SDL_Surface* surface);
    // Drops the pixels (an empty image).
    void clear();
    // Hands the pixels over without a copy; the image is empty after.
    std::vector<unsigned char> takePixels();

    bool empty() const { return pixels_.empty(); }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    unsigned char* getData() { return pixels_.data(); }
    const unsigned char* getData() const { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    // Pixel (x, y) counted from the top-left; transparent black outside the image.
    Color4B getPixel(int x, int y) const;
    // The file it came from ("" for raw data).
    const std::string& getFilePath() const { return file_; }
    // Why the last init failed ("" after a success).
    const std::string& getError() const { return error_; }

    // Writes a PNG to an exact path (temporary file beside it, then rename).
    bool saveToFile(const std::string& path) const;
    // The picture as PNG (alpha kept) or JPEG (alpha dropped) bytes; false for an
    // empty image or when the encoder fails.
    enum class Encoding { Png, Jpeg };
    bool encode(Encoding encoding, std::string* out) const;
    static constexpr int kJpegQuality = 92;

    // Width and height from the header of encoded bytes (PNG, JPEG, GIF, BMP) without
    // decoding; false for other or truncated data. `type` gets SDL_image's type name.
    static bool readHeaderSize(const unsigned char* data, size_t size, int* width, int* height,
                               const char** type = nullptr);
    // A PNG's chunks from the signature to IEND: IHDR first and 13 bytes long, every
    // length inside the data, every type four letters, every CRC right, an IDAT
    // before IEND. False with the reason in *why (bytes after IEND are ignored).
    static bool checkPngStructure(const unsigned char* data, size_t size, std::string* why = nullptr);
    // The CRC-32 a PNG chunk ends with (taken over its type and data).
    static uint32_t crc32(const unsigned char* data, size_t size);

    static constexpr int kMaxSide = 4096;
    static constexpr int64_t kMaxPixels = 16 * 1024 * 1024;

    Image() = default;

private:
    std::vector<unsigned char> pixels_;
    int width_ = 0, height_ = 0;
    std::string file_;
    std::string error_;
};

}  // namespace engine
