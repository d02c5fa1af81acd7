// The art check (scripts/make_art --check): the project's own pictures pass it, and
// on small fixtures it catches a tip mark too far from the tip offsets, a missing
// mark, a stray one, a PNG of the wrong size, a brush pair of two sizes and black.

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "support/Subprocess.h"
#include "support/TempFolder.h"

namespace {

using testsupport::Subprocess;
using testsupport::TempFolder;

const std::string kRoot = std::string(VARNELLE_RESOURCES) + "/..";

Subprocess::Result makeArt(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/env", "python3", kRoot + "/scripts/make_art", "--check"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Subprocess::run(argv);
}

// A real (blank) PNG of the size.
void writePng(const std::string& path, int w, int h) {
    std::vector<unsigned char> px(size_t(w) * h * 4, 0);
    engine::RefPtr<engine::Image> image(engine::Image::create());
    ASSERT_TRUE(image->initWithRawData(px.data(), w, h));
    ASSERT_TRUE(image->saveToFile(path));
    // Nothing runs a frame here, so the autoreleased image is let go by hand.
    image.reset();
    engine::AutoreleasePool::instance().drain();
}

std::string svg(int w, int h, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" + body +
           "</svg>\n";
}
std::string mark(double x, double y) {
    return "<circle id=\"tip\" cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) +
           "\" r=\"1\" fill=\"none\" stroke=\"none\"/>";
}

// One tool picture of 100 x 200 with its table row, checked on its own.
class ArtFixture {
public:
    Subprocess::Result check(const std::string& source, const std::string& row, int pngW = 100, int pngH = 200) {
        folder_.write("art/t/tool.svg", source);
        folder_.write("art/tips.tsv", row.empty() ? "" : "t/tool.png " + row + "\n");
        std::filesystem::create_directories(folder_.file("res/t"));
        writePng(folder_.file("res/t/tool.png"), pngW, pngH);
        return makeArt({"--art", folder_.file("art"), "--resources", folder_.file("res")});
    }
    const TempFolder& folder() const { return folder_; }

private:
    TempFolder folder_;
};

TEST(ArtPipeline, TheProjectsPicturesPassTheCheck) {
    const Subprocess::Result r = makeArt({});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("pictures checked"), std::string::npos) << r.out;
}

TEST(ArtPipeline, ATipMarkMustLieWithinThreePixelsOfTheOffsetsTip) {
    struct Case {
        const char* name;
        std::string body;
        const char* row;
        bool passes;
    };
    // a = b = 0.5 held at the centre: the tip is the top-left corner (0, 0).
    const Case cases[] = {
        {"on the corner", mark(0, 0), "offset 0.5 0.5", true},
        {"2.9 px off", mark(2.9, 0), "offset 0.5 0.5", true},
        {"3.2 px off", mark(0, 3.2), "offset 0.5 0.5", false},
        {"placed through a turned group",
         "<g transform=\"translate(50 100) rotate(90)\">" + mark(-100, 50) + "</g>", "offset 0.5 0.5", true},
        {"turned the wrong way", "<g transform=\"translate(50 100) rotate(-90)\">" + mark(-100, 50) + "</g>",
         "offset 0.5 0.5", false},
        // Held at (0.89, 0.22) like the spray: x = 0.11 w, on the top edge.
        {"spray anchor", mark(11, 0), "offset 0.78 0.78 0.89 0.22", true},
        {"spray offsets at the centre anchor", mark(11, 0), "offset 0.78 0.78", false},
        // Below the finger (b < 0): the lower-left corner.
        {"negative b", mark(0, 200), "offset 0.5 -0.5", true},
        {"clipper corner", mark(20, 180), "corner20", true},
        {"clipper corner missed", mark(20, 20), "corner20", false},
        {"no mark on a listed tool", "<circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#ffdcc8\"/>", "offset 0.5 0.5", false},
        {"a mark without a row", mark(0, 0), "", false},
    };
    for (const Case& c : cases) {
        ArtFixture fixture;
        const Subprocess::Result r = fixture.check(svg(100, 200, c.body), c.row);
        EXPECT_EQ(r.code == 0, c.passes) << c.name << "\n" << r.err;
    }
}

TEST(ArtPipeline, PicturesMustMatchTheirSourceAndKeepTheStyle) {
    struct Case {
        const char* name;
        std::string source;
        int pngW, pngH;
        bool passes;
    };
    const std::string plain = "<rect x=\"4\" y=\"4\" width=\"92\" height=\"192\" rx=\"12\" fill=\"#ffe07a\"/>";
    const Case cases[] = {
        {"matching", svg(100, 200, plain), 100, 200, true},
        {"PNG of another size", svg(100, 200, plain), 100, 199, false},
        {"no whole-pixel size",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10cm\" height=\"200\">" + plain + "</svg>", 100, 200,
         false},
        {"pure black", svg(100, 200, "<circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#000\"/>"), 100, 200, false},
    };
    for (const Case& c : cases) {
        ArtFixture fixture;
        const Subprocess::Result r = fixture.check(c.source, "", c.pngW, c.pngH);
        EXPECT_EQ(r.code == 0, c.passes) << c.name << "\n" << r.err;
    }
}

TEST(ArtPipeline, AListedToolMustHaveASource) {
    ArtFixture fixture;
    const Subprocess::Result r = fixture.check(svg(100, 200, mark(0, 0)), "offset 0.5 0.5\nt/other.png offset 0 0.5");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("t/other.png"), std::string::npos) << r.err;
}

TEST(ArtPipeline, BrushPairsMustBeOfOneSize) {
    for (const int blankWidth : {240, 239}) {
        ArtFixture fixture;
        std::filesystem::create_directories(fixture.folder().file("res/b"));
        writePng(fixture.folder().file("res/b/cream.png"), 240, 300);
        writePng(fixture.folder().file("res/b/cream0.png"), blankWidth, 300);
        const Subprocess::Result r =
            fixture.check(svg(100, 200, "<rect width=\"100\" height=\"200\" rx=\"20\" fill=\"#fff6e8\"/>"), "");
        EXPECT_EQ(r.code == 0, blankWidth == 240) << r.err;
    }
}

}  // namespace
