// The house interstitial, its more-apps panel and the mechanics every modal
// house-ad popup shares, against a local promotion server serving a full ad.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/LanguageManager.h"
#include "support/TempFolder.h"
#include "tests/ads/HousePopupFixture.h"

using namespace adstest;

namespace {

// One of the popups the chooser opens, and how it rests once it came in.
struct Opener {
    const char* name;
    // A test keeps the chooser call and the lookup apart: it runs open, then finds the popup on
    // the running scene by type. A refused popup therefore shows up as a null from find.
    std::function<void()> open;
    std::function<ADAdvertView*()> find;
    int backdropOpacity;  // -1: no backdrop
    // Read before any game time passes, so it is the position the opening itself sets, not one an
    // action reaches later.
    engine::Vec2 start;   // where "zhuti" is right after the popup was added
    engine::Vec2 rest;
};

// The width only shapes the start column, so it has to match the stage's window: 768 gives the
// modal popups a start x of -768. The language test picks entries 0, 2 and 3 by index, so a new
// entry belongs at the end. The first two entries share one popup type, and their lookup cannot
// tell them apart.
std::vector<Opener> openers(float windowWidth) {
    KVSDKManager* c = KVSDKManager::getInstance();
    return {
        {"interstitial", [c] { c->showInterstitial(false); }, firstOnScene<ADChaYeView>, 255, {-windowWidth, 700},
         {450, 700}},
        {"more-apps", [c] { c->showInterstitialMoreApp(); }, firstOnScene<ADChaYeView>, 255, {-windowWidth, 700},
         {450, 700}},
        {"rewarded", [c] { c->showRewardVideos(); }, firstOnScene<ADRewardVideoView>, 200, {-windowWidth, 700},
         {450, 700}},
        {"exit", [c] { c->showInterstitialTuiChu(); }, firstOnScene<ADChaYeTuiChuView>, 200, {-windowWidth, 700},
         {450, 700}},
        {"side", [c] { c->showInterstitialCeBian(); }, firstOnScene<ADChaYeCeBianView>, -1, {0, 700}, {450, 700}},
        // The strip starts 1.5 times its picture's drawn height (100 x 0.8) below its place.
        {"banner", [c] { c->showBanner(); }, firstOnScene<ADBannerView>, -1, {450, 44 - 120}, {450, 44}},
    };
}

// A null popup gives a null node instead of a crash here. Callers that dereference the result at
// once rely on both the popup and the path being there.
engine::Node* node(ADAdvertView* popup, const std::string& path) { return popup ? popup->getLayoutNode(path) : nullptr; }

// The page dots of a row that show.
std::vector<int> shownDots(ADAdvertView* popup, const char* row) {
    // Tags come in child order, so comparing with a sorted list also checks the order of the dots.
    // Only the dot's own visible flag counts, not its opacity: a dot faded to 0 is still listed.
    std::vector<int> tags;
    for (engine::Node* dot : node(popup, row)->getChildren())
        if (dot->isVisible()) tags.push_back(dot->getTag());
    return tags;
}

// --- build -----------------------------------------------------------------------------------

TEST_F(HousePopupTest, EveryPopupComesInToItsPlaceOverThreeTenthsOfASecond) {
    // No feed is loaded first, so the places and times checked here have to hold for a popup that
    // is still without its ad.
    for (const Opener& o : openers(768)) {
        SCOPED_TRACE(o.name);
        o.open();
        ADAdvertView* popup = o.find();
        ASSERT_NE(popup, nullptr);
        engine::Node* panel = node(popup, "zhuti");
        EXPECT_EQ(panel->getPosition(), o.start);
        step(0.15);
        // At constant speed: half-way after half the time.
        EXPECT_NEAR(panel->getPositionX(), (o.start.x + o.rest.x) / 2, 1);
        // Only the banner moves in y: from -76 to 44, so it is near -16 here. For the others start
        // and rest are both 700, and this checks that they do not drift.
        EXPECT_NEAR(panel->getPositionY(), (o.start.y + o.rest.y) / 2, 1);
        // Together 0.35 s, past the end of the move, so the resting place can be compared exactly
        // instead of within a tolerance.
        step(0.2);
        EXPECT_EQ(panel->getPosition(), o.rest);
        engine::Node* backdrop = node(popup, "bj");
        if (o.backdropOpacity < 0) {
            EXPECT_EQ(backdrop, nullptr);
        } else {
            ASSERT_NE(backdrop, nullptr);
            EXPECT_EQ(backdrop->getOpacity(), o.backdropOpacity);
        }
        // The next entry may be of the same type, as more-apps is after the interstitial. A popup
        // left on the scene could then be found in place of the new one.
        popup->removeFromParent();
    }
}

TEST_F(HousePopupTest, AFullAdFillsThePicturesAndTheIconUnderControlsShownFromTheStart) {
    // A ratio of 0.5 is narrow enough for the icon area, which the icon checks and the wait
    // further down need.
    engine::Director::getInstance()->setWinSize({1080, 2160});
    // The ad takes a while, so the popup is seen waiting for it first.
    Route late = Route::text(R"({"data":{"advert_id":77,"advert_image":")" + server.url(kIcon.path) +
                             R"(","p_images_arr":)" + quotedUrls(server, kPortraits, 3) + "}}");
    // The delay keeps the popup without an ad while the waiting state is checked. Those checks
    // step the game by 0.4 s and 0.1 s and have to be through before the answer comes.
    late.delayMs = 800;
    server.route("/v1/api/advert", late);
    chooser()->showInterstitial(false);
    ADChaYeView* popup = this->popup<ADChaYeView>();
    ASSERT_NE(popup, nullptr);
    settleIn();
    // No ad yet: spinners turn, and close, play, the arrows and the dots show
    // already; a tap on play with no ad plays its sound and opens nothing.
    engine::Node* row = popup->getPictureRow();
    ASSERT_NE(row, nullptr);
    // The three slots exist before the ad is known. In each, child 0 is the picture and child 1
    // holds the spinner; the checks below rely on that order.
    ASSERT_EQ(row->getChildrenCount(), 3u);
    for (engine::Node* slot : row->getChildren()) {
        EXPECT_FALSE(slot->getChildren()[0]->isVisible());
        EXPECT_TRUE(slot->getChildren()[1]->getChildren()[0]->isVisible());
    }
    for (const char* path : {"zhuti/close", "zhuti/wan", "zhuti/zuo", "zhuti/you", "zhuti/ye1", "zhuti/ye2"})
        EXPECT_TRUE(node(popup, path)->isVisible()) << path;
    tapOn(popup, "zhuti/wan/en");
    step(0.1);
    EXPECT_EQ(targetsOpened(), 0u);
    EXPECT_EQ(clicksReported(), 0u);
    EXPECT_NE(this->popup<ADChaYeView>(), nullptr);

    // The pictures and the icon are separate downloads after the ad's answer, so the wait ends
    // only when all three slots and the icon show, in whatever order they arrive.
    ASSERT_TRUE(runUntil([&] {
        for (engine::Node* slot : row->getChildren())
            if (!slot->getChildren()[0]->isVisible()) return false;
        return node(popup, "zhuti/tubiao/icon/ad/ad/tubiao")->isVisible();
    }));
    for (size_t i = 0; i < 3; ++i) {
        // Content size times scale is the drawn size. Checking the product rather than the scale
        // keeps the test independent of the pixel size of the served pictures.
        auto* picture = static_cast<engine::Sprite*>(row->getChildren()[i]->getChildren()[0]);
        EXPECT_FALSE(row->getChildren()[i]->getChildren()[1]->isVisible());
        // Drawn exactly over the window of "adnew/12.png".
        EXPECT_FLOAT_EQ(picture->getContentSize().width * picture->getScaleX(), 405);
        EXPECT_FLOAT_EQ(picture->getContentSize().height * picture->getScaleY(), 720);
    }
    for (const char* path : {"zhuti/wan", "zhuti/zuo", "zhuti/you", "zhuti/ye1", "zhuti/ye2"})
        EXPECT_TRUE(node(popup, path)->isVisible()) << path;
    // Now play opens the ad.
    tapOn(popup, "zhuti/wan/en");
    // Exactly one also proves that the earlier tap, made without an ad, was not kept and carried
    // out once the ad came.
    EXPECT_EQ(targetsOpened(), 1u);
    step(0.2);
    EXPECT_FALSE(node(popup, "zhuti/tubiao/icon/ad/loading")->isVisible());
    // One impression report for the fill.
    ASSERT_TRUE(runUntil([&] { return receivedOn("/v1/api/advertSuccess").size() == 1; }));
}

// The cases close in on the width to height limit: 1070 / 2000 = 0.535 still shows the icon, 1071
// / 2000 = 0.5355 no longer does.
TEST_F(HousePopupTest, TheIconAreaShowsOnlyOnTallNarrowWindowsAndHiddenCannotBeHit) {
    loadFeeds();
    struct Case {
        float w, h;
        bool shown;
    } cases[] = {{1080, 1920, false}, {1080, 2160, true}, {1070, 2000, true}, {1071, 2000, false}, {768, 1024, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        engine::Director::getInstance()->setWinSize({c.w, c.h});
        chooser()->showInterstitial(false);
        ADChaYeView* popup = this->popup<ADChaYeView>();
        ASSERT_NE(popup, nullptr);
        settleIn();
        EXPECT_EQ(node(popup, "zhuti/tubiao")->isVisible(), c.shown);
        // The count runs on over all cases, so each tap is judged by its difference: one more
        // where the icon shows, none where it is hidden.
        const size_t opened = targetsOpened();
        tapOn(popup, "zhuti/tubiao/kuang");
        EXPECT_EQ(targetsOpened(), opened + (c.shown ? 1 : 0));
        // A tap on the hidden icon opens nothing, yet the popup still claims it, so the listener
        // below hears nothing in any case.
        EXPECT_EQ(belowHeard, 0);
        popup->removeFromParent();
        // The next popup's icon is tapped only 0.4 s after opening and needs an ad to open by
        // then, so the feeds are brought back to ready first.
        loadFeeds();
    }
}

TEST_F(HousePopupTest, ThePlayButtonsHaloGrowsAndFadesThenStartsAgain) {
    chooser()->showInterstitial(false);
    engine::Node* halo = node(popup<ADChaYeView>(), "zhuti/wan/effect");
    // One cycle lasts 0.8 s and each round steps 0.35 + 0.4 + 0.05 = 0.8 s. The second round
    // therefore samples the same phases, at 1.15 s and 1.55 s, and shows that the cycle repeats.
    // The loop value serves only as the trace label.
    for (double at : {0.0, 0.8}) {
        SCOPED_TRACE(at);
        step(0.35);
        EXPECT_NEAR(halo->getScaleX(), 1.15, 0.01);
        EXPECT_NEAR(halo->getOpacity(), 127, 4);
        // Back to its start at 0.7 s, where it waits 0.1 s.
        step(0.4);
        EXPECT_FLOAT_EQ(halo->getScaleX(), 1);
        EXPECT_EQ(halo->getOpacity(), 255);
        step(0.05);
    }
}

// --- paging -------------------------------------------------------------------------------------

struct PagingCase {
    const char* name;
    bool exitDialog;
    // The number of pictures served for the row of the popup under test, from 1 to 3, and so the
    // page count expected of it.
    int pictures;
};

// The fixture already derives from the gtest Test class, so the parameter comes in through the
// interface class; TestWithParam would bring in a second Test base.
class HousePopupPaging : public HousePopupTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(HousePopupPaging, TheArrowsWrapAtThePictureCountAndTheDotsFollow) {
    const PagingCase& c = GetParam();
    // The other list gets three pictures. Exit2 serves 3 and 2, Interstitial2 serves 2 and 3, so a
    // popup reading the wrong list would count three pages instead of two. This has to come before
    // the feeds load, since that is when the ad is fetched.
    serveHouseAd(server, c.exitDialog ? 3 : c.pictures, c.exitDialog ? c.pictures : 3);
    loadFeeds();
    if (c.exitDialog)
        chooser()->showInterstitialTuiChu();
    else
        chooser()->showInterstitial(false);
    // Both branches are cast to the shared base because the conditional needs one type; the paging
    // calls below go through that base.
    auto* popup = c.exitDialog ? static_cast<ADChaYePopupView*>(this->popup<ADChaYeTuiChuView>())
                               : static_cast<ADChaYePopupView*>(this->popup<ADChaYeView>());
    ASSERT_NE(popup, nullptr);
    settleIn();
    engine::Node* row = popup->getPictureRow();
    // The first slot lies at 0, so the second slot's x is the distance of one page. The row moves
    // left by it: page 3 of the interstitial puts the row at -2 x 445 = -890.
    const float d = row->getChildren()[1]->getPositionX();
    EXPECT_FLOAT_EQ(d, c.exitDialog ? 616 : 445);
    EXPECT_EQ(popup->getPageCount(), c.pictures);
    EXPECT_EQ(popup->getPage(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row->getChildren()[size_t(i)]->isVisible(), i < c.pictures);

    // The left arrow from page 1 goes to the last page, the right arrow from the last back to 1.
    auto expectPage = [&](int page) {
        // The margin lets the slide end, so the row's x can be compared exactly and the next arrow
        // tap does not land in a running slide.
        step(ADChaYePopupView::kSlideSeconds + 0.05);
        EXPECT_EQ(popup->getPage(), page);
        EXPECT_FLOAT_EQ(row->getPositionX(), -d * float(page - 1));
        EXPECT_EQ(shownDots(popup, "zhuti/ye2"), std::vector<int>{page});
        std::vector<int> others;
        // The loop runs to 3 even with two pictures, because the third dot keeps its visible flag.
        // On page 1 of 2 the expected list is therefore 2 and 3, not 2 alone.
        for (int t = 1; t <= 3; ++t)
            if (t != page) others.push_back(t);
        EXPECT_EQ(shownDots(popup, "zhuti/ye1"), others);
    };
    if (c.pictures == 1) {
        for (const char* path : {"zhuti/ye1", "zhuti/ye2", "zhuti/zuo", "zhuti/you"})
            EXPECT_FALSE(node(popup, path)->isVisible()) << path;
        // Where the arrow was, nothing pages.
        tapOn(popup, "zhuti/zuo");
        step(0.3);
        EXPECT_EQ(popup->getPage(), 1);
        EXPECT_FLOAT_EQ(row->getPositionX(), 0);
        return;
    }
    // With two pictures the third dot is not hidden but made fully transparent, and both dot rows
    // are shifted to x 14.5.
    if (c.pictures == 2) {
        for (const char* path : {"zhuti/ye1", "zhuti/ye2"}) {
            EXPECT_FLOAT_EQ(node(popup, path)->getPositionX(), 14.5f);
            EXPECT_EQ(node(popup, path)->getChildren()[2]->getOpacity(), 0);
        }
    }
    // Each tap starts from the page the one before reached: 1, last, 1, 2, 1. With three pictures
    // this covers the wrap both ways and a plain step both ways; with two, the last page and page
    // 2 are the same.
    tapOn(popup, "zhuti/zuo");
    expectPage(c.pictures);
    tapOn(popup, "zhuti/you");
    expectPage(1);
    tapOn(popup, "zhuti/you");
    expectPage(2);
    tapOn(popup, "zhuti/zuo");
    expectPage(1);
    // The arrows end their squash at their resting scales.
    step(0.3);
    // The right arrow is the left one mirrored, with a resting x scale of -1. A squash that ended
    // at 1 would leave it pointing the wrong way.
    for (auto [path, sx] : {std::pair{"zhuti/you", -1.f}, std::pair{"zhuti/zuo", 1.f}}) {
        EXPECT_FLOAT_EQ(node(popup, path)->getScaleX(), sx) << path;
        EXPECT_FLOAT_EQ(node(popup, path)->getScaleY(), 1) << path;
    }
    EXPECT_EQ(belowHeard, 0);
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Pictures, HousePopupPaging,
                         ::testing::Values(PagingCase{"Interstitial3", false, 3}, PagingCase{"Interstitial2", false, 2},
                                           PagingCase{"Interstitial1", false, 1}, PagingCase{"Exit3", true, 3},
                                           PagingCase{"Exit2", true, 2}, PagingCase{"Exit1", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HousePopupTest, AnAdWithoutPicturesInTheRowCountsAsOnePage) {
    // Both picture lists are empty, yet the feed still has to become ready, or loading it would
    // fail here before any popup opens.
    serveHouseAd(server, 0, 0);
    loadFeeds();
    chooser()->showInterstitial(false);
    ADChaYeView* popup = this->popup<ADChaYeView>();
    settleIn();
    for (engine::Node* slot : popup->getPictureRow()->getChildren()) EXPECT_FALSE(slot->isVisible());
    for (const char* path : {"zhuti/ye1", "zhuti/ye2", "zhuti/zuo", "zhuti/you"})
        EXPECT_FALSE(node(popup, path)->isVisible()) << path;
    // The play button still opens the ad.
    EXPECT_TRUE(node(popup, "zhuti/wan")->isVisible());
}

// --- hits and taps ----------------------------------------------------------------------------------

TEST_F(HousePopupTest, APictureTapCountsUpToAHundredUnitsBesideTheFrame) {
    loadFeeds();
    chooser()->showInterstitial(false);
    ADChaYeView* popup = this->popup<ADChaYeView>();
    settleIn();
    engine::Node* frame = node(popup, "zhuti/chatu/kuang");
    // The box is in the space of the frame's parent, which is why the points built from it are
    // converted through the parent below. Converting through the frame itself would add its offset
    // a second time.
    const engine::Rect box = frame->getBoundingBox();
    // Level with the outline, clear of the arrows and the close button, in the frame's space.
    for (auto [beside, hits] : {std::pair{80.f, true}, std::pair{99.f, true}, std::pair{101.f, false}, std::pair{120.f, false}}) {
        // Both sides are tried, so the margin is checked as symmetric: 99 units out still hits,
        // 101 misses.
        for (float x : {box.getMaxX() + beside, box.getMinX() - beside}) {
            SCOPED_TRACE(std::to_string(x));
            const size_t opened = targetsOpened();
            tap(frame->getParent()->convertToWorldSpace({x, 328}));
            EXPECT_EQ(targetsOpened(), opened + (hits ? 1 : 0));
        }
    }
    // The taps that missed count as well: the popup claims them although they open nothing.
    EXPECT_EQ(belowHeard, 0);
    EXPECT_EQ(this->popup<ADChaYeView>(), popup);
}

TEST_F(HousePopupTest, PictureIconAndPlayOpenTheTargetSendTheClickAndLeaveThePopup) {
    engine::Director::getInstance()->setWinSize({1080, 2160});
    loadFeeds();
    chooser()->showInterstitial(false);
    ADChaYeView* popup = this->popup<ADChaYeView>();
    settleIn();
    // The running number of taps is also the expected total of opened targets and of click
    // reports, so an element that fired twice would fail at once.
    int taps = 0;
    for (const char* path : {"zhuti/chatu/kuang", "zhuti/tubiao/kuang", "zhuti/wan/en"}) {
        SCOPED_TRACE(path);
        tapOn(popup, path);
        ++taps;
        ASSERT_EQ(targetsOpened(), size_t(taps));
        EXPECT_EQ(platform->callsTo("onOpenOther").back().argument.value_or(""), "store://77");
        // The report travels over HTTP and is waited for, while the target has to be open as soon
        // as the tap returns.
        ASSERT_TRUE(runUntil([&] { return clicksReported() == size_t(taps); }));
    }
    EXPECT_NE(receivedOn("/v1/api/click").back().body.find("c77"), std::string::npos);
    // A touch that begins on the play button and ends elsewhere still opens the ad.
    press(centre(node(popup, "zhuti/wan/en")));
    // The release lies far from the button, so the ad has to open from the touch's beginning. The
    // counter is not raised for this tap, hence one more than it, four in all.
    release({5, 5});
    EXPECT_EQ(targetsOpened(), size_t(taps + 1));
    // Longer than the fade after a close, so a popup that had begun to close on one of the taps
    // would be gone by now.
    step(0.5);
    EXPECT_EQ(this->popup<ADChaYeView>(), popup);
    EXPECT_FALSE(popup->getIsClose());
    // The play button's squash ends at its resting scale; the halo keeps pulsing.
    EXPECT_FLOAT_EQ(node(popup, "zhuti/wan")->getScaleX(), 1);
    engine::Node* halo = node(popup, "zhuti/wan/effect");
    const float before = halo->getScaleX();
    step(0.2);
    EXPECT_NE(halo->getScaleX(), before);
    EXPECT_EQ(belowHeard, 0);
}

TEST_F(HousePopupTest, TouchesOnEmptyPartsAreClaimedAndDoNothing) {
    loadFeeds();
    chooser()->showInterstitial(false);
    ADChaYeView* popup = this->popup<ADChaYeView>();
    settleIn();
    // Forgets the sounds made while opening, so any effect found below comes from the three taps.
    audio->clear();
    for (engine::Vec2 p : {engine::Vec2{2, 2}, engine::Vec2{766, 1022}, engine::Vec2{384, 1010}}) tap(p);
    EXPECT_EQ(belowHeard, 0);
    EXPECT_EQ(targetsOpened(), 0u);
    EXPECT_TRUE(audio->callsTo("playEffect").empty());
    EXPECT_EQ(this->popup<ADChaYeView>(), popup);
}

// --- close, banner guard and feed refresh -------------------------------------------------------------

struct ModalCase {
    const char* name;
    std::function<void()> open;
    std::function<ADPopupView*()> find;
    // Seconds of game time before the close button is tapped. The rewarded popup gets 3.1 s, the
    // others only need the come-in behind them.
    double closableAfter;
};

std::vector<ModalCase> modalCases() {
    KVSDKManager* c = KVSDKManager::getInstance();
    return {{"interstitial", [c] { c->showInterstitial(false); }, firstOnScene<ADChaYeView>, 0.4},
            {"rewarded", [c] { c->showRewardVideos(); }, firstOnScene<ADRewardVideoView>, 3.1},
            {"exit", [c] { c->showInterstitialTuiChu(); }, firstOnScene<ADChaYeTuiChuView>, 0.4}};
}

TEST_F(HousePopupTest, CloseLetsTouchesThroughAtOnceRemovesThePopupAfterItsFadeAndRefreshesTheFeed) {
    for (const ModalCase& m : modalCases()) {
        SCOPED_TRACE(m.name);
        loadFeeds();
        // Counted after the feeds are ready and before the popup opens, so the one extra request
        // expected at the end can only stem from this popup's round.
        const size_t loads = receivedOn("/v1/api/advert").size();
        m.open();
        ADPopupView* popup = m.find();
        ASSERT_NE(popup, nullptr);
        step(m.closableAfter);
        audio->clear();
        tapOn(popup, "zhuti/close");
        EXPECT_TRUE(popup->getIsClose());
        EXPECT_EQ(audio->callsTo("playEffect").size(), 1u);
        const int heard = belowHeard;
        // No time has passed since the close tap, so the popup is still on the scene. The tap in
        // the window's middle shows that it gives up its touches when the close begins, not when
        // it is removed.
        tap({384, 512});
        EXPECT_EQ(belowHeard, heard + 1);
        // The removal is pinned from both sides: still there after 0.28 s, gone after 0.33 s.
        step(0.28);
        EXPECT_EQ(m.find(), popup);
        step(0.05);
        EXPECT_EQ(m.find(), nullptr);
        // The interstitial and rewarded feeds share the path: one more request each time.
        ASSERT_TRUE(runUntil([&] { return receivedOn("/v1/api/advert").size() == loads + 1; }));
    }
}

TEST_F(HousePopupTest, TheBannerWantedBeforeAPopupIsAskedBackAfterItAndAHiddenOneStaysHidden) {
    QuibData* data = QuibData::getInstance();
    data->setBannerSuccess(true);  // the platform's banner, so no house banner joins in
    for (const ModalCase& m : modalCases()) {
        // Each round sets the banner state itself, so it does not depend on what the round before
        // gave back.
        for (bool wanted : {true, false}) {
            SCOPED_TRACE(std::string(m.name) + (wanted ? " banner shown" : " banner hidden"));
            if (wanted)
                QuibSDKManager::showBanner();
            else
                QuibSDKManager::hideBanner(true);
            m.open();
            ADPopupView* popup = m.find();
            // The popup notes the banner's state as it opens, and hides the banner in the same
            // call. The note is what decides after the close whether the banner returns.
            EXPECT_EQ(popup->getBannerWasVisible(), wanted);
            EXPECT_FALSE(data->getBannerVisible());
            EXPECT_FALSE(backdrop()->isVisible());
            EXPECT_FLOAT_EQ(mainLayerY(), 0);
            step(m.closableAfter);
            tapOn(popup, "zhuti/close");
            // The banner is checked only once the popup is gone; 0.35 s covers the whole fade.
            step(0.35);
            ASSERT_EQ(m.find(), nullptr);
            EXPECT_EQ(data->getBannerVisible(), wanted);
            EXPECT_EQ(backdrop()->isVisible(), wanted);
            EXPECT_FLOAT_EQ(mainLayerY(), wanted ? 65 : 0);
        }
    }
}

TEST_F(HousePopupTest, OfTwoPopupsOfEqualPriorityTheOneOpenedLaterTakesTheTouch) {
    chooser()->showInterstitial(false);
    ADChaYeView* first = popup<ADChaYeView>();
    // The scene switch put the popup index back in between.
    SUIManager::getInstance()->setSUIView_index(0);
    chooser()->showInterstitial(false);
    ADChaYeView* second = nullptr;
    // A lookup by type gives just one popup, so the scene's children are searched for the one that
    // is not the first.
    for (engine::Node* child : scene->getChildren())
        if (auto* p = dynamic_cast<ADChaYeView*>(child); p && p != first) second = p;
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(first->getTouchPriority(), second->getTouchPriority());
    settleIn();
    // Both popups rest in the same place, so this point lies on both close buttons and only the
    // order of asking decides.
    tapOn(second, "zhuti/close");
    EXPECT_TRUE(second->getIsClose());
    EXPECT_FALSE(first->getIsClose());
}

TEST_F(HousePopupTest, APopupCoveredByAnOpenOneTakesNoTouchThoughItWasOpenedLater) {
    // The exit dialog is up when the interstitial a switch asked for comes: the
    // interstitial is asked first, but the dialog lies above it.
    chooser()->showInterstitialTuiChu();
    ADChaYeTuiChuView* dialog = popup<ADChaYeTuiChuView>();
    chooser()->showInterstitial(false);
    // This local hides the fixture's listener of the same name for the rest of the test; the
    // listener's count is still read through belowHeard.
    ADChaYeView* below = popup<ADChaYeView>();
    // The lower number is asked first, so going by priority alone the interstitial would get the
    // touch. This makes sure that the test really has the two orders in conflict.
    ASSERT_LT(below->getTouchPriority(), dialog->getTouchPriority());
    // The side panel, opened last, lies under both.
    chooser()->showInterstitialCeBian();
    ADChaYeCeBianView* side = popup<ADChaYeCeBianView>();
    settleIn();
    // Where the covered close buttons are, the dialog takes the touch and does nothing.
    tapOn(below, "zhuti/close");
    tapOn(side, "zhuti/close");
    EXPECT_FALSE(below->getIsClose());
    EXPECT_FALSE(side->getIsClose());
    EXPECT_FALSE(dialog->getIsClose());
    EXPECT_EQ(belowHeard, 0);
    // From here on no game time passes: each closed popup is still on the scene when the next is
    // tapped. The touches pass down from dialog to interstitial to side panel because each one
    // above has begun to close.
    tapOn(dialog, "zhuti/close");
    EXPECT_TRUE(dialog->getIsClose());
    EXPECT_FALSE(below->getIsClose());
    // Once the dialog is closing, the interstitial it uncovers takes the touches.
    tapOn(below, "zhuti/close");
    EXPECT_TRUE(below->getIsClose());
    EXPECT_FALSE(side->getIsClose());
    tapOn(side, "zhuti/close");
    EXPECT_TRUE(side->getIsClose());
}

// --- more-apps panel ----------------------------------------------------------------------------

TEST_F(HousePopupTest, OnlyTheMoreAppsPanelsButtonReportsAndOpensThePlatformsPage) {
    loadFeeds();
    chooser()->showInterstitial(false);
    ADChaYeView* popup = this->popup<ADChaYeView>();
    settleIn();
    EXPECT_FALSE(popup->getIsMoreApp());
    tapOn(popup, "zhuti/moreapp/en");
    EXPECT_EQ(platform->countCalls("onMore"), 0u);
    // Both kinds are of the same type, so the plain one has to go before the more-apps panel can
    // be looked up.
    popup->removeFromParent();

    chooser()->showInterstitialMoreApp();
    popup = this->popup<ADChaYeView>();
    settleIn();
    EXPECT_TRUE(popup->getIsMoreApp());
    // The count is still 0 although a plain interstitial and this panel have both been opened.
    EXPECT_EQ(chooser()->getShownCount(), 0);
    tapOn(popup, "zhuti/moreapp/en");
    EXPECT_EQ(platform->countCalls("onMore"), 1u);
    ASSERT_TRUE(runUntil([&] { return receivedOn("/v1/api/moreClick").size() == 1; }));
    step(0.35);
    // This button rests at 0.8, not at 1, and its squash has to end there.
    EXPECT_FLOAT_EQ(node(popup, "zhuti/moreapp")->getScaleX(), 0.8f);
    EXPECT_EQ(this->popup<ADChaYeView>(), popup);
    // Asked again after another 0.35 s, to catch a second report that the wait above would have
    // been too early to see.
    EXPECT_EQ(receivedOn("/v1/api/moreClick").size(), 1u);
}

// --- language art ---------------------------------------------------------------------------------

TEST_F(HousePopupTest, ChineseShowsTheCnArtAndEveryOtherLanguageTheEnArt) {
    struct Art {
        std::function<void()> open;
        std::function<ADAdvertView*()> find;
        std::vector<const char*> controls;
    };
    std::vector<Opener> o = openers(768);
    // The indices follow the order in openers: 0 is the interstitial, 2 the rewarded popup and 3
    // the exit dialog, which alone has a quit button and a title to check.
    const std::vector<Art> arts = {{o[0].open, o[0].find, {"zhuti/wan", "zhuti/moreapp"}},
                                   {o[2].open, o[2].find, {"zhuti/wan"}},
                                   {o[3].open, o[3].find, {"zhuti/wan", "zhuti/tuichu", "zhuti/biaoti"}}};
    for (int language : {1, 2, 5}) {
        LanguageManager::getInstance()->setCurrentLanguage(language);
        for (const Art& art : arts) {
            art.open();
            ADAdvertView* popup = art.find();
            for (const char* control : art.controls) {
                SCOPED_TRACE(std::string(control) + " in language " + std::to_string(language));
                EXPECT_EQ(node(popup, std::string(control) + "/cn")->isVisible(), language == 1);
                EXPECT_EQ(node(popup, std::string(control) + "/en")->isVisible(), language != 1);
            }
            popup->removeFromParent();
        }
    }
    // The loop ends with language 5 set. Dropping the instance keeps that choice from reaching the
    // tests that run after this one.
    LanguageManager::destroyInstance();
}

// --- bad content ----------------------------------------------------------------------------------

TEST_F(HousePopupTest, WithoutTheirLayoutsNoPopupIsPutUpAndNoTouchIsTaken) {
    testsupport::TempFolder empty;
    // The folder is empty, so no layout can be found from here on; its object has to live until
    // the test ends.
    engine::FileUtils::getInstance()->setResourceRoot(empty.path());
    for (const Opener& o : openers(768)) {
        SCOPED_TRACE(o.name);
        o.open();
        EXPECT_EQ(o.find(), nullptr);
    }
    const int heard = belowHeard;
    tap({384, 512});
    // A popup that failed to build but had already registered for touches would swallow this tap,
    // so the count shows that none of the six openings left a listener behind.
    EXPECT_EQ(belowHeard, heard + 1);
}

}  // namespace
