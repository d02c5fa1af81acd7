/*
 * Plays a child's finger on a running game: taps and strokes go through the harness and its
 * headless host, while the icon lookups and popup checks hand over to the shared test helpers.
 * Tapping an icon first strokes the list's table until the icon is in view, then taps its centre.
 * Game time moves on only through the harness, so each touch event is followed by a stepped frame.
 */
#include "support/ChildPlay.h"

#include <gtest/gtest.h>

#include "app/HeadlessHost.h"
#include "engine/Node.h"
#include "engine/TableView.h"
#include "framework/QuibListIconView.h"
#include "framework/QuibListView.h"
#include "support/GameHarness.h"
#include "support/HousePopups.h"
#include "support/ListDriving.h"
#include "support/Screens.h"
#include "support/StageChecks.h"

namespace testsupport {

using engine::Node;
using engine::Vec2;

void ChildPlay::stepFrame() { game_.stepFrames(1); }

int ChildPlay::adPopups() { return housePopups(); }

// The qualified name is needed: inside the class, plain closeAdPopups finds this member, which
// takes no argument.
bool ChildPlay::closeAdPopups() { return testsupport::closeAdPopups(game_) == 0; }

Node* ChildPlay::screen() { return currentScreen(); }

namespace {
// A tag no layout gives a screen.
constexpr int kSeenTag = 0x5ee5;
}  // namespace

void ChildPlay::markScreen() {
    if (Node* view = screen()) view->setTag(kSeenTag);
}

bool ChildPlay::isMarked(const Node* view) { return view && view->getTag() == kSeenTag; }

bool ChildPlay::tap(const Node* node, double settle) { return tapNode(game_, node, settle); }

// Runs frames + 2 game frames: one after the touch down, one for each move and one after the
// release. With 12 frames the first move covers 1/12 of the way and the last lands on `to`.
void ChildPlay::drag(Vec2 from, Vec2 to, int frames) {
    game_.host().touchDown(from);
    stepFrame();
    for (int i = 1; i <= frames; ++i) {
        game_.host().touchMove(from + (to - from) * (float(i) / frames));
        stepFrame();
    }
    game_.host().touchUp(to);
    stepFrame();
}

QuibListIconView* ChildPlay::icon(const QuibListView* list, int number) { return listIcon(list, number); }

bool ChildPlay::inView(const QuibListView* list, const QuibListIconView* target) { return iconInView(list, target); }

bool ChildPlay::scrollTo(QuibListView* list, int number) {
    QuibListIconView* target = icon(list, number);
    engine::TableView* table = list ? list->getTableView() : nullptr;
    if (!target || !table) {
        ADD_FAILURE() << "no icon " << number << " in a list with a table";
        return false;
    }
    // At most ten strokes, so an icon that cannot be reached fails the test instead of looping.
    for (int pass = 0; pass < 10 && !inView(list, target); ++pass) {
        // Measured afresh on each pass, as is the icon's centre below.
        const engine::Rect box = table->getWorldBoundingBox();
        // Icons below the view come up with an upward stroke; those above, down.
        const bool below = !target->isRunning() || app::HeadlessHost::centreOf(target).y < box.origin.y + box.size.height / 2;
        const float x = box.origin.x + box.size.width / 2;
        // In a table 500 high, an icon below is fetched by a stroke from 150 up to 350 above the
        // table's bottom edge, one above by a stroke from 350 down to 150.
        const Vec2 from(x, box.origin.y + box.size.height * (below ? 0.3f : 0.7f));
        const Vec2 to = from + Vec2(0, box.size.height * (below ? 0.4f : -0.4f));
        drag(from, to, 12);
        game_.step(0.8);
    }
    EXPECT_TRUE(inView(list, target)) << "icon " << number << " never came into view";
    return inView(list, target);
}

bool ChildPlay::tapIcon(QuibListView* list, int number, double settle) {
    if (!scrollTo(list, number)) return false;
    // The icon is looked up again, after the scrolling is over.
    return tap(icon(list, number), settle);
}

}  // namespace testsupport
