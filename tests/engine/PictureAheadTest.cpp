// Pictures decoded ahead on other threads: a layout's pictures listed without
// building it, decoded off the main thread and taken by the build as they are;
// a job still running is waited for, a file changed since is read anew, a damaged
// one still gets its placeholder and one warning, and those nobody asked for go.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/LayoutReader.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/LogCapture.h"
#include "support/ResourceFolder.h"

using namespace engine;

namespace {

class PictureAheadTest : public ::testing::Test {
protected:
    ~PictureAheadTest() override {
        AutoreleasePool::instance().drain();
        cache->removeAllTextures();
    }
    // A w x h PNG whose pixels vary, so that a wrong decode shows.
    void writePicture(const std::string& relative, int w, int h, uint8_t seed) {
        std::vector<unsigned char> px(size_t(w) * h * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(seed + i * 7 + (i >> 10));
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithRawData(px.data(), w, h));
        std::filesystem::create_directories(std::filesystem::path(folder.file(relative)).parent_path());
        ASSERT_TRUE(image->saveToFile(folder.file(relative)));
    }
    // The decode of the file on this thread, as the cache would make it.
    static std::vector<unsigned char> decodedHere(const std::string& file) {
        RefPtr<Image> image(Image::create());
        EXPECT_TRUE(image->initWithImageFile(file));
        return image->takePixels();
    }
    // Frames of game time at a frame rate.
    static void play(double seconds, int hz) {
        for (int i = 0; i < int(seconds * hz + 0.5); ++i) Director::getInstance()->mainLoop(1.0f / float(hz));
    }

    testsupport::ResourceFolder folder{true};
    TextureCache* cache = TextureCache::getInstance();
    const std::thread::id main = std::this_thread::get_id();
};

const char* const kLayout = R"({ "root": { "kind": "Node", "children": [
    { "kind": "Sprite", "name": "bg", "picture": "pics/bg.png" },
    { "kind": "Node", "picture": "pics/not-shown.png", "children": [
        { "kind": "LoadingBar", "picture": "pics/bar.png", "percent": 50 },
        { "kind": "Sprite", "picture": "pics/bg.png" },
        { "kind": "Sprite", "picture": "pics/missing.png" } ] } ] } })";

TEST_F(PictureAheadTest, ALayoutsPicturesAreListedInTreeOrderOnceAndNothingForABrokenOne) {
    folder.write("ui/screen.json", kLayout);
    folder.write("ui/broken.json", "{\"root\": {\"kind\": ");
    testsupport::LogCapture log;
    EXPECT_EQ(LayoutReader::listPictures("ui/screen.csb"),
              (std::vector<std::string>{"pics/bg.png", "pics/bar.png", "pics/missing.png"}));
    EXPECT_TRUE(LayoutReader::listPictures("ui/broken.csb").empty());
    EXPECT_TRUE(LayoutReader::listPictures("ui/nowhere.csb").empty());
    EXPECT_TRUE(log.lines().empty()) << "listing is silent";
}

TEST_F(PictureAheadTest, TheBuildTakesPicturesDecodedOnAnotherThreadWithTheSamePixels) {
    folder.write("ui/screen.json", kLayout);
    writePicture("pics/bg.png", 300, 200, 3);
    writePicture("pics/bar.png", 120, 20, 90);
    const size_t before = cache->decodeCount();
    cache->prefetch(LayoutReader::listPictures("ui/screen.csb"));
    EXPECT_EQ(cache->aheadCount(), 2u) << "the missing picture is not asked ahead";
    RefPtr<Node> root(LayoutReader::createNode("ui/screen.csb"));
    EXPECT_EQ(cache->aheadCount(), 0u);
    EXPECT_EQ(cache->decodeCount(), before + 2);
    for (const char* file : {"pics/bg.png", "pics/bar.png"}) {
        SCOPED_TRACE(file);
        EXPECT_NE(cache->decodeThread(file), main);
        EXPECT_NE(cache->decodeThread(file), std::thread::id());
        Texture2D* texture = cache->getTextureForKey(file);
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(texture->isPlaceholder());
        EXPECT_EQ(texture->getFile(), file);
        EXPECT_EQ(texture->getPixels(), decodedHere(file));
    }
    auto* bg = dynamic_cast<Sprite*>(root->getChildByName("bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), Size(300, 200));
    // Already cached: nothing is asked ahead again.
    cache->prefetch({"pics/bg.png"});
    EXPECT_EQ(cache->aheadCount(), 0u);
}

// However slow the threads, the picture asked for at once is the one decoded ahead.
TEST_F(PictureAheadTest, APictureStillDecodingIsWaitedFor) {
    writePicture("big.png", 1600, 1600, 11);
    cache->prefetch({"big.png"});
    Texture2D* texture = cache->addImage("big.png");
    EXPECT_NE(cache->decodeThread("big.png"), main);
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(texture->getContentSize(), Size(1600, 1600));
}

TEST_F(PictureAheadTest, AFileChangedSinceItWasAskedAheadIsReadAnew) {
    writePicture("changed.png", 40, 40, 1);
    cache->prefetch({"changed.png"});
    writePicture("changed.png", 40, 40, 77);
    Texture2D* texture = cache->addImage("changed.png");
    EXPECT_EQ(cache->decodeThread("changed.png"), main);
    EXPECT_EQ(texture->getPixels(), decodedHere("changed.png"));
    EXPECT_EQ(texture->getPixels()[0], 77);
}

TEST_F(PictureAheadTest, ADamagedPictureAskedAheadStillGetsThePlaceholderAndOneWarning) {
    const std::string path = folder.write("broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + " not really");
    testsupport::LogCapture log;
    cache->prefetch({"broken.png"});
    EXPECT_EQ(cache->aheadCount(), 1u);
    Texture2D* texture = cache->addImage("broken.png");
    EXPECT_EQ(cache->decodeThread("broken.png"), main) << "read again here, to say why";
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(texture->getContentSize(), Size(TextureCache::kPlaceholderSize, TextureCache::kPlaceholderSize));
    ASSERT_EQ(log.warnings().size(), 1u) << ::testing::PrintToString(log.warnings());
    EXPECT_NE(log.warnings()[0].find(path), std::string::npos);
}

// Pictures asked ahead but not for go at the next purge, or at the first sweep a
// second after they were asked (the build comes half a second after), at any frame
// rate, so that no memory is held for nothing.
TEST_F(PictureAheadTest, PicturesAskedAheadThatNobodyAskedForGo) {
    for (int hz : {30, 60, 144}) {
        SCOPED_TRACE(hz);
        writePicture("asked.png", 16, 16, 5);
        writePicture("unasked.png", 16, 16, 6);
        cache->prefetch({"asked.png", "unasked.png"});
        play(0.9, hz);
        EXPECT_EQ(cache->aheadCount(), 2u) << "let go before its build";
        cache->addImage("asked.png");
        EXPECT_NE(cache->decodeThread("asked.png"), main);
        play(0.7, hz);
        EXPECT_EQ(cache->aheadCount(), 0u);
        const size_t before = cache->decodeCount();
        cache->addImage("unasked.png");
        EXPECT_EQ(cache->decodeThread("unasked.png"), main);
        EXPECT_EQ(cache->decodeCount(), before + 1);
        cache->removeAllTextures();
    }

    writePicture("purged.png", 16, 16, 7);
    cache->prefetch({"purged.png"});
    EXPECT_EQ(cache->aheadCount(), 1u);
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache->aheadCount(), 0u);
}

}  // namespace
