#pragma once
// A stage's list and icons as the tests need them: the list builds its own layout
// (a "bg" panel and the table area "quyu" above it) and its icons note their choices
// in one shared log.

#include <string>
#include <vector>

#include "engine/Node.h"
#include "framework/QuibListIconView.h"
#include "framework/QuibListView.h"

namespace liststest {

// The icons chosen, by number, in order.
inline std::vector<int>& clickLog() {
    static std::vector<int> log;
    return log;
}

class TestIcon : public QuibListIconView {
public:
    QUIB_CREATE_FUNC(TestIcon)
    void onClick() override { clickLog().push_back(getIconNum()); }
    TestIcon() = default;
};

// The list's layout: at (568, 100), "bg" 200 x 800 and "quyu" 200 x 600 at (0, 100)
// for a vertical list; a horizontal one is "bg" 768 x 300 and "quyu" 600 x 200.
class TestList : public QuibListView {
public:
    QUIB_CREATE_FUNC(TestList)
    TestList() = default;

    void onRun() override {
        engine::Node* root = engine::Node::create();
        root->setName("list");
        addChild(root);
        setUINode(root);
        engine::Node* bg = engine::Node::create();
        bg->setName("bg");
        root->addChild(bg);
        engine::Node* area = engine::Node::create();
        area->setName("quyu");
        root->addChild(area);
        layOut(LIST_DIRECTION_VERTICAL);
    }

    void layOut(LIST_DIRECTION direction) {
        engine::Node* root = getUINode();
        engine::Node* bg = root->getChildByName("bg");
        engine::Node* area = root->getChildByName("quyu");
        if (direction == LIST_DIRECTION_VERTICAL) {
            root->setPosition(568, 100);
            bg->setContentSize(engine::Size(200, 800));
            area->setContentSize(engine::Size(200, 600));
            area->setPosition(0, 100);
        } else {
            root->setPosition(0, 100);
            bg->setContentSize(engine::Size(768, 300));
            area->setContentSize(engine::Size(600, 200));
            area->setPosition(84, 50);
        }
    }

    // `count` icons of `file` numbered from `first`, named `name`, handed over as the
    // stages hand them over (retained once each).
    void fill(int count, const std::string& file, const std::string& name = "test_icon", int first = 0,
              LIST_DIRECTION direction = LIST_DIRECTION_VERTICAL) {
        std::vector<QuibListIconView*> icons;
        for (int i = 0; i < count; ++i) {
            TestIcon* icon = TestIcon::create();
            icon->setIconNum(first + i);
            icon->setIconStyle(1);
            icon->setListView(this);
            icon->setIconName(name);
            icon->addFile(file, nullptr);
            icon->retain();
            icons.push_back(icon);
        }
        addIconView(icons, direction);
    }
};

}  // namespace liststest
