// Every picture that a layout names (its nodes and its timeline's key frames) is a
// file of the resources, found the way the game finds it: from the root or the
// "common" search path. Layouts of the screens not built yet are exempt.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

TEST(LayoutPictures, EveryPictureALayoutNamesIsThere) {
    int layouts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kResources)) {
        if (entry.path().extension() != ".json") continue;
        const std::string rel = fs::relative(entry.path(), kResources).string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.str().c_str());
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

}  // namespace
