#pragma once
// Checks that every stage's screen tests share (the house-ad popups a switch puts
// up are closed by closeAdPopups in Screens.h):
//
//   expectInWindow(node, what) what a child must touch lies wholly inside the window
//   expectNoPlaceholders(game, step)  nothing on the scene, shown or hidden, is the
//                              placeholder box of a missing picture, and no house-ad
//                              loading ring is shown (an ad surface that waits for
//                              what cannot come)
//   tapNode(game, node, settle)  a finger's tap on the node's centre
//   shotName(prefix, n, step)  the playthroughs' pictures, "<prefix>07-<step>"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/Director.h"
#include "engine/Node.h"
#include "app/HeadlessHost.h"
#include "support/GameHarness.h"
#include "support/HousePopups.h"
#include "support/PictureAudit.h"

namespace testsupport {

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
    for (const std::string& p : adLoadingRingsShown(game.host().scene()))
        ADD_FAILURE() << step << ": an ad loading ring shows at " << p;
}

// A tap on the node's centre, then `settle` seconds; false (and a failure) when
// there is no node.
inline bool tapNode(GameHarness& game, const engine::Node* n, double settle = 0) {
    if (!n) {
        ADD_FAILURE() << "nothing to tap";
        return false;
    }
    game.tapAt(app::HeadlessHost::centreOf(n));
    if (settle > 0) game.step(settle);
    return true;
}

// The name of the playthrough picture `number` (two digits, so they sort in order).
inline std::string shotName(const std::string& prefix, int number, const std::string& step) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return prefix + digits + "-" + step;
}

}  // namespace testsupport
