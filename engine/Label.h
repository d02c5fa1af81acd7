#pragma once
// TrueType text, drawn as a sprite whose texture is the rendered text. Default
// anchor (0.5, 0.5).
//
// Fonts: a font file named by the game is looked up through FileUtils (then as a
// path); when it is missing or broken the default system font is used. Text with
// a character that the font lacks uses a fallback system font that has them all
// (or most): the CJK fonts for CJK, kana or Hangul text, the other scripts' fonts
// (Thai) otherwise. When no font at all can be opened the label draws nothing.
//
// Shaping: text is shaped by HarfBuzz in its script (Arabic letters join, Thai
// marks sit on their letters). Text whose first letter is Arabic or Hebrew runs
// right to left, and its wrapped lines start at the right: left and right
// alignment swap sides for it.
//
// Text area: with a width > 0 the text wraps to it (Latin at spaces, CJK between
// characters, a word longer than the line is cut); with a height > 0 the area is
// that tall and the text sits at its top (what does not fit is cut off). The content
// size is the area where one is set, otherwise the rendered text's size.
// Invalid UTF-8 is replaced by U+FFFD and a text is capped at kMaxLength bytes.

#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

class Label : public Sprite {
public:
    enum class HAlign { Left, Center, Right };

    // An empty label in the default font at size 24.
    static Label* create();
    // fontFile "" picks the default font (with a CJK fallback).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(0, 0), HAlign align = HAlign::Left);
    bool init() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, HAlign align = HAlign::Left);
    const char* getKind() const override { return "Label"; }
    std::string getPictureFile() const override { return {}; }

    // The stored text is the cleaned one (replacements made, capped).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& c) { textColor_ = c; }
    const Color4B& getTextColor() const { return textColor_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontFile(const std::string& file);
    const std::string& getFontFile() const { return fontFile_; }
    // 0 for either side means "follow the text".
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(HAlign align);
    HAlign getHorizontalAlignment() const { return align_; }

    // Height of the rendered lines (0 for an empty text), whatever the area's height.
    float getRenderedHeight() const { return renderedHeight_; }
    // The lines after wrapping (trailing spaces of wrapped lines dropped).
    const std::vector<std::string>& getLines() const { return lines_; }
    size_t getLineCount() const { return lines_.size(); }
    // The font file used for the current text ("" when none could be opened).
    const std::string& getFontPath() const { return fontPath_; }
    // The text runs right to left (its first letter is Arabic or Hebrew).
    bool isRightToLeft() const { return rightToLeft_; }

    void draw(Renderer& renderer, const AffineTransform& transform, float alpha) override;

    static constexpr size_t kMaxLength = 4096;

    // System fonts tried in order: `latin` for most text, `cjk` for CJK text,
    // `other` for the scripts neither has. Tests replace them;
    // resetFontSearchPaths restores the built-in lists.
    static void setFontSearchPaths(std::vector<std::string> latin, std::vector<std::string> cjk,
                                   std::vector<std::string> other);
    // Keeps the built-in `other` list.
    static void setFontSearchPaths(std::vector<std::string> latin, std::vector<std::string> cjk);
    static void resetFontSearchPaths();
    // Closes every open font (they reopen on demand).
    static void purgeFonts();

    // Replaces invalid UTF-8 with U+FFFD, drops control characters other than
    // newline (a tab becomes a space) and caps the result at kMaxLength bytes
    // without splitting a character.
    static std::string cleanText(const std::string& text);

    Label();

private:
    void rebuild();
    std::string text_;
    std::string fontFile_;
    std::string fontPath_;
    float fontSize_ = 24;
    Size dimensions_;
    HAlign align_ = HAlign::Left;
    Color4B textColor_{255, 255, 255, 255};
    std::vector<std::string> lines_;
    float renderedHeight_ = 0;
    bool rightToLeft_ = false;
};

}  // namespace engine
