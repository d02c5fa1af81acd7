// The loading curtain: the picture covers any window, and the common effects are
// preloaded 0.1 s after it is built.

#include <gtest/gtest.h>

#include "engine/RecordingAudio.h"
#include "framework/LoadingView.h"
#include "tests/framework/GameFixture.h"

namespace {

class Curtain : public fwtest::GameTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(Curtain, CoversTheWindowCentredAndPreloadsTheCommonEffects) {
    const auto [w, h] = GetParam();
    testsupport::GameHarness::Options options;
    options.width = w;
    options.height = h;
    boot(options);
    game->audio()->clear();
    switcher()->changeScene(2, true);
    engine::Node* picture = game->find("LoadingView/loading");
    ASSERT_NE(picture, nullptr);
    const engine::Rect box = picture->getWorldBoundingBox();
    EXPECT_LE(box.getMinX(), 0);
    EXPECT_LE(box.getMinY(), 0);
    EXPECT_GE(box.getMaxX(), float(w));
    EXPECT_GE(box.getMaxY(), float(h));
    EXPECT_FLOAT_EQ(box.getMidX(), w / 2.0f);
    EXPECT_FLOAT_EQ(box.getMidY(), h / 2.0f);

    EXPECT_TRUE(game->audio()->callsTo("preloadEffect").empty());
    game->step(0.1 + fwtest::kFrame);
    std::vector<std::string> preloaded;
    for (const auto& call : game->audio()->callsTo("preloadEffect")) preloaded.push_back(call.file);
    EXPECT_EQ(preloaded, std::vector<std::string>({"click_btn.mp3", "lingling.mp3", "shua.mp3", "tumo.mp3",
                                                   "xiangji.mp3", "xingxing.mp3"}));
    // It claims no touch: a tap during the switch goes on to what lies below.
    EXPECT_FALSE(dynamic_cast<LoadingView*>(picture->getParent())->onTouchBegan(nullptr, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Windows, Curtain, ::testing::Values(std::make_pair(768, 1024), std::make_pair(1080, 1920),
                                                             std::make_pair(1024, 768)));

}  // namespace
