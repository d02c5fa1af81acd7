#pragma once
// A bitmap font in the text ".fnt" format of the common bitmap-font tools:
// lines of a tag followed by key=value pairs ("info", "common", "page", "chars",
// "char", "kernings", "kerning"). Only what drawing needs is kept: the line
// height, the base line, the page pictures and each glyph's rectangle, offsets
// and advance, and kerning pairs. Unknown tags and keys are ignored.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

class BitmapFont {
public:
    struct Glyph {
        Rect rect;           // on its page picture, in pixels, y down
        float xOffset = 0;   // from the pen to the glyph's left edge
        float yOffset = 0;   // from the line's top down to the glyph's top edge
        float xAdvance = 0;  // pen movement after the glyph
        int page = 0;
    };

    // Nothing when the text lacks a "common" line with a positive line height,
    // a page, or any glyph, or when a line of those is malformed; then `why` says which.
    static std::optional<BitmapFont> parse(const std::string& text, std::string* why = nullptr);
    // The file through the search paths; page names are made relative to its folder.
    // A file that is there but cannot be read or parsed is logged once per run.
    static std::optional<BitmapFont> load(const std::string& file);

    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    // Page picture names in page order ("" for a missing id).
    const std::vector<std::string>& getPages() const { return pages_; }
    const Glyph* findGlyph(uint32_t codepoint) const;
    float getKerning(uint32_t first, uint32_t second) const;
    size_t glyphCount() const { return glyphs_.size(); }

    static constexpr int kMaxPages = 16;

private:
    float lineHeight_ = 0, base_ = 0;
    std::vector<std::string> pages_;
    std::map<uint32_t, Glyph> glyphs_;
    std::map<std::pair<uint32_t, uint32_t>, float> kernings_;
};

}  // namespace engine
