// The in-process harness that screen tests build on.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Node.h"
#include "engine/UserDefault.h"
#include "support/GameHarness.h"
#include "support/TempFolder.h"

namespace {

using testsupport::GameHarness;

// Bright, nearly white pixels inside the node's world box: the demo's title text.
int whitePixelsIn(GameHarness& game, const std::string& path) {
    engine::Node* node = game.find(path);
    if (!node) {
        ADD_FAILURE() << "no node " << path;
        // Not 0, so that a missing node cannot pass for a node without white pixels.
        return -1;
    }
    const engine::Rect box = node->getWorldBoundingBox();
    engine::RefPtr<engine::Image> image = game.pixels();
    int count = 0;
    for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y)
        for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x) {
            // Image rows count from the top and the box counts from the bottom. In a picture 300
            // high, y = 0 is row 299.
            const engine::Color4B c = image->getPixel(x, image->getHeight() - 1 - y);
            if (c.r > 240 && c.g > 240 && c.b > 240) ++count;
        }
    return count;
}

TEST(GameHarness, PixelsShowTheStateAfterATapWithoutAFrame) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    EXPECT_GT(whitePixelsIn(game, "title"), 200);
    // No step follows the tap. The pixels read below must therefore be drawn from the current
    // state, not taken from the last frame. The hidden title still has its box, so the same area
    // is counted again.
    ASSERT_TRUE(game.tap("play"));
    EXPECT_FALSE(game.isVisible("title"));
    EXPECT_EQ(whitePixelsIn(game, "title"), 0);
}

TEST(GameHarness, PixelCoordinatesAreWindowPointsWithYUp) {
    GameHarness::Options options;
    options.width = 200;
    options.height = 300;
    GameHarness game(options);
    ASSERT_TRUE(game.booted()) << game.bootError();
    engine::Node* play = game.find("play");
    ASSERT_NE(play, nullptr);
    const engine::Rect box = play->getWorldBoundingBox();
    // Inside the button the picture is drawn; far below it only the background.
    const engine::Color4B inside = game.pixel(int(box.getMidX()), int(box.getMidY()));
    // The same column reflected about the middle of the window: y = 40 would become 259.
    const engine::Color4B mirrored = game.pixel(int(box.getMidX()), 300 - 1 - int(box.getMidY()));
    EXPECT_NE(inside, mirrored);
    EXPECT_EQ(game.pixels()->getWidth(), 200);
    EXPECT_EQ(game.pixels()->getHeight(), 300);
}

TEST(GameHarness, TemporaryDataFolderGoesAndAGivenOneKeepsTheSave) {
    std::string temporary;
    {
        GameHarness game;
        ASSERT_TRUE(game.booted()) << game.bootError();
        // The path is copied, as it is needed after the harness is gone.
        temporary = game.dataDir();
        EXPECT_TRUE(std::filesystem::is_directory(temporary));
    }
    EXPECT_FALSE(std::filesystem::exists(temporary));

    testsupport::TempFolder data;
    GameHarness::Options options;
    options.dataDir = data.path();
    {
        // The block ends the first game before the next one starts on the same folder, since both
        // use the same process-wide director and settings.
        GameHarness game(options);
        ASSERT_TRUE(game.booted()) << game.bootError();
        game.tap("play");
        game.tap("play");
    }
    GameHarness again(options);
    ASSERT_TRUE(again.booted()) << again.bootError();
    // The count must come from the save of the earlier game: this one has not been tapped.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("demo_taps"), 2);
    EXPECT_TRUE(again.isVisible("title"));  // the scene itself starts afresh
}

TEST(GameHarness, TheHostStopsAfterTheFrameInWhichTheGameEnds) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    int frames = 0;
    // An interval of 0 calls the function on every frame, so the tenth call ends the game during
    // frame 10.
    game.host().scene()->schedule(
        [&](float) {
            if (++frames == 10) engine::Director::getInstance()->end();
        },
        0, "ender");
    // 100 frames are asked for and 10 are run. The later step(5) must not run a frame either, or
    // the counter would move past 10.
    game.stepFrames(100);
    EXPECT_EQ(game.host().frameCount(), 10);
    game.step(5);
    EXPECT_EQ(frames, 10);
}

TEST(GameHarness, TapOnAMissingNodeFailsTheTest) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    // The macro wants exactly one failure, the one that tap() records itself. If tap() returned
    // true, the inner EXPECT_FALSE would add a second and the test would fail. In the drag below
    // the start exists, and the missing end is what gets reported.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(game.tap("nowhere")), "node not found: nowhere");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(game.drag("play", "nowhere")), "node not found: nowhere");
}

TEST(GameHarness, ShotsGoToTheTestsOutputFolder) {
    GameHarness game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    // The second argument asks for the node tree as well, which is the start.json checked below.
    ASSERT_TRUE(game.shot("start", true));
    const std::string dir = game.outputDir();
    EXPECT_NE(dir.find("GameHarness.ShotsGoToTheTestsOutputFolder"), std::string::npos) << dir;
    EXPECT_TRUE(std::filesystem::exists(dir + "/start.png"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/start.json"));
}

TEST(GameHarness, ABrokenResourceFolderIsReported) {
    GameHarness::Options options;
    options.resourcesDir = "/nonexistent/varnelle";
    GameHarness game(options);
    // A failed start does not throw. The harness stays usable enough to be asked for the reason,
    // which is why other tests check booted() first.
    EXPECT_FALSE(game.booted());
    EXPECT_NE(game.bootError().find("--resources"), std::string::npos) << game.bootError();
}

}  // namespace
