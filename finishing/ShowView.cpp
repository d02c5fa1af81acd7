/*
 * Shows the finished hands together with two movable figurines and a blinking figure. onRun loads
 * the layouts, adds the list and the buttons, starts the blink and pastes the saved hands last. A
 * touch runs through three steps that share the click node, touchStart and lastTouch: the first
 * picks a figurine and records the point, the moves shift it by the finger's steps, and the end
 * compares the release with the start. The moves change only lastTouch, so the start is still
 * known at the end.
 */
#include "finishing/ShowView.h"

#include <cstdlib>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "finishing/ShowToolView.h"
#include "framework/QuibData.h"
#include "framework/QuibReaderManager.h"
#include "framework/QuibScreenManager.h"

ShowView* ShowView::ShowViewInstance = nullptr;

ShowView::~ShowView() {
    if (ShowViewInstance == this) ShowViewInstance = nullptr;
}

void ShowView::onRun() {
    engine::Node* bg = QuibReaderManager::getNodeFromStudio("shou6_bj.csb", ALIGN_BOTTOM_CENTER, SCALE_BIG);
    setUIBgNode(bg);
    addChild(bg);
    engine::Node* ui = QuibReaderManager::getNodeFromStudio("shou6.csb", ALIGN_BOTTOM_CENTER, SCALE_SMALL);
    setUINode(ui);
    addChild(ui);

    if (ShowListView* list = ShowListView::create()) {
        listView = list;
        addChild(list);
        list->setVisible(false);
    }
    if (ShowToolView* tools = ShowToolView::create()) addChild(tools);
    ShowViewInstance = this;
    onEye();

    QuibData* data = QuibData::getInstance();
    if (data->getisLevel5()) {
        // Before any paste: it sends the nail-art right hand to "shou_right".
        data->setisLevel6(true);
        addSaveShowLeftShou();
        if (data->getisSaveYouShou()) addSaveShowRightShou();
        else addSaveRightShou();
    } else {
        addSaveLeftShou();
        addSaveRightShou();
    }
}

void ShowView::onEye() {
    engine::Node* figure = findLayoutNode("ren");
    // Without the figure or its closed eyes there is nothing to blink. The pointer is weak so that
    // the endless action does not keep the node alive.
    engine::WeakPtr<engine::Node> eyes(figure ? figure->getChildByName("biyan") : nullptr);
    if (!eyes) return;
    auto set = [eyes](bool closed) {
        return engine::CallFunc::create([eyes, closed] {
            if (engine::Node* node = eyes.get()) node->setVisible(closed);
        });
    };
    // One round hides the closed eyes for 2 s and shows them for 0.1 s, so a blink comes every 2.1
    // s.
    engine::Action* blink = engine::RepeatForever::create(
        engine::Sequence::create(set(false), engine::DelayTime::create(kEyesOpenSeconds), set(true),
                                 engine::DelayTime::create(kEyesClosedSeconds)));
    if (!blink) return;
    blink->setTag(kBlinkTag);
    runAction(blink);
}

void ShowView::onAddList(SHOW_LIST kind) {
    if (ShowListView* list = listView.get()) list->onAddList(kind);
}

bool ShowView::isFigurine(const engine::Node* node) const {
    return node && (node->getName() == "girl" || node->getName() == "man");
}

bool ShowView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch) return false;
    const engine::Vec2 at = touch->getLocation();
    touchStart = at;
    lastTouch = at;
    for (const char* name : {"girl", "man"}) {
        engine::Node* figurine = findLayoutNode(name);
        // The first hit wins, so where the two overlap "girl" is taken.
        if (!getIsClickNode(figurine, at)) continue;
        setClickNode(figurine);
        return true;
    }
    if (getIsClickNode(findLayoutNode("jiao"), at)) QuibScreenManager::getInstance()->changeScene(kSceneXuanZe, true);
    return false;
}

void ShowView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::Node* figurine = getClickNode();
    if (!touch || !isFigurine(figurine)) return;
    const engine::Vec2 at = touch->getLocation();
    engine::Node* parent = figurine->getParent();
    // Both points go through the parent, so its own scale is allowed for: under a parent at half
    // size a finger step of 20 points moves the figurine by 40 units.
    const engine::Vec2 from = parent ? parent->convertToNodeSpace(lastTouch) : lastTouch;
    const engine::Vec2 to = parent ? parent->convertToNodeSpace(at) : at;
    figurine->setPosition(figurine->getPosition() + (to - from));
    lastTouch = at;
}

void ShowView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Node* figurine = getClickNode();
    if (!touch || !isFigurine(figurine)) return;
    const engine::Vec2 at = touch->getLocation();
    // Cut towards zero: 10.9 points still counts as a tap.
    const int dx = int(at.x - touchStart.x), dy = int(at.y - touchStart.y);
    // Only the release point counts: a drag 50 points out and back to 4 still turns the figurine.
    // Negating keeps the size, 0.8 to -0.8, and a second tap turns it back.
    if (std::abs(dx) <= kMirrorSlop && std::abs(dy) <= kMirrorSlop) figurine->setScaleX(-figurine->getScaleX());
}
