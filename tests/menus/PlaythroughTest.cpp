// A new player from the logo to the care stage and back to the map through the
// stage's Next button, once with hands and once with feet, as a player would tap
// it; a screenshot of every screen goes to the test's output folder.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Node.h"
#include "framework/QuibData.h"
#include "menus/HomeView.h"
#include "menus/LogoView.h"
#include "menus/MapView.h"
#include "menus/MenusFixture.h"
#include "menus/StepEndView.h"
#include "menus/XuanZeView.h"
#include "stages/care/CareStageView.h"
#include "stages/care/CareToolView.h"

namespace {

using engine::Node;
using menustest::kFrame;

struct Mode {
    const char* name;
    const char* picture;  // on the choice screen
    int xuanZeType;
    const char* careStage;  // the screen of scene 5
};
void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }

class Playthrough : public menustest::MenusTest, public ::testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        boot();
    }
    // A picture of the screen, drawn alike by the compositor and SDL's own renderer.
    void shot(const std::string& name) {
        const std::string full = std::string(GetParam().name) + "-" + name;
        EXPECT_TRUE(game->shot(full));
        EXPECT_LE(game->differenceFromSdl(full), 0.02) << full;
    }
};

TEST_P(Playthrough, FromTheLogoToTheCareStageAndBackToTheMap) {
    // Logo, counting.
    ASSERT_NE(dynamic_cast<LogoView*>(screen()), nullptr);
    game->step(3.0);
    shot("01-logo");

    // Home, after the count and the curtain.
    HomeView* home = waitFor<HomeView>(12.0);
    ASSERT_NE(home, nullptr);
    game->step(1.6);
    shot("02-home");
    tap(home->getStart());

    // The choice; the switch puts a house interstitial over it, which a tap closes.
    XuanZeView* choice = waitFor<XuanZeView>(3.0);
    ASSERT_NE(choice, nullptr);
    closeAdPopups();
    game->step(2.0);
    shot("03-choice");
    tap(choice->getUINode()->getChildByName(GetParam().picture));
    EXPECT_EQ(QuibData::getInstance()->getXuanZeType(), GetParam().xuanZeType);
    game->step(0.6);
    shot("04-chosen");
    tap(choice->getOk());
    game->step(0.8);
    shot("05-balloons");

    // The map, the walk to stop 1 and the care stage.
    MapView* map = waitFor<MapView>(5.0);
    ASSERT_NE(map, nullptr);
    game->step(0.5);
    shot("06-map");
    tap(map->getLayoutChild("step")->getChildByTag(1));
    game->step(1.0);
    shot("07-walk");
    Node* stage = waitForScene(5, map, 6.0);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getName(), GetParam().careStage);
    closeAdPopups();
    game->step(0.5);
    shot("08-care");

    // Entered from the map, the stage starts without its Next button.
    Node* next = game->find("QuibButtonLayer/next");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(game->isVisible("QuibButtonLayer/next"));
    tap(next);
    game->step(0.2);
    EXPECT_EQ(switcher()->getCurrentScene(), 5);

    // The tools are played through in the stages' own tests; here every step is
    // marked done and the stage's own check shows Next, whose tap lays the
    // balloons over the stage.
    auto* care = dynamic_cast<CareStageView*>(stage);
    ASSERT_NE(care, nullptr);
    CareToolView* panel = care->getPanel();
    ASSERT_NE(panel, nullptr);
    for (size_t i = 0; i < panel->getFlagCount(); ++i) panel->setStepFlag(i);
    care->onCompletionTest();
    ASSERT_TRUE(game->isVisible("QuibButtonLayer/next"));
    tap(next);
    game->step(0.6);
    shot("09-next-balloons");

    MapView* again = waitFor<MapView>(5.0);
    ASSERT_NE(again, nullptr);
    game->step(0.5);
    shot("10-map-again");
    EXPECT_EQ(QuibData::getInstance()->getMap(), 1);
    EXPECT_EQ(again->getRole()->getPosition(), again->getLayoutChild("step")->getChildByTag(1)->getPosition());
}

INSTANTIATE_TEST_SUITE_P(Modes, Playthrough,
                         ::testing::Values(Mode{"hands", "shou", 1, "Shou1View"}, Mode{"feet", "jiao", 2, "Jiao1View"}),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
