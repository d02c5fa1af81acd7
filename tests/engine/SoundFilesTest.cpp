// The shipped sounds: every name the game plays is found through the game's
// search paths and decodes in the SDL backend, and the looped ones and the tap
// sounds start with sound at once (an encoder's leading silence would be heard
// as a gap at every turn of a loop, and as lag after a tap).

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/SdlAudio.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kResources = VARNELLE_RESOURCES;
const fs::path kSources = kResources.parent_path();

// Every quoted "something.mp3" in the game's own sources (names built at run
// time from pieces would need adding by hand; there are none).
std::set<std::string> soundNamesInSources() {
    std::set<std::string> names;
    for (const char* dir : {"app", "engine", "platform", "framework", "menus", "stages", "finishing", "ads"}) {
        if (!fs::is_directory(kSources / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSources / dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            // Each .mp3" back to its opening quote, over name characters only.
            for (size_t end = s.find(".mp3\""); end != std::string::npos; end = s.find(".mp3\"", end + 1)) {
                size_t begin = end;
                while (begin > 0 && (std::isalnum((unsigned char)s[begin - 1]) || s[begin - 1] == '_' || s[begin - 1] == '/'))
                    --begin;
                if (begin > 0 && begin < end && s[begin - 1] == '"') names.insert(s.substr(begin, end + 4 - begin));
            }
        }
    }
    return names;
}

// Every mp3 we ship, as a name relative to the "sound" folder.
std::vector<std::string> shippedSounds() {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(kResources / "sound"))
        if (entry.is_regular_file() && entry.path().extension() == ".mp3")
            names.push_back(entry.path().lexically_relative(kResources / "sound").string());
    std::sort(names.begin(), names.end());
    return names;
}

class SoundFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        FileUtils* files = FileUtils::getInstance();
        savedRoot = files->getResourceRoot();
        savedPaths = files->getSearchPaths();
        // As the game sets them up at start.
        files->setResourceRoot(kResources.string());
        files->clearSearchPaths();
        for (const char* p : {"common", "sound", "particle"}) files->addSearchPath(p);
        audio = std::make_unique<SdlAudio>();
        if (!audio->isOpen()) GTEST_SKIP() << "the dummy audio driver did not open";
    }
    void TearDown() override {
        audio.reset();
        FileUtils* files = FileUtils::getInstance();
        files->clearSearchPaths();
        for (const std::string& p : savedPaths) files->addSearchPath(p);
        files->setResourceRoot(savedRoot);
    }

    std::string savedRoot;
    std::vector<std::string> savedPaths;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SoundFilesTest, EveryNameTheGamePlaysIsFoundAndDecodes) {
    const std::set<std::string> names = soundNamesInSources();
    // Guards the scan itself: the music and the button click are always there.
    ASSERT_TRUE(names.count("sound/bg.mp3")) << "the source scan found nothing";
    ASSERT_TRUE(names.count("click_btn.mp3"));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FileUtils::getInstance()->fullPathForFilename(name).empty()) << "no file";
        EXPECT_NE(audio->playEffect(name, false, 1, 0, 1), 0u) << "does not decode";
        audio->stopAllEffects();
    }
    audio->playMusic("sound/bg.mp3", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic(true);
}

// Covers the sounds of screens still to come as well.
TEST_F(SoundFilesTest, EveryShippedSoundDecodesUnderItsSearchPathName) {
    const std::vector<std::string> names = shippedSounds();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        EXPECT_EQ(fs::path(path).lexically_normal(), (kResources / "sound" / name).lexically_normal())
            << "another file of that name is found first";
        EXPECT_NE(audio->playEffect(name, false, 1, 0, 1), 0u) << "does not decode";
        audio->stopAllEffects();
    }
}

TEST_F(SoundFilesTest, LoopsAndTapsStartWithSoundAtOnce) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS) << "the check reads 16-bit samples";
    const size_t frames = size_t(freq) / 100;  // the first 10 ms
    for (const char* name : {"pentou.mp3", "shizhong.mp3", "damo.mp3", "shuiqiang.mp3", "lizilingling.mp3",
                             "zhenglianqi.mp3", "sound/bg.mp3", "click_btn.mp3", "doudou.mp3"}) {
        SCOPED_TRACE(name);
        const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        ASSERT_FALSE(path.empty());
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr);
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        const size_t count = std::min(size_t(chunk->alen) / sizeof(Sint16), frames * size_t(channels));
        int peak = 0;
        for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        Mix_FreeChunk(chunk);
        EXPECT_GT(peak, 32767 / 100) << "silent for its first 10 ms";
    }
}

}  // namespace
