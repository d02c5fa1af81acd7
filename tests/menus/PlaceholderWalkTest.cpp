// The placeholder walk: a new player goes through every screen the playthroughs
// reach, with hands and with feet, on a tablet and a phone window: the logo, home
// with its language chooser, the choice, the balloons, the map, the button layer
// folded out, the photo popup, the loading curtain, the two care stages of the
// mode until Next and its celebration, and every other stop of the map. No picture
// of those screens may be the placeholder box, hidden or shown, and none shows a
// house-ad loading ring (no promotion server is set, as for a player). Every screen goes
// into one contact sheet per window size, in the test's output folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Node.h"
#include "framework/LanguagePaoPaoView.h"
#include "framework/QuibButtonLayer.h"
#include "framework/QuibData.h"
#include "framework/QuibUiLayer.h"
#include "menus/HomeView.h"
#include "menus/MapView.h"
#include "menus/MenusFixture.h"
#include "menus/XuanZeView.h"
#include "stages/care/CareStageView.h"
#include "stages/care/CareToolView.h"
#include "support/PictureAudit.h"
#include "support/Windows.h"

namespace {

using engine::Node;

using Window = testsupport::WindowCase;

class PlaceholderWalk : public menustest::MenusTest, public ::testing::WithParamInterface<Window> {
protected:
    // The screen as it is now: no placeholder anywhere on the scene, and a picture
    // for the sheet.
    void look(const std::string& what) {
        const int scene = switcher()->getCurrentScene();
        for (const std::string& p : testsupport::placeholdersUnder(game->host().scene()))
            ADD_FAILURE() << mode_ << " " << GetParam().name << ", " << what << " (scene " << scene
                          << "): placeholder " << p;
        for (const std::string& p : testsupport::adLoadingRingsShown(game->host().scene()))
            ADD_FAILURE() << mode_ << " " << GetParam().name << ", " << what << " (scene " << scene
                          << "): an ad loading ring shows at " << p;
        engine::RefPtr<engine::Image> shot = game->pixels();
        ASSERT_TRUE(shot);
        sheet_.add(*shot);
        EXPECT_TRUE(game->shot(mode_ + "-" + std::to_string(sheet_.size()) + "-" + what));
    }

    // One stop of the map: the walk, the curtain half way, the screen; a care stage
    // is finished and left through Next and its balloons.
    void visitStop(int tag) {
        MapView* map = waitFor<MapView>(6.0);
        ASSERT_NE(map, nullptr);
        game->step(0.5);
        const int scene = MapView::getStopScene(tag);
        tap(map->getLayoutChild("step")->getChildByTag(tag));
        // The walk and the pop, then the curtain comes down over the map.
        for (int frame = 0; frame < 600 && !game->exists("LoadingView"); ++frame) game->stepFrames(1);
        game->step(0.5);
        look("stop" + std::to_string(tag) + "-curtain");
        Node* stage = waitForScene(scene, map, 6.0);
        ASSERT_NE(stage, nullptr) << "stop " << tag;
        closeAdPopups();
        game->step(1.2);
        look("stop" + std::to_string(tag));
        auto* care = dynamic_cast<CareStageView*>(stage);
        if (!care) {
            tap(QuibButtonLayer::getInstance()->getMapItem());
            return;
        }
        CareToolView* panel = care->getPanel();
        ASSERT_NE(panel, nullptr);
        for (size_t i = 0; i < panel->getFlagCount(); ++i) panel->setStepFlag(i);
        care->onCompletionTest();
        game->step(0.6);
        look("stop" + std::to_string(tag) + "-done");
        tap(QuibButtonLayer::getInstance()->getNextItem());
        game->step(0.8);
        look("stop" + std::to_string(tag) + "-balloons");
    }

    void walk(const char* mode, const char* picture) {
        mode_ = mode;
        testsupport::GameHarness::Options options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        boot(options);
        game->step(3.0);
        look("logo");

        HomeView* home = waitFor<HomeView>(12.0);
        ASSERT_NE(home, nullptr);
        game->step(1.6);
        look("home");
        ASSERT_TRUE(game->tap("LanguagePaoPaoView/paopao"));
        game->step(0.5);
        look("languages");
        ASSERT_TRUE(game->tap("LanguageView/close"));
        game->step(0.2);
        tap(home->getStart());

        XuanZeView* choice = waitFor<XuanZeView>(3.0);
        ASSERT_NE(choice, nullptr);
        closeAdPopups();
        game->step(2.0);
        look("choice");
        tap(choice->getUINode()->getChildByName(picture));
        game->step(0.6);
        tap(choice->getOk());
        game->step(0.8);
        look("balloons");

        ASSERT_NE(waitFor<MapView>(5.0), nullptr);
        game->step(0.5);
        look("map");
        QuibButtonLayer* buttons = QuibButtonLayer::getInstance();
        tap(buttons->getSetOnItem());
        game->step(0.6);
        look("menu");
        tap(buttons->getSaveItem());
        game->step(0.6);
        look("photo");
        ASSERT_TRUE(game->tap("PrintScreenView/close"));
        game->step(0.3);
        tap(buttons->getSetOffItem());
        game->step(0.5);

        for (int tag = 1; tag <= 6; ++tag) {
            visitStop(tag);
            if (HasFatalFailure()) return;
        }
    }

    std::string mode_;
    testsupport::ContactSheet sheet_;
};

TEST_P(PlaceholderWalk, EveryScreenOfBothModesIsDrawn) {
    walk("hands", "shou");
    ASSERT_FALSE(HasFatalFailure());
    TearDown();
    SetUp();
    walk("feet", "jiao");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(sheet_.save(game->outputDir() + "/contact-sheet.png"));
}

INSTANTIATE_TEST_SUITE_P(Windows, PlaceholderWalk, ::testing::ValuesIn(testsupport::kWindows),
                         testsupport::windowName);

}  // namespace
