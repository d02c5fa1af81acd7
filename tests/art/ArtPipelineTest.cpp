// The art check (scripts/make_art --check): the project's own pictures pass it, and
// on small fixtures it catches a tip mark too far from the tip offsets, a missing
// mark, a stray one, a PNG (or JPEG) of the wrong size, a brush pair of two sizes
// and black.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// A picture the game names as a JPEG: its source is "X.jpg.svg", its picture "X.jpg".
TEST(ArtPipeline, AJpegPictureMustBeThereAtItsSourcesSize) {
    struct Case {
        const char* name;
        int w, h;  // of the JPEG written; 0: none
        bool passes;
    };
    const Case cases[] = {{"matching", 120, 90, true}, {"another size", 120, 91, false}, {"no JPEG", 0, 0, false}};
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write("art/tips.tsv", "");
        folder.write("art/b/wall.jpg.svg", svg(120, 90, "<rect width=\"120\" height=\"90\" fill=\"#ffe9f1\"/>"));
        std::filesystem::create_directories(folder.file("res/b"));
        if (c.w > 0) {
            std::vector<unsigned char> px(size_t(c.w) * c.h * 4, 200);
            engine::RefPtr<engine::Image> image(engine::Image::create());
            ASSERT_TRUE(image->initWithRawData(px.data(), c.w, c.h));
            std::string bytes;
            ASSERT_TRUE(image->encode(engine::Image::Encoding::Jpeg, &bytes));
            folder.write("res/b/wall.jpg", bytes);
            image.reset();
            engine::AutoreleasePool::instance().drain();
        }
        // A PNG of the right size does not stand in for the JPEG.
        if (c.w == 0) writePng(folder.file("res/b/wall.png"), 120, 90);
        const Subprocess::Result r = makeArt({"--art", folder.file("art"), "--resources", folder.file("res")});
        EXPECT_EQ(r.code == 0, c.passes) << c.name << "\n" << r.err;
    }
}

}  // namespace

// The picture scripts, run on a copy of scripts/ (so that they write into a scratch
// tree), write exactly the sources and layouts that are committed: a script that
// no longer runs, or no longer draws what the game ships, is found here.
TEST(ArtPipeline, ThePictureScriptsWriteWhatIsCommitted) {
    namespace fs = std::filesystem;
    TempFolder scratch;
    fs::copy(kRoot + "/scripts", scratch.file("scripts"), fs::copy_options::recursive);
    fs::create_directories(scratch.file("resources"));  // the layouts' folder
    const fs::file_time_type before = fs::file_time_type::clock::now() - std::chrono::seconds(1);
    for (const char* script : {"make_gem_art.py", "make_nailart_art.py", "make_jewellery_art.py",
                               "make_showcase_art.py"}) {
        const Subprocess::Result r =
            Subprocess::run({"/usr/bin/env", "python3", scratch.file(std::string("scripts/") + script), "--svg-only"});
        ASSERT_EQ(r.code, 0) << script << ": " << r.err;
    }
    size_t written = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path())) {
        if (!entry.is_regular_file() || entry.last_write_time() < before) continue;
        const std::string relative = fs::relative(entry.path(), scratch.path()).string();
        if (relative.rfind("scripts/", 0) == 0) continue;
        ++written;
        std::ifstream ours(entry.path(), std::ios::binary), committed(kRoot + "/" + relative, std::ios::binary);
        ASSERT_TRUE(committed) << relative << " is written by a script but not committed";
        const std::string a((std::istreambuf_iterator<char>(ours)), {}), b((std::istreambuf_iterator<char>(committed)), {});
        EXPECT_TRUE(a == b) << relative << " differs from what the script writes";
    }
    EXPECT_GT(written, 1000u) << "the scripts wrote next to nothing";
}
