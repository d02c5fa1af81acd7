// Every picture that a layout names (its nodes and its timeline's key frames) is a
// file of the resources, found the way the game finds it: from the root or the
// "common" search path. Layouts of the screens not built yet are exempt. The ad and
// promotion layouts draw each picture at the size they give it.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = VARNELLE_RESOURCES;

// Layouts of screens not drawn yet (their issues draw them). Take a layout out when
// its screen lands with its pictures.
const std::set<std::string> kLayoutsNotYetDrawn = {};

void collect(const rapidjson::Value& v, std::vector<std::string>& out) {
    if (v.IsObject()) {
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            if (std::string(it->name.GetString()) == "picture" && it->value.IsString())
                out.emplace_back(it->value.GetString());
            else
                collect(it->value, out);
        }
    } else if (v.IsArray()) {
        for (const auto& item : v.GetArray()) collect(item, out);
    }
}

bool found(const std::string& picture) {
    return fs::is_regular_file(kResources / picture) || fs::is_regular_file(kResources / "common" / picture);
}

rapidjson::Document readLayout(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.str().c_str());
    return doc;
}

TEST(LayoutPictures, EveryPictureALayoutNamesIsThere) {
    int layouts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kResources)) {
        if (entry.path().extension() != ".json") continue;
        const std::string rel = fs::relative(entry.path(), kResources).string();
        const rapidjson::Document doc = readLayout(entry.path());
        // Layouts only (a "root" node); skeletons name their pictures inside their atlas.
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("root")) continue;
        ++layouts;
        if (kLayoutsNotYetDrawn.count(rel)) continue;
        std::vector<std::string> pictures;
        collect(doc, pictures);
        for (const std::string& p : pictures) EXPECT_TRUE(found(p)) << rel << " names " << p << ", which is not there";
    }
    EXPECT_GT(layouts, 20);
}

// Width and height from a PNG's header; (0, 0) for anything else.
std::array<uint32_t, 2> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    int w = 0, h = 0;
    const char* type = "";
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) ||
        !engine::Image::readHeaderSize(head, sizeof head, &w, &h, &type) || std::strcmp(type, "PNG") != 0)
        return {0, 0};
    return {uint32_t(w), uint32_t(h)};
}

// A sprite takes its picture's size whatever the layout says, so a layout size that
// differs is a picture drawn smaller or larger than the screen was laid out for.
void expectSpritesAtTheirSize(const rapidjson::Value& node, const std::string& layout, int& checked) {
    if (!node.IsObject()) return;
    if (node.HasMember("kind") && node["kind"] == "Sprite" && node.HasMember("picture") && node["picture"].IsString() &&
        node.HasMember("size") && node["size"].IsArray() && node["size"].Size() == 2) {
        const std::string picture = node["picture"].GetString();
        fs::path file = kResources / picture;
        if (!fs::is_regular_file(file)) file = kResources / "common" / picture;
        const auto [w, h] = pngSize(file);
        if (w > 0) {
            ++checked;
            EXPECT_EQ(w, uint32_t(node["size"][0].GetDouble() + 0.5)) << layout << " draws " << picture;
            EXPECT_EQ(h, uint32_t(node["size"][1].GetDouble() + 0.5)) << layout << " draws " << picture;
        }
    }
    if (node.HasMember("children") && node["children"].IsArray())
        for (const auto& child : node["children"].GetArray()) expectSpritesAtTheirSize(child, layout, checked);
}

TEST(LayoutPictures, TheAdAndPromotionLayoutsGiveEachPictureItsOwnSize) {
    int checked = 0;
    for (const char* folder : {"kvad", "adnew", "yuansheng_loading"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kResources / folder)) {
            if (entry.path().extension() != ".json") continue;
            const rapidjson::Document doc = readLayout(entry.path());
            if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("root")) continue;
            expectSpritesAtTheirSize(doc["root"], fs::relative(entry.path(), kResources).string(), checked);
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
