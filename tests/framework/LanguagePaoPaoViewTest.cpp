// The home screen's language bubble: one picture, the current language's, and a
// tap on it opens the chooser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RecordingAudio.h"
#include "engine/Ref.h"
#include "framework/LanguageManager.h"
#include "framework/LanguagePaoPaoView.h"
#include "framework/QuibUiLayer.h"
#include "tests/framework/GameFixture.h"

namespace {

using fwtest::kFrame;

// Runs the real game in Chinese on the home screen and puts a separate bubble above it, so that
// the checks do not depend on the one the screen may have.
class LanguageBubble : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The answer has to be set before the boot, because the language manager asks for it once,
        // at its first use.
        platform->setAnswer("getLanguage", "zh-CN");
        boot();
        switchTo(2);
        // Clears the sounds of the boot and the switch, so that the counts in the tests cover only
        // their own taps.
        game->audio()->clear();
    }
    // A bubble of our own above the home screen (found first by the paths below).
    LanguagePaoPaoView* addBubble() {
        LanguagePaoPaoView* view = LanguagePaoPaoView::create();
        QuibMainLayer::getInstance()->addChild(view, 10);
        // The reference is weak because the node tree owns the view: a screen switch or the end of
        // the game may destroy it. A second call makes the helpers below follow the newer bubble.
        bubble = view;
        return view;
    }
    engine::Node* paopao() const { return bubble->getUINode()->findDescendant("paopao"); }
    // The pictures are children tagged with their language number, so the visible tags tell which
    // languages are shown.
    std::vector<int> shownTags() const {
        std::vector<int> tags;
        for (engine::Node* child : paopao()->getChildren())
            if (child->isVisible()) tags.push_back(child->getTag());
        return tags;
    }
    static engine::Node* chooser() { return QuibUiLayer::getInstance()->getChildByName("LanguageView"); }
    engine::Vec2 bubbleCentre() const { return app::HeadlessHost::centreOf(paopao()); }

    engine::WeakPtr<LanguagePaoPaoView> bubble;
};

TEST_F(LanguageBubble, ShowsOnlyThePictureOfTheCurrentLanguage) {
    addBubble();
    EXPECT_EQ(shownTags(), std::vector<int>{1});
    for (int language = 1; language <= 13; ++language) {
        LanguageManager::getInstance()->setCurrentLanguage(language);
        // An existing bubble does not have to notice a new language by itself; addAction makes it
        // match the current one.
        bubble->addAction();
        EXPECT_EQ(shownTags(), std::vector<int>{language});
    }
    // A bubble made later starts with the language of the moment.
    LanguageManager::getInstance()->setCurrentLanguage(6);
    addBubble();
    EXPECT_EQ(shownTags(), std::vector<int>{6});
}

TEST_F(LanguageBubble, SitsInTheRightBottomCornerOfAnyWindow) {
    for (const auto& [w, h] : {std::pair{768, 1024}, std::pair{1080, 1920}, std::pair{1536, 1024}}) {
        // The game from SetUp or the last round must end before the next boots at another size.
        // Its bubble goes with it, so a new one is added.
        game.reset();
        testsupport::GameHarness::Options options;
        options.width = w;
        options.height = h;
        boot(options);
        addBubble();
        const engine::Vec2 centre = bubbleCentre();
        // With y counted from the bottom, the centre must lie right of 60% of the width and in the
        // lowest quarter. In 768x1024 that means x above 460.8 and y below 256.
        EXPECT_GT(centre.x, w * 0.6f) << w << 'x' << h;
        EXPECT_LT(centre.x, float(w)) << w << 'x' << h;
        EXPECT_GT(centre.y, 0.0f) << w << 'x' << h;
        EXPECT_LT(centre.y, h * 0.25f) << w << 'x' << h;
    }
}

TEST_F(LanguageBubble, ATapOpensTheChooserOnTheUiLayer) {
    addBubble();
    game->tapAt(bubbleCentre());
    ASSERT_NE(chooser(), nullptr);
    ASSERT_EQ(game->audio()->callsTo("playEffect").size(), 1u);
    EXPECT_EQ(game->audio()->callsTo("playEffect")[0].file, "doudou.mp3");
    EXPECT_FALSE(QuibEffectLayer::getInstance()->isVisible());

    // Through the chooser to the home screen in the chosen language, whose bubble shows it.
    ASSERT_TRUE(game->tap("LanguageView/language#11"));
    // The chosen language reloads the home screen behind the curtain, and 2.2 s is enough for its
    // 2.1 s.
    game->step(2.2);
    EXPECT_EQ(screenName(), "HomeView");
    EXPECT_EQ(chooser(), nullptr);
    addBubble();
    EXPECT_EQ(shownTags(), std::vector<int>{11});
}

// The press starts on the bubble but is lifted far from it, so it must count as cancelled, without
// a sound.
TEST_F(LanguageBubble, APressLiftedOffTheBubbleOpensNothing) {
    addBubble();
    game->host().touchDown(bubbleCentre());
    game->step(kFrame);
    game->host().touchUp({100, 900});
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_TRUE(game->audio()->callsTo("playEffect").empty());
}

TEST_F(LanguageBubble, WithoutAPictureForTheLanguageItShowsNothingAndCannotBeTapped) {
    // The manager accepts 14, but the pictures end at 13.
    LanguageManager::getInstance()->setCurrentLanguage(14);
    switchTo(2);  // the home screen's own bubble, if it has one, follows too
    addBubble();
    EXPECT_TRUE(shownTags().empty());
    // The bubble's node still has a centre to tap even though none of its pictures is visible.
    game->tapAt(bubbleCentre());
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_TRUE(game->audio()->callsTo("playEffect").empty());
}

}  // namespace
