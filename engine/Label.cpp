/*
 * Turns a string into wrapped lines of TrueType text, renders them with SDL_ttf into one white
 * texture, and tints and places that texture when drawing. Text passes through cleanText before it
 * is stored, and decode relies on that because it does no validation of its own. A change of text,
 * font, size, area or alignment ends in rebuild, which picks a font, wraps, measures and renders
 * from scratch. Open fonts sit in one cache shared by the labels. A label uses a font only during
 * rebuild and keeps just its path, so closing the cache leaves finished textures usable.
 */
#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// Larger text is cut off rather than made into a texture no renderer takes.
constexpr int kMaxTextPixels = 8192;

const std::vector<std::string>& builtInLatinFonts() {
    static const std::vector<std::string> fonts{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    };
    return fonts;
}

const std::vector<std::string>& builtInCjkFonts() {
    static const std::vector<std::string> fonts{
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
    };
    return fonts;
}

// Scripts the Latin and CJK fonts lack (Thai first).
const std::vector<std::string>& builtInOtherFonts() {
    static const std::vector<std::string> fonts{
        "/usr/share/fonts/truetype/tlwg/Loma.ttf",
        "/usr/share/fonts/truetype/tlwg/Garuda.ttf",
        "/usr/share/fonts/opentype/tlwg/Loma.otf",
        "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSerif.ttf",
    };
    return fonts;
}

// Open fonts by (path, point size); a null entry remembers a file that would not open.
struct Fonts {
    std::vector<std::string> latin = builtInLatinFonts();
    std::vector<std::string> cjk = builtInCjkFonts();
    std::vector<std::string> other = builtInOtherFonts();
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    // Set once and not cleared by closeAll, so the purge hook is registered a single time however
    // often fonts are closed and reopened.
    bool purgeHooked = false;

    bool ready() {
        if (!TTF_WasInit() && TTF_Init() != 0) return false;
        if (!purgeHooked) {
            purgeHooked = true;
            Director::getInstance()->addPurgeHook([] { Label::purgeFonts(); });
        }
        return true;
    }

    // Returns the cached font or opens and caches it. A failed open is stored as null too, so a
    // missing file is tried once per size and not again until closeAll empties the map. A failure
    // of ready() is not stored, so that case is retried on the next call.
    TTF_Font* get(const std::string& path, int size) {
        if (path.empty() || !ready()) return nullptr;
        const auto key = std::make_pair(path, size);
        auto it = open.find(key);
        if (it != open.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        open[key] = font;
        return font;
    }

    // Returns the first font in list order that opens at this size. `chosen` is written only on
    // success, so the caller's path is untouched when nothing opens.
    TTF_Font* first(const std::vector<std::string>& paths, int size, std::string* chosen) {
        for (const std::string& p : paths)
            if (TTF_Font* f = get(p, size)) {
                *chosen = p;
                return f;
            }
        return nullptr;
    }

    // Pointers handed out by get() dangle after this, so none may be held across a purge. Null
    // entries are forgotten as well, which gives files that failed earlier another try.
    void closeAll() {
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
        open.clear();
    }
};

// The instance is never deleted, so it stays valid while other static objects are destroyed at
// exit.
Fonts& fonts() {
    static Fonts* instance = new Fonts();
    return *instance;
}

// --- characters --------------------------------------------------------------

struct Char {
    uint32_t cp;
    size_t offset;  // bytes into the string
    size_t length;
};

// Decodes text that is already clean UTF-8.
std::vector<Char> decode(const std::string& s) {
    std::vector<Char> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = uint8_t(s[i]);
        // The lead byte gives the length and its low bits start the code point; each following
        // byte adds six bits. For E4 B8 AD: 4, then 4 << 6 | 0x38 = 0x138, then 0x138 << 6 | 0x2D
        // = 0x4E2D.
        size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // Keeps the inner loop from reading past the end when a sequence is cut short.
        len = std::min(len, s.size() - i);
        uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1Fu) : len == 3 ? (b & 0x0Fu) : (b & 0x07u);
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (uint8_t(s[i + k]) & 0x3Fu);
        out.push_back({cp, i, len});
        i += len;
    }
    return out;
}

// Scripts written without spaces between words: a line may break between any two
// of their characters.
bool isCjk(uint32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// U+3000 is the ideographic space. It also falls in isCjk's ranges, so wrapping tests for spaces
// first.
bool isSpace(uint32_t c) { return c == ' ' || c == 0x3000; }

bool isArabic(uint32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool isHebrew(uint32_t c) { return (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F); }
bool isThai(uint32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
// Letters of any script decide the direction; digits, spaces and punctuation do not.
bool isStrongLtr(uint32_t c) {
    // U+00D7 and U+00F7 are the multiplication and division signs, which sit among the accented
    // Latin letters but are not letters.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c <= 0x058F && c != 0x00D7 && c != 0x00F7) ||
           (c >= 0x0900 && c <= 0x1FFF) || isCjk(c);
}

// How HarfBuzz is to shape a text: its direction from the first letter (Arabic
// and Hebrew read right to left) and the script that needs its own shaping rules
// (Arabic joining, Thai marks); other text lets HarfBuzz guess.
struct Shaping {
    bool rightToLeft = false;
    const char* script = "Zzzz";
};

// Direction and script are searched for separately. Digits followed by a Hebrew letter give right
// to left, while a Latin word followed by Arabic gives left to right with script "Arab". "Zzzz"
// doubles as the mark that no special script has been found yet, so the first one found wins.
Shaping shapingOf(const std::vector<Char>& chars) {
    Shaping s;
    bool directionFound = false;
    for (const Char& c : chars) {
        const bool rtl = isArabic(c.cp) || isHebrew(c.cp);
        if (!directionFound && (rtl || isStrongLtr(c.cp))) {
            s.rightToLeft = rtl;
            directionFound = true;
        }
        if (std::strcmp(s.script, "Zzzz") == 0) {
            if (isArabic(c.cp)) s.script = "Arab";
            else if (isHebrew(c.cp)) s.script = "Hebr";
            else if (isThai(c.cp)) s.script = "Thai";
        }
    }
    return s;
}

// Sets the font's direction and script (no effect without HarfBuzz).
void shapeWith(TTF_Font* font, bool rightToLeft, const char* script) {
    // These settings stay on the font, which the cache shares between labels, so rebuild has to
    // set both again before it measures or renders.
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, script);
}

// Punctuation that must not begin a line, and openers that must not end one.
bool noLineStart(uint32_t c) {
    static const char32_t kSet[] = U"、。，．：；？！）」』】〕〉》〗〙〛｝］｠ー・…‥ゝゞ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.:;?!)]}%";
    return std::char_traits<char32_t>::find(kSet, std::char_traits<char32_t>::length(kSet), c) != nullptr;
}

bool noLineEnd(uint32_t c) {
    static const char32_t kSet[] = U"（「『【〔〈《〖〘〚｛［｟([{";
    return std::char_traits<char32_t>::find(kSet, std::char_traits<char32_t>::length(kSet), c) != nullptr;
}

// --- measuring and wrapping ------------------------------------------------------

int textWidth(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    // A line that cannot be measured counts as width 0 and so does not widen the label.
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// `from` and `to` are character indices with `to` exclusive; the result is cut by byte offsets. A
// range of nothing but spaces gives an empty string.
std::string trimRight(const std::string& s, const std::vector<Char>& chars, size_t from, size_t to) {
    while (to > from && isSpace(chars[to - 1].cp)) --to;
    if (to <= from) return {};
    const size_t begin = chars[from].offset;
    const size_t end = chars[to - 1].offset + chars[to - 1].length;
    return s.substr(begin, end - begin);
}

// Greedy wrapping: each pass takes as many characters as fit, then moves the cut back to the
// nearest allowed break. Appends at least one line to `out`.
void wrapParagraph(TTF_Font* font, const std::string& para, int width, std::vector<std::string>& out) {
    const std::vector<Char> chars = decode(para);
    const size_t n = chars.size();
    // An empty paragraph still adds a line, so blank lines in the text keep their height.
    if (n == 0) {
        out.emplace_back();
        return;
    }
    // breakBefore[i]: a line may start at character i.
    std::vector<bool> breakBefore(n + 1, false);
    // The end of the text counts as a break, so trailing spaces that overflow the last line are
    // absorbed instead of forming a line of their own.
    breakBefore[n] = true;
    for (size_t i = 1; i < n; ++i) {
        const uint32_t prev = chars[i - 1].cp, cur = chars[i].cp;
        // A space is not a break position; it stays with the line before it, where trimRight
        // removes it.
        if (isSpace(cur)) continue;
        // After a space the punctuation rules are not consulted. They apply only to breaks next to
        // a CJK character.
        if (isSpace(prev)) breakBefore[i] = true;
        else if ((isCjk(prev) || isCjk(cur)) && !noLineStart(cur) && !noLineEnd(prev)) breakBefore[i] = true;
    }

    size_t start = 0;
    while (start < n) {
        // How many characters from `start` fit in the width.
        int extent = 0, count = 0;
        const char* rest = para.c_str() + chars[start].offset;
        // If measuring fails, the rest of the paragraph goes on one line.
        if (TTF_MeasureUTF8(font, rest, width, &extent, &count) != 0) count = int(n - start);
        // SDL_ttf reports the count in characters, not bytes, so it can be added to an index into
        // `chars`.
        const size_t limit = start + size_t(std::max(count, 0));
        size_t end;
        if (limit >= n) {
            end = n;
        } else {
            // Spaces overflowing the edge are dropped, so a break after them is fine.
            size_t j = limit;
            while (j < n && isSpace(chars[j].cp)) ++j;
            // For "ab cd" with room for two characters, limit is 2 and j is 3, so this line
            // becomes "ab" and the next starts at "c". Without this case the search below would
            // look for a break before the space.
            if (j > limit && breakBefore[j]) {
                end = j;
            } else {
                // For "ab cdef" with room for five characters, the search goes back from 5 to the
                // break at 3, giving "ab" and then "cdef".
                end = limit;
                while (end > start && !breakBefore[end]) --end;
                // A word longer than the line is cut where it overflows (one character at least).
                if (end == start) end = std::max(limit, start + 1);
            }
        }
        out.push_back(trimRight(para, chars, start, end));
        // `end` is at least start + 1 in each case above, even when not one character fits, so the
        // loop makes progress.
        start = end;
    }
}

}  // namespace

// --- text cleaning -----------------------------------------------------------------

std::string Label::cleanText(const std::string& text) {
    static const std::string kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(std::min(text.size(), kMaxLength));
    const size_t n = text.size();
    size_t i = 0;
    // Tests whether byte k exists and lies in lo..hi. Past the end it is false, so a sequence cut
    // off by the end of the text counts as malformed.
    auto cont = [&](size_t k, uint8_t lo, uint8_t hi) {
        if (k >= n) return false;
        const auto b = uint8_t(text[k]);
        return b >= lo && b <= hi;
    };
    while (i < n) {
        const auto b = uint8_t(text[i]);
        std::string piece;
        if (b < 0x80) {
            ++i;
            // Other control characters leave `piece` empty and vanish. A carriage return is among
            // them, so CR LF becomes a plain newline.
            if (b == '\t') piece = " ";
            else if (b == '\n' || (b >= 0x20 && b != 0x7F)) piece = std::string(1, char(b));
        } else {
            // Well-formed sequences per the Unicode table; anything else becomes one
            // U+FFFD for its longest valid-looking prefix.
            size_t len = 0;
            // Range allowed for the second byte. It is narrowed for four lead bytes: E0 and F0 to
            // exclude overlong forms, ED to exclude surrogates, F4 to stay within U+10FFFF.
            uint8_t lo = 0x80, hi = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) len = 2;
            else if (b >= 0xE0 && b <= 0xEF) {
                len = 3;
                if (b == 0xE0) lo = 0xA0;
                if (b == 0xED) hi = 0x9F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                len = 4;
                if (b == 0xF0) lo = 0x90;
                if (b == 0xF4) hi = 0x8F;
            }
            // Stray continuation bytes and the bytes C0, C1 and F5 to FF cannot start a sequence,
            // so each is replaced by itself.
            if (len == 0) {
                piece = kReplacement;
                ++i;
            } else {
                // Counts the bytes accepted so far, lead included. For E4 B8 41 it stops at 2:
                // those two bytes become one U+FFFD, and 41 is read next as "A".
                size_t k = 1;
                if (cont(i + 1, lo, hi)) {
                    ++k;
                    while (k < len && cont(i + k, 0x80, 0xBF)) ++k;
                }
                if (k == len) {
                    // decode may be used here because the whole sequence has just been checked.
                    const uint32_t cp = decode(text.substr(i, len)).front().cp;
                    // C1 controls draw as boxes; drop them like the C0 ones.
                    if (!(cp >= 0x80 && cp < 0xA0)) piece = text.substr(i, len);
                } else {
                    piece = kReplacement;
                }
                i += k;
            }
        }
        // The cap counts output bytes, since one bad byte grows to the three of U+FFFD. Stopping
        // before a piece that does not fit keeps characters whole and makes the result a true
        // prefix.
        if (out.size() + piece.size() > kMaxLength) break;
        out += piece;
    }
    return out;
}

// --- fonts -------------------------------------------------------------------------

void Label::setFontSearchPaths(std::vector<std::string> latin, std::vector<std::string> cjk,
                               std::vector<std::string> other) {
    // Labels already built keep their texture and font; the new lists count from their next
    // rebuild. Fonts in the cache stay open.
    fonts().latin = std::move(latin);
    fonts().cjk = std::move(cjk);
    fonts().other = std::move(other);
}

void Label::setFontSearchPaths(std::vector<std::string> latin, std::vector<std::string> cjk) {
    setFontSearchPaths(std::move(latin), std::move(cjk), builtInOtherFonts());
}

void Label::resetFontSearchPaths() {
    setFontSearchPaths(builtInLatinFonts(), builtInCjkFonts(), builtInOtherFonts());
}

void Label::purgeFonts() { fonts().closeAll(); }

// --- label -------------------------------------------------------------------------

Label::Label() = default;

Label* Label::create() { return createObject<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, HAlign align) {
    auto* label = new (std::nothrow) Label();
    if (!label) return nullptr;
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, align)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::init() { return initWithTTF("", "", 24, Size(0, 0), HAlign::Left); }

// Returns true even when no font opens, so a label without a usable font still exists and keeps
// its text. The fields are set directly and rebuild runs once, where the setters would each run
// it.
bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, HAlign align) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = cleanText(text);
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    // Negative sides become 0, which means "follow the text".
    dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    align_ = align;
    rebuild();
    return true;
}

void Label::setString(const std::string& text) {
    // The comparison uses cleaned text, so input that differs only in dropped characters causes no
    // rebuild.
    std::string clean = cleanText(text);
    if (clean == text_) return;
    text_ = std::move(clean);
    rebuild();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    rebuild();
}

void Label::setFontFile(const std::string& file) {
    if (file == fontFile_) return;
    fontFile_ = file;
    rebuild();
}

void Label::setDimensions(float width, float height) {
    const Size d(std::max(0.0f, width), std::max(0.0f, height));
    if (d == dimensions_) return;
    dimensions_ = d;
    rebuild();
}

void Label::setHorizontalAlignment(HAlign align) {
    if (align == align_) return;
    align_ = align;
    rebuild();
}

void Label::rebuild() {
    // Results are cleared first because several paths below return early; each must leave an empty
    // label rather than the previous text's picture.
    texture_.reset();
    rect_ = Rect();
    lines_.clear();
    renderedHeight_ = 0;
    rightToLeft_ = false;
    fontPath_.clear();
    const Size area = dimensions_;
    // Reads renderedHeight_ when called, so that must be set beforehand. A fixed side of the area
    // wins over the text's own size.
    auto finish = [&](float textWidth) {
        setContentSize(Size(area.width > 0 ? area.width : textWidth,
                            area.height > 0 ? area.height : renderedHeight_));
    };

    // Point sizes are whole numbers; at 72 dpi a point is a pixel.
    const int size = std::clamp(int(std::lround(fontSize_)), 1, 1024);
    Fonts& f = fonts();
    TTF_Font* font = nullptr;
    if (!fontFile_.empty()) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile_);
        // The path is recorded only if the font opened. Otherwise the default list is tried next.
        if ((font = f.get(path, size))) fontPath_ = path;
    }
    if (!font) font = f.first(f.latin, size, &fontPath_);
    const std::vector<Char> chars = decode(text_);
    // Characters a font cannot draw (spaces and the replacement mark need no glyph).
    auto missing = [&](TTF_Font* candidate) {
        size_t n = 0;
        for (const Char& c : chars)
            if (c.cp > ' ' && c.cp != 0xFFFD && !TTF_GlyphIsProvided32(candidate, c.cp)) ++n;
        return n;
    };
    // With no font at all, the count starts one above the highest possible, so the first fallback
    // that opens is taken even if it lacks every character.
    size_t lacking = font ? missing(font) : chars.size() + 1;
    if (lacking > 0) {
        // The fallbacks: the CJK fonts first for CJK text, the other scripts' first otherwise;
        // the first that draws everything, else the one that draws the most.
        const bool cjkText = std::any_of(chars.begin(), chars.end(), [](const Char& c) { return isCjk(c.cp); });
        const std::vector<std::string>* lists[2] = {&f.other, &f.cjk};
        if (cjkText) std::swap(lists[0], lists[1]);
        for (const std::vector<std::string>* list : lists) {
            for (const std::string& path : *list) {
                TTF_Font* candidate = f.get(path, size);
                if (!candidate) continue;
                const size_t m = missing(candidate);
                // Strictly fewer, so a tie keeps the earlier font. If the current font lacks 3
                // characters and two fallbacks lack 3 and 1, only the second replaces it.
                if (m < lacking) {
                    font = candidate;
                    fontPath_ = path;
                    lacking = m;
                }
                if (lacking == 0) break;
            }
            if (lacking == 0) break;
        }
    }
    // The label keeps its area as content size, with 0 for any side that follows the text.
    if (!font) {
        fontPath_.clear();
        finish(0);
        return;
    }

    // Lines are cut in reading order, so they are measured left to right; they are
    // sized and drawn in the text's own direction.
    const Shaping shaping = shapingOf(chars);
    rightToLeft_ = shaping.rightToLeft;
    shapeWith(font, false, shaping.script);

    // Paragraphs at newlines, each wrapped to the area's width.
    const int wrapWidth = area.width > 0 ? std::max(1, int(std::floor(area.width))) : 0;
    size_t from = 0;
    // Splits at each newline and keeps empty pieces: "a\nb\n" gives "a", "b" and an empty last
    // line.
    while (true) {
        const size_t nl = text_.find('\n', from);
        const std::string para = text_.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        if (wrapWidth > 0) wrapParagraph(font, para, wrapWidth, lines_);
        else lines_.push_back(para);
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    // The loop adds one blank line even for empty text; removing it makes the line count and
    // height 0.
    if (text_.empty()) lines_.clear();

    shapeWith(font, shaping.rightToLeft, shaping.script);
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    const int lineHeight = std::max(1, TTF_FontHeight(font));
    // Runs parallel to lines_; the drawing loop uses the same index for both.
    std::vector<int> widths;
    int widest = 0;
    for (const std::string& line : lines_) {
        widths.push_back(textWidth(font, line));
        widest = std::max(widest, widths.back());
    }
    // The last line counts with its full height, the others with the line spacing. Three lines
    // with spacing 20 and height 24 give 2 * 20 + 24 = 64.
    if (!lines_.empty()) renderedHeight_ = float((int(lines_.size()) - 1) * lineSkip + lineHeight);
    finish(float(widest));

    // With a fixed width the image spans the whole area, which leaves the room that alignment
    // needs. Otherwise it is as wide as the widest line.
    const int imageW = std::min(kMaxTextPixels, wrapWidth > 0 ? wrapWidth : widest);
    const int imageH = std::min(kMaxTextPixels, int(renderedHeight_));
    // Nothing to render, as with empty text. The content size is already set, so the label still
    // takes up its area.
    if (imageW <= 0 || imageH <= 0) return;

    // White glyphs with the coverage in alpha; the colour is applied when drawing.
    std::vector<uint8_t> alpha(size_t(imageW) * size_t(imageH), 0);
    for (size_t i = 0; i < lines_.size(); ++i) {
        // A blank line draws nothing but keeps its place, because `top` is computed from the
        // index.
        if (lines_[i].empty()) continue;
        const int top = int(i) * lineSkip;
        if (top >= imageH) break;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines_[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) continue;
        // In this format alpha is the top byte of each 32-bit pixel on any byte order, which the
        // shift by 24 below depends on.
        SDL_Surface* line = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!line) continue;
        int left = 0;
        // Negative when the line is wider than the image; `left` is then raised to 0 and the right
        // end is cut.
        const int room = imageW - widths[i];
        // With an image 100 wide and a line of 60, Center starts at 20 and Right at 40. For
        // right-to-left text Left starts at 40 and Right at 0.
        if (align_ == HAlign::Center) left = room / 2;
        else if ((align_ == HAlign::Right) != shaping.rightToLeft) left = room;
        left = std::max(0, left);
        SDL_LockSurface(line);
        // Stops at the image's bottom edge, since the height may have been capped. Rows are found
        // through the pitch, which can be larger than the width times four.
        for (int y = 0; y < line->h && top + y < imageH; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(line->pixels) +
                                                                size_t(y) * size_t(line->pitch));
            uint8_t* dst = alpha.data() + size_t(top + y) * size_t(imageW);
            for (int x = 0; x < line->w && left + x < imageW; ++x) {
                const auto a = uint8_t(row[x] >> 24);
                uint8_t& d = dst[left + x];
                // Neighbouring lines share rows when the font height exceeds the line spacing.
                // Keeping the larger value stops a line's transparent pixels from erasing the one
                // above.
                d = std::max(d, a);
            }
        }
        SDL_UnlockSurface(line);
        SDL_FreeSurface(line);
    }
    std::vector<uint8_t> rgba(alpha.size() * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    RefPtr<Image> image(Image::create());
    if (!image || !image->initWithRawData(rgba.data(), imageW, imageH)) return;
    texture_.reset(Texture2D::createWithImage(image.get()));
    // Set only together with a texture, so an early return leaves the empty rectangle that draw
    // checks for.
    if (texture_) rect_ = Rect(0, 0, float(imageW), float(imageH));
}

void Label::draw(Renderer& renderer, const AffineTransform& transform, float alpha) {
    if (!texture_ || rect_.empty()) return;
    // The text colour's alpha joins the opacity here and so is left out of the channel products
    // below.
    const int a = int(std::lround(clampf(alpha, 0, 1) * float(textColor_.a)));
    if (a == 0) return;
    // The text hangs from the top of the content box; a fixed area height cuts it.
    float h = rect_.size.height;
    if (dimensions_.height > 0) h = std::min(h, dimensions_.height);
    const float w = rect_.size.width;
    // With y pointing up, the picture is raised so that its top meets the content box's top: a box
    // 100 high and text 64 high give an offset of 36.
    const AffineTransform place = transform * AffineTransform::translation(0, contentSize_.height - h);
    // Each channel is the product of both colours scaled back to 0..255, for example 200 * 128 /
    // 255 = 100.
    const Color4B modulate(uint8_t(textColor_.r * color_.r / 255), uint8_t(textColor_.g * color_.g / 255),
                           uint8_t(textColor_.b * color_.b / 255), uint8_t(a));
    renderer.drawTexture(texture_.get(), Rect(0, 0, w, h), Size(w, h), place, modulate, blend_, flipX_, flipY_);
}

}  // namespace engine
