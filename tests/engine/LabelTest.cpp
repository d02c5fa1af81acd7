/*
 * Creates text labels and checks the font they pick, how they break lines, the size they report,
 * the text they keep and the pixels they draw. Font search paths, the resource root and the
 * director are shared by the whole process, so the fixture puts them back after a test and skips
 * when the two system fonts are absent. An empty font name leaves the choice to the search paths
 * and the script of the text. Tests that draw lend the director the renderer of a local canvas,
 * run one frame, and take the renderer back before the canvas goes. The right-to-left tests need
 * no scene: they read the label's own texture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "engine/Texture2D.h"
#include "support/PixelProbe.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

const std::string kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// U+FFFD in UTF-8. It is three bytes long, which matters wherever sizes are counted.
const std::string kReplacement = "\xEF\xBF\xBD";

// The separator goes before each line but the first, so {"a", "b"} with " " gives "a b" and an
// empty list gives "". Tests use it to rebuild the source text from wrapped lines.
std::string joined(const std::vector<std::string>& lines, const std::string& sep) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? sep : "") + lines[i];
    return out;
}

// Width of a text on one line, in the same font and size.
float oneLineWidth(const std::string& text, float size) {
    // No area is passed, so the label cannot wrap and its content width is that of the text
    // itself.
    return Label::createWithTTF(text, "", size)->getContentSize().width;
}

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the skip below: TearDown runs for skipped tests too and would otherwise set
        // an empty root.
        root = FileUtils::getInstance()->getResourceRoot();
        if (!std::filesystem::exists(kLatinFont) || !std::filesystem::exists(kCjkFont))
            GTEST_SKIP() << "system fonts missing (fonts-dejavu-core, fonts-wqy-microhei)";
    }
    void TearDown() override {
        // A test may have pointed the search paths at broken files; later tests expect the system
        // fonts again.
        Label::resetFontSearchPaths();
        FileUtils::getInstance()->setResourceRoot(root);
        Director::getInstance()->reset();
    }
    std::string root;
};

TEST_F(LabelTest, PlainTextTakesItsRenderedSize) {
    Label* label = Label::createWithTTF("Hello", "", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getFontPath(), kLatinFont);
    EXPECT_EQ(label->getLineCount(), 1u);
    EXPECT_GT(label->getContentSize().width, 30);
    EXPECT_GT(label->getRenderedHeight(), 20);
    // Without a fixed area the content height is the text height.
    // FixedAreaKeepsItsSizeAndReportsTheTextHeight shows the two apart.
    EXPECT_EQ(label->getContentSize().height, label->getRenderedHeight());
    ASSERT_NE(label->getTexture(), nullptr);

    // Copied before the same label is resized. Doubling the font size should about double the
    // width, and the factor 1.8 leaves room for rounding: a width of 60 has to grow past 108.
    const float small = label->getContentSize().width;
    label->setFontSize(48);
    EXPECT_GT(label->getContentSize().width, small * 1.8f);

    // Empty text gives no lines at all, not one empty line, and no texture, so code that uses
    // getTexture() has to allow for null.
    label->setString("");
    EXPECT_EQ(label->getLineCount(), 0u);
    EXPECT_EQ(label->getRenderedHeight(), 0);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelTest, NarrowerAreaWrapsIntoMoreLines) {
    const std::string text = "The quick brown fox jumps over the lazy dog and runs far away";
    // Starting from zero, the first pass only asks for at least one line with some height; later
    // passes compare with the wider area before them.
    size_t previous = 0;
    float previousHeight = 0;
    // Width 0 means no wrapping. The other widths go down, and the steps are large enough that
    // each one has to add a line.
    for (float width : {0.f, 600.f, 300.f, 150.f, 80.f}) {
        SCOPED_TRACE(width);
        // Height 0 lets the area grow with the text.
        Label* label = Label::createWithTTF(text, "", 20, Size(width, 0));
        EXPECT_GT(label->getLineCount(), previous);
        EXPECT_GT(label->getRenderedHeight(), previousHeight);
        previous = label->getLineCount();
        previousHeight = label->getRenderedHeight();
        // Breaks only at spaces, nothing lost, every line fits the area.
        EXPECT_EQ(joined(label->getLines(), " "), text);
        // With width 0 the content is as wide as the text, so there is no area to compare with.
        if (width > 0) {
            EXPECT_EQ(label->getContentSize(), Size(width, label->getRenderedHeight()));
            for (const std::string& line : label->getLines()) EXPECT_LE(oneLineWidth(line, 20), width) << line;
        }
    }
}

TEST_F(LabelTest, WordLongerThanTheLineIsCut) {
    const std::string word = "Supercalifragilisticexpialidocious";
    // The area is 60 wide, far too narrow for the word, so it has to be cut inside the word.
    // Joining with "" gives the text back only because the space before "tiny" stays inside a
    // line; a break at the space would drop it, as the wrapping test above shows.
    Label* label = Label::createWithTTF(word + " tiny", "", 20, Size(60, 0));
    ASSERT_GT(label->getLineCount(), 3u);
    // The pieces run on: the next word may share the line with the word's tail.
    EXPECT_EQ(joined(label->getLines(), ""), word + " tiny");
    for (const std::string& line : label->getLines()) EXPECT_LE(oneLineWidth(line, 20), 60.f) << line;

    // An area narrower than one glyph still makes progress, one character a line.
    Label* tiny = Label::createWithTTF("WWW", "", 20, Size(1, 0));
    // There is no empty line before the first W, although even that one does not fit.
    EXPECT_EQ(tiny->getLines(), (std::vector<std::string>{"W", "W", "W"}));
}

TEST_F(LabelTest, NewlinesStartParagraphs) {
    Label* label = Label::createWithTTF("one\n\nthree", "", 20);
    // The empty paragraph between the two newlines is kept as a line of its own.
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"one", "", "three"}));
    Label* single = Label::createWithTTF("one", "", 20);
    // Three lines should be about three times as high as one. If the empty line took no height the
    // ratio would be near 2 and fall below 2.5.
    EXPECT_GT(label->getRenderedHeight(), 2.5f * single->getRenderedHeight());
}

TEST_F(LabelTest, CjkTextWrapsBetweenCharactersInTheCjkFont) {
    const std::string text = "我们一起去美甲店做漂亮的指甲吧今天天气很好";
    Label* one = Label::createWithTTF(text, "", 20);
    EXPECT_EQ(one->getFontPath(), kCjkFont);
    EXPECT_EQ(one->getLineCount(), 1u);

    Label* label = Label::createWithTTF(text, "", 20, Size(100, 0));
    EXPECT_EQ(label->getFontPath(), kCjkFont);
    // The 21 characters are each about as wide as the font size, so some five of them fit in 100.
    // Asking for four lines leaves room for differing metrics.
    EXPECT_GE(label->getLineCount(), 4u);
    EXPECT_EQ(joined(label->getLines(), ""), text);
    for (const std::string& line : label->getLines()) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(Label::createWithTTF(line, "", 20)->getContentSize().width, 100.f) << line;
    }
    // Japanese and Korean go to the same font; mixed Latin stays on it too.
    EXPECT_EQ(Label::createWithTTF("ありがとう", "", 20)->getFontPath(), kCjkFont);
    EXPECT_EQ(Label::createWithTTF("안녕하세요", "", 20)->getFontPath(), kCjkFont);
    // A label has one font for its whole text, so two CJK characters are enough to move the Latin
    // word as well.
    EXPECT_EQ(Label::createWithTTF("Nail 美甲", "", 20)->getFontPath(), kCjkFont);
}

TEST_F(LabelTest, ClosingPunctuationNeverStartsALine) {
    const std::string text = "你好，世界。我们（一起）去吧！好的，再见。";
    // Several widths make the breaks fall at different characters, so that punctuation meets the
    // edge of the area in more than one place.
    for (float width : {40.f, 50.f, 60.f, 70.f, 90.f, 110.f}) {
        Label* label = Label::createWithTTF(text, "", 20, Size(width, 0));
        EXPECT_EQ(joined(label->getLines(), ""), text);
        for (const std::string& line : label->getLines()) {
            // rfind with position 0 can only match at the very start, so it returns 0 exactly when
            // the line begins with the mark.
            for (const char* bad : {"，", "。", "！", "）"}) EXPECT_NE(line.rfind(bad, 0), 0u) << width << ": " << line;
            // The opening bracket is three bytes in UTF-8, hence the last three bytes are
            // compared. It must not be left behind at a line's end. The size test comes first
            // because size() - 3 would wrap around on a shorter line.
            EXPECT_FALSE(line.size() >= 3 && line.compare(line.size() - 3, 3, "（") == 0) << line;
        }
    }
}

TEST_F(LabelTest, FixedAreaKeepsItsSizeAndReportsTheTextHeight) {
    Label* label = Label::createWithTTF("Some words that wrap over lines", "", 18, Size(120, 0));
    const float h = label->getRenderedHeight();
    // The text has to wrap for the check to mean anything: h is then the height of several lines.
    ASSERT_GT(label->getLineCount(), 1u);
    // The text-area recipe of the privacy popup: measure, then give it room.
    label->setDimensions(120, h + 50);
    // The content size follows the area while the text height stays, since the width and so the
    // line breaks are unchanged. With h = 60 the area is 110 high and the text still 60.
    EXPECT_EQ(label->getContentSize(), Size(120, h + 50));
    EXPECT_EQ(label->getRenderedHeight(), h);
}

// A byte that cannot be part of a valid sequence gives one replacement of its own, so the
// surrogate's three bytes give three. A valid beginning that breaks off counts once: \xE2\x82
// followed by z gives one replacement and the z. Of the control characters in the table, the tab
// becomes a space, the newline stays, and the others are dropped.
TEST_F(LabelTest, CleanTextReplacesInvalidUtf8) {
    const std::string r = kReplacement;
    // Some literals are split, as in "a\xFF" "b", because a hex escape takes in all hex digits
    // that follow and b is one. The case with the zero byte gives its length, or the string would
    // end at that byte.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a" + r + "b"},
        {"\xC3", r},                       // truncated at the end
        {"\xE2\x82z", r + "z"},            // truncated in the middle: one replacement
        {"\xC0\xAF", r + r},               // overlong
        {"\xED\xA0\x80", r + r + r},       // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
        {"\x80\x80", r + r},               // stray continuation bytes
        {"a\tb\x01" "c\r\n\x7F" "d", "a bc\nd"},
        {std::string("x\0y", 3), "xy"},
    };
    for (const Case& c : cases) EXPECT_EQ(Label::cleanText(c.in), c.out) << c.in;
}

TEST_F(LabelTest, InvalidTextStillDrawsWithReplacements) {
    Label* label = Label::createWithTTF("ok\xFF\xFE" "fine\xC3", "", 20);
    // getString() returns the cleaned text, not what was passed in. \xFF and \xFE each become a
    // replacement, and so does the lone lead byte at the end.
    EXPECT_EQ(label->getString(), "ok" + kReplacement + kReplacement + "fine" + kReplacement);
    EXPECT_GT(label->getContentSize().width, 0);
    // Setting the text later cleans it as well. Two bytes of a four-byte character are one broken
    // beginning, so one replacement.
    label->setString(std::string("\xF0\x9F", 2));
    EXPECT_EQ(label->getString(), kReplacement);
}

TEST_F(LabelTest, LongTextIsCappedWithoutSplittingACharacter) {
    Label* ascii = Label::createWithTTF(std::string(10000, 'x'), "", 12, Size(300, 0));
    // The cap counts bytes; for ASCII that is also the number of characters.
    EXPECT_EQ(ascii->getString().size(), Label::kMaxLength);

    std::string han;
    for (int i = 0; i < 2000; ++i) han += "\xE6\xBC\xA2";  // 6000 bytes
    Label* cjk = Label::createWithTTF(han, "", 12, Size(300, 0));
    const std::string& kept = cjk->getString();
    // Integer division rounds down to whole three-byte characters: a cap of 100 would keep 99
    // bytes.
    EXPECT_EQ(kept.size(), Label::kMaxLength / 3 * 3);
    // Cleaning would turn half a character at the end into a replacement, so unchanged text means
    // the cut fell between characters.
    EXPECT_EQ(Label::cleanText(kept), kept);
    EXPECT_GT(cjk->getLineCount(), 10u);
}

TEST_F(LabelTest, GameFontIsFoundThroughTheSearchPaths) {
    testsupport::TempFolder folder;
    // copy_file does not make folders, so this one has to exist first.
    std::filesystem::create_directories(folder.file("fonts"));
    // The same font under another path: only the path can tell which of the two a label took.
    std::filesystem::copy_file(kLatinFont, folder.file("fonts/game.ttf"));
    FileUtils::getInstance()->setResourceRoot(folder.path());
    EXPECT_EQ(Label::createWithTTF("Hi", "fonts/game.ttf", 20)->getFontPath(), folder.file("fonts/game.ttf"));
    // Characters the game font lacks take the CJK font.
    EXPECT_EQ(Label::createWithTTF("你好", "fonts/game.ttf", 20)->getFontPath(), kCjkFont);
}

TEST_F(LabelTest, MissingOrBrokenFontFallsBackToTheDefault) {
    testsupport::TempFolder folder;
    const std::string broken = folder.write("broken.ttf", "this is not a font");
    // One name leads to no file, the other to a file that exists but cannot be read as a font.
    // Both have to end at the default.
    for (const std::string& name : {std::string("no/such/font.ttf"), broken}) {
        Label* label = Label::createWithTTF("Hi", name, 20);
        EXPECT_EQ(label->getFontPath(), kLatinFont) << name;
        EXPECT_GT(label->getContentSize().width, 0) << name;
    }
}

TEST_F(LabelTest, NoUsableFontDrawsNothing) {
    testsupport::TempFolder folder;
    const std::string broken = folder.write("broken.ttf", "garbage");
    // Going by the Thai test below, the lists are for the default font, CJK and other scripts.
    // Here none of them holds a font that loads.
    Label::setFontSearchPaths({"/no/such.ttf", broken}, {broken}, {broken});
    // Called after the paths change, so that fonts loaded for earlier labels are not used again.
    Label::purgeFonts();
    Label* label = Label::createWithTTF("Hello 你好", "", 20, Size(100, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontPath(), "");
    EXPECT_EQ(label->getTexture(), nullptr);
    // The given width stays and the height is that of the text, which is 0 here.
    EXPECT_EQ(label->getContentSize(), Size(100, 0));
    EXPECT_EQ(label->getString(), "Hello 你好");

    SoftwareCanvas canvas(64, 64);
    ASSERT_TRUE(canvas.ok());
    Director::getInstance()->setRenderer(&canvas.renderer());
    RefPtr<Scene> scene(Scene::create());
    Director::getInstance()->runWithScene(scene.get());
    scene->addChild(label);
    // There is nothing to compare in the picture: the frame just has to get through a label that
    // has no texture.
    Director::getInstance()->mainLoop(1.0f / 60);
    // The reset lets go of the scene while the renderer is still there. The renderer belongs to
    // the local canvas and the director outlives it, so the pointer is cleared before the test
    // returns.
    Director::getInstance()->reset();
    Director::getInstance()->setRenderer(nullptr);
}

TEST_F(LabelTest, DrawsInItsColourFromTheTopOfItsArea) {
    SoftwareCanvas canvas(200, 200);
    ASSERT_TRUE(canvas.ok());
    // The window is as large as the canvas, so one unit is one pixel.
    Director::getInstance()->setWinSize(Size(200, 200));
    Director::getInstance()->setRenderer(&canvas.renderer());
    RefPtr<Scene> scene(Scene::create());
    Director::getInstance()->runWithScene(scene.get());

    // A 200 x 200 area filling the window; one line of text hangs from its top.
    Label* label = Label::createWithTTF("HHHH", "", 40, Size(200, 200));
    // With the anchor in the corner, the area at position (0, 0) covers the window exactly.
    label->setAnchorPoint(Vec2(0, 0));
    label->setTextColor(Color4B(255, 0, 0, 255));
    scene->addChild(label);
    Director::getInstance()->mainLoop(1.0f / 60);
    RefPtr<Image> shot(canvas.readPixels());

    int redTop = 0, redBottom = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const Color4B c = testsupport::pixelAt(*shot, x, y);
            // Rows count upwards here, so y >= 150 is the top quarter, just enough for a line at
            // size 40. The limits on the three channels leave out faint edge pixels and the
            // background.
            if (c.r > 200 && c.g < 60 && c.b < 60) (y >= 150 ? redTop : redBottom)++;
        }
    EXPECT_GT(redTop, 100);
    EXPECT_EQ(redBottom, 0);

    Director::getInstance()->reset();
    Director::getInstance()->setRenderer(nullptr);
    // The window size is put back by hand to the one the layout tests use too.
    Director::getInstance()->setWinSize(Size(768, 1024));
}

}  // namespace

namespace {

// Not among the fonts the fixture asks for; the Thai test checks for it and skips alone.
const std::string kThaiFont = "/usr/share/fonts/truetype/tlwg/Loma.ttf";

// Columns [x0, x1) of a label's rendered text whose ink reaches the top `share` of
// the ink's height (0..1 of the image width each).
struct Ink {
    // Starts inside out so that the first ink pixel sets both ends. A result with left > right
    // means that no ink was found.
    float left = 1, right = 0;
};
// Takes two passes over the alpha channel: the first finds the top and bottom rows of the ink, the
// second collects the columns used between the top row and the limit. Without a texture or without
// ink it returns the untouched Ink.
Ink tallInk(const Label* label, float share) {
    const Texture2D* t = label->getTexture();
    Ink ink;
    if (!t) return ink;
    const int w = t->getPixelsWide(), h = t->getPixelsHigh();
    const std::vector<uint8_t>& px = t->getPixels();
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(size_t(y) * w + x) * 4 + 3] > 128) top = std::min(top, y), bottom = std::max(bottom, y);
    if (bottom < 0) return ink;
    // With ink in rows 10 to 50 and a share of 0.5 the limit is row 30. A share of 1 takes in all
    // rows.
    const int limit = top + int(float(bottom - top) * share);
    for (int y = top; y <= limit; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(size_t(y) * w + x) * 4 + 3] > 128) {
                ink.left = std::min(ink.left, float(x) / w);
                // x + 1 because the right end is exclusive: ink in the last column gives exactly
                // 1.
                ink.right = std::max(ink.right, float(x + 1) / w);
            }
    return ink;
}

}  // namespace

TEST_F(LabelTest, ThaiTextUsesAFontThatHasItsLetters) {
    if (!std::filesystem::exists(kThaiFont)) GTEST_SKIP() << "Thai font missing (fonts-tlwg-loma-ttf)";
    Label::setFontSearchPaths({kLatinFont}, {kCjkFont}, {kThaiFont});
    Label::purgeFonts();
    // The last text mixes scripts; its Latin word has to follow the Thai letters into their font.
    for (const char* text : {"เล่น", "ถัดไป", "Play เล่น"}) {
        Label* label = Label::createWithTTF(text, "", 24);
        EXPECT_EQ(label->getFontPath(), kThaiFont) << text;
        EXPECT_FALSE(label->isRightToLeft()) << text;
    }
    // Latin and CJK text keep their fonts.
    EXPECT_EQ(Label::createWithTTF("Play", "", 24)->getFontPath(), kLatinFont);
    EXPECT_EQ(Label::createWithTTF("美甲", "", 24)->getFontPath(), kCjkFont);
}

TEST_F(LabelTest, ArabicRunsRightToLeft) {
    // Alef (tall) then beh (low): read right to left, the alef stands on the right.
    const std::string alefBeh = "\xD8\xA7\xD8\xA8";
    Label* label = Label::createWithTTF(alefBeh, "", 48);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_TRUE(label->isRightToLeft());
    // Only the tall letter reaches the top 30 percent of the ink, so these columns show where the
    // alef stands.
    const Ink tall = tallInk(label, 0.3f);
    EXPECT_GT(tall.left, 0.5f) << "the alef is drawn on the left";
    // A Latin word around it does not turn the direction; its first letter does.
    EXPECT_FALSE(Label::createWithTTF("ok " + alefBeh, "", 24)->isRightToLeft());
    // Digits do not settle the direction, so the first letter after "12" decides, and that is the
    // alef.
    EXPECT_TRUE(Label::createWithTTF("12 " + alefBeh + " ok", "", 24)->isRightToLeft());
}

TEST_F(LabelTest, RightToLeftLinesStartAtTheRight) {
    const std::string alefBeh = "\xD8\xA7\xD8\xA8";
    // For right-to-left text the alignment is mirrored: Left means the side where reading starts,
    // which is the right edge. The limits 0.6 and 0.4 are shares of the 300 wide area, of which
    // two letters fill little.
    for (const auto& [align, inkOnRight] : {std::pair{Label::HAlign::Left, true}, std::pair{Label::HAlign::Right, false}}) {
        Label* label = Label::createWithTTF(alefBeh, "", 24, Size(300, 0), align);
        const Ink all = tallInk(label, 1.0f);
        if (inkOnRight)
            EXPECT_GT(all.left, 0.6f);
        else
            EXPECT_LT(all.right, 0.4f);
    }
}
