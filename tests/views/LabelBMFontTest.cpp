/*
 * Checks bitmap fonts from the text format up to drawn pixels. The parser tests need no scene; the
 * label tests write a small font and its page into a temporary resource folder, load them by
 * relative name and compare sizes and canvas pixels with figures worked out from that font. The
 * loading bar tests use the same page as a bar picture, because its red, green and transparent
 * parts show which share is visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/BitmapFont.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LabelBMFont.h"
#include "engine/LoadingBar.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "support/ResourceFolder.h"
#include "support/SceneTest.h"

using namespace engine;

namespace {

// The expected sizes below come from these numbers: 'A' advances 9, 'B' 10, the space 5, the pair
// AB is drawn 2 closer, and a line is 10 high. The space's line has extra blanks and a carriage
// return, which the parser has to accept.
const char* const kFont =
    "info face=\"Test Face\" size=8 bold=0 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=10 base=8 scaleW=32 scaleH=8 pages=1 packed=0\n"
    "page id=0 file=\"page.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=8 height=8 xoffset=1 yoffset=1 xadvance=10 page=0 chnl=15\n"
    "char id=32   x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\r\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

// The page: 'A' red (x 0..7), 'B' green (x 8..15), the rest transparent.
void writePage(const std::string& path) {
    // Zero bytes are transparent, so the loop fills just the left 16 columns.
    std::vector<unsigned char> px(32 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            unsigned char* p = &px[size_t(y * 32 + x) * 4];
            // Channel 0 is red and channel 1 green, so the glyph drawn can be told from its
            // colour.
            p[x < 8 ? 0 : 1] = 255;
            p[3] = 255;
        }
    RefPtr<Image> image(Image::create());
    image->initWithRawData(px.data(), 32, 8);
    image->saveToFile(path);
}

TEST(BitmapFontTest, ParsesTheTextFormat) {
    std::optional<BitmapFont> font = BitmapFont::parse(kFont);
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(font->getLineHeight(), 10);
    EXPECT_FLOAT_EQ(font->getBase(), 8);
    EXPECT_EQ(font->getPages(), std::vector<std::string>{"page.png"});
    EXPECT_EQ(font->glyphCount(), 3u);
    const BitmapFont::Glyph* b = font->findGlyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, Rect(8, 0, 8, 8));
    EXPECT_FLOAT_EQ(b->xOffset, 1);
    EXPECT_FLOAT_EQ(b->xAdvance, 10);
    // A character the font lacks gives null, not a substitute glyph.
    EXPECT_EQ(font->findGlyph('C'), nullptr);
    EXPECT_FLOAT_EQ(font->getKerning('A', 'B'), -2);
    // Kerning depends on the order of the pair: the font lists A then B, and B then A gets 0.
    EXPECT_FLOAT_EQ(font->getKerning('B', 'A'), 0);
}

// The named cases put one defect among otherwise good lines, so a failure points at the check that
// let it through. A defect in a single glyph or kerning line rejects the whole font.
TEST(BitmapFontTest, BrokenTextGivesNothing) {
    const std::string common = "common lineHeight=10 base=8\n";
    const std::string page = "page id=0 file=\"p.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9\n";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"garbage", "\x01\x02 binary = = junk"},
        {"no common line", page + glyph},
        {"zero line height", "common lineHeight=0 base=0\n" + page + glyph},
        {"no page", common + glyph},
        {"page id out of range", common + "page id=99 file=\"p.png\"\n" + glyph},
        {"no glyph", common + page},
        {"glyph with a bad number", common + page + "char id=65 x=abc y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9\n"},
        {"glyph missing a key", common + page + "char id=65 x=0 y=0 width=8 height=8\n"},
        {"negative size", common + page + "char id=65 x=0 y=0 width=-8 height=8 xoffset=0 yoffset=0 xadvance=9\n"},
        {"unterminated quote", common + "page id=0 file=\"p.png\n" + glyph},
        {"key without value", common + page + glyph + "kerning first second=1 amount=2\n"},
    };
    for (const auto& [what, text] : cases) EXPECT_FALSE(BitmapFont::parse(text)) << what;
}

class LabelBMFontTest : public testsupport::SceneTest {
protected:
    // The folder member is already the resource root here, so "fonts/test.fnt" resolves inside it.
    // The canvas is set before the scene starts running.
    void SetUp() override {
        folder.write("fonts/test.fnt", kFont);
        folder.write("fonts/broken.fnt", "common lineHeight=ten\n");
        writePage(folder.file("fonts/page.png"));
        drawOnCanvas(64, 40);
        SceneTest::SetUp();
    }
    // Window pixel (x, y), y up, after drawing the scene.
    Color4B pixel(int x, int y) {
        Director::getInstance()->drawScene();
        RefPtr<Image> shot(canvas->readPixels());
        // The image stores its top row first and the canvas is 40 high, so y 0 is row 39.
        return shot->getPixel(x, 39 - y);
    }

    testsupport::ResourceFolder folder;
};

TEST_F(LabelBMFontTest, SizesLinesWithAdvancesAndKerning) {
    LabelBMFont* label = LabelBMFont::create("AB", "fonts/test.fnt");
    ASSERT_TRUE(label->isLoaded());
    EXPECT_EQ(label->getContentSize(), Size(17, 10));  // 9 - 2 + 10
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    label->setString("A B\nB?");  // '?' is not in the font
    // The first line is 9 + 5 + 10 = 24, without kerning because the space parts A from B. The
    // second is 10, as the unknown '?' adds no width. Two lines make 20.
    EXPECT_EQ(label->getContentSize(), Size(24, 20));
    EXPECT_EQ(label->getGlyphCount(), 3u);  // the space has no picture
    label->setString("");
    // An empty string still takes the height of one line.
    EXPECT_EQ(label->getContentSize(), Size(0, 10));
}

TEST_F(LabelBMFontTest, DrawsGlyphsFromThePagePicture) {
    LabelBMFont* label = LabelBMFont::create("AB", "fonts/test.fnt");
    // With the anchor at the corner, the position is the label's bottom left and the pixel figures
    // can be added up directly.
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 10);
    scene->addChild(label);
    // 'A' covers x 10..17, y 11..18 (one below the line's top); 'B' from x 18.
    EXPECT_EQ(pixel(14, 15), Color4B(255, 0, 0, 255));
    // B starts at 10 + 9 - 2 + 1 = 18: A's advance, the kerning and B's own xoffset. It ends at x
    // 25, so x 30 below is background.
    EXPECT_EQ(pixel(22, 15), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixel(30, 15), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixel(14, 19), Color4B(0, 0, 0, 255));

    label->setString("AB\nB");
    label->setAlignment(LabelBMFont::HAlign::Right);  // the second line's B ends under the first's
    EXPECT_EQ(pixel(14, 25), Color4B(255, 0, 0, 255));  // the first line moved up a line
    // The second line is 10 wide in a label of 17, so it shifts right by 7 and its B covers x
    // 18..25 again. Aligned left it would start at x 11 and colour the pixel checked next.
    EXPECT_EQ(pixel(22, 15), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixel(14, 15), Color4B(0, 0, 0, 255));
}

TEST_F(LabelBMFontTest, MissingOrBrokenFontGivesAnEmptyLabel) {
    for (const char* file : {"fonts/none.fnt", "fonts/broken.fnt", ""}) {
        LabelBMFont* label = LabelBMFont::create("0%", file);
        ASSERT_NE(label, nullptr) << file;
        EXPECT_FALSE(label->isLoaded()) << file;
        // Without a font the size is zero in both directions, unlike the empty string in a loaded
        // font, which keeps its line height. The label still exists and remembers its text, so
        // callers need no null check.
        EXPECT_EQ(label->getContentSize(), Size()) << file;
        EXPECT_EQ(label->getString(), "0%");
        EXPECT_EQ(label->getGlyphCount(), 0u);
    }
}

TEST_F(LabelBMFontTest, LoadingBarShowsItsPercentFromTheLeft) {
    LoadingBar* bar = LoadingBar::create("fonts/page.png");  // 32 x 8
    EXPECT_EQ(bar->getContentSize(), Size(32, 8));
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(0, 0);
    scene->addChild(bar);
    EXPECT_EQ(pixel(2, 4), Color4B(0, 0, 0, 255));  // 0 % at the start
    bar->setPercent(25);                             // x 0..7: the red part
    EXPECT_EQ(pixel(2, 4), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(10, 4), Color4B(0, 0, 0, 255));
    // Half of 32 is 16 pixels, which brings in the green columns 8..15.
    bar->setPercent(50);
    EXPECT_EQ(pixel(10, 4), Color4B(0, 255, 0, 255));
    bar->setDirection(LoadingBar::Direction::Right);  // now x 16..31, the transparent half
    // Both pixels were coloured at 50 % from the left; black here shows that the visible half
    // moved, not just its direction setting.
    EXPECT_EQ(pixel(2, 4), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixel(10, 4), Color4B(0, 0, 0, 255));
}

TEST(LoadingBarTest, PercentIsClamped) {
    LoadingBar* bar = LoadingBar::create();
    struct Case {
        float in, out;
    };
    // NaN compares false with both limits, so a plain range check could let it through; it has to
    // become 0. Infinity ends at the upper limit like 150.
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{42.5f, 42.5f}, Case{100, 100}, Case{150, 100},
                          Case{std::nanf(""), 0}, Case{INFINITY, 100}}) {
        bar->setPercent(c.in);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.out) << c.in;
    }
    // This test has no fixture, so it resets the director itself.
    Director::getInstance()->reset();
}

}  // namespace
