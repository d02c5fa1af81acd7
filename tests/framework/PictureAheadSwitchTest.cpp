// The scene switch decodes the next screen's layout pictures on other threads
// while the curtain is up, and the screen built from them is the one a decode on
// the main thread gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/LayoutReader.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "framework/QuibData.h"
#include "framework/QuibMakerRegistry.h"
#include "tests/framework/GameFixture.h"

namespace {

struct AheadCase {
    int scene;
    int mode;  // XuanZeType
};

class PictureAhead : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        boot();
        // Nothing kept decoded from the screens before: every picture of the new
        // screen is decoded in the switch.
        cache->setKeptBudget(1);
    }
    void TearDown() override {
        cache->setKeptBudget(0);
        GameTest::TearDown();
    }

    // What a screen shows, by node: name, kind, and each sprite's picture and pixels.
    static std::vector<std::string> shown(engine::Node* root) {
        std::vector<std::string> out;
        std::function<void(engine::Node*, int)> walk = [&](engine::Node* n, int depth) {
            std::string line = std::to_string(depth) + " " + n->getName();
            if (auto* sprite = dynamic_cast<engine::Sprite*>(n); sprite && sprite->getTexture()) {
                const auto& px = sprite->getTexture()->getPixels();
                size_t hash = std::hash<std::string>()(std::string(px.begin(), px.end()));
                line += " " + sprite->getPictureFile() + (sprite->isPlaceholder() ? " placeholder " : " ") +
                        std::to_string(hash);
            }
            out.push_back(line);
            for (engine::Node* child : n->getChildren()) walk(child, depth + 1);
        };
        if (root) walk(root, 0);
        return out;
    }

    engine::TextureCache* cache = engine::TextureCache::getInstance();
};

class PictureAheadSwitch : public PictureAhead, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(PictureAheadSwitch, TheScreensPicturesAreDecodedOffTheMainThreadAndShowTheSame) {
    const AheadCase& c = GetParam();
    QuibData::getInstance()->setXuanZeType(c.mode);
    const std::vector<std::string> layouts = QuibScreenManager::screenLayouts(CURRENTSCENE(c.scene));
    ASSERT_FALSE(layouts.empty());
    std::vector<std::string> pictures;
    for (const std::string& layout : layouts)
        for (const std::string& p : engine::LayoutReader::listPictures(layout))
            if (!engine::FileUtils::getInstance()->fullPathForFilename(p).empty()) pictures.push_back(p);
    ASSERT_GE(pictures.size(), 2u);

    switchTo(c.scene);
    ASSERT_NE(screen(), nullptr);
    const std::thread::id main = std::this_thread::get_id();
    size_t off = 0;
    for (const std::string& p : pictures) {
        // One that a layer outside the screen held through the switch was not decoded again.
        if (cache->decodeThread(p) == std::thread::id()) continue;
        EXPECT_NE(cache->decodeThread(p), main) << p;
        ++off;
    }
    EXPECT_GE(off, pictures.size() / 2);
    const std::vector<std::string> ahead = shown(screen());

    // The same screen with every picture decoded here.
    cache->removeAllTextures();
    engine::Node* again = QuibMakerRegistry<CURRENTSCENE>::make(CURRENTSCENE(c.scene));
    EXPECT_EQ(cache->decodeThread(pictures.front()), main);
    EXPECT_EQ(shown(again), ahead);
}

INSTANTIATE_TEST_SUITE_P(SomeScreens, PictureAheadSwitch,
                         ::testing::Values(AheadCase{2, 0}, AheadCase{5, 1}, AheadCase{6, 2}, AheadCase{9, 1}));

// Pictures asked ahead that the screen did not load go within a second of it.
TEST_F(PictureAhead, PicturesAskedAheadThatTheScreenDidNotLoadGo) {
    switcher()->changeScene(2, true);
    game->step(1.5 + 2 * fwtest::kFrame);  // just after the purge
    const std::string unasked = "ditu/ditu_bj.png";
    ASSERT_FALSE(engine::FileUtils::getInstance()->fullPathForFilename(unasked).empty());
    cache->prefetch({unasked});
    ASSERT_GT(cache->aheadCount(), 0u);
    game->step(0.6);
    EXPECT_EQ(screenName(), "HomeView");
    game->step(1.0);
    EXPECT_EQ(cache->aheadCount(), 0u);
    EXPECT_EQ(cache->getTextureForKey(unasked), nullptr);
}

}  // namespace
