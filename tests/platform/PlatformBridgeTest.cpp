/*
 * Tests the bridge between the game and whatever platform is installed, mostly with a fake that
 * logs calls and gives scripted answers. A call names a class, a method and a JNI-style signature.
 * The bridge checks that the request is well formed, asks the platform whether it has the method,
 * and only then calls it. What goes wrong on the way comes back as a missing result and not as an
 * exception, so the game can use a default value. The platform is global, so the fixture installs
 * a fresh fake and removes it after the test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Director.h"
#include "platform/FakePlatform.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformCallbacks.h"
#include "platform/PlatformMethods.h"

using namespace platform;
using engine::Director;

namespace {

void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(1.0f / 60);
}

class PlatformBridgeTest : public ::testing::Test {
protected:
    // install() also makes the fake the bridge's current platform, which is why the tests call the
    // bridge without setting one.
    void SetUp() override { fake = FakePlatform::install(); }
    void TearDown() override {
        PlatformBridge::setPlatform(nullptr);
        PlatformCallbacks::clearHandlers();
        Director::getInstance()->reset();
    }
    // Shared with the bridge, so the log stays readable after the bridge has let go of the
    // platform.
    std::shared_ptr<FakePlatform> fake;
};

TEST_F(PlatformBridgeTest, CallsAreLoggedInOrderWithArgumentsFrameAndTime) {
    step(3);
    PlatformBridge::callVoid("showBanner");
    step(6);
    PlatformBridge::callWithText("onOpenOther", "com.example.app");
    PlatformBridge::callText("getLanguage");

    const auto& calls = fake->calls();
    // An assert, because the lines below index three entries and must not run if there are fewer.
    ASSERT_EQ(fake->methodNames(), (std::vector<std::string>{"showBanner", "onOpenOther", "getLanguage"}));
    EXPECT_EQ(calls[0].className, std::string(kAdViewClass));
    EXPECT_EQ(calls[0].signature, "()V");
    EXPECT_FALSE(calls[0].argument.has_value());
    EXPECT_EQ(calls[1].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(calls[1].argument, std::optional<std::string>("com.example.app"));
    EXPECT_EQ(calls[2].signature, "()Ljava/lang/String;");

    EXPECT_EQ(calls[0].frame, 3u);
    // 3 + 6 = 9 frames. The next call carries the same number, since no frame runs between the
    // two.
    EXPECT_EQ(calls[1].frame, 9u);
    EXPECT_EQ(calls[2].frame, 9u);
    // Compared with a tolerance because the time is a sum of float frame lengths.
    EXPECT_NEAR(calls[0].time, 3.0 / 60, 1e-6);
    EXPECT_NEAR(calls[1].time, 9.0 / 60, 1e-6);
}

TEST_F(PlatformBridgeTest, TextResultsAreTheScriptedAnswers) {
    // The fake has this answer without any script; setAnswer() replaces or adds others.
    EXPECT_EQ(PlatformBridge::callText("getLanguage").text, std::optional<std::string>("en-US"));
    fake->setAnswer("getBannerHeight", "90");
    fake->setAnswer("getSDPictures", "");
    const CallResult height = PlatformBridge::callText("getBannerHeight");
    EXPECT_TRUE(height.found());
    // 15 is only the fallback for a result without text, so it must not appear here.
    EXPECT_EQ(height.textOr("15"), "90");
    // An empty answer is a found method with an empty text, not a missing one.
    const CallResult path = PlatformBridge::callText("getSDPictures");
    EXPECT_TRUE(path.found());
    EXPECT_EQ(path.text, std::optional<std::string>(""));
    // Void methods carry no text.
    EXPECT_FALSE(PlatformBridge::callVoid("showReview").text.has_value());
}

TEST_F(PlatformBridgeTest, MissingMethodsAnswerMissingAndAreNotCalled) {
    fake->setMissing("getBannerHeight");
    fake->setMissing("showReview");

    const CallResult height = PlatformBridge::callText("getBannerHeight");
    EXPECT_TRUE(height.missing);
    EXPECT_FALSE(height.text.has_value());
    EXPECT_EQ(height.textOr("15"), "15");
    EXPECT_TRUE(PlatformBridge::callVoid("showReview").missing);

    // Present name, wrong signature; unknown name; another class.
    EXPECT_TRUE(PlatformBridge::callVoid("getLanguage").missing);
    EXPECT_TRUE(PlatformBridge::callVoid("noSuchMethod").missing);
    EXPECT_TRUE(PlatformBridge::call("com/varnelle/ad/Other", "showBanner", kSignatureVoid).missing);
    // A signature the game never uses, and an argument that does not fit its signature.
    EXPECT_TRUE(PlatformBridge::call(kAdViewClass, "showBanner", "(I)V").missing);
    EXPECT_TRUE(PlatformBridge::call(kAdViewClass, "showBanner", kSignatureVoid, std::string("x")).missing);
    // The signature promises a text argument and none is given. Passed on, the platform would get
    // a call it cannot match to its parameters.
    EXPECT_TRUE(PlatformBridge::call(kAdViewClass, "onOpenOther", kSignatureTakesText).missing);

    EXPECT_TRUE(fake->calls().empty());
    // The last three are refused by the bridge before any lookup.
    EXPECT_EQ(fake->missedCalls().size(), 5u);

    // Looked up afresh at every call: restoring the method makes the next call reach it.
    fake->setPresent("showReview");
    EXPECT_TRUE(PlatformBridge::callVoid("showReview").found());
    EXPECT_EQ(fake->countCalls("showReview"), 1u);
}

TEST_F(PlatformBridgeTest, EverythingIsMissingWithoutAPlatform) {
    // Null is a valid state for the bridge: calls made before a platform is set, or after it is
    // removed, must not crash.
    PlatformBridge::setPlatform(nullptr);
    EXPECT_TRUE(PlatformBridge::callText("getLanguage").missing);
    EXPECT_TRUE(PlatformBridge::callWithText("onOpenOther", "com.example.app").missing);
}

TEST_F(PlatformBridgeTest, EveryTableMethodIsPresentInTheFakeWithItsSignature) {
    for (const PlatformMethod& m : kPlatformMethods) {
        SCOPED_TRACE(std::string(m.name));
        // A method that takes text is refused by the bridge without an argument, so the signature
        // decides which form of call is made.
        const CallResult r = m.signature == kSignatureTakesText
                                 ? PlatformBridge::call(kAdViewClass, m.name, m.signature, std::string("a.b"))
                                 : PlatformBridge::call(kAdViewClass, m.name, m.signature);
        EXPECT_TRUE(r.found());
    }
    // One logged call per table entry, so nothing was refused or called twice.
    EXPECT_EQ(fake->calls().size(), kPlatformMethods.size());
}

TEST_F(PlatformBridgeTest, EndApplicationIsRecordedNotObeyed) {
    PlatformBridge::endApplication();
    // The fake only counts the request, so a test of game code that quits can go on running
    // frames.
    EXPECT_EQ(fake->endApplicationCount(), 1);
    EXPECT_FALSE(Director::getInstance()->isEndRequested());
    EXPECT_EQ(fake->methodNames(), std::vector<std::string>{"endApplication"});
}

// A platform whose methods throw: the failure stays inside the bridge.
struct ThrowingPlatform : Platform {
    // Claims to have everything, so that the bridge goes on to call(). If this returned false, the
    // result would be missing without the throw ever being reached.
    bool hasMethod(std::string_view, std::string_view, std::string_view) const override { return true; }
    std::optional<std::string> call(std::string_view, std::string_view, std::string_view,
                                    const std::optional<std::string>&) override {
        throw std::runtime_error("platform side crashed");
    }
    void endApplication() override {}
};

TEST_F(PlatformBridgeTest, AThrowingPlatformReadsAsMissing) {
    PlatformBridge::setPlatform(std::make_shared<ThrowingPlatform>());
    // The exception must not reach the game; the caller sees the same result as for an absent
    // method.
    EXPECT_TRUE(PlatformBridge::callText("getLanguage").missing);
}

}  // namespace
