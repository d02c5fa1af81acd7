/*
 * Opens both showcases on each window size and saves three pictures of each: as it opens, with the
 * background list out, and with an icon chosen from every category. The feet are entered on the
 * game the hands left running; only the steps are checked, never the pictures' looks.
 */
#include "ShowcaseFixture.h"

namespace showcasetest {
namespace {

class ShowcaseShots : public ShowcaseTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ShowcaseShots, Screens) {
    for (int mode : {1, 2}) {
        if (!game) bootAt(GetParam().width, GetParam().height);
        ASSERT_NE(enter(mode), nullptr);
        const std::string prefix = std::string(mode == 1 ? "hands-" : "feet-") + GetParam().name + "-";
        EXPECT_TRUE(game->shot(prefix + "01-open", true));
        ASSERT_TRUE(openList("bg"));
        EXPECT_TRUE(game->shot(prefix + "02-list"));
        // Icons 3 and 5 carry no lock, so each tap chooses.
        ASSERT_TRUE(child->tapIcon(list(), 3, 0.9));
        ASSERT_TRUE(openList("zhuozi"));
        ASSERT_TRUE(child->tapIcon(list(), 5, 0.9));
        ASSERT_TRUE(openList("baozhen"));
        ASSERT_TRUE(child->tapIcon(list(), 3, 0.9));
        EXPECT_TRUE(game->shot(prefix + "03-chosen"));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ShowcaseShots, ::testing::ValuesIn(kWindows), windowName);

}  // namespace
}  // namespace showcasetest
