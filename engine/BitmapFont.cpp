/*
 * Turns .fnt text into a font in two layers: parseLine splits one line into a tag and its pairs,
 * and parse picks out the tags it needs, checks their numbers and stores them. Parsing is all or
 * nothing, since the first malformed line ends it without a font. load wraps this in file
 * handling: it resolves the name, reads the text, logs a failure and puts the font's folder in
 * front of the page names.
 */
#include "engine/BitmapFont.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

// One line: its tag and its key=value pairs (values may be quoted).
struct Line {
    std::string tag;
    std::map<std::string, std::string> values;
};

// A blank line succeeds with an empty tag. A key without '=' fails, even under a tag that parse()
// would ignore, because the split comes before the tag is looked at.
bool parseLine(const std::string& text, Line* line) {
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') line->tag += text[i++];
    while (true) {
        skipSpace();
        if (i >= n) return true;
        std::string key;
        while (i < n && text[i] != '=' && text[i] != ' ' && text[i] != '\t') key += text[i++];
        if (i >= n || text[i] != '=' || key.empty()) return false;
        ++i;
        std::string value;
        if (i < n && text[i] == '"') {
            ++i;
            while (i < n && text[i] != '"') value += text[i++];
            if (i >= n) return false;  // unterminated quote
            ++i;
        } else {
            while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') value += text[i++];
        }
        // A key repeated on the line keeps its last value.
        line->values[key] = value;
    }
}

// A whole number under `key`; false when it is missing or not a number.
bool integer(const Line& line, const char* key, long* out) {
    auto it = line.values.find(key);
    if (it == line.values.end()) return false;
    const std::string& s = it->second;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    // The end check refuses trailing characters: "12px" and "1.5" both stop early and count as no
    // number.
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<BitmapFont> BitmapFont::parse(const std::string& text, std::string* why) {
    BitmapFont font;
    bool common = false;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    auto bad = [&](const std::string& what) -> std::optional<BitmapFont> {
        if (why) *why = what;
        return std::nullopt;
    };
    // Reads `number` by reference, so it names the line being parsed, counted from 1.
    auto badLine = [&] { return bad("line " + std::to_string(number) + " is malformed"); };
    while (std::getline(in, raw)) {
        ++number;
        Line line;
        if (!parseLine(raw, &line)) return badLine();
        if (line.tag == "common") {
            long height = 0, base = 0;
            if (!integer(line, "lineHeight", &height) || height <= 0) return badLine();
            if (!integer(line, "base", &base)) base = height;
            font.lineHeight_ = float(height);
            font.base_ = float(base);
            common = true;
        } else if (line.tag == "page") {
            long id = 0;
            auto file = line.values.find("file");
            if (!integer(line, "id", &id) || id < 0 || id >= kMaxPages || file == line.values.end()) return badLine();
            // Pages may come in any order: id 2 first makes three entries, with 0 and 1 left empty
            // until their own lines fill them. The limit on id bounds this growth.
            if (font.pages_.size() <= size_t(id)) font.pages_.resize(size_t(id) + 1);
            font.pages_[size_t(id)] = file->second;
        } else if (line.tag == "char") {
            long id, x, y, w, h, xo, yo, adv, page = 0;
            // The chain stops at the first failure, so the uninitialised numbers are read only
            // after all of them were set.
            if (!integer(line, "id", &id) || !integer(line, "x", &x) || !integer(line, "y", &y) ||
                !integer(line, "width", &w) || !integer(line, "height", &h) || !integer(line, "xoffset", &xo) ||
                !integer(line, "yoffset", &yo) || !integer(line, "xadvance", &adv))
                return badLine();
            // 0x10FFFF is the last Unicode code point. Offsets and advance are not checked here,
            // as they may be negative.
            if (id < 0 || id > 0x10FFFF || x < 0 || y < 0 || w < 0 || h < 0) return badLine();
            // Optional: without the key, page keeps its initial 0.
            integer(line, "page", &page);
            if (page < 0 || page >= kMaxPages) return badLine();
            Glyph g;
            g.rect = Rect(float(x), float(y), float(w), float(h));
            g.xOffset = float(xo);
            g.yOffset = float(yo);
            g.xAdvance = float(adv);
            g.page = int(page);
            font.glyphs_[uint32_t(id)] = g;
        } else if (line.tag == "kerning") {
            long first, second, amount;
            if (!integer(line, "first", &first) || !integer(line, "second", &second) ||
                !integer(line, "amount", &amount))
                return badLine();
            font.kernings_[{uint32_t(first), uint32_t(second)}] = float(amount);
        }
    }
    if (!common || font.pages_.empty() || font.glyphs_.empty()) return bad("no common line, page or glyph");
    return font;
}

std::optional<BitmapFont> BitmapFont::load(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        Log::reportMissing("font", file);
        return std::nullopt;
    }
    const std::optional<std::string> text = files->getContents(path);
    if (!text) {
        Log::reportDamaged("font", path, "cannot be read");
        return std::nullopt;
    }
    std::string why;
    std::optional<BitmapFont> font = parse(*text, &why);
    if (!font) {
        Log::reportDamaged("font", path, why);
        return std::nullopt;
    }
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // For "fonts/a.fnt" the folder is "fonts/", so "a.png" becomes "fonts/a.png". Absolute names
    // stay, and so do empty ones, which mark missing ids.
    for (std::string& page : font->pages_)
        if (!page.empty() && page[0] != '/') page = folder + page;
    return font;
}

// The pointer leads into this font's own map, so it must not outlive the font.
const BitmapFont::Glyph* BitmapFont::findGlyph(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// The order of the pair matters: an amount stored for (65, 86) is not found for (86, 65), which
// gives 0.
float BitmapFont::getKerning(uint32_t first, uint32_t second) const {
    auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace engine
