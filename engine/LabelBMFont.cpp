/*
 * Lays out text with a bitmap font and draws it from the font's page textures. A new font, text or
 * alignment runs layout(), which decodes the UTF-8, places the glyphs line by line and keeps
 * finished quads; draw() only walks these. Quads refer to pages by index, so whoever replaces the
 * pages must lay out again before the next draw, as setFntFile does.
 */
#include "engine/LabelBMFont.h"

#include <cmath>
#include <cstdio>

#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Code points of UTF-8 text; a malformed byte is skipped.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            extra = 0, cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07u;
        } else {
            ++i;
            continue;
        }
        // The whole sequence must lie inside the string before its bytes are read.
        bool ok = i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (!ok) {
            // Skips only the lead byte, so a good character behind a broken sequence survives: C3
            // 41 still yields "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace

LabelBMFont::LabelBMFont() { anchor_ = Vec2(0.5f, 0.5f); }

LabelBMFont* LabelBMFont::create() { return createObject<LabelBMFont>(); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, HAlign align) {
    return createObject<LabelBMFont>(text, fntFile, align);
}

bool LabelBMFont::init() { return init("", "", HAlign::Left); }

bool LabelBMFont::init(const std::string& text, const std::string& fntFile, HAlign align) {
    // Set directly, not through the setters, so that layout runs just once, from setFntFile.
    text_ = text;
    align_ = align;
    setFntFile(fntFile);
    return true;
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    // The old font goes first; an empty name or a failed load leaves a label of size zero without
    // quads.
    font_.reset();
    pages_.clear();
    if (!fntFile.empty()) font_ = BitmapFont::load(fntFile);
    if (font_) {
        // A page without a usable texture still gets a null entry, so that the glyphs' page
        // numbers keep matching.
        for (const std::string& page : font_->getPages()) {
            Texture2D* t = page.empty() ? nullptr : TextureCache::getInstance()->addImage(page);
            pages_.emplace_back(t && !t->isPlaceholder() ? t : nullptr);
        }
    }
    layout();
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::setAlignment(HAlign align) {
    if (align == align_) return;
    align_ = align;
    layout();
}

void LabelBMFont::layout() {
    quads_.clear();
    if (!font_) {
        setContentSize(Size());
        return;
    }
    const float lineHeight = font_->getLineHeight();
    struct Line {
        std::vector<Quad> quads;
        float width = 0;
    };
    // Starts with one line, so an empty text is still one line high.
    std::vector<Line> lines(1);
    uint32_t previous = 0;
    float pen = 0;
    for (uint32_t cp : decodeUtf8(text_)) {
        if (cp == '\n') {
            lines.back().width = pen;
            lines.emplace_back();
            pen = 0;
            previous = 0;
            continue;
        }
        const BitmapFont::Glyph* g = font_->findGlyph(cp);
        // A character the font lacks changes neither pen nor previous, so its neighbours are
        // kerned as if adjacent.
        if (!g) continue;
        if (previous) pen += font_->getKerning(previous, cp);
        // y measured down from the line's top for now.
        if (g->rect.size.width > 0 && g->rect.size.height > 0 && size_t(g->page) < pages_.size() &&
            pages_[size_t(g->page)])
            lines.back().quads.push_back(
                {g->rect, Rect(pen + g->xOffset, g->yOffset, g->rect.size.width, g->rect.size.height), g->page});
        // Also for glyphs that add no quad, such as a space.
        pen += g->xAdvance;
        previous = cp;
    }
    lines.back().width = pen;
    float width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    const float height = lineHeight * float(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        // With a widest line of 100, a line of 60 moves by 20 when centred and by 40 when
        // right-aligned.
        const float shift = align_ == HAlign::Left     ? 0
                            : align_ == HAlign::Center ? (width - lines[k].width) / 2
                                                       : width - lines[k].width;
        // Turns y upwards: two lines of 20 put the first top at 40, so a glyph with offset 3 and
        // height 10 gets its lower edge at 27.
        const float top = height - float(k) * lineHeight;
        for (Quad q : lines[k].quads) {
            q.box.origin = Vec2(q.box.origin.x + shift, top - q.box.origin.y - q.box.size.height);
            quads_.push_back(q);
        }
    }
    setContentSize(Size(width, height));
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& transform, float alpha) {
    // Alpha is rounded to a byte before the test, so 0.001 becomes 0 and draws nothing.
    const int a = int(std::lround(clampf(alpha, 0, 1) * 255));
    if (a == 0) return;
    const Color4B modulate(color_, uint8_t(a));
    for (const Quad& q : quads_) {
        // Never null: layout() keeps a quad only if its page has a texture.
        Texture2D* page = pages_[size_t(q.page)].get();
        const AffineTransform t = transform * AffineTransform::translation(q.box.getMinX(), q.box.getMinY());
        renderer.drawTexture(page, q.source, q.box.size, t, modulate, BlendMode::Normal);
    }
}

}  // namespace engine
