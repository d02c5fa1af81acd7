#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/ChildRun.h"
#include "support/PixelProbe.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// 3 x 2, every pixel different, with partial and zero alpha (straight, so the colour
// of a transparent pixel survives too).
const std::vector<unsigned char> kPixels = {
    255, 0,   0,   255, /**/ 0,  255, 0,  128, /**/ 0,  0,  255, 0,
    10,  20,  30,  40,  /**/ 50, 60,  70, 80,  /**/ 90, 100, 110, 255,
};

// Copies the pixels out, so the result stays valid when the image is reloaded or freed.
std::vector<unsigned char> bytesOf(const Image& image) {
    return {image.getData(), image.getData() + image.getDataLen()};
}

// Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pointer is good only while the string lives and is unchanged. Callers pass the length
// separately, because picture data may contain zero bytes.
const unsigned char* raw(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// A PNG whose header says w x h (a real one, encoded by us).
std::string encodedPng(int w, int h, const testsupport::TempFolder& folder) {
    // The cast comes first so that the multiplication is done in size_t and not in int.
    std::vector<unsigned char> px(size_t(w) * h * 4, 200);
    RefPtr<Image> image(Image::create());
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns a string.
    EXPECT_TRUE(image->initWithRawData(px.data(), w, h));
    // The name is fixed, so a second call in the same test replaces the file; the bytes already
    // returned are not affected.
    const std::string path = folder.file("big.png");
    EXPECT_TRUE(image->saveToFile(path));
    return readFile(path);
}

class ImageTest : public ::testing::Test {
protected:
    // Images and textures are autoreleased; nothing runs a frame here, so drain by hand.
    void TearDown() override { AutoreleasePool::instance().drain(); }
    testsupport::TempFolder folder;
};

TEST_F(ImageTest, PngRoundTripKeepsRgbaOrderRowsTopDownAndStraightAlpha) {
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithRawData(kPixels.data(), 3, 2));
    EXPECT_EQ(image->getPixel(1, 0), Color4B(0, 255, 0, 128));  // top row, second pixel
    // Column 0 of the second row starts at byte 3 * 4 = 12 of the buffer, where the value 10
    // stands.
    EXPECT_EQ(image->getPixel(0, 1), Color4B(10, 20, 30, 40));
    const std::string path = folder.file("pic.png");
    ASSERT_TRUE(image->saveToFile(path));

    RefPtr<Image> fromFile(Image::create());
    ASSERT_TRUE(fromFile->initWithImageFile(path));
    EXPECT_EQ(fromFile->getWidth(), 3);
    EXPECT_EQ(fromFile->getHeight(), 2);
    // Comparing whole buffers also covers the blue kept under zero alpha, which premultiplying
    // would have turned to black.
    EXPECT_EQ(bytesOf(*fromFile), kPixels);
    EXPECT_EQ(fromFile->getFilePath(), path);

    const std::string encoded = readFile(path);
    RefPtr<Image> fromBytes(Image::create());
    ASSERT_TRUE(fromBytes->initWithImageData(raw(encoded), encoded.size()));
    EXPECT_EQ(bytesOf(*fromBytes), kPixels);
}

TEST_F(ImageTest, SaveWritesExactlyThePathAndLeavesNoTemporaryFile) {
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithRawData(kPixels.data(), 3, 2));
    const std::string path = folder.file("shot 1.png");
    ASSERT_TRUE(image->saveToFile(path));
    ASSERT_TRUE(image->saveToFile(path));  // replacing an existing file
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"shot 1.png"});

    RefPtr<Image> empty(Image::create());
    // An image that was never loaded has no pixels to write; saving fails and, as checked below,
    // no file appears.
    EXPECT_FALSE(empty->saveToFile(folder.file("empty.png")));
    EXPECT_FALSE(image->saveToFile(folder.file("no/such/folder/x.png")));
    EXPECT_FALSE(folder.exists("empty.png"));
}

TEST_F(ImageTest, JpegDecodesOpaqueWithItsHeaderSize) {
    // RGBA32 fixes the order of the bytes in memory on any machine, whereas SDL's RGBA8888 fixes
    // it within a 32-bit value.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    const std::string path = folder.file("photo.jpg");
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0);
    SDL_FreeSurface(surface);
    const std::string encoded = readFile(path);

    int w = 0, h = 0;
    // The size can be had from the encoded bytes alone, before an Image exists.
    ASSERT_TRUE(Image::readHeaderSize(raw(encoded), encoded.size(), &w, &h));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithImageFile(path));
    // JPEG stores no alpha, yet the image still holds four bytes per pixel: 16 * 8 * 4 = 512.
    EXPECT_EQ(image->getDataLen(), size_t(16 * 8 * 4));
    // JPEG is lossy even at quality 95, so the colour is compared with a tolerance of 8.
    EXPECT_TRUE(testsupport::near(image->getPixel(3, 3), Color4B(200, 40, 40, 255), 8))
        << testsupport::describe(image->getPixel(3, 3), Color4B(200, 40, 40, 255));
}

TEST_F(ImageTest, UnreadableInputGivesAnEmptyImage) {
    RefPtr<Image> good(Image::create());
    ASSERT_TRUE(good->initWithRawData(kPixels.data(), 3, 2));
    ASSERT_TRUE(good->saveToFile(folder.file("good.png")));
    const std::string png = readFile(folder.file("good.png"));
    // The cuts follow the PNG layout: the signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 +
    // 4 = 25, so the header ends at byte 33. The JPEG case gives its length explicitly because the
    // literal contains a zero byte.
    const std::string cases[] = {
        "",
        "not a picture at all",
        png.substr(0, 8),                // the signature alone
        png.substr(0, 33),               // header, no image data
        png.substr(0, png.size() / 2),   // cut in the middle of the data
        std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10),  // a JPEG that stops after its first marker
        std::string("BM") + std::string(40, '\0'),
    };
    for (const std::string& bytes : cases) {
        RefPtr<Image> image(Image::create());
        // Start from a full image: a failed load empties it.
        image->initWithRawData(kPixels.data(), 3, 2);
        EXPECT_FALSE(image->initWithImageData(raw(bytes), bytes.size())) << bytes.size() << " bytes";
        EXPECT_TRUE(image->empty());
        EXPECT_EQ(image->getWidth(), 0);
        EXPECT_EQ(Texture2D::createWithData(raw(bytes), bytes.size()), nullptr);
    }
    RefPtr<Image> missing(Image::create());
    EXPECT_FALSE(missing->initWithImageFile(folder.file("nothing-here.png")));
    EXPECT_TRUE(missing->empty());
    EXPECT_FALSE(missing->initWithImageFile(folder.path()));  // a folder, not a file
    // With no pixels, any position is out of range, and the answer is transparent black.
    EXPECT_EQ(missing->getPixel(0, 0), Color4B(0, 0, 0, 0));
}

TEST_F(ImageTest, OversizedPicturesAreRefusedFromTheirHeader) {
    // A header that claims 5000 px, followed by nothing a decoder could use.
    std::string fake("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // The IHDR fields are big-endian: 00 00 13 88 is 0x1388 = 5000 wide and 0a is 10 high. The
    // length 13 is passed because the text is full of zero bytes. No checksum follows, so reading
    // the size does not depend on one.
    fake += std::string("\x00\x00\x13\x88\x00\x00\x00\x0a\x08\x06\x00\x00\x00", 13);
    int w = 0, h = 0;
    ASSERT_TRUE(Image::readHeaderSize(raw(fake), fake.size(), &w, &h));
    EXPECT_EQ(w, 5000);
    EXPECT_EQ(h, 10);
    RefPtr<Image> image(Image::create());
    // This could also fail because the data stops here, so the complete pictures below are what
    // pin the limit.
    EXPECT_FALSE(image->initWithImageData(raw(fake), fake.size()));

    // Real, decodable pictures on each side of the limit.
    const std::string tooWide = encodedPng(Image::kMaxSide + 1, 1, folder);
    EXPECT_FALSE(image->initWithImageData(raw(tooWide), tooWide.size()));
    EXPECT_EQ(Texture2D::createWithData(raw(tooWide), tooWide.size()), nullptr);
    const std::string atLimit = encodedPng(Image::kMaxSide, 1, folder);
    // The same object that has just refused two pictures loads this one, so a failure does not
    // spoil it for later use.
    EXPECT_TRUE(image->initWithImageData(raw(atLimit), atLimit.size()));
    EXPECT_EQ(image->getWidth(), Image::kMaxSide);
    RefPtr<Texture2D> texture(Texture2D::createWithData(raw(atLimit), atLimit.size()));
    ASSERT_NE(texture.get(), nullptr);
    EXPECT_EQ(texture->getPixelsWide(), Image::kMaxSide);
}

TEST_F(ImageTest, ReloadInPlaceRestoresTheFilesPixels) {
    RefPtr<Image> source(Image::create());
    ASSERT_TRUE(source->initWithRawData(kPixels.data(), 3, 2));
    const std::string path = folder.file("layer.png");
    ASSERT_TRUE(source->saveToFile(path));

    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithImageFile(path));
    Image* const same = image.get();
    // Byte 0 is the red of the first pixel, 255 before; byte 7 is the alpha of the second, 128
    // before. Both really change, so the reload has something to undo.
    image->getData()[0] = 7;  // painted
    image->getData()[7] = 9;
    ASSERT_NE(bytesOf(*image), kPixels);
    // A texture made from the painted image still knows the picture's file.
    RefPtr<Texture2D> painted(Texture2D::createWithImage(image.get()));
    EXPECT_EQ(painted->getFile(), path);
    // Loading again into the same object replaces the painted pixels, so holders of the pointer
    // see the file's picture.
    ASSERT_TRUE(image->initWithImageFile(path));
    EXPECT_EQ(image.get(), same);
    EXPECT_EQ(bytesOf(*image), kPixels);
}

TEST_F(ImageTest, TextureKeepsTheImagesPixelsAndUpdates) {
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithRawData(kPixels.data(), 3, 2));
    RefPtr<Texture2D> texture(Texture2D::createWithImage(image.get()));
    ASSERT_NE(texture.get(), nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(3, 2));
    EXPECT_EQ(texture->getPixels(), kPixels);
    // Reads the pixels back out of the texture into a separate image, so this checks the way back
    // as well.
    RefPtr<Image> copy(texture->newImage());
    EXPECT_EQ(bytesOf(*copy), kPixels);

    const unsigned char one[4] = {1, 2, 3, 4};
    RefPtr<Image> small(Image::create());
    small->initWithRawData(one, 1, 1);
    // The new image has another size on purpose: the texture must take over its dimensions along
    // with its pixels.
    ASSERT_TRUE(texture->updateWithImage(small.get()));
    EXPECT_EQ(texture->getPixelsWide(), 1);
    EXPECT_EQ(texture->getPixels(), std::vector<uint8_t>(one, one + 4));

    RefPtr<Image> empty(Image::create());
    EXPECT_EQ(Texture2D::createWithImage(empty.get()), nullptr);
    EXPECT_EQ(Texture2D::createWithImage(nullptr), nullptr);
}

}  // namespace

// --- damaged pictures -------------------------------------------------------------------

namespace {

// Copies of shipped pictures with the ancillary chunks (cHRM, tRNS, bKGD, tIME) on
// which a cut or a flipped bit once made the decoder loop for ever (kept with the
// fuzz seeds, so re-rendered art cannot take the case away).
const std::string kPictureSeeds = std::string(VARNELLE_RESOURCES) + "/../fuzz/corpus/picture/";
const char* const kChunkyPictures[] = {"dian.png", "jindutiao.png", "jindu.png"};

// Makes every proper prefix of the file, the empty one included, and copies with a single bit
// flipped. A file of 1000 bytes gives 1000 cuts, and flips in bytes 0 to 399 and then at 400, 497
// and so on to 982: 407 bytes * 8 bits = 3256, so 4256 copies in all.
std::vector<std::string> damagedCopies(const std::string& png) {
    std::vector<std::string> out;
    for (size_t cut = 0; cut < png.size(); ++cut) out.push_back(png.substr(0, cut));
    // Every bit of the chunks before the image data, and a spread of the rest.
    for (size_t byte = 0; byte < png.size(); byte += byte < 400 ? 1 : 97)
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = png;
            flipped[byte] = char(flipped[byte] ^ (1 << bit));
            out.push_back(std::move(flipped));
        }
    return out;
}

}  // namespace

TEST_F(ImageTest, CutAndFlippedPngsFailQuicklyWithAReasonAndNoFlood) {
    for (const char* name : kChunkyPictures) {
        SCOPED_TRACE(name);
        const std::string png = readFile(kPictureSeeds + name);
        // Stops here if the seed is missing: readFile would give an empty string, and there would
        // be no copies to test.
        ASSERT_GT(png.size(), 100u);
        RefPtr<Image> whole(Image::create());
        // The undamaged picture must load first, or the failures below would prove nothing about
        // the damage.
        ASSERT_TRUE(whole->initWithImageData(raw(png), png.size())) << whole->getError();
        const std::vector<std::string> copies = damagedCopies(png);
        const std::string errFile = folder.file("stderr.txt");
        // A load that never returns would hang the test program itself, so the loads run in a
        // child with a limit, and its error output goes to a file that can be measured afterwards.
        const bool done = testsupport::finishesInChild(
            [&] {
                for (const std::string& bytes : copies) {
                    RefPtr<Image> image(Image::create());
                    // No copy may load, not even one with a single wrong bit. A PNG checksum
                    // detects any one-bit error in a chunk's type or data, and the signature and
                    // the chunk lengths can be checked by themselves.
                    if (image->initWithImageData(raw(bytes), bytes.size())) return false;
                    if (image->getError().empty()) return false;
                }
                return true;
            },
            20, errFile);
        EXPECT_TRUE(done) << copies.size() << " damaged copies: a load hung, succeeded or gave no reason";
        // The decoder never sees them, so it prints nothing.
        EXPECT_LT(std::filesystem::file_size(errFile), 4096u);
    }
}

TEST_F(ImageTest, ThePngCheckNamesWhatIsWrong) {
    const std::string png = readFile(kPictureSeeds + "dian.png");
    ASSERT_TRUE(Image::checkPngStructure(raw(png), png.size()));
    // Bytes after IEND are nobody's business.
    const std::string tail = png + "trailing";
    EXPECT_TRUE(Image::checkPngStructure(raw(tail), tail.size()));
    struct Case {
        std::string bytes;
        const char* why;
    };
    std::string longChunk = png;  // cHRM's length at byte 49 made to run past the end
    longChunk[49] = '\x7f';
    std::string badCrc = png;
    badCrc[60] = char(badCrc[60] ^ 1);
    std::string badType = png;
    badType[53] = '1';
    // The whole picture with every IDAT chunk left out: each chunk still whole, with
    // its right CRC, up to IEND.
    std::string noData = png.substr(0, 8);
    for (size_t pos = 8; pos + 12 <= png.size();) {
        const size_t length = (size_t(uint8_t(png[pos])) << 24) | (size_t(uint8_t(png[pos + 1])) << 16) |
                              (size_t(uint8_t(png[pos + 2])) << 8) | size_t(uint8_t(png[pos + 3]));
        if (png.compare(pos + 4, 4, "IDAT") != 0) noData += png.substr(pos, 12 + length);
        pos += 12 + length;
    }
    ASSERT_EQ(noData.compare(noData.size() - 8, 4, "IEND"), 0);
    ASSERT_LT(noData.size(), png.size());
    // Signature, header and end alone.
    const std::string bare = png.substr(0, 33) + noData.substr(noData.size() - 12);
    ASSERT_EQ(bare.compare(12, 4, "IHDR"), 0);
    const Case cases[] = {
        {noData, "no image data"},
        {bare, "no image data"},
        {png.substr(0, 100), "no IEND"},
        {longChunk, "runs past the end"},
        {badCrc, "CRC error"},
        {badType, "bad chunk type"},
        {png.substr(0, 7), "not a PNG"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(Image::checkPngStructure(raw(c.bytes), c.bytes.size(), &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // A download is refused with the same reason.
    RefPtr<Image> image(Image::create());
    EXPECT_FALSE(image->initWithImageData(raw(bare), bare.size()));
    EXPECT_NE(image->getError().find("no image data"), std::string::npos) << image->getError();
}

TEST_F(ImageTest, ADamagedPictureFileDrawsThePlaceholderWithOneLine) {
    const std::string png = readFile(kPictureSeeds + "dian.png");
    const std::string path = folder.write("dian_cut.png", png.substr(0, 190));  // inside bKGD
    ::testing::internal::CaptureStderr();
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    // The second request must be answered from the cache: the same texture comes back and nothing
    // more is printed.
    Texture2D* again = TextureCache::getInstance()->addImage(path);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(again, texture);
    // Counts line ends over both calls, so a message repeated for the second request would fail
    // here.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("dian_cut.png"), std::string::npos) << err;
    // The cache is shared by the whole process; without this the placeholder would stay in it for
    // later tests.
    TextureCache::getInstance()->removeAllTextures();
}

namespace {

// A PNG made here byte by byte: 8-bit RGB (2) or RGBA (6), every row filtered
// with the filter `filterOf(row)` (0 none .. 4 Paeth), the zlib stream in stored
// blocks split over two IDAT chunks; a tRNS chunk when asked.
struct MadePng {
    std::string bytes;
    std::vector<unsigned char> rgba;  // what it shows
};

void putBe32(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(char((v >> shift) & 0xff));
}

void putChunk(std::string& png, const char* type, const std::string& body) {
    putBe32(png, uint32_t(body.size()));
    const std::string typed = std::string(type, 4) + body;
    png += typed;
    putBe32(png, Image::crc32(reinterpret_cast<const unsigned char*>(typed.data()), typed.size()));
}

// The PNG of the given straight RGBA pixels (alpha dropped for RGB).
MadePng encodePng(int w, int h, int colour, const std::vector<unsigned char>& rgba, int (*filterOf)(int),
                  bool transparentColour = false) {
    const int bpp = colour == 6 ? 4 : 3;
    MadePng made;
    made.rgba = rgba;
    std::vector<unsigned char> rows(size_t(w) * bpp * h);
    for (size_t i = 0; i < size_t(w) * h; ++i) std::copy(&rgba[i * 4], &rgba[i * 4] + bpp, &rows[i * bpp]);
    // The filtered scanlines, each after its filter byte.
    std::string raw;
    const size_t rowBytes = size_t(w) * bpp;
    for (int y = 0; y < h; ++y) {
        const int f = filterOf(y);
        raw.push_back(char(f));
        const unsigned char* row = &rows[size_t(y) * rowBytes];
        const unsigned char* up = y > 0 ? row - rowBytes : nullptr;
        for (size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= size_t(bpp) ? row[i - bpp] : 0, b = up ? up[i] : 0;
            const int c = up && i >= size_t(bpp) ? up[i - bpp] : 0;
            int predicted = 0;
            if (f == 1) predicted = a;
            if (f == 2) predicted = b;
            if (f == 3) predicted = (a + b) / 2;
            if (f == 4) {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            raw.push_back(char(uint8_t(row[i] - predicted)));
        }
    }
    // zlib: a header, stored blocks of at most 65535 bytes, the Adler-32 of the data.
    std::string z = "\x78\x01";
    for (size_t at = 0; at < raw.size();) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(char(n & 0xff));
        z.push_back(char(n >> 8));
        z.push_back(char(~n & 0xff));
        z.push_back(char((~n >> 8) & 0xff));
        z += raw.substr(at, n);
        at += n;
    }
    uint32_t s1 = 1, s2 = 0;
    for (unsigned char ch : raw) {
        s1 = (s1 + ch) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    putBe32(z, s2 << 16 | s1);

    made.bytes = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBe32(header, uint32_t(w));
    putBe32(header, uint32_t(h));
    header += std::string{char(8), char(colour), 0, 0, 0};
    putChunk(made.bytes, "IHDR", header);
    if (transparentColour) {
        // The colour of pixel (0, 0) becomes transparent.
        putChunk(made.bytes, "tRNS", std::string{0, char(made.rgba[0]), 0, char(made.rgba[1]), 0, char(made.rgba[2])});
        made.rgba[3] = 0;
    }
    putChunk(made.bytes, "IDAT", z.substr(0, z.size() / 2));
    putChunk(made.bytes, "IDAT", z.substr(z.size() / 2));
    putChunk(made.bytes, "IEND", "");
    return made;
}

MadePng makePng(int w, int h, int colour, int (*filterOf)(int), bool transparentColour = false) {
    std::vector<unsigned char> rgba(size_t(w) * h * 4);
    std::mt19937 rng(uint32_t(w * 131 + h));
    std::uniform_int_distribution<int> level(0, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Few levels, so that neighbours tie as often as they differ (Paeth's ties).
            const unsigned char px[4] = {uint8_t(level(rng) * 60), uint8_t(level(rng) * 90), uint8_t(x * 37 + y * 11),
                                         uint8_t(colour == 6 ? level(rng) * 80 + 15 : 255)};
            std::copy(px, px + 4, &rgba[(size_t(y) * w + x) * 4]);
        }
    return encodePng(w, h, colour, rgba, filterOf, transparentColour);
}

int cycleFilters(int row) { return row % 5; }

// What SDL_image makes of the same bytes, as straight RGBA rows.
std::vector<unsigned char> sdlDecode(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!s) return {};
    RefPtr<Image> image(Image::create());
    const bool ok = image->initWithSurface(s);
    SDL_FreeSurface(s);
    return ok ? std::vector<unsigned char>(image->getData(), image->getData() + image->getDataLen())
              : std::vector<unsigned char>();
}

struct FastPngCase {
    const char* name;
    int w, h, colour;
    bool transparentColour;
    int (*filterOf)(int) = cycleFilters;
};
void PrintTo(const FastPngCase& c, std::ostream* out) { *out << c.name; }

class FastPng : public ImageTest, public ::testing::WithParamInterface<FastPngCase> {};

}  // namespace

// Every row filter, both colour types, data over several chunks: the pictures
// decode to exactly their pixels, as SDL_image decodes them.
TEST_P(FastPng, DecodesEveryFilterAsSdlImageDoes) {
    const FastPngCase& k = GetParam();
    const MadePng png = makePng(k.w, k.h, k.colour, k.filterOf, k.transparentColour);
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithImageData(reinterpret_cast<const unsigned char*>(png.bytes.data()), png.bytes.size()))
        << image->getError();
    ASSERT_EQ(image->getWidth(), k.w);
    ASSERT_EQ(image->getHeight(), k.h);
    const std::vector<unsigned char> ours(image->getData(), image->getData() + image->getDataLen());
    EXPECT_EQ(ours, png.rgba);
    EXPECT_EQ(ours, sdlDecode(png.bytes));
}

INSTANTIATE_TEST_SUITE_P(Cases, FastPng,
                         ::testing::Values(FastPngCase{"Rgba", 37, 23, 6, false}, FastPngCase{"Rgb", 41, 19, 2, false},
                                           FastPngCase{"OnePixel", 1, 1, 6, false},
                                           FastPngCase{"RgbWithATransparentColour", 9, 7, 2, true},
                                           // The first row has no row above: Up, Average and Paeth read zeros.
                                           FastPngCase{"RgbaFirstRowUp", 23, 11, 6, false, [](int row) { return (row + 2) % 5; }},
                                           FastPngCase{"RgbFirstRowAverage", 29, 9, 2, false, [](int row) { return (row + 3) % 5; }},
                                           FastPngCase{"RgbaFirstRowPaeth", 6, 12, 6, false, [](int row) { return (row + 4) % 5; }},
                                           // Rows of Up alone, wider than a 16-byte block with a tail.
                                           FastPngCase{"RgbaAllUp", 70, 40, 6, false, [](int) { return 2; }},
                                           FastPngCase{"RgbAllUp", 33, 40, 2, false, [](int) { return 2; }}),
                         [](const ::testing::TestParamInfo<FastPngCase>& info) { return std::string(info.param.name); });

// Paeth's ties, made by hand: with left a, up b and corner c, a tie of a with c
// goes to a (a=40, b=10, c=20: both 10 from the guess 30) and a tie of b with c
// goes to b (a=10, b=40, c=20). Random pixels seldom meet these; a decoder that
// lets c win either tie shows other pixels here. The second row is Paeth-filtered,
// its second pixel the one predicted from the three.
TEST_F(ImageTest, PaethTiesGoToLeftThenUp) {
    // Red: a and c tie; green: b and c tie; blue: no tie (the guess is nearest c).
    const std::vector<unsigned char> pixels = {
        20, 20, 110, 255, /**/ 10, 40, 130, 255,  // corner, up
        40, 10, 90,  255, /**/ 77, 33, 55,  255,  // left, the predicted pixel
    };
    for (const int colour : {2, 6}) {
        const MadePng png = encodePng(2, 2, colour, pixels, [](int row) { return row == 0 ? 0 : 4; });
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(
            image->initWithImageData(reinterpret_cast<const unsigned char*>(png.bytes.data()), png.bytes.size()));
        EXPECT_EQ(bytesOf(*image), pixels) << "colour type " << colour;
        EXPECT_EQ(sdlDecode(png.bytes), pixels) << "colour type " << colour;
    }
}

// Image data that does not hold what the header says fails as SDL_image fails it,
// never with pixels made up: a filter that does not exist, and data cut short.
TEST_F(ImageTest, PngImageDataThatIsWrongIsNotDecoded) {
    MadePng bad = makePng(16, 8, 6, [](int row) { return row == 5 ? 7 : 0; });
    RefPtr<Image> image(Image::create());
    EXPECT_FALSE(image->initWithImageData(reinterpret_cast<const unsigned char*>(bad.bytes.data()), bad.bytes.size()));
    EXPECT_TRUE(image->empty());
    // Rows cut: the header says 8 rows of a 6-row picture.
    MadePng shorter = makePng(16, 6, 6, cycleFilters);
    const size_t rows = 8 + 8 + 4;  // IHDR's height field: signature, length and type, width
    shorter.bytes[rows + 3] = 8;
    const std::string ihdr = shorter.bytes.substr(12, 17);
    const uint32_t crc = Image::crc32(reinterpret_cast<const unsigned char*>(ihdr.data()), ihdr.size());
    for (int i = 0; i < 4; ++i) shorter.bytes[29 + i] = char((crc >> (24 - 8 * i)) & 0xff);
    const bool decoded =
        image->initWithImageData(reinterpret_cast<const unsigned char*>(shorter.bytes.data()), shorter.bytes.size());
    EXPECT_TRUE(!decoded || sdlDecode(shorter.bytes).size() == image->getDataLen())
        << "decoded where SDL_image does not";
}
