/*
 * Drives a DesktopPlatform through PlatformBridge as the game would, and checks both what it
 * answers at once and what it reports back later through PlatformCallbacks. The link, locale,
 * argument and folder rules are static functions tested with tables of inputs. The rest uses a
 * fixture that records delivered callbacks in order and advances time by hand, one sixtieth of a
 * second per frame. Ad tests follow one path: ask for an ad, step past its load time, show it,
 * close the overlay, then step once more, because results are queued and arrive with a later
 * frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SoftwareCanvas.h"
#include "platform/DesktopPlatform.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformCallbacks.h"
#include "platform/PlatformMethods.h"
#include "support/TempFolder.h"

using namespace platform;
using engine::Director;
namespace fs = std::filesystem;

namespace {

// Time moves only through this function, so waits are exact: 60 frames are one second of ad
// loading, and a single frame is enough to deliver callbacks that are already queued.
void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(1.0f / 60);
}

// --- link targets ------------------------------------------------------------------

TEST(DesktopLinkTarget, OnlyHttpsUrlsAndPackageIdsPass) {
    using L = DesktopPlatform::LinkTarget;
    // The refusals run from length and control characters through other schemes and malformed
    // hosts to broken package ids. A package id needs at least two dot-separated parts, and
    // "com.1example.app" fails because a part starts with a digit. The accepted cases show that
    // the scheme may be in capitals and that a port, a query and a fragment are allowed.
    const std::pair<std::string, L> cases[] = {
        {"", L::Refused},
        {std::string("https://example.com/") + std::string(2048, 'a'), L::Refused},
        {"https://example.com/a\nb", L::Refused},
        {"https://example.com/\x01", L::Refused},
        {"https://example.com/a\x7f", L::Refused},
        {"com.example\tapp", L::Refused},
        {"http://example.com/", L::Refused},
        {"javascript:alert(1)", L::Refused},
        {"file:///etc/passwd", L::Refused},
        {"market://details?id=com.example.app", L::Refused},
        {"https://", L::Refused},
        {"https:///path", L::Refused},
        {"https://user@example.com/", L::Refused},
        {"https://exa mple.com/", L::Refused},
        {"https://example.com:/", L::Refused},
        {"https://-bad.example.com/", L::Refused},
        {"https://example..com/", L::Refused},
        {"https://example.com/a b", L::Refused},
        {"https://ex\xc3\xa4mple.com/", L::Refused},
        {"com", L::Refused},
        {"com.", L::Refused},
        {".com.example", L::Refused},
        {"com.1example.app", L::Refused},
        {"com.example.app;rm -rf", L::Refused},
        {"$(reboot)", L::Refused},
        {"com.example.app", L::PackageId},
        {"org.varnelle.nail_salon2", L::PackageId},
        {"https://example.com", L::HttpsUrl},
        {"HTTPS://Example.com/x", L::HttpsUrl},
        {"https://apps.example.com:8443/details?id=com.example.app&hl=en#top", L::HttpsUrl},
    };
    for (const auto& [target, expected] : cases) {
        // Cut to 80 characters so that the case with 2048 letters of padding does not flood a
        // failure message.
        SCOPED_TRACE(target.substr(0, 80));
        EXPECT_EQ(DesktopPlatform::classifyLinkTarget(target), expected);
    }
    // Exactly at the limit still counts.
    const std::string longest = "https://example.com/" + std::string(DesktopPlatform::kMaxLinkLength - 20, 'a');
    ASSERT_EQ(longest.size(), DesktopPlatform::kMaxLinkLength);
    EXPECT_EQ(DesktopPlatform::classifyLinkTarget(longest), L::HttpsUrl);
}

// Gives each test a running scene, a recorder for the callbacks and a slot for the platform. SetUp
// creates no platform: a test calls start() itself, after it has set its options, environment or
// backdrop.
class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The id is captured by value because the loop variable changes; each handler then records
        // its own callback, which makes the order and the number of reports testable.
        for (Callback id : kAllCallbacks) PlatformCallbacks::setHandler(id, [this, id] { received.push_back(id); });
        scene = engine::Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The bridge lets go of the platform before the fixture does. The handlers capture this
        // fixture, so they have to be cleared before it is destroyed, and the director is reset
        // last so that the next test begins without this scene.
        PlatformBridge::setPlatform(nullptr);
        desktop.reset();
        PlatformCallbacks::clearHandlers();
        Director::getInstance()->reset();
    }
    // The common starting point: nothing printed, a fixed locale whatever the machine is set to,
    // and simulated ads on. Tests change single fields of the returned copy.
    DesktopPlatform::Options quietOptions() {
        DesktopPlatform::Options o;
        o.quiet = true;
        o.locale = "en_US.UTF-8";
        // The simulation is what these tests look at; without it nothing loads.
        o.simulateAds = true;
        // The app-open report would mix into every other test; its own tests set it back.
        o.openAdSeconds = 1e9;
        return o;
    }
    // May be called again within a test, as the link test does for each setting; the new platform
    // then takes the old one's place at the bridge. The fixture keeps its own pointer to ask for
    // state such as getOverlay().
    void start(DesktopPlatform::Options options) {
        desktop = std::make_shared<DesktopPlatform>(std::move(options));
        PlatformBridge::setPlatform(desktop);
    }
    void start() { start(quietOptions()); }
    // std::count returns a signed number; the cast lets tests compare with unsigned literals such
    // as 1u without a sign warning.
    size_t count(Callback id) const { return size_t(std::count(received.begin(), received.end(), id)); }
    // Sends both halves of a touch with no frame between them, so a test can look at the state
    // before any queued callback runs. The point is in world coordinates: a button's rectangle has
    // to be converted first.
    void clickAt(engine::Vec2 p) {
        auto* d = Director::getInstance()->getEventDispatcher();
        d->touchBegan(1, p);
        d->touchEnded(1, p);
    }
    void pressBack() {
        auto* d = Director::getInstance()->getEventDispatcher();
        d->keyPressed(engine::KEY_BACK);
        d->keyReleased(engine::KEY_BACK);
    }

    // The scene started by SetUp. It stops being the running one as soon as a test calls
    // runWithScene again.
    engine::Scene* scene = nullptr;
    std::shared_ptr<DesktopPlatform> desktop;
    // Callbacks in the order they were delivered. Comparing the whole list also catches reports
    // that should not have come, which count() for a single id would miss.
    std::vector<Callback> received;
};

// The same eight calls are made with links forbidden and then allowed. Forbidden, not even the
// https address reaches openUrl; allowed, it is the only one that does, while the package id, the
// file address, the empty text and the four calls without text open nothing.
TEST_F(DesktopPlatformTest, HttpsLinksOpenOnlyWithTheOptionAndNeverAnythingElse) {
    std::vector<std::string> opened;
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow);
        opened.clear();
        auto options = quietOptions();
        options.allowLinks = allow;
        // Stands in for the real browser launch. It refers to the list outside the loop, which is
        // emptied for each round.
        options.openUrl = [&](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        start(options);
        PlatformBridge::callWithText("onOpenOther", "https://example.com/app");
        PlatformBridge::callWithText("onOpenOther", "com.example.app");
        PlatformBridge::callWithText("onOpenOther", "file:///etc/passwd");
        PlatformBridge::callWithText("onOpenOther", "");
        PlatformBridge::callVoid("showReview");
        PlatformBridge::callVoid("onCommon");
        PlatformBridge::callVoid("onYinSiZhengCe");
        PlatformBridge::callVoid("onMore");
        if (allow)
            EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/app"});
        else
            EXPECT_TRUE(opened.empty());
    }
}

// The text sent holds a line break, which is printed as "?", so one call cannot spread over two
// lines or imitate a second entry. A refused link is still printed, with its outcome at the end.
TEST_F(DesktopPlatformTest, PlainCallsArePrintedOneLineEach) {
    std::ostringstream out;
    auto options = quietOptions();
    options.quiet = false;
    options.out = &out;
    start(options);
    PlatformBridge::callVoid("showReview");
    PlatformBridge::callWithText("onOpenOther", "javascript:\nalert(1)");
    EXPECT_EQ(out.str(),
              "platform: showReview\n"
              "platform: onOpenOther \"javascript:?alert(1)\" refused\n");
    // One entry per call and none from starting the platform.
    EXPECT_EQ(desktop->getLog().size(), 2u);
}

TEST_F(DesktopPlatformTest, AnswersTheTableAndNothingElse) {
    start();
    for (const PlatformMethod& m : kPlatformMethods)
        EXPECT_TRUE(desktop->hasMethod(kAdViewClass, m.name, m.signature)) << m.name;
    // A method is matched by class, name and signature together. getLanguage is answered when
    // asked for as text, so here the signature alone makes the lookup fail; in the last check it
    // is the class.
    EXPECT_FALSE(desktop->hasMethod(kAdViewClass, "getLanguage", kSignatureVoid));
    EXPECT_FALSE(desktop->hasMethod(kAdViewClass, "unknown", kSignatureVoid));
    EXPECT_FALSE(desktop->hasMethod("com/other/ADView", "showBanner", kSignatureVoid));
}

// --- locale ------------------------------------------------------------------------

TEST(DesktopLocale, ParsesPosixLocalesAndTags) {
    using Locale = DesktopPlatform::Locale;
    // The encoding after "." and the modifier after "@" are dropped, "_" becomes "-" and letter
    // case is put right: "EN_us.utf8" gives en-US with region US. A region is two letters or three
    // digits, so 419 passes while USA and 1 do not. A language of one or seven letters is refused,
    // and a language alone leaves the region empty. No value means the text names no usable
    // locale.
    const std::pair<std::string, std::optional<Locale>> cases[] = {
        {"pt_BR.UTF-8", Locale{"pt-BR", "BR"}},
        {"en_US", Locale{"en-US", "US"}},
        {"de_DE@euro", Locale{"de-DE", "DE"}},
        {"zh_CN.GB18030", Locale{"zh-CN", "CN"}},
        {"sr_RS@latin", Locale{"sr-RS", "RS"}},
        {"EN_us.utf8", Locale{"en-US", "US"}},
        {"pt-BR", Locale{"pt-BR", "BR"}},
        {"es-419", Locale{"es-419", "419"}},
        {"zh-Hans-CN", Locale{"zh-Hans-CN", "CN"}},
        {"ca_ES_valencia", Locale{"ca-ES", "ES"}},
        {"fr", Locale{"fr", ""}},
        {"fil_PH", Locale{"fil-PH", "PH"}},
        {"", std::nullopt},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"e_US", std::nullopt},
        {"english_US", std::nullopt},
        {"en_USA", std::nullopt},
        {"en_1", std::nullopt},
        {"12_US", std::nullopt},
        {"en_US_x", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DesktopPlatform::parseLocale(text), expected);
    }
}

TEST(DesktopLocale, EnvironmentPrecedenceAndFallback) {
    using Env = std::map<std::string, std::string>;
    // Replaces getenv with a map, returning null for a missing name as getenv does. The inner
    // lambda holds its own copy of the map, so the returned character pointers stay valid for as
    // long as it is being called.
    auto from = [](Env env) {
        return DesktopPlatform::localeFromEnvironment([env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        });
    };
    EXPECT_EQ(from({{"LANG", "pt_BR.UTF-8"}}).language, "pt-BR");
    EXPECT_EQ(from({{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "pt_BR.UTF-8"}}).region, "DE");
    EXPECT_EQ(from({{"LC_MESSAGES", "fr_FR"}, {"LANG", "pt_BR"}}).language, "fr-FR");
    EXPECT_EQ(from({{"LC_ALL", ""}, {"LANG", "pt_BR"}}).language, "pt-BR");  // empty counts as unset
    // "C" is a set value, unlike the empty text above: it ends the search, so LANG is not
    // consulted and the fallback en-US is used.
    EXPECT_EQ(from({{"LC_ALL", "C"}, {"LANG", "pt_BR"}}), (DesktopPlatform::Locale{"en-US", "US"}));
    EXPECT_EQ(from({}), (DesktopPlatform::Locale{"en-US", "US"}));
}

TEST_F(DesktopPlatformTest, LanguageAndRegionAreAnsweredFromTheFirstFrame) {
    auto options = quietOptions();
    options.locale = "pt_BR.UTF-8";
    start(options);
    // No frame has run since start(), so these answers cannot depend on the main loop. Comparing
    // with an optional tells an empty answer from no answer. The banner height is text too, with
    // 50 as its default.
    EXPECT_EQ(PlatformBridge::callText("getLanguage").text, std::optional<std::string>("pt-BR"));
    EXPECT_EQ(PlatformBridge::callText("getCountry").text, std::optional<std::string>("BR"));
    EXPECT_EQ(PlatformBridge::callText("getBannerHeight").text, std::optional<std::string>("50"));
}

TEST(DesktopArguments, PicksItsOwnOptionsAndIgnoresTheRest) {
    // Options belonging to others, such as the window size, are passed over without an error.
    // "--allow-links-please" only begins like a known option; the second list repeats it alone to
    // show that it does not switch links on. "--no-ads" and "--simulate-ads" set separate fields,
    // so both can hold.
    const auto o = DesktopPlatform::parseArguments({"--window=1080x1920", "--language=pt_BR.UTF-8",
                                                    "--banner-height=90", "--open-ad=show", "--allow-links",
                                                    "--ad-seconds=0.25", "--no-ads", "--banner-loads",
                                                    "--quiet-platform", "--allow-links-please", "--simulate-ads"});
    EXPECT_TRUE(o.simulateAds);
    EXPECT_EQ(o.locale, "pt_BR.UTF-8");
    EXPECT_EQ(o.bannerHeight, "90");
    EXPECT_TRUE(o.openAdLoads);
    EXPECT_TRUE(o.allowLinks);
    EXPECT_DOUBLE_EQ(o.adLoadSeconds, 0.25);
    EXPECT_FALSE(o.adsLoad);
    EXPECT_TRUE(o.bannerLoads);
    EXPECT_TRUE(o.quiet);

    // A negative number and a word are both unusable as seconds and leave the default of 1.0. The
    // other checks pin the defaults: simulation, links and the app-open ad are off.
    const auto d = DesktopPlatform::parseArguments({"--ad-seconds=-1", "--ad-seconds=soon", "--allow-links-please"});
    EXPECT_DOUBLE_EQ(d.adLoadSeconds, 1.0);
    EXPECT_FALSE(d.simulateAds);
    EXPECT_FALSE(d.allowLinks);
    EXPECT_FALSE(d.openAdLoads);
    EXPECT_EQ(d.bannerHeight, "50");
}

// --- screenshots -------------------------------------------------------------------

TEST(DesktopPicturesFolder, IsVarnelleInTheUsersPicturesFolder) {
    struct Case {
        const char* xdg;   // XDG_PICTURES_DIR (null: unset)
        const char* home;  // HOME (null: unset)
        std::string folder;
    };
    // An absolute XDG_PICTURES_DIR wins, and trailing slashes are dropped before the folder name
    // is added. Unset, empty or relative, it gives way to Pictures under HOME. If HOME is missing
    // or relative as well, the result is empty, meaning there is no folder.
    const Case cases[] = {
        {"/data/pics", "/home/ada", "/data/pics/Varnelle"},
        {"/data/pics//", "/home/ada", "/data/pics/Varnelle"},
        {nullptr, "/home/ada", "/home/ada/Pictures/Varnelle"},
        {"", "/home/ada/", "/home/ada/Pictures/Varnelle"},
        {"pics", "/home/ada", "/home/ada/Pictures/Varnelle"},  // relative: not a folder to use
        {"/", nullptr, "/Varnelle"},
        {nullptr, "relative/home", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Null pointers are replaced first, because a std::string must not be built from null.
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        const std::string folder = DesktopPlatform::picturesFolderFromEnvironment([&](const char* name) {
            if (std::string(name) == "XDG_PICTURES_DIR") return c.xdg;
            if (std::string(name) == "HOME") return c.home;
            // The cast is required: all returns of this lambda must have one type, and a bare
            // nullptr would not deduce as const char*.
            return static_cast<const char*>(nullptr);
        });
        EXPECT_EQ(folder, c.folder);
    }
}

// Sets an environment variable (or unsets it, for null) until the end of the scope.
class ScopedEnvironment {
public:
    // The old value is copied before the change, since the pointer from getenv may no longer be
    // valid after setenv.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    // Empty when the variable was not set at all, which differs from being set to empty text; the
    // destructor then removes the variable instead of restoring it.
    std::optional<std::string> old_;
};

TEST_F(DesktopPlatformTest, PicturePathsAreNewPngFilesInAFolderItMakes) {
    testsupport::TempFolder pictures;
    ASSERT_FALSE(pictures.path().empty());
    // Set before the platform is created. Locals are destroyed in reverse order, so the variable
    // is restored before the temporary folder object goes.
    ScopedEnvironment xdg("XDG_PICTURES_DIR", pictures.path().c_str());
    start();
    const std::string folder = pictures.path() + "/Varnelle";
    EXPECT_EQ(desktop->getPicturesFolder(), folder);
    EXPECT_FALSE(fs::exists(folder)) << "made only when a path is asked for";
    // Occupies a name in the folder beforehand, so the paths handed out below have to avoid it.
    pictures.write("Varnelle/varnelle-0001.png", "taken");

    const std::string first = PlatformBridge::callText("getSDPictures").textOr("");
    // Nothing was written to the first path in between, so checking the disk alone would give the
    // same name twice. Two requests must still get different files.
    const std::string second = PlatformBridge::callText("getSDPictures").textOr("");
    for (const std::string& p : {first, second}) {
        SCOPED_TRACE(p);
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(fs::path(p).parent_path(), fs::path(folder));
        EXPECT_EQ(fs::path(p).extension(), ".png");
        // Only a path is handed out; creating the file is left to the caller.
        EXPECT_FALSE(fs::exists(p));
    }
    EXPECT_NE(first, second);
    EXPECT_NE(fs::path(first).filename(), "varnelle-0001.png");
    EXPECT_EQ(pictures.read("Varnelle/varnelle-0001.png"), "taken");
}

TEST_F(DesktopPlatformTest, NoPicturesFolderGivesAnEmptyPicturePath) {
    // Both variables have to go, because HOME is used when the first is missing.
    ScopedEnvironment xdg("XDG_PICTURES_DIR", nullptr);
    ScopedEnvironment home("HOME", nullptr);
    start();
    const CallResult r = PlatformBridge::callText("getSDPictures");
    // The method counts as found and answers with empty text, so a caller can tell "no place to
    // save" from "no such method".
    EXPECT_TRUE(r.found());
    EXPECT_EQ(r.text, std::optional<std::string>(""));
}

TEST_F(DesktopPlatformTest, AFolderThatCannotBeMadeGivesAnEmptyPicturePath) {
    testsupport::TempFolder pictures;
    // "Varnelle" is taken by a file: no folder of that name can be made.
    pictures.write("Varnelle", "a file");
    ScopedEnvironment xdg("XDG_PICTURES_DIR", pictures.path().c_str());
    start();
    EXPECT_EQ(PlatformBridge::callText("getSDPictures").text, std::optional<std::string>(""));
    EXPECT_EQ(pictures.read("Varnelle"), "a file");
}

// --- simulated ads -------------------------------------------------------------------

TEST_F(DesktopPlatformTest, RewardedVideoLoadsAfterASecondShowsAndFinishReportsTheReward) {
    start();
    PlatformBridge::callVoid("addRewardVideo");
    step(54);  // 0.9 s
    EXPECT_EQ(count(Callback::RewardVideoSuccess), 0u);
    // 66 frames in all, or 1.1 seconds, which passes the default load time of one second; the 54
    // frames before were not enough.
    step(12);
    EXPECT_EQ(count(Callback::RewardVideoSuccess), 1u);
    // Asking again while loaded loads nothing more.
    PlatformBridge::callVoid("addRewardVideo");
    // One and a half seconds, long enough for a second load to have reported if one had been
    // started.
    step(90);
    EXPECT_EQ(count(Callback::RewardVideoSuccess), 1u);

    PlatformBridge::callVoid("showRewardVideo");
    // The overlay is in the running scene as soon as the call returns; showing needs no frame,
    // unlike the reports.
    auto* overlay = dynamic_cast<SimulatedAdOverlay*>(scene->getChildByName(SimulatedAdOverlay::kNodeName));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getContentSize(), Director::getInstance()->getWinSize());
    // A click beside the buttons closes nothing.
    clickAt({5, 5});
    step(2);
    EXPECT_NE(scene->getChildByName(SimulatedAdOverlay::kNodeName), nullptr);
    EXPECT_EQ(received.size(), 1u);

    const engine::Rect finish = overlay->getFinishButtonRect();
    // The button's rectangle is in the overlay's own coordinates, while touches are sent in world
    // coordinates.
    clickAt(overlay->convertToWorldSpace({finish.getMidX(), finish.getMidY()}));
    EXPECT_EQ(count(Callback::RewardVideoCloseComplete), 0u);  // queued, not run inside the touch
    step();
    EXPECT_EQ(count(Callback::RewardVideoCloseComplete), 1u);
    EXPECT_EQ(count(Callback::RewardVideoClose), 0u);
    EXPECT_EQ(scene->getChildByName(SimulatedAdOverlay::kNodeName), nullptr);
    // An ad is used up by being shown, so the next video has to be asked for again.
    EXPECT_FALSE(desktop->isRewardVideoLoaded());
}

TEST_F(DesktopPlatformTest, RewardedVideoSkipAndEscapeReportTheCloseWithoutReward) {
    // The game's own back key listener must not see the Escape that closes the ad.
    int gameBackKeys = 0;
    auto* keys = engine::EventListenerKeyboard::create();
    // Adds one for a back key release and zero for other keys.
    keys->onKeyReleased = [&](int key, engine::Event*) { gameBackKeys += key == engine::KEY_BACK; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, -1000);

    start();
    for (const char* how : {"skip", "escape"}) {
        SCOPED_TRACE(how);
        // Starts each round with an empty list, so that the exact comparison below covers one ad
        // only.
        received.clear();
        PlatformBridge::callVoid("addRewardVideo");
        step(70);
        PlatformBridge::callVoid("showRewardVideo");
        auto* overlay = desktop->getOverlay();
        ASSERT_NE(overlay, nullptr);
        // Compared as a string, because comparing two character pointers would compare addresses.
        if (std::string(how) == "skip") {
            const engine::Rect skip = overlay->getSkipButtonRect();
            clickAt(overlay->convertToWorldSpace({skip.getMidX(), skip.getMidY()}));
        } else {
            pressBack();
        }
        step();
        // Leaving early gives RewardVideoClose and no RewardVideoCloseComplete, which is the
        // difference between no reward and a reward.
        EXPECT_EQ(received, (std::vector<Callback>{Callback::RewardVideoSuccess, Callback::RewardVideoClose}));
        EXPECT_EQ(desktop->getOverlay(), nullptr);
    }
    EXPECT_EQ(gameBackKeys, 0);
    // With the ad gone the same key reaches the listener. This shows that the zero above came from
    // the overlay holding the key back and not from a listener that never worked.
    pressBack();
    EXPECT_EQ(gameBackKeys, 1);
}

TEST_F(DesktopPlatformTest, WithoutTheSimulationNoAdEverLoadsWhateverTheOtherOptionsSay) {
    auto options = quietOptions();
    options.simulateAds = false;
    options.openAdLoads = true;
    options.bannerLoads = true;
    // Puts back the normal delay, which quietOptions replaces with one far beyond the length of
    // any test.
    options.openAdSeconds = DesktopPlatform::Options().openAdSeconds;
    start(options);
    for (const char* method : {"addAdmobInterstitial", "addRewardVideo", "showBanner"}) PlatformBridge::callVoid(method);
    // Ten seconds, well past the load times, so silence here means that nothing is loading.
    step(600);
    // The app-open ad fails, as offline; nothing else reports anything.
    EXPECT_EQ(received, std::vector<Callback>{Callback::OpenFail});
    EXPECT_FALSE(desktop->isInterstitialLoaded());
    EXPECT_FALSE(desktop->isRewardVideoLoaded());
    EXPECT_FALSE(desktop->isOpenAdLoaded());
    for (const char* method : {"showAdmobInterstitial", "showRewardVideo", "showOpen"}) {
        PlatformBridge::callVoid(method);
        EXPECT_EQ(desktop->getOverlay(), nullptr) << method;
    }
    // Delivers what the show calls queued, in the order of the calls: the video's close, then the
    // end of the app-open ad. The interstitial adds no report.
    step();
    // A rewarded video asked for anyway closes at once, unwatched.
    EXPECT_EQ(received, (std::vector<Callback>{Callback::OpenFail, Callback::RewardVideoClose, Callback::OpenEnd}));
}

TEST_F(DesktopPlatformTest, RewardedVideoThatCannotShowClosesAtOnce) {
    auto options = quietOptions();
    // The simulation stays on, but its loads do not succeed. After 120 frames, twice the load
    // time, there is still no success report.
    options.adsLoad = false;
    start(options);
    PlatformBridge::callVoid("addRewardVideo");
    step(120);
    EXPECT_EQ(count(Callback::RewardVideoSuccess), 0u);
    PlatformBridge::callVoid("showRewardVideo");
    EXPECT_EQ(desktop->getOverlay(), nullptr);
    step();
    EXPECT_EQ(count(Callback::RewardVideoClose), 1u);
}

TEST_F(DesktopPlatformTest, RewardedVideoLeavingWithTheSceneStillReportsItsClose) {
    start();
    PlatformBridge::callVoid("addRewardVideo");
    step(70);
    PlatformBridge::callVoid("showRewardVideo");
    ASSERT_NE(desktop->getOverlay(), nullptr);
    // Replacing the scene takes the overlay away without a click or a key. The close still has to
    // be reported, or a caller waiting for the video's result would get none, and the platform
    // must not keep pointing at the removed overlay.
    Director::getInstance()->runWithScene(engine::Scene::create());
    step();
    EXPECT_EQ(count(Callback::RewardVideoClose), 1u);
    EXPECT_EQ(desktop->getOverlay(), nullptr);
}

TEST_F(DesktopPlatformTest, InterstitialLoadsShowsAndClosesOnAnyClick) {
    start();
    PlatformBridge::callVoid("showAdmobInterstitial");  // nothing loaded: nothing shows
    EXPECT_EQ(desktop->getOverlay(), nullptr);
    PlatformBridge::callVoid("addAdmobInterstitial");
    step(66);
    EXPECT_EQ(count(Callback::InterstialSuccess), 1u);
    PlatformBridge::callVoid("showAdmobInterstitial");
    ASSERT_NE(desktop->getOverlay(), nullptr);
    // The loaded state ends when the ad appears, not when it closes.
    EXPECT_FALSE(desktop->isInterstitialLoaded());
    // Not a button: an interstitial closes on a click elsewhere too, whereas the rewarded video
    // ignored such a click.
    clickAt({100, 900});
    EXPECT_EQ(desktop->getOverlay(), nullptr);
    step();
    // The frame before this gives a queued report the chance to arrive; closing an interstitial
    // sends none.
    EXPECT_EQ(received, std::vector<Callback>{Callback::InterstialSuccess});
}

TEST_F(DesktopPlatformTest, AppOpenAdFailsByDefaultAndShowOpenStillEnds) {
    auto options = quietOptions();
    options.openAdSeconds = DesktopPlatform::Options().openAdSeconds;
    start(options);
    // No call asked for this ad: it begins loading with the platform. 40 frames are about 0.67
    // seconds, which is longer than the default delay.
    step(40);
    EXPECT_EQ(received, std::vector<Callback>{Callback::OpenFail});
    // With nothing to show, the end is still reported, so a start-up that waits for OpenEnd can go
    // on.
    PlatformBridge::callVoid("showOpen");
    EXPECT_EQ(desktop->getOverlay(), nullptr);
    step();
    EXPECT_EQ(received, (std::vector<Callback>{Callback::OpenFail, Callback::OpenEnd}));
}

TEST_F(DesktopPlatformTest, AppOpenAdThatLoadsShowsAndItsCloseEnds) {
    auto options = quietOptions();
    options.openAdSeconds = DesktopPlatform::Options().openAdSeconds;
    options.openAdLoads = true;
    start(options);
    step(40);
    EXPECT_EQ(received, std::vector<Callback>{Callback::OpenSuccess});
    PlatformBridge::callVoid("showOpen");
    ASSERT_NE(desktop->getOverlay(), nullptr);
    // OpenEnd comes from closing the overlay here, where the failed ad sent it straight after
    // showOpen. Either way it arrives once.
    pressBack();
    step();
    EXPECT_EQ(received, (std::vector<Callback>{Callback::OpenSuccess, Callback::OpenEnd}));
}

// Something white under the overlay, to see how much of the window the overlay covers.
struct WhiteBackdrop : engine::Node {
    void draw(engine::Renderer& r, const engine::AffineTransform& t, float) override {
        r.drawRect(getContentSize(), t, {255, 255, 255, 255});
    }
};

TEST_F(DesktopPlatformTest, OverlayCoversTheWholeWindowUntilClosed) {
    ASSERT_TRUE(engine::SoftwareCanvas::initVideo());
    engine::SoftwareCanvas canvas(768, 1024);
    ASSERT_TRUE(canvas.ok());
    // The renderer belongs to the canvas, a local of this test, so it is taken away from the
    // director again at the end, before the canvas is destroyed.
    Director::getInstance()->setRenderer(&canvas.renderer());
    auto* backdrop = engine::createObject<WhiteBackdrop>();
    backdrop->setContentSize(Director::getInstance()->getWinSize());
    // The high order puts the white above ordinary scene content, so the overlay has to be drawn
    // above even that to pass.
    scene->addChild(backdrop, 1000);

    auto pixel = [&](int x, int y) {
        engine::RefPtr<engine::Image> image(canvas.readPixels());
        // Image rows count from the top and the engine's y from the bottom: in a picture 1024
        // high, y = 1 reads row 1022.
        return image->getPixel(x, image->getHeight() - 1 - y);  // y up
    };
    start();
    PlatformBridge::callVoid("addRewardVideo");
    step(70);
    PlatformBridge::callVoid("showRewardVideo");
    step();
    // Two opposite corners and the middle: an overlay that is too small or out of place would
    // leave white in at least one of them.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{766, 1022}, std::pair{384, 512}}) {
        const engine::Color4B c = pixel(x, y);
        EXPECT_LT(c.r, 120) << x << "," << y;  // shaded, not the white backdrop
    }
    const engine::Rect finish = desktop->getOverlay()->getFinishButtonRect();
    // Three pixels in from the button's lower left corner, to stay off its edge. The overlay's
    // coordinates serve directly as window pixels here because it fills the window from the
    // origin.
    const engine::Color4B button = pixel(int(finish.getMinX()) + 3, int(finish.getMinY()) + 3);
    EXPECT_GT(button.g, button.r);  // the green "finish" button

    pressBack();
    // The picture changes only when a frame is drawn, so this step is needed before the white can
    // be seen again.
    step();
    EXPECT_EQ(pixel(1, 1), (engine::Color4B{255, 255, 255, 255}));
    Director::getInstance()->setRenderer(nullptr);
}

TEST_F(DesktopPlatformTest, EndApplicationStopsTheLoop) {
    start();
    // Only a request is made: the flag is set at once, and no frame has to run for it.
    PlatformBridge::endApplication();
    EXPECT_TRUE(Director::getInstance()->isEndRequested());
}

}  // namespace
