// The home screen: the start button cannot be hit until it grows out of nothing
// after 1 s, and then it works once; around it the more-apps button, rate-us,
// the privacy link and the language bubble.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/KVADManager.h"
#include "ads/KVAppHomeView.h"
#include "ads/KVHttpForm.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/LanguageManager.h"
#include "framework/LanguagePaoPaoView.h"
#include "framework/QuibReaderManager.h"
#include "menus/HomeView.h"
#include "menus/MenusFixture.h"
#include "menus/RateUsView.h"
#include "menus/YinSiZhengCeHengPingView.h"
#include "menus/YinSiZhengCeShuPingView.h"

namespace {

using engine::Node;
using menustest::kFrame;

// Boots a game for each test but leaves the home screen to openHome, so that a test can first set
// the language's number, the network's reply or the promotion server that the screen is built
// with.
class Home : public menustest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        boot();
    }
    HomeView* openHome(int language = 2) {
        // Set before the screen is built, because its views choose their picture or caption by the
        // language.
        LanguageManager::getInstance()->setCurrentLanguage(language);
        home = open<HomeView>(2);
        return home;
    }
    // Finds the first direct child of the home screen that has the type T, or null when there is
    // none. It needs openHome to have run.
    template <class T>
    T* part() const {
        for (Node* child : home->getChildren())
            if (auto* view = dynamic_cast<T*>(child)) return view;
        return nullptr;
    }
    std::vector<std::string> requestPaths() const {
        std::vector<std::string> paths;
        const std::string& base = KVHttpForm::getBaseAddress();
        for (const auto& sent : http()->getSent()) paths.push_back(sent.request->getUrl().substr(base.size()));
        return paths;
    }

    HomeView* home = nullptr;
};

TEST_F(Home, BuildsTitleStartAndTheFourCornerViewsInOrder) {
    ASSERT_NE(openHome(), nullptr);
    Node* ui = home->getUINode();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->getChildByName("common")->isVisible());
    EXPECT_FLOAT_EQ(home->getStart()->getPositionX(), 384);
    EXPECT_FLOAT_EQ(home->getStartScale(), 1);

    std::vector<std::string> views;
    // The layout and the background are left out, so the list holds just the added views, in child
    // order.
    for (Node* child : home->getChildren())
        if (child != ui && child != home->getUIBgNode()) views.push_back(child->getName());
    EXPECT_EQ(views, (std::vector<std::string>{"KVAppHomeView", "RateUsView", "YinSiZhengCeShuPingView",
                                               "LanguagePaoPaoView"}));
    // The title drops back to its layout place.
    Node* title = ui->getChildByName("title");
    // Read before any time passes, while the title still stands kTitleDrop above its place; after
    // 0.9 s it must be lower by just that much.
    const float fallen = title->getPositionY();
    game->step(0.9);
    EXPECT_NEAR(title->getPositionY(), fallen - HomeView::kTitleDrop, 0.5);
    EXPECT_NEAR(title->getScaleX(), 1, 1e-4);
}

TEST_F(Home, TheStartButtonIsUnhittableForOneSecondThenWorksOnce) {
    ASSERT_NE(openHome(), nullptr);
    Node* start = home->getStart();
    // At scale 0 the button covers no area, so a tap on its position hits nothing.
    EXPECT_EQ(start->getScaleX(), 0);
    game->step(0.9);
    EXPECT_EQ(start->getScaleX(), 0);
    tap(start);
    game->step(0.5);
    // 1.4 s after the opening the scene is still 2, so the early tap was not kept for later
    // either.
    EXPECT_EQ(switcher()->getCurrentScene(), 2);
    EXPECT_EQ(countEffect("click_btn.mp3"), 0u);

    // Grown and pulsing from 1 s on.
    EXPECT_GT(start->getScaleX(), 0.5f);
    // Each scene switch hides the banner once, so the growth of this count tells how many switches
    // took place.
    const size_t hides = platform->countCalls("hideBanner");
    // Two taps with no time between them and a third 0.1 s later: only the first may click.
    tap(start);
    tap(start);
    game->step(0.1);
    tap(start);
    EXPECT_EQ(countEffect("click_btn.mp3"), 1u);
    game->step(0.15);
    // 0.25 s after the first press the scene number has changed; the new screen itself is only
    // looked for 2.5 s later.
    EXPECT_EQ(switcher()->getCurrentScene(), 3);
    game->step(0.5);
    // One press, one switch.
    EXPECT_EQ(platform->countCalls("hideBanner"), hides + 1);
    game->step(2.0);
    EXPECT_EQ(screenName(), "XuanZeView");
}

TEST_F(Home, AStartPressCountsWhereverTheFingerIsLifted) {
    ASSERT_NE(openHome(), nullptr);
    // By now the button has grown, so the press can hit it.
    game->step(1.5);
    press(home->getStart());
    // The finger goes up far from the button, yet the switch still follows, so the touch down
    // alone decides.
    release(engine::Vec2(5, 1000));
    game->step(0.25);
    EXPECT_EQ(switcher()->getCurrentScene(), 3);
}

struct RateUsArt {
    int language;
    std::string picture;
};

// Takes the helpers of Home and adds the parameter, so the same test runs once for each entry in
// the list below.
class HomeRateUs : public Home, public ::testing::WithParamInterface<RateUsArt> {};

TEST_P(HomeRateUs, ChineseAndEnglishHaveTheirOwnPictureTheOthersKeepTheLayouts) {
    ASSERT_NE(openHome(GetParam().language), nullptr);
    RateUsView* rate = part<RateUsView>();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->getButton()->getPictureFile(), GetParam().picture);
}

// Languages 3 and 13 stand for those without a picture of their own, which keep the one named in
// the layout.
INSTANTIATE_TEST_SUITE_P(Languages, HomeRateUs,
                         ::testing::Values(RateUsArt{1, RateUsView::kPictureChinese},
                                           RateUsArt{2, RateUsView::kPictureEnglish},
                                           RateUsArt{3, "rateus/pingjia.png"},
                                           RateUsArt{13, "rateus/pingjia.png"}));

TEST_F(Home, EveryRateUsPressRunsThePlatformsActionThenReportsIt) {
    ASSERT_NE(openHome(), nullptr);
    Node* button = part<RateUsView>()->getButton();
    // Building the home screen may send requests and call the platform as well; clearing both
    // leaves only what the three presses cause.
    http()->clearSent();
    platform->clearCalls();
    for (int i = 0; i < 3; ++i) {
        press(button);
        // Lifting the finger off the button does not cancel it.
        release(engine::Vec2(384, 600));
        game->step(0.1);
    }
    EXPECT_EQ(platform->countCalls("onCommon"), 3u);
    // The pattern leaves the start of the address open, so the check does not depend on the server
    // that is set.
    const std::vector<engine::HttpRequest*> sent = http()->sentMatching("*/v1/api/commentClick");
    ASSERT_EQ(sent.size(), 3u);
    // The region code of the fake's "US", not the game language.
    EXPECT_EQ(sent[0]->getBody(), "country=en-US&app_code=" + KVADManager::getInstance()->getAppCode());
    EXPECT_EQ(sent[0]->getTag(), "http_ClickRateUs");
}

TEST_F(Home, RateUsWorksTheSameWithoutANetwork) {
    // Set before the screen opens, so that its own requests fail as well as the reports.
    http()->setDefaultReply(engine::FakeHttpClient::Reply::failure());
    ASSERT_NE(openHome(), nullptr);
    tap(part<RateUsView>()->getButton());
    game->step(0.5);
    // The second tap shows that a failed report does not block the button.
    tap(part<RateUsView>()->getButton());
    game->step(0.5);
    EXPECT_EQ(platform->countCalls("onCommon"), 2u);
    EXPECT_EQ(screenName(), "HomeView");
}

TEST_F(Home, OnlyTheCurrentLanguagesPrivacyCaptionShowsAndOpensThePolicy) {
    ASSERT_NE(openHome(1), nullptr);
    auto* link = part<YinSiZhengCeShuPingView>();
    ASSERT_NE(link, nullptr);
    std::vector<int> shown;
    for (Node* caption : link->getCaptions()->getChildren())
        if (caption->isVisible()) shown.push_back(caption->getTag());
    EXPECT_EQ(shown, std::vector<int>{1});
    // All thirteen captions exist whatever the language; only their visibility differs.
    EXPECT_EQ(link->getCaptions()->getChildrenCount(), 13u);

    Node* caption = link->getCaptions()->getChildByTag(1);
    // Press and lift both fall on the caption, which the link needs, unlike the start button.
    tap(caption);
    EXPECT_EQ(platform->countCalls("onYinSiZhengCe"), 1u);
    EXPECT_EQ(countEffect("doudou.mp3"), 1u);
    // Lifting the finger elsewhere cancels the link.
    press(caption);
    release(engine::Vec2(384, 600));
    EXPECT_EQ(platform->countCalls("onYinSiZhengCe"), 1u);
}

TEST_F(Home, ALanguageWithoutACaptionShowsNoLinkAndNothingToTap) {
    // No caption has the tag 42, so all of them stay hidden, and a tap on a hidden one must do
    // nothing.
    ASSERT_NE(openHome(42), nullptr);
    auto* link = part<YinSiZhengCeShuPingView>();
    for (Node* caption : link->getCaptions()->getChildren()) {
        EXPECT_FALSE(caption->isVisible()) << caption->getTag();
        tap(caption);
    }
    EXPECT_EQ(platform->countCalls("onYinSiZhengCe"), 0u);
}

TEST_F(Home, TheMoreAppsButtonTakesOnlyTouchesThatStartOnIt) {
    // It shows only while a promotion server is set.
    KVHttpForm::setBaseAddress(testsupport::kSilentPromoServer);
    ASSERT_NE(openHome(), nullptr);
    auto* more = part<KVAppHomeView>();
    ASSERT_NE(more, nullptr);
    Node* button = more->getUINode()->getChildByName("app_btn");
    // A touch elsewhere reaches the start button below.
    game->step(1.5);
    // The click proves that the more-apps view lets through a touch that misses its button.
    tap(home->getStart());
    EXPECT_EQ(countEffect("click_btn.mp3"), 1u);
    press(button);
    // Lifted far away, and the sound still counts once: the touch has to start on the button but
    // need not end there.
    release(engine::Vec2(700, 900));
    EXPECT_EQ(countEffect("doudou.mp3"), 1u);
}

TEST_F(Home, TheLandscapePrivacyLinkSitsAtTheRightBottomAndBehavesTheSame) {
    ASSERT_NE(openHome(2), nullptr);
    YinSiZhengCeHengPingView* link = YinSiZhengCeHengPingView::create();
    ASSERT_NE(link, nullptr);
    // Added by hand, because the home screen builds the other privacy view in this window.
    home->addChild(link);
    const float scale = QuibScreenManager::getInstance()->getScreenSmallScale(680, 1024);
    // The layout is 680 wide before scaling and its right edge meets the window's at 768; at a
    // scale of 1 it would start at x = 88.
    EXPECT_FLOAT_EQ(link->getUINode()->getPositionX(), 768 - 680 * scale);
    EXPECT_FLOAT_EQ(link->getUINode()->getPositionY(), 0);
    Node* caption = link->getCaptions()->getChildByTag(2);
    ASSERT_TRUE(caption->isVisible());
    EXPECT_FALSE(link->getCaptions()->getChildByTag(1)->isVisible());
    tap(caption);
    // The home screen's own link is still there with its caption for language 2, so a count of 1
    // also shows that one tap opens the policy only once.
    EXPECT_EQ(platform->countCalls("onYinSiZhengCe"), 1u);
}

}  // namespace
