#pragma once
// The bodies of the fuzz targets: each takes any bytes as one input of a reader the
// game feeds with outside data, and traps when a rule that must hold for every
// input is broken (a crash, a hang or a sanitizer report is caught by the runner).
// libFuzzer drives them from fuzz/<name>.cpp (scripts/fuzz); the test executable
// test_fuzzinputs runs the seed corpus and the fixed regression inputs in CI.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ads/KVJsonReader.h"
#include "app/ScriptRunner.h"
#include "engine/Image.h"
#include "engine/LayoutReader.h"
#include "engine/LayoutTimeline.h"
#include "engine/Node.h"
#include "engine/Plist.h"
#include "engine/Ref.h"
#include "engine/UserDefault.h"

namespace fuzztargets {

inline void require(bool rule) {
    if (!rule) __builtin_trap();
}

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Objects the readers autorelease go at the end of every input, as at the end of a frame.
struct Drain {
    ~Drain() { engine::AutoreleasePool::instance().drain(); }
};

inline void layoutReader(const uint8_t* data, size_t size) {
    Drain drain;
    const std::string json = text(data, size);
    engine::Node* root = engine::LayoutReader::createNodeFromText(json, "fuzz");
    require(root != nullptr);  // never null: an empty node at worst
    engine::LayoutTimeline* timeline = engine::LayoutReader::createTimelineFromText(json, "fuzz");
    require(timeline != nullptr);
}

inline void plistReader(const uint8_t* data, size_t size) { engine::Plist::parse(text(data, size)); }

inline void jsonHelpers(const uint8_t* data, size_t size) {
    KVJsonReader reader(text(data, size));
    const rapidjson::Value* d = reader.getData();
    require(reader.hasData() == (d != nullptr));
    for (const char* name : {"list", "id", "img", "url", "name", "data", ""}) {
        KVJsonReader::getInt(d, name);
        KVJsonReader::getString(d, name);
        KVJsonReader::getStringArray(d, name);
        KVJsonReader::member(d, name);
    }
    if (d && d->IsArray())
        for (const rapidjson::Value& item : d->GetArray()) {
            KVJsonReader::getString(&item, "img");
            KVJsonReader::getInt(&item, "id");
        }
}

// The check a script passes before it runs: one line at most on error, and that
// line short and free of control bytes whatever the script held.
inline void scriptParser(const uint8_t* data, size_t size) {
    std::ostringstream err;
    const int code = app::ScriptRunner::checkScript(text(data, size), "fuzz.txt", true, err);
    const std::string line = err.str();
    require(code == 0 || code == 2);
    require((code == 0) == line.empty());
    if (code == 0) return;
    // The quoted part holds at most 200 bytes of the script, each escaped to at most four.
    require(line.size() < 200 * 4 + 300);
    require(line.find('\n') == line.size() - 1);
    for (size_t i = 0; i + 1 < line.size(); ++i) require(static_cast<unsigned char>(line[i]) >= 0x20);
}

// The same bytes with every chunk CRC made right, so the decoder itself is reached
// with damaged chunk contents.
inline std::string withFixedPngCrcs(std::string png) {
    if (png.size() < 8) return png;
    size_t pos = 8;
    while (png.size() - pos >= 12) {
        const auto* p = reinterpret_cast<const unsigned char*>(png.data() + pos);
        const uint32_t length = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        if (length > png.size() - pos - 12) break;
        const uint32_t c = engine::Image::crc32(p + 4, 4 + size_t(length));
        const size_t at = pos + 8 + length;
        for (int k = 0; k < 4; ++k) png[at + size_t(k)] = char(c >> (24 - 8 * k));
        pos += 12 + size_t(length);
    }
    return png;
}

inline void decodeOnce(const std::string& bytes) {
    Drain drain;
    engine::RefPtr<engine::Image> image(engine::Image::create());
    const bool ok = image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (!ok) {
        require(image->empty() && !image->getError().empty());
        return;
    }
    require(image->getWidth() > 0 && image->getWidth() <= engine::Image::kMaxSide);
    require(image->getHeight() > 0 && image->getHeight() <= engine::Image::kMaxSide);
    require(image->getDataLen() == size_t(image->getWidth()) * size_t(image->getHeight()) * 4);
}

inline void pictureLoader(const uint8_t* data, size_t size) {
    const std::string bytes = text(data, size);
    decodeOnce(bytes);
    decodeOnce(withFixedPngCrcs(bytes));
}

// The bytes as the settings file of a data folder: whatever they hold, after the
// load they are still on disk, where they were or moved aside, never lost.
inline void settingsFile(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnelle-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry, ec);
    const std::string bytes = text(data, size);
    const std::string path = folder + "/" + engine::UserDefault::kFileName;
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    engine::UserDefault::setDataFolder(folder);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    for (const char* key : {"coin", "map", "map_role_x", "kvad_mac_ip", "trophy1_open"}) {
        settings->getIntegerForKey(key);
        settings->getFloatForKey(key);
        settings->getBoolForKey(key);
        settings->getStringForKey(key);
    }
    auto read = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const bool kept = std::filesystem::exists(path) && read(path) == bytes;
    const bool movedAside = std::filesystem::exists(path + ".corrupt") && read(path + ".corrupt") == bytes;
    require(kept || movedAside);
    engine::UserDefault::setDataFolder("");
}

struct Target {
    const char* name;
    void (*run)(const uint8_t*, size_t);
};

inline const std::vector<Target>& all() {
    static const std::vector<Target> targets = {
        {"layout", layoutReader}, {"plist", plistReader},     {"settings", settingsFile},
        {"script", scriptParser}, {"picture", pictureLoader}, {"json", jsonHelpers},
    };
    return targets;
}

}  // namespace fuzztargets
