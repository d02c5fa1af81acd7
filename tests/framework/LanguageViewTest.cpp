// The language chooser on the real game: a language tapped reloads the home screen
// behind the curtain with the new language and the changed flag for the switch;
// "close" closes it; every other tap is swallowed; the effect layer is hidden only
// while it is open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/KVAppManager.h"
#include "engine/RecordingAudio.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "framework/LanguageManager.h"
#include "framework/LanguageView.h"
#include "framework/QuibUiLayer.h"
#include "tests/framework/GameFixture.h"

namespace {

using fwtest::kFrame;

// A screen-level view that would take every touch that reaches it.
class TouchProbe : public QuibBaseView {
public:
    QUIB_CREATE_FUNC(TouchProbe)
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// Boots the game on an English phone, goes to the home screen and puts a touch probe on the main
// layer, below the layer the chooser opens on. Any tap the chooser lets through shows up in the
// probe's count.
class LanguageChooser : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The answer has to be in place before boot(), which starts the game. Tests that choose
        // nothing then expect language 2.
        platform->setAnswer("getLanguage", "en-US");
        boot();
        switchTo(2);
        // The main layer holds the probe once it is added; the fixture's weak pointer does not
        // keep it alive and turns null when the layer is emptied.
        probe = TouchProbe::create();
        QuibMainLayer::getInstance()->addChild(probe.get());
        // Drops the sounds of the boot and the switch, so doudous() counts from zero in each test.
        game->audio()->clear();
    }
    static LanguageView* open() {
        LanguageView* view = LanguageView::create();
        QuibUiLayer::getInstance()->addChild(view);
        return view;
    }
    static engine::Node* chooser() { return QuibUiLayer::getInstance()->getChildByName("LanguageView"); }
    static engine::Node* curtain() { return QuibEffectLayer::getInstance()->getChildByName("LoadingView"); }
    static LanguageManager* language() { return LanguageManager::getInstance(); }
    size_t doudous() const {
        size_t n = 0;
        // The comparison adds 1 for a matching file and 0 for another.
        for (const auto& call : game->audio()->callsTo("playEffect")) n += call.file == "doudou.mp3";
        return n;
    }

    engine::WeakPtr<TouchProbe> probe;
};

TEST_F(LanguageChooser, ALanguageTappedReloadsTheHomeScreenBehindTheCurtain) {
    // The new screen has the same name as the old one, so only the old object's end proves a real
    // reload. The weak pointer is taken before the tap for that check.
    engine::WeakPtr<engine::Node> oldHome = screen();
    open();
    ASSERT_TRUE(game->tap("LanguageView/language#9"));
    EXPECT_EQ(language()->getCurrentLanguage(), 9);
    EXPECT_EQ(language()->getInfo("play"), "Jouer");
    EXPECT_TRUE(language()->getIsXiuGai());
    EXPECT_EQ(doudous(), 1u);
    // The curtain shows at once, over the chooser, which stays modal until it is cleared.
    ASSERT_NE(curtain(), nullptr);
    EXPECT_TRUE(game->isVisible("QuibEffectLayer/LoadingView"));
    EXPECT_NE(chooser(), nullptr);

    // The chooser goes about 0.3 s after the tap; the extra frame keeps rounding from leaving it
    // one tick short.
    game->step(0.3 + kFrame);
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_FALSE(language()->getIsXiuGai());  // consumed by the switch
    // Language 9 leaves the promotion data on en-US, unlike language 1 in the next test.
    EXPECT_EQ(KVAppManager::getInstance()->getCountry(), "en-US");
    EXPECT_TRUE(QuibEffectLayer::getInstance()->isVisible());

    game->step(2.2);
    EXPECT_EQ(switcher()->getCurrentScene(), 2);
    EXPECT_EQ(screenName(), "HomeView");
    EXPECT_EQ(oldHome.get(), nullptr);
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_EQ(probe.get(), nullptr);  // the main layer was emptied
    EXPECT_EQ(language()->getCurrentLanguage(), 9);
}

TEST_F(LanguageChooser, TheLanguageInUseChosenAgainStillReloads) {
    // Cleared first, so the flag found true after the tap can only have been set by that tap.
    language()->setIsXiuGai(false);
    engine::WeakPtr<engine::Node> oldHome = screen();
    open();
    ASSERT_TRUE(game->tap("LanguageView/language#2"));
    EXPECT_TRUE(language()->getIsXiuGai());
    EXPECT_NE(curtain(), nullptr);
    EXPECT_EQ(language()->getInfo("next"), "Next");
    game->step(2.2);
    EXPECT_EQ(screenName(), "HomeView");
    EXPECT_EQ(oldHome.get(), nullptr);

    // Chinese also moves the promotion data to Chinese behind the curtain.
    open();
    ASSERT_TRUE(game->tap("LanguageView/language#1"));
    game->step(2.2);
    EXPECT_EQ(language()->getCurrentLanguage(), 1);
    EXPECT_EQ(KVAppManager::getInstance()->getCountry(), "zh-CN");
}

TEST_F(LanguageChooser, AfterTheChoiceFurtherTapsDoNothing) {
    open();
    ASSERT_TRUE(game->tap("LanguageView/language#5"));
    // Held weakly: if the switch started again with a new curtain, this pointer would be null or
    // differ from curtain().
    engine::WeakPtr<engine::Node> firstCurtain = curtain();
    // One frame is well short of the 0.3 s after which the chooser is cleared, so the next two
    // taps still find it open.
    game->step(kFrame);
    ASSERT_TRUE(game->tap("LanguageView/language#3"));
    ASSERT_TRUE(game->tap("LanguageView/close"));
    EXPECT_EQ(language()->getCurrentLanguage(), 5);
    EXPECT_EQ(doudous(), 1u);
    EXPECT_EQ(curtain(), firstCurtain.get());  // the switch was not restarted
    EXPECT_NE(chooser(), nullptr);
    game->step(2.2);
    EXPECT_EQ(screenName(), "HomeView");
}

TEST_F(LanguageChooser, CloseClosesWhereverTheFingerIsLifted) {
    QuibEffectLayer* effects = QuibEffectLayer::getInstance();
    // The first round taps, the second presses "close" and lifts over a language. The second round
    // also shows that the chooser opens again after a close.
    for (bool dragOff : {false, true}) {
        open();
        EXPECT_FALSE(effects->isVisible()) << dragOff;
        if (dragOff)
            ASSERT_TRUE(game->drag("LanguageView/close", "LanguageView/language#3", 0.2));
        else
            ASSERT_TRUE(game->tap("LanguageView/close"));
        // No frame is stepped between the lift and this check, so the chooser has to leave the
        // layer while the touch is being delivered.
        EXPECT_EQ(chooser(), nullptr) << dragOff;
        EXPECT_TRUE(effects->isVisible()) << dragOff;
    }
    EXPECT_EQ(language()->getCurrentLanguage(), 2);
    EXPECT_FALSE(language()->getIsXiuGai());
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_EQ(doudous(), 0u);
    EXPECT_EQ(probe->touches, 0);
}

TEST_F(LanguageChooser, ALanguageReleasedElsewhereStillCounts) {
    // The end point is not tested again: the press picked the language.
    open();
    // The reverse of the drag in the test above: pressed on language 4 and lifted over "close", it
    // must choose 4 and not merely close.
    ASSERT_TRUE(game->drag("LanguageView/language#4", "LanguageView/close", 0.2));
    EXPECT_EQ(language()->getCurrentLanguage(), 4);
    EXPECT_NE(curtain(), nullptr);
}

TEST_F(LanguageChooser, TapsOnNeitherCloseNorALanguageAreSwallowed) {
    open();
    // Between the flags, on the panel's rim and off the panel.
    const engine::Vec2 spots[] = {{384, 565}, {100, 565}, {384, 120}, {5, 5}, {763, 1019}, {384, 40}};
    // A frame passes after each tap, so an effect that comes one tick late would still be seen
    // below.
    for (const engine::Vec2& spot : spots) {
        game->tapAt(spot);
        game->step(kFrame);
    }
    EXPECT_NE(chooser(), nullptr);
    EXPECT_EQ(probe->touches, 0);
    EXPECT_EQ(language()->getCurrentLanguage(), 2);
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_EQ(doudous(), 0u);
    EXPECT_FALSE(QuibEffectLayer::getInstance()->isVisible());

    // The control for the zero above: with the chooser gone, the first of the same spots reaches
    // the probe, so it was the chooser that kept the touches away.
    chooser()->removeFromParent();
    game->tapAt({384, 565});
    EXPECT_EQ(probe->touches, 1);
}

TEST_F(LanguageChooser, OffersEveryLanguageOnceInsideTheWindow) {
    open();
    engine::Node* ui = static_cast<LanguageView*>(chooser())->getUINode();
    ASSERT_NE(ui, nullptr);
    std::vector<int> tags;
    for (engine::Node* child : ui->getChildren()) {
        // The layout also holds other children, such as "close", which carry no language.
        if (child->getName() != "language") continue;
        tags.push_back(child->getTag());
        const engine::Vec2 centre = app::HeadlessHost::centreOf(child);
        EXPECT_TRUE(centre.x > 0 && centre.x < 768 && centre.y > 0 && centre.y < 1024) << child->getTag();
    }
    // Compares the tags in child order, so a missing, repeated or misplaced language fails alike.
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_NE(ui->findDescendant("close"), nullptr);
}

}  // namespace
