// The collection popup as the collect button opens it on the real game: twelve
// backs on a fresh save, collected cards face up and sparkling, a collected card
// enlarged over a grey layer and sent back by the next tap (taps while it goes
// back do nothing), and the won-card pop-up that flies to the collect button.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/MenuItemImage.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/UserDefault.h"
#include "framework/CollectionManager.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibUiLayer.h"
#include "menus/CollectCardView.h"
#include "menus/CollectionView.h"
#include "menus/MenusFixture.h"

namespace {

using engine::Node;
using engine::Vec2;
using menustest::kFrame;

// Each test boots its own game and goes to scene 4 before it opens the popup. openWith sets the
// view member, and cards, card, enlarged and grey all read through it, so a test has to call
// openWith before any of them.
class Collection : public menustest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        boot();
        switchTo(4);
    }
    // Cards collected in an earlier run, then the popup from the collect button.
    CollectionView* openWith(const std::vector<int>& collected) {
        // Card ids start at 1 and the list at 0, so id 7 opens entry 6; an id of 0 would wrap to a
        // huge index. The flags are set before the popup opens because the tests check its cards
        // right after, without a step. Flags are only ever turned on here, so a test that opens
        // the popup again with other cards must clear them itself.
        for (int id : collected) CollectionManager::getInstance()->getCollectList()[size_t(id - 1)].open = true;
        QuibButtonLayer::getInstance()->onCollect();
        // The cast gives null when the popup did not open or has another type, which is why the
        // tests assert on the result before they use it.
        view = dynamic_cast<CollectionView*>(QuibUiLayer::getInstance()->getChildByName("CollectionView"));
        return view;
    }
    // Builds the list anew from the direct children at each call, so it follows the popup that
    // view points to at that moment.
    std::vector<engine::Sprite*> cards() const {
        std::vector<engine::Sprite*> found;
        for (Node* c : view->getUINode()->getChildren())
            if (c->getName() == "card") found.push_back(dynamic_cast<engine::Sprite*>(c));
        return found;
    }
    // Gives null for a tag that no card carries; the tests use the result unchecked, so they must
    // pass a tag from 1 to 12.
    engine::Sprite* card(int tag) const {
        for (engine::Sprite* c : cards())
            if (c->getTag() == tag) return c;
        return nullptr;
    }
    // Counts direct children that are particle systems. Each comparison adds 0 or 1, so a card
    // that was picked twice gives 2.
    static int sparkles(Node* card) {
        int n = 0;
        for (Node* c : card->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(c) != nullptr;
        return n;
    }
    // Null here means that no card is enlarged: the copy exists from the tap until its way back is
    // over, and the grey layer with it.
    Node* enlarged() const { return view->getUINode()->getChildByName("selectView"); }
    Node* grey() const { return view->getUINode()->getChildByName("huiceng"); }
    void tapAt(Vec2 p) { game->tapAt(p); }

    // A plain pointer that keeps nothing alive. Once the popup is closed or removed, openWith must
    // set it again before the helpers are used.
    CollectionView* view = nullptr;
};

TEST_F(Collection, AFreshSaveShowsTwelveBacksAndOnlyCloseActs) {
    ASSERT_NE(openWith({}), nullptr);
    game->step(1.0);
    game->shot("collection-fresh");
    EXPECT_EQ(placeholdersUnder(view), std::vector<std::string>{});
    ASSERT_EQ(cards().size(), 12u);
    std::set<int> tags;
    for (engine::Sprite* c : cards()) {
        tags.insert(c->getTag());
        EXPECT_EQ(c->getPictureFile(), CollectionView::kCardBack) << c->getTag();
        EXPECT_EQ(sparkles(c), 0);
    }
    // Twelve different whole numbers with 1 as the least and 12 as the greatest can only be 1 to
    // 12, so no tag is missing or doubled.
    EXPECT_EQ(tags.size(), 12u);
    EXPECT_EQ(*tags.begin(), 1);
    EXPECT_EQ(*tags.rbegin(), 12);

    // Counted before the tap, so that clicks played earlier do not matter.
    const size_t clicks = countEffect("click_btn.mp3");
    game->tapAt(app::HeadlessHost::centreOf(card(5)));
    EXPECT_EQ(enlarged(), nullptr);
    EXPECT_EQ(countEffect("click_btn.mp3"), clicks) << "a back is no button";
    EXPECT_NE(QuibUiLayer::getInstance()->getChildByName("CollectionView"), nullptr);
    ASSERT_TRUE(game->tap("CollectionView/close"));
    EXPECT_EQ(QuibUiLayer::getInstance()->getChildByName("CollectionView"), nullptr);
}

TEST_F(Collection, ItHoldsEveryTouchBelowIt) {
    ASSERT_NE(openWith({}), nullptr);
    // A point near the window's corner. The handler is called directly, and true means that the
    // popup claims the touch; the map button below then checks the same through a real tap.
    engine::Touch beside(0, Vec2(5, 5));
    EXPECT_TRUE(view->onTouchBegan(&beside, nullptr));
    // The menu's map button lies below the popup and stays unpressed.
    const int scene = switcher()->getCurrentScene();
    game->tapAt(app::HeadlessHost::centreOf(QuibButtonLayer::getInstance()->getMapItem()));
    // Leaves time for a scene switch that starts a moment after the press to show itself.
    game->step(0.5);
    EXPECT_EQ(switcher()->getCurrentScene(), scene);
    EXPECT_NE(QuibUiLayer::getInstance()->getChildByName("CollectionView"), nullptr);
}

TEST_F(Collection, SparklesFallOnOneOrTwoCollectedCards) {
    struct Case {
        std::vector<int> collected;
        size_t picks;
    };
    // picks is the number of particle systems expected over all cards: 1 for a single collected
    // card and 2 from two cards on, so {1, 4, 9} still gives 2 although three cards lie open.
    const Case cases[] = {{{7}, 1}, {{2, 11}, 2}, {{1, 4, 9}, 2}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collected.size());
        // Without this the cards of the case before would stay open: {2, 11} would show card 7 as
        // well.
        for (COLLECTION_TYPE& record : CollectionManager::getInstance()->getCollectList()) record.open = false;
        ASSERT_NE(openWith(c.collected), nullptr);
        EXPECT_EQ(placeholdersUnder(view), std::vector<std::string>{});
        size_t total = 0;
        for (engine::Sprite* s : cards()) {
            const bool collected =
                std::find(c.collected.begin(), c.collected.end(), s->getTag()) != c.collected.end();
            EXPECT_EQ(s->getPictureFile(),
                      collected ? "collect/card_" + std::to_string(s->getTag()) + ".png" : CollectionView::kCardBack);
            if (!collected) {
                EXPECT_EQ(sparkles(s), 0) << s->getTag();
            }
            // The sum is taken over all cards because with three or more both picks may land on
            // one card, which then counts 2.
            total += size_t(sparkles(s));
        }
        EXPECT_EQ(total, c.picks);
        // With one or two, every collected card sparkles.
        if (c.collected.size() <= 2) {
            for (int id : c.collected) EXPECT_EQ(sparkles(card(id)), 1) << id;
        }
        // The old popup has to go before the next case, since openWith looks it up by name and
        // could find the old one.
        view->removeFromParent();
    }
}

// Two collected cards both sparkle, once each, whatever the random numbers say: the
// picks of three or more cards may fall twice on one card, these may not.
TEST_F(Collection, TwoCollectedCardsSparkleOnceEachUnderEverySeed) {
    int twiceOnOne = 0;  // the same seeds with three cards, to show that they can pick one card twice
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        for (COLLECTION_TYPE& record : CollectionManager::getInstance()->getCollectList()) record.open = false;
        // Seeded before the popup opens, because the sparkling cards are picked while it is built.
        engine::Director::getInstance()->seedRandom(seed);
        ASSERT_NE(openWith({3, 8}), nullptr);
        EXPECT_EQ(sparkles(card(3)), 1);
        EXPECT_EQ(sparkles(card(8)), 1);
        view->removeFromParent();

        // The same seed again, so that both runs start from the same random state and differ only
        // in the number of collected cards.
        engine::Director::getInstance()->seedRandom(seed);
        ASSERT_NE(openWith({3, 8, 10}), nullptr);
        // With two picks in all, at most one of the three cards can hold both, so a seed adds 0 or
        // 1.
        for (int id : {3, 8, 10}) twiceOnOne += sparkles(card(id)) == 2;
        view->removeFromParent();
    }
    EXPECT_GT(twiceOnOne, 0) << "these seeds never pick one card twice, so they prove nothing";
}

TEST_F(Collection, ACollectedCardEnlargesAndTheNextTapSendsItBack) {
    ASSERT_NE(openWith({3, 8}), nullptr);
    // The card is hidden while enlarged, not removed, so this pointer serves until the end of the
    // test.
    engine::Sprite* three = card(3);
    const Vec2 home = three->getPosition();
    const float scale = three->getScaleX();
    game->step(0.6);
    game->shot("collection-two-open");

    const size_t clicks = countEffect("click_btn.mp3");
    game->tapAt(app::HeadlessHost::centreOf(three));
    EXPECT_EQ(countEffect("click_btn.mp3"), clicks + 1);
    ASSERT_NE(enlarged(), nullptr);
    ASSERT_NE(grey(), nullptr);
    EXPECT_FALSE(three->isVisible());
    auto* big = dynamic_cast<engine::Sprite*>(enlarged());
    ASSERT_NE(big, nullptr);
    // What grows is a second sprite with the card's texture. No time has passed since the tap, so
    // it must still stand exactly where the card was.
    EXPECT_EQ(big->getTexture(), three->getTexture());
    EXPECT_EQ(big->getPosition(), home);
    // One frame more than the zoom lasts, so that the last position and scale are reached.
    game->step(CollectionView::kZoomSeconds + kFrame);
    // A position inside the popup's UI node, not in the window, since the copy is a child of that
    // node.
    EXPECT_EQ(big->getPosition(), Vec2(340, 440));
    EXPECT_FLOAT_EQ(big->getScaleX(), CollectionView::kZoomScale);
    game->shot("collection-enlarged");
    EXPECT_EQ(placeholdersUnder(view), std::vector<std::string>{});
    // The grey layer covers the whole window whatever the popup's scale.
    const engine::Rect box = grey()->getBoundingBox();
    // The bounding box is in the UI node's space, so both corners are converted before they are
    // compared with the 768 by 1024 window.
    const Vec2 low = view->getUINode()->convertToWorldSpace(box.origin);
    const Vec2 high = view->getUINode()->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
    EXPECT_LE(low.x, 0);
    EXPECT_LE(low.y, 0);
    EXPECT_GE(high.x, 768);
    EXPECT_GE(high.y, 1024);

    // A tap anywhere, the close button included, only sends it back.
    ASSERT_TRUE(game->tap("CollectionView/close"));
    EXPECT_NE(QuibUiLayer::getInstance()->getChildByName("CollectionView"), nullptr);
    EXPECT_EQ(big->getOpacity(), CollectionView::kShrinkingOpacity);
    // Taps while it goes back do nothing.
    game->step(0.2);
    tapAt(Vec2(384, 500));
    // Card 8 is collected too, so this tap would enlarge it if the popup took touches now.
    tapAt(app::HeadlessHost::centreOf(card(8)));
    // Together with the 0.2 s above this ends two frames before the way back is over, so the copy
    // must still be there; three frames later it must be gone.
    game->step(CollectionView::kZoomSeconds - 0.2 - 2 * kFrame);
    EXPECT_NE(enlarged(), nullptr);
    EXPECT_FALSE(three->isVisible());
    game->stepFrames(3);
    EXPECT_EQ(enlarged(), nullptr);
    EXPECT_EQ(grey(), nullptr);
    EXPECT_TRUE(three->isVisible());
    EXPECT_EQ(three->getPosition(), home);
    EXPECT_FLOAT_EQ(three->getScaleX(), scale);
    // The remembered card must be cleared, or the next tap would not count as a new choice.
    EXPECT_EQ(view->getClickNode(), nullptr);

    // Then another card can be enlarged, and close closes.
    tapAt(app::HeadlessHost::centreOf(card(8)));
    EXPECT_NE(enlarged(), nullptr);
    EXPECT_FALSE(card(8)->isVisible());
    game->step(1.2);
    tapAt(Vec2(20, 20));
    // The way back must be over by now, as the close button would otherwise be ignored like the
    // taps above.
    game->step(0.6);
    ASSERT_TRUE(game->tap("CollectionView/close"));
    EXPECT_EQ(QuibUiLayer::getInstance()->getChildByName("CollectionView"), nullptr);
}

TEST_F(Collection, OnATallWindowTheBoardStandsOnTheBottomEdgeInside) {
    // SetUp has already booted a game in the default window, so that one is dropped first; the new
    // one starts afresh and needs its own switch to scene 4.
    game.reset();
    testsupport::GameHarness::Options options;
    options.width = 1080;
    options.height = 1920;
    boot(options);
    switchTo(4);
    ASSERT_NE(openWith({1, 12}), nullptr);
    game->step(0.6);
    game->shot("collection-1080x1920");
    for (const char* name : {"bg", "close"}) {
        const Node* node = view->getUINode()->getChildByName(name);
        const engine::Rect box = node->getBoundingBox();
        const Vec2 low = view->getUINode()->convertToWorldSpace(box.origin);
        const Vec2 high = view->getUINode()->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
        EXPECT_GE(low.x, 0) << name;
        EXPECT_LE(high.x, 1080) << name;
        EXPECT_GE(low.y, 0) << name;
        EXPECT_LE(high.y, 1920) << name;
    }
    EXPECT_FLOAT_EQ(view->getUINode()->getPositionY(), 0);
    // Only a picture is taken of the enlarged card here; nothing about it is checked in this
    // window size.
    tapAt(app::HeadlessHost::centreOf(card(12)));
    game->step(0.6);
    game->shot("collection-1080x1920-enlarged");
}

TEST_F(Collection, TheWonCardPopupFliesTheCardToTheCollectButtonAndGoes) {
    CollectCardView* popup = CollectCardView::create();
    ASSERT_NE(popup, nullptr);
    QuibUiLayer::getInstance()->addChild(popup);
    popup->addCollectCard(6);
    Node* ui = popup->getUINode();
    Node* core = ui->getChildByName("core");
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->getChildren().size(), 1u);
    EXPECT_EQ(core->getChildren()[0]->getPictureFile(), "collect/card_6.png");
    ASSERT_NE(ui->getChildByName("particle"), nullptr);
    game->step(1.0);
    game->shot("won-card");
    EXPECT_EQ(placeholdersUnder(popup), std::vector<std::string>{});

    // One second of the show has passed already, so this ends one frame after it, when the flight
    // has begun.
    game->step(CollectCardView::kShowSeconds - 1.0 + kFrame);
    EXPECT_FALSE(ui->getChildByName("guang")->isVisible());
    auto loops = [&] {
        size_t n = 0;
        for (const auto& call : game->audio()->callsTo("playEffect"))
            n += call.file.find(CollectCardView::kFlightLoop) != std::string::npos && call.loop;
        return n;
    };
    EXPECT_EQ(loops(), 1u);
    const size_t stopsBefore = game->audio()->callsTo("stopEffect").size();
    // The flight ends as the popup goes: a frame or two before, the card is all but there.
    Node* button = QuibButtonLayer::getInstance()->getCollectItem();
    // The button and the card have different parents, so their distance is measured in world
    // space.
    const Vec2 target = button->getParent()->convertToWorldSpace(button->getPosition());
    auto where = [&] { return core->getParent()->convertToWorldSpace(core->getPosition()); };
    const float start = where().distance(target);
    // A long way at the start gives the 5 % limit below a meaning: from 400 away the card must
    // come closer than 20.
    ASSERT_GT(start, 100);
    // The clock now stands two frames before the end of show and flight together; the four frames
    // further down take it two frames past.
    game->step(CollectCardView::kFlightSeconds - 3 * kFrame);
    EXPECT_LT(where().distance(target), start * 0.05f);
    EXPECT_NEAR(core->getScaleX(), 0.1f, 0.05f);
    EXPECT_NE(popup->getParent(), nullptr);
    // The popup removes itself from its parent, so this reference keeps it alive for the getParent
    // check after that.
    engine::RefPtr<Node> keep(popup);
    game->stepFrames(4);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(game->audio()->callsTo("stopEffect").size(), stopsBefore + 1) << "the loop ends with the popup";
}

}  // namespace
