#pragma once
// Text drawn with a bitmap font (".fnt", see BitmapFont). Default anchor
// (0.5, 0.5). The content size is the text's box: the widest line by the
// number of lines times the font's line height. Lines break at '\n' only and
// are aligned within the box. Characters the font lacks are skipped.
//
// A missing or broken font file gives an empty label: no glyphs, size zero,
// nothing drawn (the text is still kept). A missing page picture leaves the
// glyphs of that page out.

#include <string>
#include <vector>

#include "engine/BitmapFont.h"
#include "engine/Node.h"

namespace engine {

class Texture2D;

class LabelBMFont : public Node {
public:
    enum class HAlign { Left, Center, Right };

    static LabelBMFont* create();
    // Never null short of memory.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, HAlign align = HAlign::Left);
    bool init() override;
    bool init(const std::string& text, const std::string& fntFile, HAlign align);
    const char* getKind() const override { return "LabelBMFont"; }
    std::string getPictureFile() const override { return fntFile_; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setAlignment(HAlign align);
    HAlign getAlignment() const { return align_; }
    // A font was read.
    bool isLoaded() const { return font_.has_value(); }
    // Glyphs laid out for the current text (those that will be drawn).
    size_t getGlyphCount() const { return quads_.size(); }

    void draw(Renderer& renderer, const AffineTransform& transform, float alpha) override;

    LabelBMFont();

private:
    struct Quad {
        Rect source;  // on the page picture
        Rect box;     // in the label, y up
        int page = 0;
    };
    void layout();

    std::string text_, fntFile_;
    HAlign align_ = HAlign::Left;
    std::optional<BitmapFont> font_;
    std::vector<RefPtr<Texture2D>> pages_;
    std::vector<Quad> quads_;
};

}  // namespace engine
