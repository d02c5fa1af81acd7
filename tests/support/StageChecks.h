#pragma once
// Checks and chores that every stage's screen tests share:
//
//   closeAdPopups(game)        waits a moment for the house ad a scene switch may put
//                              up, then closes it with its close button, as a player does
//   expectInWindow(node, what) what a child must touch lies wholly inside the window
//   expectNoPlaceholders(game, step)  nothing on the scene, shown or hidden, is the
//                              placeholder box of a missing picture

#include <gtest/gtest.h>

#include <string>

#include "ads/ADPopupView.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/GameHarness.h"
#include "support/HousePopups.h"
#include "support/PictureAudit.h"

namespace testsupport {

inline int adPopupsShown() {
    int n = 0;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        n += dynamic_cast<ADPopupView*>(child) != nullptr;
    return n;
}

inline void closeAdPopups(GameHarness& game) {
    for (int i = 0; i < 30 && adPopupsShown() == 0; ++i) game.stepFrames(1);
    closeHousePopups(game);
    ASSERT_EQ(adPopupsShown(), 0);
}

inline void expectInWindow(const engine::Node* n, const std::string& what) {
    ASSERT_NE(n, nullptr) << what;
    const engine::Rect box = n->getWorldBoundingBox();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_TRUE(box.getMinX() >= 0 && box.getMinY() >= 0 && box.getMaxX() <= win.width && box.getMaxY() <= win.height)
        << what << " is cut off: " << box.getMinX() << "," << box.getMinY() << " - " << box.getMaxX() << ","
        << box.getMaxY();
}

inline void expectNoPlaceholders(GameHarness& game, const std::string& step) {
    for (const std::string& p : placeholdersUnder(game.host().scene())) ADD_FAILURE() << step << ": placeholder " << p;
}

}  // namespace testsupport
