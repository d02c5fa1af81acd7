#pragma once
// A stage's icon list driven as a finger would: find an icon by its number, drag
// the table upwards until the icon's cell is well inside it, tap it.

#include <gtest/gtest.h>

#include "app/HeadlessHost.h"
#include "engine/Node.h"
#include "engine/TableView.h"
#include "framework/QuibListIconView.h"
#include "framework/QuibListView.h"
#include "support/GameHarness.h"

namespace testsupport {

// The list's icon of that number, or null.
inline QuibListIconView* listIcon(const QuibListView* list, int number) {
    if (!list) return nullptr;
    for (QuibListIconView* each : list->getIcons())
        if (each->getIconNum() == number) return each;
    return nullptr;
}

// The icon's cell is in the table and its centre at least 20 pixels inside it.
inline bool iconInView(const QuibListView* list, const QuibListIconView* icon) {
    engine::TableView* table = list ? list->getTableView() : nullptr;
    if (!table || !icon || !icon->getParent() || !icon->isRunning()) return false;
    const engine::Rect view = table->getWorldBoundingBox();
    const engine::Vec2 c = app::HeadlessHost::centreOf(icon);
    return c.y > view.origin.y + 20 && c.y < view.origin.y + view.size.height - 20 && c.x > view.origin.x &&
           c.x < view.origin.x + view.size.width;
}

// Drags the table upwards, a few times at most, until the icon is in view.
inline void scrollListTo(GameHarness& game, const QuibListView* list, int number) {
    QuibListIconView* target = listIcon(list, number);
    engine::TableView* table = list ? list->getTableView() : nullptr;
    ASSERT_TRUE(target && table) << "no icon " << number;
    for (int pass = 0; pass < 8 && !iconInView(list, target); ++pass) {
        const engine::Rect box = table->getWorldBoundingBox();
        const engine::Vec2 from(box.origin.x + box.size.width / 2, box.origin.y + box.size.height * 0.3f);
        game.host().touchDown(from);
        for (int i = 1; i <= 12; ++i) {
            game.host().touchMove(from + engine::Vec2(0, i * box.size.height * 0.04f));
            game.stepFrames(1);
        }
        game.host().touchUp(from + engine::Vec2(0, box.size.height * 0.48f));
        game.step(0.8);
    }
    ASSERT_TRUE(iconInView(list, target)) << "icon " << number << " never came into view";
}

// Scrolls to the icon, taps it and lets `settle` seconds pass.
inline void tapListIcon(GameHarness& game, const QuibListView* list, int number, double settle) {
    scrollListTo(game, list, number);
    QuibListIconView* target = listIcon(list, number);
    ASSERT_NE(target, nullptr);
    game.tapAt(app::HeadlessHost::centreOf(target));
    game.step(settle);
}

}  // namespace testsupport
