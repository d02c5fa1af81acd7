/*
 * Checks the path of a platform callback from its exported C entry to its handler: the entry only
 * posts, and the handler runs when a later Director::mainLoop call drains what was posted. The
 * fixture gives each callback a handler that records its id, so a test fires, steps a frame and
 * compares the record. The last tests start from PlatformBridge calls instead, which a
 * FakePlatform answers with scripted callbacks on the engine's clock. Handlers, platform and
 * Director are reached through static calls and shared between tests, so TearDown has to reset
 * them.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformCallbacks.h"

// Spelled out, so that a wrong package or class in the generated names fails to link.
extern "C" {
// C linkage keeps parameter types out of the symbol name, so void* can stand for the JNI
// environment and object without the JNI header.
void Java_com_varnelle_ad_ADRewardVideoView_onRewardVideoClose(void*, void*);
void Java_com_varnelle_ad_ADRewardVideoView_onRewardVideoCloseComplete(void*, void*);
void Java_com_varnelle_ad_ADRewardVideoView_onRewardVideoSuccess(void*, void*);
void Java_com_varnelle_ad_ADBannerView_onBannerSuccess(void*, void*);
void Java_com_varnelle_ad_ADOpenView_onOpenSuccess(void*, void*);
void Java_com_varnelle_ad_ADOpenView_onOpenFail(void*, void*);
void Java_com_varnelle_ad_ADOpenView_onOpenEnd(void*, void*);
void Java_com_varnelle_ad_ADInterstialView_onInterstialSuccess(void*, void*);
}

using namespace platform;
using engine::Director;

namespace {

// Time here is virtual: each frame adds 1/60 s, so step(30) is half a second without any sleeping.
void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(1.0f / 60);
}

class PlatformCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A test that sets its own handler for an id replaces this recorder, and that id then no
        // longer reaches `received`.
        for (Callback id : kAllCallbacks) PlatformCallbacks::setHandler(id, [this, id] { received.push_back(id); });
    }
    void TearDown() override {
        PlatformBridge::setPlatform(nullptr);
        // Handlers capture the fixture and, in some tests, locals that are gone by now, so no
        // frame may run between the test body and this call.
        PlatformCallbacks::clearHandlers();
        Director::getInstance()->reset();
    }
    std::vector<Callback> received;
};

TEST_F(PlatformCallbacksTest, EachExportedEntryPostsItsOwnCallback) {
    using Entry = void (*)(void*, void*);
    const std::pair<Entry, Callback> entries[] = {
        {Java_com_varnelle_ad_ADRewardVideoView_onRewardVideoClose, Callback::RewardVideoClose},
        {Java_com_varnelle_ad_ADRewardVideoView_onRewardVideoCloseComplete, Callback::RewardVideoCloseComplete},
        {Java_com_varnelle_ad_ADRewardVideoView_onRewardVideoSuccess, Callback::RewardVideoSuccess},
        {Java_com_varnelle_ad_ADBannerView_onBannerSuccess, Callback::BannerSuccess},
        {Java_com_varnelle_ad_ADOpenView_onOpenSuccess, Callback::OpenSuccess},
        {Java_com_varnelle_ad_ADOpenView_onOpenFail, Callback::OpenFail},
        {Java_com_varnelle_ad_ADOpenView_onOpenEnd, Callback::OpenEnd},
        {Java_com_varnelle_ad_ADInterstialView_onInterstialSuccess, Callback::InterstialSuccess},
    };
    int dummy = 0;
    for (const auto& [entry, id] : entries) {
        SCOPED_TRACE(std::string(PlatformCallbacks::name(id)));
        received.clear();
        entry(&dummy, &dummy);
        EXPECT_TRUE(received.empty()) << "ran inside the entry";
        step();
        EXPECT_EQ(received, std::vector<Callback>{id});
    }
}

// The platform side binds each native method by its name in the loaded binary:
// Java_, the package, then the class and method of the callback's name.
TEST_F(PlatformCallbacksTest, EachEntryIsFoundByItsNativeNameInTheRunningBinary) {
    using Entry = void (*)(void*, void*);
    for (Callback id : kAllCallbacks) {
        // "ADOpenView.onOpenFail" ends up as "..._ADOpenView_onOpenFail". Swapping dots for
        // underscores is enough only while the names hold no underscore of their own, which JNI
        // would write as "_1".
        std::string symbol = "Java_" + std::string(detail::kPackageToken) + "_";
        symbol += PlatformCallbacks::name(id);
        std::replace(symbol.begin(), symbol.end(), '.', '_');
        SCOPED_TRACE(symbol);
        // RTLD_DEFAULT searches the dynamic symbols of the executable and its loaded libraries, so
        // an entry that is linked in but not exported comes back null.
        const auto entry = reinterpret_cast<Entry>(dlsym(RTLD_DEFAULT, symbol.c_str()));
        ASSERT_NE(entry, nullptr) << "not in the dynamic symbol table";
        received.clear();
        entry(nullptr, nullptr);
        step();
        EXPECT_EQ(received, std::vector<Callback>{id});
    }
}

TEST_F(PlatformCallbacksTest, CallbackFromAnotherThreadRunsOnlyAtTheNextDrainOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int runs = 0;
    PlatformCallbacks::setHandler(Callback::OpenFail, [&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    });
    std::thread foreign([] { Java_com_varnelle_ad_ADOpenView_onOpenFail(nullptr, nullptr); });
    // After the join the post has surely been made, so zero runs means that it waits for a frame,
    // not that the thread was late.
    foreign.join();
    EXPECT_EQ(runs, 0);
    step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainThread);
    // A second frame shows that the drain removed the callback from the queue.
    step();
    EXPECT_EQ(runs, 1);
}

TEST_F(PlatformCallbacksTest, ManyThreadsFiringAtOnceLoseNothing) {
    std::atomic<int> runs{0};
    PlatformCallbacks::setHandler(Callback::BannerSuccess, [&] { ++runs; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) FakePlatform::fire(Callback::BannerSuccess);
        });
    for (auto& t : threads) t.join();
    // One frame has to deliver all 4 x 250 = 1000 posts, so equal callbacks may be neither merged
    // nor spread over frames.
    step();
    EXPECT_EQ(runs.load(), 1000);
}

TEST_F(PlatformCallbacksTest, CallbackWithoutHandlerIsDropped) {
    PlatformCallbacks::setHandler(Callback::OpenEnd, nullptr);
    FakePlatform::fire(Callback::OpenEnd);
    FakePlatform::fire(Callback::OpenFail);
    step();
    EXPECT_EQ(received, std::vector<Callback>{Callback::OpenFail});
    // A handler registered later does not see the dropped one.
    PlatformCallbacks::setHandler(Callback::OpenEnd, [this] { received.push_back(Callback::OpenEnd); });
    step();
    EXPECT_EQ(received, std::vector<Callback>{Callback::OpenFail});
}

TEST_F(PlatformCallbacksTest, AThrowingHandlerDoesNotEscapeTheFrame) {
    PlatformCallbacks::setHandler(Callback::OpenEnd, [] { throw std::runtime_error("game bug"); });
    // The throwing callback is fired first, so OpenFail in the record proves that the drain
    // carries on after the exception.
    FakePlatform::fire(Callback::OpenEnd);
    FakePlatform::fire(Callback::OpenFail);
    EXPECT_NO_THROW(step());
    EXPECT_EQ(received, std::vector<Callback>{Callback::OpenFail});
}

TEST_F(PlatformCallbacksTest, NamesRoundTrip) {
    for (Callback id : kAllCallbacks) EXPECT_EQ(PlatformCallbacks::fromName(PlatformCallbacks::name(id)), id);
    // "Interstial" is spelled this way in the exported symbol too; changing one side alone breaks
    // the lookup by name.
    EXPECT_EQ(PlatformCallbacks::name(Callback::InterstialSuccess), "ADInterstialView.onInterstialSuccess");
    EXPECT_FALSE(PlatformCallbacks::fromName("ADOpenView.onOpenLater").has_value());
}

// --- scripted reactions of the fake ------------------------------------------------

TEST_F(PlatformCallbacksTest, FakeReactionFiresAtTheNextFrameNeverInsideTheCall) {
    auto fake = FakePlatform::install();
    fake->react("showRewardVideo", Callback::RewardVideoCloseComplete);
    PlatformBridge::callVoid("showRewardVideo");
    EXPECT_TRUE(received.empty());
    step();
    EXPECT_EQ(received, std::vector<Callback>{Callback::RewardVideoCloseComplete});
    // Reactions repeat on every call.
    PlatformBridge::callVoid("showRewardVideo");
    step();
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(PlatformCallbacksTest, FakeDelayedReactionFollowsTheVirtualClock) {
    auto fake = FakePlatform::install();
    fake->react("addRewardVideo", Callback::RewardVideoSuccess, 0.5, /*once=*/true);
    // Moves the clock before the call, to show that the delay counts from the call: at the first
    // check 37 frames (0.62 s) have passed in all, but only 27 since the request.
    step(10);
    PlatformBridge::callVoid("addRewardVideo");
    step(27);  // 0.45 s
    EXPECT_TRUE(received.empty());
    // 32 frames after the call, 0.53 s, just past the 0.5 s delay.
    step(5);
    EXPECT_EQ(received, std::vector<Callback>{Callback::RewardVideoSuccess});
    // Once: a second request fires nothing.
    PlatformBridge::callVoid("addRewardVideo");
    step(60);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(PlatformCallbacksTest, DestroyedFakeFiresNoPendingReaction) {
    auto fake = FakePlatform::install();
    fake->react("addAdmobInterstitial", Callback::InterstialSuccess, 0.2);
    PlatformBridge::callVoid("addAdmobInterstitial");
    PlatformBridge::setPlatform(nullptr);
    fake.reset();
    // The reaction was due after 12 frames (0.2 s); 30 go well past that.
    step(30);
    EXPECT_TRUE(received.empty());
}

}  // namespace
