// Start-up: the native entry, the launch hook's scene with its layers and banner
// backdrop, and the background and foreground hooks.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameFactory.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "framework/QuibApplication.h"
#include "framework/QuibData.h"
#include "framework/QuibLog.h"
#include "support/TempFolder.h"
#include "tests/framework/GameFixture.h"

namespace {

using fwtest::GameTest;

// The entry runs twice, once through the looked-up pointer and once by its linked name. Each call
// must log one line and replace the kept application, so two lines are logged but one object is
// left alive.
TEST(NativeEntry, LogsOnceUnderMainAndReplacesTheApplication) {
    // The platform side finds the entry by name in the loaded library.
    const auto entry = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "varnelle_android_app_init"));
    // dlsym searches exported symbols, so a function that is linked in but hidden gives null here.
    // Stopping now avoids a call through a null pointer below.
    ASSERT_NE(entry, nullptr) << "not in the dynamic symbol table";
    std::vector<std::string> lines;
    QuibLog::setSink([&](QuibLog::Priority priority, const std::string& tag, const std::string& text) {
        lines.push_back((priority == QuibLog::Priority::Debug ? "D/" : "?/") + tag + ": " + text);
    });
    entry(nullptr);
    QuibApplication* first = QuibApplication::getInstance();
    varnelle_android_app_init(nullptr);
    // The sink holds a reference to the local `lines`. It is taken out before the next ASSERT can
    // leave the test, so no later log line writes into a dead vector.
    QuibLog::setSink(nullptr);

    ASSERT_NE(QuibApplication::getInstance(), nullptr);
    // `first` is compared as an address and not dereferenced, since the second call has already
    // freed that object.
    EXPECT_NE(QuibApplication::getInstance(), first);
    // The first object is gone once the second is kept.
    EXPECT_EQ(QuibApplication::getLiveCount(), 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "D/main: varnelle_android_app_init");
    QuibApplication::destroyInstance();
    EXPECT_EQ(QuibApplication::getLiveCount(), 0);
}

TEST(NativeEntry, AsksForAnOpaqueSurfaceWithDepthAndStencilWithoutMultisampling) {
    QuibApplication app;
    engine::SurfaceAttributes a;
    // Starting values that differ from the expected ones, so the 0 samples and 24 depth bits must
    // come from initSurfaceAttributes().
    a.multisampling = 4;
    a.depth = 16;
    app.initSurfaceAttributes(a);
    EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisampling}),
              std::vector<int>({8, 8, 8, 8, 24, 8, 0}));
}

class StartUp : public GameTest {};

TEST_F(StartUp, AppendsItsSearchPathsAfterTheEnginesOwn) {
    // A path the engine already has when the game launches.
    app::setGameApplicationFactory([] {
        // The factory runs during boot(), so this path is in the list before the application
        // exists to append its own three.
        engine::FileUtils::getInstance()->addSearchPath("engine_own");
        return createGameApplication();
    });
    boot();
    // The factory is global and would reach later tests. A failed ASSERT inside boot() returns
    // from boot() alone, so this line still runs.
    app::setGameApplicationFactory(nullptr);
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              std::vector<std::string>({"engine_own", "common", "sound", "particle"}));
}

TEST_F(StartUp, BuildsFiveLayersFromTheBottomAndTheHiddenBackdropAboveThem) {
    platform->setAnswer("getBannerHeight", "100");
    boot();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    std::vector<std::string> names;
    for (engine::Node* child : scene->getChildren()) {
        names.push_back(child->getName());
        EXPECT_EQ(child->getLocalZOrder(), 0) << child->getName();
    }
    EXPECT_EQ(names, std::vector<std::string>({"QuibBgLayer", "QuibMainLayer", "QuibButtonLayer", "QuibUiLayer",
                                               "QuibEffectLayer", "banner_bg"}));
    EXPECT_EQ(scene->getChildren()[1], QuibMainLayer::getInstance());
    EXPECT_FALSE(game->find("banner_bg")->isVisible());
}

struct BackdropCase {
    const char* answer;  // nullptr: the platform has no such method
    int width, height;
    // Expected y of the backdrop's upper edge, measured from the window bottom. An answer of 100
    // gives 100 + 15 = 115 in both window sizes; without the method it is 0 + 15 = 15.
    float top;
};

class Backdrop : public GameTest, public ::testing::WithParamInterface<BackdropCase> {};

TEST_P(Backdrop, TopEdgeStandsTheBannerHeightAboveTheBottomAndTheStripFillsIt) {
    const BackdropCase& c = GetParam();
    if (c.answer)
        platform->setAnswer("getBannerHeight", c.answer);
    else
        platform->setMissing("getBannerHeight");
    testsupport::GameHarness::Options options;
    options.width = c.width;
    options.height = c.height;
    boot(options);

    engine::Node* backdrop = game->find("banner_bg");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FLOAT_EQ(backdrop->getWorldBoundingBox().getMaxY(), c.top);
    EXPECT_FLOAT_EQ(backdrop->getWorldBoundingBox().getMidX(), c.width / 2.0f);
    ASSERT_EQ(backdrop->getChildrenCount(), 1u);
    // At z -1 the strip is drawn behind its parent. Its box is read in world coordinates, which
    // take in the parent's position and scale, so it can be compared with the window directly.
    engine::Node* strip = backdrop->getChildren()[0];
    EXPECT_EQ(strip->getPictureFile(), "hei.png");
    EXPECT_EQ(strip->getLocalZOrder(), -1);
    const engine::Rect box = strip->getWorldBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 1e-3);
    EXPECT_NEAR(box.size.width, c.width, 1e-3);
    EXPECT_NEAR(box.getMinY(), 0, 1e-3);
    EXPECT_NEAR(box.getMaxY(), c.top, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(StartUp, Backdrop,
                         ::testing::Values(BackdropCase{"100", 768, 1024, 115}, BackdropCase{"100", 1080, 1920, 115},
                                           BackdropCase{nullptr, 768, 1024, 15}, BackdropCase{"", 768, 1024, 15}));

TEST_F(StartUp, ReadsTheStoreSendsTheStartUpRequestsAndOpensTheLogoWithoutCurtain) {
    testsupport::TempFolder data;
    engine::UserDefault::setDataFolder(data.path());
    // Written before the boot into the same folder that options.dataDir names, so the 7 read back
    // shows that start-up loads the store.
    engine::UserDefault::getInstance()->setIntegerForKey("coin", 7);
    testsupport::GameHarness::Options options;
    options.dataDir = data.path();
    boot(options);

    EXPECT_EQ(QuibData::getInstance()->getCoinNum(), 7);
    EXPECT_EQ(switcher()->getCurrentScene(), 1);
    EXPECT_EQ(screenName(), "LogoView");
    EXPECT_EQ(QuibEffectLayer::getInstance()->getChildByName("LoadingView"), nullptr);
    // The check first, then the banner, interstitial and rewarded feeds.
    std::vector<std::string> paths;
    for (const auto& sent : http()->getSent()) {
        const std::string& url = sent.request->getUrl();
        // Drops the scheme and host, leaving the path to compare. A URL without this part makes
        // find() return npos, and substr() then throws and fails the test.
        paths.push_back(url.substr(url.find("/v1/api/")));
    }
    EXPECT_EQ(paths, std::vector<std::string>({"/v1/api/checkCode", "/v1/api/advertNew", "/v1/api/advert",
                                               "/v1/api/advert"}));
}

// --- background and foreground ------------------------------------------------------

class AwayAndBack : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        boot();
        // Set after the boot. From here time moves when a test changes clock_, so the time away is
        // exact to the second.
        engine::Director::getInstance()->setClock([this] { return clock_; });
    }
    // Leaves at `now`, comes back `away` seconds later.
    void leaveAndReturn(int64_t away) {
        engine::Application* app = game->host().application();
        app->applicationDidEnterBackground();
        clock_ += away;
        app->applicationWillEnterForeground();
    }
    int64_t clock_ = 1'800'000'000;
};

TEST_F(AwayAndBack, BackgroundNotesTheTimeAndStopsTheFrameLoop) {
    game->host().application()->applicationDidEnterBackground();
    EXPECT_EQ(QuibData::getInstance()->getIsGuaQi(), 1);
    EXPECT_EQ(QuibData::getInstance()->getGuaQiShiJian(), 1'800'000'000);
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    game->host().application()->applicationWillEnterForeground();
    EXPECT_EQ(QuibData::getInstance()->getIsGuaQi(), 0);
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

TEST_F(AwayAndBack, AppOpenAdOnlyAfterTwoMinutesAwayAndNeverOnTheLogo) {
    // Leaves the logo at once, without the curtain, as no ad is shown there. The calls made by the
    // boot and the switch are then dropped so the counts start at 0.
    switcher()->changeScene(2, false);
    platform->clearCalls();
    // The limit includes 120 itself: 119 seconds away show nothing, 120 show one ad.
    leaveAndReturn(119);
    EXPECT_EQ(platform->countCalls("showOpenBack"), 0u);
    leaveAndReturn(120);
    EXPECT_EQ(platform->countCalls("showOpenBack"), 1u);

    switcher()->changeScene(1, false);
    leaveAndReturn(100000);
    // The count was not cleared, so 1 means the long absence on the logo added nothing.
    EXPECT_EQ(platform->countCalls("showOpenBack"), 1u);
}

TEST_F(AwayAndBack, ForegroundWithoutBackgroundOnlyRestartsTheLoop) {
    switcher()->changeScene(2, false);
    // 1000 seconds pass, well over the 120 limit, but no background call noted a start. The loop
    // is stopped by hand so that its restart can be seen.
    clock_ += 1000;
    engine::Director::getInstance()->stopAnimation();
    game->host().application()->applicationWillEnterForeground();
    EXPECT_EQ(platform->countCalls("showOpenBack"), 0u);
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

}  // namespace
