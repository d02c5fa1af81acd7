#pragma once
// Tool shelves as the tests need them: the stage hooks note what they were asked
// (and the drag hook takes the picked tool when `takes` is set), and helpers build
// the layout's "tool" groups by hand.

#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/MoveToolView.h"
#include "framework/ToolView.h"

namespace liststest {

template <class Shelf>
class ShelfHooks : public Shelf {
public:
    // A UI node with an empty "tool" group container.
    void onRun() override {
        engine::Node* root = engine::Node::create();
        root->setName("shelf");
        this->addChild(root);
        this->setUINode(root);
        engine::Node* row = engine::Node::create();
        row->setName("tool");
        root->addChild(row);
    }

    bool onToolDropBegan(engine::Touch* touch) override {
        log.push_back("drop-began");
        if (!takes) return false;
        this->setDropNode(this->getClickNode());
        this->onDropBegin(touch, "", keepVisible, false);
        return true;
    }
    void onToolDropMoved(engine::Touch*) override { log.push_back("drop-moved"); }
    // Like a stage whose target the tool missed: the dragged picture flies back.
    void onToolDropEnded(engine::Touch* touch) override {
        log.push_back("drop-ended");
        this->onDropEnd(touch);
    }
    void onToolClick(engine::Touch*) override {
        engine::Node* click = this->getClickNode();
        log.push_back("click " + (click ? click->getName() : std::string("?")));
    }

    // A group under "tool".
    engine::Node* group(const std::string& name, engine::Vec2 at = {}) {
        engine::Node* g = engine::Node::create();
        g->setName(name);
        g->setPosition(at);
        this->getToolNode()->addChild(g);
        return g;
    }
    // An 80 x 80 tool (a textured sprite, so it can be dragged) in the group.
    static engine::Sprite* tool(engine::Node* group, const std::string& name, engine::Vec2 at, int tag = 1,
                                float rotation = 0) {
        engine::Sprite* s = engine::Sprite::create("test_tool.png");
        s->setName(name);
        s->setTag(tag);
        s->setPosition(at);
        s->setRotation(rotation);
        group->addChild(s);
        return s;
    }
    // A node of the shelf's UI node ("up", "bg") covering that box.
    engine::Node* area(const std::string& name, engine::Rect box) {
        engine::Node* n = engine::Node::create();
        n->setName(name);
        n->setPosition(box.origin);
        n->setContentSize(box.size);
        this->getUINode()->addChild(n);
        return n;
    }

    std::vector<std::string> log;
    bool takes = true;
    bool keepVisible = false;
};

class TestShelf : public ShelfHooks<ToolView> {
public:
    QUIB_CREATE_FUNC(TestShelf)
    TestShelf() = default;
};

class TestPagedShelf : public ShelfHooks<MoveToolView> {
public:
    QUIB_CREATE_FUNC(TestPagedShelf)
    void onDecodePage() override { pagesDecoded.push_back(getCurrentPage()); }
    std::vector<int> pagesDecoded;
    TestPagedShelf() = default;
};

}  // namespace liststest
